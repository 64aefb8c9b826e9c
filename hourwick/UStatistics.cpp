#include "UStatistics.h"

#include <algorithm>

#include "UHWLanguage.h"
#include "PrintLayout.h"
#include "UMain.h"
#include "UPrintDialog.h"

namespace hourwick {

using namespace classlib;

void TCanvasSurface::SolidPen() {
  canvas_->Pen()->SetStyle(psSolid);
  canvas_->Pen()->SetColor(clBlack);
}

void TCanvasSurface::GridPen() {
  canvas_->Pen()->SetStyle(psDot);
  canvas_->Pen()->SetColor(clBtnShadow);
  canvas_->Brush()->SetColor(clBtnFace);
}

void TCanvasSurface::DrawBar(int left, int top, int right, int bottom, int rows) {
  if (rows <= 0 || !ramp_ || ramp_->Empty()) return;
  const int h = ramp_->GetHeight();
  canvas_->CopyRect(RECT{left, top, right, bottom}, ramp_->Canvas(), RECT{0, h - std::min(rows, h), 1, h});
}

void TCanvasSurface::SetFont(int height, bool underline) {
  canvas_->Font()->SetName("Times New Roman");
  canvas_->Font()->SetHeight(height);
  canvas_->Font()->SetStyle(underline ? TFontStyles{fsUnderline} : TFontStyles{});
}

void TCanvasSurface::SetWindowExt(int x, int y) { SetWindowExtEx(canvas_->Handle(), x, y, nullptr); }

void TCanvasSurface::SetWindowOrg(int x, int y) { SetWindowOrgEx(canvas_->Handle(), x, y, nullptr); }

namespace {

std::array<std::string, 7> WeekdayNames() {
  std::array<std::string, 7> names;
  for (int i = 0; i < 7; ++i) names[i] = HWText(sSunday + i);
  return names;
}

}  // namespace

TFStatistics::TFStatistics(TComponent* AOwner) : TForm(AOwner) {}

TFStatistics::~TFStatistics() = default;

TFMain* TFStatistics::Main() const { return dynamic_cast<TFMain*>(Owner()); }

void TFStatistics::FormCreate(TObject*) {
  TFMain* main = Main();
  WeekTable->SetColWidths(0, 80);
  WeekTable->SetColWidths(1, 78);
  WeekTable->SetColWidths(2, 150);
  WeekTable->SetCells(0, 0, HWText(sWeekday));
  WeekTable->SetCells(1, 0, HWText(sDate));
  WeekTable->SetCells(2, 0, HWText(sWorkingTime));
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
}

void TFStatistics::FillBarBitmap(bool gray) {
  const int rows = BarBitmap->GetHeight();
  const std::vector<std::uint32_t> ramp = gray ? MakeGrayBar(rows) : MakeColorBar(rows);
  for (int i = 0; i < rows; ++i) BarBitmap->Canvas()->SetPixels(0, i, static_cast<TColor>(ramp[i]));
}

void TFStatistics::FormShow(TObject*) {
  TFMain* main = Main();
  if (!main) return;
  LWeekName->SetCaption(WeekTitle(HWText(sWeekFromTo), main->Today(), WeekOffset));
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

void TFStatistics::SpeedButton1Click(TObject*) {
  Hide();
  {
    std::unique_ptr<TFPrintDialog> dialog(NewForm<TFPrintDialog>(this));
    dialog->ShowModal();
  }
  Show();
}

TPrintPage TFStatistics::PrintPage() {
  TPrintPage page;
  TFMain* main = Main();
  if (!main) return page;
  const TProjectRec& p = main->CurrentProject;
  const TDateTime now = Now();
  page.Title = Format(HWText(sStatisticsFor), {ProjectName(p)});
  page.HeadLines = {{{HWText(sProjectStartedOn), DateTimeToStr(p.Started)},
                     {HWText(sProjectLastUsedOn), DateTimeToStr(p.LastUsed)},
                     {HWText(sTotalTime), HoursMinutesText(HWText(sHoursMinutes), p.TotalMinutes)},
                     {HWText(sTimeThisWeek), PeriodText(HWText(sHoursMinutesPerDay), p.WeekMinutes, p.WeekStart, now)},
                     {HWText(sTimeThisMonth),
                      PeriodText(HWText(sHoursMinutesPerDay), p.MonthMinutes, p.MonthStart, now)},
                     {HWText(sPrintedOn), DateTimeToStr(now)}}};
  page.Overview = HWText(sOverviewLast4Weeks);
  page.Headers = {HWText(sWeekday), HWText(sDate), HWText(sWorkingTime)};
  const std::array<std::string, 7> names = WeekdayNames();
  for (int i = 0; i < 28; ++i) page.Rows[i] = DayRow(p, main->Today(), i, names);
  page.Chart = [this](int week) {
    WeekOffset = static_cast<std::uint8_t>(week);
    FormShow(this);
    return Chart();
  };
  return page;
}

TWeekChart TFStatistics::Chart() const {
  TWeekChart c;
  c.Width = PaintBox->GetWidth();
  c.Height = PaintBox->GetHeight();
  c.ChartFlags = ChartFlags;
  c.MaxMinutes = MaxMinutes;
  if (TFMain* main = Main()) {
    c.ShowGrid = main->ShowGrid;
    std::copy(std::begin(main->WeekData), std::end(main->WeekData), c.WeekData);
    c.Title = WeekTitle(HWText(sWeekFromTo), main->Today(), WeekOffset);
  }
  const unsigned names[7] = {sMo, sTu, sWe, sTh, sFr, sSa, sSu};
  for (int i = 0; i < 7; ++i) c.DayNames[i] = HWText(names[i]);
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
  form->SetCaption(Format(HWText(sStatisticsFor), {ProjectName(p)}));
  form->LStarted->SetCaption(DateTimeToStr(p.Started));
  form->LLastused->SetCaption(DateTimeToStr(p.LastUsed));
  form->LTotal->SetCaption(HoursMinutesText(HWText(sHoursMinutes), p.TotalMinutes));
  form->LWeek->SetCaption(PeriodText(HWText(sHoursMinutesPerDay), p.WeekMinutes, p.WeekStart, now));
  form->LMonth->SetCaption(PeriodText(HWText(sHoursMinutesPerDay), p.MonthMinutes, p.MonthStart, now));
  form->ShowModal();
}

}  // namespace hourwick
