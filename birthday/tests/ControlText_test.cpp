#include "ControlText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const CString kSeparators = " -+:;!\"&$()=?*~#,./|<>";

int ByteCompare(const CString& a, const CString& b) { return a.Compare(b); }

TEST(ControlTextTest, ColumnsFromTheirDeclaration) {
  const auto columns = ParseColumns("Name,180;Event,110;Date,70;num,0");
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(columns[0].Heading, "Name");
  EXPECT_EQ(columns[0].Width, 180);
  EXPECT_EQ(columns[3].Heading, "num");
  EXPECT_EQ(columns[3].Width, 0);
  EXPECT_TRUE(ParseColumns("no comma here").empty());
  EXPECT_EQ(ParseColumns("A,5").size(), 1u);
}

TEST(ControlTextTest, TheFirstCellChoosesHowTwoCellsCompare) {
  const struct {
    const char *a, *b;
    int sign;
  } cases[] = {
      {"10", "-3", 1},            // numbers: a is all digits
      {"-3", "10", -1},           // text: '-' sorts before '1'
      {"", "2", -1},              // an empty cell reads as 0
      {"2", "10", -1},
      {"24.12.1980", "01.01.1990", 1},   // month first
      {"05.12.????", "24.12.1980", -1},  // then the day
      {"24.12.????", "24.12.1980", -1},  // an open year reads as 0
      {"Anna", "Bert", -1},
  };
  for (const auto& c : cases) {
    const int r = CompareSortTexts(c.a, c.b, ByteCompare);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " ~ " << c.b;
  }
  std::vector<CString> dates = {"24.12.1980", "01.01.1990", "05.12.????"};
  std::sort(dates.begin(), dates.end(),
            [](const CString& a, const CString& b) { return CompareSortTexts(a, b, ByteCompare) < 0; });
  EXPECT_EQ(dates, (std::vector<CString>{"01.01.1990", "05.12.????", "24.12.1980"}));
  EXPECT_FALSE(IsSortDate("1.1.1990"));
  EXPECT_FALSE(IsSortDate("01.01.19a0"));
}

TEST(ControlTextTest, CompletesTheTypedWordFromTheFirstMatchInByteOrder) {
  const CString list = " anna andreas ";
  const struct {
    const char* text;
    int caret;
    const char* completed;
    int inserted;
  } cases[] = {
      {"A", 1, "Andreas", 6},
      {"An", 2, "Andreas", 5},
      {"Ann", 3, "Anna", 1},
      {"Tom an", 6, "Tom andreas", 5},
  };
  for (const auto& c : cases) {
    CString completed;
    int inserted = -1;
    ASSERT_TRUE(CompleteWord(c.text, c.caret, list, kSeparators, completed, inserted)) << c.text;
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(inserted, c.inserted);
  }
  CString completed;
  int inserted;
  EXPECT_FALSE(CompleteWord("Ax", 2, list, kSeparators, completed, inserted));
  EXPECT_FALSE(CompleteWord("Anna ", 5, " ", kSeparators, completed, inserted));
  EXPECT_FALSE(CompleteWord("", 0, list, kSeparators, completed, inserted));
}

TEST(ControlTextTest, LearnsNewWordsOfThreeLettersOrMore) {
  CString list = " friend ";
  AddWords(list, "Tom Li", kSeparators);
  EXPECT_EQ(list, " friend tom ");
  AddWords(list, "TOM", kSeparators);
  EXPECT_EQ(list, " friend tom ");
  AddWords(list, "Gro\xDF" "mutter!!", kSeparators);
  EXPECT_EQ(list, " friend tom gro\xDF" "mutter ");
  CString many = " ";
  AddWords(many, "aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll", kSeparators);
  EXPECT_EQ(many, " lll kkk jjj iii hhh ggg fff eee ddd ccc ") << "the last ten words";
}

TEST(ControlTextTest, TheOpenCommandOfWebPagesTakesTheAddress) {
  EXPECT_EQ(OpenCommandFor("\"C:\\b\\browser.exe\" -nohome \"%1\" -x", "mailto:a@b"),
            "\"C:\\b\\browser.exe\" -nohome  mailto:a@b");
  EXPECT_EQ(OpenCommandFor("browser.exe %1", "x"), "browser.exe  x");
  EXPECT_EQ(OpenCommandFor("browser.exe", "x"), "browser.exe x");
  EXPECT_EQ(OpenErrorText(2), "Unable to open hyperlink:\n\nThe specified file was not found.");
  EXPECT_EQ(OpenErrorText(99), "Unable to open hyperlink:\n\nUnknown Error (99) occurred.");
}

}  // namespace

TEST(ControlTextTest, AddressPartsAreEncodedByteForByte) {
  const struct {
    const char* text;
    const char* encoded;
  } cases[] = {
      {"Anna", "Anna"},
      {"Anna Maria", "Anna%20Maria"},
      {"a&b?subject=x", "a%26b%3Fsubject%3Dx"},
      {"x@y.z,cc@evil", "x%40y.z%2Ccc%40evil"},
      {"\"quoted\" -n", "%22quoted%22%20-n"},
      {"B\xE4r%", "B%E4r%25"},
      {"a-b._~", "a-b._~"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlEncode(c.text), c.encoded) << c.text;
}
