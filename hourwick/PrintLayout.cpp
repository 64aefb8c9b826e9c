#include "PrintLayout.h"

namespace hourwick {

std::array<std::string, 3> DayRow(const TProjectRec& rec, classlib::TDateTime today, int daysBack,
                                  const std::array<std::string, 7>& weekdayNames) {
  const classlib::TDateTime day = today - daysBack;
  const int m = rec.DayMinutes[daysBack];
  return {weekdayNames[classlib::DayOfWeek(day) - 1], classlib::DateToStr(day),
          classlib::Format("%3d h %2d m", {m / 60, m % 60})};
}

namespace {

constexpr int PageWidth = 2100;
constexpr int BlockWidth = 890;
constexpr int ColumnWidth = BlockWidth / 3;
constexpr int LeftBlock = 80;
constexpr int RightBlock = 240 + 3 * ColumnWidth;  // 1128

void Line(TPrintSurface& s, int x1, int y1, int x2, int y2) {
  s.MoveTo(x1, y1);
  s.LineTo(x2, y2);
}

void Centred(TPrintSurface& s, int y, const std::string& text) {
  s.TextOut((PageWidth - s.TextWidth(text)) / 2, y, text);
}

void Table(TPrintSurface& s, const TPrintPage& page, int& y) {
  const int pw = 2, fontHeight = 40, rowHeight = fontHeight + 5;
  const int blockEnd = ColumnWidth * 3;  // 888
  Line(s, LeftBlock, y, LeftBlock + BlockWidth, y);
  Line(s, RightBlock + pw, y, RightBlock + BlockWidth, y);
  for (int block : {LeftBlock, RightBlock}) {
    for (int c = 0; c < 3; ++c) Line(s, block + c * ColumnWidth, y, block + c * ColumnWidth, y + 15 * rowHeight);
    Line(s, block + blockEnd + pw, y, block + blockEnd + pw, y + 15 * rowHeight);
  }
  auto row = [&](const std::array<std::string, 3>& left, const std::array<std::string, 3>& right) {
    for (int c = 0; c < 3; ++c) {
      s.TextOut(LeftBlock + c * ColumnWidth + 2 * pw, y + pw, left[c]);
      s.TextOut(RightBlock + c * ColumnWidth + 2 * pw, y + pw, right[c]);
    }
    y += rowHeight;
    Line(s, LeftBlock, y, LeftBlock + blockEnd, y);
    Line(s, RightBlock, y, RightBlock + blockEnd, y);
  };
  row(page.Headers, page.Headers);
  for (int r = 0; r < 14; ++r) row(page.Rows[r], page.Rows[r + 14]);
  y += 100;
}

}  // namespace

void PrintStatistics(TPrintSurface& s, const TPrintPage& page) {
  s.SetFont(105, true);
  int y = 100;
  Centred(s, y, page.Title);
  y += 105 + 5 + 50;
  s.SetFont(45, false);
  if (page.Head) {
    for (const auto& [label, value] : page.HeadLines) {
      s.TextOut(80, y, label);
      s.TextOut(600, y, value);
      y += 45 + 5;
    }
    y += 2 * 45;
  }
  if (page.Table || page.Graphs) {
    s.SetFont(65, true);
    Centred(s, y, page.Overview);
    s.SetFont(40, false);
    s.SetPenWidth(2);
    y += 65 + 55;
  }
  if (page.Table) Table(s, page, y);
  if (page.Graphs && page.Chart) {
    // Three times coarser, so the screen's chart geometry fills a quarter page.
    s.SetWindowExt(700, 990);
    s.SetFont(15, false);
    s.SetPenWidth(1);
    s.ClearBrush();
    const int origins[4][2] = {{-43, -y / 3}, {-393, -y / 3}, {-43, (-y - 700) / 3}, {-393, (-y - 700) / 3}};
    for (int w = 0; w < 4; ++w) {
      s.SetWindowOrg(origins[w][0], origins[w][1]);
      page.Chart(w).DrawChart(s, true);
    }
  }
}

}  // namespace hourwick
