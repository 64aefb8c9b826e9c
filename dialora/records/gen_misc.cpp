#include "gen_misc.h"

#include <classlib/SysUtils.h>

namespace dialora {

using namespace classlib;

const char* const YesNoStrings[2] = {"No", "Yes"};

namespace {
TMessageHandler& Handler() {
  static TMessageHandler handler;
  return handler;
}
}  // namespace

TMessageHandler SetMessageHandler(TMessageHandler handler) {
  TMessageHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

TMessageAnswer ShowRecordsMessage(const std::string& text, TMessageKind kind,
                                  TMessageButtons buttons) {
  if (Handler()) return Handler()(text, kind, buttons);
  return buttons == TMessageButtons::OK ? TMessageAnswer::OK : TMessageAnswer::Cancel;
}

std::string NormalizeFolderName(const std::string& text) {
  const std::string folder = Trim(text);
  if (folder.empty()) return folder;
  return IncludeTrailingBackslash(ExpandFileName(folder));
}

std::string CleanFileName(const std::string& text) {
  std::string name = text;
  if (!name.empty() && name[0] == '"') {
    name.erase(0, 1);
    if (auto quote = name.find('"'); quote != std::string::npos) name.erase(quote);
  }
  return ExpandFileName(Trim(name));
}

std::string ExpandProgramPath(const std::string& fileName) {
  if (fileName.empty()) return fileName;
  if (!ExtractFilePath(fileName).empty()) return CleanFileName(fileName);
  return CleanFileName(ExtractFilePath(ParamStr(0)) + fileName);
}

char FoldNationalChar(char c) {
  switch (static_cast<unsigned char>(c)) {
    case 165: case 185: return 'a';
    case 198: case 230: return 'c';
    case 202: case 234: return 'e';
    case 163: case 179: return 'l';
    case 209: case 241: return 'n';
    case 211: case 243: return 'o';
    case 140: case 156: return 's';
    case 143: case 159: case 175: case 191: return 'z';
    default: return 0;
  }
}

std::string ShellErrorText(int code) {
  switch (code) {
    case 0: return "The operating system is out of memory or resources.";
    case 2: return "The specified file was not found.";
    case 3: return "The specified path was not found.";
    case 5: return "The operating system denied access to the specified file.";
    case 8: return "There was not enough memory to complete the operation.";
    case 11: return "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).";
    case 26: return "A sharing violation occurred";
    case 27: return "The filename association is incomplete or invalid.";
    case 28: return "The DDE transaction could not be completed because the request timed out.";
    case 29: return "The DDE transaction failed.";
    case 30:
      return "The DDE transaction could not be completed because other DDE transactions were "
             "being processed.";
    case 31: return "There is no application associated with the given filename extension.";
    case 32: return "The specified dynamic-link library was not found.";
    default: return "Unknown error.";
  }
}

}  // namespace dialora
