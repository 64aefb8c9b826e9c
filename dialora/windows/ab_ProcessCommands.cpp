#include "ab_ProcessCommands.h"

#include <windows.h>

#include <memory>

#include <classlib/Forms.h>
#include <classlib/SysUtils.h>

#include "InstanceManager.h"
#include "ab_ShellOpen.h"
#include "ab_about.h"
#include "gen_misc.h"

namespace dialora {

using namespace classlib;

namespace {
void Tell(const std::string& text, TMessageKind kind = TMessageKind::Error) {
  ShowRecordsMessage(text, kind, TMessageButtons::OK);
}
}  // namespace

void TProcessCommands::MMAutosaveClick() {
  Options.AutoSave = !Options.AutoSave;
  UpdateAutoSave();
}

void TProcessCommands::UpdateAutoSave() {
  if (MMAutosave) MMAutosave->SetChecked(Options.AutoSave);
  if (!Book) return;
  if (Options.AutoSave && Book->IsModified && !Book->ReadOnly && SaveAddressBook) SaveAddressBook();
  if (RefreshStatus) RefreshStatus();
}

void TProcessCommands::MMAboutClick() {
  std::unique_ptr<TAboutBox> box(NewForm<TAboutBox>(nullptr));
  box->SetShowHint(true);
  box->ShowModal();
}

void TProcessCommands::HelpContents() { Application->HelpCommand(HELP_FINDER, 0); }
void TProcessCommands::GeneralHelp() { Application->HelpContext(5); }
void TProcessCommands::KeyboardReference() { Application->HelpContext(75); }

void TProcessCommands::RegisterFileType(const std::string& programPath) {
  // The extension is its own class name: ".dlr" gets the open command and
  // the icon, and its default value stays as it is.
  SetFileAssociation(".dlr", CleanFileName(programPath), "", 0);
}

void TProcessCommands::ShowDebugInfo(const TDebugInfo& info) { Tell(DebugInfoText(info), TMessageKind::Information); }

void TProcessCommands::AppException(TObject*, Exception& E) {
  if (ShowRecordsMessage(UnexpectedErrorText(E.Message), TMessageKind::Error, TMessageButtons::YesNo) ==
      TMessageAnswer::Yes)
    Application->Terminate();
}

bool TProcessCommands::PortModuleRunning() const { return FindWindowA(PortModuleWindowClass, nullptr) != nullptr; }

void TProcessCommands::RunPortModule(bool import) {
  const bool ini = IsShiftDown();
  const std::string module = PortModuleName(import);
  if (SaveOptions) SaveOptions();
  if (!FileExists(ModulePath)) {
    Tell(module + " module not found: " + ModulePath);
    return;
  }
  if (QuerySaveChanges && !QuerySaveChanges()) return;
  if (PortModuleRunning()) {
    Tell(module + " module is already running.", TMessageKind::Information);
    return;
  }
  if (Options.ConfirmDLRPORTStart && (!ConfirmOKCancel || !ConfirmOKCancel(PortModuleConfirmText(import)))) return;
  const std::string bookName = Book ? Book->FileName : "";
  const auto parameters = PortModuleParameters(bookName, import, ini);
  if (!parameters) {
    Tell("Cannot pass the file name to the " + module + " module: " + bookName);
    return;
  }
  // The module reads the book from disk; the address book closes without
  // asking to save. When the module does not start, the book stays open and
  // changes not on disk must still count as unsaved.
  const bool modified = Book && Book->IsModified;
  if (Book) Book->SetModified(false);
  const int result = ShellRun(ModulePath, *parameters);
  if (result <= 32) {
    if (Book && modified) Book->SetModified(true);
    Tell(PortModuleErrorText(result, import, ModulePath, *parameters));
    return;
  }
  if (CloseMainWindow) CloseMainWindow();
}

void TProcessCommands::OtherInstanceActivated() {
  if (Application->IsMinimized()) Application->Restore();
  Application->BringToFront();
  OpenFromCommandLine(HandOverText);
}

void TProcessCommands::OpenFromCommandLine(const std::string& text) {
  const std::string name = HandOverBookName(text);
  if (name.empty()) return;
  if (Book && !Book->FileName.empty() && AnsiCompareText(name, Book->FileName) == 0) {
    if (ShowRecordsMessage(RevertQuestion(Book->FileName), TMessageKind::Confirmation, TMessageButtons::YesNo) !=
        TMessageAnswer::Yes)
      return;
    Book->SetModified(false);
  }
  if (OpenAddressBook) OpenAddressBook(name);
}

}  // namespace dialora
