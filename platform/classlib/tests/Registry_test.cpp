#include "classlib/Registry.h"

#include <gtest/gtest.h>

namespace {

using namespace classlib;

const char* const kBase = "\\Software\\ClasslibRegistryTest";

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { TRegistry().DeleteKey(kBase); }
  void TearDown() override { TRegistry().DeleteKey(kBase); }
};

TEST_F(RegistryTest, TypedValuesReadBackAndRefuseOtherTypes) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(std::string(kBase) + "\\Values", true));
  EXPECT_EQ(reg.CurrentPath(), "Software\\ClasslibRegistryTest\\Values");
  reg.WriteString("Text", "Hourwick \"1.4\"");
  reg.WriteString("Empty", "");
  reg.WriteString("", "the default value");
  reg.WriteInteger("Number", -42);
  reg.WriteBool("Flag", true);
  const unsigned char bytes[] = {1, 2, 3, 4, 5};
  reg.WriteBinaryData("Blob", bytes, sizeof bytes);
  reg.CloseKey();

  ASSERT_TRUE(reg.OpenKeyReadOnly(std::string(kBase) + "\\Values"));
  EXPECT_EQ(reg.ReadString("text"), "Hourwick \"1.4\"");
  EXPECT_EQ(reg.ReadString("Empty"), "");
  EXPECT_EQ(reg.ReadString("Missing"), "");
  EXPECT_EQ(reg.ReadString(""), "the default value");
  EXPECT_EQ(reg.ReadInteger("Number"), -42);
  EXPECT_TRUE(reg.ReadBool("Flag"));
  EXPECT_TRUE(reg.ValueExists("NUMBER"));
  EXPECT_FALSE(reg.ValueExists("Missing"));
  TRegDataInfo info;
  ASSERT_TRUE(reg.GetDataInfo("Blob", info));
  EXPECT_EQ(info.RegData, rdBinary);
  EXPECT_EQ(info.DataSize, 5);
  EXPECT_EQ(reg.GetDataSize("Missing"), -1);

  // Data shorter than the buffer fill its start; longer data raise.
  unsigned char buf[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(reg.ReadBinaryData("Blob", buf, sizeof buf), 5);
  EXPECT_EQ(buf[4], 5);
  EXPECT_EQ(buf[5], 9);
  unsigned char small[4];
  EXPECT_THROW(reg.ReadBinaryData("Blob", small, sizeof small), ERegistryException);
  EXPECT_EQ(reg.ReadBinaryData("Missing", small, sizeof small), 0);

  struct Case {
    const char* what;
    std::function<void()> read;
    const char* message;
  };
  const Case errors[] = {
      {"integer from text", [&] { reg.ReadInteger("Text"); }, "Invalid data type for 'Text'"},
      {"missing integer", [&] { reg.ReadInteger("Missing"); }, "Failed to get data for 'Missing'"},
      {"text from integer", [&] { reg.ReadString("Number"); }, "Invalid data type for 'Number'"},
      {"binary from text", [&] { reg.ReadBinaryData("Text", buf, sizeof buf); }, "Invalid data type for 'Text'"},
      {"write read-only", [&] { reg.WriteString("X", "y"); }, "Failed to set data for 'X'"},
  };
  for (const Case& c : errors) {
    try {
      c.read();
      ADD_FAILURE() << c.what;
    } catch (const ERegistryException& e) {
      EXPECT_EQ(e.Message, c.message) << c.what;
    }
  }
}

TEST_F(RegistryTest, KeysAndNamesAreListedAndDeletedWithTheirSubkeys) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(kBase, true));
  ASSERT_TRUE(reg.OpenKey("Child\\Grandchild", true));  // relative to the open key
  EXPECT_EQ(reg.CurrentPath(), "Software\\ClasslibRegistryTest\\Child\\Grandchild");
  reg.WriteString("A", "1");
  ASSERT_TRUE(reg.OpenKey(kBase, false));
  reg.CreateKey("Other");
  reg.WriteString("F1", "x");
  reg.WriteString("F0", "y");
  TStringList names;
  reg.GetKeyNames(&names);
  names.Sort();
  EXPECT_EQ(names.GetCommaText(), "Child,Other");
  reg.GetValueNames(&names);
  names.Sort();
  EXPECT_EQ(names.GetCommaText(), "F0,F1");
  EXPECT_TRUE(reg.HasSubKeys());
  EXPECT_TRUE(reg.KeyExists("Child\\Grandchild"));
  EXPECT_FALSE(reg.OpenKey("NoSuchKey", false));
  EXPECT_EQ(reg.CurrentPath(), "Software\\ClasslibRegistryTest");

  EXPECT_TRUE(reg.DeleteKey("Child"));
  EXPECT_FALSE(reg.KeyExists("Child"));
  EXPECT_TRUE(reg.DeleteValue("F1"));
  EXPECT_FALSE(reg.DeleteValue("F1"));
  reg.RenameValue("F0", "G0");
  EXPECT_EQ(reg.ReadString("G0"), "y");
}

TEST_F(RegistryTest, RegIniFileKeepsSectionsAsSubkeysAndValuesAsText) {
  {
    TRegIniFile ini(kBase);
    ini.WriteString("Main", "Caption", "Hourwick");
    ini.WriteString("Main", "Empty", "");
    ini.WriteString("Main", "Quoted", "\"kept\"");
    ini.WriteInteger("Main.Memo_LV_Lines", "Count", 3);
    ini.WriteBool("Main", "On", true);
  }
  TRegistry raw;
  ASSERT_TRUE(raw.OpenKeyReadOnly(std::string(kBase) + "\\Main.Memo_LV_Lines"));
  EXPECT_EQ(raw.GetDataType("Count"), rdString);
  EXPECT_EQ(raw.ReadString("Count"), "3");
  ASSERT_TRUE(raw.OpenKey(std::string(kBase) + "\\Main", true));
  raw.WriteString("Hex", "0x10");
  raw.WriteString("Junk", "ten");
  raw.WriteInteger("Dword", 7);

  TRegistryIniFile ini(kBase);
  TCustomIniFile& settings = ini;
  EXPECT_EQ(settings.ReadString("main", "caption", "-"), "Hourwick");
  EXPECT_EQ(settings.ReadString("Main", "Empty", "-"), "");
  EXPECT_EQ(settings.ReadString("Main", "Quoted", "-"), "\"kept\"");
  EXPECT_EQ(settings.ReadString("Main", "Missing", "-"), "-");
  EXPECT_EQ(settings.ReadString("NoSection", "Caption", "-"), "-");
  EXPECT_EQ(settings.ReadInteger("Main.Memo_LV_Lines", "Count", 0), 3);
  EXPECT_EQ(settings.ReadInteger("Main", "Hex", 0), 16);
  EXPECT_EQ(settings.ReadInteger("Main", "Junk", 5), 5);
  EXPECT_EQ(settings.ReadInteger("Main", "Dword", 0), 7);
  EXPECT_TRUE(settings.ReadBool("Main", "On", false));
  TStringList list;
  settings.ReadSections(&list);
  list.Sort();
  EXPECT_EQ(list.GetCommaText(), "Main,Main.Memo_LV_Lines");
  settings.ReadSectionValues("Main.Memo_LV_Lines", &list);
  EXPECT_EQ(list.GetText(), "Count=3\r\n");
  EXPECT_TRUE(settings.ValueExists("Main", "Caption"));
  settings.DeleteKey("Main", "Caption");
  EXPECT_FALSE(settings.ValueExists("Main", "Caption"));
  settings.EraseSection("Main.Memo_LV_Lines");
  EXPECT_FALSE(settings.SectionExists("Main.Memo_LV_Lines"));
}

}  // namespace
