#include "ProgramWindow.h"

#include "EditReminder.h"
#include "EditReminderData.h"
#include "ReminderMain.h"
#include "classlib/IniFiles.h"

namespace reminder {

using namespace classlib;

namespace {
const char* const kFileHistory = "ProgMRUList";
const char* const kParamHistory = "ParaMRUList";
}  // namespace

void TProgramForm::LoadHistories() {
  TIniFile options(OptionsFileName);
  FFileHistory = ReadHistory(options, kFileHistory);
  FParamHistory = ReadHistory(options, kParamHistory);
  ShowHistoryInBox(EditFileName, FFileHistory);
  ShowHistoryInBox(EditParam, FParamHistory);
}

void TProgramForm::FormCreate(TObject*) { LoadHistories(); }

void TProgramForm::FormShow(TObject*) {
  // The options file is known only once the editor has set it.
  LoadHistories();
  Command.clear();
  ForceForegroundWindow(Handle());
}

void TProgramForm::PushMRUItem(TComboBox* box, const std::string& text) {
  std::vector<std::string>& history = box == EditFileName ? FFileHistory : FParamHistory;
  if (!PushHistoryItem(history, text)) return;
  ShowHistoryInBox(box, history);
  box->SetItemIndex(0);
}

void TProgramForm::MoveSelectedToTop(TComboBox* box, std::vector<std::string>& history) {
  const int index = box->GetItemIndex();
  if (index < 0 || index >= static_cast<int>(history.size())) return;
  MoveHistoryItemToTop(history, index);
  ShowHistoryInBox(box, history);
  box->SetItemIndex(0);
}

void TProgramForm::EditFileNameSelect(TObject*) { MoveSelectedToTop(EditFileName, FFileHistory); }

void TProgramForm::EditParamSelect(TObject*) { MoveSelectedToTop(EditParam, FParamHistory); }

void TProgramForm::TakeFile(const std::string& file) {
  if (file.size() > 255) {
    MessageBeep(MB_ICONASTERISK);
    MessageDlg(SPathTooLong, mtError, {mbOK});
    return;
  }
  PushMRUItem(EditFileName, file);
  EditFileName->SetText(file);
}

void TProgramForm::FileDropTargetDropFiles(TObject*, TStrings* files, int, int) {
  if (files->Count() > 0) TakeFile(files->Get(0));
}

void TProgramForm::ActionSearchProgramExecute(TObject*) {
  if (!OpenDialog) return;
  OpenDialog->DefaultExt = "exe";
  OpenDialog->Filter = "Executable Files (*.exe, *.com)|*.exe; *.com|All Files (*.*)|*.*";
  OpenDialog->Title = "Program to Launch";
  OpenDialog->FileName = FileExists(EditFileName->GetText()) ? EditFileName->GetText() : std::string();
  if (!OpenDialog->Execute()) return;
  TakeFile(OpenDialog->FileName);
}

void TProgramForm::ActionOKExecute(TObject*) {
  const std::optional<std::string> command = PickedCommand(EditFileName->GetText(), EditParam->GetText());
  // The record keeps 255 characters: a longer command would lose its end
  // (a closing quote, a parameter) without a word.
  if (command && command->size() > 255) {
    MessageBeep(MB_ICONASTERISK);
    MessageDlg(SPathTooLong, mtError, {mbOK});
    return;
  }
  PushMRUItem(EditFileName, EditFileName->GetText());
  PushMRUItem(EditParam, EditParam->GetText());
  Command = command.value_or("");
  TIniFile options(OptionsFileName);
  WriteHistory(options, kFileHistory, FFileHistory);
  WriteHistory(options, kParamHistory, FParamHistory);
  ModalResult = mrOk;
}

void TProgramForm::ActionCancelExecute(TObject*) {
  Command.clear();
  ModalResult = mrCancel;
}

CLASSLIB_DESCRIBE(TProgramForm, c) {
  c.Field("EditFileName", &TProgramForm::EditFileName);
  c.Field("EditParam", &TProgramForm::EditParam);
  c.Field("ButtonBrowse", &TProgramForm::ButtonBrowse);
  c.Field("ButtonOK", &TProgramForm::ButtonOK);
  c.Field("ButtonCancel", &TProgramForm::ButtonCancel);
  c.Method("FormCreate", &TProgramForm::FormCreate);
  c.Method("FormShow", &TProgramForm::FormShow);
  c.Method("ActionSearchProgramExecute", &TProgramForm::ActionSearchProgramExecute);
  c.Method("ActionOKExecute", &TProgramForm::ActionOKExecute);
  c.Method("ActionCancelExecute", &TProgramForm::ActionCancelExecute);
  c.Method("EditFileNameSelect", &TProgramForm::EditFileNameSelect);
  c.Method("EditParamSelect", &TProgramForm::EditParamSelect);
  c.Method("FileDropTargetDropFiles", &TProgramForm::FileDropTargetDropFiles);
}

void RegisterProgramWindowClasses() {
  static const bool registered = [] {
    RegisterDragDropClasses();
    RegisterClass(TProgramForm::StaticClass());
    return true;
  }();
  (void)registered;
}

}  // namespace reminder
