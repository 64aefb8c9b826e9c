// The main window's side of fired reminders: showing the first waiting one
// in its window, the countdown before Windows exits, and the hand-over of an
// answered reminder to the editor.
#include "EditReminder.h"
#include "RebootUnit.h"
#include "ReminderMain.h"
#include "ReminderTrigger.h"
#include "ReminderTriggerText.h"
#include "classlib/Dialogs.h"
#include "classlib/IniFiles.h"

namespace reminder {

using namespace classlib;

namespace {

// Remembers the open modal window for the guard and puts back what was
// there before, also when the window's work raises.
class TModalMark {
 public:
  TModalMark(TReminderMainForm& form, TActiveModal modal, HWND wnd)
      : Form(form), Previous(form.ActiveModal), PreviousWindow(form.ActiveModalWindow) {
    Form.ActiveModal = modal;
    Form.ActiveModalWindow = wnd;
  }
  ~TModalMark() {
    Form.ActiveModal = Previous;
    Form.ActiveModalWindow = PreviousWindow;
  }
  TModalMark(const TModalMark&) = delete;
  TModalMark& operator=(const TModalMark&) = delete;

 private:
  TReminderMainForm& Form;
  TActiveModal Previous;
  HWND PreviousWindow;
};

TExitWinType CountdownExitType(int kind) {
  return kind == 0 ? TExitWinType::ewPowerOff : kind == 1 ? TExitWinType::ewReboot : TExitWinType::ewLogoff;
}

}  // namespace

void TReminderMainForm::ShowNoReminderWaiting() {
  AnimateIconTimer->SetEnabled(false);
  UpdateTrayIcon();
  ShowRemMenu->SetVisible(false);
  ShowRemMenu->SetOptions({});
  UpdateDefaultMenuItem();
}

bool TReminderMainForm::ContinueWithEmptyList() {
  TIniFile options(FData->OptionsFileName);
  if (ReminderListView->Items()->Count() > 0 || options.ReadBool("Option", "AutoStart", false) ||
      options.ReadBool("Option", "NoConfirm", false))
    return true;
  MessageBeep(MB_OK);
  if (MessageDlg(SEmptyListQuestion, mtConfirmation, mbYesNo) != mrNo) return true;
  EndFromEmptyList();
  return false;
}

void TReminderMainForm::ActionShowReminderExecute() {
  const bool autoPopUp = AutoPopUp();
  if (ActiveModal != amNone) {
    if (!autoPopUp) MessageBeep(MB_ICONASTERISK);
    if (ActiveModalWindow) ForceForegroundWindow(ActiveModalWindow);
    return;
  }
  if (FTriggerForm) {
    MessageBeep(MB_ICONASTERISK);
    if (!autoPopUp) MessageDlg(SCloseReminderWindow, mtWarning, {mbOK});
    return;
  }
  TReminderMainData& data = *FData;
  data.ReminderWaiting = false;
  const int count = data.QueueCount;
  if (data.QueueCount > 0) --data.QueueCount;

  if (FileExists(data.QueueFileName)) {
    TReminderRecord first, second;
    data.PauseAlarmTimer();
    data.ReadRecordAt(data.QueueFileName, 0, first);
    // A protected reminder is shown only to who gives the password (the
    // check says so when it is wrong); otherwise it waits in the queue.
    if (first.NeedPassword && !PasswordCheck()) {
      data.ReminderWaiting = true;
      data.QueueCount = count;
      data.ResumeAlarmTimer();
      return;
    }
    const bool more = data.RecordCount(data.QueueFileName) >= 2;
    if (more) data.ReadRecordAt(data.QueueFileName, 1, second);
    data.ResumeAlarmTimer();
    if (more) {
      data.ReminderWaiting = true;
      if (second.FlashTray) StartTrayAnimation();
    } else {
      ShowNoReminderWaiting();
    }

    data.DismissEdit = false;
    data.DismissDelete = false;
    {
      std::unique_ptr<TReminderTriggerForm> window(NewForm<TReminderTriggerForm>(Application));
      window->Data = FData.get();
      if (TIniFile(data.OptionsFileName).ReadBool("Option", "AlwaysOnTop", false))
        window->SetFormStyle(fsStayOnTop);
      FTriggerForm = window.get();
      struct TForget {
        TReminderTriggerForm*& Window;
        ~TForget() { Window = nullptr; }
      } forget{FTriggerForm};
      TModalMark mark(*this, amFired, window->Handle());
      window->ShowModal();
    }

    // Windows' end closed the window: the queue goes back at the end.
    if (Application->Terminated()) return;
    if (data.DismissEdit) {
      // Dismissed with Edit, the reminder went to the end of the data file.
      EditHandedOverReminder(data.RecordCount(data.DataFileName) - 1);
      return;
    }
    data.RefreshReminders();
    if (!ContinueWithEmptyList()) return;
  } else {
    // Nothing left to show: the icon must not blink for ever.
    ShowNoReminderWaiting();
  }
  if (!data.ReminderWaiting) UpdateTrayIcon();
}

void TReminderMainForm::EditHandedOverReminder(std::int64_t index) {
  FData->FillReminderList();
  if (index < 0) {
    FData->RefreshReminders();
    return;
  }
  // The list shows the waiting reminders first.
  const int row = static_cast<int>(FData->RecordCount(FData->QueueFileName) + index);
  if (row < ReminderListView->Items()->Count()) {
    TListItem* item = ReminderListView->Items()->Item(row);
    ReminderListView->SetSelected(item);
    item->SetFocused(true);
    item->MakeVisible(false);
  }
  TEditorMode mode{false, true, false, false};
  OpenEditor(mode, index);
  if (!mode.Refresh) FData->RefreshReminders();
  UpdateTrayIcon();
}

void TReminderMainForm::ShowShutdownCountdown(int kind, bool unconditional) {
  std::unique_ptr<TRebootForm> form(NewForm<TRebootForm>(Application));
  form->Data = FData.get();
  form->DSA_Filename = FData->OptionsFileName;
  const TCountdownTexts texts = CountdownTexts(kind);
  form->SetCaption(texts.Caption);
  form->LabelSch->SetCaption(texts.Scheduled);
  form->LabelWarn->SetCaption(texts.Warning);
  int result;
  {
    TModalMark mark(*this, amCountdown, form->Handle());
    FRebootForm = form.get();
    FRebootSeconds = kCountdownSeconds;
    TimerReboot->SetEnabled(true);
    result = form->ShowModalDSA(FData->OptionsFileName, kRebootDlg, 0);
    TimerReboot->SetEnabled(false);
    FRebootForm = nullptr;
  }
  form.reset();
  // The countdown's own "don't show again" box is the Options page's too.
  CheckBoxRebootDlg->SetChecked(TIniFile(FData->OptionsFileName).ReadBool(kRebootDlg, "DontShow", false));
  if (result == mrAbort || Application->Terminated()) return;
  if (result == mrRebootEdit) {
    // The countdown shows no text, so no password was asked yet; without it
    // the reminder stays where it is, as after Abort.
    if (FData->CurrentRecord.NeedPassword && !PasswordCheck()) return;
    FData->DismissEdit = true;
    EditHandedOverReminder(FData->HandFiredReminderToEditor());
    return;
  }
  // Do Now!, the time ran out, the window was closed or is switched off.
  FData->SettleQueuedExitReminder();
  FData->RequestWindowsExit(CountdownExitType(kind), unconditional);
}

void TReminderMainForm::TimerRebootTimer(TObject*) {
  if (!FRebootForm) {
    TimerReboot->SetEnabled(false);
    return;
  }
  if (--FRebootSeconds <= 0) {
    FRebootForm->Close();
    return;
  }
  FRebootForm->ProgressBar1->SetPosition(kCountdownSeconds - FRebootSeconds);
  FRebootForm->LabelTimer->SetCaption(CountdownTimerText(FRebootSeconds));
}

}  // namespace reminder
