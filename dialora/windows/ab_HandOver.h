// What the address book passes to its import/export module, what it takes
// from a command line handed over by a later copy, and the texts of its
// process-level boxes. Needs no window.
#pragma once

#include <optional>
#include <string>

namespace dialora {

extern const char* const PortModuleFile;         // "dlrport.exe", beside the program
extern const char* const PortModuleWindowClass;  // "DialoraPort10"
extern const char* const MainWindowClass;        // "Dialora10"
constexpr unsigned CloseMessage = 0x1000;

std::string PortModuleName(bool import);  // "Importer" or "Exporter"

// The module's parameters: the book's name in double quotes (none for a new
// book), then /import /restart, or /export /restart and /ini when asked.
// Empty when the name cannot be passed as one argument.
std::optional<std::string> PortModuleParameters(const std::string& bookFileName, bool import, bool ini);
std::string PortModuleErrorText(int code, bool import, const std::string& modulePath, const std::string& parameters);
std::string PortModuleConfirmText(bool import);

// The book named by a handed-over command line (lower case), or empty: the
// sender's program (quoted or not, with or without ".exe") and every switch
// are skipped.
std::string HandOverBookName(const std::string& commandLine);
std::string RevertQuestion(const std::string& fileName);

struct TDebugInfo {
  bool HasBook = false;
  bool Modified = false, FileBusy = false, ReadOnly = false, MonitorActive = false;
  std::string FileName, MonitorFolder;
  int Entries = 0;
};
std::string DebugInfoText(const TDebugInfo& info);
std::string UnexpectedErrorText(const std::string& message);

}  // namespace dialora
