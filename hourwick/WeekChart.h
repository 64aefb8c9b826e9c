// The numbers behind the statistics window and its printout: the week
// buffer, the shown week, the per-day averages, the bar colour ramp, and the
// chart drawn on a surface that the screen, the printer or a test provides.
// Nothing here needs a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ProjectRec.h"
#include "classlib/SysUtils.h"

namespace hourwick {

// Fills `weekData` (Monday first) with week `week` back from the one of
// `today` out of the record's day counters: week 0 up to today and zeros
// after it, weeks 1..3 whole. Another week number changes nothing (false).
bool GetWeekData(const TProjectRec& rec, classlib::TDateTime today, int week, std::uint16_t (&weekData)[7]);

// The Monday of the week `weekOffset` weeks before the one of `today`.
classlib::TDateTime ShownWeekStart(classlib::TDateTime today, int weekOffset);
// "Week from %s to %s" with the first and the seventh day of that week.
std::string WeekTitle(const std::string& format, classlib::TDateTime today, int weekOffset);

struct THoursMinutes {
  std::uint32_t Hours = 0;
  std::uint32_t Minutes = 0;
};

// The per-day average of `minutes` counted since `start`, over the whole days
// since then and today. When the clock was set back before the start, or the
// start is no date at all, there are no days to share and the average is zero.
THoursMinutes PerDayAverage(std::uint32_t minutes, double start, classlib::TDateTime now);

// "%.3d hours %.2d minutes" and its form with the per-day average.
std::string HoursMinutesText(const std::string& format, std::uint32_t minutes);
std::string PeriodText(const std::string& format, std::uint32_t minutes, double start, classlib::TDateTime now);

// The bar ramp, top row first, as 0x00BBGGRR colours: red to yellow in the
// upper half, yellow to green below; or grey for printing without colour.
std::vector<std::uint32_t> MakeColorBar(int rows);
std::vector<std::uint32_t> MakeGrayBar(int rows);

// What the chart draws with. The screen and the printer wrap their canvas;
// tests record the calls.
class TChartSurface {
 public:
  virtual ~TChartSurface() = default;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual int PenX() const = 0;
  virtual int PenY() const = 0;
  // Solid black for the axes, dotted shadow colour for the grid.
  virtual void SolidPen() = 0;
  virtual void GridPen() = 0;
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  // Stretches the lowest `rows` rows of the bar ramp into the rectangle.
  virtual void DrawBar(int left, int top, int right, int bottom, int rows) = 0;
};

struct TChartFlags {
  static constexpr std::uint8_t Bars = 1;
  static constexpr std::uint8_t Lines = 2;
};

struct TWeekChart {
  int Width = 281;
  int Height = 217;
  std::uint8_t ChartFlags = 0;
  bool ShowGrid = false;
  std::uint16_t WeekData[7] = {};
  std::uint16_t MaxMinutes = 0;
  // "Mo" .. "Su".
  std::string DayNames[7] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
  // Printed above the chart on paper only.
  std::string Title;

  double DayWidth() const { return (Width - 40) / 8.0; }
  double RowHeight() const { return (Height - 40) / 10.0; }
  // The largest day of WeekData.
  void TakeMaxMinutes();

  void DrawGrid(TChartSurface& s) const;
  void DrawChart(TChartSurface& s, bool forPrinter) const;
};

// A line from the pen position to (x, y) with an arrow head: pointing up
// when the line changes height, else to the right.
void DrawArrow(TChartSurface& s, int x, int y);

}  // namespace hourwick
