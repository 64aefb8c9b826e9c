// Owner-drawn menu items and menu pictures, driven through the system's own
// menu loop: the menus are opened for real, and a timer inside the loop reads
// their windows and types keys into them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/ImgList.h"
#include "classlib/Menus.h"
#include "wintest.h"

using namespace classlib;

namespace {

// What a timer does inside a popup menu's loop, tick by tick; it returns true
// when it is done (the menu is then closed unless it closed already).
std::function<bool()> g_menuStep;
int g_menuTicks = 0;

void CALLBACK MenuTick(HWND, UINT, UINT_PTR id, DWORD) {
  // A menu that never shows must not hold the test for ever.
  if (!g_menuStep || g_menuStep() || ++g_menuTicks > 200) {
    KillTimer(nullptr, id);
    g_menuStep = nullptr;
    EndMenu();
  }
}

// Opens the popup menu at a point and runs `step` from within its loop.
void PopupWith(TPopupMenu* menu, std::function<bool()> step) {
  g_menuStep = std::move(step);
  g_menuTicks = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, MenuTick);
  menu->Popup(120, 120);
  KillTimer(nullptr, timer);
  g_menuStep = nullptr;
}

// The open popup menu's window: this thread's, not one of another program on
// the same desktop; painted.
BOOL CALLBACK FindMenuWindow(HWND wnd, LPARAM found) {
  if (!IsWindowVisible(wnd) || wintest::WindowClass(wnd) != "#32768") return TRUE;
  *reinterpret_cast<HWND*>(found) = wnd;
  return FALSE;
}

HWND OpenMenuWindow() {
  HWND wnd = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindMenuWindow, reinterpret_cast<LPARAM>(&wnd));
  if (wnd) UpdateWindow(wnd);
  return wnd;
}

// The pixels of a screen rectangle of a window with exactly this colour.
int CountColor(HWND wnd, RECT screen, TColor color) {
  RECT window;
  GetWindowRect(wnd, &window);
  const int w = screen.right - screen.left, h = screen.bottom - screen.top;
  TBitmap copy(w, h);
  HDC dc = GetWindowDC(wnd);
  BitBlt(copy.Canvas()->Handle(), 0, 0, w, h, dc, screen.left - window.left, screen.top - window.top, SRCCOPY);
  ReleaseDC(wnd, dc);
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) n += copy.Canvas()->Pixels(x, y) == color;
  return n;
}

RECT ItemRect(TMenuItem* parent, int position) {
  RECT r{};
  GetMenuItemRect(nullptr, parent->Handle(), static_cast<UINT>(position), &r);
  return r;
}

MENUITEMINFOA NativeItem(TMenuItem* parent, int position) {
  MENUITEMINFOA mi{};
  mi.cbSize = sizeof mi;
  mi.fMask = MIIM_FTYPE | MIIM_BITMAP | MIIM_DATA;
  GetMenuItemInfoA(parent->Handle(), static_cast<UINT>(position), TRUE, &mi);
  return mi;
}

std::string StateText(TOwnerDrawState s) {
  static const std::pair<TOwnerDrawStateItem, const char*> names[] = {
      {odSelected, "selected"}, {odGrayed, "grayed"}, {odDisabled, "disabled"}, {odChecked, "checked"},
      {odDefault, "default"}};
  std::string r;
  for (auto [item, name] : names)
    if (s.Contains(item)) r += std::string(" ") + name;
  return r;
}

class MenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form.reset(NewForm<TForm>(Application));
    Form->SetBounds(400, 400, 300, 200);
    // A 16 x 16 picture: a 10 x 10 red square on a transparent ground.
    Images = new TImageList(Form.get());
    TBitmap picture(16, 16);
    picture.Canvas()->Brush()->SetColor(clFuchsia);
    picture.Canvas()->FillRect({0, 0, 16, 16});
    picture.Canvas()->Brush()->SetColor(clRed);
    picture.Canvas()->FillRect({3, 3, 13, 13});
    Images->AddMasked(&picture, clFuchsia);
  }
  TMenuItem* Item(TMenuItem* parent, const std::string& caption) {
    auto* item = new TMenuItem(Form.get());
    item->SetCaption(caption);
    parent->Add(item);
    return item;
  }
  std::unique_ptr<TForm> Form;
  TImageList* Images = nullptr;
};

TEST_F(MenusTest, OwnerDrawnPopupItemsAreMeasuredAndDrawnWithTheirState) {
  auto* menu = new TPopupMenu(Form.get());
  menu->SetOwnerDraw(true);
  TMenuItem* open = Item(menu->Items(), "&Open");
  open->SetDefault(true);
  TMenuItem* save = Item(menu->Items(), "&Save");
  save->SetEnabled(false);
  TMenuItem* check = Item(menu->Items(), "&Auto");
  check->SetChecked(true);
  Item(menu->Items(), "-");
  std::vector<std::string> measured, drawn;
  for (TMenuItem* item : {open, save, check}) {
    item->OnMeasureItem = [&](TObject* sender, TCanvas* canvas, int& width, int& height) {
      // The layer's own measure comes first, in the menu font.
      auto* i = static_cast<TMenuItem*>(sender);
      measured.push_back(i->GetCaption() + (width > canvas->TextWidth("Save") && height > 0 ? " sized" : " unsized"));
      width = 150;
      height = 22;
    };
  }
  auto record = [&](TObject* sender, TCanvas* canvas, RECT r, TOwnerDrawState state) {
    drawn.push_back(static_cast<TMenuItem*>(sender)->GetCaption() + StateText(state));
    canvas->FillRect(r);
  };
  open->OnAdvancedDrawItem = record;
  check->OnAdvancedDrawItem = record;
  save->OnDrawItem = [&](TObject*, TCanvas*, RECT, bool selected) {
    drawn.push_back(std::string("&Save") + (selected ? " selected" : ""));
  };
  int autoClicks = 0;
  check->OnClick = [&](TObject*) { ++autoClicks; };

  RECT first{}, third{};
  int step = 0;
  PopupWith(menu, [&] {
    HWND wnd = OpenMenuWindow();
    if (!wnd) return false;
    switch (step++) {
      case 0:
        first = ItemRect(menu->Items(), 0);
        third = ItemRect(menu->Items(), 2);
        // Down selects the first item.
        PostMessageA(wnd, WM_KEYDOWN, VK_DOWN, 0);
        return false;
      case 1:
        // The accelerator of an owner-drawn item comes back through the owner.
        PostMessageA(wnd, WM_CHAR, 'a', 0);
        return false;
      default:
        return true;
    }
  });
  EXPECT_TRUE(wintest::PumpUntil([&] { return autoClicks == 1; }));

  EXPECT_EQ(first.bottom - first.top, 22);
  EXPECT_GE(first.right - first.left, 150);
  EXPECT_EQ(third.top - first.top, 44);
  const std::vector<std::string> sizes{"&Open sized", "&Save sized", "&Auto sized"};
  EXPECT_EQ(measured, sizes);
  const std::vector<std::string> faces{"&Open default", "&Save", "&Auto checked", "&Open selected default"};
  ASSERT_GE(drawn.size(), faces.size());
  EXPECT_EQ(std::vector<std::string>(drawn.begin(), drawn.begin() + 4), faces);
  // A disabled item reports its state through the advanced event only.
  check->OnAdvancedDrawItem = nullptr;
  save->OnAdvancedDrawItem = record;
  drawn.clear();
  PopupWith(menu, [&] { return OpenMenuWindow() != nullptr; });
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "&Save grayed disabled"), drawn.end());
}

// The picture of an item shows whether the system draws the item (the layer
// draws only the picture) or the layer draws all of it (owner drawing without
// handlers); the picture's transparent ground is left out.
TEST_F(MenusTest, ItemsShowTheirPictureFromTheMenusImages) {
  for (bool ownerDraw : {false, true}) {
    SCOPED_TRACE(ownerDraw ? "owner-drawn" : "system-drawn");
    auto* menu = new TPopupMenu(Form.get());
    TMenuItem* open = Item(menu->Items(), "&Open");
    open->SetImageIndex(0);
    Item(menu->Items(), "Plain");
    menu->SetImages(Images);
    menu->SetOwnerDraw(ownerDraw);
    const MENUITEMINFOA native = NativeItem(menu->Items(), 0);
    EXPECT_EQ((native.fType & MFT_OWNERDRAW) != 0, ownerDraw);
    EXPECT_EQ(native.hbmpItem, ownerDraw ? nullptr : HBMMENU_CALLBACK);
    // The plain item needs no picture of the layer while the system draws it.
    EXPECT_EQ(NativeItem(menu->Items(), 1).hbmpItem, nullptr);
    int withPicture = -1, plain = -1, height = 0;
    PopupWith(menu, [&] {
      HWND wnd = OpenMenuWindow();
      if (!wnd) return false;
      const RECT r0 = ItemRect(menu->Items(), 0), r1 = ItemRect(menu->Items(), 1);
      height = r0.bottom - r0.top;
      withPicture = CountColor(wnd, r0, clRed);
      plain = CountColor(wnd, r1, clRed);
      return true;
    });
    EXPECT_EQ(withPicture, 100);
    EXPECT_EQ(plain, 0);
    EXPECT_GE(height, 16);
    delete menu;
  }
}

TEST_F(MenusTest, ChangingImagesOrImageIndexRemakesTheNativeItems) {
  auto* menu = new TPopupMenu(Form.get());
  TMenuItem* open = Item(menu->Items(), "&Open");
  menu->Items()->Handle();
  EXPECT_EQ(NativeItem(menu->Items(), 0).hbmpItem, nullptr);
  menu->SetImages(Images);
  EXPECT_EQ(NativeItem(menu->Items(), 0).hbmpItem, nullptr);
  open->SetImageIndex(0);
  EXPECT_EQ(NativeItem(menu->Items(), 0).hbmpItem, HBMMENU_CALLBACK);
  // An image list that goes takes the pictures with it.
  delete Images;
  Images = nullptr;
  EXPECT_EQ(menu->GetImages(), nullptr);
  EXPECT_EQ(NativeItem(menu->Items(), 0).hbmpItem, nullptr);
}

// The form owns its menu bar: its owner-drawn items are measured and drawn
// as top-level items, and Alt with an accelerator finds them.
TEST_F(MenusTest, OwnerDrawnMenuBarItemsAreDrawnThroughTheForm) {
  auto* menu = new TMainMenu(Form.get());
  menu->SetOwnerDraw(true);
  TMenuItem* file = Item(menu->Items(), "&File");
  Item(file, "&Open");
  TMenuItem* edit = Item(menu->Items(), "&Edit");
  Item(edit, "&Copy");
  std::vector<std::string> drawn;
  int measuredWidth = 0;
  file->OnMeasureItem = [&](TObject*, TCanvas*, int& width, int&) { measuredWidth = width; };
  file->OnAdvancedDrawItem = [&](TObject* sender, TCanvas* canvas, RECT r, TOwnerDrawState) {
    drawn.push_back(static_cast<TMenuItem*>(sender)->IsTopLevel() ? "top" : "drop-down");
    canvas->FillRect(r);
  };
  Form->SetMenu(menu);
  Form->Show();
  RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  wintest::PumpPending();
  EXPECT_GT(measuredWidth, 0);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.front(), "top");
  const HMENU bar = menu->Handle();
  EXPECT_EQ(SendMessageA(Form->Handle(), WM_MENUCHAR, MAKEWPARAM('e', MF_POPUP), reinterpret_cast<LPARAM>(bar)),
            MAKELRESULT(1, MNC_EXECUTE));
  EXPECT_EQ(SendMessageA(Form->Handle(), WM_MENUCHAR, MAKEWPARAM('x', MF_POPUP), reinterpret_cast<LPARAM>(bar)) >> 16,
            MNC_IGNORE);
}

// A form with a menu bar is laid out for its bar before its window exists
// and is made with it: once made, its client area is what the controls were
// placed in, and none of them moves. A dialog frame has no bar.
TEST_F(MenusTest, AFormIsMadeWithItsBarAndItsControlsStayWhereTheyWerePlaced) {
  struct Case {
    TFormBorderStyle border;
    bool bar;
  };
  for (const Case& c : {Case{bsSizeable, true}, Case{bsDialog, false}}) {
    SCOPED_TRACE(c.bar ? "sizeable" : "dialog");
    std::unique_ptr<TForm> form(NewForm<TForm>(Application));
    form->SetBorderStyle(c.border);
    form->SetBounds(400, 400, 300, 200);
    auto* menu = new TMainMenu(form.get());
    Item(Item(menu->Items(), "&File"), "&Open");
    form->SetMenu(menu);
    auto* bottom = new TPanel(form.get());
    bottom->SetParent(form.get());
    bottom->SetAlign(alBottom);
    bottom->SetHeight(20);
    auto* rest = new TPanel(form.get());
    rest->SetParent(form.get());
    rest->SetAlign(alClient);
    ASSERT_FALSE(form->HandleAllocated());
    const int clientHeight = form->ClientHeight(), bottomTop = bottom->GetTop(), restHeight = rest->GetHeight();
    const HWND wnd = form->Handle();
    EXPECT_EQ(GetMenu(wnd) != nullptr, c.bar);
    if (c.bar) EXPECT_EQ(GetMenu(wnd), menu->Handle());
    RECT client;
    GetClientRect(wnd, &client);
    EXPECT_EQ(client.bottom, clientHeight);
    EXPECT_EQ(bottom->GetTop(), bottomTop);
    EXPECT_EQ(bottom->GetTop() + bottom->GetHeight(), client.bottom);
    EXPECT_EQ(rest->GetHeight(), restHeight);
    RECT placed;
    GetWindowRect(bottom->Handle(), &placed);
    MapWindowPoints(nullptr, wnd, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.top, bottomTop);
    // The menu still takes its commands through the form.
    EXPECT_EQ(menu->WindowHandle(), c.bar ? wnd : nullptr);
  }
}

// A drop-down's items change in place; only a change of the bar's own items
// makes the window lay out its frame again (a main window sets dozens of
// checks and enablings as it starts, each of which did that before).
int g_frameCalcs = 0;
WNDPROC g_formProc = nullptr;
LRESULT CALLBACK CountFrameCalcs(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCALCSIZE) ++g_frameCalcs;
  return CallWindowProcA(g_formProc, wnd, msg, wp, lp);
}

TEST_F(MenusTest, DropDownChangesReachTheirItemsWithoutReframingTheWindow) {
  auto* menu = new TMainMenu(Form.get());
  TMenuItem* file = Item(menu->Items(), "&File");
  TMenuItem* open = Item(file, "&Open");
  TMenuItem* recent = Item(file, "&Recent");
  TMenuItem* deeper = Item(recent, "&First");
  Form->SetMenu(menu);
  Form->Show();
  wintest::PumpPending();
  const HWND wnd = Form->Handle();
  g_formProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountFrameCalcs)));
  auto state = [](TMenuItem* parent, int position) {
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_STATE;
    GetMenuItemInfoA(parent->Handle(), static_cast<UINT>(position), TRUE, &mi);
    return mi.fState;
  };
  auto caption = [](TMenuItem* parent, int position) {
    char text[64] = {};
    GetMenuStringA(parent->Handle(), static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return std::string(text);
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> shows;
    bool reframes;
  };
  const Case cases[] = {
      {"a check", [&] { open->SetChecked(true); }, [&] { return (state(file, 0) & MFS_CHECKED) != 0; }, false},
      {"a disabling", [&] { open->SetEnabled(false); }, [&] { return (state(file, 0) & MFS_GRAYED) != 0; }, false},
      {"a caption", [&] { recent->SetCaption("Re&cent files"); }, [&] { return caption(file, 1) == "Re&cent files"; },
       false},
      {"an item two levels down", [&] { deeper->SetChecked(true); },
       [&] { return (state(recent, 0) & MFS_CHECKED) != 0; }, false},
      {"a new drop-down item", [&] { Item(file, "E&xit"); }, [&] { return GetMenuItemCount(file->Handle()) == 3; },
       false},
      {"a caption on the bar", [&] { file->SetCaption("&Book"); },
       [&] { return caption(menu->Items(), 0) == "&Book"; }, true},
      {"a new item on the bar", [&] { Item(menu->Items(), "&Help"); },
       [&] { return GetMenuItemCount(GetMenu(wnd)) == 2; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_frameCalcs = 0;
    c.change();
    EXPECT_TRUE(c.shows());
    EXPECT_EQ(g_frameCalcs > 0, c.reframes);
  }
  SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_formProc));
}

}  // namespace
