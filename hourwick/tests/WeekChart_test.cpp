#include "WeekChart.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace hourwick {
namespace {

using classlib::EncodeDate;
using classlib::TDateTime;

// 2026-12-27 is a Sunday.
const TDateTime Sunday = EncodeDate(2026, 12, 27);
const TDateTime Monday = EncodeDate(2026, 12, 28);
const TDateTime Wednesday = EncodeDate(2026, 12, 30);

// DayMinutes[k] = k + 1, so every week entry tells which day it came from.
TProjectRec NumberedDays() {
  TProjectRec rec{};
  for (int k = 0; k < 28; ++k) rec.DayMinutes[k] = static_cast<std::uint16_t>(k + 1);
  return rec;
}

using Week = std::array<std::uint16_t, 7>;

Week ToWeek(const std::uint16_t (&w)[7]) { return {w[0], w[1], w[2], w[3], w[4], w[5], w[6]}; }

TEST(WeekData, TakesTheDaysOfTheWeekMondayFirst) {
  struct Case {
    const char* name;
    TDateTime today;
    int week;
    Week expected;
  } cases[] = {
      {"Sunday, this week ends today", Sunday, 0, {7, 6, 5, 4, 3, 2, 1}},
      {"Monday, only today so far", Monday, 0, {1, 0, 0, 0, 0, 0, 0}},
      {"Wednesday, three days so far", Wednesday, 0, {3, 2, 1, 0, 0, 0, 0}},
      {"Sunday, last week", Sunday, 1, {14, 13, 12, 11, 10, 9, 8}},
      {"Sunday, week 3 reaches the last entry", Sunday, 3, {28, 27, 26, 25, 24, 23, 22}},
      {"Monday, last week ends yesterday", Monday, 1, {8, 7, 6, 5, 4, 3, 2}},
      {"Wednesday, two weeks back", Wednesday, 2, {17, 16, 15, 14, 13, 12, 11}},
  };
  const TProjectRec rec = NumberedDays();
  for (const Case& c : cases) {
    std::uint16_t week[7] = {99, 99, 99, 99, 99, 99, 99};
    EXPECT_TRUE(GetWeekData(rec, c.today, c.week, week)) << c.name;
    EXPECT_EQ(ToWeek(week), c.expected) << c.name;
  }
}

TEST(WeekData, OtherWeekNumbersChangeNothing) {
  const TProjectRec rec = NumberedDays();
  for (int w : {-1, 4, 255}) {
    std::uint16_t week[7] = {9, 9, 9, 9, 9, 9, 9};
    EXPECT_FALSE(GetWeekData(rec, Sunday, w, week)) << w;
    EXPECT_EQ(ToWeek(week), (Week{9, 9, 9, 9, 9, 9, 9})) << w;
  }
}

class WeekTitles : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = classlib::FormatSettings;
    classlib::FormatSettings.ShortDateFormat = "yyyy-mm-dd";
    classlib::FormatSettings.DateSeparator = '-';
  }
  void TearDown() override { classlib::FormatSettings = saved_; }
  classlib::TFormatSettings saved_;
};

TEST_F(WeekTitles, RunMondayToSunday) {
  struct Case {
    TDateTime today;
    int offset;
    const char* expected;
  } cases[] = {
      {Sunday, 0, "Week from 2026-12-21 to 2026-12-27"},
      {Monday, 0, "Week from 2026-12-28 to 2027-01-03"},
      {Sunday, 3, "Week from 2026-11-30 to 2026-12-06"},
      {Wednesday, 1, "Week from 2026-12-21 to 2026-12-27"},
  };
  for (const Case& c : cases) EXPECT_EQ(WeekTitle("Week from %s to %s", c.today, c.offset), c.expected);
}

TEST(Averages, ShareThePeriodOverItsWholeDays) {
  const TDateTime now = Wednesday + 0.75;
  struct Case {
    const char* name;
    std::uint32_t minutes;
    double start;
    std::uint32_t hours, mins;
  } cases[] = {
      {"three days", 600, Monday, 3, 20},
      {"started today", 600, Wednesday, 10, 0},
      {"nothing counted", 0, Monday, 0, 0},
      // The clock was set back before the period began: no days to share.
      {"start a day ahead", 600, Wednesday + 1, 0, 0},
      {"start two days ahead", 600, Wednesday + 2, 0, 0},
      {"start no date", 600, std::nan(""), 0, 0},
      {"start far in the past", 600, -1.0e300, 0, 0},
  };
  for (const Case& c : cases) {
    const THoursMinutes a = PerDayAverage(c.minutes, c.start, now);
    EXPECT_EQ(a.Hours, c.hours) << c.name;
    EXPECT_EQ(a.Minutes, c.mins) << c.name;
  }
  EXPECT_EQ(PeriodText("%.3d hours %.2d minutes  ( %.2dh %.2dm /day )", 600, Monday, now),
            "010 hours 00 minutes  ( 03h 20m /day )");
  EXPECT_EQ(PeriodText("%.3d hours %.2d minutes  ( %.2dh %.2dm /day )", 125, Wednesday + 3, now),
            "002 hours 05 minutes  ( 00h 00m /day )");
  EXPECT_EQ(HoursMinutesText("%.3d hours %.2d minutes", 4000000000u), "66666666 hours 40 minutes");
}

TEST(BarRamp, RunsFromRedThroughYellowToGreen) {
  EXPECT_EQ(MakeColorBar(4), (std::vector<std::uint32_t>{0x0000FF, 0x0080FF, 0x00FFFF, 0x00FE7F}));
  const std::vector<std::uint32_t> bar = MakeColorBar(177);
  EXPECT_EQ(bar.front(), 0x0000FFu);  // red on top
  for (std::uint32_t c : bar) EXPECT_EQ(c >> 16, 0u) << "no blue in the ramp";
  EXPECT_LE(bar.back() & 0xFF, 2u);  // almost no red at the bottom: green
  EXPECT_EQ(MakeGrayBar(4), (std::vector<std::uint32_t>{0x000000, 0x323232, 0x646464, 0x969696}));
}

// Logs every call as a line of text.
class TRecordingSurface : public TChartSurface {
 public:
  std::vector<std::string> Log;
  void MoveTo(int x, int y) override {
    x_ = x;
    y_ = y;
    Log.push_back("M " + P(x, y));
  }
  void LineTo(int x, int y) override {
    x_ = x;
    y_ = y;
    Log.push_back("L " + P(x, y));
  }
  int PenX() const override { return x_; }
  int PenY() const override { return y_; }
  void SolidPen() override { Log.push_back("solid"); }
  void GridPen() override { Log.push_back("grid"); }
  void TextOut(int x, int y, const std::string& text) override { Log.push_back("T " + P(x, y) + " '" + text + "'"); }
  void DrawBar(int l, int t, int r, int b, int rows) override {
    Log.push_back("B " + P(l, t) + " " + P(r, b) + " " + std::to_string(rows));
  }
  std::vector<std::string> Starting(char c) const {
    std::vector<std::string> out;
    for (const std::string& s : Log)
      if (s[0] == c) out.push_back(s);
    return out;
  }

 private:
  static std::string P(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
  int x_ = 0, y_ = 0;
};

TWeekChart ChartOf(Week days, std::uint8_t flags) {
  TWeekChart c;
  for (int i = 0; i < 7; ++i) c.WeekData[i] = days[i];
  c.ChartFlags = flags;
  c.TakeMaxMinutes();
  return c;
}

TEST(Chart, AnEmptyWeekShowsOnlyAxesAndTicks) {
  TWeekChart c = ChartOf({0, 0, 0, 0, 0, 0, 0}, TChartFlags::Bars | TChartFlags::Lines);
  TRecordingSurface s;
  c.DrawChart(s, false);
  const std::vector<std::string> axes(s.Log.begin(), s.Log.begin() + 13);
  EXPECT_EQ(axes, (std::vector<std::string>{"solid", "M 20,197", "L 20,10", "L 18,20", "M 20,10", "L 22,20",
                                            "M 20,10", "M 20,197", "L 261,197", "L 251,195", "M 261,197",
                                            "L 251,199", "M 261,197"}));
  EXPECT_TRUE(s.Starting('T').empty());
  EXPECT_TRUE(s.Starting('B').empty());
  // 7 day ticks, 11 minute ticks, 2 axes with 2 head strokes each.
  EXPECT_EQ(s.Starting('L').size(), 7u + 11u + 6u);
  // The day ticks, and the minute tick at 5 x 17.7 = 88.5 rounded to even.
  EXPECT_EQ(s.Log[14], "L 50,197");
  EXPECT_EQ(s.Log[26], "L 230,197");
  EXPECT_EQ(s.Log[37], "M 18,108");
}

TEST(Chart, LabelsTheAxisWithHoursAndMinutesRoundedHalfToEven) {
  struct Case {
    std::uint16_t max;
    const char* top;
    const char* middle;
  } cases[] = {
      {150, "2 .30", "1 .15"},
      {151, "2 .31", "1 .16"},  // 75.5 rounds up to the even 76
      {149, "2 .29", "1 .14"},  // 74.5 rounds down to the even 74
      {1, "0 .01", "0 .00"},    // 0.5 rounds to 0
      {3, "0 .03", "0 .02"},    // 1.5 rounds to 2
      {1200, "20.00", "10.00"},
  };
  for (const Case& c : cases) {
    TWeekChart chart = ChartOf({0, c.max, 0, 0, 0, 0, 0}, 0);
    TRecordingSurface s;
    chart.DrawChart(s, false);
    const std::vector<std::string> texts = s.Starting('T');
    ASSERT_EQ(texts.size(), 10u) << c.max;
    EXPECT_EQ(texts[0], "T 5,193 ' 0'");
    EXPECT_EQ(texts[1], std::string("T 1,108 '") + c.middle + "'") << c.max;
    EXPECT_EQ(texts[2], std::string("T 1,20 '") + c.top + "'") << c.max;
    EXPECT_EQ(texts[3], "T 45,200 'Mo'");
    EXPECT_EQ(texts[9], "T 225,200 'Su'");
  }
}

TEST(Chart, BarsAndLineFollowTheMinutes) {
  TWeekChart c = ChartOf({150, 75, 0, 0, 0, 0, 30}, TChartFlags::Bars | TChartFlags::Lines);
  TRecordingSurface s;
  c.DrawChart(s, false);
  // Scale 177 / 150: 75 minutes make 88.5 pixels, rounded to even for the
  // top and cut for the rows taken from the ramp.
  const std::vector<std::string> bars = s.Starting('B');
  ASSERT_EQ(bars.size(), 7u);
  EXPECT_EQ(bars[0], "B 43,20 58,197 177");
  EXPECT_EQ(bars[1], "B 73,109 88,197 88");
  EXPECT_EQ(bars[2], "B 103,197 118,197 0");
  EXPECT_EQ(bars[6], "B 223,162 238,197 35");
  const std::vector<std::string> tail(s.Log.end() - 7, s.Log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"M 50,20", "L 80,109", "L 110,197", "L 140,197", "L 170,197",
                                            "L 200,197", "L 230,162"}));
}

TEST(Chart, OnlyTheChosenKindsAreDrawn) {
  for (std::uint8_t flags : {0, 1, 2}) {
    TWeekChart c = ChartOf({10, 20, 30, 0, 0, 0, 0}, flags);
    TRecordingSurface s;
    c.DrawChart(s, false);
    EXPECT_EQ(s.Starting('B').size(), flags & TChartFlags::Bars ? 7u : 0u) << int(flags);
    EXPECT_EQ(s.Log.back() == "L 230,197", (flags & TChartFlags::Lines) != 0) << int(flags);
  }
}

TEST(Chart, OnPaperGridAndTitleComeFirstAndLabelsMove) {
  TWeekChart c = ChartOf({0, 0, 0, 0, 0, 0, 150}, TChartFlags::Bars);
  c.ShowGrid = true;
  c.Title = "Week from a to b";
  TRecordingSurface s;
  c.DrawChart(s, true);
  ASSERT_GE(s.Log.size(), 22u);
  EXPECT_EQ(s.Log[0], "grid");
  // Ten grid lines, the sixth at 88.5 rounded to even.
  EXPECT_EQ(s.Log[1], "M 20,20");
  EXPECT_EQ(s.Log[2], "L 261,20");
  EXPECT_EQ(s.Log[11], "M 20,108");
  EXPECT_EQ(s.Log[19], "M 20,179");
  EXPECT_EQ(s.Log[21], "T 50,0 'Week from a to b'");
  EXPECT_EQ(s.Log[22], "solid");
  const std::vector<std::string> texts = s.Starting('T');
  EXPECT_EQ(texts[2], "T -12,108 '1 .15'");
  EXPECT_EQ(texts[4], "T 40,200 'Mo'");
  EXPECT_EQ(s.Starting('B')[6], "B 223,20 238,196 177");
}

TEST(Chart, TheScreenDrawsNoTitleAndNoGridItself) {
  TWeekChart c = ChartOf({5, 0, 0, 0, 0, 0, 0}, 0);
  c.ShowGrid = true;
  c.Title = "title";
  TRecordingSurface s;
  c.DrawChart(s, false);
  EXPECT_EQ(s.Log[0], "solid");
  for (const std::string& t : s.Starting('T')) EXPECT_EQ(t.find("title"), std::string::npos);
}

}  // namespace
}  // namespace hourwick
