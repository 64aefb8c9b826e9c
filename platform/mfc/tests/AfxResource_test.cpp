#include "AfxPrompt.h"
#include "AfxResource.h"
#include "AfxTime.h"

#include <gtest/gtest.h>

namespace {

// Restores the system's interface language after a test.
struct UILanguage {
  explicit UILanguage(unsigned language) { AfxSetUILanguage(language); }
  ~UILanguage() { AfxSetUILanguage(0); }
};

}  // namespace

TEST(AfxResourceTest, GermanOfAnyRegionGetsGermanAllOthersEnglish) {
  const struct {
    unsigned ui, resources;
  } cases[] = {
      {0x0407, kLangGerman},     // Germany
      {0x0807, kLangGerman},     // Switzerland
      {0x0C07, kLangGerman},     // Austria
      {0x0409, kLangEnglishUS},  // United States
      {0x0809, kLangEnglishUS},  // United Kingdom
      {0x040C, kLangEnglishUS},  // French
      {0x041B, kLangEnglishUS},  // Slovak
  };
  for (const auto& c : cases) {
    UILanguage ui(c.ui);
    EXPECT_EQ(AfxGetResourceLanguage(), c.resources) << std::hex << c.ui;
  }
}

TEST(AfxResourceTest, AnInstalledLoaderAnswersAndFallsBackToEnglish) {
  const AfxStringLoader previous = AfxSetStringLoader([](unsigned id, unsigned language, std::string& text) {
    if (id == 1) text = language == kLangGerman ? "Hallo" : "Hello";
    if (id == 2 && language == kLangEnglishUS) text = "only English";
    return !text.empty();
  });
  UILanguage ui(0x0407);
  CString s;
  EXPECT_TRUE(s.LoadString(1));
  EXPECT_EQ(s, "Hallo");
  EXPECT_TRUE(s.LoadString(2));
  EXPECT_EQ(s, "only English");
  EXPECT_FALSE(s.LoadString(3));
  EXPECT_TRUE(s.IsEmpty());
  AfxSetStringLoader(previous);
}

#ifdef _WIN32
// tests/mfc_test_strings.rc: id 7 in English, German and the English copy
// under 1051; id 23 (second block) in English only.
TEST(AfxResourceTest, LoadsTheModuleStringTableByLanguage) {
  CString s;
  EXPECT_TRUE(AfxLoadStringLanguage(7, kLangEnglishUS, s));
  EXPECT_EQ(s, "Open \"%s\"\n\tnow\\here");
  EXPECT_TRUE(AfxLoadStringLanguage(7, kLangGerman, s));
  EXPECT_EQ(s, "\xD6" "ffnen \"%s\"\n\tjetzt \xFC\xDF");
  EXPECT_TRUE(AfxLoadStringLanguage(7, 1051, s));
  EXPECT_EQ(s, "Open \"%s\"\n\tnow\\here");
  EXPECT_FALSE(AfxLoadStringLanguage(8, kLangEnglishUS, s));
  EXPECT_FALSE(AfxLoadStringLanguage(23, kLangGerman, s));
  {
    UILanguage ui(0x0407);
    EXPECT_TRUE(s.LoadString(23));
    EXPECT_EQ(s, "second block");
  }
  {
    UILanguage ui(0x040C);
    EXPECT_TRUE(s.LoadString(7));
    EXPECT_EQ(s, "Open \"%s\"\n\tnow\\here");
  }
}
#endif

TEST(CPromptScriptTest, AnswersInTurnThenWithTheDefaultButton) {
  CPromptScript script({PromptAnswerCancel});
  int dialog = 0;
  EXPECT_EQ(AfxShowPrompt("first", "cap", PromptOkCancel | PromptIconQuestion, PromptOwner::MainWindow),
            PromptAnswerCancel);
  EXPECT_EQ(AfxShowPrompt("second", "cap", PromptYesNo | PromptDefButton2, PromptOwner::Window, &dialog),
            PromptAnswerNo);
  EXPECT_EQ(AfxShowPrompt("third", "cap", PromptIconStop), PromptAnswerOk);
  ASSERT_EQ(script.Requests().size(), 3u);
  EXPECT_EQ(script.Requests()[0].Text, "first");
  EXPECT_EQ(script.Requests()[0].Style, PromptOkCancel | PromptIconQuestion);
  EXPECT_EQ(script.Requests()[0].Owner, PromptOwner::MainWindow);
  EXPECT_EQ(script.Requests()[1].Window, &dialog);
  EXPECT_EQ(script.Requests()[2].Owner, PromptOwner::None);
}

TEST(CTimeTest, NormalisesOutOfRangeDaysLikeMktime) {
  const CTime leapDay(2026, 2, 29, 0, 0, 0);
  EXPECT_EQ(leapDay.GetMonth(), 3);
  EXPECT_EQ(leapDay.GetDay(), 1);
  const CTime april31(2026, 4, 31, 0, 0, 0);
  EXPECT_EQ(april31.GetMonth(), 5);
  EXPECT_EQ(april31.GetDay(), 1);
  EXPECT_EQ(CTime(2024, 2, 29, 12, 0, 0).Format("%d.%m.%Y"), "29.02.2024");
}

TEST(CTimeTest, ReadsTheInstalledClock) {
  const CTime fixed(2030, 12, 31, 23, 59, 58);
  const AfxClock previous = AfxSetClock([&] { return fixed.GetTime(); });
  EXPECT_EQ(CTime::GetCurrentTime().GetTime(), fixed.GetTime());
  EXPECT_EQ(CTime::GetCurrentTime().GetYear(), 2030);
  AfxSetClock(previous);
  EXPECT_NE(CTime::GetCurrentTime().GetYear(), 2030);
}
