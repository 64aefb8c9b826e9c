// Alignment, anchors, actions, close actions, accelerators, the layer's
// control messages and timers, on forms built in code.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/ActnList.h"
#include "classlib/Buttons.h"
#include "classlib/ComCtrls.h"
#include "classlib/ExtCtrls.h"
#include "classlib/ImgList.h"
#include "classlib/Forms.h"
#include "classlib/Menus.h"
#include "classlib/StdCtrls.h"
#include "classlib/Threads.h"
#include "program.h"
#include "winprobe.h"
#include "wintest.h"

using namespace classlib;

namespace {

template <class C>
C* Add(TWinControl* parent, int left, int top, int width, int height) {
  auto* c = new C(parent->GetParentForm() ? static_cast<TComponent*>(parent->GetParentForm()) : parent);
  c->SetParent(parent);
  c->SetBounds(left, top, width, height);
  return c;
}

// Records the layer's messages that reach it.
class TProbeLabel : public TLabel {
 public:
  explicit TProbeLabel(TComponent* AOwner) : TLabel(AOwner) {}
  std::vector<UINT> Seen;
  void WndProc(TMessage& m) override {
    if (m.Msg >= CM_BASE && m.Msg < CN_BASE) Seen.push_back(m.Msg);
    TLabel::WndProc(m);
  }
};

void CALLBACK EndMenuSoon(HWND wnd, UINT, UINT_PTR id, DWORD) {
  KillTimer(wnd, id);
  EndMenu();
}

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form.reset(NewForm<TForm>(Application));
    Form->SetBorderStyle(bsSizeable);
    Form->SetClientWidth(300);
    Form->SetClientHeight(200);
  }
  std::unique_ptr<TForm> Form;
};

TEST_F(ControlsTest, AlignAndAnchorsFollowTheParentsSize) {
  auto* top = Add<TPanel>(Form.get(), 0, 0, 50, 30);
  top->SetAlign(alTop);
  auto* bottom = Add<TPanel>(Form.get(), 0, 0, 50, 20);
  bottom->SetAlign(alBottom);
  auto* client = Add<TPanel>(Form.get(), 0, 0, 10, 10);
  client->SetAlign(alClient);
  auto* button = Add<TButton>(client, 200, 100, 75, 25);
  button->Anchors = {akRight, akBottom};
  Form->Show();
  EXPECT_EQ(top->GetWidth(), 300);
  EXPECT_EQ(bottom->GetTop(), 180);
  EXPECT_EQ(client->GetTop(), 30);
  EXPECT_EQ(client->GetHeight(), 150);
  Form->SetWidth(Form->GetWidth() + 40);
  Form->SetHeight(Form->GetHeight() + 10);
  EXPECT_EQ(top->GetWidth(), 340);
  EXPECT_EQ(bottom->GetTop(), 190);
  EXPECT_EQ(client->GetHeight(), 160);
  // The anchored button keeps its distance to the right and bottom edges.
  EXPECT_EQ(button->GetLeft(), 240);
  EXPECT_EQ(button->GetTop(), 110);
  RECT r;
  GetWindowRect(button->Handle(), &r);
  MapWindowPoints(HWND_DESKTOP, client->Handle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 240);
}

TEST_F(ControlsTest, ActionsReachTheirClientsWhileLinked) {
  auto* list = new TActionList(Form.get());
  auto* action = new TAction(Form.get());
  action->SetActionList(list);
  action->SetCaption("&Save");
  int executed = 0;
  action->OnExecute = [&](TObject*) { ++executed; };
  auto* button = Add<TButton>(Form.get(), 10, 10, 75, 25);
  auto* check = Add<TCheckBox>(Form.get(), 10, 40, 100, 17);
  auto* menu = new TPopupMenu(Form.get());
  auto* item = new TMenuItem(Form.get());
  menu->Items()->Add(item);
  button->SetAction(action);
  check->SetAction(action);
  item->SetAction(action);
  EXPECT_EQ(button->GetCaption(), "&Save");
  EXPECT_EQ(item->GetCaption(), "&Save");
  action->SetEnabled(false);
  EXPECT_FALSE(button->GetEnabled());
  EXPECT_FALSE(item->GetEnabled());
  action->SetEnabled(true);
  action->SetChecked(true);
  EXPECT_TRUE(check->GetChecked());
  EXPECT_TRUE(item->GetChecked());
  // A caption of the button's own is no longer linked.
  button->SetCaption("Store");
  action->SetCaption("Save &all");
  EXPECT_EQ(button->GetCaption(), "Store");
  EXPECT_EQ(item->GetCaption(), "Save &all");
  Form->Show();
  SendMessageA(button->Handle(), BM_CLICK, 0, 0);
  item->Click();
  EXPECT_EQ(executed, 2);
  // A client's own OnClick runs alone.
  int own = 0;
  button->OnClick = [&](TObject*) { ++own; };
  SendMessageA(button->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(own, 1);
  EXPECT_EQ(executed, 2);
  // The action list runs the action of a short-cut.
  action->SetShortCut(TextToShortCut("Ctrl+S"));
  EXPECT_TRUE(list->IsShortCut(scCtrl | 'S'));
  EXPECT_EQ(executed, 3);
  delete action;
  EXPECT_EQ(button->GetAction(), nullptr);
}

TEST_F(ControlsTest, CloseActionsHideOrFreeTheForm) {
  auto* second = NewForm<TForm>(Application);
  bool destroyed = false;
  second->OnDestroy = [&](TObject*) { destroyed = true; };
  second->Show();
  second->Close();
  EXPECT_FALSE(IsWindowVisible(second->Handle()));
  EXPECT_FALSE(destroyed);
  second->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
  second->Show();
  second->Close();
  EXPECT_TRUE(wintest::PumpUntil([&] { return destroyed; }));
  second = nullptr;
  // caNone keeps it open.
  Form->OnClose = [](TObject*, TCloseAction& a) { a = caNone; };
  Form->Show();
  PostMessageA(Form->Handle(), WM_CLOSE, 0, 0);
  wintest::PumpPending();
  EXPECT_TRUE(IsWindowVisible(Form->Handle()));
}

TEST_F(ControlsTest, AcceleratorsPressButtonsAndFocusControls) {
  auto* label = Add<TLabel>(Form.get(), 10, 10, 60, 13);
  label->SetCaption("&Name:");
  auto* edit = Add<TEdit>(Form.get(), 80, 10, 100, 21);
  label->SetFocusControl(edit);
  auto* check = Add<TCheckBox>(Form.get(), 10, 40, 100, 17);
  check->SetCaption("&Bold");
  auto* button = Add<TButton>(Form.get(), 10, 70, 75, 25);
  button->SetCaption("&Go && stop");
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  Form->Show();
  button->SetFocus();
  SendMessageA(button->Handle(), WM_SYSCHAR, 'n', 0);
  EXPECT_EQ(Form->FocusedControl(), edit);
  SendMessageA(edit->Handle(), WM_SYSCHAR, 'B', 0);
  EXPECT_TRUE(check->GetChecked());
  SendMessageA(edit->Handle(), WM_SYSCHAR, 'g', 0);
  SendMessageA(edit->Handle(), WM_SYSCHAR, 's', 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(IsAccel('G', "&Go && stop"));
  EXPECT_FALSE(IsAccel('&', "&Go && stop"));
  EXPECT_EQ(StripHotkey("&Go && stop"), "Go & stop");
}

TEST_F(ControlsTest, ControlMessagesTellOfChanges) {
  auto* panel = Add<TPanel>(Form.get(), 0, 0, 100, 50);
  auto* probe = new TProbeLabel(Form.get());
  probe->SetParent(panel);
  probe->Seen.clear();
  probe->SetEnabled(false);
  probe->SetCaption("text");
  probe->SetColor(clRed);
  probe->SetVisible(false);
  panel->Font()->SetName("Tahoma");
  probe->Font()->SetHeight(-20);
  // The parent's font reaches the label as its own font change too.
  const std::vector<UINT> expected{CM_ENABLEDCHANGED,    CM_TEXTCHANGED, CM_COLORCHANGED, CM_VISIBLECHANGED,
                                   CM_PARENTFONTCHANGED, CM_FONTCHANGED, CM_FONTCHANGED};
  EXPECT_EQ(probe->Seen, expected);
  EXPECT_FALSE(probe->GetParentFont());
  // Mouse enter and leave reach a windowless control through its parent.
  probe->SetVisible(true);
  probe->SetEnabled(true);
  int entered = 0, left = 0;
  probe->OnMouseEnter = [&](TObject*) { ++entered; };
  probe->OnMouseLeave = [&](TObject*) { ++left; };
  Form->Show();
  SendMessageA(panel->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(probe->GetLeft() + 1, probe->GetTop() + 1));
  SendMessageA(panel->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(99, 49));
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 1);
}

TEST_F(ControlsTest, AWindowedControlFreedBeforeItsParentLeavesTheParentsLists) {
  auto* panel = Add<TPanel>(Form.get(), 0, 0, 100, 50);
  auto* first = Add<TButton>(panel, 0, 0, 40, 20);
  auto* second = Add<TButton>(panel, 40, 0, 40, 20);
  delete first;
  std::vector<TWinControl*> order;
  Form->GetTabOrderList(order);
  EXPECT_EQ(order, (std::vector<TWinControl*>{panel, second}));
  EXPECT_EQ(panel->ControlCount(), 1);
  Form->Show();
  EXPECT_TRUE(Form->Showing());
}

TEST_F(ControlsTest, ATimerMayFreeItselfInItsHandler) {
  auto* timer = new TTimer(Form.get());
  timer->SetInterval(10);
  int ticks = 0;
  timer->OnTimer = [&](TObject* sender) {
    ++ticks;
    delete static_cast<TTimer*>(sender);
  };
  EXPECT_TRUE(wintest::PumpUntil([&] { return ticks > 0; }));
  wintest::PumpUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(ticks, 1);
  // Changing the interval restarts a timer; a disabled one is silent.
  auto* quiet = new TTimer(Form.get());
  quiet->SetInterval(10);
  quiet->SetEnabled(false);
  int quietTicks = 0;
  quiet->OnTimer = [&](TObject*) { ++quietTicks; };
  wintest::PumpUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(quietTicks, 0);
}

}  // namespace

namespace {

TEST_F(ControlsTest, RadioGroupBitButtonAndNotebook) {
  auto* group = Add<TRadioGroup>(Form.get(), 10, 10, 150, 90);
  group->SetCaption("Language");
  group->Items()->Add("English");
  group->Items()->Add("German");
  int clicks = 0;
  group->OnClick = [&](TObject*) { ++clicks; };
  Form->Show();
  SendMessageA(group->Buttons(1)->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(group->GetItemIndex(), 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(wintest::WindowText(group->Buttons(0)->Handle()), "English");
  group->SetItemIndex(0);
  EXPECT_EQ(SendMessageA(group->Buttons(0)->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(clicks, 1);

  auto* ok = Add<TBitBtn>(Form.get(), 200, 10, 75, 25);
  ok->SetKind(bkOK);
  EXPECT_EQ(ok->GetCaption(), "OK");
  EXPECT_EQ(ok->ModalResult, mrOk);
  EXPECT_TRUE(ok->GetDefault());
  SendMessageA(ok->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(Form->ModalResult, mrOk);

  auto* book = Add<TNotebook>(Form.get(), 10, 110, 200, 80);
  for (const char* name : {"PAGEMAIN", "PAGELV"}) {
    auto* page = new TPage(Form.get());
    page->SetCaption(name);
    page->SetParent(book);
  }
  EXPECT_TRUE(book->Pages(0)->GetVisible());
  book->SetActivePage("pagelv");
  EXPECT_EQ(book->GetPageIndex(), 1);
  EXPECT_FALSE(book->Pages(0)->GetVisible());
  EXPECT_TRUE(IsWindowVisible(book->Pages(1)->Handle()));
  EXPECT_EQ(book->GetActivePage(), "PAGELV");
}

// The windows of a notebook's and a page control's hidden pages, and of
// what is on them, come when the page first shows; the form opens without.
TEST_F(ControlsTest, HiddenPagesMakeTheirWindowsWhenTheyFirstShow) {
  auto* book = Add<TNotebook>(Form.get(), 0, 0, 150, 100);
  auto* tabs = Add<TPageControl>(Form.get(), 150, 0, 150, 100);
  std::vector<TWinControl*> pages;
  std::vector<TEdit*> edits;
  for (int i = 0; i < 2; ++i) {
    auto* page = new TPage(Form.get());
    page->SetCaption(i == 0 ? "FIRST" : "SECOND");
    page->SetParent(book);
    auto* sheet = new TTabSheet(Form.get());
    sheet->SetPageControl(tabs);
    for (TWinControl* parent : {static_cast<TWinControl*>(page), static_cast<TWinControl*>(sheet)}) {
      pages.push_back(parent);
      edits.push_back(Add<TEdit>(parent, 5, 5, 60, 20));
    }
  }
  tabs->SetActivePage(tabs->Pages(0));
  Form->Show();
  ASSERT_TRUE(Form->HandleAllocated());
  // pages: the notebook's first, the first tab, the notebook's second, the second tab.
  for (int i = 0; i < 4; ++i) {
    const bool shown = i < 2;
    EXPECT_EQ(pages[i]->HandleAllocated(), shown) << i;
    EXPECT_EQ(edits[i]->HandleAllocated(), shown) << i;
  }
  edits[2]->SetText("kept");
  book->SetPageIndex(1);
  tabs->SetActivePage(tabs->Pages(1));
  for (int i : {2, 3}) {
    ASSERT_TRUE(edits[i]->HandleAllocated()) << i;
    EXPECT_TRUE(IsWindowVisible(edits[i]->Handle())) << i;
    EXPECT_EQ(GetParent(edits[i]->Handle()), pages[i]->Handle()) << i;
  }
  EXPECT_EQ(wintest::WindowText(edits[2]->Handle()), "kept");
}

TEST_F(ControlsTest, MainMenuAndPopupMenuCommandsReachTheirItems) {
  auto* menu = new TMainMenu(Form.get());
  auto* file = new TMenuItem(Form.get());
  file->SetCaption("&File");
  menu->Items()->Add(file);
  auto* open = new TMenuItem(Form.get());
  open->SetCaption("&Open");
  open->SetShortCut(TextToShortCut("Ctrl+O"));
  file->Add(open);
  int opened = 0;
  open->OnClick = [&](TObject*) { ++opened; };
  Form->SetMenu(menu);
  Form->Show();
  ASSERT_NE(GetMenu(Form->Handle()), nullptr);
  char text[64] = "";
  GetMenuStringA(file->Handle(), 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&Open\tCtrl+O");
  SendMessageA(Form->Handle(), WM_COMMAND, MAKEWPARAM(open->Command(), 0), 0);
  EXPECT_EQ(opened, 1);
  // The form's short-cuts run menu items.
  EXPECT_TRUE(Form->IsShortCut('O', {ssCtrl}));
  EXPECT_EQ(opened, 2);
  open->SetEnabled(false);
  EXPECT_FALSE(Form->IsShortCut('O', {ssCtrl}));
  EXPECT_EQ(GetMenuState(file->Handle(), 0, MF_BYPOSITION) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));

  // A popup menu's chosen command comes as a posted WM_COMMAND.
  auto* popup = new TPopupMenu(Form.get());
  auto* settings = new TMenuItem(Form.get());
  settings->SetCaption("Settings");
  popup->Items()->Add(settings);
  int popups = 0, chosen = 0;
  popup->OnPopup = [&](TObject*) { ++popups; };
  settings->OnClick = [&](TObject*) { ++chosen; };
  // The menu's own loop ends at once: a timer cancels it.
  SetTimer(Form->Handle(), 77, 50, EndMenuSoon);
  popup->Popup(100, 100);
  KillTimer(Form->Handle(), 77);
  EXPECT_EQ(popups, 1);
  PostMessageA(popup->WindowHandle(), WM_COMMAND, MAKEWPARAM(settings->Command(), 0), 0);
  EXPECT_TRUE(wintest::PumpUntil([&] { return chosen == 1; }));
}

TEST_F(ControlsTest, EditAndMemoClipboardCommands) {
  auto* edit = Add<TEdit>(Form.get(), 10, 10, 120, 21);
  auto* memo = Add<TMemo>(Form.get(), 10, 40, 200, 80);
  Form->Show();
  edit->SetText("copy me");
  // The clipboard is shared with the other tests of the prefix: another one
  // may write between copy and paste, so the round trip may go again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    edit->SelectAll();
    edit->CopyToClipboard();
    memo->SetText("first");
    memo->SetSelStart(5);
    memo->PasteFromClipboard();
    if (memo->Lines()->Get(0) == "firstcopy me") break;
  }
  EXPECT_EQ(memo->Lines()->Get(0), "firstcopy me");
  edit->SetSelStart(0);
  edit->SetSelLength(5);
  EXPECT_EQ(edit->GetSelText(), "copy ");
  edit->CutToClipboard();
  EXPECT_EQ(edit->GetText(), "me");
  edit->SelectAll();
  edit->ClearSelection();
  EXPECT_EQ(edit->GetText(), "");
  memo->SetText("a\r\nb\r\nc");
  EXPECT_EQ(memo->Lines()->Count(), 3);
  memo->Lines()->Delete(1);
  EXPECT_EQ(wintest::WindowText(memo->Handle()), "a\r\nc");
}

TEST_F(ControlsTest, OwnerDrawnListBoxDrawsItsItems) {
  auto* list = Add<TListBox>(Form.get(), 10, 10, 150, 100);
  list->SetStyle(lbOwnerDrawFixed);
  list->SetItemHeight(20);
  list->Items()->Add("one");
  list->Items()->Add("two");
  std::vector<int> drawn;
  list->OnDrawItem = [&](TWinControl*, int index, RECT, TOwnerDrawState) { drawn.push_back(index); };
  Form->Show();
  UpdateWindow(list->Handle());
  wintest::PumpPending();
  EXPECT_EQ(SendMessageA(list->Handle(), LB_GETITEMHEIGHT, 0, 0), 20);
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), 1), drawn.end());
}

// A sorted list places an item itself: the index Add answers, and the object
// added with it, belong to that place.
TEST_F(ControlsTest, SortedListBoxAddsObjectsWhereTheItemsGo) {
  auto* list = Add<TListBox>(Form.get(), 10, 10, 150, 100);
  list->SetSorted(true);
  Form->Show();
  TObject b, a, c;
  EXPECT_EQ(list->Items()->AddObject("b", &b), 0);
  EXPECT_EQ(list->Items()->AddObject("a", &a), 0);
  EXPECT_EQ(list->Items()->AddObject("c", &c), 2);
  EXPECT_EQ(list->Items()->Get(0), "a");
  EXPECT_EQ(list->Items()->GetObject(0), &a);
  EXPECT_EQ(list->Items()->GetObject(1), &b);
  EXPECT_EQ(list->Items()->GetObject(2), &c);
}

// A list box that frees what its items hold once no item holds it, as the
// address book's check-box list does: a new text for an item must leave the
// item's object held by an item of the list all along.
class TOwningListBox : public TListBox {
 public:
  using TListBox::TListBox;
  std::vector<TObject*> ReleasedWhileHeld;
  void WndProc(TMessage& m) override {
    if (m.Msg == LB_DELETESTRING) {
      const LRESULT going = SendMessageA(FHandle, LB_GETITEMDATA, m.WParam, 0);
      bool heldElsewhere = false;
      for (int i = 0, n = int(SendMessageA(FHandle, LB_GETCOUNT, 0, 0)); i < n; ++i)
        heldElsewhere |= i != int(m.WParam) && SendMessageA(FHandle, LB_GETITEMDATA, i, 0) == going;
      if (going && !heldElsewhere) ReleasedWhileHeld.push_back(reinterpret_cast<TObject*>(going));
    }
    TListBox::WndProc(m);
  }
};

TEST_F(ControlsTest, ANewItemTextKeepsItsObjectAndSelection) {
  for (bool sorted : {false, true}) {
    SCOPED_TRACE(sorted ? "sorted" : "plain");
    auto* list = Add<TOwningListBox>(Form.get(), 10, 10, 150, 100);
    list->SetSorted(sorted);
    Form->Show();
    TObject a, b, c;
    list->Items()->AddObject("a", &a);
    list->Items()->AddObject("b", &b);
    list->Items()->AddObject("c", &c);
    list->SetItemIndex(0);
    list->Items()->Put(0, "z");  // sorted: moves to the end
    const int at = sorted ? 2 : 0;
    EXPECT_EQ(list->Items()->Get(at), "z");
    EXPECT_EQ(list->Items()->GetObject(at), &a);
    EXPECT_EQ(list->GetItemIndex(), at);
    EXPECT_EQ(list->Items()->GetCount(), 3);
    list->Items()->Put(sorted ? 0 : 1, "bb");
    EXPECT_EQ(list->Items()->GetObject(list->Items()->IndexOf("bb")), &b);
    EXPECT_TRUE(list->ReleasedWhileHeld.empty()) << "an object left the list while its item changed text";
    delete list;
  }
}

// Counts the reads of its items that reach its window.
class TCountingListBox : public TListBox {
 public:
  explicit TCountingListBox(TComponent* AOwner) : TListBox(AOwner) {}
  int* Reads = nullptr;
  void WndProc(TMessage& m) override {
    if (Reads && (m.Msg == LB_GETTEXT || m.Msg == LB_GETTEXTLEN)) ++*Reads;
    TListBox::WndProc(m);
  }
};

// Only a window made again needs the items back: a list box that goes with
// its form reads none of them, so a list of thousands closes at once.
TEST_F(ControlsTest, ListBoxReadsItsItemsBackOnlyForAWindowMadeAgain) {
  int reads = 0;
  auto* list = Add<TCountingListBox>(Form.get(), 10, 10, 150, 100);
  for (const char* text : {"one", "two", "three"}) list->Items()->Add(text);
  Form->Show();
  list->Reads = &reads;
  list->RecreateWnd();
  EXPECT_GT(reads, 0);
  EXPECT_EQ(list->Items()->Count(), 3);
  EXPECT_EQ(list->Items()->Get(2), "three");
  reads = 0;
  Form.reset();
  EXPECT_EQ(reads, 0);
}

// The test helpers see the system control under the layer's class name.
TEST_F(ControlsTest, TestHelpersKnowTheLayersListsByTheirSystemClass) {
  auto* combo = Add<TComboBox>(Form.get(), 10, 10, 120, 100);
  combo->SetStyle(csDropDownList);
  auto* list = Add<TListBox>(Form.get(), 140, 10, 120, 100);
  for (const char* text : {"one", "two", "three"}) {
    combo->Items()->Add(text);
    list->Items()->Add(text);
  }
  Form->Show();
  EXPECT_EQ(wintest::WindowClass(combo->Handle()), "TComboBox");
  EXPECT_EQ(lstrcmpiA(wintest::SystemClass(combo->Handle()).c_str(), "ComboBox"), 0);
  EXPECT_TRUE(wintest::SelectListItem(combo->Handle(), "three"));
  EXPECT_EQ(combo->GetItemIndex(), 2);
  EXPECT_TRUE(wintest::SelectListItem(list->Handle(), 1));
  EXPECT_EQ(list->GetItemIndex(), 1);
  EXPECT_EQ(wintest::ProbeOneControl(list->Handle()).items.size(), 3u);
}

// A measure question asked after the windows exist names its control by id
// only: each child has an id of its own, and the question reaches that one.
TEST_F(ControlsTest, AMeasureQuestionReachesTheControlItsIdNames) {
  auto* first = Add<TListBox>(Form.get(), 10, 10, 120, 100);
  auto* second = Add<TListBox>(Form.get(), 140, 10, 120, 100);
  std::vector<std::string> asked;
  for (TListBox* list : {first, second}) {
    list->SetStyle(lbOwnerDrawVariable);
    list->Items()->Add("one");
    list->OnMeasureItem = [&asked, list, first](TWinControl*, int index, int& height) {
      asked.push_back((list == first ? "first " : "second ") + std::to_string(index));
      height = 30;
    };
  }
  Form->Show();
  const int firstId = GetDlgCtrlID(first->Handle()), secondId = GetDlgCtrlID(second->Handle());
  EXPECT_NE(firstId, 0);
  EXPECT_NE(secondId, 0);
  EXPECT_NE(firstId, secondId);
  asked.clear();
  MEASUREITEMSTRUCT mi{ODT_LISTBOX, static_cast<UINT>(secondId), 0, 0, 16, 0};
  SendMessageA(Form->Handle(), WM_MEASUREITEM, secondId, reinterpret_cast<LPARAM>(&mi));
  EXPECT_EQ(asked, std::vector<std::string>{"second 0"});
  EXPECT_EQ(mi.itemHeight, 30u);
}

}  // namespace

namespace {

// Records the erases it gets.
class TBufferedProbe : public TCustomControl {
 public:
  explicit TBufferedProbe(TComponent* AOwner) : TCustomControl(AOwner) {}
  std::vector<bool> Erases;  // true: wParam equals lParam
  int Paints = 0;
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_ERASEBKGND) Erases.push_back(m.WParam == static_cast<WPARAM>(m.LParam));
    TCustomControl::WndProc(m);
  }

 protected:
  void Paint() override {
    ++Paints;
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(GetClientRect());
  }
};

// Changes made while a control's window does not show ask for no painting,
// yet show once it comes to show: a hidden form, or a hidden panel on a
// shown one, is painted whole then. While it shows, a change is painted.
TEST_F(ControlsTest, ChangesWhileHiddenShowWhenTheWindowComesToShow) {
  auto* panel = Add<TPanel>(Form.get(), 0, 0, 120, 80);
  panel->SetBevelOuter(bvNone);
  auto* box = Add<TPaintBox>(panel, 10, 10, 40, 30);
  TColor colour = clRed;
  box->OnPaint = [&](TObject*) {
    box->Canvas()->Brush()->SetColor(colour);
    box->Canvas()->FillRect({0, 0, 40, 30});
  };
  auto shown = [&] {
    UpdateWindow(panel->Handle());
    HDC dc = GetDC(panel->Handle());
    const COLORREF c = GetPixel(dc, 20, 20);
    ReleaseDC(panel->Handle(), dc);
    return c;
  };
  struct Case {
    const char* what;
    std::function<void()> hide, show;
  };
  const Case cases[] = {
      {"hidden form", [&] { Form->Hide(); }, [&] { Form->Show(); }},
      {"hidden panel", [&] { panel->SetVisible(false); }, [&] { panel->SetVisible(true); }},
  };
  Form->Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    colour = clRed;
    box->Invalidate();
    EXPECT_EQ(shown(), static_cast<COLORREF>(clRed));
    c.hide();
    colour = clLime;
    box->Invalidate();
    panel->Invalidate();
    c.show();
    EXPECT_EQ(shown(), static_cast<COLORREF>(clLime));
    colour = clBlue;
    box->Invalidate();
    EXPECT_EQ(shown(), static_cast<COLORREF>(clBlue));
  }
}

TEST_F(ControlsTest, ADoubleBufferedControlErasesIntoItsBuffer) {
  auto* probe = new TBufferedProbe(Form.get());
  probe->SetParent(Form.get());
  probe->SetBounds(10, 10, 50, 30);
  probe->DoubleBuffered = true;
  Form->Show();
  probe->Erases.clear();
  probe->Paints = 0;
  InvalidateRect(probe->Handle(), nullptr, TRUE);
  UpdateWindow(probe->Handle());
  EXPECT_EQ(probe->Paints, 1);
  ASSERT_FALSE(probe->Erases.empty());
  EXPECT_TRUE(probe->Erases.back());
  // What reached the screen is the buffer's picture.
  HDC dc = GetDC(probe->Handle());
  EXPECT_EQ(GetPixel(dc, 5, 5), static_cast<COLORREF>(clRed));
  ReleaseDC(probe->Handle(), dc);
}

}  // namespace

namespace {

// Ends a modal form from a worker through a synchronised call.
class TCloser : public TThread {
 public:
  explicit TCloser(TForm* form) : TThread(true), FForm(form) {}
  DWORD CallerThread = 0;

 protected:
  void Execute() override {
    Sleep(30);
    Synchronize([this] {
      CallerThread = GetCurrentThreadId();
      FForm->ModalResult = mrOk;
    });
  }

 private:
  TForm* FForm;
};

TEST_F(ControlsTest, AModalLoopRunsSynchronisedCalls) {
  InitSynchronize();
  TCloser* closer = TThread::Make<TCloser>(Form.get());
  closer->Resume();
  EXPECT_EQ(Form->ShowModal(), mrOk);
  closer->WaitFor();
  EXPECT_EQ(closer->CallerThread, GetCurrentThreadId());
  delete closer;
}

}  // namespace

namespace {

TEST_F(ControlsTest, DragAndDropBetweenControls) {
  auto* source = Add<TPanel>(Form.get(), 10, 10, 80, 60);
  source->DragMode = dmAutomatic;
  auto* target = Add<TPanel>(Form.get(), 150, 10, 120, 100);
  auto* label = Add<TLabel>(target, 10, 60, 60, 20);
  label->SetAutoSize(false);
  std::vector<std::string> events;
  target->OnDragOver = [&](TObject*, TObject* src, int x, int y, TDragState state, bool& accept) {
    events.push_back("over " + std::to_string(state) + " " + std::to_string(x) + "," + std::to_string(y));
    accept = src == source;
  };
  target->OnDragDrop = [&](TObject*, TObject* src, int x, int y) {
    events.push_back(std::string("drop ") + (src == source ? "source " : "? ") + std::to_string(x) + "," +
                     std::to_string(y));
  };
  label->OnDragOver = [&](TObject*, TObject*, int, int, TDragState state, bool& accept) {
    events.push_back("label " + std::to_string(state));
    accept = false;
  };
  source->OnEndDrag = [&](TObject*, TObject* t, int, int) {
    events.push_back(std::string("end ") + (t == target ? "target" : t ? "?" : "none"));
  };
  Form->Show();
  HWND s = source->Handle();
  // Press in the source, move over the target (in the source's coordinates,
  // as the captured mouse reports them), release there.
  SendMessageA(s, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessageA(s, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(160, 20));
  SendMessageA(s, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(165, 25));
  SendMessageA(s, WM_LBUTTONUP, 0, MAKELPARAM(165, 25));
  EXPECT_FALSE(source->Dragging());
  // Over the label nothing is accepted: a release there drops nothing.
  SendMessageA(s, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessageA(s, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(180, 75));
  SendMessageA(s, WM_LBUTTONUP, 0, MAKELPARAM(180, 75));
  // A drop refused by its target ends with a leave for it.
  const std::vector<std::string> expected{"over 0 20,20", "over 2 25,25", "drop source 25,25", "end target",
                                          "label 0",      "label 1",      "end none"};
  EXPECT_EQ(events, expected);
}

}  // namespace

namespace {

// A control with a drag image, as a tree hands out its dragged item's picture.
class TImagePanel : public TPanel {
 public:
  explicit TImagePanel(TComponent* AOwner) : TPanel(AOwner) {}
  TDragImageList* Images = nullptr;
  TDragImageList* GetDragImages() override { return Images; }
};

TEST_F(ControlsTest, ADragShowsTheSourcesDragImageUnderTheMouse) {
  auto* source = Add<TImagePanel>(Form.get(), 10, 10, 80, 60);
  source->DragMode = dmAutomatic;
  auto* images = new TDragImageList(Form.get());
  images->SetWidth(32);
  images->SetHeight(32);
  TBitmap picture(32, 32);
  images->Add(&picture, nullptr);
  images->SetDragImage(0, 2, 2);
  source->Images = images;
  auto* target = Add<TPanel>(Form.get(), 150, 10, 120, 100);
  std::vector<bool> shownDuringOver;
  target->OnDragOver = [&](TObject*, TObject*, int, int, TDragState, bool& accept) {
    shownDuringOver.push_back(images->Dragging());
    accept = true;
  };
  bool shownAtDrop = true;
  target->OnDragDrop = [&](TObject*, TObject*, int, int) { shownAtDrop = images->Dragging(); };
  Form->Show();
  HWND s = source->Handle();
  // The image follows the mouse messages' points, in screen coordinates.
  auto desktop = [&](int x, int y) {
    POINT p = source->ClientToScreen({x, y});
    RECT d;
    GetWindowRect(GetDesktopWindow(), &d);
    return POINT{p.x - d.left, p.y - d.top};
  };
  SendMessageA(s, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  // Below the threshold the drag has not started: no image yet.
  SendMessageA(s, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(12, 11));
  EXPECT_FALSE(images->Dragging());
  SendMessageA(s, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(160, 20));
  POINT pos{}, hot{};
  ASSERT_NE(ImageList_GetDragImage(&pos, &hot), nullptr);
  EXPECT_EQ(pos.x, desktop(160, 20).x);
  EXPECT_EQ(pos.y, desktop(160, 20).y);
  EXPECT_EQ(hot.x, 2);
  EXPECT_EQ(hot.y, 2);
  SendMessageA(s, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(170, 30));
  ImageList_GetDragImage(&pos, nullptr);
  EXPECT_EQ(pos.x, desktop(170, 30).x);
  EXPECT_EQ(pos.y, desktop(170, 30).y);
  SendMessageA(s, WM_LBUTTONUP, 0, MAKELPARAM(170, 30));
  // Gone before the drop paints.
  EXPECT_FALSE(shownAtDrop);
  EXPECT_FALSE(images->Dragging());
  EXPECT_EQ(ImageList_GetDragImage(nullptr, nullptr), nullptr);
  EXPECT_EQ(shownDuringOver, std::vector<bool>({true, true}));

  // An image list that goes during the drag leaves it without an image.
  SendMessageA(s, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessageA(s, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(160, 20));
  EXPECT_TRUE(images->Dragging());
  source->Images = nullptr;
  delete images;
  EXPECT_EQ(ImageList_GetDragImage(nullptr, nullptr), nullptr);
  SendMessageA(s, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(170, 30));
  SendMessageA(s, WM_LBUTTONUP, 0, MAKELPARAM(170, 30));
  EXPECT_FALSE(source->Dragging());
}

// The other side of ForeignWindows: run only as that test's child process.
TEST(ForeignWindowHost, DISABLED_ShowsAFormUntilClosed) {
  std::unique_ptr<TForm> form(NewForm<TForm>(Application));
  form->SetCaption("foreign host");
  form->SetBounds(700, 500, 200, 150);
  form->Show();
  wintest::PumpUntil([&] { return !form->GetVisible(); }, std::chrono::seconds(60));
}

// Another program of this layer marks its windows as this one does; a window
// of it under the mouse is no control of this process (its mark holds an
// address in the other process).
TEST(ForeignWindows, AreNoControlsOfThisProcess) {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  wintest::ProgramUnderTest host;
  ASSERT_TRUE(host.Start(exe, {"--gtest_filter=ForeignWindowHost.*", "--gtest_also_run_disabled_tests"}));
  HWND wnd = host.WaitForWindow("TForm", "foreign host");
  ASSERT_NE(wnd, nullptr);
  EXPECT_NE(GetPropA(wnd, "ClasslibControl"), nullptr);
  EXPECT_EQ(TWinControl::FindControl(wnd), nullptr);
  RECT r;
  GetWindowRect(wnd, &r);
  EXPECT_EQ(FindDragTarget({(r.left + r.right) / 2, (r.top + r.bottom) / 2}, true), nullptr);
  EXPECT_TRUE(host.Close());
}

}  // namespace
