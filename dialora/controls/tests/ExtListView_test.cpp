// The extended list view on a form: its extended styles in the window, check
// boxes with their event, sub-item images and column order across a new
// window, columns that refuse sizing, info tips, the virtual mode and the
// column order in the registry.
#include "ExtListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/FormResource.h"
#include "classlib/Forms.h"
#include "classlib/ImgList.h"
#include "classlib/Registry.h"
#include "ListViewDriver.h"
#include "wintest.h"

#include <commctrl.h>

using namespace classlib;
using namespace dialora;

namespace {

const char* const kExtKey = "Software\\DialoraControlsTest\\ExtListView";

class TExtForm : public TForm {
  CLASSLIB_CLASS(TExtForm, TForm)

 public:
  explicit TExtForm(TComponent* AOwner) : TForm(AOwner) {}
  TImageList* Images = nullptr;
  TExtListView* List = nullptr;
  std::vector<std::string> Events;
  void ListItemChecked(TObject*, int index, bool checked) {
    Events.push_back("checked " + std::to_string(index) + (checked ? " on" : " off"));
  }
};

}  // namespace

CLASSLIB_DESCRIBE(TExtForm, c) {
  c.Field("Images", &TExtForm::Images);
  c.Field("List", &TExtForm::List);
  c.Method("ListItemChecked", &TExtForm::ListItemChecked);
}

namespace {

std::string ExtFormText(const std::string& listProperties) {
  return "TExtForm ExtForm {\n"
         "  Caption = \"Ext\" ClientWidth = 420 ClientHeight = 260\n"
         "  TImageList Images { Width = 16 Height = 16 }\n"
         "  TExtListView List {\n"
         "    Left = 8 Top = 8 Width = 400 Height = 240\n"
         "    ViewStyle = vsReport\n"
         "    Columns = ( { Caption = \"Name\" Width = 120 } { Caption = \"Phone\" Width = 80 } { Caption = \"Town\" "
         "Width = 100 } )\n"
         "    OnItemChecked = ListItemChecked\n" +
         listProperties +
         "\n  }\n"
         "}\n";
}

class ExtListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClasses({&TExtForm::StaticClass()});
    RegisterExtListViewClasses();
    TRegistry reg;
    reg.DeleteKey(std::string("\\") + kExtKey);
  }
  void TearDown() override { delete form; }

  void MakeForm(const std::string& listProperties) {
    delete form;
    form = NewForm<TExtForm>(Application);
    ReadComponentText(form, ExtFormText(listProperties));
    list = form->List;
    TBitmap picture(16, 16);
    picture.Canvas()->Brush()->SetColor(clRed);
    picture.Canvas()->FillRect({0, 0, 16, 16});
    form->Images->AddMasked(&picture, clNone);
    form->Images->AddMasked(&picture, clNone);
    if (!list->GetVirtualMode()) {
      for (auto row : {std::vector<std::string>{"Anna", "100", "Bonn"}, {"Bert", "200", "Kiel"}, {"Cleo", "300", "Ulm"}}) {
        TListItem* item = list->Items()->Add();
        item->SetCaption(row[0]);
        item->SubItems()->Add(row[1]);
        item->SubItems()->Add(row[2]);
      }
    }
    form->Show();
    ASSERT_TRUE(wintest::PumpUntil([&] { return form->Showing(); }));
    wintest::PumpPending();
  }
  HWND Wnd() { return list->Handle(); }
  HWND Header() { return listdriver::HeaderOf(Wnd()); }
  std::vector<int> WindowOrder() {
    std::vector<int> order(3);
    SendMessageA(Wnd(), LVM_GETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(order.data()));
    return order;
  }
  std::string Text(int item, int sub) { return listdriver::ItemText(Wnd(), item, sub); }
  void DragDivider(int column, int dx) { listdriver::DragDivider(Wnd(), column, dx); }
  int Width(int column) { return listdriver::ColumnWidth(Wnd(), column); }

  TExtForm* form = nullptr;
  TExtListView* list = nullptr;
};

TEST_F(ExtListViewTest, ExtendedStylesReachTheWindowAndUnderliningAddsActivation) {
  MakeForm("ExtendedStyles = [lvxGridLines, lvxFullRowSelect]");
  auto windowBits = [&] { return static_cast<DWORD>(SendMessageA(Wnd(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)); };
  EXPECT_EQ(windowBits() & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP),
            static_cast<DWORD>(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));
  list->SetExtendedStyles({lvxUnderlineCold});
  EXPECT_EQ(list->GetExtendedStyles(), (TLVExtendedStyles{lvxUnderlineCold, lvxOneClickActivate}));
  EXPECT_TRUE(windowBits() & LVS_EX_ONECLICKACTIVATE);
  EXPECT_FALSE(windowBits() & LVS_EX_GRIDLINES);
  // A new window takes the same styles, and the hover time.
  list->SetHoverTime(700);
  list->SetExtendedStyles({lvxCheckboxes, lvxHeaderDragDrop});
  list->SetBorderStyle(bsNone);
  EXPECT_EQ(windowBits() & (LVS_EX_CHECKBOXES | LVS_EX_HEADERDRAGDROP),
            static_cast<DWORD>(LVS_EX_CHECKBOXES | LVS_EX_HEADERDRAGDROP));
  EXPECT_EQ(SendMessageA(Wnd(), LVM_GETHOVERTIME, 0, 0), 700);
  EXPECT_TRUE(CheckComCtlVersion(4, 70, 0, 0));
  EXPECT_FALSE(CheckComCtlVersion(99, 0, 0, 0));
  EXPECT_NO_THROW(list->SetRequireComCtlUpdate(true));
}

TEST_F(ExtListViewTest, ACheckBoxClickTellsTheItemOnceAndSelectingDoesNot) {
  MakeForm("ExtendedStyles = [lvxCheckboxes]");
  EXPECT_FALSE(list->GetItemChecked(1));
  RECT r{LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(Wnd(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  LVHITTESTINFO hit{};
  // The check box is the state icon at the row's left.
  for (int x = r.left; x < r.left + 30 && !(hit.flags & LVHT_ONITEMSTATEICON); ++x) {
    hit = {};
    hit.pt = {x, (r.top + r.bottom) / 2};
    SendMessageA(Wnd(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  }
  ASSERT_TRUE(hit.flags & LVHT_ONITEMSTATEICON);
  form->Events.clear();
  wintest::ClickAt(Wnd(), hit.pt);
  wintest::PumpPending();
  EXPECT_TRUE(list->GetItemChecked(1));
  EXPECT_EQ(form->Events, (std::vector<std::string>{"checked 1 on"}));

  form->Events.clear();
  list->Items()->Item(2)->SetSelected(true);
  wintest::PressKey(Wnd(), VK_DOWN);
  wintest::PumpPending();
  EXPECT_TRUE(form->Events.empty());
  list->SetItemChecked(1, false);
  EXPECT_EQ(form->Events, (std::vector<std::string>{"checked 1 off"}));
}

TEST_F(ExtListViewTest, ChecksSubItemImagesAndColumnOrderOutliveANewWindow) {
  MakeForm("ExtendedStyles = [lvxCheckboxes, lvxSubItemImages, lvxHeaderDragDrop] SmallImages = Images");
  list->SetItemChecked(2, true);
  list->SetSubItemImage(0, 1, 1);
  list->SetColumnOrder({2, 0, 1});
  EXPECT_EQ(list->GetSubItemImage(0, 1), 1);
  EXPECT_EQ(list->GetSubItemImage(1, 1), 2147483646);
  HWND before = Wnd();
  list->SetStyle(lvOwnerDrawFixed);
  list->SetStyle(lvStandard);
  ASSERT_NE(Wnd(), before);
  EXPECT_TRUE(list->GetItemChecked(2));
  EXPECT_FALSE(list->GetItemChecked(0));
  EXPECT_EQ(list->GetSubItemImage(0, 1), 1);
  EXPECT_EQ(list->GetSubItemImage(2, 0), 2147483646);
  EXPECT_EQ(WindowOrder(), (std::vector<int>{2, 0, 1}));
  // Display positions and the texts shown there follow the order.
  EXPECT_EQ(list->ActualColumnIndex(2), 0);
  EXPECT_EQ(list->GetActualColumn(0)->GetCaption(), "Town");
  EXPECT_EQ(list->GetSubItemText(1, -1), "Kiel");
  EXPECT_EQ(list->GetSubItemText(1, 0), "Bert");
  EXPECT_EQ(list->GetSubItemText(1, 1), "200");
}

// The window keeps overlays, and state images while a list for them is set,
// by callback: what an item was given is what the window reads back.
TEST_F(ExtListViewTest, OverlayAndStateImagesAreAnsweredByTheItems) {
  MakeForm("SmallImages = Images");
  auto windowState = [&](int item, UINT mask) { return UINT(SendMessageA(Wnd(), LVM_GETITEMSTATE, item, mask)); };
  auto callbackMask = [&] { return UINT(SendMessageA(Wnd(), LVM_GETCALLBACKMASK, 0, 0)); };
  EXPECT_EQ(callbackMask(), UINT(LVIS_OVERLAYMASK)) << "no state images yet";
  list->Items()->Item(0)->SetOverlayIndex(1);
  list->Items()->Item(2)->SetOverlayIndex(0);
  EXPECT_EQ(windowState(0, LVIS_OVERLAYMASK), UINT(INDEXTOOVERLAYMASK(2)));
  EXPECT_EQ(windowState(1, LVIS_OVERLAYMASK), 0u);
  EXPECT_EQ(windowState(2, LVIS_OVERLAYMASK), UINT(INDEXTOOVERLAYMASK(1)));
  EXPECT_EQ(list->Items()->Item(0)->GetOverlayIndex(), 1);
  EXPECT_TRUE(list->GetItemChecked(0)) << "only the unchecked image reads unchecked, no image does not";

  list->SetStateImages(form->Images);
  EXPECT_EQ(callbackMask(), UINT(LVIS_OVERLAYMASK | LVIS_STATEIMAGEMASK));
  list->Items()->Item(1)->SetStateIndex(1);
  EXPECT_EQ(windowState(1, LVIS_STATEIMAGEMASK), UINT(INDEXTOSTATEIMAGEMASK(2)));
  EXPECT_EQ(list->Items()->Item(1)->GetStateIndex(), 1);
  EXPECT_EQ(windowState(0, LVIS_OVERLAYMASK), UINT(INDEXTOOVERLAYMASK(2))) << "kept across the change";
  list->SetStateImages(nullptr);
  EXPECT_EQ(callbackMask(), UINT(LVIS_OVERLAYMASK));
}

TEST_F(ExtListViewTest, AColumnThatMayNotResizeKeepsItsDivider) {
  MakeForm("ColumnsFormat = ( { } { AllowResize = False } )");
  DragDivider(1, 30);
  EXPECT_EQ(Width(1), 80);
  SendMessageA(Header(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(120 + 80 - 1, 8));
  wintest::PumpPending();
  EXPECT_EQ(Width(1), 80);
  DragDivider(0, 30);
  EXPECT_EQ(Width(0), 150);
}

TEST_F(ExtListViewTest, HeaderImagesStandBesideTheText) {
  MakeForm("SmallImages = Images ColumnsFormat = ( { } { ImageIndex = 1 } { ImageIndex = 0 ImageAlignment = ciaLeftOfText } )");
  auto format = [&](int column) {
    HDITEMA item{};
    item.mask = HDI_FORMAT | HDI_IMAGE;
    SendMessageA(Header(), HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item));
    return item;
  };
  EXPECT_FALSE(format(0).fmt & HDF_IMAGE);
  EXPECT_TRUE(format(1).fmt & HDF_IMAGE);
  EXPECT_TRUE(format(1).fmt & HDF_BITMAP_ON_RIGHT);
  EXPECT_EQ(format(1).iImage, 1);
  EXPECT_TRUE(format(2).fmt & HDF_IMAGE);
  EXPECT_FALSE(format(2).fmt & HDF_BITMAP_ON_RIGHT);
  // A changed column keeps its image.
  list->Columns()->Items(1)->SetCaption("Tel");
  wintest::PumpPending();
  EXPECT_TRUE(format(1).fmt & HDF_IMAGE);
  list->ColumnsFormat()->Items(1)->SetImageIndex(-1);
  EXPECT_FALSE(format(1).fmt & HDF_IMAGE);
}

TEST_F(ExtListViewTest, AnOwnerDrawnHeaderDrawsTheColumnImageBesideTheText) {
  MakeForm("SmallImages = Images ShowSortArrows = True "
           "ColumnsFormat = ( { ImageIndex = 0 } { ImageIndex = 1 ImageAlignment = ciaLeftOfText } )");
  // Draws a section into a bitmap as the header's draw request does.
  auto redColumns = [&](int column, int width) {
    TBitmap b;
    b.SetSize(width, 20);
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_HEADER;
    d.itemID = static_cast<UINT>(column);
    d.hwndItem = Header();
    d.hDC = b.Canvas()->Handle();
    d.rcItem = {0, 0, width, 20};
    SendMessageA(Wnd(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d));
    std::vector<int> xs;
    for (int x = 0; x < width; ++x)
      if (b.Canvas()->Pixels(x, 10) == static_cast<TColor>(ColorToRGB(clRed))) xs.push_back(x);
    return xs;
  };
  TBitmap measure(1, 1);
  measure.Canvas()->Font()->Assign(list->Font());
  // Right of the text: 4 pixels after the caption, which starts 4 pixels in.
  std::vector<int> right = redColumns(0, 120);
  ASSERT_EQ(right.size(), 16u);
  EXPECT_EQ(right.front(), 2 + 4 + measure.Canvas()->TextWidth("Name") + 4);
  // Left of the text: the image first, the caption 4 pixels after it.
  std::vector<int> left = redColumns(1, 120);
  ASSERT_EQ(left.size(), 16u);
  EXPECT_EQ(left.front(), 2 + 4);
  // A section too narrow for the image leaves it out.
  EXPECT_TRUE(redColumns(0, 12).empty());
}

TEST_F(ExtListViewTest, InfoTipsAreCutToTheBuffer) {
  MakeForm("");
  auto tip = [&](DWORD flags, const char* start, int size) {
    std::vector<char> buffer(static_cast<size_t>(size) + 8, 'x');
    lstrcpynA(buffer.data(), start, size);
    NMLVGETINFOTIPA nm{};
    nm.hdr.hwndFrom = Wnd();
    nm.hdr.code = LVN_GETINFOTIPA;
    nm.dwFlags = flags;
    nm.pszText = buffer.data();
    nm.cchTextMax = size;
    nm.iItem = 1;
    EXPECT_EQ(list->Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm)), 1);
    EXPECT_EQ(buffer[static_cast<size_t>(size)], 'x');
    return std::string(buffer.data());
  };
  EXPECT_EQ(tip(0, "", 32), "Bert");
  EXPECT_EQ(tip(1, "Be", 32), "BeBert");
  list->OnInfoTip = [](TObject*, int item, int, const std::string& current, std::string& more) {
    more = current.empty() ? "row " + std::to_string(item) : " and a long remark that does not fit";
  };
  EXPECT_EQ(tip(0, "", 32), "row 1");
  EXPECT_EQ(tip(1, "Bert", 12), "Bert and a ");
}

TEST_F(ExtListViewTest, AVirtualListAsksForEveryText) {
  MakeForm("VirtualMode = True");
  list->OnVMGetItemInfo = [](TObject*, int item, int sub, UINT&, int&, int&, int&, LPARAM&, UINT&, UINT&, int&,
                             std::string& text) { text = "row " + std::to_string(item) + "." + std::to_string(sub); };
  list->SetVirtualItemCount(1000, 0);
  EXPECT_EQ(SendMessageA(Wnd(), LVM_GETITEMCOUNT, 0, 0), 1000);
  EXPECT_TRUE(GetWindowLongA(Wnd(), GWL_STYLE) & LVS_OWNERDATA);
  EXPECT_EQ(Text(500, 0), "row 500.0");
  EXPECT_EQ(Text(999, 2), "row 999.2");
  // The count comes back with a new window; leaving the mode empties the list.
  list->SetBorderStyle(bsNone);
  EXPECT_EQ(SendMessageA(Wnd(), LVM_GETITEMCOUNT, 0, 0), 1000);
  list->SetVirtualMode(false);
  EXPECT_FALSE(GetWindowLongA(Wnd(), GWL_STYLE) & LVS_OWNERDATA);
  EXPECT_EQ(list->Items()->Count(), 0);
}

TEST_F(ExtListViewTest, AVirtualListFindsTypedTextThroughItsHandlerAndReportsActivation) {
  MakeForm("VirtualMode = True");
  const std::vector<std::string> names{"Anna", "Bert", "Cleo", "Dora"};
  list->OnVMGetItemInfo = [&](TObject*, int item, int, UINT&, int&, int&, int&, LPARAM&, UINT&, UINT&, int&,
                              std::string& text) { text = names[static_cast<size_t>(item)]; };
  std::vector<std::string> sought;
  list->OnVMFindItem = [&](TObject*, NMLVFINDITEMA& find, int& found) {
    sought.push_back(find.lvfi.psz ? find.lvfi.psz : "");
    for (size_t i = 0; i < names.size(); ++i)
      if (find.lvfi.psz && names[i][0] == find.lvfi.psz[0]) found = static_cast<int>(i);
  };
  int activated = 0;
  list->OnItemActivate = [&](TObject*) { ++activated; };
  list->SetVirtualItemCount(4, 0);
  wintest::TypeText(Wnd(), "c");
  // The window asks (in wide characters here); the handler hears the text.
  ASSERT_FALSE(sought.empty());
  EXPECT_EQ(sought.front(), "c");

  RECT r{LVIR_LABEL, 0, 0, 0};
  SendMessageA(Wnd(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  wintest::DoubleClickAt(Wnd(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  wintest::PumpPending();
  EXPECT_EQ(activated, 1);
}

TEST_F(ExtListViewTest, HandlersAnswerTheWindowsQuestions) {
  MakeForm("VirtualMode = True");
  bool allowSelect = false, allowMarquee = false;
  std::vector<std::string> heard;
  list->OnHotTrack = [&](TObject*, int& item, int, POINT, bool& allow) {
    heard.push_back("hot " + std::to_string(item));
    allow = allowSelect;
  };
  list->OnMarqueeBegin = [&](TObject*, bool& can) {
    heard.push_back("marquee");
    can = allowMarquee;
  };
  list->OnVMCacheHint = [&](TObject*, NMLVCACHEHINT& hint) {
    heard.push_back("cache " + std::to_string(hint.iFrom) + "-" + std::to_string(hint.iTo));
  };
  list->OnVMStateChanged = [&](TObject*, NMLVODSTATECHANGE& state) { heard.push_back("state " + std::to_string(state.iFrom)); };
  list->OnVMCaptionEdited = [&](TObject*, int item, bool canceled, const std::string& text) {
    heard.push_back("edited " + std::to_string(item) + (canceled ? " canceled" : " " + text));
  };
  auto notify = [&](auto& nm, UINT code) {
    nm.hdr.hwndFrom = Wnd();
    nm.hdr.code = code;
    return list->Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
  };
  NMLISTVIEW hot{};
  hot.iItem = 4;
  EXPECT_EQ(notify(hot, LVN_HOTTRACK), 1);
  allowSelect = true;
  EXPECT_EQ(notify(hot, LVN_HOTTRACK), 0);
  NMLISTVIEW marquee{};
  EXPECT_EQ(notify(marquee, LVN_MARQUEEBEGIN), 1);
  allowMarquee = true;
  EXPECT_EQ(notify(marquee, LVN_MARQUEEBEGIN), 0);
  NMLVCACHEHINT cache{};
  cache.iFrom = 10;
  cache.iTo = 20;
  notify(cache, LVN_ODCACHEHINT);
  NMLVODSTATECHANGE state{};
  state.iFrom = 3;
  notify(state, LVN_ODSTATECHANGED);
  char typed[] = "Zed";
  NMLVDISPINFOA edit{};
  edit.item.iItem = 7;
  edit.item.pszText = typed;
  notify(edit, LVN_ENDLABELEDITA);
  edit.item.pszText = nullptr;
  notify(edit, LVN_ENDLABELEDITA);
  EXPECT_EQ(heard, (std::vector<std::string>{"hot 4", "hot 4", "marquee", "marquee", "cache 10-20", "state 3",
                                             "edited 7 Zed", "edited 7 canceled"}));
}

TEST_F(ExtListViewTest, TheColumnOrderIsKeptInTheRegistry) {
  const std::string settings =
      "ExtendedStyles = [lvxHeaderDragDrop] SaveSettings = { AutoSave = True RegistryKey = "
      "\"Software\\\\DialoraControlsTest\\\\ExtListView\" }";
  MakeForm(settings);
  list->SetColumnOrder({1, 2, 0});
  delete form;
  form = nullptr;
  TRegIniFile reg(kExtKey);
  EXPECT_EQ(reg.ReadString("Columns", "Order", ""), "1,2,0");
  EXPECT_EQ(reg.ReadString("Columns", "Sizes", ""), "120,80,100");

  reg.WriteString("Columns", "Order", "2,0,1");
  MakeForm(settings);
  EXPECT_EQ(WindowOrder(), (std::vector<int>{2, 0, 1}));
  delete form;
  form = nullptr;
  // A damaged order is no arrangement of the columns: the columns stay as designed.
  reg.WriteString("Columns", "Order", "2,x,2");
  MakeForm(settings);
  EXPECT_EQ(WindowOrder(), (std::vector<int>{0, 1, 2}));
}

}  // namespace
