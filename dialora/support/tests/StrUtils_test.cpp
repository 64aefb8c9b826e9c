// Words, replacing, the hexadecimal encoding, file-name checks, minimum and
// maximum, and command-line words.
#include <gtest/gtest.h>

#include <classlib/SysUtils.h>

#include "FileUtil.h"
#include "MaxMin.h"
#include "StrUtils.h"
#include "VCLUtils.h"

namespace dialora {
namespace {

TEST(StrUtils, Words) {
  struct Case {
    const char* text;
    const char* delimiters;
    int count;
    int n;
    int start;
    const char* word;
  };
  const Case cases[] = {
      {"a,,b", ",", 2, 3, 0, ""},
      {"a,,b", ",", 2, 2, 4, "b"},
      {",a b,", ", ", 2, 1, 2, "a"},
      {",a b,", ", ", 2, 2, 4, "b"},
      {"", ",", 0, 1, 0, ""},
      {",,,", ",", 0, 1, 0, ""},
      {"one two  three", " ", 3, 3, 10, "three"},
      {"x", "", 1, 1, 1, "x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountWords(c.text, c.delimiters), c.count) << c.text;
    EXPECT_EQ(WordStart(c.n, c.text, c.delimiters), c.start) << c.text << " " << c.n;
    EXPECT_EQ(WordAt(c.n, c.text, c.delimiters), c.word) << c.text << " " << c.n;
  }
}

TEST(StrUtils, ReplaceAll) {
  EXPECT_EQ(ReplaceAll("a-b-c", "-", "--"), "a--b--c");  // the replacement is not searched again
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("abc", "x", "y"), "abc");
  EXPECT_EQ(ReplaceAll("abc", "", "y"), "abc");
}

TEST(StrUtils, XorHex) {
  EXPECT_EQ(EncodeXorHex("", "abc"), "616263");
  EXPECT_EQ(DecodeXorHex("", "616263"), "abc");
  EXPECT_EQ(DecodeXorHex("", "zz61"), " a");
  EXPECT_EQ(DecodeXorHex("", "6162F"), "ab");  // an odd last digit is ignored
  const std::string text = "Memo_LV.Height=120\xE9";
  const std::string encoded = EncodeXorHex("key", text);
  EXPECT_EQ(encoded.size(), text.size() * 2);
  for (char c : encoded) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
  EXPECT_EQ(encoded.substr(0, 2), "26");  // 'M' 0x4D xor 'k' 0x6B
  EXPECT_EQ(DecodeXorHex("key", encoded), text);
  EXPECT_EQ(DecodeXorHex("key", classlib::UpperCase(encoded)), text);
}

TEST(FileUtil, NamesAndFolders) {
  for (const char* good : {"book 1.dlr", "a[1]", "x]", "Book [old].dlr"}) EXPECT_TRUE(IsValidFileName(good)) << good;
  for (const char* bad : {"", "a<b", "a>b", "a\"b", "a|b"}) EXPECT_FALSE(IsValidFileName(bad)) << bad;
  EXPECT_TRUE(ContainsAnyChar("abc", "xyc"));
  EXPECT_FALSE(ContainsAnyChar("abc", ""));
  const std::string here = classlib::GetCurrentDir();
  EXPECT_TRUE(FolderExists(here));
  EXPECT_FALSE(FolderExists(here + "/no such folder"));
  EXPECT_EQ(GetLongFileName(here + "/no such file"), "");
  EXPECT_EQ(GetShortFileName(here + "/no such file"), "");
  EXPECT_EQ(GetLongFileName(here), classlib::ExtractFileName(classlib::ExcludeTrailingBackslash(here)));
  EXPECT_FALSE(GetShortFileName(here).empty());
}

TEST(MaxMin, SignedValues) {
  EXPECT_EQ(MaxOf(-5, 3), 3);
  EXPECT_EQ(MinOf(-5, 3), -5);
  EXPECT_EQ(MaxOf(INT32_MIN, INT32_MAX), INT32_MAX);
}

TEST(CommandWords, Words) {
  const std::string line = "\"C:\\Program Files\\Dialora\\dialora.exe\" /s  \"\" \"my book.dlr\" x\"y z\"w";
  EXPECT_EQ(CountCommandWords(line), 4);
  EXPECT_EQ(NthCommandWord(line, 0), "C:\\Program Files\\Dialora\\dialora.exe");
  EXPECT_EQ(NthCommandWord(line, 1), "/s");
  EXPECT_EQ(NthCommandWord(line, 2), "my book.dlr");
  EXPECT_EQ(NthCommandWord(line, 3), "xy zw");
  EXPECT_EQ(NthCommandWord(line, 4), "");
  EXPECT_EQ(CountCommandWords(""), 0);
  EXPECT_EQ(CountCommandWords("  \"unclosed quote"), 1);
  EXPECT_EQ(NthCommandWord("  \"unclosed quote", 0), "unclosed quote");

  std::string program, params;
  SplitProgramAndParams(line, program, params);
  EXPECT_EQ(program, "C:\\Program Files\\Dialora\\dialora.exe");
  EXPECT_EQ(params, "/s \"my book.dlr\" \"xy zw\"");
  SplitProgramAndParams("notepad", program, params);
  EXPECT_EQ(program, "notepad");
  EXPECT_EQ(params, "");
}

}  // namespace
}  // namespace dialora
