#include "WeekChart.h"

#include <algorithm>
#include <cmath>

namespace hourwick {

using classlib::Round;
using classlib::TDateTime;
using classlib::Trunc;

bool GetWeekData(const TProjectRec& rec, TDateTime today, int week, std::uint16_t (&weekData)[7]) {
  // Sunday 0 .. Saturday 6.
  const int d = classlib::DayOfWeek(today) - 1;
  if (week == 0) {
    const int i = d == 0 ? 6 : d - 1;
    std::fill(std::begin(weekData), std::end(weekData), 0);
    for (int k = 0; k <= i; ++k) weekData[i - k] = rec.DayMinutes[k];
    return true;
  }
  if (week < 1 || week > 3) return false;
  const int dd = d == 0 ? 7 : d;
  // From a Sunday week 3 reaches entry 27, the last one kept.
  for (int k = 0; k <= 6; ++k) weekData[6 - k] = rec.DayMinutes[7 * (week - 1) + dd + k];
  return true;
}

TDateTime ShownWeekStart(TDateTime today, int weekOffset) {
  const int d = (classlib::DayOfWeek(today) + 5) % 7 + 1;  // Monday 1 .. Sunday 7
  return today - (d + 7 * weekOffset - 1);
}

std::string WeekTitle(const std::string& format, TDateTime today, int weekOffset) {
  const TDateTime first = ShownWeekStart(today, weekOffset);
  return classlib::Format(format, {classlib::DateToStr(first), classlib::DateToStr(first + 6)});
}

THoursMinutes PerDayAverage(std::uint32_t minutes, double start, TDateTime now) {
  const double since = now - start;
  if (!std::isfinite(since) || since < 0.0 || since > 1.0e7) return {};
  const std::uint32_t n = static_cast<std::uint32_t>(Trunc(since)) + 1;
  return {minutes / 60 / n, minutes / n % 60};
}

std::string HoursMinutesText(const std::string& format, std::uint32_t minutes) {
  return classlib::Format(format, {static_cast<std::int64_t>(minutes / 60), static_cast<int>(minutes % 60)});
}

std::string PeriodText(const std::string& format, std::uint32_t minutes, double start, TDateTime now) {
  const THoursMinutes avg = PerDayAverage(minutes, start, now);
  return classlib::Format(format, {static_cast<std::int64_t>(minutes / 60), static_cast<int>(minutes % 60),
                                   static_cast<int>(avg.Hours), static_cast<int>(avg.Minutes)});
}

std::vector<std::uint32_t> MakeColorBar(int rows) {
  std::vector<std::uint32_t> bar(std::max(rows, 0));
  for (int i = 0; i < rows; ++i) {
    const std::uint32_t v = static_cast<std::uint32_t>(Trunc(i * 512.0 / rows));
    // The middle row of an even ramp comes to 256, which would carry into
    // the blue byte; it stays full yellow instead.
    bar[i] = i <= rows / 2 ? 0xFFu | (std::min(v, 255u) << 8) : 0xFFFFu - v;
  }
  return bar;
}

std::vector<std::uint32_t> MakeGrayBar(int rows) {
  std::vector<std::uint32_t> bar(std::max(rows, 0));
  for (int i = 0; i < rows; ++i) {
    const std::uint32_t g = static_cast<std::uint32_t>(Trunc(i * 200.0 / rows));
    bar[i] = g | g << 8 | g << 16;
  }
  return bar;
}

void TWeekChart::TakeMaxMinutes() { MaxMinutes = *std::max_element(std::begin(WeekData), std::end(WeekData)); }

void DrawArrow(TChartSurface& s, int x, int y) {
  const bool vertical = y != s.PenY();
  s.LineTo(x, y);
  if (vertical) {
    s.LineTo(x - 2, y + 10);
    s.MoveTo(x, y);
    s.LineTo(x + 2, y + 10);
  } else {
    s.LineTo(x - 10, y - 2);
    s.MoveTo(x, y);
    s.LineTo(x - 10, y + 2);
  }
  s.MoveTo(x, y);
}

void TWeekChart::DrawGrid(TChartSurface& s) const {
  s.GridPen();
  for (int i = 0; i <= 9; ++i) {
    const int y = static_cast<int>(Round(i * (Height - 40) / 10.0)) + 20;
    s.MoveTo(20, y);
    s.LineTo(Width - 20, y);
  }
}

void TWeekChart::DrawChart(TChartSurface& s, bool forPrinter) const {
  const int w = Width, h = Height;
  const double dw = DayWidth(), rh = RowHeight();
  if (forPrinter) {
    if (ShowGrid) DrawGrid(s);
    s.TextOut(50, 0, Title);
  }
  s.SolidPen();
  s.MoveTo(20, h - 20);
  DrawArrow(s, 20, 10);
  s.MoveTo(20, h - 20);
  DrawArrow(s, w - 20, h - 20);

  auto dayX = [&](int k) { return static_cast<int>(Trunc(k * dw)) + 20; };
  for (int k = 1; k <= 7; ++k) {
    s.MoveTo(dayX(k), h - 18);
    s.LineTo(dayX(k), h - 20);
  }
  for (int j = 0; j <= 10; ++j) {
    const int y = static_cast<int>(Round(j * rh)) + 20;
    s.MoveTo(18, y);
    s.LineTo(20, y);
  }

  const int m = MaxMinutes;
  if (m <= 0) return;
  const int l = forPrinter ? -12 : 1;
  const int half = static_cast<int>(Round(m / 2.0));
  s.TextOut(5, static_cast<int>(Round(10 * rh)) + 16, classlib::Format("%2.f", {0.0}));
  s.TextOut(l, static_cast<int>(Round(5 * rh)) + 20, classlib::Format("%-2d.%.2d", {half / 60, half % 60}));
  s.TextOut(l, 20, classlib::Format("%-2d.%.2d", {m / 60, m % 60}));
  const int o = forPrinter ? 10 : 5;
  for (int k = 1; k <= 7; ++k) s.TextOut(static_cast<int>(Trunc(k * dw)) - o + 20, h - 17, DayNames[k - 1]);

  const double scale = (h - 40) / static_cast<double>(m);
  const int b = forPrinter ? 21 : 20;
  if (ChartFlags & TChartFlags::Bars) {
    const int quarter = static_cast<int>(Trunc(dw / 4));
    for (int k = 1; k <= 7; ++k) {
      const double v = WeekData[k - 1];
      s.DrawBar(dayX(k) - quarter, h - static_cast<int>(Round(v * scale)) - 20, dayX(k) + quarter + 1, h - b,
                static_cast<int>(Trunc(v * scale)));
    }
  }
  if (ChartFlags & TChartFlags::Lines) {
    auto dayY = [&](int k) { return h - static_cast<int>(Trunc(WeekData[k - 1] * scale)) - 20; };
    s.MoveTo(dayX(1), dayY(1));
    for (int k = 2; k <= 7; ++k) s.LineTo(dayX(k), dayY(k));
  }
}

}  // namespace hourwick
