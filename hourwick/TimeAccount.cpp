#include "TimeAccount.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace hourwick {

using classlib::TDateTime;

namespace {

// The whole day number of a stored date. A damaged record may hold any
// bits; what is no usable date gives no day number.
std::optional<std::int64_t> WholeDay(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 1.0e7) return std::nullopt;
  return classlib::Trunc(value);
}

}  // namespace

TDateTime TTimeAccount::Today() const { return static_cast<TDateTime>(classlib::Trunc(classlib::Now())); }

TDateTime TTimeAccount::GetWeekStart() const {
  const TDateTime today = Today();
  // DayOfWeek counts from Sunday = 1; Monday is 0 days back, Sunday 6.
  return today - (classlib::DayOfWeek(today) + 5) % 7;
}

TDateTime TTimeAccount::GetMonthStart() const {
  const TDateTime today = Today();
  int year, month, day;
  classlib::DecodeDate(today, year, month, day);
  return today - (day - 1);
}

void TTimeAccount::ShiftDays() {
  const std::int64_t today = classlib::Trunc(Today());
  const std::optional<std::int64_t> current = WholeDay(CurrentProject.CurrentDay);
  const std::int64_t d = current ? today - *current : -1;
  if (d == 0) return;
  auto& days = CurrentProject.DayMinutes;
  if (d >= 1 && d <= 27) {
    for (int k = 27 - static_cast<int>(d); k >= 0; --k) days[k + d] = days[k];
    std::fill(days, days + d, 0);
  } else {
    // A gap of four weeks or more, or a current day after today (the clock
    // was set back): nothing of the stored days can be placed.
    std::fill(std::begin(days), std::end(days), 0);
  }
  CurrentProject.CurrentDay = static_cast<TDateTime>(today);
}

void TTimeAccount::RollWeekAndMonth(bool countMinute) {
  TProjectRec& p = CurrentProject;
  // A stored start that is no number (a damaged record) begins anew; one
  // after the current start (the clock was set back) goes on counting.
  const TDateTime weekStart = GetWeekStart();
  if (!(p.WeekStart >= weekStart)) {
    p.WeekMinutes = 0;
    p.WeekStart = weekStart;
  } else if (countMinute) {
    p.WeekMinutes += 1;
  }
  const TDateTime monthStart = GetMonthStart();
  if (!(p.MonthStart >= monthStart)) {
    p.MonthMinutes = 0;
    p.MonthStart = monthStart;
  } else if (countMinute) {
    p.MonthMinutes += 1;
  }
}

void TTimeAccount::RollPeriods() {
  ShiftDays();
  RollWeekAndMonth(false);
}

void TTimeAccount::CountMinute() {
  TProjectRec& p = CurrentProject;
  p.TotalMinutes += 1;
  const std::optional<std::int64_t> current = WholeDay(p.CurrentDay);
  if (!current || classlib::Trunc(Today()) > *current)
    ShiftDays();
  else
    p.DayMinutes[0] += 1;
  RollWeekAndMonth(true);
  p.LastUsed = classlib::Now();
}

bool TTimeAccount::AutoSaveDue() {
  if (AutoSaveCounter < AutoSaveInterval) {
    ++AutoSaveCounter;
    return false;
  }
  AutoSaveCounter = 1;
  return true;
}

std::uint32_t TTimeAccount::ShownMinutes() const {
  switch (DisplayMode) {
    case dmMonth: return CurrentProject.MonthMinutes;
    case dmWeek: return CurrentProject.WeekMinutes;
    case dmDay: return CurrentProject.DayMinutes[0];
    default: return CurrentProject.TotalMinutes;
  }
}

}  // namespace hourwick
