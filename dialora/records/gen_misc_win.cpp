// The parts of gen_misc that ask Windows or the class library's windows.
#include <classlib/WinApi.h>

#include <classlib/Dialogs.h>
#include <classlib/Forms.h>
#include <classlib/Registry.h>

#include "gen_misc.h"

namespace dialora {

using namespace classlib;

void DelayWithMessages(int tenths) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < DWORD(tenths) * 100) {
    Sleep(100);
    Application->ProcessMessages();
  }
}

int ShiftStateToHotKeyMods(TShiftState shift) {
  return (shift.Contains(ssAlt) ? 1 : 0) | (shift.Contains(ssCtrl) ? 2 : 0) |
         (shift.Contains(ssShift) ? 4 : 0);
}

namespace {
constexpr std::pair<TFontStyle, const char*> StyleWords[] = {
    {fsBold, "bold"}, {fsItalic, "italic"}, {fsUnderline, "underline"}, {fsStrikeOut, "strikeout"}};
}

std::string FontStylesToStr(TFontStyles styles) {
  std::string result;
  for (auto [style, word] : StyleWords) {
    if (!styles.Contains(style)) continue;
    if (!result.empty()) result += ' ';
    result += word;
  }
  return result;
}

TFontStyles StrToFontStyles(const std::string& text) {
  TFontStyles styles;
  for (auto [style, word] : StyleWords)
    if (text.find(word) != std::string::npos) styles.Include(style);
  return styles;
}

std::string GetFileAssociation(const std::string& extension, bool stripArguments) {
  TRegistry reg(KEY_READ);
  reg.SetRootKey(HKEY_CLASSES_ROOT);
  if (!reg.OpenKeyReadOnly("\\" + extension)) return "";
  const std::string className = reg.ReadString("");
  std::string result = className;
  if (reg.OpenKeyReadOnly("\\" + (className.empty() ? extension : className) + "\\shell\\open\\command"))
    result = reg.ReadString("");
  if (stripArguments) {
    const std::size_t args = result.find(" \"%1\"");
    if (args != std::string::npos) result.erase(args);
  }
  if (!result.empty() && result[0] == '"') {
    const std::size_t close = result.find('"', 1);
    result = result.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  }
  return result;
}

bool SetFileAssociation(const std::string& className, const std::string& programPath,
                        const std::string& iconFile, int iconIndex) {
  // The shell splits an unquoted command at its first blank and could run
  // another program there; a quoted full path needs no short name either.
  const std::string program = AnsiLowerCase(programPath);
  const std::string icon = iconFile.empty() ? program : AnsiLowerCase(iconFile);
  if (program.empty() || className.empty()) return false;
  TRegistry reg;
  reg.SetRootKey(HKEY_CLASSES_ROOT);
  try {
    if (!reg.OpenKey("\\" + className + "\\shell\\open\\command", true)) return false;
    reg.WriteString("", "\"" + program + "\" \"%1\"");
    if (!reg.OpenKey("\\" + className + "\\DefaultIcon", true)) return false;
    reg.WriteString("", icon + "," + IntToStr(iconIndex));
  } catch (const Exception&) {
    return false;
  }
  return true;
}

bool IsShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

int MessageDlgRestored(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                       int helpContext) {
  const bool minimized = Application->IsMinimized();
  if (minimized) Application->Restore();
  Application->BringToFront();
  const int answer = MessageDlg(text, type, buttons, helpContext);
  if (minimized) Application->Minimize();
  return answer;
}

void InstallMessageDlgHandler() {
  SetMessageHandler([](const std::string& text, TMessageKind kind, TMessageButtons buttons) {
    static const TMsgDlgType types[] = {mtError, mtWarning, mtInformation, mtConfirmation};
    const TMsgDlgButtons set = buttons == TMessageButtons::OK      ? TMsgDlgButtons{mbOK}
                               : buttons == TMessageButtons::YesNo ? mbYesNo
                                                                   : mbYesNoCancel;
    switch (MessageDlgRestored(text, types[int(kind)], set, 0)) {
      case mrYes: return TMessageAnswer::Yes;
      case mrNo: return TMessageAnswer::No;
      case mrOk: return TMessageAnswer::OK;
      default: return TMessageAnswer::Cancel;
    }
  });
}

std::string GetShortName(const std::string& path) {
  const std::string shortName = ExtractShortPathName(path);
  return shortName.size() <= 255 ? shortName : std::string();
}

bool IsAlphaText(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!IsCharAlphaA(c)) return false;
  return true;
}

}  // namespace dialora
