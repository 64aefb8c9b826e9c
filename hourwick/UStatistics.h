// The statistics window: the open project's dates and counters, a chart of
// one of the last four weeks, and the table of the last 28 days.
#pragma once

#include <cstdint>
#include <memory>

#include "WeekChart.h"
#include "classlib/Buttons.h"
#include "classlib/ComCtrls.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/Grids.h"
#include "classlib/StdCtrls.h"

namespace hourwick {

class TFMain;

class TFStatistics : public classlib::TForm {
  CLASSLIB_CLASS(TFStatistics, classlib::TForm)

 public:
  // The owner is the main window, whose project and chart options are shown.
  explicit TFStatistics(classlib::TComponent* AOwner);
  ~TFStatistics() override;

  classlib::TLabel* LStarted = nullptr;
  classlib::TLabel* LLastused = nullptr;
  classlib::TLabel* LTotal = nullptr;
  classlib::TLabel* LWeek = nullptr;
  classlib::TLabel* LMonth = nullptr;
  classlib::TLabel* LWeekName = nullptr;
  classlib::TPaintBox* PaintBox = nullptr;
  classlib::TSpeedButton* BGrid = nullptr;
  classlib::TSpeedButton* BBars = nullptr;
  classlib::TSpeedButton* BLines = nullptr;
  classlib::TUpDown* UpDown1 = nullptr;
  classlib::TSpeedButton* SpeedButton1 = nullptr;
  classlib::TStringGrid* WeekTable = nullptr;

  std::uint8_t WeekOffset = 0;
  std::uint8_t ChartFlags = 0;
  double DayWidth = 0;
  double RowHeight = 0;
  std::uint16_t MaxMinutes = 0;
  std::unique_ptr<classlib::TBitmap> BarBitmap;

  void FormCreate(classlib::TObject* Sender);
  void FormShow(classlib::TObject* Sender);
  void FormKeyDown(classlib::TObject* Sender, WORD& Key, classlib::TShiftState Shift);
  void UpDown1Click(classlib::TObject* Sender, classlib::TUDBtnType Button);
  void BGridClick(classlib::TObject* Sender);
  void BBarsClick(classlib::TObject* Sender);
  void SpeedButton1Click(classlib::TObject* Sender);
  void PaintBoxPaint(classlib::TObject* Sender);

  // The shown week as the chart draws it.
  TWeekChart Chart() const;
  // Fills the ramp of the bars, in colour or grey.
  void FillBarBitmap(bool gray);
  void DrawChart(classlib::TCanvas* canvas, bool forPrinter);

  TFMain* Main() const;
};

// Brings the main window's project up to today and shows its statistics modally.
void ShowStatistics(TFMain& main);

}  // namespace hourwick
