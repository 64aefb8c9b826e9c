#include "ab_ProcessCommands.h"

#include <windows.h>

#include <classlib/Forms.h>
#include <classlib/SysUtils.h>

#include "ab_ShellOpen.h"
#include "gen_misc.h"

namespace dialora {

using namespace classlib;

namespace {
void Tell(const std::string& text, TMessageKind kind = TMessageKind::Error) {
  ShowRecordsMessage(text, kind, TMessageButtons::OK);
}
}  // namespace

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
  if (Book) Book->SetModified(false);
  const int result = ShellRun(ModulePath, *parameters);
  if (result <= 32) {
    Tell(PortModuleErrorText(result, import, ModulePath, *parameters));
    return;
  }
  if (CloseMainWindow) CloseMainWindow();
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
