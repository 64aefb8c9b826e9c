// The twenty-two repetition kinds and the rule that brings a reminder's
// setting time forward past now when it is dismissed or re-armed.
#pragma once

#include <cstdint>

#include "ReminderEffects.h"
#include "ReminderRecord.h"

namespace reminder {

constexpr std::int32_t MaxTriggerType = 21;

bool IsKnownTriggerType(std::int32_t kind);

// A date-time a record may sensibly hold: finite and within the years 1 to
// 9999. Anything else comes from a damaged file; such a record is left as it
// stands and never fires or re-arms.
bool IsValidReminderTime(TDateTime t);
bool HasDamagedTime(const TReminderRecord& rec);

// The setting time S brought forward by the kind's step for as long as now is
// later than S. Kind 0 and unknown kinds have no step and give S back; so does
// a time outside the valid range. Months keep the day, cut to the end of a
// shorter month (a day cut once stays cut); years rebuild S from its year,
// month and day, 29 February becoming the 28th.
TDateTime NextSettingTime(std::int32_t kind, TDateTime settingTime, TDateTime now);

enum class TRearmResult {
  Rearmed,      // TriggerTime = the new setting time, Overdue updated
  Once,         // kind 0: nothing to re-arm
  UnknownKind,  // a kind outside 0 to 21: handled like kind 0
  Damaged,      // a damaged time: left unchanged
};

// Re-arms a repeating record in place: SettingTime and TriggerTime become the
// next setting time and Overdue whether now has reached it.
TRearmResult RearmRecord(TReminderRecord& rec, TDateTime now);

}  // namespace reminder
