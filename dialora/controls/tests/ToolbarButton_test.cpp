// Tool-bar buttons on a real bar read from its form resource, driven by the
// presses, moves and keys a user makes: clicks, tracking, latching groups,
// hot tracking, repeating, the drop-down menus and where they open, and the
// look of the faces and glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "ToolCtls.h"
#include "ToolTlbr.h"
#include "classlib/FormResource.h"
#include "classlib/Forms.h"
#include "classlib/Menus.h"
#include "classlib/SysUtils.h"
#include "PrintedPixel.h"
#include "wintest.h"

using namespace classlib;
using namespace dialora;

namespace {

class TButtonForm : public TForm {
  CLASSLIB_CLASS(TButtonForm, TForm)

 public:
  explicit TButtonForm(TComponent* AOwner) : TForm(AOwner) {}
  TDock* Dock_Main = nullptr;
  TDock* DockLeft = nullptr;
  TDock* DockRight = nullptr;
  TToolbar* ToolBar_Main = nullptr;
  TToolbarButton* BPlain = nullptr;
  TToolbarButton* BLeft = nullptr;
  TToolbarButton* BRight = nullptr;
  TToolbarButton* BMenu = nullptr;
  TToolbarButton* BCombo = nullptr;
  TToolbarButton* BRepeat = nullptr;
  TToolbarButton* BGlyph = nullptr;
  TPopupMenu* MenuOpen = nullptr;
  std::vector<std::string> Events;
  std::function<void(bool&, bool&)> Dropdown;
  void Note(TObject* s, const std::string& what) { Events.push_back(static_cast<TComponent*>(s)->GetName() + " " + what); }
  void ButtonClick(TObject* s) { Note(s, "click"); }
  void ButtonDblClick(TObject* s) { Note(s, "dblclick"); }
  void ButtonEnter(TObject* s) { Note(s, "enter"); }
  void ButtonExit(TObject* s) { Note(s, "exit"); }
  void MenuClick(TObject* s) { Note(s, "chosen"); }
  void ButtonDropdown(TObject* s, bool& show, bool& remove) {
    Note(s, "dropdown");
    if (Dropdown) Dropdown(show, remove);
  }
};

}  // namespace

CLASSLIB_DESCRIBE(TButtonForm, c) {
  c.Field("Dock_Main", &TButtonForm::Dock_Main);
  c.Field("DockLeft", &TButtonForm::DockLeft);
  c.Field("DockRight", &TButtonForm::DockRight);
  c.Field("ToolBar_Main", &TButtonForm::ToolBar_Main);
  c.Field("BPlain", &TButtonForm::BPlain);
  c.Field("BLeft", &TButtonForm::BLeft);
  c.Field("BRight", &TButtonForm::BRight);
  c.Field("BMenu", &TButtonForm::BMenu);
  c.Field("BCombo", &TButtonForm::BCombo);
  c.Field("BRepeat", &TButtonForm::BRepeat);
  c.Field("BGlyph", &TButtonForm::BGlyph);
  c.Field("MenuOpen", &TButtonForm::MenuOpen);
  c.Method("ButtonClick", &TButtonForm::ButtonClick);
  c.Method("ButtonDblClick", &TButtonForm::ButtonDblClick);
  c.Method("ButtonEnter", &TButtonForm::ButtonEnter);
  c.Method("ButtonExit", &TButtonForm::ButtonExit);
  c.Method("MenuClick", &TButtonForm::MenuClick);
  c.Method("ButtonDropdown", &TButtonForm::ButtonDropdown);
}

namespace {

const char* const kButtonForm = R"FORM(
TButtonForm ButtonForm {
  Caption = "Buttons" Left = 140 Top = 110 ClientWidth = 420 ClientHeight = 260
  TPopupMenu MenuOpen { HelpContext = 7
    TMenuItem MFirst { Caption = "First" Hint = "Opens the first" HelpContext = 42 OnClick = MenuClick }
    TMenuItem MSecond { Caption = "Second" OnClick = MenuClick }
  }
  TDock Dock_Main {
    TToolbar ToolBar_Main { Caption = "Main" DockRow = 0 DockPos = 0 HideWhenInactive = False
      TToolbarButton BPlain { Left = 0 Caption = "&Plain" DisplayMode = dmGlyphOnly ModalResult = 6
        ShowBorderWhenInactive = True OnClick = ButtonClick OnDblClick = ButtonDblClick
        OnMouseEnter = ButtonEnter OnMouseExit = ButtonExit }
      TToolbarButton BLeft { Left = 23 GroupIndex = 1 Down = True Caption = "&Left" ShowBorderWhenInactive = True
        OnClick = ButtonClick OnDblClick = ButtonDblClick OnMouseEnter = ButtonEnter OnMouseExit = ButtonExit }
      TToolbarButton BRight { Left = 46 GroupIndex = 1 Default = True OnClick = ButtonClick }
      TToolbarButton BMenu { Left = 69 DropdownMenu = MenuOpen OnClick = ButtonClick OnDropdown = ButtonDropdown }
      TToolbarButton BCombo { Left = 92 Width = 34 DropdownMenu = MenuOpen DropdownCombo = True
        OnClick = ButtonClick OnDropdown = ButtonDropdown }
      TToolbarButton BRepeat { Left = 126 Repeating = True OnClick = ButtonClick }
      TToolbarButton BGlyph { Left = 149 Glyph = resource "GLYPH_CELLS" }
    }
  }
  TDock DockLeft { Position = dpLeft }
  TDock DockRight { Position = dpRight }
}
)FORM";

LPARAM Pack(POINT p) { return MAKELPARAM(static_cast<short>(p.x), static_cast<short>(p.y)); }

// A 16 x 16 glyph: a black square from (4, 4) to (11, 11) on fuchsia, its
// transparent colour.
void SquareGlyph(TBitmap& glyph) {
  glyph.SetSize(16, 16);
  glyph.Canvas()->Brush()->SetColor(clFuchsia);
  glyph.Canvas()->FillRect({0, 0, 16, 16});
  glyph.Canvas()->Brush()->SetColor(clBlack);
  glyph.Canvas()->FillRect({4, 4, 12, 12});
}

// The menu loop's window of this thread, once it shows.
BOOL CALLBACK FindMenuWindow(HWND wnd, LPARAM found) {
  if (!IsWindowVisible(wnd) || wintest::WindowClass(wnd) != "#32768") return TRUE;
  *reinterpret_cast<HWND*>(found) = wnd;
  return FALSE;
}
HWND OpenMenuWindow() {
  HWND wnd = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindMenuWindow, reinterpret_cast<LPARAM>(&wnd));
  return wnd;
}

// What the menu loop does once the menu shows: its screen rectangle is
// kept and `keys` go to it; at the next tick the application's hint is kept
// and `finish` goes (none: the menu closes). A menu that never shows ends
// the wait.
struct MenuVisit {
  RECT Shown{};
  bool Seen = false;
  std::vector<UINT> Keys;
  UINT Finish = 0;
  std::string Hint;
  int Ticks = 0;
};
MenuVisit* g_visit = nullptr;
void CALLBACK MenuTick(HWND, UINT, UINT_PTR id, DWORD) {
  MenuVisit& v = *g_visit;
  HWND wnd = OpenMenuWindow();
  if (wnd && !v.Seen) {
    v.Seen = true;
    GetWindowRect(wnd, &v.Shown);
    for (UINT key : v.Keys) PostMessageA(wnd, WM_KEYDOWN, key, 0);
  } else if (wnd) {
    v.Hint = Application->Hint;
    KillTimer(nullptr, id);
    if (v.Finish)
      PostMessageA(wnd, WM_KEYDOWN, v.Finish, 0);
    else
      EndMenu();
  } else if (++v.Ticks > 100) {
    KillTimer(nullptr, id);
    EndMenu();
  }
}

class ToolbarButtonTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The hot timer asks where the real cursor is: not over the form.
    SetCursorPos(0, 0);
    RegisterClasses({&TButtonForm::StaticClass()});
    RegisterToolbarClasses();
    form = NewForm<TButtonForm>(Application);
    ReadComponentText(form, kButtonForm);
    form->Show();
    ASSERT_TRUE(wintest::PumpUntil([&] { return form->Showing(); }));
    wintest::PumpPending();
    form->Events.clear();
  }
  void TearDown() override { delete form; }

  HWND Bar() { return form->ToolBar_Main->Handle(); }
  // A point of a button in its bar's client coordinates.
  static POINT At(TControl* b, int x = 5, int y = 5) { return {b->GetLeft() + x, b->GetTop() + y}; }
  void Send(UINT msg, POINT p, WPARAM wp = 0) { SendMessageA(Bar(), msg, wp, Pack(p)); }
  void ClickOn(TControl* b, int x = 5, int y = 5) {
    Send(WM_LBUTTONDOWN, At(b, x, y), MK_LBUTTON);
    Send(WM_LBUTTONUP, At(b, x, y));
  }
  // Presses a drop-down part and visits the menu it opens.
  MenuVisit Drop(TControl* b, int x, std::vector<UINT> keys = {}, UINT finish = 0) {
    MenuVisit visit;
    visit.Keys = std::move(keys);
    visit.Finish = finish;
    g_visit = &visit;
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, MenuTick);
    Send(WM_LBUTTONDOWN, At(b, x), MK_LBUTTON);
    KillTimer(nullptr, timer);
    Send(WM_LBUTTONUP, At(b, x));
    wintest::PumpPending();
    g_visit = nullptr;
    return visit;
  }
  POINT ScreenOf(TControl* b, POINT p) { return b->ClientToScreen(p); }
  // Where a 16 x 16 glyph shows in a 23 x 22 button without a caption:
  // centred in the 21 x 20 inside its flat border, in bar coordinates.
  static std::pair<int, int> GlyphOrigin(TControl* b) {
    return {b->GetLeft() + 1 + (21 - 16 + 1) / 2, 1 + (20 - 16 + 1) / 2};
  }
  // The events but the hot ones (a press lights its button too).
  std::vector<std::string> Clicks() {
    std::vector<std::string> out;
    for (const std::string& e : form->Events)
      if (e.find(" enter") == std::string::npos && e.find(" exit") == std::string::npos) out.push_back(e);
    return out;
  }

  static COLORREF Pixel(TWinControl* bar, int x, int y) { return PrintedPixel(bar->Handle(), x, y); }

  TButtonForm* form = nullptr;
};

TEST_F(ToolbarButtonTest, PropertiesKeepTheirRules) {
  TToolbarButton b(nullptr);
  EXPECT_EQ(b.GetWidth(), 23);
  EXPECT_EQ(b.GetHeight(), 22);
  EXPECT_TRUE(b.GetFlat());
  EXPECT_EQ(b.GetDropdownArrowWidth(), 9);
  EXPECT_EQ(b.GetVersion(), std::string(ToolbarVersion));
  b.SetVersion("other");
  EXPECT_EQ(b.GetVersion(), std::string(ToolbarVersion));
  // It reads by name in form resources but is never written to one.
  const TPropInfo* version = GetPropInfo(&b, "Version");
  ASSERT_NE(version, nullptr);
  EXPECT_FALSE(IsStoredProp(&b, *version));
  b.SetDropdownArrowWidth(3);
  EXPECT_EQ(b.GetDropdownArrowWidth(), 7);
  b.SetDropdownArrowWidth(9);
  b.SetDropdownCombo(true);
  EXPECT_EQ(b.GetWidth(), 34);
  b.SetDropdownArrowWidth(12);
  EXPECT_EQ(b.GetWidth(), 37);
  b.SetDropdownArrowWidth(9);
  b.SetDropdownCombo(false);
  EXPECT_EQ(b.GetWidth(), 23);
  b.SetDown(true);
  EXPECT_FALSE(b.GetDown());
  b.SetMargin(-2);
  EXPECT_EQ(b.GetMargin(), -1);
  b.SetMargin(3);
  EXPECT_EQ(b.GetMargin(), 3);
  b.SetNumGlyphs(0);
  EXPECT_EQ(b.GetNumGlyphs(), 1);
  b.SetNumGlyphs(7);
  EXPECT_EQ(b.GetNumGlyphs(), 5);
  // A transparent button drops the opaque style, and takes it back.
  b.SetOpaque(false);
  EXPECT_FALSE(b.ControlStyle.Contains(csOpaque));
  b.SetFlat(false);
  EXPECT_TRUE(b.ControlStyle.Contains(csOpaque));

  // Cells of a glyph by its shape.
  struct Case {
    int width, height, cells;
  };
  for (const Case& c : {Case{64, 16, 4}, Case{80, 16, 5}, Case{96, 16, 1}, Case{20, 16, 1}}) {
    TBitmap glyph(c.width, c.height);
    b.SetGlyph(&glyph);
    EXPECT_EQ(b.GetNumGlyphs(), c.cells) << c.width;
  }
}

TEST_F(ToolbarButtonTest, APressClicksOnlyWhenReleasedOverTheButton) {
  TToolbarButton* b = form->BPlain;
  Send(WM_LBUTTONDOWN, At(b), MK_LBUTTON);
  EXPECT_EQ(b->PaintState(), psDown);
  // Dragged outside it shows up, back inside down again.
  Send(WM_MOUSEMOVE, At(b, 40), MK_LBUTTON);
  EXPECT_EQ(b->PaintState(), psUp);
  Send(WM_MOUSEMOVE, At(b), MK_LBUTTON);
  EXPECT_EQ(b->PaintState(), psDown);
  Send(WM_MOUSEMOVE, At(b, 40), MK_LBUTTON);
  Send(WM_LBUTTONUP, At(b, 40));
  EXPECT_EQ(Clicks(), std::vector<std::string>{});

  form->ModalResult = mrNone;
  ClickOn(b);
  EXPECT_EQ(Clicks(), (std::vector<std::string>{"BPlain click"}));
  EXPECT_EQ(b->PaintState(), psUp);
  // The button's modal result goes to its form.
  EXPECT_EQ(form->ModalResult, 6);
  form->ModalResult = mrNone;

  // A disabled button takes no press.
  b->SetEnabled(false);
  EXPECT_EQ(b->PaintState(), psDisabled);
  form->Events.clear();
  ClickOn(b);
  EXPECT_EQ(form->Events, std::vector<std::string>{});
  b->SetEnabled(true);
  EXPECT_EQ(b->PaintState(), psUp);
}

TEST_F(ToolbarButtonTest, AGroupLatchesOneButtonAndADoubleClickCountsOnlyWhenDown) {
  TToolbarButton *left = form->BLeft, *right = form->BRight;
  EXPECT_TRUE(left->GetDown());
  EXPECT_EQ(left->PaintState(), psExclusive);
  ClickOn(right);
  EXPECT_TRUE(right->GetDown());
  EXPECT_FALSE(left->GetDown());
  EXPECT_EQ(left->PaintState(), psUp);
  // Without AllowAllUp the latched button stays latched.
  ClickOn(right);
  EXPECT_TRUE(right->GetDown());
  right->SetAllowAllUp(true);
  EXPECT_TRUE(left->GetAllowAllUp());
  ClickOn(right);
  EXPECT_FALSE(right->GetDown());
  right->SetAllowAllUp(false);

  // Double clicks: on a button that is not down, none; on a down one, one.
  form->Events.clear();
  Send(WM_LBUTTONDBLCLK, At(form->BPlain), MK_LBUTTON);
  Send(WM_LBUTTONUP, At(form->BPlain));
  ClickOn(left);
  EXPECT_TRUE(left->GetDown());
  Send(WM_LBUTTONDBLCLK, At(left), MK_LBUTTON);
  Send(WM_LBUTTONUP, At(left));
  EXPECT_EQ(Clicks(), (std::vector<std::string>{"BPlain click", "BLeft click", "BLeft dblclick", "BLeft click"}));
}

// The thread's hooks that watch the mouse and the activation for the hot
// button live only while one is hot: under Wine they cost every message.
TEST_F(ToolbarButtonTest, HotTrackingMovesFromButtonToButtonAndEndsOffThem) {
  TToolbarButton *plain = form->BPlain, *left = form->BLeft;
  EXPECT_FALSE(HookInstalled(0));
  EXPECT_FALSE(HookInstalled(2));
  Send(WM_MOUSEMOVE, At(plain));
  EXPECT_TRUE(plain->Hot());
  EXPECT_TRUE(HookInstalled(0));
  EXPECT_TRUE(HookInstalled(2));
  EXPECT_EQ(plain->PaintState(), psHot);
  // Straight onto the next: the first leaves before the second lights.
  Send(WM_MOUSEMOVE, At(left));
  EXPECT_FALSE(plain->Hot());
  EXPECT_TRUE(left->Hot());
  EXPECT_EQ(left->PaintState(), psExclusive);
  EXPECT_EQ(form->Events,
            (std::vector<std::string>{"BPlain enter", "BPlain exit", "BLeft enter"}));
  // A move the thread takes from its queue elsewhere ends it at once.
  PostMessageA(form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(300, 200));
  wintest::PumpPending();
  EXPECT_FALSE(left->Hot());
  EXPECT_FALSE(HookInstalled(0));
  EXPECT_FALSE(HookInstalled(2));

  // With the cursor away, the hot timer ends it within a tick.
  Send(WM_MOUSEMOVE, At(plain));
  ASSERT_TRUE(plain->Hot());
  EXPECT_TRUE(wintest::PumpUntil([&] { return !plain->Hot(); }, std::chrono::milliseconds(600)));
  EXPECT_EQ(plain->PaintState(), psUp);
}

TEST_F(ToolbarButtonTest, ARepeatingButtonClicksAtThePressThenAfterItsDelay) {
  TToolbarButton* b = form->BRepeat;
  int clicks = 0;
  std::vector<std::chrono::steady_clock::time_point> times;
  b->OnClick = [&](TObject*) {
    ++clicks;
    times.push_back(std::chrono::steady_clock::now());
  };
  const POINT over = ScreenOf(b, {5, 5});
  SetCursorPos(over.x, over.y);
  Send(WM_LBUTTONDOWN, At(b), MK_LBUTTON);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(wintest::PumpUntil([&] { return clicks >= 4; }, std::chrono::seconds(3)));
  ASSERT_GE(times.size(), 3u);
  EXPECT_GE(times[1] - times[0], std::chrono::milliseconds(350));
  // Off the button the repetition pauses.
  SetCursorPos(0, 0);
  wintest::PumpUntil([] { return false; }, std::chrono::milliseconds(250));
  const int paused = clicks;
  wintest::PumpUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(clicks, paused);
  // The release clicks no more.
  Send(WM_LBUTTONUP, At(b));
  EXPECT_EQ(clicks, paused);
}

TEST_F(ToolbarButtonTest, ADropdownOpensItsMenuWhereItsBarIsDocked) {
  TToolbarButton* b = form->BMenu;
  // A plain drop-down button opens on the press, below its left corner; the
  // selected item's hint becomes the application's, and the chosen item runs.
  std::vector<std::string> hints;
  TNotifyEvent oldHint = Application->OnHint;
  Application->OnHint = [&](TObject*) { hints.push_back(Application->Hint); };
  MenuVisit v = Drop(b, 5, {VK_DOWN}, VK_RETURN);
  Application->OnHint = oldHint;
  ASSERT_TRUE(v.Seen);
  EXPECT_EQ(v.Hint, "Opens the first");
  // The status line heard of it, and of its going as the menu closed.
  ASSERT_FALSE(hints.empty());
  EXPECT_NE(std::find(hints.begin(), hints.end(), "Opens the first"), hints.end());
  EXPECT_EQ(hints.back(), "");
  const POINT below = ScreenOf(b, {0, b->GetHeight()});
  EXPECT_EQ(v.Shown.left, below.x);
  EXPECT_EQ(v.Shown.top, below.y);
  EXPECT_TRUE(wintest::PumpUntil([&] { return form->Events.size() >= 3; }));
  EXPECT_EQ(form->Events, (std::vector<std::string>{"BMenu click", "BMenu dropdown", "MFirst chosen"}));
  EXPECT_EQ(b->PaintState(), psUp);

  // Docked at the left it opens to the right of the button; at the right,
  // to its left.
  form->ToolBar_Main->SetDockedTo(form->DockLeft);
  wintest::PumpPending();
  v = Drop(b, 5);
  ASSERT_TRUE(v.Seen);
  EXPECT_EQ(v.Shown.left, ScreenOf(b, {b->GetWidth(), 0}).x);
  EXPECT_EQ(v.Shown.top, ScreenOf(b, {0, 0}).y);
  form->ToolBar_Main->SetDockedTo(form->DockRight);
  wintest::PumpPending();
  v = Drop(b, 5);
  ASSERT_TRUE(v.Seen);
  EXPECT_EQ(v.Shown.right, ScreenOf(b, {0, 0}).x);
  EXPECT_EQ(form->MenuOpen->Alignment, paLeft);
}

TEST_F(ToolbarButtonTest, AComboOpensFromItsArrowAndClicksFromItsMainPart) {
  TToolbarButton* b = form->BCombo;
  EXPECT_TRUE(b->InMainPart(b->GetWidth() - 12, 5));
  EXPECT_FALSE(b->InMainPart(b->GetWidth() - 11, 5));
  ClickOn(b, 5);
  EXPECT_EQ(form->Events, (std::vector<std::string>{"BCombo click"}));
  form->Events.clear();
  MenuVisit v = Drop(b, b->GetWidth() - 5);
  EXPECT_TRUE(v.Seen);
  EXPECT_EQ(form->Events, (std::vector<std::string>{"BCombo dropdown"}));

  // The drop-down event can keep the menu shut; the click still ends.
  form->Events.clear();
  form->Dropdown = [](bool& show, bool&) { show = false; };
  v = Drop(b, b->GetWidth() - 5);
  EXPECT_FALSE(v.Seen);
  EXPECT_EQ(b->PaintState(), psUp);
}

TEST_F(ToolbarButtonTest, TheClickOverTheButtonThatClosedItsMenuIsSwallowed) {
  TToolbarButton* b = form->BMenu;
  // Clicks queued while the menu was up: the one on the button goes, the
  // others stay in their order, unless the drop-down event keeps them all.
  struct Case {
    bool removeClicks;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {true, {"BPlain click", "BRight click"}},
      {false, {"BMenu click", "BPlain click", "BRight click"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removeClicks);
    form->Dropdown = [&](bool& show, bool& remove) {
      show = false;
      remove = c.removeClicks;
      for (TControl* target : {static_cast<TControl*>(b), static_cast<TControl*>(form->BPlain),
                               static_cast<TControl*>(form->BRight)}) {
        PostMessageA(Bar(), WM_LBUTTONDOWN, MK_LBUTTON, Pack(At(target)));
        PostMessageA(Bar(), WM_LBUTTONUP, 0, Pack(At(target)));
      }
    };
    ClickOn(b);
    form->Events.clear();
    form->Dropdown = [](bool& show, bool&) { show = false; };
    wintest::PumpPending();
    std::vector<std::string> clicks;
    for (const std::string& e : form->Events)
      if (e.find(" click") != std::string::npos) clicks.push_back(e);
    EXPECT_EQ(clicks, c.after);
    form->Dropdown = nullptr;
  }
}

TEST_F(ToolbarButtonTest, KeysClickTheDefaultButtonAndTheCaptionsAccelerator) {
  SendMessageA(form->Handle(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(form->Events, (std::vector<std::string>{"BRight click"}));
  form->Events.clear();
  // "&Left" answers Alt+L; "&Plain" shows only its glyph, so no caption
  // and no accelerator.
  SendMessageA(form->Handle(), WM_SYSCHAR, 'l', 0x20000000);
  SendMessageA(form->Handle(), WM_SYSCHAR, 'p', 0x20000000);
  EXPECT_EQ(form->Events, (std::vector<std::string>{"BLeft click"}));
  // A hidden bar's buttons take no keys.
  form->Events.clear();
  form->ToolBar_Main->Hide();
  SendMessageA(form->Handle(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(form->Events, std::vector<std::string>{});
}

TEST_F(ToolbarButtonTest, FacesShowTheirStatesAndDisabledGlyphsAreEngraved) {
  TToolbar* bar = form->ToolBar_Main;
  const COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_BTNHIGHLIGHT),
                 shadow = GetSysColor(COLOR_BTNSHADOW);
  TToolbarButton* plain = form->BPlain;
  // Flat and not hot: no border. Hot: a raised one.
  EXPECT_EQ(Pixel(bar, plain->GetLeft(), 0), face);
  Send(WM_MOUSEMOVE, At(plain));
  EXPECT_EQ(Pixel(bar, plain->GetLeft(), 0), light);
  EXPECT_EQ(Pixel(bar, plain->GetLeft() + 22, 21), shadow);
  // A latched button: sunken, its face dithered.
  TToolbarButton* left = form->BLeft;
  EXPECT_EQ(Pixel(bar, left->GetLeft(), 0), shadow);
  const COLORREF a = Pixel(bar, left->GetLeft() + 3, 3), b = Pixel(bar, left->GetLeft() + 4, 3);
  EXPECT_NE(a, b);
  EXPECT_TRUE((a == face && b == light) || (a == light && b == face));

  // A black square glyph on a fuchsia ground: drawn as it is while enabled;
  // disabled, engraved in shadow over highlight one pixel down and right.
  TBitmap glyph;
  SquareGlyph(glyph);
  TToolbarButton* right = form->BRight;
  right->SetGlyph(&glyph);
  EXPECT_EQ(right->GetNumGlyphs(), 1);
  EXPECT_EQ(right->ButtonGlyph().TransparentColor(), clFuchsia);
  const auto [gx, gy] = GlyphOrigin(right);
  auto at = [&](int x, int y) { return Pixel(bar, gx + x, gy + y); };
  EXPECT_EQ(at(6, 6), RGB(0, 0, 0));
  EXPECT_EQ(at(1, 1), face);
  right->SetEnabled(false);
  TButtonGlyph::TStateImage disabled = right->ButtonGlyph().MakeStateImage(psDisabled);
  ASSERT_NE(disabled.List, nullptr);
  EXPECT_EQ(disabled.List->GetWidth(), 17);
  EXPECT_EQ(disabled.List->GetHeight(), 17);
  EXPECT_EQ(at(6, 6), shadow);
  EXPECT_EQ(at(12, 12), light);
  EXPECT_EQ(at(1, 1), face);

  // A glyph of two cells from the form resource: its second cell is the
  // disabled look, white in the highlight colour and grey in the shadow's.
  TToolbarButton* cells = form->BGlyph;
  EXPECT_EQ(cells->GetNumGlyphs(), 2);
  const int cx = GlyphOrigin(cells).first;
  EXPECT_EQ(Pixel(bar, cx + 5, gy + 5), RGB(0, 0, 0));
  cells->SetEnabled(false);
  EXPECT_EQ(Pixel(bar, cx + 5, gy + 5), light);
  EXPECT_EQ(Pixel(bar, cx + 9, gy + 5), shadow);
  EXPECT_EQ(Pixel(bar, cx + 1, gy + 1), face);

  // Buttons with glyphs of one size share their image list.
  form->BPlain->SetGlyph(&glyph);
  TButtonGlyph::TStateImage up = right->ButtonGlyph().MakeStateImage(psUp),
                            other = form->BPlain->ButtonGlyph().MakeStateImage(psUp);
  EXPECT_EQ(up.List, other.List);
  EXPECT_NE(up.Index, other.Index);
}

TEST_F(ToolbarButtonTest, AButtonMayBeFreedByItsOwnClick) {
  // A click, the Enter key and a repeating press, each freeing the button.
  struct Case {
    const char* what;
    TToolbarButton* TButtonForm::*button;
    std::function<void(ToolbarButtonTest&, TToolbarButton*)> press;
  };
  const Case cases[] = {
      {"a click", &TButtonForm::BPlain, [](ToolbarButtonTest& t, TToolbarButton* b) { t.ClickOn(b); }},
      {"the default key", &TButtonForm::BRight,
       [](ToolbarButtonTest& t, TToolbarButton*) { SendMessageA(t.form->Handle(), WM_KEYDOWN, VK_RETURN, 0); }},
      {"a repeating press", &TButtonForm::BRepeat, [](ToolbarButtonTest& t, TToolbarButton* b) { t.ClickOn(b); }},
  };
  int left = form->ToolBar_Main->ControlCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TToolbarButton* b = form->*c.button;
    bool freed = false;
    b->OnClick = [&freed, b](TObject*) {
      // The handler's own closure goes with the button: nothing after.
      freed = true;
      delete b;
    };
    c.press(*this, b);
    wintest::PumpPending();
    EXPECT_TRUE(freed);
    EXPECT_EQ(form->ToolBar_Main->ControlCount(), --left);
  }
}

TEST_F(ToolbarButtonTest, LeavingTheApplicationEndsTheHotStateUnlessTheButtonShowsItAnyway) {
  SetActiveWindow(form->Handle());
  ASSERT_NE(GetActiveWindow(), nullptr);
  TToolbarButton *right = form->BRight, *plain = form->BPlain;
  Send(WM_MOUSEMOVE, At(right));
  ASSERT_TRUE(right->Hot());
  SendMessageA(form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_FALSE(right->Hot());
  EXPECT_EQ(right->PaintState(), psUp);
  Send(WM_MOUSEMOVE, At(plain));
  ASSERT_TRUE(plain->Hot());
  SendMessageA(form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_TRUE(plain->Hot());

  // With no active window only such a button lights up.
  Send(WM_MOUSEMOVE, At(form->BMenu));
  SetActiveWindow(nullptr);
  ASSERT_EQ(GetActiveWindow(), nullptr);
  Send(WM_MOUSEMOVE, At(right));
  EXPECT_FALSE(right->Hot());
  Send(WM_MOUSEMOVE, At(plain));
  EXPECT_TRUE(plain->Hot());
}

TEST_F(ToolbarButtonTest, AnImageOfAnImageListServesAsTheGlyphWhileTheListLives) {
  TToolbar* bar = form->ToolBar_Main;
  auto* images = new TImageList(form);
  images->SetWidth(16);
  images->SetHeight(16);
  TBitmap square;
  SquareGlyph(square);
  images->AddMasked(&square, clFuchsia);
  images->AddMasked(&square, clFuchsia);
  TToolbarButton* b = form->BRight;
  b->SetImages(images);
  b->SetImageIndex(1);
  EXPECT_EQ(b->GetNumGlyphs(), 1);
  const auto [gx, gy] = GlyphOrigin(b);
  EXPECT_EQ(Pixel(bar, gx + 6, gy + 6), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(bar, gx + 1, gy + 1), GetSysColor(COLOR_BTNFACE));
  b->SetEnabled(false);
  EXPECT_EQ(Pixel(bar, gx + 6, gy + 6), GetSysColor(COLOR_BTNSHADOW));
  b->SetEnabled(true);
  // An index beyond the list shows nothing; the list's going takes it away.
  b->SetImageIndex(2);
  EXPECT_EQ(Pixel(bar, gx + 6, gy + 6), GetSysColor(COLOR_BTNFACE));
  b->SetImageIndex(0);
  delete images;
  EXPECT_EQ(b->GetImages(), nullptr);
  EXPECT_EQ(Pixel(bar, gx + 6, gy + 6), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ToolbarButtonTest, AFailingMenuItemIsReportedAndTheMenuStaysUsable) {
  std::string reported;
  TExceptionEvent old = Application->OnException;
  Application->OnException = [&](TObject*, Exception& e) { reported = e.Message; };
  form->MenuOpen->Items()->Items(0)->OnClick = [](TObject*) { throw Exception("The book is read-only"); };
  Drop(form->BMenu, 5, {VK_DOWN}, VK_RETURN);
  EXPECT_TRUE(wintest::PumpUntil([&] { return !reported.empty(); }));
  EXPECT_EQ(reported, "The book is read-only");
  EXPECT_EQ(form->BMenu->PaintState(), psUp);
  // The second item, chosen next, runs.
  form->Events.clear();
  Drop(form->BMenu, 5, {VK_DOWN, VK_DOWN}, VK_RETURN);
  EXPECT_TRUE(wintest::PumpUntil([&] { return Clicks().size() >= 3; }));
  EXPECT_EQ(Clicks(), (std::vector<std::string>{"BMenu click", "BMenu dropdown", "MSecond chosen"}));
  Application->OnException = old;
}

// The owner window of the dropped-down menus costs a program's start
// nothing: it is made when a menu is first dropped down, and goes with the
// last menu.
TEST(DropdownList, ItsWindowIsMadeWhenFirstAskedForAndGoesWithTheLastMenu) {
  auto* menu = new TPopupMenu(nullptr);
  TDropdownList list(nullptr);
  const size_t before = wintest::ThreadWindows().size();
  list.RegisterMenu(menu);
  list.RegisterMenu(menu);
  EXPECT_EQ(list.Menus().size(), 1u);
  EXPECT_EQ(wintest::ThreadWindows().size(), before);
  const HWND window = list.Window();
  ASSERT_TRUE(IsWindow(window));
  EXPECT_EQ(list.Window(), window);
  EXPECT_EQ(wintest::ThreadWindows().size(), before + 1);
  delete menu;
  EXPECT_TRUE(list.Menus().empty());
  EXPECT_FALSE(IsWindow(window));
  // Without a menu there is nothing to own.
  EXPECT_EQ(list.Window(), nullptr);
}

TEST_F(ToolbarButtonTest, HelpOnADropdownMenusItemAsksForItsContext) {
  // The system's help request for an item of the open menu, as F1 sends it
  // to the menu's owner window: a pop-up for a form with the help icon, the
  // topic otherwise.
  SetActiveWindow(form->Handle());
  ASSERT_NE(Screen->ActiveForm(), nullptr);
  ASSERT_NE(DropdownList(), nullptr);
  std::vector<std::pair<UINT, ULONG_PTR>> asked;
  THelpHandler old = Application->HelpHandler;
  Application->HelpHandler = [&](UINT command, ULONG_PTR data, const std::string&) {
    asked.push_back({command, data});
    return true;
  };
  TMenuItem* first = form->MenuOpen->Items()->Items(0);
  HELPINFO info{sizeof info, HELPINFO_MENUITEM, first->Command(), form->MenuOpen->Handle(), 0, {0, 0}};
  SendMessageA(DropdownList()->Window(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  Screen->ActiveForm()->SetBorderIcons({biSystemMenu, biHelp});
  SendMessageA(DropdownList()->Window(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  // An item without a context of its own takes the menu's.
  info.iCtrlId = form->MenuOpen->Items()->Items(1)->Command();
  SendMessageA(DropdownList()->Window(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  Application->HelpHandler = old;
  EXPECT_EQ(asked, (std::vector<std::pair<UINT, ULONG_PTR>>{
                       {HELP_CONTEXT, 42}, {HELP_CONTEXTPOPUP, 42}, {HELP_CONTEXTPOPUP, 7}}));
}

TEST_F(ToolbarButtonTest, DropdownArrowsShowBesideTheGlyphOrInTheComboPart) {
  TToolbar* bar = form->ToolBar_Main;
  const COLORREF face = GetSysColor(COLOR_BTNFACE), text = ColorToRGB(form->BMenu->Font()->GetColor());
  // The tip of each arrow, then a point just below it.
  struct Case {
    TToolbarButton* TButtonForm::*button;
    int tipX, tipY;
  };
  // Without glyph and caption the plain button's arrow is centred in its
  // face; the combo's sits in its arrow part.
  for (const Case& c : {Case{&TButtonForm::BMenu, 12, 12}, Case{&TButtonForm::BCombo, 27, 12}}) {
    TToolbarButton* b = form->*c.button;
    SCOPED_TRACE(b->GetName());
    EXPECT_EQ(Pixel(bar, b->GetLeft() + c.tipX, c.tipY), text);
    EXPECT_EQ(Pixel(bar, b->GetLeft() + c.tipX - 2, c.tipY - 2), text);
    EXPECT_EQ(Pixel(bar, b->GetLeft() + c.tipX, c.tipY + 2), face);
    // Disabled: shadow over highlight one pixel down and right.
    b->SetEnabled(false);
    EXPECT_EQ(Pixel(bar, b->GetLeft() + c.tipX, c.tipY), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(Pixel(bar, b->GetLeft() + c.tipX + 1, c.tipY + 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    b->SetEnabled(true);
  }
  // Without the arrow setting the plain button shows none.
  form->BMenu->SetDropdownArrow(false);
  EXPECT_EQ(Pixel(bar, form->BMenu->GetLeft() + 12, 12), face);
}

TEST_F(ToolbarButtonTest, TheOldDisabledLookEngravesOnlyTheBlackPixels) {
  TToolbar* bar = form->ToolBar_Main;
  const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
  // A red square on the left, a black one on the right.
  TBitmap glyph(16, 16);
  glyph.Canvas()->Brush()->SetColor(clFuchsia);
  glyph.Canvas()->FillRect({0, 0, 16, 16});
  glyph.Canvas()->Brush()->SetColor(clRed);
  glyph.Canvas()->FillRect({1, 4, 7, 12});
  glyph.Canvas()->Brush()->SetColor(clBlack);
  glyph.Canvas()->FillRect({9, 4, 15, 12});
  TToolbarButton* b = form->BRight;
  b->SetGlyph(&glyph);
  b->SetEnabled(false);
  const auto [gx, gy] = GlyphOrigin(b);
  EXPECT_EQ(Pixel(bar, gx + 3, gy + 6), shadow);
  EXPECT_EQ(Pixel(bar, gx + 11, gy + 6), shadow);
  b->SetOldDisabledStyle(true);
  EXPECT_EQ(Pixel(bar, gx + 3, gy + 6), face);
  EXPECT_EQ(Pixel(bar, gx + 11, gy + 6), shadow);
}

TEST_F(ToolbarButtonTest, NewSystemColoursMakeTheDisabledLookAgain) {
  TToolbar* bar = form->ToolBar_Main;
  TBitmap glyph;
  SquareGlyph(glyph);
  TToolbarButton* b = form->BRight;
  b->SetGlyph(&glyph);
  b->SetEnabled(false);
  const auto [gx, gy] = GlyphOrigin(b);
  const int index = COLOR_BTNSHADOW;
  const COLORREF before = GetSysColor(index), changed = RGB(10, 120, 10);
  ASSERT_EQ(Pixel(bar, gx + 6, gy + 6), before);
  // The desktop's colours are everyone's: they are put back whatever happens.
  struct Restore {
    int index;
    COLORREF color;
    ~Restore() { SetSysColors(1, &index, &color); }
  } restore{index, before};
  ASSERT_TRUE(SetSysColors(1, &index, &changed));
  wintest::PumpPending();
  EXPECT_EQ(Pixel(bar, gx + 6, gy + 6), changed);
}

TEST_F(ToolbarButtonTest, CaptionsShowInTheirLookAndWrapWhenAsked) {
  TToolbar* bar = form->ToolBar_Main;
  TToolbarButton* b = form->BPlain;
  const COLORREF text = ColorToRGB(b->Font()->GetColor()), shadow = GetSysColor(COLOR_BTNSHADOW);
  // The rows of the button that hold a pixel of a colour.
  auto rowsWith = [&](COLORREF color) {
    std::vector<int> rows;
    const PrintedImage image(bar->Handle());
    for (int y = 2; y < b->GetHeight() - 2; ++y)
      for (int x = 2; x < b->GetWidth() - 2; ++x)
        if (image.At(b->GetLeft() + x, y) == color) {
          rows.push_back(y);
          break;
        }
    return rows;
  };
  b->SetDisplayMode(dmTextOnly);
  b->SetText("I");
  EXPECT_FALSE(rowsWith(text).empty());
  b->SetEnabled(false);
  EXPECT_TRUE(rowsWith(text).empty());
  EXPECT_FALSE(rowsWith(shadow).empty());
  b->SetEnabled(true);

  // Two words on a tall button: one line, or two with word wrap.
  b->SetBounds(b->GetLeft(), 0, 23, 40);
  b->SetText("I I");
  auto lines = [&] {
    const std::vector<int> rows = rowsWith(text);
    int count = 0;
    for (size_t i = 0; i < rows.size(); ++i)
      if (i == 0 || rows[i] != rows[i - 1] + 1) ++count;
    return count;
  };
  EXPECT_EQ(lines(), 1);
  b->SetWordWrap(true);
  EXPECT_EQ(lines(), 2);
}

}  // namespace
