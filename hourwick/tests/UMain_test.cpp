// The time tracker as a user meets it, in a fresh prefix: first start, the
// project dialog, counted minutes, the notification area, the settings
// dialog and what a restart finds in the data file and the registry.
#include "UMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "FormDriver.h"
#include "MainFixture.h"
#include "ProjectRec.h"
#include "UOpenTable.h"
#include "USettingsDlg.h"
#include "classlib/Dialogs.h"
#include "wintest.h"

namespace hourwick {
namespace {

using namespace classlib;

TEST_F(HourwickTest, FirstStartCreatesAProjectCountsItsMinutesAndKeepsThem) {
  TPromptScript prompts;  // any message box would be a failure
  Start([](TFOpenTable& table) {
    EXPECT_EQ(table.GetCaption(), "Open Project");
    EXPECT_FALSE(table.StringGrid->GetEnabled());
    NewAndLoad(table);
  });
  EXPECT_EQ(main->GetCaption(), "Hourwick 1.4 - Projectname");
  EXPECT_EQ(main->RecordIndex, 0);
  ASSERT_EQ(wintest::ReadWholeFile(dataFile).size(), 132u);

  CountMinutes(2);
  EXPECT_EQ(main->CurrentProject.TotalMinutes, 2u);
  EXPECT_EQ(Application->GetTitle(), "Hourwick [000h:02m]");
  EXPECT_EQ(main->Hours->GetCaption(), "000");
  EXPECT_EQ(main->Minutes->GetCaption(), "02");
  Close();

  const std::string bytes = wintest::ReadWholeFile(dataFile);
  ASSERT_EQ(bytes.size(), 132u);
  TProjectRec rec;
  std::memcpy(&rec, bytes.data(), 132);
  EXPECT_EQ(ProjectName(rec), "Projectname");
  EXPECT_EQ(rec.Started, now);
  EXPECT_EQ(rec.LastUsed, now);
  EXPECT_EQ(rec.TotalMinutes, 2u);
  EXPECT_EQ(rec.DayMinutes[0], 2);
  EXPECT_EQ(rec.WeekMinutes, 2);
  EXPECT_EQ(rec.MonthMinutes, 2);
  EXPECT_EQ(rec.CurrentDay, EncodeDate(2026, 12, 15));
  EXPECT_EQ(rec.WeekStart, EncodeDate(2026, 12, 14));
  EXPECT_EQ(rec.MonthStart, EncodeDate(2026, 12, 1));
  EXPECT_TRUE(prompts.Requests.empty());

  struct Expected {
    const char* name;
    DWORD type;
    std::vector<unsigned char> data;
  };
  const Expected values[] = {
      {"AlwaysOnTop", REG_DWORD, Dword(0)},
      {"ShowGrid", REG_DWORD, Dword(0)},
      {"ShowBars", REG_DWORD, Dword(0)},
      {"ShowLines", REG_DWORD, Dword(0)},
      {"DisplayMode", REG_BINARY, {0}},
      {"BackColor", REG_BINARY, {0x80, 0x80, 0x00, 0x00}},
      {"NormalTextColor", REG_BINARY, {0, 0, 0, 0}},
      {"HighlightTextColor", REG_BINARY, {0x00, 0xFF, 0x00, 0x00}},
      {"AutoSaveInterval", REG_BINARY, {5}},
      {"Language", REG_BINARY, {0}},
  };
  for (const Expected& e : values) {
    const RegValue v = ReadValue(Key, e.name);
    EXPECT_TRUE(v.exists) << e.name;
    EXPECT_EQ(v.type, e.type) << e.name;
    EXPECT_EQ(v.data, e.data) << e.name;
  }
  EXPECT_EQ(ReadValue(Key, "x").type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(ReadValue(Key, "y").data.size(), 4u);
  EXPECT_FALSE(ReadValue("Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Hourwick").exists);

  // The next start lists the project with its counters.
  now += 1.0;
  Start([](TFOpenTable& table) {
    EXPECT_TRUE(table.StringGrid->GetEnabled());
    EXPECT_EQ(table.StringGrid->Cells(0, 0), "Projectname");
    wintest::Click(table.BLoad->Handle());
  });
  EXPECT_EQ(main->CurrentProject.TotalMinutes, 2u);
  EXPECT_EQ(main->CurrentProject.DayMinutes[1], 2);
  EXPECT_EQ(main->CurrentProject.DayMinutes[0], 0);
}

TEST_F(HourwickTest, CtrlF4HidesTheWindowInTheNotificationAreaAndADoubleClickBringsItBack) {
  Start(NewAndLoad);
  main->Show();
  ASSERT_TRUE(wintest::PumpUntil([&] { return IsWindowVisible(main->Handle()) != FALSE; }));
  wintest::PressKey(main->Handle(), VK_F4, wintest::kControl);
  ASSERT_TRUE(wintest::PumpUntil([&] { return !IsWindowVisible(main->Handle()); }));
  EXPECT_TRUE(main->InTray());
  EXPECT_FALSE(IsWindowVisible(Application->Handle()));

  // Counted minutes go on while hidden.
  CountMinutes(1);
  EXPECT_TRUE(main->InTray());

  SendMessageA(main->Handle(), WM_TRAYNOTIFY, 1, WM_LBUTTONDBLCLK);
  ASSERT_TRUE(wintest::PumpUntil([&] { return IsWindowVisible(main->Handle()) != FALSE; }));
  EXPECT_FALSE(main->InTray());
}

TEST_F(HourwickTest, SettingsDialogColoursAndAlwaysOnTopTakeEffectAndAreStored) {
  Start(NewAndLoad);
  main->Show();
  bool shown = false;
  WhenFormShows<TFSettingsDlg>([&](TFSettingsDlg& dlg) {
    shown = true;
    EXPECT_EQ(dlg.GetCaption(), "Hourwick Setup");
    EXPECT_EQ(dlg.Background->GetColor(), 0x008080);
    EXPECT_EQ(dlg.seAutoSave->GetValue(), 5);
    dlg.Background->SetColor(0x00400000);
    dlg.ntext->Font()->SetColor(0x00FFFFFF);
    dlg.htext->Font()->SetColor(0x000000FF);
    wintest::Click(dlg.chbAlwaysOnTop->Handle());
    wintest::Click(dlg.BOK->Handle());
  });
  wintest::PressKey(main->Handle(), 'S', wintest::kControl);
  ASSERT_TRUE(wintest::PumpUntil([&] { return shown && !main->SettingsDlg(); }));

  EXPECT_EQ(main->BackColor, 0x00400000);
  EXPECT_EQ(main->Panel1->GetColor(), 0x00400000);
  EXPECT_EQ(main->Hours->Font()->GetColor(), 0x00FFFFFF);
  EXPECT_EQ(main->total->Font()->GetColor(), 0x000000FF);
  EXPECT_TRUE(main->AlwaysOnTop);
  EXPECT_TRUE(GetWindowLongA(main->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(ReadValue(Key, "BackColor").data, (std::vector<unsigned char>{0x00, 0x00, 0x40, 0x00}));
  EXPECT_EQ(ReadValue(Key, "NormalTextColor").data, (std::vector<unsigned char>{0xFF, 0xFF, 0xFF, 0x00}));
  EXPECT_EQ(ReadValue(Key, "HighlightTextColor").data, (std::vector<unsigned char>{0xFF, 0x00, 0x00, 0x00}));
  EXPECT_EQ(ReadValue(Key, "AlwaysOnTop").data, Dword(1));
}

TEST_F(HourwickTest, ValuesOfAnotherTypeOrSizeGetTheirDefaultsAndAreWrittenBackAtOnce) {
  WriteValue("BackColor", REG_SZ, "olive", 6);
  const DWORD four = 3;
  WriteValue("DisplayMode", REG_BINARY, &four, 4);
  const unsigned char interval = 9;
  WriteValue("AutoSaveInterval", REG_BINARY, &interval, 1);
  WriteValue("ShowBars", REG_BINARY, &interval, 1);
  const DWORD on = 1;
  WriteValue("ShowGrid", REG_DWORD, &on, 4);
  // Shorter than the colour it holds.
  const unsigned char two[] = {0x12, 0x34};
  WriteValue("NormalTextColor", REG_BINARY, two, 2);
  Start(NewAndLoad);

  EXPECT_EQ(main->BackColor, 0x008080);
  EXPECT_EQ(main->DisplayMode, 0);
  EXPECT_EQ(main->AutoSaveInterval, 9);
  EXPECT_FALSE(main->ShowBars);
  EXPECT_TRUE(main->ShowGrid);
  EXPECT_EQ(main->HighlightTextColor, 0x00FF00);
  EXPECT_EQ(main->NormalTextColor, 0x000000);
  // Written back before the program ends.
  EXPECT_EQ(ReadValue(Key, "BackColor").type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(ReadValue(Key, "BackColor").data, (std::vector<unsigned char>{0x80, 0x80, 0x00, 0x00}));
  EXPECT_EQ(ReadValue(Key, "DisplayMode").data, (std::vector<unsigned char>{0}));
  EXPECT_EQ(ReadValue(Key, "ShowBars").type, static_cast<DWORD>(REG_DWORD));
}

TEST_F(HourwickTest, AutostartWritesTheQuotedPathAndClearingItDeletesTheValue) {
  Start(NewAndLoad);
  main->AutoStart = true;
  main->SaveSettings();
  const RegValue run = ReadValue("Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Hourwick");
  ASSERT_TRUE(run.exists);
  EXPECT_EQ(run.type, static_cast<DWORD>(REG_SZ));
  const std::string text(run.data.begin(), run.data.end() - 1);
  EXPECT_EQ(text, "\"" + Application->ExeName() + "\"");
  main->AutoStart = false;
  main->SaveSettings();
  EXPECT_FALSE(ReadValue("Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Hourwick").exists);
}

TEST_F(HourwickTest, SpacePausesTheCountAndTheLabelsBlinkUntilItResumes) {
  Start(NewAndLoad);
  main->Show();
  ASSERT_TRUE(wintest::PumpUntil([&] { return main->Showing(); }));
  wintest::PressKey(main->Handle(), VK_SPACE);
  ASSERT_TRUE(main->Paused);
  EXPECT_TRUE(main->Timer2->GetEnabled());
  main->Timer1->SetInterval(20);
  main->Timer2->SetInterval(20);
  bool blinked = false;
  wintest::PumpUntil([&] { return blinked = blinked || !main->Hours->GetVisible(); });
  EXPECT_TRUE(blinked);
  wintest::PumpUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(main->CurrentProject.TotalMinutes, 0u);
  EXPECT_EQ(main->AutoSaveCounter, 0);

  wintest::PressKey(main->Handle(), VK_SPACE);
  EXPECT_FALSE(main->Paused);
  EXPECT_FALSE(main->Timer2->GetEnabled());
  EXPECT_TRUE(main->Hours->GetVisible());
  EXPECT_TRUE(main->Minutes->GetVisible());
  CountMinutes(1);
}

TEST_F(HourwickTest, ModeButtonsChooseTheShownCounterAndItsHighlight) {
  Start(NewAndLoad);
  main->CurrentProject.TotalMinutes = 70000;
  main->CurrentProject.DayMinutes[0] = 7 * 60 + 5;
  main->CurrentProject.WeekMinutes = 95;
  main->Show();
  ASSERT_TRUE(wintest::PumpUntil([&] { return main->Showing(); }));
  main->ShowTime();
  EXPECT_EQ(main->Hours->GetCaption(), "1166");
  EXPECT_EQ(main->Minutes->GetCaption(), "40");
  EXPECT_EQ(Application->GetTitle(), "Hourwick [1166h:40m]");

  const RECT day = main->day->BoundsRect();
  wintest::ClickAt(main->Panel1->Handle(), {(day.left + day.right) / 2, (day.top + day.bottom) / 2});
  ASSERT_TRUE(wintest::PumpUntil([&] { return main->DisplayMode == dmDay; }));
  EXPECT_EQ(main->Hours->GetCaption(), "007");
  EXPECT_EQ(main->Minutes->GetCaption(), "05");
  EXPECT_EQ(main->day->Font()->GetColor(), main->HighlightTextColor);
  EXPECT_EQ(main->total->Font()->GetColor(), main->NormalTextColor);
  main->dayClick(main->week);
  EXPECT_EQ(main->DisplayMode, dmWeek);
  EXPECT_EQ(main->Hours->GetCaption(), "001");
  EXPECT_EQ(main->Minutes->GetCaption(), "35");
  Close();
  EXPECT_EQ(ReadValue(Key, "DisplayMode").data, (std::vector<unsigned char>{dmWeek}));
}

TEST_F(HourwickTest, TheRecordIsSavedAfterIntervalPlusOneMinutesThenEveryInterval) {
  Start(NewAndLoad);
  auto stored = [&] {
    TProjectRec rec;
    const std::string bytes = wintest::ReadWholeFile(dataFile);
    std::memcpy(&rec, bytes.data(), std::min<size_t>(bytes.size(), 132));
    return rec.TotalMinutes;
  };
  CountMinutes(5);
  EXPECT_EQ(stored(), 0u);
  CountMinutes(6);
  EXPECT_EQ(stored(), 6u);
  CountMinutes(10);
  EXPECT_EQ(stored(), 6u);
  CountMinutes(11);
  EXPECT_EQ(stored(), 11u);
}

TEST_F(HourwickTest, TheWindowSnapsToTheWorkAreaWhenMoved) {
  Start(NewAndLoad);
  main->Show();
  ASSERT_TRUE(wintest::PumpUntil([&] { return main->Showing(); }));
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  SetWindowPos(main->Handle(), nullptr, work.left + 7, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT r;
  GetWindowRect(main->Handle(), &r);
  EXPECT_EQ(r.left, work.left);
  EXPECT_EQ(r.top, 300);
  SetWindowPos(main->Handle(), nullptr, -12, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  GetWindowRect(main->Handle(), &r);
  EXPECT_EQ(r.left, -12);
  SetWindowPos(main->Handle(), nullptr, 300, work.bottom - (r.bottom - r.top) + 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  GetWindowRect(main->Handle(), &r);
  EXPECT_EQ(r.bottom, work.bottom);
}

TEST_F(HourwickTest, CancellingTheSettingsDialogKeepsEverySetting) {
  Start(NewAndLoad);
  main->Show();
  WhenFormShows<TFSettingsDlg>([&](TFSettingsDlg& dlg) {
    dlg.Background->SetColor(0x00123456);
    dlg.seAutoSave->SetValue(30);
    wintest::Click(dlg.chbAutoStart->Handle());
    wintest::Click(dlg.BCancel->Handle());
  });
  main->Settings1Click(main);
  EXPECT_EQ(main->BackColor, 0x008080);
  EXPECT_EQ(main->AutoSaveInterval, 5);
  EXPECT_FALSE(main->AutoStart);
  EXPECT_FALSE(main->SettingsDlg());
}

TEST_F(HourwickTest, CtrlOSavesTheOpenProjectAndOpensAnother) {
  Start([](TFOpenTable& table) {
    wintest::Click(table.BNew->Handle());
    wintest::Click(table.BNew->Handle());
    table.StringGrid->SetRow(0);
    wintest::Click(table.BLoad->Handle());
  });
  main->Show();
  CountMinutes(3);
  bool shown = false;
  WhenFormShows<TFOpenTable>([&](TFOpenTable& table) {
    shown = true;
    // Saved before the dialog opened, and nothing counts while it is open.
    EXPECT_EQ(TProjectFile(dataFile).Read(0).TotalMinutes, 3u);
    EXPECT_TRUE(main->Paused);
    table.StringGrid->SetRow(1);
    wintest::Click(table.BLoad->Handle());
  });
  wintest::PressKey(main->Handle(), 'O', wintest::kControl);
  ASSERT_TRUE(wintest::PumpUntil([&] { return shown && main->RecordIndex == 1; }));
  EXPECT_FALSE(main->Paused);
  EXPECT_EQ(main->CurrentProject.TotalMinutes, 0u);
  CountMinutes(2);
  Close();
  EXPECT_EQ(TProjectFile(dataFile).Read(0).TotalMinutes, 3u);
  EXPECT_EQ(TProjectFile(dataFile).Read(1).TotalMinutes, 2u);
}

TEST_F(HourwickTest, AStoredAlwaysOnTopPlacesTheWindowTopmostAtStart) {
  const DWORD on = 1;
  WriteValue("AlwaysOnTop", REG_DWORD, &on, 4);
  const DWORD x = 123, y = 234;
  WriteValue("x", REG_DWORD, &x, 4);
  WriteValue("y", REG_DWORD, &y, 4);
  Start(NewAndLoad);
  EXPECT_TRUE(main->AlwaysOnTop);
  EXPECT_TRUE(GetWindowLongA(main->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(main->GetLeft(), 123);
  EXPECT_EQ(main->GetTop(), 234);
  // The pin button flips it back.
  main->Alwaysontop1Click(main->BPin);
  EXPECT_FALSE(GetWindowLongA(main->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(HourwickTest, AnOldDataFileBesideTheProgramMovesOnlyWhenTheUserAgrees) {
  const std::string old = ExtractFilePath(Application->ExeName()) + "Hourwick.dat";
  TProjectFile(old).Append(NewProjectRec("Old project", now, now, now));
  struct Remove {
    std::string path;
    ~Remove() { DeleteFile(path); }
  } removeOld{old};
  {
    TPromptScript prompts;
    prompts.Answer(IDNO);
    Start([](TFOpenTable& table) {
      EXPECT_FALSE(table.StringGrid->GetEnabled());
      wintest::Click(table.BNew->Handle());
      wintest::Click(table.BLoad->Handle());
    });
    ASSERT_EQ(prompts.Requests.size(), 1u);
    EXPECT_EQ(prompts.Requests[0].Caption, "Hourwick 1.4");
    EXPECT_EQ(prompts.Requests[0].Text.rfind("There's an old data-file in your Hourwick directory.\r\n", 0), 0u);
    EXPECT_TRUE(FileExists(old));
  }
  Close();
  DeleteFile(dataFile);
  {
    TPromptScript prompts;
    prompts.Answer(IDYES);
    Start([](TFOpenTable& table) {
      EXPECT_EQ(table.StringGrid->Cells(0, 0), "Old project");
      wintest::Click(table.BLoad->Handle());
    });
    EXPECT_EQ(prompts.Requests.size(), 1u);
  }
  EXPECT_FALSE(FileExists(old));
  EXPECT_EQ(ProjectName(main->CurrentProject), "Old project");
}

TEST_F(HourwickTest, ASaveThatFailsAtExitIsReportedAndTheSettingsAreStillSaved) {
  Start(NewAndLoad);
  CountMinutes(1);
  main->SetLeft(123);
  // Another instance holds the data file.
  HANDLE held = CreateFileA(dataFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::vector<std::string> shown;
  Application->OnException = [&](TObject*, Exception& e) { shown.push_back(e.Message); };
  Close();
  Application->OnException = nullptr;
  CloseHandle(held);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("Hourwick.dat"), std::string::npos) << shown[0];
  EXPECT_EQ(ReadValue(Key, "x").data, Dword(123));
}

TEST_F(HourwickTest, TheSettingsDialogKeepsAStoredLanguageAboveOneAndItsListKeepsItsKeys) {
  const unsigned char two = 2;
  WriteValue("Language", REG_BINARY, &two, 1);
  Start(NewAndLoad);
  main->Show();
  struct {
    int index = -1;
    bool openAfterEscape = true, openAfterEnter = true, showingAfterKeys = false;
  } seen;
  WhenFormShows<TFSettingsDlg>([&](TFSettingsDlg& dlg) {
    seen.index = dlg.cbLanguage->GetItemIndex();
    // Enter and Escape in the open list close the list; the dialog stays.
    dlg.cbLanguage->SetDroppedDown(true);
    wintest::PressKey(dlg.cbLanguage->Handle(), VK_ESCAPE);
    seen.openAfterEscape = dlg.cbLanguage->GetDroppedDown();
    dlg.cbLanguage->SetDroppedDown(true);
    wintest::PressKey(dlg.cbLanguage->Handle(), VK_RETURN);
    seen.openAfterEnter = dlg.cbLanguage->GetDroppedDown();
    seen.showingAfterKeys = dlg.ModalResult == mrNone;
    wintest::Click(dlg.BOK->Handle());
  });
  main->Settings1Click(main);
  EXPECT_EQ(seen.index, 1);
  EXPECT_FALSE(seen.openAfterEscape);
  EXPECT_FALSE(seen.openAfterEnter);
  EXPECT_TRUE(seen.showingAfterKeys);
  EXPECT_EQ(main->Language, 2);
  EXPECT_EQ(ReadValue(Key, "Language").data, std::vector<unsigned char>{2});
}

TEST_F(HourwickTest, TheTrayIconBringsAnOpenDialogForwardInsteadOfTheMainWindow) {
  Start(NewAndLoad);
  main->Show();
  wintest::PressKey(main->Handle(), VK_F4, wintest::kControl);
  ASSERT_TRUE(wintest::PumpUntil([&] { return main->InTray(); }));
  bool stillInTray = false;
  WhenFormShows<TFSettingsDlg>([&](TFSettingsDlg& dlg) {
    SendMessageA(main->Handle(), WM_TRAYNOTIFY, 1, WM_LBUTTONDBLCLK);
    wintest::PumpPending();
    stillInTray = main->InTray() && !IsWindowVisible(main->Handle());
    wintest::Click(dlg.BCancel->Handle());
  });
  main->Settings1Click(main);
  EXPECT_TRUE(stillInTray);
  // With the dialog gone the icon works again.
  SendMessageA(main->Handle(), WM_TRAYNOTIFY, 1, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(wintest::PumpUntil([&] { return !main->InTray(); }));
}

}  // namespace
}  // namespace hourwick
