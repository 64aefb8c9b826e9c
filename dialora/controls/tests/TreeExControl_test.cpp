// The tree control on a form, driven through the messages of a user's clicks
// and keys: check boxes and radio groups, the delayed change notice, option
// changes that keep every node through a new window, sorting, and the drop
// target that opens and the list that scrolls while something is dragged.
// What the tree view holds is read back with its own messages.
#include <gtest/gtest.h>

#include <classlib/FormResource.h>
#include <classlib/TypInfo.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <shlobj.h>

#include "TreeEx_win.h"
#include "classlib/Forms.h"
#include "wintest.h"

using namespace classlib;
using namespace dialora;

namespace {

class TreeExControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>(Application);
    form->SetBounds(10, 10, 300, 300);
    tree = new TTreeEx(form.get());
    tree->SetParent(form.get());
    tree->SetBounds(0, 0, 250, 200);
    tree->SetOptions(tree->GetOptions() + TTreeOptions{toCheckSupport});
    tree->OnChange = [this](TObject*, TTreeExNode* node) { Note("change", node); };
    tree->OnChecked = [this](TObject*, TTreeExNode* node) { Note("checked", node); };
    tree->OnDeletion = [this](TObject*, TTreeExNode* node) { Note("deletion", node); };
    form->FinishCreate();
    form->Show();
    wintest::PumpPending();
  }
  void TearDown() override { form.reset(); }

  void Note(const char* what, const TTreeExNode* node) {
    Events.push_back(std::string(what) + " " + (node ? node->Text() : std::string("-")));
  }
  HWND Wnd() { return tree->Handle(); }

  // "A" with children A1..An, and so on.
  TTreeExNode* Group(const std::string& name, int children) {
    TTreeExNode* top = tree->Items().Add(nullptr, name);
    for (int i = 1; i <= children; ++i) tree->Items().AddChild(top, name + std::to_string(i));
    return top;
  }

  TVITEMA WindowItem(TTreeExNode* node, UINT mask) {
    TVITEMA tv{};
    tv.mask = mask | TVIF_HANDLE;
    tv.hItem = reinterpret_cast<HTREEITEM>(node->ItemId());
    tv.stateMask = 0xFFFF;
    SendMessageA(Wnd(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    return tv;
  }
  int WindowMark(TTreeExNode* node) { return int((WindowItem(node, TVIF_STATE).state & TVIS_STATEIMAGEMASK) >> 12); }
  bool WindowExpanded(TTreeExNode* node) { return WindowItem(node, TVIF_STATE).state & TVIS_EXPANDED; }
  std::string WindowText(HTREEITEM item) {
    char text[128] = "";
    TVITEMA tv{};
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = sizeof text;
    SendMessageA(Wnd(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    return text;
  }
  // The texts of the window's items under `parent` (none: the top level).
  std::vector<std::string> WindowChildren(TTreeExNode* parent) {
    std::vector<std::string> texts;
    HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageA(
        Wnd(), TVM_GETNEXTITEM, parent ? TVGN_CHILD : TVGN_ROOT, LPARAM(parent ? parent->ItemId() : 0)));
    for (; item; item = reinterpret_cast<HTREEITEM>(
                     SendMessageA(Wnd(), TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))))
      texts.push_back(WindowText(item));
    return texts;
  }
  // A point on the node's check mark, found by the window's own hit test.
  POINT MarkPoint(TTreeExNode* node) {
    const TTreeExRect text = node->DisplayRect(true);
    const RECT r{text.Left, text.Top, text.Right, text.Bottom};
    const int y = (r.top + r.bottom) / 2;
    for (int x = r.left; x >= 0; --x) {
      TVHITTESTINFO info{{x, y}, 0, nullptr};
      SendMessageA(Wnd(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
      if (info.flags & TVHT_ONITEMSTATEICON) return {x - 3, y};
    }
    ADD_FAILURE() << "no check mark on " << node->Text();
    return {0, 0};
  }
  POINT LabelPoint(TTreeExNode* node) {
    const TTreeExRect r = node->DisplayRect(true);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  void Press(POINT pt) { SendMessageA(Wnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
  void Release(POINT pt) { SendMessageA(Wnd(), WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y)); }

  std::unique_ptr<TForm> form;
  TTreeEx* tree = nullptr;
  std::vector<std::string> Events;
};

TEST_F(TreeExControlTest, ClickOnACheckBoxShowsItPressedAndTogglesOnRelease) {
  TTreeExNode* a = Group("A", 2);
  a->SetCheckType(ctCheckBox);
  a->Expand(false);
  TTreeExNode* a1 = a->Item(0);
  ASSERT_EQ(WindowMark(a1), cmBox);
  Events.clear();

  const POINT mark = MarkPoint(a1);
  Press(mark);
  EXPECT_EQ(WindowMark(a1), cmBoxDisabled) << "pressed picture while the button is down";
  EXPECT_EQ(a1->CheckState(), ckUnchecked);
  Release(mark);
  EXPECT_EQ(a1->CheckState(), ckChecked);
  EXPECT_EQ(WindowMark(a1), cmBoxChecked);
  EXPECT_EQ(GetCapture(), nullptr);

  wintest::ClickAt(Wnd(), mark);
  wintest::PumpPending();
  EXPECT_EQ(a1->CheckState(), ckUnchecked);
  EXPECT_EQ(WindowMark(a1), cmBox);
  EXPECT_EQ(Events, (std::vector<std::string>{"checked A1", "checked A1"}));

  // A click on the label selects, and leaves the mark alone.
  wintest::ClickAt(Wnd(), LabelPoint(a->Item(1)));
  wintest::PumpPending();
  EXPECT_EQ(tree->GetSelected(), a->Item(1));
  EXPECT_EQ(a->Item(1)->CheckState(), ckUnchecked);
}

TEST_F(TreeExControlTest, RadioGroupKeepsOneMarkAndARefusedToggleKeepsThePicture) {
  TTreeExNode* r = Group("R", 3);
  r->SetCheckType(ctRadio);
  r->Expand(false);
  wintest::ClickAt(Wnd(), MarkPoint(r->Item(1)));
  wintest::PumpPending();
  EXPECT_EQ(WindowMark(r->Item(0)), cmRadio);
  EXPECT_EQ(WindowMark(r->Item(1)), cmRadioChecked);
  wintest::ClickAt(Wnd(), MarkPoint(r->Item(2)));
  wintest::PumpPending();
  EXPECT_EQ(WindowMark(r->Item(1)), cmRadio);
  EXPECT_EQ(WindowMark(r->Item(2)), cmRadioChecked);

  tree->OnChecking = [](TObject*, TTreeExNode*, bool& allow) { allow = false; };
  const POINT mark = MarkPoint(r->Item(0));
  Press(mark);
  Release(mark);
  EXPECT_EQ(r->Item(0)->CheckState(), ckUnchecked);
  EXPECT_EQ(WindowMark(r->Item(0)), cmRadio) << "the pressed picture does not stay";
  EXPECT_EQ(WindowMark(r->Item(2)), cmRadioChecked);
}

TEST_F(TreeExControlTest, SpaceTogglesTheCaretsMarkOnlyWithMultiSelection) {
  TTreeExNode* a = Group("A", 2);
  a->SetCheckType(ctCheckBox);
  a->Expand(false);
  tree->SetSelected(a->Item(0));
  SetFocus(Wnd());
  wintest::PressKey(Wnd(), VK_SPACE);
  wintest::PumpPending();
  EXPECT_EQ(a->Item(0)->CheckState(), ckUnchecked);

  tree->SetOptions(tree->GetOptions() + TTreeOptions{toMultiSelect});
  wintest::PressKey(Wnd(), VK_SPACE);
  wintest::PumpPending();
  EXPECT_EQ(a->Item(0)->CheckState(), ckChecked);
  EXPECT_EQ(WindowMark(a->Item(0)), cmBoxChecked);
  EXPECT_EQ(tree->GetSelected(), a->Item(0)) << "the key did not move the caret";
}

TEST_F(TreeExControlTest, DelayedChangeReportsTheLastOfQuickChangesOnce) {
  Group("A", 0);
  Group("B", 0);
  Group("C", 0);
  tree->SetChangeDelay(300);
  Events.clear();
  SetFocus(Wnd());
  tree->SetSelected(tree->Items().Item(0));
  wintest::PressKey(Wnd(), VK_DOWN);
  wintest::PressKey(Wnd(), VK_DOWN);
  wintest::PumpPending();
  EXPECT_TRUE(Events.empty());
  EXPECT_TRUE(wintest::PumpUntil([&] { return !Events.empty(); }));
  wintest::PumpUntil([] { return false; }, std::chrono::milliseconds(400));
  EXPECT_EQ(Events, (std::vector<std::string>{"change C"}));

  // Without a delay every change is reported at once.
  Events.clear();
  tree->SetChangeDelay(0);
  wintest::PressKey(Wnd(), VK_UP);
  EXPECT_EQ(Events, (std::vector<std::string>{"change B"}));

  // A change that waits for its node is forgotten when the node goes.
  Events.clear();
  tree->SetChangeDelay(100);
  wintest::PressKey(Wnd(), VK_UP);
  tree->Items().Delete(tree->Items().Item(0));
  wintest::PumpUntil([] { return false; }, std::chrono::milliseconds(300));
  // The window moves the caret to the next node, and that change is reported.
  EXPECT_EQ(Events, (std::vector<std::string>{"deletion A", "change B"}));
}

// A book's worth of nodes goes in during one update: one change at its end,
// each item with its mark from the start, and emptying the tree takes every
// item in one call, the nodes reported children first.
TEST_F(TreeExControlTest, AFillInOneUpdateAndEmptyingTheTreeAtOnce) {
  tree->Items().BeginUpdate();
  TTreeExNode* a = tree->Items().Add(nullptr, "A");
  a->SetCheckType(ctCheckBox);
  TTreeExNode* a1 = tree->Items().AddChild(a, "A1");
  TTreeExNode* a2 = tree->Items().AddChild(a, "A2");
  a2->SetImageIndex(3);
  TTreeExNode* b = Group("B", 1);
  EXPECT_TRUE(Events.empty());
  tree->Items().EndUpdate();
  EXPECT_EQ(Events, (std::vector<std::string>{"change B1"}));
  EXPECT_TRUE(IsWindowVisible(Wnd()));
  EXPECT_EQ(WindowMark(a1), cmBox);
  EXPECT_EQ(WindowMark(a2), cmBox);
  EXPECT_TRUE(a->HasChildren());
  EXPECT_TRUE(b->HasChildren());
  EXPECT_EQ(WindowChildren(a), (std::vector<std::string>{"A1", "A2"}));
  // The window holds each text itself, renames included.
  a1->SetText("A1 renamed");
  EXPECT_EQ(WindowChildren(a), (std::vector<std::string>{"A1 renamed", "A2"}));

  tree->FullExpand();
  EXPECT_TRUE(WindowExpanded(a));
  EXPECT_TRUE(WindowExpanded(b));
  tree->FullCollapse();
  EXPECT_FALSE(WindowExpanded(a));
  EXPECT_FALSE(a->Expanded());
  a->Expand(false);
  tree->SetSelected(a2);
  ASSERT_EQ(tree->GetSelected(), a2);

  Events.clear();
  tree->Items().Clear();
  EXPECT_EQ(TreeView_GetCount(Wnd()), 0u);
  EXPECT_EQ(tree->Items().GetFirstNode(), nullptr);
  EXPECT_EQ(tree->GetSelected(), nullptr);
  EXPECT_EQ(tree->Items().SelectionCount(), 0);
  std::vector<std::string> deletions;
  for (const std::string& e : Events)
    if (e.rfind("deletion", 0) == 0) deletions.push_back(e);
  EXPECT_EQ(deletions, (std::vector<std::string>{"deletion B1", "deletion B", "deletion A2", "deletion A1 renamed", "deletion A"}));

  // A hidden tree stays hidden through an update, a shown one shown.
  tree->SetVisible(false);
  tree->Items().BeginUpdate();
  Group("H", 1);
  tree->Items().EndUpdate();
  EXPECT_FALSE(IsWindowVisible(Wnd()));
  tree->SetVisible(true);
  tree->Items().BeginUpdate();
  tree->SetVisible(false);
  tree->Items().EndUpdate();
  EXPECT_FALSE(IsWindowVisible(Wnd()));
  tree->SetVisible(true);
  ASSERT_TRUE(IsWindowVisible(Wnd()));
  tree->Items().Clear();

  // And the tree fills again as before.
  TTreeExNode* c = Group("C", 2);
  EXPECT_EQ(WindowChildren(nullptr), (std::vector<std::string>{"C"}));
  EXPECT_EQ(WindowChildren(c), (std::vector<std::string>{"C1", "C2"}));
  c->Expand(false);
  tree->SetSelected(c->Item(1));
  EXPECT_EQ(tree->GetSelected(), c->Item(1));
  EXPECT_EQ(c->Item(1)->GetPrev(), c->Item(0));
}

void NoHook(THookKind, HWND, WPARAM, LPARAM) {}

// The tool bars' call-window hook makes every message of the thread dearer:
// it stands aside from an update's start to its end, however deep.
TEST_F(TreeExControlTest, TheCallWindowHookStandsAsideDuringAnUpdate) {
  RegisterHookCallback(NoHook, {hkActivateApp});
  ASSERT_TRUE(HookInstalled(0));
  tree->Items().BeginUpdate();
  EXPECT_FALSE(HookInstalled(0));
  tree->Items().BeginUpdate();
  Group("A", 2);
  tree->Items().EndUpdate();
  EXPECT_FALSE(HookInstalled(0));
  tree->Items().EndUpdate();
  EXPECT_TRUE(HookInstalled(0));
  tree->Items().Clear();
  EXPECT_TRUE(HookInstalled(0));
  UnregisterHookCallback(NoHook);
}

TEST_F(TreeExControlTest, OptionsThatNeedANewWindowKeepEveryNode) {
  TTreeExNode* a = Group("A", 3);
  TTreeExNode* b = Group("B", 2);
  a->SetCheckType(ctCheckBox);
  a->Expand(false);
  a->Item(1)->SetCheckState(ckChecked);
  tree->SetIndent(25);
  tree->SetItemHeight(22);
  tree->SetSelected(a->Item(2));
  const HWND before = Wnd();

  tree->SetOptions(tree->GetOptions() + TTreeOptions{toFullRowSelect});
  EXPECT_NE(Wnd(), before) << "a new window";
  EXPECT_FALSE(tree->GetOptions().Contains(toShowLines));
  EXPECT_FALSE(GetWindowLongA(Wnd(), GWL_STYLE) & TVS_HASLINES);
  EXPECT_TRUE(GetWindowLongA(Wnd(), GWL_STYLE) & TVS_FULLROWSELECT);
  EXPECT_TRUE(std::none_of(Events.begin(), Events.end(), [](auto& e) { return e.rfind("deletion", 0) == 0; }));

  ASSERT_EQ(tree->Items().Count(), 7);
  a = tree->Items().Item(0);
  b = a->GetNextSibling();
  EXPECT_EQ(WindowChildren(nullptr), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(WindowChildren(a), (std::vector<std::string>{"A1", "A2", "A3"}));
  EXPECT_EQ(WindowChildren(b), (std::vector<std::string>{"B1", "B2"}));
  EXPECT_TRUE(WindowExpanded(a));
  EXPECT_EQ(WindowMark(a->Item(1)), cmBoxChecked);
  EXPECT_EQ(WindowMark(a->Item(0)), cmBox);
  EXPECT_EQ(tree->GetSelected(), a->Item(2));
  EXPECT_EQ(tree->GetIndent(), 25);
  EXPECT_EQ(tree->GetItemHeight(), 22);

  // Options that only change a style keep the window.
  const HWND now = Wnd();
  tree->SetOptions(tree->GetOptions() + TTreeOptions{toInfoTip});
  EXPECT_TRUE(GetWindowLongA(Wnd(), GWL_STYLE) & TVS_INFOTIP);
  tree->SetOptions(tree->GetOptions() - TTreeOptions{toInfoTip} - TTreeOptions{toHideSelection});
  EXPECT_EQ(Wnd(), now);
  EXPECT_FALSE(GetWindowLongA(Wnd(), GWL_STYLE) & TVS_INFOTIP);
  EXPECT_TRUE(GetWindowLongA(Wnd(), GWL_STYLE) & TVS_SHOWSELALWAYS);
}

// A new window shows the same first row as the old one.
TEST_F(TreeExControlTest, ANewWindowKeepsTheFirstVisibleRow) {
  for (int i = 0; i < 40; ++i) tree->Items().Add(nullptr, "Entry " + std::to_string(100 + i));
  tree->SetTopItem(tree->Items().Item(12));
  ASSERT_EQ(tree->GetTopItem(), tree->Items().Item(12));
  tree->SetOptions(tree->GetOptions() + TTreeOptions{toHotTrack});
  wintest::PumpPending();
  ASSERT_NE(tree->GetTopItem(), nullptr);
  EXPECT_EQ(tree->GetTopItem()->Text(), "Entry 112");
}

TEST_F(TreeExControlTest, SettingsReadBackFromTheWindow) {
  Group("A", 1);
  EXPECT_EQ(tree->ColorUnfocusedSelected, cl3DLight) << "a selection without the focus: the system's 3-D light";
  tree->SetScrollTime(50);
  EXPECT_EQ(tree->GetScrollTime(), 100);
  EXPECT_EQ(int(SendMessageA(Wnd(), TVM_GETSCROLLTIME, 0, 0)), 100);
  const int standard = tree->GetItemHeight();
  tree->SetItemHeight(30);
  EXPECT_EQ(tree->GetItemHeight(), 30);
  tree->SetItemHeight(0);
  EXPECT_EQ(tree->GetItemHeight(), standard);
  tree->SetItemHeight(300);
  EXPECT_EQ(tree->GetItemHeight(), 126) << "a signed byte, made even by the window";
  tree->SetItemHeight(0);

  // The window's drag detection follows the drag mode without a new window.
  const HWND before = Wnd();
  tree->SetDragMode(dmAutomatic);
  EXPECT_FALSE(GetWindowLongA(Wnd(), GWL_STYLE) & TVS_DISABLEDRAGDROP);
  tree->SetDragMode(dmManual);
  EXPECT_TRUE(GetWindowLongA(Wnd(), GWL_STYLE) & TVS_DISABLEDRAGDROP);
  EXPECT_EQ(Wnd(), before);

  // A form resource carries the window's settings, the nodes and the events.
  RegisterClass(TTreeEx::StaticClass());
  TTreeEx* loaded = nullptr;
  {
    TForm holder(nullptr);
    ReadComponentText(&holder, "TForm Holder {\n  TTreeEx Loaded {\n    Indent = 31\n    ItemHeight = 22\n  }\n}\n");
    loaded = dynamic_cast<TTreeEx*>(holder.FindComponent("Loaded"));
    ASSERT_NE(loaded, nullptr);
    loaded->SetParent(form.get());
    EXPECT_EQ(loaded->GetIndent(), 31);
    EXPECT_EQ(loaded->GetItemHeight(), 22);
    for (const char* name : {"Items", "InsertMarkColor", "OnChange", "OnChecked", "OnGetPopupMenu", "OnFileDropped"})
      EXPECT_NE(GetPropInfo(loaded, name), nullptr) << name;
    loaded->SetParent(nullptr);
  }
}

TEST_F(TreeExControlTest, SortTypeSortsTheWholeTreeAtOnce) {
  TTreeExNode* c = Group("c", 0);
  TTreeExNode* a = tree->Items().Add(nullptr, "a");
  for (const char* text : {"z", "x", "y"}) tree->Items().AddChild(a, text);
  (void)c;
  tree->SetSortType(stNone);
  EXPECT_EQ(WindowChildren(nullptr), (std::vector<std::string>{"c", "a"}));
  tree->SetSortType(stText);
  EXPECT_EQ(WindowChildren(nullptr), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(WindowChildren(a), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(tree->Items().Item(1)->Text(), "x");
}

// Names sort in the user's locale, "Müller" among the M's, in the window and
// in the nodes alike; a new window or a rename sorts again without moving the
// caret to a namesake, and the nodes read back into the new window are no news.
TEST_F(TreeExControlTest, SortedNamesakesKeepTheirOrderAndTheCaret) {
  const char* const Mueller = "M\xFCller";  // in the window's code page
  tree->SetChangeDelay(0);
  int data = 0;
  for (const char* name : {"Zorn", "Smith", "Myers", "Smith", Mueller, "Adams"})
    tree->Items().Add(nullptr, name)->SetData(++data);
  tree->SetSortType(stText);
  const std::vector<std::string> sorted{"Adams", Mueller, "Myers", "Smith", "Smith", "Zorn"};
  EXPECT_EQ(WindowChildren(nullptr), sorted);
  auto order = [&] {
    std::vector<std::intptr_t> d;
    for (TTreeExNode* n = tree->Items().GetFirstNode(); n; n = n->GetNextSibling()) d.push_back(n->Data());
    return d;
  };
  const std::vector<std::intptr_t> byData = order();
  EXPECT_EQ(byData, (std::vector<std::intptr_t>{6, 5, 3, 2, 4, 1})) << "namesakes in the order they came";
  TTreeExNode* second = tree->Items().Item(4);
  ASSERT_EQ(second->Data(), 4);
  tree->SetSelected(second);
  wintest::PumpPending();

  for (int round = 0; round < 2; ++round) {
    Events.clear();
    tree->SetOptions(tree->GetOptions() + TTreeOptions{toHotTrack});
    tree->SetOptions(tree->GetOptions() - TTreeOptions{toHotTrack});
    wintest::PumpPending();
    EXPECT_EQ(order(), byData) << round;
    ASSERT_NE(tree->GetSelected(), nullptr);
    EXPECT_EQ(tree->GetSelected()->Data(), 4) << round;
    EXPECT_TRUE(std::none_of(Events.begin(), Events.end(), [](auto& e) { return e == "change "; }))
        << "no news of empty nodes being read back";
  }
  tree->Items().Item(5)->SetText("Baker");  // Zorn: the whole level sorts again
  EXPECT_EQ(WindowChildren(nullptr), (std::vector<std::string>{"Adams", "Baker", Mueller, "Myers", "Smith", "Smith"}));
  EXPECT_EQ(tree->GetSelected()->Data(), 4);
  EXPECT_EQ(tree->Items().Item(5)->Data(), 4);
}

TEST_F(TreeExControlTest, DropTargetOpensAfterAPauseAndTheListScrollsNearItsEdge) {
  TTreeExNode* a = Group("A", 2);
  for (int i = 0; i < 40; ++i) Group("N" + std::to_string(i), 0);
  const POINT onA = LabelPoint(a);
  tree->DragOverPoint(onA.x, onA.y);
  EXPECT_EQ(tree->GetDropTarget(), a);
  EXPECT_TRUE(tree->HoverTimer()->GetEnabled());
  EXPECT_FALSE(WindowExpanded(a));
  EXPECT_TRUE(wintest::PumpUntil([&] { return WindowExpanded(a); }, std::chrono::seconds(3)));
  EXPECT_TRUE(a->Expanded());

  // Near the bottom edge the list scrolls down, ever faster, until the end.
  RECT client;
  GetClientRect(Wnd(), &client);
  const auto topItem = [&] { return SendMessageA(Wnd(), TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0); };
  const LRESULT firstTop = topItem();
  tree->DragOverPoint(client.right / 2, client.bottom - 2);
  EXPECT_EQ(tree->ScrollEdges(), 8);
  EXPECT_TRUE(tree->ScrollTimer()->GetEnabled());
  EXPECT_TRUE(wintest::PumpUntil([&] { return topItem() != firstTop; }, std::chrono::seconds(3)));
  EXPECT_TRUE(wintest::PumpUntil([&] { return !tree->ScrollTimer()->GetEnabled(); }, std::chrono::seconds(5)));
  SCROLLINFO v{};
  v.cbSize = sizeof v;
  v.fMask = SIF_ALL;
  GetScrollInfo(Wnd(), SB_VERT, &v);
  EXPECT_EQ(v.nPos + int(v.nPage), v.nMax + 1) << "scrolled to the end";

  // At the top edge it scrolls back; leaving the edge stops it.
  tree->DragOverPoint(client.right / 2, 1);
  EXPECT_EQ(tree->ScrollEdges(), 2);
  const LRESULT bottomTop = topItem();
  EXPECT_TRUE(wintest::PumpUntil([&] { return topItem() != bottomTop; }, std::chrono::seconds(3)));
  tree->DragOverPoint(client.right / 2, client.bottom / 2);
  EXPECT_EQ(tree->ScrollEdges(), 0);
  EXPECT_FALSE(tree->ScrollTimer()->GetEnabled());
  tree->DragEnded();
  EXPECT_EQ(tree->GetDropTarget(), nullptr);
  EXPECT_FALSE(tree->HoverTimer()->GetEnabled());

  // Without a drag or a held button the mouse near the edge scrolls too,
  // and the mouse leaving the control stops it.
  SendMessageA(Wnd(), WM_MOUSEMOVE, 0, MAKELPARAM(client.right / 2, 1));
  EXPECT_EQ(tree->ScrollEdges(), 2);
  EXPECT_TRUE(tree->ScrollTimer()->GetEnabled());
  tree->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(tree->ScrollTimer()->GetEnabled());
}

}  // namespace

namespace {

TEST_F(TreeExControlTest, DraggingANodeOverTheTreeOpensTheTargetAndDropsThere) {
  TTreeExNode* a = Group("A", 1);
  TTreeExNode* b = Group("B", 2);
  TTreeExNode* dropped = nullptr;
  tree->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& accept) { accept = true; };
  tree->OnDragDrop = [&](TObject*, TObject*, int x, int y) { dropped = tree->GetNodeAt(x, y); };
  SetForegroundWindow(form->Handle());
  const POINT onA = LabelPoint(a), onB = LabelPoint(b);
  POINT screen = onA;
  ClientToScreen(Wnd(), &screen);
  SetCursorPos(screen.x, screen.y);
  TImageList pictures(nullptr);
  TBitmap square;
  square.SetSize(16, 16);
  square.Canvas()->Brush()->SetColor(clRed);
  square.Canvas()->FillRect({0, 0, 16, 16});
  pictures.Add(&square, nullptr);
  tree->SetImages(&pictures);  // the window pictures only items of an image list
  tree->BeginDrag(true);
  EXPECT_EQ(tree->DragNode(), a);
  // The window's picture of the node goes with the drag, held two pixels in.
  ASSERT_NE(tree->GetDragImages(), nullptr);
  EXPECT_EQ(tree->GetDragImages()->Count(), 1);
  EXPECT_EQ(tree->GetDragImages()->GetHotSpot().x, 2);
  EXPECT_EQ(tree->GetDragImages()->GetHotSpot().y, 2);
  auto move = [&](POINT pt) {
    SendMessageA(Wnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    wintest::PumpPending();
  };
  move({onB.x, onB.y - 1});
  move(onB);
  EXPECT_EQ(tree->GetDropTarget(), b);
  EXPECT_TRUE(WindowItem(b, TVIF_STATE).state & TVIS_DROPHILITED);
  EXPECT_TRUE(wintest::PumpUntil([&] { return WindowExpanded(b); }, std::chrono::seconds(3)));

  const POINT onB2 = LabelPoint(b->Item(1));
  move(onB2);
  EXPECT_EQ(tree->GetDropTarget(), b->Item(1));
  SendMessageA(Wnd(), WM_LBUTTONUP, 0, MAKELPARAM(onB2.x, onB2.y));
  wintest::PumpPending();
  EXPECT_EQ(dropped, b->Item(1));
  EXPECT_EQ(tree->GetDropTarget(), nullptr);
  EXPECT_EQ(tree->DragNode(), nullptr);
  EXPECT_FALSE(tree->HoverTimer()->GetEnabled());
  EXPECT_FALSE(WindowExpanded(a)) << "only the node the drag rested on opened";
}

// A press outside the items draws a band; the nodes whose text it meets are
// selected while it moves, given back as it shrinks, and the band ends with
// the release. With Ctrl the band toggles what it meets.
TEST_F(TreeExControlTest, TheRubberBandSelectsWhatItMeets) {
  for (const char* text : {"A", "B", "C", "D"}) tree->Items().Add(nullptr, text);
  tree->SetOptions(tree->GetOptions() + TTreeOptions{toMultiSelect});
  auto node = [&](int i) { return tree->Items().Item(i); };
  auto selected = [&] {
    std::string texts;
    for (int i = 0; i < tree->Items().Count(); ++i)
      if (node(i)->Selected()) texts += node(i)->Text();
    return texts;
  };
  const POINT b = LabelPoint(node(1)), c = LabelPoint(node(2));
  const POINT below{b.x + 8, LabelPoint(node(3)).y + 60};
  ASSERT_TRUE(tree->GetHitTestInfoAt(below.x, below.y).Contains(htNowhere));
  auto move = [&](POINT to, WPARAM keys = 0) {
    SendMessageA(Wnd(), WM_MOUSEMOVE, MK_LBUTTON | keys, MAKELPARAM(to.x, to.y));
  };
  SendMessageA(Wnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(below.x, below.y));
  EXPECT_TRUE(tree->BandActive());
  move({b.x - 8, b.y});
  EXPECT_EQ(selected(), "BCD");
  EXPECT_EQ(tree->BandRect().top, b.y);
  move({c.x - 8, c.y});
  EXPECT_EQ(selected(), "CD") << "the band gives back what it leaves";
  SendMessageA(Wnd(), WM_LBUTTONUP, 0, MAKELPARAM(c.x - 8, c.y));
  EXPECT_FALSE(tree->BandActive());
  EXPECT_EQ(selected(), "CD");

  // A new band with Ctrl keeps the selection and toggles what it meets.
  BYTE state[256];
  GetKeyboardState(state);
  BYTE held[256];
  std::copy(std::begin(state), std::end(state), std::begin(held));
  held[VK_CONTROL] |= 0x80;
  SetKeyboardState(held);
  SendMessageA(Wnd(), WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(below.x, below.y));
  move({b.x - 8, b.y}, MK_CONTROL);
  SetKeyboardState(state);
  EXPECT_EQ(selected(), "B");
  // The right button ends a band too (the window waits for its release).
  PostMessageA(Wnd(), WM_RBUTTONUP, 0, MAKELPARAM(below.x, below.y));
  SendMessageA(Wnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(below.x, below.y));
  EXPECT_FALSE(tree->BandActive());
  wintest::PumpPending();
}

// Keys typed into the in-place edit box reach the tree's key events first;
// what they consume never reaches the box, and the box is let go at the end.
TEST_F(TreeExControlTest, TheLabelEditorsKeysGoThroughTheTreesEvents) {
  TTreeExNode* a = tree->Items().Add(nullptr, "Adams");
  std::vector<std::string> keys;
  tree->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
    keys.push_back("down " + std::to_string(key));
    if (key == VK_F5) key = 0;
  };
  tree->OnKeyPress = [&](TObject*, char& key) {
    keys.push_back(std::string("press ") + key);
    if (key == 'q') key = 0;
  };
  SetFocus(Wnd());
  const HWND edit = reinterpret_cast<HWND>(
      SendMessageA(Wnd(), TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(reinterpret_cast<HTREEITEM>(a->ItemId()))));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(tree->EditBox(), edit);
  SetWindowTextA(edit, "");
  SendMessageA(edit, WM_KEYDOWN, VK_F5, 0);
  SendMessageA(edit, WM_CHAR, 'q', 0);
  SendMessageA(edit, WM_CHAR, 'x', 0);
  char text[16] = "";
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_EQ(std::string(text), "x") << "the consumed character stays out";
  EXPECT_EQ(keys, (std::vector<std::string>{"down " + std::to_string(VK_F5), "press q", "press x"}));
  SendMessageA(Wnd(), TVM_ENDEDITLABELNOW, FALSE, 0);
  wintest::PumpPending();
  EXPECT_EQ(tree->EditBox(), nullptr);
  EXPECT_EQ(a->Text(), "x");
}

// What the window asks for is written within its buffers: a text cut to the
// buffer with its terminator, dropped file names cut to a path's length.
TEST_F(TreeExControlTest, TextsAndDroppedNamesStayWithinTheirBuffers) {
  TTreeExNode* a = tree->Items().Add(nullptr, "Adamson");
  char buffer[12];
  std::memset(buffer, '#', sizeof buffer);
  NMTVDISPINFOA info{};
  info.hdr.hwndFrom = Wnd();
  info.hdr.code = TVN_GETDISPINFOA;
  info.item.mask = TVIF_TEXT;
  info.item.hItem = reinterpret_cast<HTREEITEM>(a->ItemId());
  info.item.lParam = reinterpret_cast<LPARAM>(a);
  info.item.pszText = buffer;
  info.item.cchTextMax = 5;
  tree->Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(std::string(buffer), "Adam");
  EXPECT_EQ(buffer[5], '#') << "nothing past the buffer";

  std::vector<std::string> dropped;
  tree->OnFileDropped = [&](TObject*, TStrings* files) {
    for (int i = 0; i < files->Count(); ++i) dropped.push_back((*files)[i]);
  };
  const std::string longName = "C:\\" + std::string(300, 'n') + ".dlr", shortName = "C:\\book.dlr";
  const std::size_t size = sizeof(DROPFILES) + longName.size() + 1 + shortName.size() + 2;
  HGLOBAL memory = GlobalAlloc(GHND, size);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  char* names = reinterpret_cast<char*>(drop + 1);
  std::memcpy(names, longName.c_str(), longName.size() + 1);
  std::memcpy(names + longName.size() + 1, shortName.c_str(), shortName.size() + 1);
  GlobalUnlock(memory);
  SendMessageA(Wnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);  // the tree finishes the drop
  ASSERT_EQ(dropped.size(), 2u);
  EXPECT_EQ(dropped[0], longName.substr(0, MAX_PATH)) << "cut to a path's length";
  EXPECT_EQ(dropped[1], shortName);
}

// Shift with the arrow and page keys grows the selection from the anchor;
// an arrow without Shift starts again from the new caret.
TEST_F(TreeExControlTest, ShiftWithTheKeysSelectsARange) {
  for (const char* text : {"A", "B", "C", "D", "E"}) tree->Items().Add(nullptr, text);
  tree->SetOptions(tree->GetOptions() + TTreeOptions{toMultiSelect});
  auto selected = [&] {
    std::string texts;
    for (int i = 0; i < tree->Items().Count(); ++i)
      if (tree->Items().Item(i)->Selected()) texts += tree->Items().Item(i)->Text();
    return texts;
  };
  SetFocus(Wnd());
  tree->SetSelected(tree->Items().Item(0));
  wintest::PressKey(Wnd(), VK_UP);  // the anchor: the caret
  BYTE state[256];
  GetKeyboardState(state);
  BYTE held[256];
  std::copy(std::begin(state), std::end(state), std::begin(held));
  held[VK_SHIFT] |= 0x80;
  SetKeyboardState(held);
  wintest::PressKey(Wnd(), VK_DOWN);
  wintest::PressKey(Wnd(), VK_DOWN);
  SetKeyboardState(state);
  EXPECT_EQ(selected(), "ABC");
  EXPECT_EQ(tree->GetSelected()->Text(), "C");
  wintest::PressKey(Wnd(), VK_DOWN);
  EXPECT_EQ(selected(), "D");
}

TEST_F(TreeExControlTest, MultiSelectionByCtrlAndShiftClicks) {
  for (const char* text : {"A", "B", "C", "D", "E"}) tree->Items().Add(nullptr, text);
  tree->SetOptions(tree->GetOptions() + TTreeOptions{toMultiSelect});
  auto node = [&](int i) { return tree->Items().Item(i); };
  auto selected = [&] {
    std::string texts;
    for (int i = 0; i < tree->Items().Count(); ++i)
      if (node(i)->Selected()) texts += node(i)->Text();
    return texts;
  };
  auto click = [&](int i, WPARAM keys) {
    const POINT pt = LabelPoint(node(i));
    BYTE state[256];
    GetKeyboardState(state);
    BYTE held[256];
    std::copy(std::begin(state), std::end(state), std::begin(held));
    if (keys & MK_CONTROL) held[VK_CONTROL] |= 0x80;
    if (keys & MK_SHIFT) held[VK_SHIFT] |= 0x80;
    SetKeyboardState(held);
    SendMessageA(Wnd(), WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(pt.x, pt.y));
    SendMessageA(Wnd(), WM_LBUTTONUP, keys, MAKELPARAM(pt.x, pt.y));
    SetKeyboardState(state);
    wintest::PumpPending();
  };
  click(1, 0);
  EXPECT_EQ(selected(), "B");
  click(3, MK_CONTROL);
  EXPECT_EQ(selected(), "BD");
  click(1, MK_CONTROL);
  EXPECT_EQ(selected(), "D") << "a second Ctrl click takes a node out";
  click(4, MK_SHIFT);
  EXPECT_EQ(selected(), "BCDE") << "from the anchor of the last plain click";
  click(0, 0);
  EXPECT_EQ(selected(), "A");
  click(2, MK_SHIFT);
  EXPECT_EQ(selected(), "ABC");

  // Taking the option away empties the multi-selection.
  tree->SetOptions(tree->GetOptions() - TTreeOptions{toMultiSelect});
  EXPECT_EQ(tree->Items().SelectionCount(), 0);
}

}  // namespace

namespace {

// Notes where it would have opened instead of running the menu's own loop.
class TNotedMenu : public TPopupMenu {
 public:
  explicit TNotedMenu(TComponent* owner) : TPopupMenu(owner) {}
  void Popup(int x, int y) override { Opened.push_back({x, y}); }
  std::vector<POINT> Opened;
};

TEST_F(TreeExControlTest, RightClickOpensTheMenuOfTheNodeOrOfTheNearestParentThatHasOne) {
  TTreeExNode* a = Group("A", 2);
  Group("B", 0);
  a->Expand(false);
  TNotedMenu menu(form.get());
  std::vector<std::string> asked;
  tree->OnGetPopupMenu = [&](TObject*, TTreeExNode* node, bool& askParent, TPopupMenu*& popup) {
    asked.push_back(node->Text());
    if (node->Text() == "A") popup = &menu;
    if (node->Text() == "B") askParent = false;
  };
  auto rightClick = [&](TTreeExNode* node) {
    const POINT pt = LabelPoint(node);
    PostMessageA(Wnd(), WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    SendMessageA(Wnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    wintest::PumpPending();
    return pt;
  };
  POINT screen = rightClick(a->Item(1));
  ClientToScreen(Wnd(), &screen);
  ASSERT_EQ(menu.Opened.size(), 1u);
  EXPECT_EQ(menu.Opened[0].x, screen.x);
  EXPECT_EQ(menu.PopupComponent, tree);
  EXPECT_EQ(asked, (std::vector<std::string>{"A2", "A"}));

  asked.clear();
  rightClick(tree->Items().Item(3));
  EXPECT_EQ(menu.Opened.size(), 1u) << "B has no menu and asks no parent";
  EXPECT_EQ(asked, (std::vector<std::string>{"B"}));
}

TEST_F(TreeExControlTest, F1AsksTheNodesForTheirHelpThenTheControls) {
  TTreeExNode* a = Group("A", 1);
  a->Expand(false);
  tree->SetOptions(tree->GetOptions() + TTreeOptions{toMultiSelect});
  std::vector<int> shown;
  tree->OnHelp = [&](TObject*, int context) { shown.push_back(context); };
  tree->SetSelected(a->Item(0));
  SetFocus(Wnd());
  wintest::PressKey(Wnd(), VK_F1);
  EXPECT_TRUE(shown.empty()) << "without a handler nothing is shown";

  tree->OnGetHelpContext = [](TObject*, TTreeExNode* node, int& context) {
    if (node->Text() == "A") context = 7;
  };
  wintest::PressKey(Wnd(), VK_F1);
  tree->OnGetHelpContext = [](TObject*, TTreeExNode*, int&) {};
  form->HelpContext = 12;
  wintest::PressKey(Wnd(), VK_F1);
  EXPECT_EQ(shown, (std::vector<int>{7, 12}));

  // Without the tree's own seam the context goes to the application's help.
  std::vector<ULONG_PTR> asked;
  THelpHandler oldHelp = Application->HelpHandler;
  Application->HelpHandler = [&](UINT command, ULONG_PTR data, const std::string&) {
    if (command == HELP_CONTEXT) asked.push_back(data);
    return true;
  };
  tree->OnHelp = nullptr;
  wintest::PressKey(Wnd(), VK_F1);
  Application->HelpHandler = oldHelp;
  EXPECT_EQ(asked, (std::vector<ULONG_PTR>{12}));
}

}  // namespace

namespace {

TEST_F(TreeExControlTest, SelectedNodesAndNodesOfTheirOwnColourDrawTheirBackground) {
  TTreeExNode* a = Group("Alpha", 0);
  TTreeExNode* b = Group("Beta", 0);
  tree->SetOptions(tree->GetOptions() - TTreeOptions{toHideSelection});
  tree->ColorSelected = TColor(RGB(0, 0, 200));
  tree->ColorUnfocusedSelected = TColor(RGB(0, 200, 0));
  b->SetColor(TColor(RGB(200, 0, 0)));
  tree->SetSelected(a);
  // The colour just inside the right end of a node's label, as the window paints it.
  auto labelColour = [&](TTreeExNode* node) {
    RECT client;
    GetClientRect(Wnd(), &client);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageA(Wnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    const TTreeExRect r = node->DisplayRect(true);
    const COLORREF colour = GetPixel(dc, r.Right - 2, r.Top + 1);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return colour;
  };
  SetFocus(Wnd());
  EXPECT_EQ(labelColour(a), RGB(0, 0, 200));
  EXPECT_EQ(labelColour(b), RGB(200, 0, 0));
  SetFocus(nullptr);
  EXPECT_EQ(labelColour(a), RGB(0, 200, 0)) << "selected without the focus";
}

}  // namespace
