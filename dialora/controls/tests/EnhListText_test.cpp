// The list views' comparisons, typed-text search and settings number lists,
// without a window.
#include "EnhListText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace classlib;
using namespace dialora;

namespace {

TFormatSettings English() {
  TFormatSettings s;
  s.ThousandSeparator = ',';
  s.DecimalSeparator = '.';
  s.DateSeparator = '/';
  s.TimeSeparator = ':';
  s.ShortDateFormat = "M/d/yyyy";
  return s;
}

TFormatSettings German() {
  TFormatSettings s;
  s.ThousandSeparator = '.';
  s.DecimalSeparator = ',';
  s.DateSeparator = '.';
  s.TimeSeparator = ':';
  s.ShortDateFormat = "dd.MM.yyyy";
  return s;
}

std::vector<std::string> SmartSorted(std::vector<std::string> texts, const TFormatSettings& s) {
  std::stable_sort(texts.begin(), texts.end(),
                   [&](const std::string& a, const std::string& b) { return SmartCompare(a, b, s) < 0; });
  return texts;
}

TEST(EnhListText, ReadsNumbersAsTheSmartSortDoes) {
  struct Case {
    const char* text;
    bool german;
    bool number;
    double value;
  } cases[] = {
      {"10", false, true, 10},
      {"-2.5", false, true, -2.5},
      {"1,234.5", false, true, 1234.5},
      {"12 kg", false, true, 12},
      {"1.234,5", true, true, 1234.5},
      {"2,5", true, true, 2.5},
      // The runtime's own reading comes first, whatever the locale.
      {"1.5", true, true, 1.5},
      {"", false, false, 0},
      {" 7", false, false, 0},
      {"12kg", false, false, 0},
      {"abc", false, false, 0},
  };
  for (const Case& c : cases) {
    double value = -99;
    EXPECT_EQ(ReadSortNumber(c.text, value, c.german ? German() : English()), c.number) << c.text;
    if (c.number) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
  }
}

TEST(EnhListText, ReadsDatesOnlyWithTwoSeparatorsOrOneAtTheEnd) {
  const TFormatSettings s = English();
  TDateTime v = 0;
  EXPECT_TRUE(ReadSortDateTime("12/24/2020", v, s));
  EXPECT_DOUBLE_EQ(v, EncodeDate(2020, 12, 24));
  EXPECT_TRUE(ReadSortDateTime("12:30", v, s));
  EXPECT_DOUBLE_EQ(v, EncodeTime(12, 30, 0, 0));
  EXPECT_TRUE(ReadSortDateTime("1/2/2021 6:00", v, s));
  EXPECT_DOUBLE_EQ(v, EncodeDate(2021, 1, 2) + EncodeTime(6, 0, 0, 0));
  // One separator in the middle is a fraction, not a date.
  EXPECT_FALSE(ReadSortDateTime("3/4", v, s));
  EXPECT_FALSE(ReadSortDateTime("2/30/2020", v, s));
  EXPECT_FALSE(ReadSortDateTime("plain", v, s));
}

TEST(EnhListText, SmartCompareOrdersDatesNumbersThenTexts) {
  const TFormatSettings s = English();
  EXPECT_EQ(SmartSorted({"2", "10", "9"}, s), (std::vector<std::string>{"2", "9", "10"}));
  EXPECT_EQ(SmartSorted({"12 kg", "3 kg"}, s), (std::vector<std::string>{"3 kg", "12 kg"}));
  EXPECT_EQ(SmartSorted({"1/5/2021", "12/24/2020", "3/1/2020"}, s),
            (std::vector<std::string>{"3/1/2020", "12/24/2020", "1/5/2021"}));
  EXPECT_EQ(SmartSorted({"1,234.5", "999"}, s), (std::vector<std::string>{"999", "1,234.5"}));
  EXPECT_EQ(SmartSorted({"9:05", "10:00", "8:59"}, s), (std::vector<std::string>{"8:59", "9:05", "10:00"}));
  // A number against a word: the texts decide.
  EXPECT_EQ(SmartCompare("10", "10", s), 0);
  EXPECT_EQ(SmartCompare("b", "a", s), 1);
  EXPECT_EQ(SmartCompare("10", "9", s), 1);
}

TEST(EnhListText, HandlerComparisonsCountWhatDoesNotReadAsZero) {
  const TFormatSettings s = English();
  EXPECT_EQ(NumericCompare("x", "0", s), 0);
  EXPECT_EQ(NumericCompare("x", "-1", s), 1);
  EXPECT_EQ(NumericCompare("2", "10", s), -1);
  EXPECT_EQ(DateTimeCompare("none", "12/30/1899", s), 0);
  EXPECT_EQ(DateTimeCompare("1/1/2000", "12/31/1999", s), 1);
}

TEST(EnhListText, SettingsNumberLists) {
  EXPECT_EQ(JoinNumbers({100, 50, -2}), "100,50,-2");
  EXPECT_EQ(JoinNumbers({}), "");
  using Widths = std::vector<std::optional<int>>;
  EXPECT_EQ(ReadWidthList("100,50", 3), (Widths{100, 50}));
  EXPECT_EQ(ReadWidthList("100,50,70,80", 2), (Widths{100, 50}));
  EXPECT_EQ(ReadWidthList("0x10", 1), (Widths{16}));
  EXPECT_TRUE(ReadWidthList("", 3).empty());
  EXPECT_EQ(ReadWidthList("100,wide,-2", 3), (Widths{100, std::nullopt, -2})) << "a damaged entry is left out";
  EXPECT_EQ(ReadOrderList("2,x,1", 3), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(ReadOrderList("2,0,1,5", 3), (std::vector<int>{2, 0, 1}));
}

TEST(EnhListText, TypedSearchStartsAfterTheFocusAndWraps) {
  const std::vector<std::string> items{"Anna", "Bert", "Abel", "Carl"};
  auto startsWithA = [&](int i) { return items[static_cast<size_t>(i)][0] == 'A'; };
  EXPECT_EQ(FindNextItem(4, -1, startsWithA), 2) << "nothing focused: from the second item";
  EXPECT_EQ(FindNextItem(1, -1, startsWithA), 0);
  EXPECT_EQ(FindNextItem(4, 0, startsWithA), 2);
  EXPECT_EQ(FindNextItem(4, 2, startsWithA), 0);
  EXPECT_EQ(FindNextItem(4, 1, [](int) { return false; }), -1);
  EXPECT_EQ(FindNextItem(0, -1, startsWithA), -1);
}

}  // namespace

namespace {

TEST(EnhListText, ExtendedStylesMapToTheWindowsBitsAndUnderliningNeedsActivation) {
  EXPECT_EQ(ExtendedStyleBits({lvxGridLines, lvxOneClickActivate}), 0x41u);
  EXPECT_EQ(ExtendedStyleBits({lvxInfoTip, lvxLabelTip}), 0x4400u);
  EXPECT_EQ(ExtendedStylesOf(0x4421 | 0x200), (TLVExtendedStyles{lvxGridLines, lvxFullRowSelect, lvxInfoTip, lvxLabelTip}));
  struct Case {
    TLVExtendedStyles given, stored;
  } cases[] = {
      {{lvxUnderlineCold}, {lvxUnderlineCold, lvxOneClickActivate}},
      {{lvxUnderlineHot}, {lvxUnderlineHot, lvxOneClickActivate}},
      {{lvxUnderlineHot, lvxTwoClickActivate}, {lvxUnderlineHot, lvxTwoClickActivate}},
      {{lvxUnderlineCold, lvxTwoClickActivate}, {lvxUnderlineCold, lvxTwoClickActivate, lvxOneClickActivate}},
      {{lvxGridLines}, {lvxGridLines}},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeExtendedStyles(c.given), c.stored) << c.given.Bits();
}

}  // namespace
