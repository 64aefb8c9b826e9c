// The main window's list commands (add, edit, copy, delete), the password
// they ask for, and the commands that show the window, the about box and
// help, or end the program.
#include <memory>

#include "About.h"
#include "DSAMsg.h"
#include "EditReminder.h"
#include "PasswordWindow.h"
#include "ReminderMain.h"
#include "ReminderPassword.h"
#include "ReminderPasswordWin.h"
#include "classlib/Dialogs.h"
#include "classlib/IniFiles.h"

namespace reminder {

using namespace classlib;

namespace {

inline constexpr const char* SConfirmPassword = "Please confirm your password";
inline constexpr const char* SReallyClose = "Do you really want to close Orvi Reminder?";
inline constexpr const char* SReminderGone =
    "The reminder is no longer in the data file; the list now shows the file as it is.";

// The question's text cut to 50 characters.
std::string DeleteQuestionText(const std::string& caption, std::string text) {
  if (text.size() > 50) text = text.substr(0, 50) + "...";
  return "Do you really want to delete the reminder entry\r" + text + "\rtriggered on " + caption + "?";
}

}  // namespace

// ---- the password -------------------------------------------------------------

bool TReminderMainForm::PasswordCheck() {
  std::string entered;
  {
    std::unique_ptr<TPasswordForm> dialog(NewForm<TPasswordForm>(Application));
    const TActiveModal previous = ActiveModal;
    const HWND previousWindow = ActiveModalWindow;
    ActiveModal = amPassword;
    ActiveModalWindow = dialog->Handle();
    dialog->ShowModal();
    ActiveModal = previous;
    ActiveModalWindow = previousWindow;
    entered = dialog->EnteredPassword;
  }
  TIniFile options(FData->OptionsFileName);
  const std::string stored = options.ReadString("Option", "Password", "");
  if (!VerifyPassword(stored, entered)) {
    ShowErrorMessage(SPasswordNotCorrect);
    return false;
  }
  if (ClassifyStoredPassword(stored) == TStoredPassword::Legacy)
    options.WriteString("Option", "Password", HashPasswordValue(entered, SystemRandomBytes));
  return true;
}

void TReminderMainForm::EditPassChange(TObject*) { FPasswordEdited = true; }

bool TReminderMainForm::SavePassword() {
  if (EditPass->GetText() != EditPassConf->GetText()) {
    ShowErrorMessage(SConfirmPassword);
    PageControl->SetActivePage(TabSheetPassword);
    if (EditPassConf->CanFocus()) EditPassConf->SetFocus();
    return false;
  }
  if (!FPasswordEdited) return true;
  // Only who knows the password may change or clear it.
  const std::string stored = TIniFile(FData->OptionsFileName).ReadString("Option", "Password", "");
  if (ClassifyStoredPassword(stored) != TStoredPassword::None && !PasswordCheck()) return false;
  TIniFile(FData->OptionsFileName)
      .WriteString("Option", "Password", HashPasswordValue(EditPass->GetText(), SystemRandomBytes));
  // The boxes never keep the password once it is stored.
  EditPass->SetText("");
  EditPassConf->SetText("");
  FPasswordEdited = false;
  return true;
}

// ---- the list commands ----------------------------------------------------------

void TReminderMainForm::RunEditor(TEditorMode mode, std::int64_t index) { OpenEditor(mode, index); }

void TReminderMainForm::OpenEditor(TEditorMode& mode, std::int64_t index) {
  FData->PauseAlarmTimer();
  {
    std::unique_ptr<TEditReminderForm> editor(NewForm<TEditReminderForm>(Application));
    editor->Data = FData.get();
    editor->Mode = &mode;
    editor->EditIndex = index;
    ActiveModal = amEditor;
    ActiveModalWindow = editor->Handle();
    editor->ShowModal();
    ActiveModal = amNone;
    ActiveModalWindow = nullptr;
  }
  FData->ResumeAlarmTimer();
  // The editor's past-time question may have been switched off meanwhile.
  FUpdatingOptions = true;
  CheckBoxOverTime->SetChecked(!GetDSAShowable(FData->OptionsFileName, "OverTime"));
  FUpdatingOptions = false;
  if (mode.Refresh) FData->RefreshReminders();
}

void TReminderMainForm::ActionAddNewReminderExecute(TObject*) {
  if (ModalGuard()) return;
  if (!WaitingCheck("add"))
    RunEditor({true, false, false, TIniFile(FData->OptionsFileName).ReadBool("Option", "UseInterval", false)}, 0);
  UpdateTrayIcon();
}

bool TReminderMainForm::RowRecordAllowed(std::int64_t index) {
  if (!FileExists(FData->DataFileName)) return true;
  TReminderRecord rec;
  FData->PauseAlarmTimer();
  // Another instance may have shortened the file since the list was read:
  // an edit there would leave a hole of empty records.
  const bool read =
      index < FData->RecordCount(FData->DataFileName) && FData->ReadRecordAt(FData->DataFileName, index, rec);
  FData->ResumeAlarmTimer();
  if (!read) {
    ShowErrorMessage(SReminderGone);
    FData->RefreshReminders();
    return false;
  }
  return !rec.NeedPassword || PasswordCheck();
}

void TReminderMainForm::EditSelected(bool copy) {
  if (ModalGuard()) return;
  if (!WaitingCheck("edit")) {
    TListItem* row = ReminderListView->GetSelected();
    if (row) {
      const std::int64_t index = row->Index();
      if (RowRecordAllowed(index)) RunEditor({true, true, copy, false}, index);
    }
  }
  UpdateTrayIcon();
}

void TReminderMainForm::ActionEditExecute(TObject*) { EditSelected(false); }

void TReminderMainForm::ActionDuplicateExecute(TObject*) { EditSelected(true); }

void TReminderMainForm::ActionDeleteExecute(TObject*) {
  TListItem* row = ReminderListView->GetSelected();
  if (row && !WaitingCheck("delete")) {
    const std::int64_t index = row->Index();
    const std::string text = row->SubItems()->Count() > 0 ? row->SubItems()->Get(0) : std::string();
    MessageBeep(MB_ICONASTERISK);
    if (MessageDlg(DeleteQuestionText(row->GetCaption(), text), mtConfirmation, mbYesNo) == mrYes) {
      if (FileExists(FData->DataFileName) && RowRecordAllowed(index)) {
        FData->PauseAlarmTimer();
        FData->DeleteRecordAt(FData->DataFileName, index);
        FData->ResumeAlarmTimer();
      }
      FData->RefreshReminders();
    }
  }
  EnableListCommands(ReminderListView->GetSelected() != nullptr);
  UpdateTrayIcon();
}

void TReminderMainForm::EnableListCommands(bool rowSelected) {
  ActionEdit->SetEnabled(rowSelected);
  ActionDuplicate->SetEnabled(rowSelected);
  ActionDelete->SetEnabled(rowSelected);
}

void TReminderMainForm::ActionListViewExecute(TObject*) {
  EnableListCommands(ReminderListView->GetSelected() != nullptr);
}

void TReminderMainForm::ReminderListViewSelectItem(TObject*, TListItem*, bool) {
  // The notice of an unselected row comes before that of the next row, so
  // the list itself tells whether a row stays selected.
  EnableListCommands(ReminderListView->GetSelected() != nullptr);
}

void TReminderMainForm::RemListPopUpPopup(TObject*) {
  const bool rowSelected = ReminderListView->GetSelected() != nullptr;
  RemListEditItem->SetEnabled(rowSelected);
  RemListCopyItem->SetEnabled(rowSelected);
  RemListDeleteItem->SetEnabled(rowSelected);
}

// ---- window, about, help ---------------------------------------------------------

void TReminderMainForm::ActionShowMainWindowExecute(TObject*) {
  if (ModalGuard()) return;
  if (WaitingCheck("edit")) return;
  Application->Restore();
  Show();
  Application->BringToFront();
  ForceForegroundWindow(Handle());
}

void TReminderMainForm::ActionAboutReminderExecute(TObject*) {
  if (ModalGuard()) return;
  AboutReminderMenu->SetCaption("About Orvi Reminder");
  std::unique_ptr<TAboutBox> about(NewForm<TAboutBox>(Application));
  ActiveModal = amAbout;
  ActiveModalWindow = about->Handle();
  about->SetCaption("About Orvi Reminder");
  about->ApplicationName->SetCaption(kReminderTitle);
  about->OpenLink = [this](const std::string& link) { FData->ProgramStarter().Start(link, ""); };
  about->ShowModal();
  ActiveModal = amNone;
  ActiveModalWindow = nullptr;
}

void TReminderMainForm::ActionHelpExecute(TObject*) { Application->HelpJump("ReminderHelpFile"); }

// ---- the end ------------------------------------------------------------------------

void TReminderMainForm::EndFromEmptyList() {
  SaveColumnWidths();
  RemoveTrayIcon();
  UnregisterHotKeys();
  TerminateProgram();
}

void TReminderMainForm::ActionExitExecute(TObject*) {
  if (GetDSAShowable(FData->OptionsFileName, "ExitDlg")) MessageBeep(MB_OK);
  if (ShowDSAMessage(SReallyClose, mtConfirmation, mbYesNo, mrYes, "ExitDlg", FData->OptionsFileName) == mrYes) {
    SaveColumnWidths();
    SaveDefaultSoundList();
    RemoveTrayIcon();
    UnregisterHotKeys();
    TerminateProgram();
  } else {
    FUpdatingOptions = true;
    CheckBoxExitDlg->SetChecked(TIniFile(FData->OptionsFileName).ReadBool("ExitDlg", "DontShow", false));
    FUpdatingOptions = false;
  }
}

void TReminderMainForm::ActionOKExecute(TObject*) {
  if (!SavePassword()) return;
  TIniFile(FData->OptionsFileName).WriteString("Sound", "ExtSoundFileName", EditSound->GetText());
  if (ReminderListView->Items()->Count() > 0 || StartWithWindowsMenu->GetChecked() || CheckBoxNoConfirm->GetChecked()) {
    Application->Minimize();
    return;
  }
  MessageBeep(MB_OK);
  if (MessageDlg(SEmptyListQuestion, mtConfirmation, mbYesNo) == mrNo)
    EndFromEmptyList();
  else
    Application->Minimize();
}

}  // namespace reminder
