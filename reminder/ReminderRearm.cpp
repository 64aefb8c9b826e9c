#include "ReminderRearm.h"

#include <cmath>

#include "classlib/SysUtils.h"

namespace reminder {

namespace {

// 1 January of the year 1 and the day after 31 December 9999.
constexpr TDateTime kFirstValidDay = -693593.0;
constexpr TDateTime kAfterLastValidDay = 2958466.0;

constexpr double kHour = 1.0 / 24.0;

// The fixed step of the hour, day and week kinds in days; 0 for the others.
double FixedStep(std::int32_t kind) {
  if (kind >= 1 && kind <= 8) return kind * kHour;
  if (kind >= 9 && kind <= 11) return kind - 8;
  if (kind >= 12 && kind <= 14) return (kind - 11) * 7.0;
  return 0;
}

// The loop "while now > S: S += step" done in one jump, so that a reminder
// years behind (every hour since the year 1) cannot stall the program.
TDateTime AdvanceFixed(TDateTime s, double step, TDateTime now) {
  if (!(now > s)) return s;
  double n = std::floor((now - s) / step);
  if (n < 1) n = 1;
  TDateTime next = s + n * step;
  while (now > next) next = s + (++n) * step;
  return next;
}

TDateTime AdvanceMonths(TDateTime s, int months, TDateTime now) {
  while (now > s) {
    TDateTime next = classlib::IncMonth(s, months);
    if (!IsValidReminderTime(next)) break;
    s = next;
  }
  return s;
}

TDateTime AdvanceYears(TDateTime s, TDateTime now) {
  if (!(now > s)) return s;
  int year, month, day;
  classlib::DecodeDate(s, year, month, day);
  double timeOfDay = std::fabs(s - std::trunc(s));
  if (month == 2 && day == 29) day = 28;
  while (now > s && year < 9999) {
    ++year;
    TDateTime date = classlib::EncodeDate(year, month, day);
    s = date >= 0 ? date + timeOfDay : date - timeOfDay;
  }
  return s;
}

}  // namespace

bool IsKnownTriggerType(std::int32_t kind) { return kind >= 0 && kind <= MaxTriggerType; }

bool IsValidReminderTime(TDateTime t) {
  return std::isfinite(t) && t >= kFirstValidDay && t < kAfterLastValidDay;
}

bool HasDamagedTime(const TReminderRecord& rec) {
  return !IsValidReminderTime(rec.TriggerTime) || !IsValidReminderTime(rec.SettingTime);
}

TDateTime NextSettingTime(std::int32_t kind, TDateTime s, TDateTime now) {
  if (!IsValidReminderTime(s) || !IsValidReminderTime(now)) return s;
  if (double step = FixedStep(kind); step > 0) return AdvanceFixed(s, step, now);
  if (kind >= 15 && kind <= 20) return AdvanceMonths(s, kind - 14, now);
  if (kind == 21) return AdvanceYears(s, now);
  return s;
}

TRearmResult RearmRecord(TReminderRecord& rec, TDateTime now) {
  if (!IsKnownTriggerType(rec.TriggerType)) return TRearmResult::UnknownKind;
  if (rec.TriggerType == 0) return TRearmResult::Once;
  if (HasDamagedTime(rec)) return TRearmResult::Damaged;
  TDateTime s = NextSettingTime(rec.TriggerType, rec.SettingTime, now);
  rec.SettingTime = s;
  rec.TriggerTime = s;
  rec.Overdue = now >= rec.TriggerTime;
  return TRearmResult::Rearmed;
}

}  // namespace reminder
