// The fired-reminder window and the shut-down countdown as the main window
// opens them, over files in a folder of the test's own: what the window
// shows, each answer and what it leaves in the files, the countdown's ends
// and the exit of Windows through the recording backend.
#include "ReminderTrigger.h"

#include <gtest/gtest.h>

#include "EditReminder.h"
#include "ModalStep.h"
#include "PasswordWindow.h"
#include "RebootUnit.h"
#include "ReminderFakes.h"
#include "ReminderMain.h"
#include "ReminderTriggerText.h"
#include "classlib/Dialogs.h"
#include "classlib/IniFiles.h"
#include "wintest.h"

namespace reminder {
namespace {

using namespace classlib;
using namespace reminder::testing;

constexpr double kMinute = 1.0 / 1440;
#define EXPECT_SAME_TIME(actual, expected) EXPECT_NEAR(double{actual}, double{expected}, 1e-7)

TEditReminderForm* ShowingEditor() {
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* e = dynamic_cast<TEditReminderForm*>(Screen->Forms(i)); e && e->Showing()) return e;
  return nullptr;
}

// Once the editor shows, notes its text and cancels it.
void CancelTheEditor(std::string& text) {
  WhenReady([] { return ShowingEditor() != nullptr; },
            [&text] {
              text = ShowingEditor()->RemindText->GetText();
              wintest::Click(ShowingEditor()->ButtonCancel->Handle());
            });
}

class FiredReminder : public ::testing::Test {
 protected:
  FiredReminder() {
    Application->SetTitle(kReminderTitle);
    Clock.Time = EncodeDate(2026, 12, 27) + EncodeTime(14, 0, 0, 0);
    Effects = {&Sound, &Starter, &Exit};
    ReminderStart() = {Folder.File("reminder.exe"), "", &Effects, [this] { ++Terminations; }};
    PmSettingsOverride().MenuAnimation = false;
    // Another reminder stays, so that answering one does not empty the list.
    Later = MakeRecord("later", Clock.Time + 2, Clock.Time + 2);
  }
  ~FiredReminder() override {
    delete Form;
    ReminderStart() = {};
    PmSettingsOverride() = {};
  }

  // The main window with `waiting` fired and queued, as the tick leaves it.
  void StartWith(const std::vector<TReminderRecord>& waiting) {
    WriteRecords(DataFile(), {Later});
    Form = NewForm<TReminderMainForm>(Application);
    WriteRecords(QueueFile(), waiting);
    Form->Data()->ReminderWaiting = true;
    Form->Data()->QueueCount = static_cast<int>(waiting.size());
    Form->ShowReminderWaiting();
  }
  // Opens the window as the tray's double click does and runs `answer` in
  // it once it shows.
  void Answer(std::function<void(TReminderTriggerForm*)> answer) {
    WhenReady([this] { return Form->TriggerForm() && Form->TriggerForm()->Showing(); },
              [this, answer] { answer(Form->TriggerForm()); });
    SendMessageA(Form->Handle(), kTrayCallback, kTrayIconId, WM_LBUTTONDBLCLK);
  }
  TReminderRecord Find(const std::string& text) {
    for (const TReminderRecord& r : ReadRecords(DataFile()))
      if (r.Text.Get() == text) return r;
    ADD_FAILURE() << text << " is not in the data file";
    return ClearedReminderRecord();
  }
  std::string Options() const { return Folder.File("reminder.ini"); }
  std::string DataFile() const { return Folder.File("reminder.dat"); }
  std::string QueueFile() const { return Folder.File("reminder.tri"); }

  TTempFolder Folder;
  TFakeClock Clock;
  TFakeSound Sound;
  TFakeStarter Starter;
  TFakeExit Exit;
  TReminderEffects Effects;
  TReminderMainForm* Form = nullptr;
  TReminderRecord Later;
  int Terminations = 0;
};

// Gives the password dialog a wrong password once it shows.
void AnswerPasswordWrongly() {
  WhenReady([] { return ShowingForm<TPasswordForm>() != nullptr; },
            [] {
              TPasswordForm* dialog = ShowingForm<TPasswordForm>();
              wintest::TypeText(dialog->EditPass->Handle(), "not it");
              wintest::Click(dialog->ButtonOK->Handle());
            });
}

TEST_F(FiredReminder, TheWindowShowsTheReminderItsKindAndWhenItWasSet) {
  TReminderRecord overdue = MakeRecord("Water the plants", Clock.Time - 3, Clock.Time - kMinute, 11);
  overdue.Overdue = true;
  TReminderRecord once = MakeRecord("Dentist", Clock.Time - 0.5, Clock.Time - kMinute, 0);
  TIniFile(Options()).WriteBool("Option", "AlwaysOnTop", true);
  StartWith({overdue, once});
  struct Seen {
    std::string caption, time, text, kind, dismiss;
    TColor panel = clNone;
    bool deleteVisible = false, dismissDefault = false, picture = false, onTop = false, closing = false;
    TActiveModal modal = amNone;
    int items = 0;
    std::string firstDelay, lastDelay;
  } first, second;
  auto look = [this](Seen& seen) {
    return [this, &seen](TReminderTriggerForm* w) {
      seen.caption = w->GetCaption();
      seen.time = w->RemTrigTime->GetCaption();
      seen.text = w->RemTrigText->GetText();
      seen.kind = w->PanelType->GetCaption();
      seen.panel = w->PanelType->GetColor();
      seen.dismiss = w->ButtonDismiss->GetCaption();
      seen.deleteVisible = w->CBDelete->GetVisible();
      seen.dismissDefault = w->ButtonDismiss->GetDefault();
      seen.picture = !w->Image1->Picture()->Icon()->Empty();
      seen.modal = Form->ActiveModal;
      seen.onTop = w->GetFormStyle() == fsStayOnTop;
      seen.closing = w->TimerClose->GetEnabled();
      seen.items = w->ComboBoxRemindAgain->Items()->Count();
      seen.firstDelay = w->ComboBoxRemindAgain->GetText();
      seen.lastDelay = w->ComboBoxRemindAgain->Items()->Get(seen.items - 1);
      wintest::Click(w->ButtonDismiss->Handle());
    };
  };
  Answer(look(first));
  EXPECT_EQ(first.caption, "Reminder");
  EXPECT_EQ(first.time, "Setting Time: " + DateToStr(Clock.Time - 3) + " - " + TimeToStr(Clock.Time - 3));
  EXPECT_EQ(first.text, "Water the plants");
  EXPECT_EQ(first.kind, "This is every 3 days reminder (overdue)");
  EXPECT_EQ(first.panel, clAqua);
  EXPECT_EQ(first.dismiss, "OK");
  EXPECT_TRUE(first.deleteVisible);
  EXPECT_TRUE(first.dismissDefault);
  EXPECT_TRUE(first.picture);
  EXPECT_EQ(first.modal, amFired);
  EXPECT_TRUE(first.onTop);
  EXPECT_FALSE(first.closing);
  EXPECT_EQ(first.items, 24);
  EXPECT_EQ(first.firstDelay, "5 Minutes");
  EXPECT_EQ(first.lastDelay, "1 week");
  // One more waits: the menu keeps "Show Reminder".
  EXPECT_TRUE(Form->Data()->ReminderWaiting);
  EXPECT_EQ(Form->Data()->QueueCount, 1);
  EXPECT_TRUE(Form->ShowRemMenu->GetVisible());

  Answer(look(second));
  EXPECT_EQ(second.kind, "This is one time reminder");
  EXPECT_EQ(second.panel, clInfoBk);
  EXPECT_EQ(second.dismiss, "Dismiss");
  EXPECT_FALSE(second.deleteVisible);
  EXPECT_EQ(Form->ActiveModal, amNone);
  EXPECT_FALSE(Form->Data()->ReminderWaiting);
  EXPECT_FALSE(Form->ShowRemMenu->GetVisible());
  EXPECT_FALSE(Form->AnimateIconTimer->GetEnabled());
  EXPECT_TRUE(Form->ShowMainMenu->EffectiveOptions().Contains(pmoDefault));
  EXPECT_FALSE(Exists(QueueFile()));
  // The every-3-days one moved on by three days past now; the once-only went.
  const auto records = ReadRecords(DataFile());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_SAME_TIME(Find("Water the plants").TriggerTime, Clock.Time);
  EXPECT_EQ(Form->ReminderListView->Items()->Count(), 2);
}

TEST_F(FiredReminder, ShowingOneOfThreeCountsTwoAndBlinksTheirPicture) {
  const TDateTime t = Clock.Time - kMinute;
  StartWith({MakeRecord("one", t, t), MakeRecord("two", t, t), MakeRecord("three", t, t)});
  int count = -1;
  bool blinksEleven = false, blinksSeven = false;
  Answer([&](TReminderTriggerForm* w) {
    count = Form->Data()->QueueCount;
    blinksEleven = wintest::PumpUntil([this] { return Form->TrayPicture() == 11; }, std::chrono::seconds(3));
    blinksSeven = wintest::PumpUntil([this] { return Form->TrayPicture() == 7; }, std::chrono::seconds(3));
    wintest::Click(w->ButtonDismiss->Handle());
  });
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(blinksEleven);
  EXPECT_TRUE(blinksSeven);
  EXPECT_EQ(Form->TrayTipText(), "Orvi Reminder - 2 reminders in queue");
  EXPECT_EQ(ReadRecords(QueueFile()).size(), 2u);
}

TEST_F(FiredReminder, EachAnswerLeavesTheReminderWhereItBelongs) {
  const TDateTime setting = Clock.Time - kMinute;
  enum TWay { Dismiss, DeleteThenOK, TwoHoursLater, CloseBox, AutoClose };
  struct Case {
    const char* What;
    int Kind;
    TWay Way;
    bool Kept;
    TDateTime Trigger;
  } cases[] = {
      {"once, dismissed", 0, Dismiss, false, 0},
      {"daily, OK re-arms it", 9, Dismiss, true, setting + 1},
      {"daily, deleted", 9, DeleteThenOK, false, 0},
      {"once, two hours later", 0, TwoHoursLater, true, Clock.Time + 2.0 / 24},
      {"daily, closed by its box", 9, CloseBox, true, setting + 1},
      {"daily, closed by the timer", 9, AutoClose, true, setting + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    delete Form;
    Form = nullptr;
    TIniFile(Options()).WriteBool("Option", "NeedDismiss", c.Way == AutoClose);
    TIniFile(Options()).WriteInteger("Option", "DismissTime", 4);
    StartWith({MakeRecord("answer me", setting, setting, c.Kind)});
    Answer([&](TReminderTriggerForm* w) {
      switch (c.Way) {
        case Dismiss: wintest::Click(w->ButtonDismiss->Handle()); break;
        case DeleteThenOK:
          wintest::Click(w->CBDelete->Handle());
          wintest::Click(w->ButtonDismiss->Handle());
          break;
        case TwoHoursLater:
          wintest::SelectListItem(w->ComboBoxRemindAgain->Handle(), "2 Hours");
          wintest::Click(w->ButtonRemAgain->Handle());
          break;
        case CloseBox: PostMessageA(w->Handle(), WM_CLOSE, 0, 0); break;
        case AutoClose:
          // Five minutes, as the options say.
          EXPECT_TRUE(w->TimerClose->GetEnabled());
          EXPECT_EQ(w->TimerClose->GetInterval(), 5u * 60 * 1000);
          w->TimerClose->OnTimer(w->TimerClose);
          break;
      }
    });
    EXPECT_FALSE(Exists(QueueFile()));
    const auto records = ReadRecords(DataFile());
    ASSERT_EQ(records.size(), c.Kept ? 2u : 1u);
    if (c.Kept) {
      const TReminderRecord r = Find("answer me");
      EXPECT_SAME_TIME(r.TriggerTime, c.Trigger);
      // A delay keeps the time the user set: the list marks it overdue.
      if (c.Way == TwoHoursLater) {
        EXPECT_SAME_TIME(r.SettingTime, setting);
        EXPECT_TRUE(r.Overdue);
      }
    }
  }
}

TEST_F(FiredReminder, TheBoxesAndTheDelayListRuleEachOther) {
  StartWith({MakeRecord("rules", Clock.Time - kMinute, Clock.Time - kMinute, 3)});
  struct Seen {
    bool editOff = false, editDisabled = false, againDisabled = false;
    bool deleteDisabled = false;
    std::string editCaption, restoredCaption;
    bool againDefault = false, editBack = false;
  } seen;
  Answer([&](TReminderTriggerForm* w) {
    wintest::Click(w->CBEdit->Handle());
    seen.deleteDisabled = !w->CBDelete->GetEnabled() && !w->CBDelete->GetChecked();
    seen.editCaption = w->ButtonDismiss->GetCaption();
    wintest::Click(w->CBEdit->Handle());
    wintest::Click(w->CBDelete->Handle());
    seen.editOff = !w->CBEdit->GetChecked();
    seen.editDisabled = !w->CBEdit->GetEnabled();
    seen.againDisabled = !w->ButtonRemAgain->GetEnabled();
    wintest::SelectListItem(w->ComboBoxRemindAgain->Handle(), "1 day");
    seen.editBack = w->CBEdit->GetEnabled() && w->CBDelete->GetEnabled() && !w->CBDelete->GetChecked();
    seen.againDefault = w->ButtonRemAgain->GetDefault() && w->ButtonRemAgain->GetEnabled();
    seen.restoredCaption = w->ButtonDismiss->GetCaption();
    wintest::Click(w->ButtonRemAgain->Handle());
  });
  EXPECT_TRUE(seen.deleteDisabled);
  EXPECT_EQ(seen.editCaption, "OK");
  EXPECT_TRUE(seen.editOff);
  EXPECT_TRUE(seen.editDisabled);
  EXPECT_TRUE(seen.againDisabled);
  EXPECT_TRUE(seen.editBack);
  EXPECT_TRUE(seen.againDefault);
  EXPECT_EQ(seen.restoredCaption, "OK");
  EXPECT_SAME_TIME(Find("rules").TriggerTime, Clock.Time + 1);
}

TEST_F(FiredReminder, EditHandsTheDismissedReminderToTheEditor) {
  StartWith({MakeRecord("to edit", Clock.Time - kMinute, Clock.Time - kMinute, 0)});
  std::string editorText;
  Answer([&](TReminderTriggerForm* w) {
    wintest::Click(w->CBEdit->Handle());
    CancelTheEditor(editorText);
    wintest::Click(w->ButtonDismiss->Handle());
  });
  EXPECT_EQ(editorText.substr(0, 7), "to edit");
  // Kept, once-only and with the time the user set, as it was.
  const TReminderRecord kept = Find("to edit");
  EXPECT_EQ(kept.TriggerType, 0);
  EXPECT_SAME_TIME(kept.SettingTime, Clock.Time - kMinute);
  EXPECT_EQ(Form->ActiveModal, amNone);
}

TEST_F(FiredReminder, WhileTheWindowIsOpenAnotherShowingIsRefused) {
  StartWith({MakeRecord("first", Clock.Time - kMinute, Clock.Time - kMinute, 0)});
  std::vector<TPromptRequest> requests;
  Answer([&](TReminderTriggerForm* w) {
    {
      TPromptScript script;
      script.Answer(mrOk);
      // The window is modal, so ActiveModal guards first: only its own
      // command path, with the mark gone, reaches the refusal.
      Form->ActiveModal = amNone;
      Form->ActionShowReminderExecute();
      requests = script.Requests;
      Form->ActiveModal = amFired;
    }
    wintest::Click(w->ButtonDismiss->Handle());
  });
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Text, SCloseReminderWindow);
}

TEST_F(FiredReminder, AProtectedReminderStaysQueuedWithoutItsPassword) {
  TReminderRecord secret = MakeRecord("secret", Clock.Time - kMinute, Clock.Time - kMinute, 0);
  secret.NeedPassword = true;
  StartWith({secret});
  const std::string before = ReadBytes(QueueFile());
  TPromptScript script;
  script.Answer(mrOk);
  AnswerPasswordWrongly();
  Form->ActionShowReminderExecute();
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text, "Password is not correct");
  EXPECT_EQ(Form->TriggerForm(), nullptr);
  EXPECT_EQ(ReadBytes(QueueFile()), before);
  EXPECT_TRUE(Form->Data()->ReminderWaiting);
  EXPECT_EQ(Form->Data()->QueueCount, 1);
}

TEST_F(FiredReminder, AnsweringTheLastReminderAsksWhetherToGoOn) {
  WriteRecords(DataFile(), {});
  Form = NewForm<TReminderMainForm>(Application);
  std::filesystem::remove(DataFile());
  WriteRecords(QueueFile(), {MakeRecord("last", Clock.Time - kMinute, Clock.Time - kMinute, 0)});
  Form->Data()->ReminderWaiting = true;
  Form->Data()->QueueCount = 1;
  TPromptScript script;
  script.Answer(mrNo);
  WhenReady([this] { return Form->TriggerForm() && Form->TriggerForm()->Showing(); },
            [this] { wintest::Click(Form->TriggerForm()->ButtonDismiss->Handle()); });
  Form->ActionShowReminderExecute();
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text, SEmptyListQuestion);
  EXPECT_EQ(Terminations, 1);
  EXPECT_FALSE(Form->TrayIconPresent());
}

// ---- the countdown ----

class Countdown : public FiredReminder {
 protected:
  // Fires a due exit reminder through the alarm timer and answers its
  // countdown with `answer`.
  // Overdue, it was set for yesterday, and the start makes it fire a minute
  // later.
  void Fire(const char* keyword, int kind, std::function<void(TRebootForm*)> answer, bool overdue = false) {
    Setting = overdue ? Clock.Time - 1 : Clock.Time + kMinute;
    TReminderRecord rec = MakeRecord(keyword, Setting, Setting, kind);
    rec.RunProgram = true;
    rec.Program.Set(keyword);
    rec.NeedPassword = Protected;
    WriteRecords(DataFile(), {rec, Later});
    Form = NewForm<TReminderMainForm>(Application);
    if (answer)
      WhenReady([this] { return Form->RebootForm() && Form->RebootForm()->Showing(); },
                [this, answer] { answer(Form->RebootForm()); });
    Clock.Time += 2 * kMinute;
    wintest::PumpUntil([this] { return !Exists(DataFile()) || ReadRecords(DataFile()).size() != 2 ||
                                       Exists(QueueFile()); },
                       std::chrono::seconds(5));
    wintest::PumpUntil([this] { return Form->RebootForm() == nullptr; }, std::chrono::seconds(5));
  }
  TDateTime Setting = 0;
  bool Protected = false;
};

TEST_F(Countdown, EachKindSaysWhatWillHappenAndDoNowDoesIt) {
  struct Case {
    const char* Keyword;
    const char* Caption;
    const char* Scheduled;
    TExitWinType Type;
  } cases[] = {
      {"SHUTDOWN", "Shut Down - Orvi Reminder", "The computer has been scheduled to shut down.", TExitWinType::ewPowerOff},
      {"REBOOT", "Reboot - Orvi Reminder", "The computer has been scheduled to reboot.", TExitWinType::ewReboot},
      {"LOGOFF", "Log Off - Orvi Reminder", "The computer has been scheduled to log off.", TExitWinType::ewLogoff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Keyword);
    delete Form;
    Form = nullptr;
    Exit.Calls.clear();
    Terminations = 0;
    std::string caption, scheduled, timer;
    int position = -1;
    TActiveModal modal = amNone;
    Fire(c.Keyword, 9, [&](TRebootForm* r) {
      caption = r->GetCaption();
      scheduled = r->LabelSch->GetCaption();
      modal = Form->ActiveModal;
      Form->TimerRebootTimer(nullptr);
      timer = r->LabelTimer->GetCaption();
      position = r->ProgressBar1->GetPosition();
      // Still queued while the countdown runs.
      EXPECT_TRUE(Exists(QueueFile()));
      wintest::Click(r->ButtonDoNow->Handle());
    });
    EXPECT_EQ(caption, c.Caption);
    EXPECT_EQ(scheduled, c.Scheduled);
    EXPECT_EQ(modal, amCountdown);
    EXPECT_NE(timer.find("The process will be performed within 5"), std::string::npos) << timer;
    EXPECT_GE(position, 1);
    ASSERT_EQ(Exit.Calls.size(), 1u);
    EXPECT_EQ(Exit.Calls[0].Type, c.Type);
    EXPECT_FALSE(Exit.Calls[0].Unconditional);
    EXPECT_EQ(Terminations, 1);
    // Settled before Windows was asked: re-armed a day on, out of the queue.
    EXPECT_FALSE(Exists(QueueFile()));
    EXPECT_SAME_TIME(Find(c.Keyword).SettingTime, Setting + 1);
  }
}

TEST_F(Countdown, AbortLeavesWindowsAloneAndTheRunningOutExits) {
  Fire("SHUTDOWN", 0, [](TRebootForm* r) { wintest::Click(r->ButtonAbort->Handle()); });
  EXPECT_TRUE(Exit.Calls.empty());
  EXPECT_EQ(Terminations, 0);
  // Aborted, the reminder waits to be answered like any other.
  EXPECT_TRUE(Exists(QueueFile()));
  EXPECT_EQ(Form->ActiveModal, amNone);

  delete Form;
  Form = nullptr;
  std::filesystem::remove(QueueFile());
  Fire("REBOOT", 0, [this](TRebootForm*) {
    for (int i = 0; i < kCountdownSeconds && Form->RebootForm(); ++i) Form->TimerRebootTimer(nullptr);
  });
  ASSERT_EQ(Exit.Calls.size(), 1u);
  EXPECT_EQ(Exit.Calls[0].Type, TExitWinType::ewReboot);
  EXPECT_FALSE(Exists(QueueFile()));
}

TEST_F(Countdown, SwitchedOffItExitsAtOnceAndAnOverdueForcedOneWaitsOnIt) {
  TIniFile(Options()).WriteBool(kRebootDlg, "DontShow", true);
  Fire("LOGOFF", 0, nullptr);
  ASSERT_EQ(Exit.Calls.size(), 1u);
  EXPECT_EQ(Exit.Calls[0].Type, TExitWinType::ewLogoff);

  delete Form;
  Form = nullptr;
  Exit.Calls.clear();
  TIniFile(Options()).WriteBool(kRebootDlg, "DontShow", false);
  std::string caption;
  Fire("FORCELOGOFF", 0, [&](TRebootForm* r) {
    caption = r->GetCaption();
    wintest::Click(r->ButtonAbort->Handle());
  }, true);
  EXPECT_EQ(caption, "Log Off - Orvi Reminder");
  EXPECT_TRUE(Exit.Calls.empty());
}

TEST_F(Countdown, EditHandsTheFiredReminderToTheEditorInsteadOfExiting) {
  std::string editorText;
  Fire("REBOOT", 9, [&](TRebootForm* r) {
    CancelTheEditor(editorText);
    wintest::Click(r->ButtonEdit->Handle());
  });
  EXPECT_EQ(editorText.substr(0, 6), "REBOOT");
  EXPECT_TRUE(Exit.Calls.empty());
  EXPECT_EQ(Terminations, 0);
  // Out of the queue into the data file, as it fired.
  EXPECT_FALSE(Exists(QueueFile()));
  EXPECT_SAME_TIME(Find("REBOOT").SettingTime, Setting);
  EXPECT_FALSE(Form->Data()->ReminderWaiting);
}

TEST_F(Countdown, EditOfAProtectedReminderWantsItsPassword) {
  Protected = true;
  TPromptScript script;
  script.Answer(mrOk);
  Fire("LOGOFF", 0, [](TRebootForm* r) {
    AnswerPasswordWrongly();
    wintest::Click(r->ButtonEdit->Handle());
  });
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text, "Password is not correct");
  EXPECT_EQ(ShowingEditor(), nullptr);
  EXPECT_TRUE(Exit.Calls.empty());
  EXPECT_TRUE(Exists(QueueFile()));
}

TEST_F(Countdown, ARefusedExitIsShownAndTheProgramGoesOn) {
  Exit.Refuses = true;
  TPromptScript script;
  script.Answer(mrOk);
  Fire("SHUTDOWN", 0, [](TRebootForm* r) { wintest::Click(r->ButtonDoNow->Handle()); });
  ASSERT_EQ(Exit.Calls.size(), 1u);
  EXPECT_EQ(Terminations, 0);
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_NE(script.Requests[0].Text.find("Error: 1314"), std::string::npos);
  EXPECT_TRUE(Form->TrayIconPresent());
}

// ---- the program's own pieces ----

TEST(ReminderProgramPieces, TheMainWindowRefusesToStartWithoutItsBackends) {
  TTempFolder folder;
  ReminderStart() = {folder.File("reminder.exe"), "", nullptr, [] {}};
  TReminderMainForm* form = nullptr;
  EXPECT_THROW(form = NewForm<TReminderMainForm>(Application), Exception);
  EXPECT_EQ(form, nullptr);
  ReminderStart() = {};
}

TEST(ReminderProgramPieces, TheDefaultSoundIsAWaveOfTheProgramsOwn) {
  HRSRC found = FindResourceA(GetModuleHandleA(nullptr), "REMINDER", "WAVE");
  ASSERT_NE(found, nullptr);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(GetModuleHandleA(nullptr), found)));
  ASSERT_GT(SizeofResource(GetModuleHandleA(nullptr), found), 44u);
  EXPECT_EQ(std::string(bytes, 4), "RIFF");
  EXPECT_EQ(std::string(bytes + 8, 8), "WAVEfmt ");
}

TEST_F(FiredReminder, AFileThatCannotBeReadAtStartIsReportedAndTheIconStillComes) {
  WriteRecords(DataFile(), {Later});
  WriteRecords(QueueFile(), {Later});
  // Held by another program without sharing: every open fails.
  HANDLE held = CreateFileA(QueueFile().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  TPromptScript script;
  script.Answer(mrOk);
  Form = NewForm<TReminderMainForm>(Application);
  CloseHandle(held);
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].DlgType, mtError);
  EXPECT_TRUE(Form->TrayIconPresent());
  // It tries again in a minute, not at every second with a box each time.
  EXPECT_TRUE(Form->TimerAlarm->GetEnabled());
  EXPECT_NEAR(Form->Data()->NextAlarm, Clock.Time + kMinute, 1e-7);
  // Nothing was lost: both files are as they were.
  EXPECT_EQ(ReadRecords(QueueFile()).size(), 1u);
  EXPECT_EQ(ReadRecords(DataFile()).size(), 1u);
}

}  // namespace
}  // namespace reminder
