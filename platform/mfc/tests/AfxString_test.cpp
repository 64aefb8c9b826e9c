#include "AfxString.h"

#include <gtest/gtest.h>

TEST(CStringTest, PositionsAreClampedToTheText) {
  const CString s("birthday");
  EXPECT_EQ(s.Mid(5), "day");
  EXPECT_EQ(s.Mid(20), "");
  EXPECT_EQ(s.Mid(-3, 5), "birth");
  EXPECT_EQ(s.Mid(5, 100), "day");
  EXPECT_EQ(s.Left(-1), "");
  EXPECT_EQ(s.Left(99), "birthday");
  EXPECT_EQ(s.Right(3), "day");
  EXPECT_EQ(s.Right(99), "birthday");
  EXPECT_EQ(s.GetAt(8), '\0');
  EXPECT_EQ(s.GetAt(-1), '\0');
}

TEST(CStringTest, FindsFromAStartAndBackwards) {
  const CString s("01.02.1980");
  EXPECT_EQ(s.Find('.'), 2);
  EXPECT_EQ(s.Find('.', 3), 5);
  EXPECT_EQ(s.Find('.', 6), -1);
  EXPECT_EQ(s.Find('.', 99), -1);
  EXPECT_EQ(s.Find(CString("19")), 6);
  EXPECT_EQ(s.Find(CString(""), 11), -1);
  EXPECT_EQ(s.ReverseFind('.'), 5);
  EXPECT_EQ(CString("x").ReverseFind('.'), -1);
}

TEST(CStringTest, InsertDeleteAndReplaceEdit) {
  CString s("1.2.1980");
  EXPECT_EQ(s.Insert(0, '0'), 9);
  EXPECT_EQ(s.Insert(3, "0"), 10);
  EXPECT_EQ(s, "01.02.1980");
  EXPECT_EQ(s.Insert(99, "!"), 11);
  EXPECT_EQ(s.Delete(10, 5), 10);
  EXPECT_EQ(s.Delete(99), 10);
  EXPECT_EQ(s.Delete(0, 3), 7);
  EXPECT_EQ(s, "02.1980");
  CString r("a&b&c");
  EXPECT_EQ(r.Replace("&", "&amp;"), 2);
  EXPECT_EQ(r, "a&amp;b&amp;c");
  EXPECT_EQ(r.Replace("", "x"), 0);
  EXPECT_EQ(r.Replace('a', 'A'), 3);
}

TEST(CStringTest, TrimsBlanksAtEitherEnd) {
  CString s(" \t Anna \r\n");
  EXPECT_EQ(CString(s).TrimLeft(), "Anna \r\n");
  EXPECT_EQ(CString(s).TrimRight(), " \t Anna");
  EXPECT_EQ(s.Trim(), "Anna");
  EXPECT_EQ(CString("   ").Trim(), "");
}

// Case folding is code page 1252 everywhere, not the C library's locale.
TEST(CStringTest, FoldsCaseByCodePage1252) {
  CString s("GRO\xDF" "MUTTER \xC4\xD6\xDC \x8A\x9F \xD7");
  s.MakeLower();
  EXPECT_EQ(s, "gro\xDF" "mutter \xE4\xF6\xFC \x9A\xFF \xD7");
  EXPECT_EQ(CString("Gro\xDFmutter").CompareNoCase("GRO\xDFMUTTER"), 0);
  EXPECT_EQ(CString("\xC4pfel").CompareNoCase("\xE4PFEL"), 0);
  EXPECT_LT(CString("anna").CompareNoCase("ANNAB"), 0);
  EXPECT_GT(CString("b").CompareNoCase("A"), 0);
  EXPECT_EQ(CString("\xE4\xDF").MakeUpper(), "\xC4\xDF");
}

TEST(CStringTest, FormatsPrintfDirectivesWithTextArguments) {
  CString s;
  s.Format("%s is %d (%c) %s", CString("Anna"), 42, 'x', std::string("std"));
  EXPECT_EQ(s, "Anna is 42 (x) std");
  s.AppendFormat("%03d", 7);
  EXPECT_EQ(s, "Anna is 42 (x) std007");
  s.Format("%s", "");
  EXPECT_TRUE(s.IsEmpty());
}
