#include "ab_HandOver.h"

#include <classlib/SysUtils.h>

#include "gen_misc.h"

namespace dialora {

using namespace classlib;

const char* const PortModuleFile = "dlrport.exe";
const char* const PortModuleWindowClass = "DialoraPort10";
const char* const MainWindowClass = "Dialora10";

std::string PortModuleName(bool import) { return import ? "Importer" : "Exporter"; }

std::optional<std::string> PortModuleParameters(const std::string& bookFileName, bool import, bool ini) {
  // Always quoted: a name is one argument whatever it holds; a quote or a
  // control character inside could end it early, so such a name is not passed.
  std::string name;
  if (!bookFileName.empty()) {
    for (char c : bookFileName)
      if (c == '"' || static_cast<unsigned char>(c) < ' ') return std::nullopt;
    if (bookFileName.back() == '\\') return std::nullopt;
    name = "\"" + bookFileName + "\"";
  }
  if (import) return name + " /import /restart";
  return name + " /export /restart" + (ini ? " /ini" : "");
}

std::string PortModuleErrorText(int code, bool import, const std::string& modulePath, const std::string& parameters) {
  return Format("Error %d executing %s as %s %s: \"%s\"",
                {code, PortModuleName(import), modulePath, parameters, ShellErrorText(code)});
}

std::string PortModuleConfirmText(bool import) {
  return "Dialora will now close. It will be restarted after you have closed the " + PortModuleName(import) +
         " module.";
}

namespace {
void SkipBlanks(std::string& text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  text.erase(0, at);
}
}  // namespace

std::string HandOverBookName(const std::string& commandLine) {
  std::string text = AnsiLowerCase(commandLine);
  SkipBlanks(text);
  // The sender's program: quoted, or up to its ".exe" (its path may hold
  // blanks), or up to the first blank when started without the extension.
  if (!text.empty() && text[0] == '"') {
    const std::size_t close = text.find('"', 1);
    text.erase(0, close == std::string::npos ? text.size() : close + 1);
  } else {
    std::size_t exe = text.find(".exe");
    while (exe != std::string::npos && exe + 4 < text.size() && text[exe + 4] != ' ' && text[exe + 4] != '"')
      exe = text.find(".exe", exe + 1);
    const std::size_t end = exe != std::string::npos ? exe + 4 : text.find(' ');
    text.erase(0, end == std::string::npos ? text.size() : end);
  }
  while (!text.empty()) {
    SkipBlanks(text);
    if (text.empty()) break;
    std::string token;
    if (text[0] == '"') {
      const std::size_t close = text.find('"', 1);
      token = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
      text.erase(0, close == std::string::npos ? text.size() : close + 1);
    } else {
      const std::size_t blank = text.find(' ');
      token = text.substr(0, blank);
      text.erase(0, blank == std::string::npos ? text.size() : blank + 1);
    }
    if (token.empty() || token[0] == '-' || token[0] == '/') continue;
    return token;
  }
  return "";
}

std::string RevertQuestion(const std::string& fileName) {
  return "Revert to last saved version of\r" + fileName + "?";
}

std::string DebugInfoText(const TDebugInfo& info) {
  if (!info.HasBook) return "Entries NOT ASSIGNED\r(Log disabled)";
  auto yesNo = [](bool value) { return std::string(YesNoStrings[value ? 1 : 0]); };
  return "Entries modified : " + yesNo(info.Modified) + "\rFileBusy : " + yesNo(info.FileBusy) +
         "\rFile: " + info.FileName + "\rEntries: " + std::to_string(info.Entries) + "\rRead-only: " +
         yesNo(info.ReadOnly) + "\rFolderMon.Folder : " + info.MonitorFolder + "\rFolderMon.Active : " +
         yesNo(info.MonitorActive) + "\r(Log disabled)";
}

std::string UnexpectedErrorText(const std::string& message) {
  return "Unexpected error: " + message +
         "\r\rYou can continue using the program, or close it now. Please report the problem to the author.\r\r"
         "Terminate application?";
}

}  // namespace dialora
