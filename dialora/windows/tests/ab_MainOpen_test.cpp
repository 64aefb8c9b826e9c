// Opening a book in the real main window: the address it selects is shown
// once, the moves to the next and previous address show theirs once, and the
// tool bars' message hook is back when the open ends and while its notice
// shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>

#include <classlib/SysUtils.h>

#include "ToolCmn.h"
#include "ab_Chest.h"
#include "ab_Main.h"
#include "MainWindowSetUp.h"
#include "gen_misc.h"
#include "wintest.h"
#include "BookFixture.h"

namespace dialora {
namespace {

using namespace classlib;

// Stands for a floating bar or a hot button, which need the call-window hook;
// the main window's docked bars need none.
void LikeAFloatingBar(THookKind, HWND, WPARAM, LPARAM) {}

class MainOpen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing::PrepareMainWindowSuite();
  }

  void SetUp() override {
    folder = testing::FreshProgramFolder("dlropen");
    MainArguments = [] { return std::vector<std::string>{"-nso"}; };
    book = folder + "book.dlr";
    ASSERT_TRUE(testing::WriteFixtureBook(book, false));
    RegisterHookCallback(LikeAFloatingBar, {hkActivateApp});
    form = testing::ShowMainWindow();
  }
  void TearDown() override {
    delete form;
    form = nullptr;
    UnregisterHookCallback(LikeAFloatingBar);
    DriveTypeOf = [](const std::string& root) { return GetDriveTypeA(root.c_str()); };
    InitFieldTables();
    std::filesystem::remove_all(folder);
  }

  // The addresses' nodes in the tree's order.
  std::vector<TTreeExNode*> AddressNodes() {
    std::vector<TTreeExNode*> nodes;
    for (TTreeExNode* node = form->TV->Items().GetFirstNode(); node; node = node->GetNext())
      if (node->Data()) nodes.push_back(node);
    return nodes;
  }

  // What the address view shows: its rows of caption and text, whether a
  // row is selected or focused, the row at the top, the memo box.
  struct TView {
    std::vector<std::pair<std::string, std::string>> Rows;
    bool RowMarked = false;
    int TopRow = 0;
    std::string Memo;
    bool operator==(const TView&) const = default;
    friend void PrintTo(const TView& v, std::ostream* os) {
      for (const auto& [caption, text] : v.Rows) *os << "[" << caption << ": " << text << "] ";
      *os << (v.RowMarked ? "marked " : "") << "top " << v.TopRow << " memo \"" << v.Memo << "\"";
    }
  };
  TView View() {
    TView view;
    TListItems* rows = form->LV->Items();
    for (int i = 0; i < rows->Count(); ++i) {
      TListItem* row = rows->Item(i);
      view.Rows.emplace_back(row->GetCaption(), row->SubItems()->Count() ? row->SubItems()->Get(0) : "");
      view.RowMarked = view.RowMarked || row->GetSelected() || row->GetFocused();
    }
    view.TopRow = static_cast<int>(SendMessageA(form->LV->Handle(), LVM_GETTOPINDEX, 0, 0));
    view.Memo = form->Memo_LV->GetText();
    return view;
  }

  std::string folder, book;
  TPromptScript script;
  TForm_Main* form = nullptr;
};

// With the letters opened the first address is selected and shown: the
// letter the tree selects first once, the address once, not again.
TEST_F(MainOpen, TheFirstAddressIsShownOnce) {
  ASSERT_TRUE(form->ABOptions.AutoExpand);
  ASSERT_TRUE(HookInstalled(0));
  const int before = form->SelectionShows;
  ASSERT_EQ(form->OpenAddressBook(book), 0);
  EXPECT_EQ(form->SelectionShows - before, 2);
  const std::vector<TTreeExNode*> nodes = AddressNodes();
  ASSERT_FALSE(nodes.empty());
  EXPECT_EQ(form->TV->GetSelected(), nodes.front());
  ASSERT_TRUE(form->SelectedEntry());
  for (const auto& label : form->ValueLabels) {
    if (label.Field == fiFirstName) EXPECT_EQ(label.Value->GetCaption(), form->SelectedEntry()->GetField(fiFirstName));
  }
  // The letter's show of nothing, held during the open, leaves no trace.
  EXPECT_EQ(form->Memo_LV->GetText(), "likes tea");
  EXPECT_FALSE(form->LV->Items()->Count() == 0);
  EXPECT_TRUE(HookInstalled(0));
  EXPECT_EQ(script.Unexpected, 0);
}

// With AutoExpand every letter that holds addresses is open once the book is
// (one expand event each), in the nodes and in the window, and its addresses
// can be seen; an empty letter stays shut without a button. Without it the
// letters stay shut.
TEST_F(MainOpen, TheLettersWithAddressesOpenOnceWithAutoExpand) {
  for (const bool autoExpand : {true, false}) {
    SCOPED_TRACE(autoExpand ? "AutoExpand" : "no AutoExpand");
    form->ABOptions.AutoExpand = autoExpand;
    std::map<TTreeExNode*, int> expanded;
    form->TV->OnExpanded = [&](TObject*, TTreeExNode* node) { ++expanded[node]; };
    ASSERT_EQ(form->OpenAddressBook(book), 0);
    form->TV->OnExpanded = nullptr;
    const HWND tv = form->TV->Handle();
    int withAddresses = 0, shown = 0;
    for (TTreeExNode* letter = form->TV->Items().GetFirstNode(); letter; letter = letter->GetNextSibling()) {
      SCOPED_TRACE(letter->Text());
      const auto item = reinterpret_cast<HTREEITEM>(letter->ItemId());
      TVITEMA native{};
      native.mask = TVIF_CHILDREN | TVIF_STATE;
      native.hItem = item;
      native.stateMask = TVIS_EXPANDED;
      ASSERT_TRUE(TreeView_GetItem(tv, &native));
      const bool open = autoExpand && letter->Count() > 0;
      EXPECT_EQ(letter->Expanded(), open);
      EXPECT_EQ((native.state & TVIS_EXPANDED) != 0, open);
      EXPECT_EQ(native.cChildren != 0, letter->Count() > 0);
      EXPECT_EQ(expanded[letter], open ? 1 : 0);
      withAddresses += letter->Count() > 0;
      shown += 1 + (open ? letter->Count() : 0);
    }
    EXPECT_GE(withAddresses, 2);
    int visible = 0;
    for (HTREEITEM i = TreeView_GetRoot(tv); i; i = TreeView_GetNextVisible(tv, i)) ++visible;
    EXPECT_EQ(visible, shown);
  }
}

// The opened book is drawn before the open returns, while the tool bars'
// hook still stands aside: no part of the tree, the field list or the status
// bar is left waiting for a paint.
TEST_F(MainOpen, TheOpenedBookIsDrawnBeforeTheOpenReturns) {
  ASSERT_TRUE(IsWindowVisible(form->Handle()));
  ASSERT_EQ(form->OpenAddressBook(book), 0);
  for (HWND wnd : {form->TV->Handle(), form->LV->Handle(), form->StatusBar->Handle()}) {
    SCOPED_TRACE(wintest::WindowClass(wnd));
    EXPECT_FALSE(GetUpdateRect(wnd, nullptr, FALSE));
  }
  EXPECT_TRUE(HookInstalled(0));
}

// Each move shows its address once; a move past the last address, which
// selects nothing new, still shows the one selected.
TEST_F(MainOpen, EachMoveShowsItsAddressOnce) {
  ASSERT_EQ(form->OpenAddressBook(book), 0);
  const std::vector<TTreeExNode*> nodes = AddressNodes();
  ASSERT_GE(nodes.size(), 2u);
  struct Step {
    bool forward;
    TTreeExNode* selected;
  };
  const Step steps[] = {{true, nodes[1]}, {false, nodes[0]}, {false, nodes[0]}};
  for (const Step& step : steps) {
    const int before = form->SelectionShows;
    if (step.forward)
      form->MMNextClick(nullptr);
    else
      form->MMPreviousClick(nullptr);
    EXPECT_EQ(form->SelectionShows - before, 1);
    EXPECT_EQ(form->TV->GetSelected(), step.selected);
  }
  form->MoveToLastAddress();
  const int before = form->SelectionShows;
  form->MMNextClick(nullptr);
  EXPECT_EQ(form->SelectionShows - before, 1);
  EXPECT_EQ(form->TV->GetSelected(), nodes.back());
}

// However the last address left the view (a row selected, the list
// scrolled, more or fewer rows), the next one shows exactly what emptying
// the view and showing it afresh gives, and so does the letter's nothing.
TEST_F(MainOpen, EachShowLeavesTheViewAsAFreshShowWould) {
  for (const bool hideBlank : {true, false}) {
    SCOPED_TRACE(hideBlank ? "blank fields hidden" : "blank fields shown");
    form->ABOptions.HideBlankFields = hideBlank;
    ASSERT_EQ(form->OpenAddressBook(book), 0);
    const std::vector<TTreeExNode*> nodes = AddressNodes();
    ASSERT_GE(nodes.size(), 2u);
    TTreeExNode* const letter = form->TV->Items().GetFirstNode();
    for (TTreeExNode* target : {nodes[1], nodes[0], letter, nodes[0], nodes[1], nodes[1]}) {
      if (const int n = form->LV->Items()->Count()) {
        form->LV->Items()->Item(n - 1)->SetSelected(true);
        form->LV->Items()->Item(n - 1)->SetFocused(true);
        form->LV->Items()->Item(n - 1)->MakeVisible(false);
      }
      form->TV->SetSelected(target);
      form->SelectionChanged();
      const TView shown = View();
      EXPECT_FALSE(shown.RowMarked);
      EXPECT_EQ(shown.TopRow, 0);
      form->LV->Items()->Clear();
      form->Memo_LV->SetText("stale");
      form->ShowEntry(form->SelectedEntry());
      EXPECT_EQ(shown, View());
      EXPECT_EQ(shown.Rows.empty(), target == letter);
    }
  }
}

// A show that changes the memo or the field list's rows leaves both shown,
// and what changed (frames too) is drawn with the next paint; a view the
// tabbed view hides stays hidden, and shows the right address when it
// comes back.
TEST_F(MainOpen, TheViewsStayShownAndAreDrawnWithTheNextPaint) {
  ASSERT_EQ(form->OpenAddressBook(book), 0);
  const std::vector<TTreeExNode*> nodes = AddressNodes();
  ASSERT_GE(nodes.size(), 2u);
  TTreeExNode* const letter = form->TV->Items().GetFirstNode();
  const HWND views[] = {form->Memo_LV->Handle(), form->LV->Handle()};
  for (TTreeExNode* target : {letter, nodes[0], nodes[1], letter, nodes[1]}) {
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const TView before = View();
    form->TV->SetSelected(target);
    form->SelectionChanged();
    const TView after = View();
    ASSERT_NE(before, after) << "each step changes the view";
    for (HWND wnd : views) {
      SCOPED_TRACE(wintest::WindowClass(wnd));
      EXPECT_TRUE(IsWindowVisible(wnd));
      if (wnd == form->Memo_LV->Handle() && before.Memo == after.Memo) continue;
      if (wnd == form->LV->Handle() && before.Rows == after.Rows) continue;
      EXPECT_TRUE(GetUpdateRect(wnd, nullptr, FALSE));
    }
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    for (HWND wnd : views) EXPECT_FALSE(GetUpdateRect(wnd, nullptr, FALSE));
  }
  form->MMTabbedviewClick(nullptr);
  ASSERT_FALSE(IsWindowVisible(form->Memo_LV->Handle()));
  form->TV->SetSelected(nodes[0]);
  form->SelectionChanged();
  EXPECT_FALSE(IsWindowVisible(form->Memo_LV->Handle()));
  form->MMTabbedviewClick(nullptr);
  EXPECT_TRUE(IsWindowVisible(form->Memo_LV->Handle()));
  EXPECT_EQ(form->Memo_LV->GetText(), "likes tea");
}

// The notice of a read-only open is a dialog that pumps messages: the hook
// watches meanwhile, and after the open too.
TEST_F(MainOpen, TheHookWatchesWhileTheOpensNoticeShows) {
  DriveTypeOf = [](const std::string&) { return UINT(DRIVE_CDROM); };
  bool hookedMeanwhile = false;
  script.Then([&](const TPromptRequest&) {
    hookedMeanwhile = HookInstalled(0);
    TPromptAnswer answer;
    answer.Result = mrOk;
    return answer;
  });
  ASSERT_EQ(form->OpenAddressBook(book), 0);
  EXPECT_EQ(script.Requests.size(), 1u);
  EXPECT_TRUE(hookedMeanwhile);
  EXPECT_TRUE(HookInstalled(0));
  EXPECT_TRUE(form->Book->ReadOnly);
}

}  // namespace
}  // namespace dialora
