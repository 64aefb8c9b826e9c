// The statistics window opened from the main window's "&stat" button: its
// texts, its table, the chart on screen and the week selector.
#include "UStatistics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "FormDriver.h"
#include "UMain.h"
#include "UOpenTable.h"
#include "UPrintDialog.h"
#include "classlib/Printers.h"
#include "classlib/Dialogs.h"
#include "testprinter.h"
#include "wintest.h"

namespace hourwick {
namespace {

using namespace classlib;

class StatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Brenmark");
    saved = FormatSettings;
    FormatSettings.ShortDateFormat = "yyyy-mm-dd";
    FormatSettings.DateSeparator = '-';
    // Tuesday 15 December 2026 at nine.
    now = EncodeDate(2026, 12, 15) + EncodeTime(9, 0, 0, 0);
    SetClock([this] { return now; });
    WhenFormShows<TFOpenTable>([](TFOpenTable& table) {
      wintest::Click(table.BNew->Handle());
      wintest::Click(table.BLoad->Handle());
    });
    main = NewForm<TFMain>(Application);
    dataFile = main->DataFileName();
    TProjectRec& p = main->CurrentProject;
    p.TotalMinutes = 600;
    p.WeekStart = EncodeDate(2026, 12, 14);
    p.WeekMinutes = 120;
    p.MonthStart = EncodeDate(2026, 12, 1);
    p.MonthMinutes = 600;
    p.CurrentDay = EncodeDate(2026, 12, 15);
    p.DayMinutes[0] = 90;  // Tuesday
    p.DayMinutes[1] = 30;  // Monday
    p.DayMinutes[8] = 45;  // the Monday before
  }
  void TearDown() override {
    delete main;
    SetClock(nullptr);
    FormatSettings = saved;
    if (!dataFile.empty()) DeleteFile(dataFile);
  }
  // Clicks "&stat" and runs `look` in the statistics window, then closes it with Escape.
  void OpenStatistics(const std::function<void(TFStatistics&)>& look) {
    bool shown = false;
    WhenFormShows<TFStatistics>([&](TFStatistics& form) {
      shown = true;
      look(form);
      wintest::PressKey(form.Handle(), VK_ESCAPE);
    });
    TSpeedButton* stat = main->SpeedButton2;
    wintest::ClickAt(stat->GetParent()->Handle(), POINT{stat->GetLeft() + 5, stat->GetTop() + 5});
    EXPECT_TRUE(shown);
  }

  TFormatSettings saved;
  TDateTime now = 0;
  TFMain* main = nullptr;
  std::string dataFile;
};

TEST_F(StatisticsTest, StatShowsTheCountersTheTableAndTheWeek) {
  OpenStatistics([](TFStatistics& form) {
    EXPECT_EQ(form.GetCaption(), "Statistics for Projectname");
    EXPECT_EQ(form.LTotal->GetCaption(), "010 hours 00 minutes");
    // Monday and Tuesday: 120 minutes over 2 days.
    EXPECT_EQ(form.LWeek->GetCaption(), "002 hours 00 minutes  ( 01h 00m /day )");
    // 1 to 15 December: 600 minutes over 15 days.
    EXPECT_EQ(form.LMonth->GetCaption(), "010 hours 00 minutes  ( 00h 40m /day )");
    EXPECT_EQ(form.LWeekName->GetCaption(), "Week from 2026-12-14 to 2026-12-20");
    EXPECT_EQ(form.WeekTable->Cells(0, 0), "Weekday");
    EXPECT_EQ(form.WeekTable->Cells(2, 0), "Working time");
    EXPECT_EQ(form.WeekTable->Cells(0, 1), "Tuesday");
    EXPECT_EQ(form.WeekTable->Cells(1, 1), "2026-12-15");
    EXPECT_EQ(form.WeekTable->Cells(2, 1), "  1 h 30 m");
    EXPECT_EQ(form.WeekTable->Cells(2, 2), "  0 h 30 m");
    EXPECT_EQ(form.WeekTable->Cells(0, 28), "Wednesday");
    // The weekday column is the first one shown.
    EXPECT_EQ(form.WeekTable->GetLeftCol(), 0);
    EXPECT_EQ(form.WeekTable->CellRect(0, 0).left, 0);
    EXPECT_EQ(form.MaxMinutes, 90);
  });
  EXPECT_EQ(main->WeekData[0], 30);
  EXPECT_EQ(main->WeekData[1], 90);
}

TEST_F(StatisticsTest, EveryCaptionFitsItsPlace) {
  OpenStatistics([](TFStatistics& form) {
    TCanvas* canvas = form.Canvas();
    auto width = [&](TControl* c, const std::string& text) {
      canvas->Font()->Assign(c->Font());
      return canvas->TextWidth(text);
    };
    // A flat button draws a pixel of frame on each side, and a pressed one
    // moves its caption a pixel to the right.
    for (int i = 0; i < form.ComponentCount(); ++i)
      if (auto* b = dynamic_cast<TSpeedButton*>(form.Components(i)))
        EXPECT_LE(width(b, b->GetCaption()) + 3, b->GetWidth()) << b->GetName() << " \"" << b->GetCaption() << "\"";
    // The captions end before their values begin.
    const std::pair<const char*, TLabel*> rows[] = {{"Label1", form.LStarted}, {"Label2", form.LLastused},
                                                    {"Label3", form.LTotal},   {"Label4", form.LWeek},
                                                    {"Label5", form.LMonth}};
    for (auto [name, value] : rows) {
      auto* caption = dynamic_cast<TLabel*>(form.FindComponent(name));
      ASSERT_NE(caption, nullptr) << name;
      EXPECT_LT(caption->GetLeft() + width(caption, caption->GetCaption()), value->GetLeft())
          << caption->GetCaption();
    }
  });
}

TEST_F(StatisticsTest, APauseAcrossMidnightShowsTodayAsToday) {
  now = EncodeDate(2026, 12, 16) + EncodeTime(0, 30, 0, 0);
  OpenStatistics([](TFStatistics& form) {
    EXPECT_EQ(form.WeekTable->Cells(0, 1), "Wednesday");
    EXPECT_EQ(form.WeekTable->Cells(2, 1), "  0 h  0 m");
    EXPECT_EQ(form.WeekTable->Cells(2, 2), "  1 h 30 m");
    EXPECT_EQ(form.LWeek->GetCaption(), "002 hours 00 minutes  ( 00h 40m /day )");
  });
  EXPECT_EQ(main->WeekData[0], 30);
  EXPECT_EQ(main->WeekData[1], 90);
  EXPECT_EQ(main->WeekData[2], 0);
}

TEST_F(StatisticsTest, AWeekStartAfterTodayAveragesToZero) {
  main->CurrentProject.WeekStart = EncodeDate(2026, 12, 21);
  OpenStatistics([](TFStatistics& form) {
    EXPECT_EQ(form.LWeek->GetCaption(), "002 hours 00 minutes  ( 00h 00m /day )");
  });
}

// A window as it is drawn, frame included, saved as a bitmap file and read
// back from it. Taken from the window's own surface, not from the screen,
// where another test's window may lie over it.
std::unique_ptr<TBitmap> SaveScreenshot(HWND wnd, const std::string& file) {
  RECT r;
  GetWindowRect(wnd, &r);
  auto shot = std::make_unique<TBitmap>();
  // No alpha channel: viewers would take the screen's zero alpha for
  // transparency.
  shot->SetPixelFormat(pf24bit);
  shot->SetWidth(r.right - r.left);
  shot->SetHeight(r.bottom - r.top);
  HDC window = GetWindowDC(wnd);
  BitBlt(shot->Canvas()->Handle(), 0, 0, shot->GetWidth(), shot->GetHeight(), window, 0, 0, SRCCOPY);
  ReleaseDC(wnd, window);
  shot->SaveToFile(file);
  auto saved = std::make_unique<TBitmap>();
  saved->LoadFromFile(file);
  return saved;
}

TEST_F(StatisticsTest, TheChartDrawsBarsAndTheSelectorGoesBackAWeek) {
  main->ShowBars = true;
  OpenStatistics([this](TFStatistics& form) {
    EXPECT_TRUE(form.BBars->GetDown());
    form.Repaint();
    wintest::PumpPending();
    // The screenshot lies in the build tree beside the test, for a person
    // to look at; HOURWICK_SHOW_SECONDS keeps the window up meanwhile for
    // one taken from outside.
    const std::string file = ExtractFilePath(Application->ExeName()) + "statistics_chart.bmp";
    const std::unique_ptr<TBitmap> shot = SaveScreenshot(form.Handle(), file);
    if (const char* seconds = getenv("HOURWICK_SHOW_SECONDS"))
      wintest::PumpUntil([] { return false; }, std::chrono::seconds(atoi(seconds)));
    // Tuesday's bar is the week's tallest: red to green from top to bottom,
    // no blue in it; Monday's (30 minutes) is a third as tall; Wednesday has
    // none.
    POINT origin{form.PaintBox->GetLeft(), form.PaintBox->GetTop()};
    ClientToScreen(form.Handle(), &origin);
    RECT frame;
    GetWindowRect(form.Handle(), &frame);
    auto pixel = [&](int x, int y) {
      return static_cast<COLORREF>(shot->Canvas()->Pixels(origin.x - frame.left + x, origin.y - frame.top + y));
    };
    const COLORREF bar = pixel(80, 150), empty = pixel(110, 150);
    EXPECT_EQ(GetBValue(bar), 0) << std::hex << bar;
    EXPECT_GT(GetGValue(bar), 0) << std::hex << bar;
    EXPECT_NE(bar, empty);
    const COLORREF monday = pixel(50, 150);
    EXPECT_EQ(GetBValue(monday), 0) << std::hex << monday;
    EXPECT_GT(GetGValue(monday), 0) << std::hex << monday;
    EXPECT_EQ(pixel(50, 100), pixel(110, 100));
    EXPECT_NE(pixel(80, 100), pixel(110, 100));

    form.UpDown1->SetPosition(1);
    form.UpDown1Click(form.UpDown1, btNext);
    EXPECT_EQ(form.WeekOffset, 1);
    EXPECT_EQ(form.LWeekName->GetCaption(), "Week from 2026-12-07 to 2026-12-13");
    EXPECT_EQ(main->WeekData[0], 45);
    EXPECT_EQ(form.MaxMinutes, 45);

    wintest::ClickAt(form.Handle(), POINT{form.BLines->GetLeft() + 5, form.BLines->GetTop() + 5});
    EXPECT_TRUE(main->ShowLines);
    EXPECT_EQ(form.ChartFlags, TChartFlags::Bars | TChartFlags::Lines);
  });
}

TEST_F(StatisticsTest, WithoutAPrinterThePrintDialogSaysNoneAndCannotPrint) {
  if (Printer()->HasPrinters()) GTEST_SKIP() << "this prefix has a printer";
  bool dialogShown = false;
  bool hiddenMeanwhile = false;
  bool shownAgain = false;
  OpenStatistics([&](TFStatistics& form) {
    WhenFormShows<TFPrintDialog>([&](TFPrintDialog& dlg) {
      dialogShown = true;
      hiddenMeanwhile = !form.GetVisible();
      EXPECT_EQ(dlg.GetCaption(), "Print statistics");
      EXPECT_EQ(dlg.lPrinterName->GetCaption(), "current printer: none");
      EXPECT_FALSE(dlg.bPrint->GetEnabled());
      EXPECT_TRUE(dlg.cbHead->GetChecked());
      EXPECT_TRUE(dlg.cbTable->GetChecked());
      EXPECT_TRUE(dlg.cbGraphs->GetChecked());
      EXPECT_FALSE(dlg.cbGrayscale->GetChecked());
      EXPECT_EQ(dlg.seCopies->GetValue(), 1);
      wintest::Click(dlg.bCancel->Handle());
    });
    wintest::ClickAt(form.Handle(), POINT{form.SpeedButton1->GetLeft() + 5, form.SpeedButton1->GetTop() + 5});
    shownAgain = form.GetVisible();
  });
  EXPECT_TRUE(dialogShown);
  EXPECT_TRUE(hiddenMeanwhile);
  EXPECT_TRUE(shownAgain);
}

TEST_F(StatisticsTest, PrintingPutsOnePageOnTheChosenPrinter) {
  wintest::InstalledPrinter installed("Hourwick Test Printer");
  if (!installed.Installed()) GTEST_SKIP() << "no printer can be installed here: " << installed.Why();
  TPrinter* printer = Printer();
  printer->Refresh();
  const int index = printer->Printers()->IndexOf("Hourwick Test Printer");
  ASSERT_GE(index, 0);
  printer->SetPrinterIndex(index);
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  const std::string file = std::string(temp) + "hourwick-print-test.ps";
  DeleteFileA(file.c_str());
  printer->OutputFile = file;
  main->ShowBars = true;
  main->ShowLines = true;
  main->ShowGrid = true;
  OpenStatistics([&](TFStatistics& form) {
    WhenFormShows<TFPrintDialog>([&](TFPrintDialog& dlg) {
      EXPECT_EQ(dlg.lPrinterName->GetCaption(), "current printer: Hourwick Test Printer");
      EXPECT_TRUE(dlg.bPrint->GetEnabled());
      wintest::Click(dlg.bPrint->Handle());
    });
    wintest::ClickAt(form.Handle(), POINT{form.SpeedButton1->GetLeft() + 5, form.SpeedButton1->GetTop() + 5});
    // The charts leave the window on the oldest week.
    EXPECT_EQ(form.WeekOffset, 3);
  });
  printer->OutputFile.clear();
  const std::string text = wintest::ReadWholeFile(file);
  DeleteFileA(file.c_str());
  EXPECT_EQ(text.substr(0, 4), "%!PS");
  EXPECT_NE(text.find("Hourwick 1.4"), std::string::npos);
  EXPECT_NE(text.find("%%Pages: 1"), std::string::npos) << text.substr(0, 400);
}

}  // namespace
}  // namespace hourwick
