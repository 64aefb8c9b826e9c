#include "UStatistics.h"

#include <algorithm>

#include "HWStrings.h"
#include "PrintLayout.h"
#include "UMain.h"
#include "classlib/ResourceModule.h"

namespace hourwick {

using namespace classlib;

namespace {

// The chart on a control's or the printer's canvas; bars come from the ramp.
class TCanvasSurface : public TChartSurface {
 public:
  TCanvasSurface(TCanvas* canvas, TBitmap* ramp) : canvas_(canvas), ramp_(ramp) {}
  void MoveTo(int x, int y) override { canvas_->MoveTo(x, y); }
  void LineTo(int x, int y) override { canvas_->LineTo(x, y); }
  int PenX() const override { return canvas_->PenPos().x; }
  int PenY() const override { return canvas_->PenPos().y; }
  void SolidPen() override {
    canvas_->Pen()->SetStyle(psSolid);
    canvas_->Pen()->SetColor(clBlack);
  }
  void GridPen() override {
    canvas_->Pen()->SetStyle(psDot);
    canvas_->Pen()->SetColor(clBtnShadow);
    canvas_->Brush()->SetColor(clBtnFace);
  }
  void TextOut(int x, int y, const std::string& text) override { canvas_->TextOut(x, y, text); }
  void DrawBar(int left, int top, int right, int bottom, int rows) override {
    if (rows <= 0 || !ramp_ || ramp_->Empty()) return;
    const int h = ramp_->GetHeight();
    canvas_->CopyRect(RECT{left, top, right, bottom}, ramp_->Canvas(), RECT{0, h - std::min(rows, h), 1, h});
  }

 private:
  TCanvas* canvas_;
  TBitmap* ramp_;
};

std::array<std::string, 7> WeekdayNames() {
  std::array<std::string, 7> names;
  for (int i = 0; i < 7; ++i) names[i] = LoadStr(sSunday + i);
  return names;
}

}  // namespace

TFStatistics::TFStatistics(TComponent* AOwner) : TForm(AOwner) {}

TFStatistics::~TFStatistics() { BeforeDestruction(); }

TFMain* TFStatistics::Main() const { return dynamic_cast<TFMain*>(Owner()); }

void TFStatistics::FormCreate(TObject*) {
  TFMain* main = Main();
  WeekTable->SetColWidths(0, 80);
  WeekTable->SetColWidths(1, 78);
  WeekTable->SetColWidths(2, 150);
  WeekTable->SetCells(0, 0, LoadStr(sWeekday));
  WeekTable->SetCells(1, 0, LoadStr(sDate));
  WeekTable->SetCells(2, 0, LoadStr(sWorkingTime));
  if (main) {
    const std::array<std::string, 7> names = WeekdayNames();
    for (int i = 0; i < 28; ++i) {
      const std::array<std::string, 3> row = DayRow(main->CurrentProject, main->Today(), i, names);
      for (int c = 0; c < 3; ++c) WeekTable->SetCells(c, i + 1, row[c]);
    }
    BGrid->SetDown(main->ShowGrid);
    BBars->SetDown(main->ShowBars);
    BLines->SetDown(main->ShowLines);
    ChartFlags = (main->ShowBars ? TChartFlags::Bars : 0) | (main->ShowLines ? TChartFlags::Lines : 0);
  }
  PaintBox->Font()->SetColor(clBtnText);
  DayWidth = (PaintBox->GetWidth() - 40) / 8.0;
  RowHeight = (PaintBox->GetHeight() - 40) / 10.0;
  BarBitmap = std::make_unique<TBitmap>(1, std::max(1, PaintBox->GetHeight() - 40));
  FillBarBitmap(false);
  // The print dialog is not there yet; the button stays until it is.
  SpeedButton1->SetEnabled(false);
}

void TFStatistics::FillBarBitmap(bool gray) {
  const int rows = BarBitmap->GetHeight();
  const std::vector<std::uint32_t> ramp = gray ? MakeGrayBar(rows) : MakeColorBar(rows);
  for (int i = 0; i < rows; ++i) BarBitmap->Canvas()->SetPixels(0, i, static_cast<TColor>(ramp[i]));
}

void TFStatistics::FormShow(TObject*) {
  TFMain* main = Main();
  if (!main) return;
  LWeekName->SetCaption(WeekTitle(LoadStr(sWeekFromTo), main->Today(), WeekOffset));
  main->GetWeekData(WeekOffset);
  MaxMinutes = *std::max_element(std::begin(main->WeekData), std::end(main->WeekData));
}

void TFStatistics::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE) Close();
}

void TFStatistics::UpDown1Click(TObject*, TUDBtnType) {
  WeekOffset = static_cast<std::uint8_t>(std::clamp(UpDown1->GetPosition(), 0, 3));
  FormShow(this);
  PaintBox->Invalidate();
}

void TFStatistics::BGridClick(TObject*) {
  if (TFMain* main = Main()) main->ShowGrid = BGrid->GetDown();
  PaintBox->Invalidate();
}

void TFStatistics::BBarsClick(TObject* Sender) {
  auto* button = dynamic_cast<TSpeedButton*>(Sender);
  if (!button) return;
  const std::uint8_t bit = button->Tag == 1 ? TChartFlags::Bars : TChartFlags::Lines;
  const bool on = button->GetDown();
  ChartFlags = on ? (ChartFlags | bit) : (ChartFlags & ~bit);
  if (TFMain* main = Main()) (bit == TChartFlags::Bars ? main->ShowBars : main->ShowLines) = on;
  PaintBox->Invalidate();
}

void TFStatistics::SpeedButton1Click(TObject*) {}

TWeekChart TFStatistics::Chart() const {
  TWeekChart c;
  c.Width = PaintBox->GetWidth();
  c.Height = PaintBox->GetHeight();
  c.ChartFlags = ChartFlags;
  c.MaxMinutes = MaxMinutes;
  if (TFMain* main = Main()) {
    c.ShowGrid = main->ShowGrid;
    std::copy(std::begin(main->WeekData), std::end(main->WeekData), c.WeekData);
    c.Title = WeekTitle(LoadStr(sWeekFromTo), main->Today(), WeekOffset);
  }
  const unsigned short names[7] = {sSu + 1, sSu + 2, sSu + 3, sTh, sFr, sSa, sSu};
  for (int i = 0; i < 7; ++i) c.DayNames[i] = LoadStr(names[i]);
  return c;
}

void TFStatistics::DrawChart(TCanvas* canvas, bool forPrinter) {
  TCanvasSurface surface(canvas, BarBitmap.get());
  Chart().DrawChart(surface, forPrinter);
}

void TFStatistics::PaintBoxPaint(TObject*) {
  TCanvasSurface surface(PaintBox->Canvas(), BarBitmap.get());
  const TWeekChart chart = Chart();
  if (chart.ShowGrid) chart.DrawGrid(surface);
  chart.DrawChart(surface, false);
}

CLASSLIB_DESCRIBE(TFStatistics, c) {
  c.Field("LStarted", &TFStatistics::LStarted);
  c.Field("LLastused", &TFStatistics::LLastused);
  c.Field("LTotal", &TFStatistics::LTotal);
  c.Field("LWeek", &TFStatistics::LWeek);
  c.Field("LMonth", &TFStatistics::LMonth);
  c.Field("LWeekName", &TFStatistics::LWeekName);
  c.Field("PaintBox", &TFStatistics::PaintBox);
  c.Field("BGrid", &TFStatistics::BGrid);
  c.Field("BBars", &TFStatistics::BBars);
  c.Field("BLines", &TFStatistics::BLines);
  c.Field("UpDown1", &TFStatistics::UpDown1);
  c.Field("SpeedButton1", &TFStatistics::SpeedButton1);
  c.Field("WeekTable", &TFStatistics::WeekTable);
  c.Method("FormCreate", &TFStatistics::FormCreate);
  c.Method("FormShow", &TFStatistics::FormShow);
  c.Method("FormKeyDown", &TFStatistics::FormKeyDown);
  c.Method("UpDown1Click", &TFStatistics::UpDown1Click);
  c.Method("BGridClick", &TFStatistics::BGridClick);
  c.Method("BBarsClick", &TFStatistics::BBarsClick);
  c.Method("SpeedButton1Click", &TFStatistics::SpeedButton1Click);
  c.Method("PaintBoxPaint", &TFStatistics::PaintBoxPaint);
}

void ShowStatistics(TFMain& main) {
  // A pause across midnight leaves the counters on yesterday; bring them to
  // today first so that today's minutes are not shown as yesterday's.
  main.RollPeriods();
  std::unique_ptr<TFStatistics> form(NewForm<TFStatistics>(&main));
  const TProjectRec& p = main.CurrentProject;
  const TDateTime now = Now();
  form->SetCaption(Format(LoadStr(sStatisticsFor), {ProjectName(p)}));
  form->LStarted->SetCaption(DateTimeToStr(p.Started));
  form->LLastused->SetCaption(DateTimeToStr(p.LastUsed));
  form->LTotal->SetCaption(HoursMinutesText(LoadStr(sHoursMinutes), p.TotalMinutes));
  form->LWeek->SetCaption(PeriodText(LoadStr(sHoursMinutesPerDay), p.WeekMinutes, p.WeekStart, now));
  form->LMonth->SetCaption(PeriodText(LoadStr(sHoursMinutesPerDay), p.MonthMinutes, p.MonthStart, now));
  form->ShowModal();
}

}  // namespace hourwick
