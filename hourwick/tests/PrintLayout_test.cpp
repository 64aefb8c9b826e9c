#include "PrintLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hourwick {
namespace {

// Logs what is drawn; every text is 10 units wide per character.
class TRecordingPage : public TPrintSurface {
 public:
  std::vector<std::string> Log;
  void MoveTo(int x, int y) override {
    x_ = x;
    y_ = y;
  }
  void LineTo(int x, int y) override {
    Log.push_back("L " + P(x_, y_) + "-" + P(x, y));
    x_ = x;
    y_ = y;
  }
  int PenX() const override { return x_; }
  int PenY() const override { return y_; }
  void SolidPen() override {}
  void GridPen() override {}
  void TextOut(int x, int y, const std::string& text) override { Log.push_back("T " + P(x, y) + " " + text); }
  void DrawBar(int, int, int, int, int) override {}
  void SetFont(int height, bool underline) override {
    Log.push_back("F " + std::to_string(height) + (underline ? " u" : ""));
  }
  int TextWidth(const std::string& text) override { return 10 * static_cast<int>(text.size()); }
  void SetPenWidth(int w) override { Log.push_back("P " + std::to_string(w)); }
  void ClearBrush() override {}
  void SetWindowExt(int x, int y) override { Log.push_back("E " + P(x, y)); }
  void SetWindowOrg(int x, int y) override { Log.push_back("O " + P(x, y)); }

  bool Has(const std::string& entry) const {
    for (const std::string& s : Log)
      if (s == entry) return true;
    return false;
  }

 private:
  static std::string P(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
  int x_ = 0, y_ = 0;
};

TPrintPage Page() {
  TPrintPage p;
  p.Title = "Statistics for demo";  // 19 characters: 190 wide
  p.HeadLines = {{{"Project started on:", "a"},
                  {"Project last used on:", "b"},
                  {"Total time:", "c"},
                  {"Time this week:", "d"},
                  {"Time this month:", "e"},
                  {"Printed on:", "f"}}};
  p.Overview = "Overview";  // 80 wide
  p.Headers = {"Weekday", "Date", "Working time"};
  for (int r = 0; r < 28; ++r) p.Rows[r] = {"day" + std::to_string(r), "d", "m"};
  p.Chart = [](int week) {
    TWeekChart c;
    c.Title = "week " + std::to_string(week);
    return c;
  };
  return p;
}

TEST(PrintLayout, TitleAndHeadStepDownThePage) {
  TRecordingPage s;
  PrintStatistics(s, Page());
  EXPECT_EQ(s.Log[0], "F 105 u");
  EXPECT_EQ(s.Log[1], "T 955,100 Statistics for demo");
  EXPECT_EQ(s.Log[2], "F 45");
  EXPECT_EQ(s.Log[3], "T 80,260 Project started on:");
  EXPECT_EQ(s.Log[4], "T 600,260 a");
  EXPECT_EQ(s.Log[14], "T 600,510 f");
  // 260 + 6 x 50 + 90
  EXPECT_EQ(s.Log[16], "T 1010,650 Overview");
}

TEST(PrintLayout, WithoutTheHeadTheOverviewStartsAt260) {
  TPrintPage p = Page();
  p.Head = false;
  TRecordingPage s;
  PrintStatistics(s, p);
  EXPECT_EQ(s.Log[3], "F 65 u");
  EXPECT_EQ(s.Log[4], "T 1010,260 Overview");
}

TEST(PrintLayout, TheTableHasTwoBlocksOfFourteenDays) {
  TPrintPage p = Page();
  p.Head = false;
  p.Graphs = false;
  TRecordingPage s;
  PrintStatistics(s, p);
  const int y = 260 + 120;
  auto at = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
  EXPECT_TRUE(s.Has("L " + at(80, y) + "-" + at(970, y)));
  EXPECT_TRUE(s.Has("L " + at(1130, y) + "-" + at(2018, y)));
  for (int x : {80, 376, 672, 970, 1128, 1424, 1720, 2018})
    EXPECT_TRUE(s.Has("L " + at(x, y) + "-" + at(x, y + 675))) << x;
  EXPECT_TRUE(s.Has("T " + at(84, y + 2) + " Weekday"));
  EXPECT_TRUE(s.Has("T " + at(1724, y + 2) + " Working time"));
  EXPECT_TRUE(s.Has("L " + at(80, y + 45) + "-" + at(968, y + 45)));
  EXPECT_TRUE(s.Has("L " + at(1128, y + 45) + "-" + at(2016, y + 45)));
  EXPECT_TRUE(s.Has("T " + at(84, y + 45 + 2) + " day0"));
  EXPECT_TRUE(s.Has("T " + at(1132, y + 45 + 2) + " day14"));
  EXPECT_TRUE(s.Has("T " + at(84, y + 14 * 45 + 2) + " day13"));
  EXPECT_TRUE(s.Has("T " + at(1132, y + 14 * 45 + 2) + " day27"));
  EXPECT_TRUE(s.Has("L " + at(1128, y + 15 * 45) + "-" + at(2016, y + 15 * 45)));
  EXPECT_FALSE(s.Has("E 700,990"));
}

TEST(PrintLayout, FourChartsFillTheRestOfThePage) {
  TPrintPage p = Page();
  p.Head = false;
  TRecordingPage s;
  PrintStatistics(s, p);
  // After the overview (380), the title row and 14 rows of 45, then 100.
  const int y = 380 + 15 * 45 + 100;
  std::vector<std::string> origins;
  std::vector<std::string> titles;
  for (const std::string& e : s.Log) {
    if (e[0] == 'O') origins.push_back(e);
    if (e.rfind("T 50,0 week", 0) == 0) titles.push_back(e);
  }
  EXPECT_TRUE(s.Has("E 700,990"));
  EXPECT_EQ(origins, (std::vector<std::string>{"O -43," + std::to_string(-y / 3), "O -393," + std::to_string(-y / 3),
                                               "O -43," + std::to_string((-y - 700) / 3),
                                               "O -393," + std::to_string((-y - 700) / 3)}));
  EXPECT_EQ(titles, (std::vector<std::string>{"T 50,0 week 0", "T 50,0 week 1", "T 50,0 week 2", "T 50,0 week 3"}));
}

TEST(PrintLayout, DayRowsNameTheDayAndItsMinutes) {
  TProjectRec rec{};
  rec.DayMinutes[0] = 125;
  rec.DayMinutes[27] = 5;
  const std::array<std::string, 7> names = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                            "Saturday"};
  const classlib::TDateTime sunday = classlib::EncodeDate(2026, 12, 27);
  const auto today = DayRow(rec, sunday, 0, names);
  EXPECT_EQ(today[0], "Sunday");
  EXPECT_EQ(today[1], classlib::DateToStr(sunday));
  EXPECT_EQ(today[2], "  2 h  5 m");
  const auto last = DayRow(rec, sunday, 27, names);
  EXPECT_EQ(last[0], "Monday");
  EXPECT_EQ(last[2], "  0 h  5 m");
}

}  // namespace
}  // namespace hourwick
