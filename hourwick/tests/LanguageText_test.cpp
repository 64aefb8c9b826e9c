#include "LanguageText.h"

#include <gtest/gtest.h>

namespace hourwick {
namespace {

TEST(LanguageModules, TheThreeLetterNameFirstThenTheTwoLetterOne) {
  EXPECT_EQ(LanguageModuleNames("C:\\Tools\\timer.exe", "DEU"),
            (std::vector<std::string>{"C:\\Tools\\timer.DEU", "C:\\Tools\\timer.DE"}));
  EXPECT_EQ(LanguageModuleNames("C:\\Tools\\timer.exe", "EN"), (std::vector<std::string>{"C:\\Tools\\timer.EN"}));
  EXPECT_TRUE(LanguageModuleNames("C:\\Tools\\timer", "DEU").empty());
  EXPECT_TRUE(LanguageModuleNames("C:\\v1.2\\timer", "DEU").empty());
  EXPECT_TRUE(LanguageModuleNames("C:\\Tools\\timer.exe", "").empty());
}

TEST(LanguageTexts, ATranslationMustTakeTheSameArguments) {
  struct Case {
    const char* builtIn;
    const char* moduleText;
    bool accepted;
  } cases[] = {
      {"Statistics for %s", "Statistik f\xfcr %s", true},
      {"%.3d hours %.2d minutes", "%.3d Stunden %.2d Minuten", true},
      {"%.3d hours %.2d minutes  ( %.2dh %.2dm /day )", "%.3d Std. %.2d Min.  ( %.2dh %.2dm /Tag )", true},
      {"Projectname", "Projektname", true},
      {"Weekday", "100%% Wochentag", true},
      // Fewer, more or other arguments would read what is not there.
      {"Statistics for %s", "Statistik f\xfcr %s %s", false},
      {"Statistics for %s", "Statistik f\xfcr %d", false},
      {"Projectname", "Projekt%s", false},
      {"%.3d hours %.2d minutes", "%.3d Stunden", false},
      {"%.3d hours %.2d minutes", "%*d Stunden %.2d", false},
      {"Week from %s to %s", "Woche vom %1:s bis %0:s", false},
      {"Week from %s to %s", "Woche vom %s bis %", false},
      {"Week from %s to %s", "Woche vom %s bis %q", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AcceptedText(c.moduleText, c.builtIn), c.accepted ? c.moduleText : c.builtIn) << c.moduleText;
}

}  // namespace
}  // namespace hourwick
