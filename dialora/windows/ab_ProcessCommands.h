// The main window's commands that reach beyond it: starting the import or
// export module with the open book, and opening the book that a later copy
// hands over. The main window gives its seams. Windows only.
#pragma once

#include <functional>
#include <string>

#include <classlib/SysUtils.h>
#include <classlib/Classes.h>
#include <classlib/Menus.h>

#include "ab_HandOver.h"
#include "ab_Info.h"
#include "ab_entry.h"

namespace dialora {

class TProcessCommands {
 public:
  explicit TProcessCommands(TABOptions& options) : Options(options) {}

  TABOptions& Options;
  TEntryList* Book = nullptr;
  std::string ModulePath;  // the full path of dlrport.exe beside the program

  std::function<void()> SaveOptions;
  std::function<bool()> QuerySaveChanges;
  std::function<void()> CloseMainWindow;
  std::function<void(const std::string& fileName)> OpenAddressBook;
  // The OK/Cancel box before the module starts; the main window's dialog.
  std::function<bool(const std::string& text)> ConfirmOKCancel;
  // Auto Save: its check item, the main window's save under the book's own
  // name and its status panels.
  classlib::TMenuItem* MMAutosave = nullptr;
  std::function<void()> SaveAddressBook;
  std::function<void()> RefreshStatus;

  void MMAutosaveClick();
  void UpdateAutoSave();
  void MMAboutClick();
  // The three help calls: the finder, general help (5), the keys (75).
  void HelpContents();
  void GeneralHelp();
  void KeyboardReference();
  // The book file type, opened by this program (its path from argument 0).
  void RegisterFileType(const std::string& programPath);

  // The debug information box, and the handler of every exception nothing
  // else catches (Yes ends the program's message loop).
  void ShowDebugInfo(const TDebugInfo& info);
  void AppException(classlib::TObject* Sender, classlib::Exception& E);

  bool PortModuleRunning() const;
  void RunPortModule(bool import);
  void OpenFromCommandLine(const std::string& text);
  // The hand-over handler of the single-instance control: the window comes
  // to the front and opens what the later copy was given.
  void OtherInstanceActivated();
};

}  // namespace dialora
