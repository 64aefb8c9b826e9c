#include <gtest/gtest.h>

#include "classlib/SysUtils.h"

namespace classlib {
namespace {

// Fixed English settings with day-month-year dates, the way a test wants
// them whatever the machine's locale.
TFormatSettings Dmy() {
  TFormatSettings fs;
  fs.DateSeparator = '-';
  fs.TimeSeparator = ':';
  fs.ShortDateFormat = "dd-MM-yyyy";
  fs.LongDateFormat = "d MMMM yyyy";
  fs.LongTimeFormat = "HH:mm:ss";
  fs.ShortTimeFormat = "HH:mm";
  return fs;
}

// Restores the system clock when a test that replaced it ends.
class FixedClock : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClock([] { return EncodeDate(2026, 12, 27) + EncodeTime(13, 5, 9, 250); });
  }
  void TearDown() override { SetClock(nullptr); }
};

TEST(Dates, EncodeAndDecodeAroundTheEpoch) {
  struct Case {
    int y, m, d;
    double value;
  };
  const Case cases[] = {
      {1899, 12, 30, 0},   {1899, 12, 31, 1},  {1900, 1, 1, 2},     {1899, 12, 29, -1}, {2000, 2, 29, 36585},
      {1970, 1, 1, 25569}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.value) << c.y << "-" << c.m << "-" << c.d;
    int y, m, d;
    DecodeDate(c.value < 0 ? c.value - 0.75 : c.value + 0.75, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
  }
  TDateTime v;
  EXPECT_FALSE(TryEncodeDate(2001, 2, 29, v));
  EXPECT_FALSE(TryEncodeDate(2000, 13, 1, v));
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, v));
  try {
    EncodeDate(2000, 2, 30);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "Invalid argument to date encode");
  }
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_EQ(DaysInAMonth(2024, 2), 29);
  EXPECT_EQ(DaysInMonth(EncodeDate(2023, 2, 10)), 28);
}

TEST(Dates, TimesDecodeToTheMillisecondAndBeforeTheEpochCountForward) {
  int h, n, s, ms;
  DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
  EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + ms, 235959999);
  DecodeTime(-1.25, h, n, s, ms);
  EXPECT_EQ(h, 6);
  int y, m, d;
  DecodeDate(-1.25, y, m, d);
  EXPECT_EQ(d, 29);
  // Just below midnight rounds to the next day, never to 24:00.
  const TDateTime almost = EncodeDate(2020, 1, 1) + 0.9999999999;
  DecodeTime(almost, h, n, s, ms);
  DecodeDate(almost, y, m, d);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(d, 2);
}

TEST(Dates, DayOfWeekAndIncMonth) {
  EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 27)), 1);  // a Sunday
  EXPECT_EQ(DayOfWeek(0), 7);                         // 30 December 1899 was a Saturday
  EXPECT_EQ(DayOfWeek(-1), 6);
  struct Case {
    TDateTime from;
    int months;
    TDateTime to;
  };
  const Case cases[] = {
      {EncodeDate(2024, 1, 31), 1, EncodeDate(2024, 2, 29)},
      {EncodeDate(2023, 1, 31), 1, EncodeDate(2023, 2, 28)},
      {EncodeDate(2024, 3, 31), -1, EncodeDate(2024, 2, 29)},
      {EncodeDate(2024, 11, 15), 3, EncodeDate(2025, 2, 15)},
      {EncodeDate(2024, 1, 15), -13, EncodeDate(2022, 12, 15)},
      {EncodeDate(2024, 5, 31) + 0.5, 1, EncodeDate(2024, 6, 30) + 0.5},
  };
  for (const Case& c : cases) EXPECT_EQ(IncMonth(c.from, c.months), c.to) << c.from << " " << c.months;
}

TEST_F(FixedClock, NowDateAndTimeComeFromTheClock) {
  EXPECT_EQ(Date(), EncodeDate(2026, 12, 27));
  EXPECT_NEAR(Time(), EncodeTime(13, 5, 9, 250), 0.1 / MSecsPerDay);
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", Now()), "2026-12-27 13:05:09.250");
}

TEST(Dates, TheSystemClockIsLocalWallClockTime) {
  const TDateTime before = Now();
  EXPECT_GT(before, EncodeDate(2020, 1, 1));
  EXPECT_LT(before, EncodeDate(2200, 1, 1));
  EXPECT_GE(Now(), before);
}

TEST(FormatDateTime, EveryLetter) {
  const TFormatSettings fs = Dmy();
  const TDateTime t = EncodeDate(2005, 3, 7) + EncodeTime(14, 5, 9, 42);
  struct Case {
    const char* format;
    const char* text;
  };
  const Case cases[] = {
      {"d dd ddd dddd", "7 07 Mon Monday"},
      {"ddddd", "07-03-2005"},
      {"dddddd", "7 March 2005"},
      {"m mm mmm mmmm", "3 03 Mar March"},
      {"yy yyyy", "05 2005"},
      {"h hh n nn s ss z zzz", "14 14 5 05 9 09 42 042"},
      {"hh:mm:ss", "14:05:09"},   // m after h is minutes
      {"HH:mm dd-MM", "14:05 07-03"},
      {"t", "14:05"},
      {"tt", "14:05:09"},
      {"h:nn am/pm", "2:05 pm"},
      {"h:nn AM/PM", "2:05 PM"},
      {"h:nn a/p", "2:05 p"},
      {"hh ampm", "02 PM"},
      {"c", "07-03-2005 14:05:09"},
      {"d/m/yy", "7-3-05"},
      {"'d is' d \"(m)\"", "d is 7 (m)"},
      {"dd-MM-yyyy HH:mm:ss", "07-03-2005 14:05:09"},
      {"dddd, mmmm dd, yyyy", "Monday, March 07, 2005"},
      {"[x]", "[x]"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDateTime(c.format, t, fs), c.text) << c.format;
  EXPECT_EQ(FormatDateTime("c", EncodeDate(2005, 3, 7), fs), "07-03-2005");  // no time at midnight
  EXPECT_EQ(FormatDateTime("h am/pm", EncodeTime(0, 30, 0, 0), fs), "12 am");
  EXPECT_EQ(FormatDateTime("yyyy", EncodeDate(33, 1, 1), fs), "0033");
  EXPECT_EQ(DateToStr(t, fs), "07-03-2005");
  EXPECT_EQ(TimeToStr(t, fs), "14:05:09");
  EXPECT_EQ(DateTimeToStr(t, fs), "07-03-2005 14:05:09");
}

TEST(FormatDateTime, NestedFormatsThatNameThemselvesStop) {
  TFormatSettings fs = Dmy();
  fs.ShortDateFormat = "ddddd";
  EXPECT_EQ(FormatDateTime("ddddd", 0, fs), "");
}

TEST(FormatDateTime, TheDefaultsAreTheUnitedStatesOnes) {
  const TFormatSettings fs;
  const TDateTime t = EncodeDate(2005, 3, 7) + EncodeTime(14, 5, 9, 0);
  EXPECT_EQ(DateTimeToStr(t, fs), "3/7/2005 2:05:09 PM");
  EXPECT_EQ(FormatDateTime("dddddd", t, fs), "Monday, March 7, 2005");
}

TEST_F(FixedClock, StrToDateFollowsTheShortDateOrder) {
  const TFormatSettings dmy = Dmy();
  TFormatSettings mdy;
  TFormatSettings ymd;
  ymd.ShortDateFormat = "yyyy/MM/dd";
  struct Case {
    const char* text;
    const TFormatSettings* fs;
    bool ok;
    TDateTime value;
  };
  const Case cases[] = {
      {"07-03-2005", &dmy, true, EncodeDate(2005, 3, 7)},
      {" 7-3-2005 ", &dmy, true, EncodeDate(2005, 3, 7)},
      {"7-3", &dmy, true, EncodeDate(2026, 3, 7)},   // the current year
      {"7-3-05", &dmy, true, EncodeDate(2005, 3, 7)},
      {"7-3-76", &dmy, true, EncodeDate(1976, 3, 7)},  // 50 years back from 2026 ...
      {"7-3-75", &dmy, true, EncodeDate(2075, 3, 7)},  // ... and 49 ahead
      {"3/7/2005", &mdy, true, EncodeDate(2005, 3, 7)},
      {"2005/3/7", &ymd, true, EncodeDate(2005, 3, 7)},
      {"31-02-2000", &dmy, false, 0},
      {"07/03/2005", &dmy, false, 0},
      {"7-3-2005x", &dmy, false, 0},
      {"", &dmy, false, 0},
      {"7", &dmy, false, 0},
      {"7-", &dmy, false, 0},
      {"99999999999-1-1", &dmy, false, 0},
  };
  for (const Case& c : cases) {
    TDateTime v = -5;
    EXPECT_EQ(TryStrToDate(c.text, v, *c.fs), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  try {
    StrToDate("31-02-2000", dmy);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "'31-02-2000' is not a valid date");
  }
}

TEST(StrToTime, HoursMinutesSecondsAndMarkers) {
  const TFormatSettings fs;
  struct Case {
    const char* text;
    bool ok;
    TDateTime value;
  };
  const Case cases[] = {
      {"14:05", true, EncodeTime(14, 5, 0, 0)},
      {"14:05:09", true, EncodeTime(14, 5, 9, 0)},
      {"14:05:09.5", true, EncodeTime(14, 5, 9, 500)},
      {"2:05 PM", true, EncodeTime(14, 5, 0, 0)},
      {"12:00 am", true, EncodeTime(0, 0, 0, 0)},
      {"12 PM", true, EncodeTime(12, 0, 0, 0)},
      {"PM 3:00", true, EncodeTime(15, 0, 0, 0)},
      {"13:00 PM", false, 0},
      {"14", false, 0},
      {"25:00", false, 0},
      {"14:60", false, 0},
      {"14:", false, 0},
      {"x", false, 0},
  };
  for (const Case& c : cases) {
    TDateTime v = -5;
    EXPECT_EQ(TryStrToTime(c.text, v, fs), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
  EXPECT_THROW(StrToTime("x", fs), EConvertError);
  const TFormatSettings dmy = Dmy();
  EXPECT_DOUBLE_EQ(StrToDateTime("07-03-2005 14:05:09", dmy), EncodeDate(2005, 3, 7) + EncodeTime(14, 5, 9, 0));
  EXPECT_DOUBLE_EQ(StrToDateTime("07-03-2005", dmy), EncodeDate(2005, 3, 7));
  EXPECT_DOUBLE_EQ(StrToDateTime("14:05", dmy), EncodeTime(14, 5, 0, 0));
  try {
    StrToDateTime("07-03-2005 x", dmy);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "'07-03-2005 x' is not a valid date and time");
  }
  // Round trip through the settings' own formats.
  const TDateTime t = EncodeDate(2011, 11, 30) + EncodeTime(23, 59, 58, 0);
  EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(t, fs), fs), t);
  EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(t, dmy), dmy), t);
}

TEST(FileDates, DosDatesRoundTripInTwoSecondSteps) {
  const TDateTime t = EncodeDate(2010, 6, 15) + EncodeTime(10, 20, 31, 0);
  const int fileDate = DateTimeToFileDate(t);
  EXPECT_EQ(static_cast<unsigned>(fileDate) >> 16, (30u << 9) | (6u << 5) | 15u);
  EXPECT_DOUBLE_EQ(FileDateToDateTime(fileDate), EncodeDate(2010, 6, 15) + EncodeTime(10, 20, 30, 0));
  EXPECT_EQ(DateTimeToFileDate(EncodeDate(1979, 12, 31)), 0);
  EXPECT_THROW(FileDateToDateTime(0), EConvertError);
}

}  // namespace
}  // namespace classlib

#ifdef _WIN32
#include "classlib/WinApi.h"

namespace classlib {
namespace {

std::string LocaleText(LCTYPE type) {
  char buf[128];
  const int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buf, sizeof buf);
  return n > 0 ? std::string(buf, n - 1) : std::string();
}

TEST(FormatSettings, ComeFromTheUserLocale) {
  const TFormatSettings fs = GetLocaleFormatSettings();
  EXPECT_EQ(fs.ShortDateFormat, LocaleText(LOCALE_SSHORTDATE));
  EXPECT_EQ(fs.LongMonthNames[0], LocaleText(LOCALE_SMONTHNAME1));
  EXPECT_EQ(fs.LongDayNames[0], LocaleText(LOCALE_SDAYNAME7));  // Sunday
  EXPECT_EQ(fs.DecimalSeparator, LocaleText(LOCALE_SDECIMAL)[0]);
  // The locale's AM/PM letters become the class library's AMPM.
  EXPECT_EQ(fs.LongTimeFormat.find("tt"), std::string::npos) << fs.LongTimeFormat;
  const TDateTime t = EncodeDate(2005, 3, 7) + EncodeTime(14, 5, 9, 0);
  const std::string text = TimeToStr(t, fs);
  TDateTime back;
  ASSERT_TRUE(TryStrToTime(text, back, fs)) << text;
  EXPECT_NEAR(back, EncodeTime(14, 5, 9, 0), 0.5 / SecsPerDay);
  ASSERT_TRUE(TryStrToDate(DateToStr(t, fs), back, fs)) << DateToStr(t, fs);
  EXPECT_EQ(back, EncodeDate(2005, 3, 7));
}

}  // namespace
}  // namespace classlib
#endif
