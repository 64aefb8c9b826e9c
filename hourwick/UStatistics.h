// The statistics window: the open project's dates and counters, a chart of
// one of the last four weeks, and the table of the last 28 days.
#pragma once

#include <cstdint>
#include <memory>

#include "PrintLayout.h"
#include "WeekChart.h"
#include "classlib/Buttons.h"
#include "classlib/ComCtrls.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/Grids.h"
#include "classlib/StdCtrls.h"

namespace hourwick {

class TFMain;

// The chart and the printed page on a canvas of the screen or the printer;
// bars come from the ramp.
class TCanvasSurface : public TPrintSurface {
 public:
  TCanvasSurface(classlib::TCanvas* canvas, classlib::TBitmap* ramp) : canvas_(canvas), ramp_(ramp) {}
  void MoveTo(int x, int y) override { canvas_->MoveTo(x, y); }
  void LineTo(int x, int y) override { canvas_->LineTo(x, y); }
  int PenX() const override { return canvas_->PenPos().x; }
  int PenY() const override { return canvas_->PenPos().y; }
  void SolidPen() override;
  void GridPen() override;
  void TextOut(int x, int y, const std::string& text) override { canvas_->TextOut(x, y, text); }
  void DrawBar(int left, int top, int right, int bottom, int rows) override;
  void SetFont(int height, bool underline) override;
  int TextWidth(const std::string& text) override { return canvas_->TextWidth(text); }
  void SetPenWidth(int width) override { canvas_->Pen()->SetWidth(width); }
  void ClearBrush() override { canvas_->Brush()->SetStyle(classlib::bsClear); }
  void SetWindowExt(int x, int y) override;
  void SetWindowOrg(int x, int y) override;

 private:
  classlib::TCanvas* canvas_;
  classlib::TBitmap* ramp_;
};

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
  // The printed page of the open project; its charts move the week offset.
  TPrintPage PrintPage();

  TFMain* Main() const;
};

// Brings the main window's project up to today and shows its statistics modally.
void ShowStatistics(TFMain& main);

}  // namespace hourwick
