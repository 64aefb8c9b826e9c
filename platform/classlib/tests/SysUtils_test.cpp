#include "classlib/SysUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "classlib/Classes.h"

namespace classlib {
namespace {

TEST(Strings, OneBasedRoutinesClampInsteadOfFailing) {
  EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Copy("abcdef", 0, 2), "ab");
  EXPECT_EQ(Copy("abcdef", 5, 100), "ef");
  EXPECT_EQ(Copy("abcdef", 7, 1), "");
  EXPECT_EQ(Copy("abcdef", 3, -1), "");
  EXPECT_EQ(Pos("cd", "abcdcd"), 3);
  EXPECT_EQ(Pos("x", "abc"), 0);
  EXPECT_EQ(Pos("", "abc"), 0);
  EXPECT_EQ(PosEx("cd", "abcdcd", 4), 5);
  EXPECT_EQ(PosEx("cd", "abcdcd", 7), 0);

  std::string s = "abcdef";
  Delete(s, 2, 2);
  EXPECT_EQ(s, "adef");
  Delete(s, 0, 5);  // index below 1 deletes nothing
  EXPECT_EQ(s, "adef");
  Delete(s, 3, 99);
  EXPECT_EQ(s, "ad");
  Insert("XY", s, 2);
  EXPECT_EQ(s, "aXYd");
  Insert("!", s, 99);
  EXPECT_EQ(s, "aXYd!");
  Insert("<", s, -3);
  EXPECT_EQ(s, "<aXYd!");
  EXPECT_EQ(StringOfChar('-', 3), "---");
  EXPECT_EQ(StringOfChar('-', -3), "");
}

TEST(Strings, TrimRemovesControlCharactersButNotHighLetters) {
  EXPECT_EQ(Trim(" \t\r\n x y \x01"), "x y");
  EXPECT_EQ(TrimLeft("  x "), "x ");
  EXPECT_EQ(TrimRight("  x \x1f"), "  x");
  EXPECT_EQ(Trim("\xE9t\xE9"), "\xE9t\xE9");  // cp1252 letters are above blank
  EXPECT_EQ(Trim("   "), "");
}

TEST(Strings, CaseFolding) {
  EXPECT_EQ(UpperCase("abc\xE9z"), "ABC\xE9Z");  // A-Z only
  EXPECT_EQ(LowerCase("ABC\xC9Z"), "abc\xC9z");
  EXPECT_EQ(AnsiUpperCase("abc\xE9\xFF"), "ABC\xC9\x9F");
  EXPECT_EQ(AnsiLowerCase("ABC\xC9\x8A"), "abc\xE9\x9A");
}

// Sorting by keys gives the locale compare's order, pair by pair, over names
// that differ in case, accents, hyphens and apostrophes, digits, length, or
// not at all.
TEST(Strings, SortKeysOrderAsTheLocaleCompares) {
  const std::vector<std::string> names = {
      "", "a", "A", "ab", "Ab", "aB", "abc", "M\xFCller", "Muller", "Mueller", "M\xFC", "MULLER", "\xC9mile",
      "emile", "Emile", "co-op", "coop", "co op", "Co-op", "O'Brien", "OBrien", "Anne-Marie", "Annemarie",
      "Anne Marie", "abc1", "abc10", "abc2", "ABC2", "1abc", "@home", "zeta", "Zeta", "\xE6" "ble", "\xC6r\xF8",
      "stra\xDF" "e", "strasse", "\xF1u", "nu", "\xD6l", "Ol", "Ann", "Ann", "__no data!__", "tab\tx", "x-"};
  auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
  for (const bool ignoreCase : {false, true})
    for (const std::string& a : names)
      for (const std::string& b : names) {
        const int byCompare = sign(ignoreCase ? AnsiCompareText(a, b) : AnsiCompareStr(a, b));
        const int byKey = sign(AnsiSortKey(a, ignoreCase).compare(AnsiSortKey(b, ignoreCase)));
        EXPECT_EQ(byKey, byCompare) << "\"" << a << "\" and \"" << b << "\"" << (ignoreCase ? " ignoring case" : "");
      }
}

TEST(Strings, Comparisons) {
  EXPECT_LT(CompareStr("abc", "abd"), 0);
  EXPECT_GT(CompareStr("abc", "ABC"), 0);
  EXPECT_LT(CompareStr("ab", "abc"), 0);
  EXPECT_EQ(CompareText("aBc", "AbC"), 0);
  EXPECT_NE(CompareText("\xE9", "\xC9"), 0);  // ordinal folding stops at Z
  EXPECT_TRUE(SameText("Hello", "hELLO"));
  EXPECT_FALSE(SameText("Hello", "Hell"));
  EXPECT_EQ(AnsiCompareText("\xE9t\xE9", "\xC9T\xC9"), 0);
  EXPECT_LT(AnsiCompareText("apple", "Banana"), 0);  // not ordinal: 'a' < 'B'
  EXPECT_NE(AnsiCompareStr("abc", "ABC"), 0);
  EXPECT_TRUE(AnsiSameText("\xC4rger", "\xE4RGER"));
  EXPECT_TRUE(AnsiStartsText("M\xDCL", "m\xFCller"));
  EXPECT_FALSE(AnsiStartsText("muller", "mu"));
  EXPECT_EQ(AnsiPos("lo", "Hello"), 4);
  EXPECT_TRUE(AnsiContainsText("Hello", "LL"));
  EXPECT_FALSE(AnsiContainsStr("Hello", "LL"));
}

TEST(Strings, Quoting) {
  EXPECT_EQ(QuotedStr("it's"), "'it''s'");
  EXPECT_EQ(AnsiQuotedStr("say \"hi\"", '"'), "\"say \"\"hi\"\"\"");
  struct Case {
    std::string src;
    std::string value;
    std::string rest;
  };
  const Case cases[] = {
      {"\"a\"\"b\" tail", "a\"b", " tail"},
      {"\"open", "open", ""},
      {"plain", "", "plain"},
      {"\"\"", "", ""},
  };
  for (const Case& c : cases) {
    std::string_view src = c.src;
    EXPECT_EQ(AnsiExtractQuotedStr(src, '"'), c.value) << c.src;
    EXPECT_EQ(src, c.rest) << c.src;
  }
  EXPECT_EQ(AnsiDequotedStr("'x''y'", '\''), "x'y");
  EXPECT_EQ(AnsiDequotedStr("'x' y", '\''), "'x' y");
  EXPECT_EQ(AnsiDequotedStr("xy", '\''), "xy");
}

TEST(Strings, StringReplace) {
  EXPECT_EQ(StringReplace("a-b-c", "-", "+", rfNone), "a+b-c");
  EXPECT_EQ(StringReplace("a-b-c", "-", "+", rfReplaceAll), "a+b+c");
  EXPECT_EQ(StringReplace("Ab ab AB", "ab", "x", rfReplaceAll | rfIgnoreCase), "x x x");
  EXPECT_EQ(StringReplace("aaa", "a", "aa", rfReplaceAll), "aaaaaa");
  EXPECT_EQ(StringReplace("abc", "", "x", rfReplaceAll), "abc");
  EXPECT_EQ(LastDelimiter("\\:", "C:\\dir\\file"), 7);
  EXPECT_EQ(LastDelimiter("/", "none"), 0);
  EXPECT_TRUE(IsDelimiter(",;", "a;b", 2));
  EXPECT_FALSE(IsDelimiter(",;", "a;b", 4));
}

TEST(Integers, ToText) {
  EXPECT_EQ(IntToStr(-42), "-42");
  EXPECT_EQ(IntToStr(std::int64_t{1} << 40), "1099511627776");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
  EXPECT_EQ(IntToHex(std::int64_t{-1}, 0), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(IntToHex(0, 0), "0");
}

TEST(Integers, StrToIntAcceptsDecimalAndHexadecimalWithin32Bits) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"123", true, 123},
      {"  -17", true, -17},
      {"+5", true, 5},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"99999999999", false, 0},
      {"$FF", true, 255},
      {"0x1f", true, 31},
      {"0XFFFFFFFF", true, -1},
      {"$100000000", false, 0},
      {"-$10", true, -16},
      {"12 ", false, 0},
      {"1.5", false, 0},
      {"", false, 0},
      {" ", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"0x", false, 0},
      {"abc", false, 0},
  };
  for (const Case& c : cases) {
    int v = 12345;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
      EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    } else {
      EXPECT_EQ(StrToIntDef(c.text, -99), -99) << c.text;
    }
  }
}

TEST(Integers, StrToIntRaisesTheConversionErrorWithTheText) {
  try {
    StrToInt("99999999999");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "'99999999999' is not a valid integer value");
  }
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(StrToInt64Def("9223372036854775808", 7), 7);
  EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
}

TEST(Integers, RoundIsHalfToEven) {
  const std::pair<double, std::int64_t> cases[] = {
      {88.5, 88}, {74.5, 74}, {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3},
  };
  for (auto [v, r] : cases) EXPECT_EQ(Round(v), r) << v;
  EXPECT_EQ(Trunc(-2.9), -2);
  EXPECT_EQ(Trunc(2.9), 2);
}

TEST(Integers, RandomStaysInRangeAndRepeatsWithTheSameSeed) {
  SetRandSeed(42);
  std::vector<int> first;
  for (int i = 0; i < 200; ++i) first.push_back(Random(10));
  SetRandSeed(42);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(Random(10), first[i]);
  EXPECT_EQ(*std::min_element(first.begin(), first.end()), 0);
  EXPECT_EQ(*std::max_element(first.begin(), first.end()), 9);
  EXPECT_EQ(Random(0), 0);
  for (int i = 0; i < 100; ++i) {
    const double r = Random();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
  }
  Randomize();
}

TEST(Errors, ExceptionsCarryTheirMessageAndCode) {
  try {
    throw EListError(SListIndexError, {5});
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "List index out of bounds (5)");
    EXPECT_STREQ(e.what(), "List index out of bounds (5)");
    EXPECT_EQ(e.HelpContext, 0);
  }
  EXPECT_THROW(Abort(), EAbort);
  try {
    Abort();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Operation aborted");
  }
  try {
    RaiseLastOSError(2);
  } catch (const EOSError& e) {
    EXPECT_EQ(e.ErrorCode, 2u);
    EXPECT_EQ(e.Message.rfind("System Error.  Code: 2.\r\n", 0), 0u) << e.Message;
    EXPECT_GT(e.Message.size(), 25u);  // the system's own text follows
  }
  try {
    RaiseLastOSError(0);
  } catch (const EOSError& e) {
    EXPECT_EQ(e.Message, "A call to an OS function failed");
  }
  EXPECT_FALSE(SysErrorMessage(2).empty());
  EXPECT_NE(SysErrorMessage(2).back(), '\n');
}

TEST(Errors, StreamErrorsShareABase) {
  EXPECT_THROW(throw EReadError(SReadError), EFilerError);
  EXPECT_THROW(throw EFOpenError("x"), EStreamError);
  EXPECT_THROW(throw EFCreateError("x"), EFileStreamError);
}

class TPoint3 : public TPersistent {
 public:
  int x = 0;
  void Assign(TPersistent* source) override {
    if (auto* p = dynamic_cast<TPoint3*>(source)) {
      x = p->x;
      return;
    }
    TPersistent::Assign(source);
  }
};
class TOther : public TPersistent {};

TEST(Objects, AssignFallsBackToTheCannotAssignError) {
  TPoint3 a, b;
  b.x = 4;
  a.Assign(&b);
  EXPECT_EQ(a.x, 4);
  TOther other;
  try {
    a.Assign(&other);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "Cannot assign a TOther to a TPoint3");
  }
  try {
    a.Assign(nullptr);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "Cannot assign a nil to a TPoint3");
  }
  EXPECT_EQ(a.ClassName(), "TPoint3");
}

TEST(SystemVersion, ReadsTheSystemAndTakesAReplacementForTests) {
  const TWin32Version system = Win32Version();
  EXPECT_TRUE(system.Platform == VER_PLATFORM_NT_ || system.Platform == VER_PLATFORM_WINDOWS_);
  EXPECT_GE(system.Major, 4);
  const TWin32Version me{VER_PLATFORM_WINDOWS_, 4, 90, 3000, " "};
  SetWin32Version(&me);
  EXPECT_EQ(Win32Version().Platform, VER_PLATFORM_WINDOWS_);
  EXPECT_TRUE(Win32Version().AtLeast(4, 90));
  EXPECT_FALSE(Win32Version().AtLeast(5, 0));
  EXPECT_TRUE(Win32Version().AtLeast(4, 10));
  SetWin32Version(nullptr);
  EXPECT_EQ(Win32Version().Major, system.Major);
  EXPECT_EQ(Win32Version().Minor, system.Minor);
}

}  // namespace
}  // namespace classlib
