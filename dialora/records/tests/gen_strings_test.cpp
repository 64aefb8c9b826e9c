#include "gen_strings.h"

#include <gtest/gtest.h>

#include <classlib/Classes.h>
#include <classlib/SysUtils.h>

#include <vector>

namespace dialora {
namespace {

std::vector<std::string> Items(const classlib::TStrings& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list[i]);
  return items;
}

using V = std::vector<std::string>;

TEST(SplitQuoted, Items) {
  struct Case {
    const char* text;
    V expected;
  } cases[] = {
      {R"(a|"b|c"|d)", {"a", "b|c", "d"}},
      {R"("a""b")", {"a\"b"}},
      {"a|", {"a", ""}},
      {"a||b", {"a", "", "b"}},
      {"", {}},
      {"|", {"", ""}},
      {R"(""|b)", {"", "b"}},
      {R"("a"x|b)", {"ax|b"}},  // a quote before another character is dropped
      {R"("open|end)", {"open|end"}},
  };
  for (const auto& c : cases) {
    classlib::TStringList list;
    SplitQuoted(list, c.text, '|');
    EXPECT_EQ(Items(list), c.expected) << c.text;
  }
}

TEST(SplitQuoted, AppendsToWhatTheListHolds) {
  classlib::TStringList list;
  list.Add("kept");
  SplitQuoted(list, "x,y", ',');
  EXPECT_EQ(Items(list), (V{"kept", "x", "y"}));
}

TEST(SplitQuoted, QuoteInsideAnUnquotedItemIsAnError) {
  for (auto [text, pos] : {std::pair{"x\"y", 2}, {"ab|cd\"", 6}}) {
    classlib::TStringList list;
    try {
      SplitQuoted(list, text, '|');
      ADD_FAILURE() << text;
    } catch (const classlib::EConvertError& e) {
      EXPECT_EQ(e.Message, "Unmatched double quote in string at pos " + std::to_string(pos));
    }
  }
}

TEST(SplitQuoted, QuoteItemReadsBackAsOneItem) {
  for (const char* item : {"plain", "with|bar", "say \"hi\"", "\"", " lead", "trail ", ""}) {
    classlib::TStringList list;
    SplitQuoted(list, QuoteItem(item, '|') + "|z", '|');
    EXPECT_EQ(Items(list), (V{item, "z"})) << item;
  }
  EXPECT_EQ(QuoteItem("plain", '|'), "plain");
}

TEST(SetDelimitedText, ReadsLikeCommaText) {
  struct Case {
    const char* text;
    V expected;
  } cases[] = {
      {R"(  a, "b c" ,d)", {"a", "b c", "d"}},
      {"a b", {"a", "b"}},
      {R"("x""y";z)", {"x\"y", "z"}},
      {"a;;b", {"a", "", "b"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    classlib::TStringList list;
    list.Add("first");
    SetDelimitedText(list, c.text, c.text[0] && std::string(c.text).find(';') != std::string::npos ? ';' : ',');
    V expected{"first"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(Items(list), expected) << c.text;
  }
}

TEST(StripAmpersand, RemovesTheFirst) {
  EXPECT_EQ(StripAmpersand("&Save && exit"), "Save && exit");
  EXPECT_EQ(StripAmpersand("none"), "none");
}

}  // namespace
}  // namespace dialora
