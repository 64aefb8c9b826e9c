// The search over a small letter tree: which address each pattern and option
// finds from where, whole words at every occurrence, link nodes tested once,
// wrap, the fields and categories searched, and the history's form.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ab_CategoryObj.h"
#include "ab_Search.h"
#include "gen_misc.h"
#include "records_testing.h"

#include <classlib/IniFiles.h>

namespace dialora {
namespace {

using RecordedMessages = testing::TMessageRecorder;

// A: Anna Foobar; B: Bob Smith (also listed under his link name Zed);
// C: Carl Word in a category the user did not choose.
class FixtureBook {
 public:
  FixtureBook() {
    anna = Add("Anna", "Foobar");
    anna->Text[fiNote] = "foobar foo";
    anna->Text[fiHomeCity] = "BERLIN";
    bob = Add("Bob", "Smith");
    bob->Text[fiCompany] = "Acme 7";
    bob->Custom[0] = "secret";
    bob->LinkedFile = "c:\\plans.txt";
    bob->HasBirthday = true;
    bob->Birthday = 30000;
    bob->Memo.SetText("first line\r\nHello world");
    bob->LinkName = "Zed";
    carl = Add("Carl", "Word");
    carl->Text[fiHomePhone] = "555";
    carl->Text[fiNote] = "Wordsmith";
    carl->CategoryID = 77;
    tree.Nodes = {{nullptr}, {anna}, {nullptr}, {bob}, {nullptr}, {carl}, {nullptr}, {bob, true}};
    CategoryList->AddCategory(new TCategory("Work", 77, 3));
    CategoryList->FindCategory(77)->Selected = false;
  }
  ~FixtureBook() {
    const int index = CategoryList->IndexOfCategory(CategoryList->FindCategory(77));
    if (index > 0) CategoryList->DeleteCategory(index);
  }
  TEntry* Add(const std::string& first, const std::string& last) {
    auto* entry = new TEntry;
    entry->Text[fiFirstName] = first;
    entry->Text[fiLastName] = last;
    book.AddEntry(entry);
    return entry;
  }
  TEntryList book;
  TSearchList tree;
  TEntry *anna, *bob, *carl;
};

std::string NameOf(const TEntry* entry) { return entry ? entry->Text[fiFirstName].str() : "none"; }

TEST(Search, FindsTheExpectedAddressForEachPatternAndOption) {
  struct Case {
    const char* name;
    const char* text;
    int selected;  // the node the search starts from
    bool pending, entireScope, wrap, matchCase, wholeWords;
    bool allFields = true;
    const char* fieldSet = "";
    bool allCategories = true;
    const char* found;
  } cases[] = {
      {"lower case finds capitals", "berlin", -1, true, false, false, false, false, true, "", true, "Anna"},
      {"match case does not", "berlin", -1, true, false, false, true, false, true, "", true, "none"},
      {"match case with the same case", "BERLIN", -1, true, false, false, true, false, true, "", true, "Anna"},
      {"whole word inside a word", "smit", -1, true, false, false, false, true, true, "", true, "none"},
      {"whole word at the end of the field", "smith", -1, true, false, false, false, true, true, "", true, "Bob"},
      {"whole word before a digit's blank", "acme", -1, true, false, false, false, true, true, "", true, "Bob"},
      {"whole word at a later occurrence", "foo", -1, true, false, false, false, true, true, "", true, "Anna"},
      {"whole word as the whole field, not in Wordsmith", "word", -1, true, false, false, false, true, true, "", true, "Carl"},
      {"the memo as one text", "hello world", -1, true, false, false, false, false, true, "", true, "Bob"},
      {"custom fields are not searched", "secret", -1, true, false, false, false, false, true, "", true, "none"},
      {"nor the linked file", "plans", -1, true, false, false, false, false, true, "", true, "none"},
      {"nor the birthday", "1982", -1, true, false, false, false, false, true, "", true, "none"},
      {"the chosen fields only", "foo", -1, true, false, false, false, false, false, "NFNLnoCO", true, "Anna"},
      {"a field not chosen", "berlin", -1, true, false, false, false, false, false, "NFNLnoCO", true, "none"},
      {"all fields off and none chosen", "a", -1, true, false, false, false, false, false, "", true, "none"},
      {"a category not chosen", "555", -1, true, false, false, false, false, true, "", false, "none"},
      {"the same with all categories", "555", -1, true, false, false, false, false, true, "", true, "Carl"},
      {"a new search tests the selected node", "o", 3, true, false, false, false, false, true, "", true, "Bob"},
      {"entire scope starts at the top", "o", 3, true, true, false, false, false, true, "", true, "Anna"},
      {"find again moves on first", "o", 3, false, false, false, false, false, true, "", true, "Carl"},
      {"after the last address, no wrap", "anna", 5, false, false, false, false, false, true, "", true, "none"},
      {"after the last address, wrap", "anna", 5, false, false, true, false, false, true, "", true, "Anna"},
      {"the link node is not a second hit", "bob", 3, false, false, true, false, false, true, "", true, "Bob"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureBook fixture;
    RecordedMessages messages;
    TFindOptions options;
    options.Text = c.text;
    options.FindPending = c.pending;
    options.EntireScope = c.entireScope;
    options.Wrap = c.wrap;
    options.MatchCase = c.matchCase;
    options.WholeWordsOnly = c.wholeWords;
    options.AllFields = c.allFields;
    options.FieldSet = c.fieldSet;
    options.AllCategories = c.allCategories;
    fixture.tree.Selected = c.selected;
    TEntrySearch search(options, fixture.tree);
    search.Prepare();
    const bool found = search.FindNextMatch();
    const TEntry* selected = found ? fixture.tree.NodeEntry(fixture.tree.Selected) : nullptr;
    EXPECT_EQ(NameOf(selected), c.found);
    EXPECT_EQ(options.FindPending, c.pending && !found) << "a hit clears the new-search flag";
    if (found) {
      EXPECT_FALSE(fixture.tree.IsLinkNode(fixture.tree.Selected)) << "the address's own node";
      EXPECT_TRUE(messages.Texts.empty());
    } else {
      EXPECT_EQ(messages.Texts, std::vector<std::string>{"Pattern not found: \"" + std::string(c.text) + "\""});
    }
  }
}

// Counts the tests and records the busy state around them.
class CountingTree : public TSearchList {
 public:
  void ProcessMessages() override { ++steps; }
  void SearchBusy(bool value) override { busy.push_back(value); }
  int steps = 0;
  std::vector<bool> busy;
};

TEST(Search, WrapTestsEveryAddressOnceThenStopsAndFindAgainGoesOn) {
  FixtureBook fixture;
  CountingTree tree;
  tree.Nodes = fixture.tree.Nodes;
  tree.Selected = 3;
  TFindOptions options;
  options.Text = "nobody";
  options.Wrap = true;
  options.FindPending = false;
  RecordedMessages messages;
  TEntrySearch search(options, tree);
  search.Prepare();
  EXPECT_FALSE(search.FindNextMatch());
  EXPECT_EQ(messages.Texts.size(), 1u);
  EXPECT_LE(tree.steps, tree.NodeCount() + 1);
  EXPECT_EQ(tree.busy, (std::vector<bool>{true, false})) << "the busy state is given back after the search";

  // Find again after a hit continues after the hit's own node, not its link node.
  options.Text = "o";
  options.Wrap = false;
  options.FindPending = true;
  options.EntireScope = true;
  search.Prepare();
  std::vector<std::string> hits;
  for (int i = 0; i < 6 && search.FindNextMatch(); ++i) hits.push_back(NameOf(tree.NodeEntry(tree.Selected)));
  EXPECT_EQ(hits, (std::vector<std::string>{"Anna", "Bob", "Carl"}));
}

TEST(Search, WholeWordsLookAtEveryOccurrence) {
  struct Case {
    const char* text;
    const char* pattern;
    bool found;
  } cases[] = {{"foobar foo", "foo", true}, {"foobar", "foo", false}, {"foo1", "foo", true},
               {"xfoo foox", "foo", false}, {"foo", "foo", true},     {"\xE9t\xE9", "t", false},
               {"a-foo-b", "foo", true},    {"", "foo", false}};
  for (const auto& c : cases) EXPECT_EQ(ContainsPattern(c.text, c.pattern, true), c.found) << c.text;
}

TEST(Search, TheHistoryKeepsTheNewestFirstAndPatternsWithBlanksWhole) {
  const std::vector<std::string> earlier = {"d e", "abc", "x", "y"};
  EXPECT_EQ(BuildFindHistory("abc", earlier, 9), "\"abc\"|\"d e\"|\"x\"|\"y\"");
  EXPECT_EQ(BuildFindHistory("new", earlier, 2), "\"new\"|\"d e\"|\"abc\"");
  EXPECT_EQ(BuildFindHistory("", earlier, 9), "");
  EXPECT_EQ(BuildFindHistory("say \"hi\"", {}, 9), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(SplitFindHistory("\"abc\"|\"d e\""), (std::vector<std::string>{"abc", "d e"}));
  EXPECT_EQ(SplitFindHistory(BuildFindHistory("say \"hi\"", {"a|b"}, 9)),
            (std::vector<std::string>{"say \"hi\"", "a|b"}));
}

TEST(Search, TheHistoryComesBackWholeFromTheSettingsFile) {
  const testing::TScratchFolder folder("find_history_" +
                                       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  const std::string file = folder.File("options.ini");
  const std::string history = BuildFindHistory("d e", {"abc", "x|y"}, 9);
  {
    classlib::TMemIniFile ini(file);
    ini.WriteString("FindOptions", "History", StoredFindHistory(history));
    ini.UpdateFile();
  }
  EXPECT_NE(testing::ReadBytes(file).find("History=\"\"d e\"|\"abc\"|\"x|y\"\""), std::string::npos);
  classlib::TMemIniFile ini(file);
  TFindOptions options;
  ReadFindOptions(ini, options);
  EXPECT_EQ(options.History, history);
  EXPECT_EQ(SplitFindHistory(options.History), (std::vector<std::string>{"d e", "abc", "x|y"}));
}

}  // namespace
}  // namespace dialora
