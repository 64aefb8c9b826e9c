#include "gen_misc.h"

#include <gtest/gtest.h>

#include <classlib/SysUtils.h>

namespace dialora {
namespace {

TEST(GenMisc, FoldNationalChar) {
  const std::pair<int, char> cases[] = {{165, 'a'}, {185, 'a'}, {198, 'c'}, {234, 'e'}, {163, 'l'},
                                        {241, 'n'}, {211, 'o'}, {140, 's'}, {156, 's'}, {143, 'z'},
                                        {191, 'z'}, {'A', 0},   {'n', 0},   {242, 0}};
  for (auto [code, folded] : cases) EXPECT_EQ(FoldNationalChar(char(code)), folded) << code;
}

TEST(GenMisc, ShellErrorTexts) {
  EXPECT_EQ(ShellErrorText(2), "The specified file was not found.");
  EXPECT_EQ(ShellErrorText(26), "A sharing violation occurred");
  EXPECT_EQ(ShellErrorText(31), "There is no application associated with the given filename extension.");
  EXPECT_EQ(ShellErrorText(1), "Unknown error.");
  EXPECT_EQ(ShellErrorText(42), "Unknown error.");
}

TEST(GenMisc, Paths) {
  const std::string here = classlib::IncludeTrailingBackslash(classlib::GetCurrentDir());
  EXPECT_EQ(CleanFileName("\"" + here + "my file.txt\" -x %1"), here + "my file.txt");
  EXPECT_EQ(CleanFileName("  plain.txt "), here + "plain.txt");
  EXPECT_EQ(NormalizeFolderName(""), "");
  EXPECT_EQ(NormalizeFolderName("  sub "), here + "sub" + classlib::PathDelim);
  EXPECT_EQ(ExpandProgramPath(""), "");
  EXPECT_EQ(ExpandProgramPath("tips.txt"),
            classlib::ExtractFilePath(classlib::ExpandFileName(classlib::ParamStr(0))) + "tips.txt");
}

TEST(GenMisc, MessagesGoThroughTheHandler) {
  EXPECT_EQ(ShowRecordsMessage("q", TMessageKind::Confirmation, TMessageButtons::YesNoCancel),
            TMessageAnswer::Cancel);
  std::string seen;
  auto previous = SetMessageHandler([&](const std::string& text, TMessageKind, TMessageButtons) {
    seen = text;
    return TMessageAnswer::Yes;
  });
  EXPECT_EQ(ShowRecordsMessage("hello", TMessageKind::Information, TMessageButtons::YesNo),
            TMessageAnswer::Yes);
  EXPECT_EQ(seen, "hello");
  SetMessageHandler(std::move(previous));
  EXPECT_STREQ(YesNoStrings[true], "Yes");
}

}  // namespace
}  // namespace dialora

