// The tree-view message wrappers on a real tree view.
#include <gtest/gtest.h>

#include <string>

#include "CommCtrlEx.h"

namespace dialora::commctrlex {
namespace {

int CALLBACK ByParamDescending(LPARAM a, LPARAM b, LPARAM) { return a < b ? 1 : a > b ? -1 : 0; }

class CommCtrlExTest : public ::testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&init);
    tree = CreateWindowExA(0, "SysTreeView32", "", WS_POPUP | WS_VISIBLE | TVS_HASBUTTONS, 0, 0, 200, 200,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(tree, nullptr);
    SetAnsiFormat(tree);
  }
  void TearDown() override { DestroyWindow(tree); }

  HTREEITEM Add(HTREEITEM parent, const char* text, LPARAM data) {
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent ? parent : TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(text);
    insert.item.lParam = data;
    return InsertItem(tree, insert);
  }
  std::string Text(HTREEITEM item) {
    char buffer[64] = {};
    TVITEMA tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = buffer;
    tv.cchTextMax = sizeof buffer;
    return GetItem(tree, tv) ? buffer : "";
  }
  HWND tree = nullptr;
};

TEST_F(CommCtrlExTest, ItemsWalksAndSorting) {
  HTREEITEM top = Add(nullptr, "top", 0);
  for (int i = 1; i <= 3; ++i) Add(top, ("child" + std::to_string(i)).c_str(), i);
  EXPECT_EQ(GetCount(tree), 4u);
  EXPECT_EQ(GetNextItem(tree, nullptr, TVGN_ROOT), top);
  EXPECT_EQ(Text(GetNextItem(tree, top, TVGN_CHILD)), "child1");

  TVSORTCB sort{top, ByParamDescending, 0};
  EXPECT_TRUE(SortChildrenCB(tree, sort));
  EXPECT_EQ(Text(GetNextItem(tree, top, TVGN_CHILD)), "child3");

  EXPECT_TRUE(Expand(tree, top, TVE_EXPAND));
  TVITEMA state{};
  state.mask = TVIF_STATE;
  state.hItem = top;
  state.stateMask = TVIS_EXPANDED;
  ASSERT_TRUE(GetItem(tree, state));
  EXPECT_TRUE(state.state & TVIS_EXPANDED);

  RECT r{};
  HTREEITEM second = GetNextItem(tree, GetNextItem(tree, top, TVGN_CHILD), TVGN_NEXT);
  ASSERT_TRUE(GetItemRect(tree, second, r, true));
  EXPECT_GT(r.bottom, r.top);
  TVHITTESTINFO hit{};
  hit.pt = {r.left + 2, (r.top + r.bottom) / 2};
  EXPECT_EQ(HitTest(tree, hit), second);

  EXPECT_TRUE(SelectItem(tree, second));
  EXPECT_EQ(GetSelection(tree), second);
  EXPECT_TRUE(SelectDropTarget(tree, top));
  EXPECT_EQ(GetDropHilite(tree), top);
  EXPECT_EQ(GetFirstVisible(tree), top);

  TVITEMA overlay{};
  overlay.mask = TVIF_STATE;
  overlay.hItem = top;
  overlay.state = IndexToStateImageMask(2) | IndexToOverlayMask(1);
  overlay.stateMask = TVIS_STATEIMAGEMASK | TVIS_OVERLAYMASK;
  EXPECT_TRUE(SetItem(tree, overlay));
  TVITEMA read{};
  read.mask = TVIF_STATE;
  read.hItem = top;
  read.stateMask = TVIS_STATEIMAGEMASK;
  ASSERT_TRUE(GetItem(tree, read));
  EXPECT_EQ(read.state & TVIS_STATEIMAGEMASK, 0x2000u);

  EXPECT_TRUE(DeleteItem(tree, top));
  EXPECT_EQ(GetCount(tree), 0u);
}

TEST_F(CommCtrlExTest, Settings) {
  SetIndent(tree, 25);
  EXPECT_GE(GetIndent(tree), 25u);
  SetItemHeight(tree, 30);
  EXPECT_EQ(GetItemHeight(tree), 30);
  const UINT scrollTime = GetScrollTime(tree);
  EXPECT_GT(scrollTime, 0u);
  EXPECT_EQ(SetScrollTime(tree, 300), scrollTime);  // the previous time
  SetTextColor(tree, RGB(1, 2, 3));
  EXPECT_EQ(SetTextColor(tree, RGB(4, 5, 6)), RGB(1, 2, 3));
  EXPECT_EQ(GetEditControl(tree), nullptr);
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR, 1, 1);
  EXPECT_EQ(SetImageList(tree, images, TVSIL_STATE), nullptr);
  EXPECT_EQ(SetImageList(tree, nullptr, TVSIL_STATE), images);
  ImageList_Destroy(images);
  char search[32] = {};
  EXPECT_EQ(GetISearchString(tree, search), 0u);
}

}  // namespace
}  // namespace dialora::commctrlex
