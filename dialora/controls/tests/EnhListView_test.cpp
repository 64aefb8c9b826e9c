// The sortable list view on a form: header clicks sort, typed text searches,
// dividers refuse to move, rows and header sections are drawn by the control,
// and column widths, sort and view style go to the registry and come back.
#include "EnhListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/FormResource.h"
#include "classlib/Forms.h"
#include "classlib/Registry.h"
#include "ListViewDriver.h"
#include "wintest.h"

#include <commctrl.h>

using namespace classlib;
using namespace dialora;

namespace {

const char* const kTestKey = "Software\\DialoraControlsTest\\EnhListView";

// The published face of the list, as the extended list view gives it.
class TTestEnhList : public TCustomEnhListView {
  CLASSLIB_CLASS(TTestEnhList, TCustomEnhListView)

 public:
  explicit TTestEnhList(TComponent* AOwner) : TCustomEnhListView(AOwner) {}
  int Beeps = 0;
  using TCustomEnhListView::ProcessDrawHeader;

 protected:
  void SearchFailed() override { ++Beeps; }
};

class TListForm : public TForm {
  CLASSLIB_CLASS(TListForm, TForm)

 public:
  explicit TListForm(TComponent* AOwner) : TForm(AOwner) {}
  TTestEnhList* List = nullptr;
  std::vector<std::string> Events;
  void ListSortBegin(TObject*, int column, bool flag) {
    Events.push_back("begin " + std::to_string(column) + (flag ? " true" : " false"));
  }
  void ListColumnClick(TObject*, TListColumn* column) { Events.push_back("click " + column->GetCaption()); }
};

}  // namespace

CLASSLIB_DESCRIBE(TTestEnhList, c) {}
CLASSLIB_DESCRIBE(TListForm, c) {
  c.Field("List", &TListForm::List);
  c.Method("ListSortBegin", &TListForm::ListSortBegin);
  c.Method("ListColumnClick", &TListForm::ListColumnClick);
}

namespace {

std::string FormText(const std::string& listProperties) {
  return "TListForm ListForm {\n"
         "  Caption = \"List\" ClientWidth = 420 ClientHeight = 260\n"
         "  TTestEnhList List {\n"
         "    Left = 8 Top = 8 Width = 400 Height = 240\n"
         "    ViewStyle = vsReport HideSelection = False\n"
         "    Columns = ( { Caption = \"Name\" Width = 120 } { Caption = \"Amount\" Width = 80 Alignment = "
         "taRightJustify } { Caption = \"Date\" Width = 100 } )\n"
         "    OnSortBegin = ListSortBegin OnColumnClick = ListColumnClick\n" +
         listProperties +
         "\n  }\n"
         "}\n";
}

class EnhListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClasses({&TTestEnhList::StaticClass(), &TListForm::StaticClass()});
    RegisterEnhListViewClasses();
    TRegistry reg;
    reg.DeleteKey(std::string("\\") + kTestKey);
  }
  void TearDown() override { delete form; }

  // The form, its list filled with `rows` (caption, amount, date) before the
  // form is read when `before` is set is not possible: rows come after.
  void MakeForm(const std::string& listProperties, bool fill = true) {
    delete form;
    form = NewForm<TListForm>(Application);
    ReadComponentText(form, FormText(listProperties));
    list = form->List;
    if (fill) Fill({{"Carla", "10", "3/1/2021"}, {"anton", "9", "12/24/2020"}, {"Berta", "100", "1/5/2021"}});
    form->Show();
    ASSERT_TRUE(wintest::PumpUntil([&] { return form->Showing(); }));
    wintest::PumpPending();
  }
  void Fill(const std::vector<std::vector<std::string>>& rows) {
    list->BeginUpdate();
    for (const auto& row : rows) {
      TListItem* item = list->Items()->Add();
      item->SetCaption(row[0]);
      for (size_t i = 1; i < row.size(); ++i) item->SubItems()->Add(row[i]);
    }
    list->EndUpdate();
  }
  HWND Wnd() { return list->Handle(); }
  HWND Header() { return listdriver::HeaderOf(Wnd()); }
  std::vector<std::string> Column(int sub) { return listdriver::ColumnTexts(Wnd(), sub); }
  void ClickHeader(int column) { listdriver::ClickHeader(Wnd(), column); }
  int Width(int column) { return listdriver::ColumnWidth(Wnd(), column); }
  void DragDivider(int column, int dx) { listdriver::DragDivider(Wnd(), column, dx); }
  std::string RegValue(const std::string& section, const std::string& name) {
    TRegIniFile reg(kTestKey);
    return reg.ReadString(section, name, "<missing>");
  }

  TListForm* form = nullptr;
  TTestEnhList* list = nullptr;
};

TEST_F(EnhListViewTest, HeaderClicksSortByTheSmartCompareAndToggle) {
  MakeForm("AutoColumnSort = acsSortToggle");
  // Loading sorts by the first column: locale order, case aside.
  EXPECT_EQ(Column(0), (std::vector<std::string>{"anton", "Berta", "Carla"}));
  EXPECT_EQ(list->GetCurrentSortColumn(), 0);

  form->Events.clear();
  ClickHeader(1);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"9", "10", "100"}));
  EXPECT_EQ(form->Events, (std::vector<std::string>{"click Amount", "begin 1 false"}));
  EXPECT_EQ(list->GetCurrentSortColumn(), 1);
  form->Events.clear();
  ClickHeader(1);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"100", "10", "9"}));
  EXPECT_FALSE(list->GetCurrentSortAscending());
  EXPECT_EQ(form->Events, (std::vector<std::string>{"click Amount", "begin 1 true"})) << "true for descending";
  // Another column starts again in the first-click direction.
  ClickHeader(2);
  EXPECT_EQ(Column(2), (std::vector<std::string>{"12/24/2020", "1/5/2021", "3/1/2021"}));
  EXPECT_TRUE(list->GetCurrentSortAscending());
  // The objects follow the window's order.
  EXPECT_EQ(list->Items()->Item(0)->GetCaption(), "anton");

  // Plain text order compares the dates as texts.
  list->SetAutoSortStyle(assDefault);
  EXPECT_EQ(Column(2), (std::vector<std::string>{"1/5/2021", "12/24/2020", "3/1/2021"}));
}

TEST_F(EnhListViewTest, WithoutAutomaticSortAClickOnlyReportsIt) {
  MakeForm("");
  EXPECT_EQ(Column(0), (std::vector<std::string>{"Carla", "anton", "Berta"}));
  form->Events.clear();
  ClickHeader(1);
  EXPECT_EQ(form->Events, (std::vector<std::string>{"click Amount"}));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"Carla", "anton", "Berta"}));
  EXPECT_EQ(list->GetCurrentSortColumn(), 1);
}

TEST_F(EnhListViewTest, ASortHandlerChoosesTheComparisonAndPendingSortsRunOnce) {
  MakeForm("AutoColumnSort = acsSort");
  list->OnSortItems = [](TObject*, TListItem*, TListItem*, int, TSortAs& as, int&) { as = saNumeric; };
  int sorts = 0;
  list->OnSortFinished = [&](TObject*, int, bool) { ++sorts; };
  list->SetAutoSortStyle(assSmart);
  list->SortByColumn(1, true);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"9", "10", "100"}));

  sorts = 0;
  list->BeginUpdate();
  list->BeginUpdate();
  list->SetCurrentSortAscending(false);
  list->Resort();
  list->Resort();
  list->EndUpdate();
  EXPECT_EQ(sorts, 0);
  EXPECT_TRUE(list->ResortPending());
  list->EndUpdate();
  EXPECT_EQ(sorts, 1);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"100", "10", "9"}));

  // With AutoResort an added item finds its place at once.
  TListItem* item = list->Items()->Add();
  item->SetCaption("Dora");
  item->SubItems()->Add("50");
  list->Resort();
  EXPECT_EQ(Column(1), (std::vector<std::string>{"100", "50", "10", "9"}));
}

TEST_F(EnhListViewTest, TypedTextSelectsTheNextItemOfTheSortColumn) {
  MakeForm("ColumnSearch = True AutoColumnSort = acsSort");
  Fill({{"Bernd", "1", ""}, {"Albert", "2", ""}});
  list->SortByColumn(0, true);
  // Albert, anton, Berta, Bernd, Carla
  wintest::TypeText(Wnd(), "be");
  ASSERT_NE(list->GetSelected(), nullptr);
  EXPECT_EQ(list->GetSelected()->GetCaption(), "Berta");
  EXPECT_EQ(list->SearchText, "be");
  wintest::TypeText(Wnd(), "x");
  EXPECT_EQ(list->Beeps, 1);
  EXPECT_EQ(list->SearchText, "be");
  EXPECT_EQ(list->GetSelected()->GetCaption(), "Berta");
  // Each key searches on after the focused item.
  wintest::TypeText(Wnd(), "r");
  EXPECT_EQ(list->GetSelected()->GetCaption(), "Bernd");
  wintest::TypeText(Wnd(), "n");
  EXPECT_EQ(list->GetSelected()->GetCaption(), "Bernd");
  // After a pause the search starts again, after the focused item.
  list->LastKeyTime = GetTickCount() - 2000;
  wintest::TypeText(Wnd(), "a");
  EXPECT_EQ(list->SearchText, "a");
  EXPECT_EQ(list->GetSelected()->GetCaption(), "Albert");
  wintest::TypeText(Wnd(), "n");
  EXPECT_EQ(list->GetSelected()->GetCaption(), "anton");
}

TEST_F(EnhListViewTest, DividersStayPutWhileColumnSizingIsOff) {
  MakeForm("NoColumnResize = True");
  DragDivider(0, 40);
  EXPECT_EQ(Width(0), 120);
  wintest::PressKey(Wnd(), VK_ADD, wintest::kControl);
  EXPECT_EQ(Width(0), 120);
  EXPECT_EQ(Width(1), 80);
  // Allowed again, the same drag sizes the column.
  list->NoColumnResize = false;
  DragDivider(0, 40);
  EXPECT_EQ(Width(0), 160);
}

TEST_F(EnhListViewTest, EditedCaptionsResortAndACancelledEditIsTold) {
  MakeForm("AutoColumnSort = acsSort");
  std::vector<std::string> cancelled;
  list->OnEditCanceled = [&](TObject*, TListItem* item) { cancelled.push_back(item->GetCaption()); };
  ASSERT_EQ(Column(0), (std::vector<std::string>{"anton", "Berta", "Carla"}));
  ASSERT_TRUE(list->Items()->Item(0)->EditCaption());
  HWND edit = reinterpret_cast<HWND>(SendMessageA(Wnd(), LVM_GETEDITCONTROL, 0, 0));
  ASSERT_NE(edit, nullptr);
  SetWindowTextA(edit, "Zora");
  wintest::PressKey(edit, VK_RETURN);
  wintest::PumpPending();
  EXPECT_EQ(Column(0), (std::vector<std::string>{"Berta", "Carla", "Zora"}));

  ASSERT_TRUE(list->Items()->Item(0)->EditCaption());
  edit = reinterpret_cast<HWND>(SendMessageA(Wnd(), LVM_GETEDITCONTROL, 0, 0));
  ASSERT_NE(edit, nullptr);
  wintest::PressKey(edit, VK_ESCAPE);
  wintest::PumpPending();
  EXPECT_EQ(cancelled, (std::vector<std::string>{"Berta"}));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"Berta", "Carla", "Zora"}));

  // The image of a row is asked for when the window shows it.
  int asked = 0;
  list->OnGetImageIndex = [&](TObject*, TListItem* item) {
    ++asked;
    item->SetImageIndex(item->GetCaption() == "Carla" ? 1 : 0);
  };
  LVITEMA lv{};
  lv.mask = LVIF_IMAGE;
  lv.iItem = 1;
  SendMessageA(Wnd(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&lv));
  EXPECT_EQ(lv.iImage, 1);
  EXPECT_GE(asked, 1);

  // Fitting the columns to their contents changes what the form gave them.
  list->ResizeColumns(false);
  EXPECT_NE(Width(0), 120);
  EXPECT_LT(Width(0), 120);
}

TEST_F(EnhListViewTest, MovedItemsKeepTheirTextsAndSelection) {
  MakeForm("");
  list->Items()->Item(0)->SetSelected(true);
  list->MoveItem(0, 2);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"anton", "Berta", "Carla"}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"12/24/2020", "1/5/2021", "3/1/2021"}));
  EXPECT_TRUE(list->Items()->Item(2)->GetSelected());
  list->MoveItem(2, 0);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"Carla", "anton", "Berta"}));
  list->MoveItem(0, 3);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"Carla", "anton", "Berta"}));
}

TEST_F(EnhListViewTest, SettingsGoToTheRegistryWhenTheWindowGoesAndComeBackOnLoading) {
  const std::string settings = std::string("AutoColumnSort = acsSortToggle SaveSettings = { AutoSave = True RegistryKey = \"") +
                               "Software\\\\DialoraControlsTest\\\\EnhListView\" }";
  MakeForm(settings);
  ClickHeader(1);
  ClickHeader(1);
  SendMessageA(Wnd(), LVM_SETCOLUMNWIDTH, 2, 90);
  delete form;
  form = nullptr;
  EXPECT_EQ(RegValue("Columns", "Sizes"), "120,80,90");
  EXPECT_EQ(RegValue("Sort", "Ascending"), "0");
  EXPECT_EQ(RegValue("Sort", "SortCol"), "1");
  EXPECT_EQ(RegValue("ViewStyle", "ViewStyle"), "3");

  MakeForm(settings);
  EXPECT_EQ(Width(2), 90);
  EXPECT_EQ(list->GetCurrentSortColumn(), 1);
  EXPECT_FALSE(list->GetCurrentSortAscending());
  // The rows came after loading; the stored sort orders them once asked.
  list->Resort();
  EXPECT_EQ(Column(1), (std::vector<std::string>{"100", "10", "9"}));

  // Fewer widths than columns keep the rest; a column beyond the last is the last.
  delete form;
  form = nullptr;
  {
    TRegIniFile reg(kTestKey);
    reg.WriteString("Columns", "Sizes", "100,50");
    reg.WriteString("Sort", "SortCol", "9");
    reg.WriteString("ViewStyle", "ViewStyle", "7");
  }
  MakeForm(settings);
  EXPECT_EQ(Width(0), 100);
  EXPECT_EQ(Width(1), 50);
  EXPECT_EQ(Width(2), 100);
  EXPECT_EQ(list->GetCurrentSortColumn(), 2);
  EXPECT_EQ(list->GetViewStyle(), vsReport);
  delete form;
  form = nullptr;

  // A width that is no number keeps that column's width; the form loads.
  {
    TRegIniFile reg(kTestKey);
    reg.WriteString("Columns", "Sizes", "70,wide,60");
  }
  MakeForm(settings);
  EXPECT_EQ(Width(0), 70);
  EXPECT_EQ(Width(1), 80) << "the form's own width";
  EXPECT_EQ(Width(2), 60);
}

TEST_F(EnhListViewTest, NothingIsStoredWithoutAKeyOrWithoutColumns) {
  MakeForm("SaveSettings = { AutoSave = True }");
  delete form;
  form = nullptr;
  TRegistry reg;
  EXPECT_FALSE(reg.KeyExists(std::string("\\") + kTestKey + "\\Columns"));
  EXPECT_FALSE(reg.KeyExists("\\Columns"));
}

// Reading the form makes no window: the list takes its stored settings and
// sorts without one, shows them when it first shows, and a list that never
// showed still stores them when it goes.
TEST_F(EnhListViewTest, AReadListWaitsForItsWindowAndKeepsItsSettings) {
  const std::string settings = std::string("AutoColumnSort = acsSortToggle SaveSettings = { AutoSave = True RegistryKey = \"") +
                               "Software\\\\DialoraControlsTest\\\\EnhListView\" }";
  {
    TRegIniFile reg(kTestKey);
    reg.WriteString("Columns", "Sizes", "60,70,80");
    reg.WriteString("Sort", "SortCol", "1");
    reg.WriteBool("Sort", "Ascending", false);
  }
  form = NewForm<TListForm>(Application);
  ReadComponentText(form, FormText(settings));
  list = form->List;
  EXPECT_FALSE(list->HandleAllocated());
  EXPECT_FALSE(form->HandleAllocated()) << "the list made its parents' windows";
  EXPECT_EQ(list->GetCurrentSortColumn(), 1);
  EXPECT_EQ(list->UpdateCount(), 0) << "sorts wait for an update that never ends";
  Fill({{"Carla", "10", "3/1/2021"}, {"anton", "9", "12/24/2020"}, {"Berta", "100", "1/5/2021"}});
  list->Resort();
  form->Show();
  ASSERT_TRUE(wintest::PumpUntil([&] { return form->Showing(); }));
  wintest::PumpPending();
  EXPECT_EQ(Width(0), 60);
  EXPECT_EQ(Width(2), 80);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"100", "10", "9"}));
  delete form;
  form = nullptr;

  {
    TRegIniFile reg(kTestKey);
    reg.WriteString("Columns", "Sizes", "<none>");
  }
  form = NewForm<TListForm>(Application);
  ReadComponentText(form, FormText(settings));
  form->List->Columns()->Items(1)->SetWidth(75);
  delete form;
  form = nullptr;
  EXPECT_EQ(RegValue("Columns", "Sizes"), "120,75,100");
  EXPECT_EQ(RegValue("Sort", "SortCol"), "1");
}

int TextWidthIn(TControl* control, const std::string& text) {
  TBitmap b(1, 1);
  b.Canvas()->Font()->Assign(control->Font());
  return b.Canvas()->TextWidth(text);
}

// Draws row `index` into a bitmap as the window's draw request would.
void DrawRow(TTestEnhList* list, TBitmap& bitmap, int index, bool selected) {
  RECT r{LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(list->Handle(), LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
  const int height = r.bottom - r.top;
  bitmap.SetSize(400, height);
  DRAWITEMSTRUCT d{};
  d.CtlType = ODT_LISTVIEW;
  d.itemID = static_cast<UINT>(index);
  d.itemAction = ODA_DRAWENTIRE;
  d.itemState = selected ? ODS_SELECTED : 0;
  d.hwndItem = list->Handle();
  d.hDC = bitmap.Canvas()->Handle();
  d.rcItem = {0, 0, 400, height};
  list->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d));
}

bool AnyPixelNot(TBitmap& bitmap, RECT area, TColor background) {
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (bitmap.Canvas()->Pixels(x, y) != static_cast<TColor>(ColorToRGB(background))) return true;
  return false;
}

TEST_F(EnhListViewTest, OwnerDrawnRowsHaveTheMeasuredHeightAndTheirTextsAndBar) {
  MakeForm("Style = lvOwnerDrawFixed");
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, list->Font()->Handle());
  SIZE wy;
  GetTextExtentPoint32A(dc, "Wy", 2, &wy);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  RECT r{LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(Wnd(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.bottom - r.top, wy.cy + 1);

  // The measure handler decides; a new window measures again.
  list->OnMeasureItem = [](TControl*, int& height) { height = 30; };
  list->SetStyle(lvStandard);
  list->SetStyle(lvOwnerDrawFixed);
  SendMessageA(Wnd(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.bottom - r.top, 30);

  list->Items()->Item(1)->SetSelected(true);
  TBitmap row;
  DrawRow(list, row, 1, true);
  const TColor bar = list->Focused() ? clHighlight : clBtnFace;
  // The bar covers the caption plus 8 pixels, inside the first column.
  const int captionEnd = 4 + TextWidthIn(list, "anton");
  EXPECT_EQ(row.Canvas()->Pixels(2, 15), static_cast<TColor>(ColorToRGB(bar)));
  EXPECT_EQ(row.Canvas()->Pixels(119, 15), static_cast<TColor>(ColorToRGB(clWindow)));
  EXPECT_TRUE(AnyPixelNot(row, {4, 0, captionEnd, 30}, bar));
  // The sub-items stand in window colours: the right-aligned amount at the right.
  EXPECT_TRUE(AnyPixelNot(row, {170, 0, 196, 30}, clWindow));
  EXPECT_FALSE(AnyPixelNot(row, {124, 0, 160, 30}, clWindow));

  // A handler that draws itself leaves the row alone.
  list->OnDrawItem = [](TControl*, TCanvas*& canvas, int, RECT rect, TOwnerDrawState, bool&, bool&) {
    canvas->Brush()->SetColor(clLime);
    canvas->FillRect(rect);
  };
  DrawRow(list, row, 1, true);
  EXPECT_FALSE(AnyPixelNot(row, {0, 0, 400, 30}, clLime));
}

TEST_F(EnhListViewTest, SortArrowsOwnerDrawTheHeaderAndPointTheSortsWay) {
  MakeForm("ShowSortArrows = True AutoColumnSort = acsSortToggle");
  auto ownerDrawn = [&](int column) {
    HDITEMA item{};
    item.mask = HDI_FORMAT;
    SendMessageA(Header(), HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item));
    return (item.fmt & HDF_OWNERDRAW) != 0;
  };
  wintest::PumpPending();
  EXPECT_TRUE(ownerDrawn(0));
  EXPECT_TRUE(ownerDrawn(2));
  // A column that changes keeps being drawn by the control.
  list->Columns()->Items(1)->SetCaption("Sum");
  wintest::PumpPending();
  EXPECT_TRUE(ownerDrawn(1));

  // Draws section 0 into a bitmap and returns the columns with arrow pixels.
  auto arrowColumns = [&](TColor color) {
    RECT r;
    SendMessageA(Header(), HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    TBitmap b;
    b.SetSize(r.right - r.left, r.bottom - r.top);
    list->Canvas()->SetHandle(b.Canvas()->Handle());
    list->ProcessDrawHeader(0, {0, 0, r.right - r.left, r.bottom - r.top}, false);
    list->Canvas()->SetHandle(nullptr);
    std::vector<int> xs;
    for (int x = 0; x < b.GetWidth(); ++x)
      for (int y = 0; y < b.GetHeight(); ++y)
        if (b.Canvas()->Pixels(x, y) == static_cast<TColor>(ColorToRGB(color))) {
          xs.push_back(x);
          break;
        }
    return xs;
  };
  const int textEnd = 2 + 4 + TextWidthIn(list, "Name");
  std::vector<int> shadow = arrowColumns(clBtnShadow);
  ASSERT_FALSE(shadow.empty());
  EXPECT_GE(shadow.front(), textEnd + 8);
  ClickHeader(0);
  EXPECT_FALSE(list->GetCurrentSortAscending());
  EXPECT_NE(arrowColumns(clBtnShadow), shadow);
  list->SetShowSortArrows(false);
  EXPECT_FALSE(ownerDrawn(0));
}

}  // namespace
