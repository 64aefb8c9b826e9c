#include "ab_ShellOpen.h"

#include <windows.h>
#include <shellapi.h>

namespace dialora {

namespace {
TShellOpen& Opener() {
  static TShellOpen opener;
  return opener;
}
TShellRun& Runner() {
  static TShellRun runner;
  return runner;
}
}  // namespace

TShellRun SetShellRun(TShellRun runner) {
  TShellRun previous = std::move(Runner());
  Runner() = std::move(runner);
  return previous;
}

int ShellRun(const std::string& program, const std::string& parameters) {
  if (!Runner()) return 0;
  return Runner()(program, parameters);
}

int SystemShellRun(const std::string& program, const std::string& parameters) {
  return static_cast<int>(reinterpret_cast<INT_PTR>(
      ShellExecuteA(nullptr, "open", program.c_str(), parameters.c_str(), nullptr, SW_SHOWNORMAL)));
}

TShellOpen SetShellOpen(TShellOpen opener) {
  TShellOpen previous = std::move(Opener());
  Opener() = std::move(opener);
  return previous;
}

int ShellOpen(const std::string& target) {
  if (!Opener()) return 0;
  return Opener()(target);
}

int SystemShellOpen(const std::string& target) {
  // The target goes as the file argument alone: no parameters, so nothing
  // of it is read as a command line.
  return static_cast<int>(reinterpret_cast<INT_PTR>(
      ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL)));
}

}  // namespace dialora
