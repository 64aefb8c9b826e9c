#include "classlib/IniFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

using namespace classlib;

std::string ReadAll(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::string& name, const std::string& text) {
  std::ofstream out(name, std::ios::binary);
  out << text;
}

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = ExpandFileName("ini_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                           ".ini");
    DeleteFile(name_);
  }
  void TearDown() override { DeleteFile(name_); }
  std::string name_;
};

TEST_F(IniFileTest, ReadsWithTheProfileRules) {
  WriteAll(name_,
           "; a comment before any section\r\n"
           "[Main]\r\n"
           "  Width = 640  \r\n"
           "Quoted=\"  padded  \"\r\n"
           "Single='y'\r\n"
           "Nested=\"'x'\"\r\n"
           "Half=\"open\r\n"
           "Empty=\r\n"
           "Hex=0x1F\r\n"
           "Word=abc\r\n"
           "; comment=not a key\r\n"
           "just a line\r\n"
           "width=second one\n"
           "[ other ]\n"
           "Bool=2\r"
           "Zero=0\n");
  TIniFile ini(name_);
  struct Case {
    const char* section;
    const char* ident;
    const char* expected;
  };
  const Case cases[] = {
      {"main", "WIDTH", "640"},       {"Main", "Quoted", "  padded  "}, {"Main", "Single", "y"},
      {"Main", "Nested", "'x'"},      {"Main", "Half", "\"open"},       {"Main", "Empty", ""},
      {"Main", "comment", "default"}, {"Main", "Missing", "default"},   {"Missing", "Width", "default"},
      {"Other", "Bool", "2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ini.ReadString(c.section, c.ident, "default"), c.expected) << c.section << "/" << c.ident;
  EXPECT_EQ(ini.ReadInteger("Main", "Width", 0), 640);
  EXPECT_EQ(ini.ReadInteger("Main", "Hex", 0), 31);
  EXPECT_EQ(ini.ReadInteger("Main", "Word", 7), 7);
  EXPECT_EQ(ini.ReadInteger("Main", "Empty", 7), 7);
  EXPECT_TRUE(ini.ReadBool("Other", "Bool", false));
  EXPECT_FALSE(ini.ReadBool("Other", "Zero", true));
  EXPECT_TRUE(ini.ReadBool("Other", "Missing", true));

  TStringList list;
  ini.ReadSections(&list);
  EXPECT_EQ(list.GetText(), "Main\r\nother\r\n");
  ini.ReadSection("MAIN", &list);
  EXPECT_EQ(list.Count(), 8);  // the second "width" is hidden by the first
  EXPECT_EQ(list.Get(0), "Width");
  ini.ReadSectionValues("Main", &list);
  EXPECT_EQ(list.Get(1), "Quoted=  padded  ");
  EXPECT_TRUE(ini.SectionExists("other"));
  EXPECT_FALSE(ini.SectionExists("none"));
  EXPECT_TRUE(ini.ValueExists("Main", "empty"));
  EXPECT_FALSE(ini.ValueExists("Main", "comment"));
}

TEST_F(IniFileTest, WritesReadBackAndKeepOtherLines) {
  WriteAll(name_, "; settings\r\n[Main]\r\nKeep = me ; spaced\r\nOld=1\r\n\r\n[Tail]\r\nX=1\r\n");
  {
    TIniFile ini(name_);
    ini.WriteString("main", "old", "2");
    ini.WriteString("Main", "New", "\" >\"");
    ini.WriteString("Main", "Blank", "");
    ini.WriteInteger("Fresh", "Count", -5);
    ini.WriteBool("Fresh", "On", true);
    ini.WriteString("Fresh", "Broken", "a\r\n[Injected]\r\nb");
  }
  EXPECT_EQ(ReadAll(name_),
            "; settings\r\n[Main]\r\nKeep = me ; spaced\r\nOld=2\r\nNew=\" >\"\r\nBlank=\r\n\r\n[Tail]\r\nX=1\r\n"
            "\r\n[Fresh]\r\nCount=-5\r\nOn=1\r\nBroken=a  [Injected]  b\r\n");
  TIniFile again(name_);
  EXPECT_EQ(again.ReadString("Main", "New", ""), " >");
  EXPECT_EQ(again.ReadString("Main", "Blank", "default"), "");
  EXPECT_EQ(again.ReadInteger("Fresh", "Count", 0), -5);
  EXPECT_TRUE(again.ReadBool("Fresh", "On", false));
  EXPECT_FALSE(again.SectionExists("Injected"));
  EXPECT_EQ(again.ReadString("Nowhere", "Key", "missing"), "missing");

  again.DeleteKey("Main", "Keep");
  again.EraseSection("tail");
  EXPECT_EQ(ReadAll(name_),
            "; settings\r\n[Main]\r\nOld=2\r\nNew=\" >\"\r\nBlank=\r\n\r\n"
            "[Fresh]\r\nCount=-5\r\nOn=1\r\nBroken=a  [Injected]  b\r\n");
}

TEST_F(IniFileTest, WritesOnlyWhenAValueChangesAndSharesWhatItRead) {
  TIniFile a(name_);
  a.WriteString("S", "K", "v");
  std::string before = ReadAll(name_);
  WriteAll(name_, before + "; touched\r\n");
  a.WriteString("S", "K", "v");  // unchanged: the file is left alone
  EXPECT_EQ(ReadAll(name_), before + "; touched\r\n");

  // Another object on the same file sees the change at once.
  TIniFile b(name_);
  a.WriteString("S", "K", "w");
  EXPECT_EQ(b.ReadString("S", "K", ""), "w");
  // A change made by another program meanwhile is kept by the next write.
  WriteAll(name_, ReadAll(name_) + "[Other]\r\nZ=9\r\n");
  b.WriteString("S", "L", "x");
  TIniFile c(name_);
  EXPECT_EQ(c.ReadString("Other", "Z", ""), "9");
  EXPECT_EQ(c.ReadString("S", "L", ""), "x");
}

TEST_F(IniFileTest, AFailedWriteRaisesAndChangesNothing) {
  std::string missingDir = ExpandFileName("no_such_dir_for_ini") + "/x.ini";
  TIniFile ini(missingDir);
  EXPECT_THROW(ini.WriteString("S", "K", "v"), EIniFileException);
  EXPECT_EQ(ini.ReadString("S", "K", "none"), "none");
}

TEST_F(IniFileTest, MemIniFileWritesAtUpdateFile) {
  WriteAll(name_, "[A]\r\nX=1\r\n");
  TMemIniFile mem(name_);
  mem.WriteString("A", "X", "2");
  mem.WriteString("B", "Y", "'q'");
  EXPECT_EQ(mem.ReadString("A", "X", ""), "2");
  EXPECT_EQ(mem.ReadString("B", "Y", ""), "q");
  EXPECT_EQ(ReadAll(name_), "[A]\r\nX=1\r\n");
  mem.UpdateFile();
  EXPECT_EQ(ReadAll(name_), "[A]\r\nX=2\r\n\r\n[B]\r\nY='q'\r\n");
  mem.EraseSection("B");
  mem.Reload();
  EXPECT_EQ(mem.ReadString("B", "Y", ""), "q");
}

}  // namespace
