// The main window made from its form resource over files in a folder of the
// test's own: start-up, the tray icon and its menu, hot keys, the second
// instance, firing through the alarm timer, and the end of the session.
#include "ReminderMain.h"

#include "EditReminder.h"

#include <gtest/gtest.h>

#include "DSAMsg.h"
#include "ModalStep.h"
#include "ReminderFakes.h"
#include "ReminderShell.h"
#include "classlib/Dialogs.h"
#include "classlib/IniFiles.h"
#include "wintest.h"

namespace reminder {
namespace {

using namespace classlib;
using namespace reminder::testing;

BOOL CALLBACK AddPopup(HWND wnd, LPARAM lp) {
  if (IsWindowVisible(wnd) && dynamic_cast<TPmPopupWindow*>(TWinControl::FindControl(wnd)))
    *reinterpret_cast<HWND*>(lp) = wnd;
  return TRUE;
}

HWND OpenPopup() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), AddPopup, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The open question that can be switched off.
TForm* DSAQuestion() {
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    if (f->Showing() && f->FindComponent(kDSACheckBoxName)) return dynamic_cast<TForm*>(f);
  }
  return nullptr;
}

class MainWindow : public ::testing::Test {
 protected:
  MainWindow() {
    Application->SetTitle(kReminderTitle);
    Clock.Time = EncodeDate(2026, 12, 27) + EncodeTime(10, 0, 0, 0);
    Effects = {&Sound, &Starter, &Exit};
    // The program's own end would end every later test's loops: it is counted.
    ReminderStart() = {Folder.File("reminder.exe"), "", &Effects, [this] { ++Terminations; }};
    PmSettingsOverride().MenuAnimation = false;
  }
  ~MainWindow() override {
    delete Form;
    ReminderStart() = {};
    PmSettingsOverride() = {};
  }

  TReminderMainForm* Create() {
    Form = NewForm<TReminderMainForm>(Application);
    return Form;
  }
  std::string Options() const { return Folder.File("reminder.ini"); }
  std::string DataFile() const { return Folder.File("reminder.dat"); }

  TTempFolder Folder;
  TFakeClock Clock;
  TFakeSound Sound;
  TFakeStarter Starter;
  TFakeExit Exit;
  TReminderEffects Effects;
  TReminderMainForm* Form = nullptr;
  int Terminations = 0;
};

TEST_F(MainWindow, StartsHiddenWithTheListAndTheTrayIconOfTodaysReminders) {
  const TDateTime today = EncodeDate(2026, 12, 27);
  const TDateTime tomorrowNine = today + 1 + EncodeTime(9, 0, 0, 0), todayThree = today + EncodeTime(15, 0, 0, 0);
  WriteRecords(DataFile(), {MakeRecord("Call home", tomorrowNine, tomorrowNine), MakeRecord("Dentist", todayThree, todayThree)});
  Create();
  EXPECT_FALSE(Form->Showing());
  EXPECT_EQ(Form->GetCaption(), "Orvi Reminder");
  ASSERT_EQ(Form->ReminderListView->Items()->Count(), 2);
  // Sorted by time at start.
  EXPECT_EQ(Form->ReminderListView->Items()->Item(0)->SubItems()->Get(0), "Dentist");
  EXPECT_TRUE(Form->TrayIconPresent());
  EXPECT_EQ(Form->TrayTipText(), "Orvi Reminder - 1 reminder today");
  EXPECT_TRUE(Form->TrayIconFilled());
  EXPECT_TRUE(Form->TimerAlarm->GetEnabled());
  EXPECT_TRUE(Form->HoldsSemaphore());
  EXPECT_EQ(Form->ComboBoxView->Items()->Count(), 105);
  EXPECT_EQ(Form->ComboBoxView->Items()->Get(104), "Ctrl+Shift+Z");
  EXPECT_EQ(Form->ImageList2->Count(), 44);
  EXPECT_EQ(Form->ReminderListView->GetSmallImages(), Form->ImageList2);
}

TEST_F(MainWindow, AFirstRunShowsTheWindowUnlessItStartsMinimised) {
  Create();
  EXPECT_TRUE(Form->Showing());
  EXPECT_EQ(Form->TrayTipText(), "Orvi Reminder - no reminder today");
  delete Form;
  Form = nullptr;
  TIniFile(Options()).WriteBool("Option", "MinimizeOnStart", true);
  Create();
  EXPECT_FALSE(Form->Showing());
}

TEST_F(MainWindow, TheTrayAndTheOptionsPageShowTheBuiltInPicturesUnlessOthersWereChosen) {
  Create();
  EXPECT_EQ(Form->TrayIconPicture(), LoadIconA(HInstance(), "TRAYEMPTY")) << "no reminder today";
  EXPECT_FALSE(Form->ImageIconEmpty->Picture()->Icon()->Empty());
  EXPECT_FALSE(Form->ImageIcon->Picture()->Icon()->Empty());
  delete Form;
  Form = nullptr;
  // A picture of a file instead of the built-in one for the filled tray.
  TIniFile options(Options());
  options.WriteBool("Icon", "UseDefaultFilledIcon", false);
  options.WriteString("Icon", "FilledIconFile", ParamStr(0));
  options.WriteInteger("Icon", "FilledIconIdx", 0);
  const TDateTime today = EncodeDate(2026, 12, 27);
  WriteRecords(DataFile(), {MakeRecord("Dentist", today + EncodeTime(15, 0, 0, 0), today + EncodeTime(15, 0, 0, 0))});
  Create();
  EXPECT_TRUE(Form->TrayIconFilled());
  EXPECT_NE(Form->TrayIconPicture(), nullptr);
  EXPECT_NE(Form->TrayIconPicture(), LoadIconA(HInstance(), "TRAYFILLED")) << "the chosen picture";
  EXPECT_FALSE(Form->ImageIcon->Picture()->Icon()->Empty());
}

TEST_F(MainWindow, ASecondInstanceAsksAndEndsBeforeTouchingTheFilesOnNo) {
  WriteRecords(DataFile(), {MakeRecord("Dentist", Clock.Time + 1, Clock.Time + 1)});
  HANDLE first = CreateSemaphoreA(nullptr, 0, 1, kReminderSemaphore);
  {
    TPromptScript script;
    script.Answer(mrNo);
    Create();
    ASSERT_EQ(script.Requests.size(), 1u);
    EXPECT_EQ(script.Requests[0].Text, SAlreadyRunning);
    EXPECT_EQ(script.Requests[0].DlgType, mtWarning);
  }
  EXPECT_EQ(Terminations, 1);
  EXPECT_FALSE(Form->TrayIconPresent());
  EXPECT_EQ(Form->ReminderListView->Items()->Count(), 0);
  delete Form;
  Form = nullptr;
  {
    TPromptScript script;
    script.Answer(mrYes);
    Create();
  }
  EXPECT_EQ(Terminations, 1);  // still the first one's
  EXPECT_FALSE(Form->HoldsSemaphore());
  EXPECT_TRUE(Form->TrayIconPresent());
  EXPECT_EQ(Form->ReminderListView->Items()->Count(), 1);
  CloseHandle(first);
}

TEST_F(MainWindow, HotKeysAreNamedAfterTheBaseNameAndNoneRemovesOne) {
  // No editor of a first run in the way of the pumped messages.
  TIniFile(Options()).WriteBool("Option", "MinimizeOnStart", true);
  TIniFile(Options()).WriteInteger("Option", "ViewHotKey", 22);  // Ctrl+V
  TIniFile(Options()).WriteInteger("Option", "ShowHotKey", 104);
  Create();
  EXPECT_EQ(Form->ComboBoxView->GetItemIndex(), 22);
  const ATOM view = GlobalFindAtomA("OrviReminderHotkey1reminder");
  ASSERT_NE(view, 0);
  EXPECT_NE(GlobalFindAtomA("OrviReminderHotkey3reminder"), 0);
  EXPECT_EQ(GlobalFindAtomA("OrviReminderHotkey2reminder"), 0);
  SendMessageA(Form->Handle(), WM_HOTKEY, view, 0);
  EXPECT_TRUE(Form->Showing());
  // The user's choice: the selection and the box's notification to its page.
  const HWND box = Form->ComboBoxView->Handle();
  SendMessageA(box, CB_SETCURSEL, 0, 0);
  SendMessageA(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
  wintest::PumpPending();
  EXPECT_EQ(GlobalFindAtomA("OrviReminderHotkey1reminder"), 0);
  EXPECT_EQ(TIniFile(Options()).ReadInteger("Option", "ViewHotKey", -1), 0);
  delete Form;
  Form = nullptr;
  EXPECT_EQ(GlobalFindAtomA("OrviReminderHotkey3reminder"), 0);
}

TEST_F(MainWindow, TheIconComesBackWhenTheTaskBarIsMadeAgain) {
  TIniFile(Options()).WriteBool("Option", "MinimizeOnStart", true);
  Create();
  Form->RemoveTrayIcon();
  ASSERT_FALSE(Form->TrayIconPresent());
  SendMessageA(Form->Handle(), RegisterWindowMessageA("TaskbarCreated"), 0, 0);
  EXPECT_TRUE(Form->TrayIconPresent());
  EXPECT_EQ(Form->TrayTipText(), "Orvi Reminder - no reminder today");
}

TEST_F(MainWindow, TrayDoubleClickShowsAndMinimisesAndIsRefusedWhileAWindowIsOpen) {
  TIniFile(Options()).WriteBool("Option", "MinimizeOnStart", true);
  Create();
  SendMessageA(Form->Handle(), kTrayCallback, kTrayIconId, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(Form->Showing());
  SendMessageA(Form->Handle(), kTrayCallback, kTrayIconId, WM_LBUTTONDBLCLK);
  wintest::PumpUntil([this] { return !Form->Showing(); }, std::chrono::seconds(5));
  EXPECT_FALSE(Form->Showing());
  Form->ActiveModal = amEditor;
  SendMessageA(Form->Handle(), kTrayCallback, kTrayIconId, WM_LBUTTONDBLCLK);
  EXPECT_FALSE(Form->Showing());
  Form->ActiveModal = amNone;
}

TEST_F(MainWindow, TheTrayMenuOpensOnTheRightButtonAndExitEnds) {
  TIniFile(Options()).WriteBool("Option", "MinimizeOnStart", true);
  Create();
  struct Seen {
    bool open = false, showMainDefault = false, showRemVisible = true, iconsChecked = false;
    int exitPicture = -1;
    std::string startCaption;
  } seen;
  WhenReady([] { return OpenPopup() != nullptr; },
            [&] {
              seen.open = true;
              seen.showMainDefault = Form->ShowMainMenu->EffectiveOptions().Contains(pmoDefault);
              seen.showRemVisible = Form->ShowRemMenu->GetVisible();
              seen.startCaption = Form->StartWithWindowsMenu->GetCaption();
              seen.exitPicture = Form->ExitMenu->GetImageIndex();
              seen.iconsChecked = Form->ShowMenuIconMenu->GetChecked();
              // "Exit" is the only enabled item beginning with E; its
              // question is answered Yes.
              PostMessageA(OpenPopup(), WM_CHAR, 'e', 1);
              WhenReady([] { return DSAQuestion() != nullptr; },
                        [] { wintest::Click(static_cast<TWinControl*>(DSAQuestion()->FindComponent("Yes"))->Handle()); });
            });
  SendMessageA(Form->Handle(), kTrayCallback, kTrayIconId, WM_RBUTTONUP);
  ProcessDeferredClicks();
  EXPECT_TRUE(seen.open);
  EXPECT_TRUE(seen.showMainDefault);
  EXPECT_FALSE(seen.showRemVisible);
  EXPECT_EQ(seen.startCaption, "Start With Windows");
  EXPECT_EQ(seen.exitPicture, 4);
  EXPECT_TRUE(seen.iconsChecked);
  EXPECT_EQ(Terminations, 1);
  EXPECT_FALSE(Form->TrayIconPresent());
}

TEST_F(MainWindow, ShowMenuIconSwitchesTheMenusPicturesAndIsKept) {
  TIniFile(Options()).WriteBool("Option", "MinimizeOnStart", true);
  Create();
  Form->SetMenuPictures(true);
  EXPECT_EQ(Form->ShowMainMenu->GetImageIndex(), 1);
  Form->ShowMenuIconMenuClick(nullptr);
  EXPECT_FALSE(TIniFile(Options()).ReadBool("Option", "IconMenu", true));
  EXPECT_EQ(Form->ShowMainMenu->GetImageIndex(), -1);
  EXPECT_FALSE(Form->ShowMenuIconMenu->GetChecked());
}

// Before the test of Windows ending, which ends the application's modal loops.
TEditReminderForm* ShowingEditor() {
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* f = dynamic_cast<TEditReminderForm*>(Screen->Forms(i)); f && f->Showing()) return f;
  return nullptr;
}

TEST_F(MainWindow, AddOpensTheEditorAndTheSavedReminderJoinsTheList) {
  WriteRecords(DataFile(), {MakeRecord("Dentist", Clock.Time + 1, Clock.Time + 1)});
  Create();
  TActiveModal seen = amNone;
  WhenReady([] { return ShowingEditor() != nullptr; },
            [&] {
              seen = Form->ActiveModal;
              TEditReminderForm* editor = ShowingEditor();
              wintest::TypeText(editor->RemindText->Handle(), "Call home");
              wintest::Click(editor->ButtonOK->Handle());
            });
  Form->ActionAddNewReminderExecute(Form);
  EXPECT_EQ(seen, amEditor);
  EXPECT_EQ(Form->ActiveModal, amNone);
  ASSERT_EQ(Form->ReminderListView->Items()->Count(), 2);
  EXPECT_EQ(Form->ReminderListView->Items()->Item(0)->SubItems()->Get(0), "Call home");
  EXPECT_TRUE(Form->TimerAlarm->GetEnabled());
  EXPECT_TRUE(Form->TrayIconFilled());

  // Cancel keeps the list as it was.
  WhenReady([] { return ShowingEditor() != nullptr; },
            [] { wintest::Click(ShowingEditor()->ButtonCancel->Handle()); });
  Form->ActionAddNewReminderExecute(Form);
  EXPECT_EQ(ReadRecords(DataFile()).size(), 2u);
}

TEST_F(MainWindow, AddWhileAReminderWaitsAsksToShowItInstead) {
  Create();
  Form->Data()->ReminderWaiting = true;
  TPromptScript script;
  script.Answer(mrNo);
  Form->ActionAddNewReminderExecute(Form);
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_NE(script.Requests[0].Text.find("Before you can add a reminder entry"), std::string::npos);
  EXPECT_FALSE(Exists(DataFile()));
}

TEST_F(MainWindow, TheAlarmTimerFiresAndWindowsEndingReturnsTheWaitingReminder) {
  const TDateTime due = Clock.Time + EncodeTime(0, 5, 0, 0);
  TReminderRecord rec = MakeRecord("Dentist", due, due);
  rec.PlayDefaultSound = true;
  rec.FlashTray = true;
  WriteRecords(DataFile(), {rec});
  Create();
  ASSERT_EQ(Form->ReminderListView->Items()->Count(), 1);
  Clock.Time += EncodeTime(0, 6, 0, 0);
  ASSERT_TRUE(wintest::PumpUntil([this] { return Form->Data()->ReminderWaiting; }, std::chrono::seconds(5)));
  EXPECT_EQ(Sound.Played, std::vector<std::string>{"default"});
  EXPECT_TRUE(Form->ShowRemMenu->GetVisible());
  EXPECT_TRUE(Form->ShowRemMenu->EffectiveOptions().Contains(pmoDefault));
  EXPECT_FALSE(Form->ShowMainMenu->EffectiveOptions().Contains(pmoDefault));
  // The icon blinks between the picture of one waiting reminder and the blink.
  EXPECT_TRUE(Form->AnimateIconTimer->GetEnabled());
  EXPECT_TRUE(wintest::PumpUntil([this] { return Form->TrayPicture() == kBlinkPicture; }, std::chrono::seconds(3)));
  EXPECT_TRUE(wintest::PumpUntil([this] { return Form->TrayPicture() == 6; }, std::chrono::seconds(3)));
  EXPECT_EQ(Form->TrayTipText(), "Orvi Reminder - 1 reminder in queue");
  EXPECT_EQ(Form->ImageList1->Count(), 14);
  EXPECT_EQ(SendMessageA(Form->Handle(), WM_QUERYENDSESSION, 0, 0), 1);
  EXPECT_FALSE(Form->TrayIconPresent());
  delete Form;
  Form = nullptr;
  const std::vector<TReminderRecord> back = ReadRecords(DataFile());
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].Text.Get(), "Dentist");
  EXPECT_FALSE(Exists(Folder.File("reminder.tri")));
}

}  // namespace
}  // namespace reminder
