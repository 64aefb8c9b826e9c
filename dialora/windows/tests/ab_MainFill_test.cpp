// The main window's tree filled with a book: whatever the sort setting, each
// letter holds its addresses and shortcut links in the order the tree's own
// sort gives them (namesakes as they come in the book), the window shows the
// nodes' order, and a new fill after a change of the name order does too.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <classlib/SysUtils.h>

#include "ab_Main.h"
#include "ab_entry.h"
#include "MainWindowSetUp.h"
#include "wintest.h"

#include <commctrl.h>

namespace dialora {
namespace {

using namespace classlib;

// A node as the user sees it: its text, the address's phone (which tells
// namesakes apart), its picture and whether it is the link's.
struct TShownNode {
  std::string Text;
  std::string Phone;
  int Image = -1;
  bool Link = false;
  bool Bold = false;
  bool operator==(const TShownNode&) const = default;
  friend void PrintTo(const TShownNode& n, std::ostream* os) {
    *os << "\"" << n.Text << "\" " << n.Phone << " img " << n.Image << (n.Link ? " link" : "") << (n.Bold ? " bold" : "");
  }
};
using TShownTree = std::vector<std::pair<std::string, std::vector<TShownNode>>>;

class MainFill : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::PrepareMainWindowSuite(); }

  void SetUp() override {
    folder = testing::FreshProgramFolder("dlrfill");
    MainArguments = [] { return std::vector<std::string>{"-nso"}; };
    book = folder + "book.dlr";
    WriteBook();
    form = testing::ShowMainWindow();
  }
  void TearDown() override {
    delete form;
    form = nullptr;
    InitFieldTables();
    std::filesystem::remove_all(folder);
  }

  // Names that sort awkwardly: case, accents, apostrophes and hyphens,
  // namesakes, links under a letter of names, no name at all, names that
  // start with no letter.
  void WriteBook() {
    struct Row {
      const char *first, *last, *link, *phone;
      int category;
      bool bold;
    } rows[] = {
        {"Ann", "Smith", "", "1", 1, false},       {"Bob", "smith", "", "2", 0, false},
        {"Ann", "Smith", "", "3", 2, true},        {"Max", "M\xFCller", "Zed Ann", "4", 0, false},
        {"Max", "Mueller", "", "5", 0, false},     {"Max", "muller", "", "6", 0, false},
        {"Pat", "O'Brien", "", "7", 0, false},     {"Pat", "Obrien", "", "8", 0, false},
        {"", "co-op", "", "9", 0, false},          {"", "coop", "Zed", "10", 0, false},
        {"Ann", "Zed", "", "11", 0, false},        {"", "", "", "12", 0, false},
        {"", "4Mat", "", "13", 0, false},          {"Ann", "Smith", "Smith Ann", "14", 0, false},
        {"Eva", "\xD3lund", "", "15", 0, false},      {"Eva", "Olund", "", "16", 0, false},
    };
    TEntryList list;
    for (const Row& r : rows) {
      auto* e = new TEntry;
      e->Text[fiFirstName] = r.first;
      e->Text[fiLastName] = r.last;
      e->Text[fiHomePhone] = r.phone;
      e->LinkName = r.link;
      e->CategoryID = r.category;
      e->Bold = r.bold;
      list.AddEntry(e);
    }
    list.EntryTally = list.Count();
    ASSERT_EQ(list.SaveToFile(book), 0);
  }

  TShownNode Shown(TTreeExNode* node) {
    auto* entry = reinterpret_cast<TEntry*>(node->Data());
    return {node->Text(), entry ? std::string(entry->Text[fiHomePhone]) : "", node->ImageIndex(),
            node->OverlayIndex() == 0, node->HasOwnFont() && (node->Font().Style & 1)};
  }

  // The nodes letter by letter, from the nodes' own lists.
  TShownTree NodesTree() {
    TShownTree tree;
    for (TTreeExNode* letter = form->TV->Items().GetFirstNode(); letter; letter = letter->GetNextSibling()) {
      tree.emplace_back(letter->Text(), std::vector<TShownNode>{});
      for (int i = 0; i < letter->Count(); ++i) tree.back().second.push_back(Shown(letter->Item(i)));
    }
    return tree;
  }

  // The same from the window's own items, in the order it shows them.
  TShownTree WindowTree() {
    const HWND tv = form->TV->Handle();
    auto next = [tv](HTREEITEM item, UINT how) {
      return reinterpret_cast<HTREEITEM>(SendMessageA(tv, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
    };
    auto nodeOf = [tv](HTREEITEM item) {
      TVITEMA it{};
      it.mask = TVIF_PARAM;
      it.hItem = item;
      SendMessageA(tv, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
      return reinterpret_cast<TTreeExNode*>(it.lParam);
    };
    TShownTree tree;
    for (HTREEITEM letter = next(nullptr, TVGN_ROOT); letter; letter = next(letter, TVGN_NEXT)) {
      tree.emplace_back(nodeOf(letter)->Text(), std::vector<TShownNode>{});
      for (HTREEITEM item = next(letter, TVGN_CHILD); item; item = next(item, TVGN_NEXT)) {
        TShownNode shown = Shown(nodeOf(item));
        // The link's mark as the window draws it.
        const auto state = static_cast<UINT>(SendMessageA(tv, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item),
                                                          TVIS_OVERLAYMASK));
        shown.Link = (state & TVIS_OVERLAYMASK) == INDEXTOOVERLAYMASK(1);
        tree.back().second.push_back(shown);
      }
    }
    return tree;
  }

  std::vector<TShownNode> Letter(const TShownTree& tree, const std::string& letter) {
    for (const auto& [text, nodes] : tree)
      if (text == letter) return nodes;
    return {};
  }

  std::string folder, book;
  TPromptScript script;
  TForm_Main* form = nullptr;
};

TEST_F(MainFill, EachLetterHoldsItsNamesInTheTreesOwnOrder) {
  const struct {
    int setting;
    const char* name;
  } sorts[] = {{1, "by text"}, {3, "by text and data"}, {2, "by data"}, {0, "none"}};
  for (const auto& sort : sorts) {
    SCOPED_TRACE(sort.name);
    form->ABOptions.TVSortType = sort.setting;
    form->ABOptions.FirstNameFirst = false;
    form->ApplyOptions();
    ASSERT_EQ(form->OpenAddressBook(book), 0);
    const TShownTree opened = NodesTree();
    EXPECT_EQ(WindowTree(), opened);
    // Every address and link is in once, under its letter, with its look.
    int nodes = 0;
    for (const auto& [letter, names] : opened) nodes += int(names.size());
    EXPECT_EQ(nodes, 16 + 3);
    const std::vector<TShownNode> z = Letter(opened, "Z");
    EXPECT_EQ(z.size(), 3u);
    for (const TShownNode& n : z) EXPECT_EQ(n.Link, n.Phone != "11") << n.Text;
    const std::vector<TShownNode> at = Letter(opened, "@");
    EXPECT_EQ(at.size(), 2u);  // the nameless address and "4Mat"
    EXPECT_EQ(Letter(opened, "O").size(), 4u);  // the accented O among the O's
    if (sort.setting == 1) {
      // Namesakes as the book has them, the link among the names.
      std::vector<std::string> smiths;
      for (const TShownNode& n : Letter(opened, "S")) smiths.push_back(n.Text + " " + n.Phone);
      EXPECT_EQ(smiths, (std::vector<std::string>{"Smith Ann 1", "Smith Ann 3", "Smith Ann 14",
                                                  "Smith Ann" + form->ABOptions.LinkMarker + " 14", "smith Bob 2"}));
      for (const TShownNode& n : Letter(opened, "S")) EXPECT_EQ(n.Bold, n.Phone == "3") << n.Phone;
    }
    if (sort.setting == 0) {
      // Unsorted, the book's order.
      std::vector<std::string> phones;
      for (const TShownNode& n : Letter(opened, "M")) phones.push_back(n.Phone);
      EXPECT_EQ(phones, (std::vector<std::string>{"4", "5", "6"}));
    } else {
      // The tree's own sort finds nothing to move, among the letters either.
      form->TV->AlphaSort();
      EXPECT_EQ(NodesTree(), opened);
      EXPECT_EQ(WindowTree(), opened);
    }
  }
  EXPECT_EQ(script.Unexpected, 0);
}

// The tree filled again for the other name order keeps to the same rule.
TEST_F(MainFill, AFillForTheOtherNameOrderIsInTheTreesOwnOrderToo) {
  form->ABOptions.TVSortType = 1;
  form->ABOptions.FirstNameFirst = false;
  form->ApplyOptions();
  ASSERT_EQ(form->OpenAddressBook(book), 0);
  EXPECT_EQ(Letter(NodesTree(), "A").size(), 0u);
  form->MMGivenNameFirstClick(nullptr);
  ASSERT_TRUE(form->ABOptions.FirstNameFirst);
  const TShownTree refilled = NodesTree();
  EXPECT_EQ(WindowTree(), refilled);
  // Ann Smith three times and Ann Zed.
  EXPECT_EQ(Letter(refilled, "A").size(), 4u);
  form->TV->AlphaSort();
  EXPECT_EQ(NodesTree(), refilled);
  EXPECT_EQ(WindowTree(), refilled);
  EXPECT_EQ(script.Unexpected, 0);
}

}  // namespace
}  // namespace dialora
