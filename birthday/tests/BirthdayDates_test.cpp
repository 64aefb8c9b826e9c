#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BirthdayTesting.h"

namespace {

struct DateCase {
  const char* input;
  bool ok;
  int day, month;
  const char* yearText;  // nullptr: not checked
  const char* adjusted;  // the text after StringToTime
};

}  // namespace

TEST(StringToTimeTest, ReadsAndAdjustsDateTexts) {
  const DateCase cases[] = {
      {"1.2.1980", true, 1, 2, "1980", "01.02.1980"},
      {"01.02.1980", true, 1, 2, "1980", "01.02.1980"},
      {"24.12.??", true, 24, 12, "??", "24.12.????"},
      {"24.12.?", true, 24, 12, "?", "24.12.????"},
      {"24.12.???", true, 24, 12, "???", "24.12.????"},
      {"24.12.????", true, 24, 12, "????", "24.12.????"},
      {"31.4.1990", true, 31, 4, "1990", "31.04.1990"},
      {"31.2.1990", true, 31, 2, "1990", "31.02.1990"},
      {"1.2.85", true, 1, 2, "0085", "01.02.0085"},
      {"1.2.985", true, 1, 2, "0985", "01.02.0985"},
      {"1.2.5", true, 1, 2, "0005", "01.02.0005"},
      // Bad dates: no point, no second point, nothing behind it, or a day or
      // month out of range.
      {"1980", false, 0, 0, nullptr, "1980"},
      {"", false, 0, 0, nullptr, ""},
      {".", false, 0, 0, nullptr, "."},
      {"1.2", false, 1, 2, nullptr, "01.2"},
      {"1.2.", false, 1, 2, nullptr, "01.2."},
      {"1..1980", false, 1, 0, nullptr, nullptr},
      {"0.1.1980", false, 0, 1, nullptr, nullptr},
      {"32.1.1980", false, 32, 1, nullptr, nullptr},
      {"1.13.1980", false, 1, 13, nullptr, nullptr},
      {"1.0.1980", false, 1, 0, nullptr, nullptr},
      {"99999999999999.1.1980", false, 2147483647, 1, nullptr, nullptr},
      {"-1.-1.1980", false, -1, -1, nullptr, nullptr},
  };
  for (const DateCase& c : cases) {
    CPerson person;
    person.DateText = "05.05.2000";
    CString text(c.input);
    bool failed = false;
    CString position;
    StringToTime(person, text, failed, position);
    SCOPED_TRACE(c.input);
    EXPECT_EQ(failed, !c.ok);
    EXPECT_EQ(position, c.ok ? "" : "StringToTime");
    EXPECT_EQ(person.Day, c.day);
    EXPECT_EQ(person.Month, c.month);
    if (c.yearText) {
      EXPECT_EQ(person.YearText, c.yearText);
    }
    if (c.adjusted) {
      EXPECT_EQ(text, c.adjusted);
    }
    // A bad date leaves the date text as it was.
    EXPECT_EQ(person.DateText, c.ok ? text : CString("05.05.2000"));
  }
}

namespace {

struct OccurrenceCase {
  const char* what;
  int year, month, day, hour, minute;  // local "now"
  const char* date;
  int ageNext, daysUntil, daysSince;
};

}  // namespace

TEST(CalcOccurrencesTest, CountsCalendarDaysAroundToday) {
  const OccurrenceCase cases[] = {
      {"the day itself", 2026, 6, 15, 12, 0, "15.6.1980", 46, 0, 365},
      {"the day itself in a leap year", 2028, 6, 15, 12, 0, "15.6.1980", 48, 0, 366},
      {"tomorrow", 2026, 6, 15, 12, 0, "16.6.2000", 26, 1, 364},
      {"yesterday", 2026, 6, 15, 12, 0, "14.6.2000", 27, 364, 1},
      {"29 Feb on 28 Feb of a common year", 2026, 2, 28, 12, 0, "29.2.1992", 34, 1, 364},
      // A date a year lacks is the day it runs on to: 1 March, 1 May...
      {"29 Feb on 1 Mar of a common year", 2026, 3, 1, 12, 0, "29.2.1992", 34, 0, 365},
      {"29 Feb on 2 Mar of a common year", 2026, 3, 2, 12, 0, "29.2.1992", 35, 364, 1},
      {"29 Feb on 29 Feb of a leap year", 2028, 2, 29, 12, 0, "29.2.1992", 36, 0, 365},
      {"29 Feb on 28 Feb of a leap year", 2028, 2, 28, 12, 0, "29.2.1992", 36, 1, 364},
      {"31 Apr on 30 Apr", 2026, 4, 30, 12, 0, "31.4.1990", 36, 1, 364},
      {"31 Apr on 1 May", 2026, 5, 1, 12, 0, "31.4.1990", 36, 0, 365},
      {"31 Feb on 1 Mar of a common year", 2026, 3, 1, 12, 0, "31.2.1990", 36, 2, 363},
      {"31 Feb on 2 Mar of a common year", 2026, 3, 2, 12, 0, "31.2.1990", 36, 1, 364},
      {"31 Feb on 3 Mar of a common year", 2026, 3, 3, 12, 0, "31.2.1990", 36, 0, 365},
      {"31 Feb on 4 Mar of a common year", 2026, 3, 4, 12, 0, "31.2.1990", 37, 364, 1},
      {"31 Feb on 2 Mar of a leap year", 2028, 3, 2, 12, 0, "31.2.1990", 38, 0, 365},
      {"30 Feb on 1 Mar of a common year", 2026, 3, 1, 12, 0, "30.2.1990", 36, 1, 364},
      {"31 Nov on 30 Nov", 2026, 11, 30, 12, 0, "31.11.1990", 36, 1, 364},
      {"31 Nov on 1 Dec", 2026, 12, 1, 12, 0, "31.11.1990", 36, 0, 365},
      {"1 Jan on 31 Dec", 2026, 12, 31, 23, 30, "1.1.1990", 37, 1, 364},
      {"31 Dec on 1 Jan", 2027, 1, 1, 0, 30, "31.12.1990", 37, 364, 1},
      {"31 Dec at midnight", 2026, 12, 31, 0, 0, "31.12.1990", 36, 0, 365},
      {"open year at midnight of 1 Jan", 2027, 1, 1, 0, 0, "1.1.????", 1, 0, 365},
      // Short years are years of the 1900s, three digits 1000 later.
      {"a two-digit year", 2026, 6, 15, 12, 0, "16.6.85", 41, 1, 364},
      {"a one-digit year", 2026, 6, 15, 12, 0, "16.6.5", 121, 1, 364},
      {"a three-digit year", 2026, 6, 15, 12, 0, "16.6.985", 41, 1, 364},
      {"a year written 0085", 2026, 6, 15, 12, 0, "16.6.0085", 41, 1, 364},
      // Europe/Berlin: clocks go forward on 29 March 2026 and back on
      // 25 October 2026. Counting seconds would be one day off in these.
      {"before a 23-hour day", 2026, 3, 28, 23, 30, "30.3.1990", 36, 2, 363},
      {"the night clocks go forward", 2026, 3, 29, 3, 30, "29.3.1990", 36, 0, 365},
      {"the night clocks go forward, tomorrow", 2026, 3, 29, 3, 30, "30.3.1990", 36, 1, 364},
      {"just after a 23-hour day", 2026, 3, 30, 0, 30, "29.3.1990", 37, 364, 1},
      {"before a 25-hour day", 2026, 10, 25, 0, 30, "26.10.1990", 36, 1, 364},
      {"the night clocks go back", 2026, 10, 25, 2, 30, "25.10.1990", 36, 0, 365},
      {"just after a 25-hour day", 2026, 10, 26, 0, 30, "25.10.1990", 37, 364, 1},
  };
  for (const OccurrenceCase& c : cases) {
    SCOPED_TRACE(c.what);
    bdtest::ScopedNow now(c.year, c.month, c.day, c.hour, c.minute);
    CBirthdayFile file;
    bdtest::AddPerson(file, "P", "", c.date);
    bdtest::AddPerson(file, "Q", "", c.date);
    file.CalcOccurrences();
    file.CalcOccurrence(1);
    for (const CPerson& p : {file.Persons[0], file.Persons[1]}) {
      EXPECT_EQ(p.AgeNext, c.ageNext);
      EXPECT_EQ(p.DaysUntil, c.daysUntil);
      EXPECT_EQ(p.DaysSince, c.daysSince);
      EXPECT_EQ(p.Event, "Birthday");
    }
  }
}

// Every date the reader accepts, on every day of a common and a leap year:
// the counts stay in a year's range and the person is an event of today on
// exactly one day, the day its date falls on that year.
TEST(CalcOccurrencesTest, EveryAcceptedDateFallsOnOneDayOfEachYear) {
  CBirthdayFile file;
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= 31; ++day)
      bdtest::AddPerson(file, "P", "", (std::to_string(day) + "." + std::to_string(month) + ".1990").c_str());
  for (int year : {2026, 2028}) {
    std::vector<int> todays(static_cast<size_t>(file.LastIndex + 1));
    const int lengths[] = {31, year % 4 == 0 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= lengths[month - 1]; ++day) {
        bdtest::ScopedNow now(year, month, day);
        file.CalcOccurrences();
        for (int i = 0; i <= file.LastIndex; ++i) {
          const CPerson& p = file.Persons[static_cast<size_t>(i)];
          ASSERT_TRUE(p.DaysUntil >= 0 && p.DaysUntil <= 366 && p.DaysSince >= 1 && p.DaysSince <= 366)
              << p.DateText.Str() << " on " << day << "." << month << "." << year << ": " << p.DaysUntil << "/"
              << p.DaysSince;
          if (p.DaysUntil == 0) ++todays[static_cast<size_t>(i)];
        }
      }
    }
    for (int i = 0; i <= file.LastIndex; ++i)
      EXPECT_EQ(todays[static_cast<size_t>(i)], 1) << file.Persons[static_cast<size_t>(i)].DateText.Str() << " in " << year;
  }
}

#ifndef _WIN32
// The table above is only worth its daylight-saving rows in a zone that has
// them; ctest runs this test with TZ=Europe/Berlin.
TEST(CalcOccurrencesTest, RunsInAZoneWithDaylightSavingTime) {
  EXPECT_GT(CTime(2026, 7, 1, 12, 0, 0).Local().tm_isdst, 0);
  EXPECT_EQ(CTime(2026, 1, 1, 12, 0, 0).Local().tm_isdst, 0);
  // 29 March 2026 has 23 hours.
  EXPECT_EQ(CTime(2026, 3, 30, 0, 0, 0).GetTime() - CTime(2026, 3, 29, 0, 0, 0).GetTime(), 23 * 3600);
}
#endif

TEST(CalcOccurrencesTest, APersonWithoutADateIsNeverAnEventOfToday) {
  bdtest::ScopedNow now(2026, 6, 15);
  CBirthdayFile file;
  CPerson* p = file.AppendPerson();
  p->Name = "no date";
  p->Day = 15;
  p->Month = 6;
  file.CalcOccurrences();
  EXPECT_EQ(p->DaysUntil, kNoOccurrence);
  EXPECT_EQ(p->DaysSince, kNoOccurrence);
  EXPECT_GT(p->DaysUntil, 365);
}

TEST(SortPersonsTest, OrdersByMonthDayThenYoungerFirstAndOpenYearsLast) {
  CBirthdayFile file;
  bdtest::AddPerson(file, "open", "", "1.2.????");
  bdtest::AddPerson(file, "march", "", "1.3.1950");
  bdtest::AddPerson(file, "1970", "", "1.2.1970");
  bdtest::AddPerson(file, "jan", "", "31.1.2000");
  bdtest::AddPerson(file, "1980", "", "01.02.1980").Selected = true;
  bdtest::AddPerson(file, "2 feb", "", "2.2.1900");
  bdtest::AddPerson(file, "85", "", "1.2.85");
  file.SortPersons();
  const char* want[] = {"jan", "85", "1980", "1970", "open", "2 feb", "march"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(file.Persons[static_cast<size_t>(i)].Name, want[i]) << i;
  EXPECT_TRUE(file.Persons[2].Selected) << "the mark moves with its person";
  EXPECT_FALSE(file.Persons[0].Selected);
}
