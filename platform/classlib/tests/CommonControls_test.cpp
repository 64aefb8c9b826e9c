// The common controls from a form resource: list and tree views, status bar,
// header, pickers, bars, up-down and tabs, driven through the messages a
// user's clicks and keys produce and read back through the windows' own
// messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "classlib/ComCtrls.h"
#include "classlib/FormResource.h"
#include "classlib/Forms.h"
#include "classlib/ImgList.h"
#include "classlib/Menus.h"
#include "wintest.h"

#include <commctrl.h>

using namespace classlib;

namespace {

class TCommonForm : public TForm {
  CLASSLIB_CLASS(TCommonForm, TForm)

 public:
  explicit TCommonForm(TComponent* AOwner) : TForm(AOwner) {}

  TImageList* Images = nullptr;
  TPopupMenu* Popup = nullptr;
  TMenuItem* PopupOpen = nullptr;
  TStatusBar* Status = nullptr;
  TListView* List = nullptr;
  TTreeView* Tree = nullptr;
  THeaderControl* Header = nullptr;
  TDateTimePicker* Date = nullptr;
  TDateTimePicker* Time = nullptr;
  THotKey* Key = nullptr;
  TTrackBar* Track = nullptr;
  TProgressBar* Progress = nullptr;
  TUpDown* Up = nullptr;
  TTabControl* Tabs = nullptr;
  TPageControl* Pages = nullptr;
  TTabSheet* SheetA = nullptr;
  TTabSheet* SheetB = nullptr;

  std::vector<std::string> Events;
  bool AllowExpand = true;
  bool AllowTreeChange = true;

  void ListSelectItem(TObject*, TListItem* item, bool selected) {
    Events.push_back((selected ? "select " : "unselect ") + (item ? item->GetCaption() : std::string("-")));
  }
  void ListColumnClick(TObject*, TListColumn* column) { Events.push_back("column " + column->GetCaption()); }
  // Sorts by the phone column, as numbers.
  void ListCompare(TObject*, TListItem* a, TListItem* b, int, int& result) {
    result = std::stoi(a->SubItems()->Get(0)) - std::stoi(b->SubItems()->Get(0));
  }
  void ListDeletion(TObject*, TListItem* item) { Events.push_back("delete " + item->GetCaption()); }
  void TreeChanging(TObject*, TTreeNode* node, bool& allow) {
    Events.push_back("changing " + (node ? node->GetText() : std::string("-")));
    allow = AllowTreeChange;
  }
  void TreeChange(TObject*, TTreeNode* node) { Events.push_back("change " + (node ? node->GetText() : std::string("-"))); }
  void TreeExpanding(TObject*, TTreeNode* node, bool& allow) {
    Events.push_back("expanding " + node->GetText());
    allow = AllowExpand;
  }
  void TreeExpanded(TObject*, TTreeNode* node) { Events.push_back("expanded " + node->GetText()); }
  void TreeCollapsed(TObject*, TTreeNode* node) { Events.push_back("collapsed " + node->GetText()); }
  void HeaderSectionClick(THeaderControl*, THeaderSection* section) { Events.push_back("section " + section->GetText()); }
  void DateChange(TObject*) { Events.push_back("date"); }
  void TrackChange(TObject*) { Events.push_back("track " + std::to_string(Track->GetPosition())); }
  void UpClick(TObject*, TUDBtnType button) {
    Events.push_back(std::string(button == btNext ? "next " : "prev ") + std::to_string(Up->GetPosition()));
  }
  void TabsChange(TObject*) { Events.push_back("tab " + std::to_string(Tabs->GetTabIndex())); }
};

CLASSLIB_DESCRIBE(TCommonForm, c) {
  c.Field("Images", &TCommonForm::Images);
  c.Field("Popup", &TCommonForm::Popup);
  c.Field("PopupOpen", &TCommonForm::PopupOpen);
  c.Field("Status", &TCommonForm::Status);
  c.Field("List", &TCommonForm::List);
  c.Field("Tree", &TCommonForm::Tree);
  c.Field("Header", &TCommonForm::Header);
  c.Field("Date", &TCommonForm::Date);
  c.Field("Time", &TCommonForm::Time);
  c.Field("Key", &TCommonForm::Key);
  c.Field("Track", &TCommonForm::Track);
  c.Field("Progress", &TCommonForm::Progress);
  c.Field("Up", &TCommonForm::Up);
  c.Field("Tabs", &TCommonForm::Tabs);
  c.Field("Pages", &TCommonForm::Pages);
  c.Field("SheetA", &TCommonForm::SheetA);
  c.Field("SheetB", &TCommonForm::SheetB);
  c.Method("ListSelectItem", &TCommonForm::ListSelectItem);
  c.Method("ListColumnClick", &TCommonForm::ListColumnClick);
  c.Method("ListCompare", &TCommonForm::ListCompare);
  c.Method("ListDeletion", &TCommonForm::ListDeletion);
  c.Method("TreeChanging", &TCommonForm::TreeChanging);
  c.Method("TreeChange", &TCommonForm::TreeChange);
  c.Method("TreeExpanding", &TCommonForm::TreeExpanding);
  c.Method("TreeExpanded", &TCommonForm::TreeExpanded);
  c.Method("TreeCollapsed", &TCommonForm::TreeCollapsed);
  c.Method("HeaderSectionClick", &TCommonForm::HeaderSectionClick);
  c.Method("DateChange", &TCommonForm::DateChange);
  c.Method("TrackChange", &TCommonForm::TrackChange);
  c.Method("UpClick", &TCommonForm::UpClick);
  c.Method("TabsChange", &TCommonForm::TabsChange);
}

// A solid 16x16 image of one colour.
void FillBitmap(TBitmap& bitmap, TColor color) {
  bitmap.SetSize(16, 16);
  bitmap.Canvas()->Brush()->SetColor(color);
  bitmap.Canvas()->FillRect({0, 0, 16, 16});
}

class CommonControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = NewForm<TCommonForm>(Application);
    TBitmap red, green;
    FillBitmap(red, clRed);
    FillBitmap(green, clLime);
    form->Images->AddMasked(&red, clNone);
    form->Images->AddMasked(&green, clNone);
    TListItems* items = form->List->Items();
    for (auto [name, phone] : {std::pair{"Carla", "300"}, {"Anton", "100"}, {"Berta", "200"}}) {
      TListItem* item = items->Add();
      item->SetCaption(name);
      item->SubItems()->Add(phone);
      item->SetImageIndex(1);
    }
    TTreeNodes* nodes = form->Tree->Items();
    TTreeNode* home = nodes->Add(nullptr, "Home");
    nodes->AddChild(home, "Kitchen");
    nodes->AddChild(home, "Garden");
    nodes->Add(nullptr, "Office");
    form->Show();
    ASSERT_TRUE(wintest::PumpUntil([&] { return form->Showing(); }));
  }
  void TearDown() override { delete form; }

  HWND ListWnd() { return form->List->Handle(); }
  std::string ListText(int item, int sub) {
    char text[64] = "";
    LVITEMA lv{};
    lv.iSubItem = sub;
    lv.pszText = text;
    lv.cchTextMax = sizeof text;
    SendMessageA(ListWnd(), LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&lv));
    return text;
  }
  std::vector<std::string> ListCaptions() {
    std::vector<std::string> out;
    for (int i = 0, n = static_cast<int>(SendMessageA(ListWnd(), LVM_GETITEMCOUNT, 0, 0)); i < n; ++i)
      out.push_back(ListText(i, 0));
    return out;
  }
  void ClickItem(int index) {
    RECT r{LVIR_LABEL, 0, 0, 0};
    SendMessageA(ListWnd(), LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    wintest::ClickAt(ListWnd(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    wintest::PumpPending();
  }
  HWND TreeWnd() { return form->Tree->Handle(); }
  std::string TreeText(HTREEITEM item) {
    char text[64] = "";
    TVITEMA tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = sizeof text;
    SendMessageA(TreeWnd(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    return text;
  }
  HTREEITEM TreeNext(HTREEITEM item, UINT how) {
    return reinterpret_cast<HTREEITEM>(SendMessageA(TreeWnd(), TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
  }

  TCommonForm* form = nullptr;
};

TEST_F(CommonControlsTest, TheFormResourceMakesEachControlAsItsSystemWindow) {
  // Every control answers its own class's messages, as another program would ask them.
  struct Case {
    const char* name;
    HWND wnd;
    UINT message;
    LRESULT expected;
  };
  const Case cases[] = {
      {"status parts", form->Status->Handle(), SB_GETPARTS, 3},
      {"list items", form->List->Handle(), LVM_GETITEMCOUNT, 3},
      {"header sections", form->Header->Handle(), HDM_GETITEMCOUNT, 2},
      {"track position", form->Track->Handle(), TBM_GETPOS, 5},
      {"track end", form->Track->Handle(), TBM_GETRANGEMAX, 20},
      {"progress position", form->Progress->Handle(), PBM_GETPOS, 15},
      {"up-down position", form->Up->Handle(), UDM_GETPOS32, 1},
      {"hot key", form->Key->Handle(), HKM_GETHOTKEY, MAKEWORD(VK_F11, HOTKEYF_SHIFT | HOTKEYF_CONTROL)},
      {"tabs", form->Tabs->Handle(), TCM_GETITEMCOUNT, 3},
      {"chosen tab", form->Tabs->Handle(), TCM_GETCURSEL, 1},
      {"pages", form->Pages->Handle(), TCM_GETITEMCOUNT, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(SendMessageA(c.wnd, c.message, 0, 0), c.expected) << c.name;

  char text[64] = "";
  SendMessageA(form->Status->Handle(), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "Ready");
  form->Status->Panels()->Items(0)->SetText("Busy");
  SendMessageA(form->Status->Handle(), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "Busy");
  EXPECT_EQ(form->Status->GetAlign(), alBottom);
  EXPECT_EQ(form->Status->GetTop() + form->Status->GetHeight(), form->ClientHeight());

  EXPECT_EQ(ListText(1, 0), "Anton");
  EXPECT_EQ(ListText(1, 1), "100");
  EXPECT_EQ(SendMessageA(ListWnd(), LVM_GETCOLUMNWIDTH, 1, 0), 100);
  EXPECT_EQ(form->Key->GetHotKey(), 0x607A);
  EXPECT_EQ(form->Progress->GetBarColor(), clRed);
  EXPECT_EQ(form->Date->GetKind(), dtkDate);
  EXPECT_TRUE(GetWindowLongA(form->Time->Handle(), GWL_STYLE) & DTS_TIMEFORMAT);

  // Tab pictures come from the sheets' image indexes.
  TCITEMA tab{};
  tab.mask = TCIF_IMAGE;
  SendMessageA(form->Pages->Handle(), TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&tab));
  EXPECT_EQ(tab.iImage, 1);
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageA(form->Pages->Handle(), TCM_GETIMAGELIST, 0, 0)),
            form->Images->Handle());
  // A menu's pictures and owner drawing come from the form text too.
  ASSERT_NE(form->Popup, nullptr);
  EXPECT_EQ(form->Popup->GetImages(), form->Images);
  EXPECT_TRUE(form->Popup->GetOwnerDraw());
  EXPECT_EQ(form->PopupOpen->GetImageIndex(), 0);
  MENUITEMINFOA item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_FTYPE;
  GetMenuItemInfoA(form->Popup->Handle(), 0, TRUE, &item);
  EXPECT_TRUE(item.fType & MFT_OWNERDRAW);
  // CLASSLIB_SHOW_SECONDS keeps the form on the display for a screenshot.
  if (const char* seconds = getenv("CLASSLIB_SHOW_SECONDS"))
    wintest::PumpUntil([] { return false; }, std::chrono::seconds(atoi(seconds)));
}

TEST_F(CommonControlsTest, ListViewSelectsSortsAndTellsItsEvents) {
  ClickItem(1);
  EXPECT_EQ(form->List->GetSelected(), form->List->Items()->Item(1));
  EXPECT_EQ(form->List->SelCount(), 1);
  ASSERT_FALSE(form->Events.empty());
  EXPECT_EQ(form->Events.back(), "select Anton");

  form->Events.clear();
  wintest::PressKey(ListWnd(), VK_DOWN);
  wintest::PumpPending();
  EXPECT_EQ(form->List->GetSelected()->GetCaption(), "Berta");
  EXPECT_EQ(form->Events, (std::vector<std::string>{"unselect Anton", "select Berta"}));

  // A click on a column header tells which column; the compare event sorts.
  form->Events.clear();
  HWND header = reinterpret_cast<HWND>(SendMessageA(ListWnd(), LVM_GETHEADER, 0, 0));
  RECT r;
  SendMessageA(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  wintest::ClickAt(header, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  wintest::PumpPending();
  EXPECT_EQ(form->Events, (std::vector<std::string>{"column Phone"}));
  form->List->AlphaSort();
  EXPECT_EQ(ListCaptions(), (std::vector<std::string>{"Anton", "Berta", "Carla"}));
  EXPECT_EQ(form->List->Items()->Item(0)->GetCaption(), "Anton");
  EXPECT_EQ(form->List->Items()->Item(2)->GetIndex(), 2);
  // The selection moved with its item.
  EXPECT_EQ(form->List->GetSelected()->GetCaption(), "Berta");

  form->Events.clear();
  form->List->Items()->Item(0)->Delete();
  EXPECT_EQ(form->Events.front(), "delete Anton");
  EXPECT_EQ(ListCaptions(), (std::vector<std::string>{"Berta", "Carla"}));
  EXPECT_EQ(form->List->Items()->Item(1)->GetIndex(), 1);
}

TEST_F(CommonControlsTest, ListViewKeepsItemsSelectionAndChecksAcrossANewWindow) {
  TListView* list = form->List;
  list->SetMultiSelect(true);
  list->Items()->Item(0)->SetSelected(true);
  list->Items()->Item(2)->SetSelected(true);
  list->Items()->Item(1)->SetChecked(true);
  list->Columns()->Items(0)->SetWidth(90);
  HWND before = ListWnd();
  // A style that only a new window can take.
  list->SetBorderStyle(bsNone);
  ASSERT_NE(ListWnd(), before);
  EXPECT_EQ(ListCaptions(), (std::vector<std::string>{"Carla", "Anton", "Berta"}));
  EXPECT_EQ(ListText(2, 1), "200");
  EXPECT_EQ(list->SelCount(), 2);
  EXPECT_TRUE(list->Items()->Item(0)->GetSelected());
  EXPECT_FALSE(list->Items()->Item(1)->GetSelected());
  EXPECT_TRUE(list->Items()->Item(2)->GetSelected());
  EXPECT_TRUE(list->Items()->Item(1)->GetChecked());
  EXPECT_FALSE(list->Items()->Item(0)->GetChecked());
  EXPECT_EQ(SendMessageA(ListWnd(), LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
  EXPECT_EQ(SendMessageA(ListWnd(), LVM_GETCOLUMNWIDTH, 0, 0), 90);
  EXPECT_FALSE(GetWindowLongA(ListWnd(), GWL_STYLE) & LVS_SINGLESEL);
  // The check box the user clicks is what the item reads.
  list->Items()->Item(0)->SetChecked(true);
  EXPECT_EQ(SendMessageA(ListWnd(), LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
}

TEST_F(CommonControlsTest, ListViewDrawsAnItemInTheColourTheCustomDrawEventGives) {
  form->List->OnCustomDrawItem = [](TCustomListView* sender, TListItem* item, TCustomDrawState, bool&) {
    sender->Canvas()->Brush()->SetColor(item->GetIndex() == 1 ? clAqua : clWindow);
  };
  form->List->ClearSelection();
  InvalidateRect(ListWnd(), nullptr, TRUE);
  UpdateWindow(ListWnd());
  RECT r{LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(ListWnd(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  // The right end of the phone column, beyond its text.
  HDC dc = GetDC(ListWnd());
  const COLORREF row1 = GetPixel(dc, 212, (r.top + r.bottom) / 2);
  SendMessageA(ListWnd(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  const COLORREF row0 = GetPixel(dc, 212, (r.top + r.bottom) / 2);
  ReleaseDC(ListWnd(), dc);
  EXPECT_EQ(row1, RGB(0, 255, 255));
  EXPECT_NE(row0, RGB(0, 255, 255));
}

TEST_F(CommonControlsTest, TreeViewExpandsAndSelectsWithTheKeysAndAsksFirst) {
  HTREEITEM home = TreeNext(nullptr, TVGN_ROOT);
  EXPECT_EQ(TreeText(home), "Home");
  EXPECT_EQ(TreeText(TreeNext(home, TVGN_NEXT)), "Office");
  EXPECT_EQ(form->Tree->Items()->Count(), 4);
  EXPECT_EQ(form->Tree->Items()->Item(2)->GetText(), "Garden");
  EXPECT_EQ(form->Tree->Items()->Item(2)->Level(), 1);

  form->Tree->SetSelected(form->Tree->Items()->GetFirstNode());
  form->Events.clear();
  form->AllowExpand = false;
  wintest::PressKey(TreeWnd(), VK_RIGHT);
  wintest::PumpPending();
  EXPECT_EQ(form->Events, (std::vector<std::string>{"expanding Home"}));
  EXPECT_FALSE(form->Tree->Items()->GetFirstNode()->GetExpanded());

  form->Events.clear();
  form->AllowExpand = true;
  wintest::PressKey(TreeWnd(), VK_RIGHT);
  wintest::PumpPending();
  EXPECT_EQ(form->Events, (std::vector<std::string>{"expanding Home", "expanded Home"}));
  EXPECT_TRUE(form->Tree->Items()->GetFirstNode()->GetExpanded());

  form->Events.clear();
  wintest::PressKey(TreeWnd(), VK_DOWN);
  wintest::PumpPending();
  EXPECT_EQ(form->Events, (std::vector<std::string>{"changing Kitchen", "change Kitchen"}));
  EXPECT_EQ(form->Tree->GetSelected()->GetText(), "Kitchen");

  form->Events.clear();
  form->AllowTreeChange = false;
  wintest::PressKey(TreeWnd(), VK_DOWN);
  wintest::PumpPending();
  EXPECT_EQ(form->Events, (std::vector<std::string>{"changing Garden"}));
  EXPECT_EQ(form->Tree->GetSelected()->GetText(), "Kitchen");
}

TEST_F(CommonControlsTest, TreeViewKeepsNodesExpansionSelectionAndChecksAcrossANewWindow) {
  TTreeView* tree = form->Tree;
  TTreeNode* home = tree->Items()->GetFirstNode();
  home->Expand(false);
  TTreeNode* garden = home->Item(1);
  garden->SetSelected(true);
  garden->Data = &form;
  tree->SetCheckboxes(true);
  ASSERT_TRUE(GetWindowLongA(TreeWnd(), GWL_STYLE) & TVS_CHECKBOXES);
  garden->SetChecked(true);
  form->Events.clear();
  tree->SetBorderStyle(bsNone);
  EXPECT_TRUE(form->Events.empty());
  EXPECT_EQ(tree->Items()->Count(), 4);
  EXPECT_TRUE(home->GetExpanded());
  EXPECT_EQ(tree->GetSelected(), garden);
  EXPECT_TRUE(garden->GetChecked());
  EXPECT_FALSE(home->Item(0)->GetChecked());
  EXPECT_EQ(garden->Data, &form);
  HTREEITEM first = TreeNext(nullptr, TVGN_ROOT);
  EXPECT_EQ(TreeText(TreeNext(TreeNext(first, TVGN_CHILD), TVGN_NEXT)), "Garden");
  EXPECT_EQ(SendMessageA(TreeWnd(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(garden->ItemId()), TVIS_STATEIMAGEMASK),
            INDEXTOSTATEIMAGEMASK(2));

  // Sorting and deleting work on the objects and the window alike.
  tree->AlphaSort(true);
  EXPECT_EQ(home->Item(0), garden);
  EXPECT_EQ(TreeText(TreeNext(first, TVGN_CHILD)), "Garden");
  garden->Delete();
  EXPECT_EQ(tree->Items()->Count(), 3);
  EXPECT_EQ(home->Count(), 1);
  EXPECT_EQ(TreeText(TreeNext(first, TVGN_CHILD)), "Kitchen");
}

TEST_F(CommonControlsTest, BarsHeaderTabsAndPickersAnswerTheUser) {
  form->Events.clear();
  wintest::PressKey(form->Track->Handle(), VK_RIGHT);
  wintest::PumpPending();
  EXPECT_EQ(form->Track->GetPosition(), 6);
  EXPECT_EQ(form->Events, (std::vector<std::string>{"track 6"}));

  // The right arrow of a reversed up-down lowers the number.
  form->Events.clear();
  RECT r;
  GetClientRect(form->Up->Handle(), &r);
  // The arrow lights up under the mouse before it takes a press.
  SendMessageA(form->Up->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(r.right - 4, r.bottom / 2));
  wintest::ClickAt(form->Up->Handle(), {r.right - 4, r.bottom / 2});
  wintest::PumpPending();
  EXPECT_EQ(form->Up->GetPosition(), 0);
  EXPECT_EQ(form->Events, (std::vector<std::string>{"next 0"}));

  form->Events.clear();
  for (int section : {0, 1}) {
    SendMessageA(form->Header->Handle(), HDM_GETITEMRECT, section, reinterpret_cast<LPARAM>(&r));
    wintest::ClickAt(form->Header->Handle(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    wintest::PumpPending();
  }
  EXPECT_EQ(form->Events, (std::vector<std::string>{"section First"}));

  form->Events.clear();
  SendMessageA(form->Tabs->Handle(), TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  wintest::ClickAt(form->Tabs->Handle(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  wintest::PumpPending();
  EXPECT_EQ(form->Tabs->GetTabIndex(), 2);
  EXPECT_EQ(form->Events, (std::vector<std::string>{"tab 2"}));
  form->Tabs->Tabs()->Add("Year");
  EXPECT_EQ(SendMessageA(form->Tabs->Handle(), TCM_GETITEMCOUNT, 0, 0), 4);

  form->Progress->StepBy(30);
  EXPECT_EQ(SendMessageA(form->Progress->Handle(), PBM_GETPOS, 0, 0), 45);
  form->Progress->StepBy(30);
  EXPECT_EQ(form->Progress->GetPosition(), 60);

  // The date picker holds its value through a new window of the other kind.
  const TDateTime when = EncodeDate(2026, 3, 14) + EncodeTime(9, 30, 0, 0);
  form->Date->SetDateTime(when);
  SYSTEMTIME st{};
  ASSERT_EQ(SendMessageA(form->Date->Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)), GDT_VALID);
  EXPECT_EQ(st.wYear, 2026);
  EXPECT_EQ(st.wMonth, 3);
  EXPECT_EQ(st.wDay, 14);
  form->Date->SetDateFormat(dfLong);
  EXPECT_TRUE(GetWindowLongA(form->Date->Handle(), GWL_STYLE) & DTS_LONGDATEFORMAT);
  EXPECT_DOUBLE_EQ(form->Date->GetDate(), EncodeDate(2026, 3, 14));
  form->Date->SetTime(EncodeTime(18, 0, 0, 0));
  EXPECT_NEAR(form->Date->GetDateTime(), EncodeDate(2026, 3, 14) + EncodeTime(18, 0, 0, 0), 1e-6);

  // The hot key takes a key typed alone as Ctrl+Shift with it.
  form->Key->SetInvalidKeys({hcNone, hcShift});
  form->Key->SetModifiers({hkShift, hkCtrl});
  form->Key->SetHotKey(0);
  wintest::PressKey(form->Key->Handle(), 'Q');
  wintest::PumpPending();
  EXPECT_EQ(form->Key->GetHotKey(), scShift | scCtrl | 'Q');
  form->Key->SetHotKey(scAlt | VK_F4);
  form->Key->RecreateWnd();
  EXPECT_EQ(form->Key->GetHotKey(), scAlt | VK_F4);
}

TEST_F(CommonControlsTest, TheFormTextCarriesTheImagesAndTheControlsSettings) {
  form->Images->Overlay(1, 0);
  form->List->SetViewStyle(vsSmallIcon);
  // Only the images and the controls' settings are asked of the text here.
  form->SetActiveControl(nullptr);
  const std::string text = WriteComponentText(form);
  EXPECT_NE(text.find("Bitmap = <"), std::string::npos);
  EXPECT_NE(text.find("ViewStyle = vsSmallIcon"), std::string::npos);
  EXPECT_NE(text.find("Caption = \"Phone\""), std::string::npos);
  // Column widths outlive a view without columns.
  EXPECT_NE(text.find("Width = 120"), std::string::npos);

  auto* other = NewForm<TCommonForm>(Application);
  EXPECT_EQ(other->Images->Count(), 0);
  ReadComponentText(other, text, TReadMode::Update);
  EXPECT_EQ(other->Images->Count(), 2);
  EXPECT_EQ(other->List->GetViewStyle(), vsSmallIcon);
  EXPECT_EQ(other->List->GetSmallImages(), other->Images);
  TBitmap image;
  other->Images->GetBitmap(1, &image);
  EXPECT_EQ(image.Canvas()->Pixels(8, 8), clLime);
  delete other;
}

}  // namespace
