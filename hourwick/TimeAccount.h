// Counting working minutes into the open project's total, day, week and
// month, and rolling those periods over when the date changes.
//
// The main window derives from TTimeAccount, so the fields and steps keep the
// main window's names; nothing here needs a window. The time is the class
// library's Now, which tests set to midnight, a Monday or the first of a month.
#pragma once

#include <cstdint>

#include "ProjectRec.h"
#include "classlib/SysUtils.h"

namespace hourwick {

enum TDisplayMode : std::uint8_t { dmTotal = 0, dmMonth = 1, dmWeek = 2, dmDay = 3 };

class TTimeAccount {
 public:
  std::uint8_t AutoSaveCounter = 0;
  bool Paused = false;
  std::uint8_t DisplayMode = dmTotal;
  std::uint8_t AutoSaveInterval = 0;
  TProjectRec CurrentProject{};
  std::int32_t RecordIndex = -1;

  // Today's whole date.
  classlib::TDateTime Today() const;
  // The Monday of the current week, and the first of the current month.
  classlib::TDateTime GetWeekStart() const;
  classlib::TDateTime GetMonthStart() const;

  // Moves the day counters so that DayMinutes[0] is today.
  void ShiftDays();
  // Brings the day, week and month of a just opened project up to today,
  // without counting a minute.
  void RollPeriods();
  // One counted minute: into the total, and into the day, week and month
  // unless that period just began (its first minute is the next one).
  void CountMinute();
  // Counts one minute towards the next automatic save; true when it is due.
  bool AutoSaveDue();

  // The counter that DisplayMode shows.
  std::uint32_t ShownMinutes() const;
  static std::uint32_t MinutesToHours(std::uint32_t m) { return m / 60; }
  static std::uint32_t MinutesRemainder(std::uint32_t m) { return m % 60; }

 private:
  // A new week or month starts at 0; otherwise the minute, if any, counts into it.
  void RollWeekAndMonth(bool countMinute);
};

}  // namespace hourwick
