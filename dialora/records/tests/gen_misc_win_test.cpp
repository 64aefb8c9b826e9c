// The Windows part of gen_misc: font-style words, hot-key bits, file
// associations in the registry and message dialogs over a minimised program.
#include <gtest/gtest.h>

#include <classlib/Dialogs.h>
#include <classlib/Forms.h>
#include <classlib/Registry.h>

#include "ab_Info.h"
#include "gen_misc.h"

namespace dialora {
namespace {

using namespace classlib;

TEST(GenMiscWindows, FontStyleWords) {
  EXPECT_EQ(FontStylesToStr(TFontStyles{fsBold, fsUnderline}), "bold underline");
  EXPECT_EQ(FontStylesToStr(TFontStyles{fsStrikeOut, fsItalic, fsBold, fsUnderline}),
            "bold italic underline strikeout");
  EXPECT_EQ(FontStylesToStr(TFontStyles{}), "");
  EXPECT_TRUE(StrToFontStyles("Bold").Empty());
  EXPECT_TRUE(StrToFontStyles("[]").Empty());
  EXPECT_EQ(StrToFontStyles("xitalicx strikeout"), (TFontStyles{fsItalic, fsStrikeOut}));
  EXPECT_EQ(StrToFontStyles(FontStylesToStr(TFontStyles{fsBold, fsItalic})), (TFontStyles{fsBold, fsItalic}));
}

TEST(GenMiscWindows, HotKeyModifiers) {
  EXPECT_EQ(ShiftStateToHotKeyMods(TShiftState{ssAlt}), 1);
  EXPECT_EQ(ShiftStateToHotKeyMods(TShiftState{ssCtrl, ssShift}), 6);
  EXPECT_EQ(ShiftStateToHotKeyMods(TShiftState{ssLeft}), 0);
}

TEST(GenMiscWindows, AlphaTextAndShortNames) {
  EXPECT_TRUE(IsAlphaText("Abc\xE9"));
  EXPECT_FALSE(IsAlphaText("ab1"));
  EXPECT_FALSE(IsAlphaText(""));
  EXPECT_FALSE(IsShiftDown());
  const std::string folder = ExcludeTrailingBackslash(GetCurrentDir());
  EXPECT_FALSE(GetShortName(folder).empty());
  EXPECT_EQ(GetShortName(folder + "\\no such file.txt"), "");
}

TEST(GenMiscWindows, FileAssociations) {
  // The command's path is quoted always, with or without blanks, so the shell
  // never runs the part before a blank.
  struct Case {
    const char* program;
    const char* command;
    const char* stripped;
  };
  const Case cases[] = {
      {"C:\\Prog\\Dialora.exe", "\"c:\\prog\\dialora.exe\" \"%1\"", "c:\\prog\\dialora.exe"},
      {"C:\\Program Files\\Dialora\\Dialora.exe", "\"c:\\program files\\dialora\\dialora.exe\" \"%1\"",
       "c:\\program files\\dialora\\dialora.exe"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SetFileAssociation(".dlrtest", c.program, "", 2));
    TRegistry reg;
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\.dlrtest\\shell\\open\\command"));
    EXPECT_EQ(reg.ReadString(""), c.command);
    // Read back, the quotes go again: the path alone, with or without arguments.
    EXPECT_EQ(GetFileAssociation(".dlrtest", false), c.stripped);
    EXPECT_EQ(GetFileAssociation(".dlrtest", true), c.stripped);
  }
  {
    TRegistry reg;
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\.dlrtest\\DefaultIcon"));
    EXPECT_EQ(reg.ReadString(""), "c:\\program files\\dialora\\dialora.exe,2");
    ASSERT_TRUE(reg.OpenKey("\\.dlrtest", false));
    EXPECT_EQ(reg.ReadString(""), "");  // nothing names the extension's class
  }
  // An empty path is never written, and the failure is told.
  EXPECT_FALSE(SetFileAssociation(".dlrtest", "", "", 0));
  EXPECT_EQ(GetFileAssociation(".dlrtest", true), "c:\\program files\\dialora\\dialora.exe");
  EXPECT_EQ(GetFileAssociation(".nosuchext", false), "");

  TRegistry reg;
  reg.SetRootKey(HKEY_CLASSES_ROOT);
  ASSERT_TRUE(reg.OpenKey("\\.quoted", true));
  reg.WriteString("", "QuotedFile");
  ASSERT_TRUE(reg.OpenKey("\\QuotedFile\\shell\\open\\command", true));
  reg.WriteString("", "\"C:\\Program Files\\Viewer\\view.exe\" \"%1\" /x");
  ASSERT_TRUE(reg.OpenKey("\\.classonly", true));
  reg.WriteString("", "NoCommandClass");
  reg.CloseKey();
  EXPECT_EQ(GetFileAssociation(".quoted", true), "C:\\Program Files\\Viewer\\view.exe");
  EXPECT_EQ(GetFileAssociation(".classonly", false), "NoCommandClass");
}

TEST(GenMiscWindows, RecordsMessagesBecomeMessageDialogs) {
  TPromptScript script;
  script.Answer(mrYes).Answer(mrCancel).Answer(mrOk);
  auto previous = SetMessageHandler({});
  InstallMessageDlgHandler();
  EXPECT_EQ(ShowRecordsMessage("open?", TMessageKind::Warning, TMessageButtons::YesNoCancel),
            TMessageAnswer::Yes);
  EXPECT_EQ(ShowRecordsMessage("again?", TMessageKind::Confirmation, TMessageButtons::YesNoCancel),
            TMessageAnswer::Cancel);
  EXPECT_EQ(ShowRecordsMessage("failed", TMessageKind::Error, TMessageButtons::OK), TMessageAnswer::OK);
  SetMessageHandler(std::move(previous));
  ASSERT_EQ(script.Requests.size(), 3u);
  EXPECT_EQ(script.Requests[0].Text, "open?");
  EXPECT_EQ(script.Requests[0].DlgType, mtWarning);
  EXPECT_EQ(script.Requests[0].Buttons, mbYesNoCancel);
  EXPECT_EQ(script.Requests[2].DlgType, mtError);
  EXPECT_EQ(script.Requests[2].Buttons, TMsgDlgButtons{mbOK});
}

TEST(SettingsWindows, ChromeDefaults) {
  TChrome chrome;
  chrome.FontName = "Arial";
  chrome.FontStyle = TFontStyles{fsBold};
  DefaultChrome(chrome);
  EXPECT_EQ(chrome.FontName, "MS Sans Serif");
  EXPECT_EQ(chrome.FontSize, 8);
  EXPECT_EQ(chrome.BGColor, clWindow);
  EXPECT_EQ(chrome.BGHiColor, clHighlight);
  EXPECT_EQ(chrome.FontColor, clWindowText);
  EXPECT_EQ(chrome.FontHiColor, clHighlightText);
  EXPECT_TRUE(chrome.FontStyle.Empty());
  EXPECT_TRUE(chrome.FontWrap && chrome.FontHiUnderline);
}

}  // namespace
}  // namespace dialora
