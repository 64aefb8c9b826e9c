#include "BirthdayStrings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "BirthdayTesting.h"

TEST(BirthdayStringsTest, TheResourceScriptIsGeneratedFromTheTable) {
  EXPECT_EQ(bdtest::ReadBytes(bdtest::SourceFile("BirthdayStrings.rc")), BirthdayStringsRc())
      << "regenerate it: build/native/birthday/birthday_rcgen > birthday/BirthdayStrings.rc";
}

// Under Wine the texts come from the compiled string table, so this checks
// the resource script, its code page and the layer's choice of language.
TEST(BirthdayStringsTest, EveryIdLoadsInTheUserInterfaceLanguage) {
  const struct {
    unsigned ui, table;
  } cases[] = {{0x0407, kBirthdayLangGerman}, {0x0409, kBirthdayLangEnglish}, {0x040C, kBirthdayLangEnglish}};
  for (const auto& c : cases) {
    bdtest::ScopedUILanguage ui(c.ui);
    for (const BirthdayString& s : BirthdayStrings()) {
      std::string want;
      ASSERT_TRUE(BirthdayStringText(s.Id, c.table, want));
      CString got;
      EXPECT_TRUE(got.LoadString(s.Id)) << s.Id;
      EXPECT_EQ(got.Str(), want) << "string " << s.Id << " under " << std::hex << c.ui;
    }
  }
}

#ifdef _WIN32
TEST(BirthdayStringsTest, Language1051HoldsTheEnglishTexts) {
  for (const BirthdayString& s : BirthdayStrings()) {
    std::string want;
    BirthdayStringText(s.Id, kBirthdayLangEnglish, want);
    CString got;
    EXPECT_TRUE(AfxLoadStringLanguage(s.Id, 1051, got)) << s.Id;
    EXPECT_EQ(got.Str(), want) << s.Id;
  }
}
#endif

TEST(BirthdayStringsTest, TextsKeepTheirOwnSpellingAndBytes) {
  bdtest::ScopedUILanguage ui(0x0407);
  CString s;
  s.LoadString(101);
  EXPECT_EQ(s, "&\xDC" "ber birthday reminder...");
  s.LoadString(124);
  EXPECT_EQ(s.Right(10), "gehenlost.");
  s.LoadString(136);
  EXPECT_NE(s.Find("Gro\xDF" "mutter"), -1);
  s.LoadString(149);
  EXPECT_EQ(s, "Kann \\\"%s\\\" nicht aus der Registry l\xF6schen!");
  bdtest::ScopedUILanguage english(0x0409);
  s.LoadString(128);
  EXPECT_EQ(s.Right(38), "Current Version\\Run\\RAzirevozodizarera");
  s.LoadString(148);
  CString title;
  title.Format(s.GetString(), "27.12.2026");
  EXPECT_EQ(title, "Nightloom birthday reminder - 27.12.2026");
}

// Run by ctest a second time under a German and a French locale (LC_ALL),
// which Wine turns into the user's interface language: the program's own
// choice of language, with nothing set by the test.
TEST(BirthdayStringsTest, TheSystemsLanguageChoosesTheTable) {
  const char* expected = std::getenv("BIRTHDAY_EXPECT_TABLE");
  if (!expected) GTEST_SKIP() << "runs only with BIRTHDAY_EXPECT_TABLE set";
  const unsigned table = static_cast<unsigned>(std::atoi(expected));
  EXPECT_EQ(AfxGetResourceLanguage(), table);
  for (const BirthdayString& s : BirthdayStrings()) {
    std::string want;
    BirthdayStringText(s.Id, table, want);
    CString got;
    EXPECT_TRUE(got.LoadString(s.Id)) << s.Id;
    EXPECT_EQ(got.Str(), want) << s.Id;
  }
}
