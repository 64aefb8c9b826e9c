// The printed statistics page laid out in tenths of a millimetre of an A4
// page (2100 x 2970 logical units; the printer side sets up that mapping):
// title, head, the 28-day table in two blocks and the four weekly charts.
// Nothing here needs a window: the page is drawn on a surface.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "WeekChart.h"

namespace hourwick {

class TPrintSurface : public TChartSurface {
 public:
  virtual void SetFont(int height, bool underline) = 0;
  virtual int TextWidth(const std::string& text) = 0;
  virtual void SetPenWidth(int width) = 0;
  virtual void ClearBrush() = 0;
  virtual void SetWindowExt(int x, int y) = 0;
  virtual void SetWindowOrg(int x, int y) = 0;
};

// Weekday name, date and "%3d h %2d m" of the day `daysBack` days before
// `today`; `weekdayNames` from Sunday.
std::array<std::string, 3> DayRow(const TProjectRec& rec, classlib::TDateTime today, int daysBack,
                                  const std::array<std::string, 7>& weekdayNames);

struct TPrintPage {
  bool Head = true;
  bool Table = true;
  bool Graphs = true;
  std::string Title;
  // Label and value of the six head lines.
  std::array<std::pair<std::string, std::string>, 6> HeadLines;
  std::string Overview;
  std::array<std::string, 3> Headers;
  // Row r is the day r back from today.
  std::array<std::array<std::string, 3>, 28> Rows;
  // The chart of week 0..3 back, with its title.
  std::function<TWeekChart(int week)> Chart;
};

void PrintStatistics(TPrintSurface& s, const TPrintPage& page);

}  // namespace hourwick
