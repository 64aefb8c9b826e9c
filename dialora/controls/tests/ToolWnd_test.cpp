// Docks and tool windows on a real form: bars lay out in rows, float and
// dock again by double-click, move between docks and float by drags,
// close by their button, size by their frame, and paint their frames.
#include "ToolWnd.h"

#include <gtest/gtest.h>

#include <limits>

#include <classlib/TypInfo.h>

#include <string>
#include <vector>

#include "classlib/FormResource.h"
#include "classlib/Forms.h"
#include "classlib/ExtCtrls.h"
#include "wintest.h"

using namespace classlib;
using namespace dialora;

namespace {

// A bar of fixed contents: Len along the dock and 22 across it.
class TTestBar : public TCustomToolWindow {
  CLASSLIB_CLASS(TTestBar, TCustomToolWindow)

 public:
  explicit TTestBar(TComponent* AOwner) : TCustomToolWindow(AOwner) {}
  int Len = 100;
  int BarThickness(TDockAxis) override { return 22; }
  void SmallestFloatingSize(int& w, int& h) override { w = 30, h = 22; }
  void ArrangeBarItems(bool, TDockAxis, TDock* dockingTo, POINT& size) override {
    size = DockAxisOf(dockingTo) == daVertical ? POINT{22, Len} : POINT{Len, 22};
  }
  // A floating bar sized by the user keeps its new length.
  void BeforeBoundsChange(int newWidth, int) override {
    if (Floating() && HandleAllocated()) Len = newWidth - (GetWidth() - ClientWidth());
  }
};

class TDockForm : public TForm {
  CLASSLIB_CLASS(TDockForm, TForm)

 public:
  explicit TDockForm(TComponent* AOwner) : TForm(AOwner) {}
  TDock* DockTop = nullptr;
  TDock* DockLeft = nullptr;
  TDock* DockBottom = nullptr;
  TTestBar* Bar1 = nullptr;
  TTestBar* Bar2 = nullptr;
  std::vector<std::string> Events;
  bool AllowClose = true;
  void BarClose(TObject* s) { Events.push_back("close " + static_cast<TComponent*>(s)->GetName()); }
  void BarCloseQuery(TObject*, bool& can) {
    Events.push_back("query");
    can = AllowClose;
  }
  void BarDockChanged(TObject* s) { Events.push_back("docked " + static_cast<TComponent*>(s)->GetName()); }
  void DockInsertRemove(TObject* s, bool inserting, TCustomToolWindow* bar) {
    Events.push_back(static_cast<TComponent*>(s)->GetName() + (inserting ? " +" : " -") + bar->GetName());
  }
};

}  // namespace

CLASSLIB_DESCRIBE(TTestBar, c) {}

CLASSLIB_DESCRIBE(TDockForm, c) {
  c.Field("DockTop", &TDockForm::DockTop);
  c.Field("DockLeft", &TDockForm::DockLeft);
  c.Field("DockBottom", &TDockForm::DockBottom);
  c.Field("Bar1", &TDockForm::Bar1);
  c.Field("Bar2", &TDockForm::Bar2);
  c.Method("BarClose", &TDockForm::BarClose);
  c.Method("BarCloseQuery", &TDockForm::BarCloseQuery);
  c.Method("BarDockChanged", &TDockForm::BarDockChanged);
  c.Method("DockInsertRemove", &TDockForm::DockInsertRemove);
}

namespace {

const char* const kDockForm = R"FORM(
TDockForm DockForm {
  Caption = "Docks" Left = 100 Top = 80 ClientWidth = 500 ClientHeight = 300
  TDock DockTop { OnInsertRemoveBar = DockInsertRemove
    TTestBar Bar1 { Caption = "One" DockRow = 0 DockPos = 0 HideWhenInactive = False
      OnClose = BarClose OnCloseQuery = BarCloseQuery OnDockChanged = BarDockChanged }
    TTestBar Bar2 { Caption = "Two" DockRow = 0 DockPos = 0 HideWhenInactive = False Version = "old" }
  }
  TDock DockLeft { Position = dpLeft Version = "old" }
  TDock DockBottom { Position = dpBottom BoundLines = [blTop, blBottom] }
}
)FORM";

class ToolWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClasses({&TDockForm::StaticClass(), &TTestBar::StaticClass()});
    RegisterToolWndClasses();
    form = NewForm<TDockForm>(Application);
    ReadComponentText(form, kDockForm);
    form->Show();
    ASSERT_TRUE(wintest::PumpUntil([&] { return form->Showing(); }));
    wintest::PumpPending();
    form->Events.clear();
  }
  void TearDown() override { delete form; }

  static std::vector<int> Bounds(TControl* c) { return {c->GetLeft(), c->GetTop(), c->GetWidth(), c->GetHeight()}; }
  static std::vector<int> ClientSize(HWND wnd) {
    RECT r;
    GetClientRect(wnd, &r);
    return {r.right, r.bottom};
  }
  // A point of the form's client area in the client coordinates of `wnd`.
  POINT FormToWindowClient(POINT p, HWND wnd) {
    ClientToScreen(form->Handle(), &p);
    ScreenToClient(wnd, &p);
    return p;
  }
  static LPARAM Pack(POINT p) { return MAKELPARAM(static_cast<short>(p.x), static_cast<short>(p.y)); }
  // A drag of a bar: pressed at `from` (its client coordinates), moved over
  // the points of the form's client area, released at the last.
  void Drag(TCustomToolWindow* bar, POINT from, const std::vector<POINT>& over, bool ctrl = false) {
    HWND wnd = bar->Handle();
    if (ctrl) PostMessageA(wnd, WM_KEYDOWN, VK_CONTROL, 0);
    POINT last{};
    for (POINT p : over) {
      last = FormToWindowClient(p, wnd);
      PostMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, Pack(last));
    }
    PostMessageA(wnd, WM_LBUTTONUP, 0, Pack(last));
    SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, Pack(from));
    wintest::PumpPending();
  }

  TDockForm* form = nullptr;
};

TEST_F(ToolWndTest, BarsLayOutInRowsAndDocksTakeTheirThickness) {
  // Each bar: 100 + 9 of grip + 4 of frame long, 22 + 4 thick; the second
  // starts where the first ends.
  EXPECT_EQ(Bounds(form->Bar1), (std::vector<int>{0, 0, 113, 26}));
  EXPECT_EQ(Bounds(form->Bar2), (std::vector<int>{113, 0, 113, 26}));
  EXPECT_EQ(form->Bar2->GetDockPos(), 113);
  EXPECT_EQ(ClientSize(form->Bar1->Handle()), (std::vector<int>{100, 22}));
  EXPECT_EQ(form->DockTop->GetHeight(), 26);
  EXPECT_EQ(form->DockTop->GetWidth(), 500);
  EXPECT_EQ(form->DockLeft->GetWidth(), 0);
  EXPECT_EQ(form->DockBottom->GetHeight(), 0);
  EXPECT_EQ(form->DockTop->Bars(), (std::vector<TCustomToolWindow*>{form->Bar1, form->Bar2}));
  EXPECT_EQ(form->Bar1->GetDockedTo(), form->DockTop);

  // A second row, then a full-size bar that takes a row of its own.
  form->Bar2->SetDockRow(1);
  EXPECT_EQ(Bounds(form->Bar2), (std::vector<int>{113, 26, 113, 26}));
  EXPECT_EQ(form->DockTop->GetHeight(), 52);
  // The version texts a form resource carries are read-only.
  EXPECT_EQ(GetStrProp(form->DockLeft, "Version"), ToolbarVersion);
  EXPECT_EQ(GetStrProp(form->Bar2, "Version"), ToolbarVersion);
  // A damaged stored place is brought into range, and the bar into the dock.
  form->Bar2->SetDockPos(std::numeric_limits<int>::max());
  EXPECT_EQ(form->Bar2->GetDockPos(), 32767);
  EXPECT_LE(form->Bar2->GetLeft() + form->Bar2->GetWidth(), form->DockTop->ClientWidth());
  form->Bar2->SetDockPos(0);
  EXPECT_EQ(form->Bar2->GetLeft(), 0);
  form->Bar2->SetDockRow(0);
  form->Bar2->SetFullSize(true);
  EXPECT_EQ(form->Bar2->GetDockRow(), 0);
  EXPECT_EQ(form->Bar1->GetDockRow(), 1);
  EXPECT_EQ(Bounds(form->Bar2), (std::vector<int>{0, 0, 500, 26}));
  EXPECT_EQ(form->DockTop->GetHeight(), 52);

  // A hidden bar leaves its row; a dock with no visible bar is 0 thick.
  form->Bar2->SetFullSize(false);
  form->Bar2->Hide();
  form->Bar1->Hide();
  EXPECT_EQ(form->DockTop->GetHeight(), 0);
  EXPECT_EQ(form->Events, (std::vector<std::string>{"DockTop -Bar2", "DockTop -Bar1"}));
  form->DockTop->SetFixAlign(true);
  EXPECT_EQ(form->DockTop->GetHeight(), 1);
  form->Bar1->Show();
  EXPECT_EQ(form->DockTop->GetHeight(), 26);
  EXPECT_TRUE(IsWindowVisible(form->Bar1->Handle()));
}

TEST_F(ToolWndTest, ABottomDockGrowsUpwardsAndItsBoundLinesTakeAPixelEach) {
  form->Bar2->SetDockedTo(form->DockBottom);
  EXPECT_EQ(form->Bar2->GetParent(), form->DockBottom);
  EXPECT_EQ(form->DockBottom->GetHeight(), 28);
  EXPECT_EQ(form->DockBottom->GetTop(), 300 - 28);
  EXPECT_EQ(ClientSize(form->DockBottom->Handle()), (std::vector<int>{500, 26}));
  EXPECT_EQ(form->DockTop->Bars(), (std::vector<TCustomToolWindow*>{form->Bar1}));
  EXPECT_EQ(form->Events,
            (std::vector<std::string>{"DockTop -Bar2"}));

  // The lines: shadow above, highlight below, drawn as the window prints.
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 500, 28);
  HGDIOBJ old = SelectObject(mem, bmp);
  SendMessageA(form->DockBottom->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(mem), PRF_NONCLIENT);
  EXPECT_EQ(GetPixel(mem, 250, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(mem, 250, 27), GetSysColor(COLOR_BTNHIGHLIGHT));
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

TEST_F(ToolWndTest, DoubleClickFloatsABarAndDocksItBackInItsPlace) {
  TTestBar* bar = form->Bar1;
  SendMessageA(bar->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  wintest::PumpPending();
  ASSERT_TRUE(bar->Floating());
  EXPECT_EQ(bar->GetDockedTo(), nullptr);
  EXPECT_EQ(bar->GetLastDock(), form->DockTop);
  ASSERT_NE(bar->FloatParent(), nullptr);
  EXPECT_EQ(bar->FloatParent()->ParentForm, form);
  EXPECT_EQ(bar->FloatParent()->GetName().rfind("ToolFloatingParent_", 0), 0u);
  const HWND wnd = bar->Handle();
  EXPECT_TRUE(GetWindowLongA(wnd, GWL_STYLE) & WS_POPUP);
  EXPECT_TRUE(GetWindowLongA(wnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_EQ(GetWindow(wnd, GW_OWNER), form->Handle());
  EXPECT_TRUE(IsWindowVisible(wnd));
  EXPECT_EQ(ClientSize(wnd), (std::vector<int>{100, 22}));
  EXPECT_EQ(bar->GetHeight(), 22 + 2 * GetSystemMetrics(SM_CYFRAME) + ToolCaptionHeight());
  EXPECT_EQ(FloatingToolWindows(), (std::vector<TCustomToolWindow*>{bar}));
  // The other bar keeps its place as if the first were hidden; the floating
  // one stays in the dock's list with its row and position.
  EXPECT_EQ(form->Bar2->GetLeft(), 113);
  EXPECT_EQ(form->DockTop->Bars().size(), 2u);
  EXPECT_EQ(form->DockTop->VisibleBars(), (std::vector<TCustomToolWindow*>{form->Bar2}));
  EXPECT_EQ(form->Events, (std::vector<std::string>{"DockTop -Bar1", "docked Bar1"}));

  // Its caption is a drag area, its close button and frame are not.
  RECT wr;
  GetWindowRect(wnd, &wr);
  const int frame = GetSystemMetrics(SM_CXFRAME), caption = ToolCaptionHeight();
  auto hit = [&](int x, int y) {
    return SendMessageA(wnd, WM_NCHITTEST, 0, MAKELPARAM(wr.left + x, wr.top + y));
  };
  EXPECT_EQ(hit(frame + 10, frame + 3), HTCLIENT);
  EXPECT_EQ(hit(wr.right - wr.left - frame - caption / 2, frame + caption / 2), HTCLOSE);
  EXPECT_EQ(hit(0, 0), HTTOPLEFT);
  EXPECT_EQ(hit(wr.right - wr.left - 1, (wr.bottom - wr.top) / 2), HTRIGHT);

  form->Events.clear();
  SendMessageA(wnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  wintest::PumpPending();
  EXPECT_EQ(bar->GetDockedTo(), form->DockTop);
  EXPECT_EQ(Bounds(bar), (std::vector<int>{0, 0, 113, 26}));
  EXPECT_EQ(FloatingToolWindows().size(), 0u);
  EXPECT_EQ(form->Events, (std::vector<std::string>{"DockTop +Bar1", "docked Bar1"}));
}

TEST_F(ToolWndTest, DockRefusesPositionChangesAndPlacesThatCannotHoldIt) {
  try {
    form->DockTop->SetPosition(dpLeft);
    ADD_FAILURE() << "no error";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message, "Cannot change Position of a TDock if it already contains controls");
  }
  EXPECT_EQ(form->DockTop->GetPosition(), dpTop);
  auto* inner = new TDock(form);
  try {
    inner->SetParent(form->Bar1);
    ADD_FAILURE() << "no error";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message, "A TDock control cannot be placed inside a tool window or another TDock");
  }
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  try {
    form->Bar2->SetParent(panel);
    ADD_FAILURE() << "no error";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message, "A tool window can only be placed on a TDock or directly on the form");
  }
  EXPECT_EQ(form->Bar2->GetParent(), form->DockTop);
  auto* loose = new TTestBar(nullptr);
  try {
    loose->SetDockedTo(nullptr);
    ADD_FAILURE() << "no error";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message, "Control '' has no parent window");
  }
  delete loose;
  // An empty dock may change its edge.
  form->DockLeft->SetPosition(dpRight);
  EXPECT_EQ(form->DockLeft->GetAlign(), alRight);
}

TEST_F(ToolWndTest, DraggingMovesABarToAnotherDockOrFloatsIt) {
  TTestBar* bar = form->Bar2;
  // Onto the empty left dock, well below the top dock.
  Drag(bar, {5, 5}, {{60, 150}, {3, 150}});
  ASSERT_EQ(bar->GetDockedTo(), form->DockLeft);
  EXPECT_EQ(form->DockLeft->GetWidth(), 26);
  EXPECT_EQ(bar->GetWidth(), 26);
  EXPECT_EQ(bar->GetHeight(), 113);
  EXPECT_EQ(ClientSize(bar->Handle()), (std::vector<int>{22, 100}));
  EXPECT_EQ(form->DockTop->Bars(), (std::vector<TCustomToolWindow*>{form->Bar1}));
  // The grab point keeps its share of the bar under the cursor: 7 of 25
  // pixels down the old bar are 31 of 112 down the new one.
  EXPECT_EQ(bar->GetTop(), bar->GetDockPos());
  EXPECT_EQ(bar->GetTop(), 150 - 31 - 26);

  // With Ctrl held nothing docks: released over the top dock it floats.
  Drag(bar, {5, 5}, {{300, 10}}, true);
  ASSERT_TRUE(bar->Floating());
  POINT cursor{300, 10};
  ClientToScreen(form->Handle(), &cursor);
  // Grabbed 7 of 25 pixels across the vertical bar: 30 of 107 along the
  // floating one.
  EXPECT_EQ(bar->GetLeft(), cursor.x - MulDivRound(bar->GetWidth() - 1, 7, 25));
  EXPECT_EQ(bar->FloatingPosition.x, bar->GetLeft());
  EXPECT_EQ(form->DockLeft->GetWidth(), 0);

  // Dragged back between the top dock's row and the client: a new row.
  Drag(bar, {5, 5}, {{200, 24}});
  ASSERT_EQ(bar->GetDockedTo(), form->DockTop);
  EXPECT_EQ(form->DockTop->GetHeight(), 52);
  EXPECT_EQ(bar->GetDockRow(), 1);
}

// Escape, or a quit request, ends a drag where it started: the bar keeps its
// place, the mouse is let go and free to go anywhere, and the quit request
// is there again for the program's loop.
TEST_F(ToolWndTest, EscapeOrAQuitEndsADragAndLetsTheMouseGo) {
  TTestBar* bar = form->Bar2;
  const std::vector<int> before = Bounds(bar);
  const HWND wnd = bar->Handle();
  auto freeMouse = [] {
    RECT clip{}, screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    GetClipCursor(&clip);
    return GetCapture() == nullptr && clip.left <= screen.left && clip.top <= screen.top &&
           clip.right >= screen.right && clip.bottom >= screen.bottom;
  };
  PostMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, Pack(FormToWindowClient({60, 150}, wnd)));
  PostMessageA(wnd, WM_KEYDOWN, VK_ESCAPE, 0);
  SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, Pack({5, 5}));
  wintest::PumpPending();
  EXPECT_EQ(bar->GetDockedTo(), form->DockTop);
  EXPECT_EQ(Bounds(bar), before);
  EXPECT_TRUE(freeMouse());

  PostMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, Pack(FormToWindowClient({60, 150}, wnd)));
  PostQuitMessage(3);
  SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, Pack({5, 5}));
  MSG quit;
  ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit request is kept";
  EXPECT_EQ(quit.wParam, 3u);
  EXPECT_EQ(bar->GetDockedTo(), form->DockTop);
  EXPECT_TRUE(freeMouse());

  // A dock that refuses the bar does not take it.
  form->DockLeft->OnRequestDock = [](TObject*, TCustomToolWindow*, bool& allow) { allow = false; };
  Drag(bar, {5, 5}, {{60, 150}, {3, 150}});
  EXPECT_NE(bar->GetDockedTo(), form->DockLeft);
  form->DockLeft->OnRequestDock = nullptr;
}

TEST_F(ToolWndTest, ABarThatCannotFloatStaysWhenReleasedAwayFromDocks) {
  TTestBar* bar = form->Bar1;
  bar->DockMode = dmCannotFloat;
  Drag(bar, {5, 5}, {{250, 200}});
  EXPECT_EQ(bar->GetDockedTo(), form->DockTop);
  EXPECT_EQ(Bounds(bar), (std::vector<int>{0, 0, 113, 26}));
  // And a dock that does not allow dragging gives no grip and no drag.
  form->DockTop->SetAllowDrag(false);
  EXPECT_EQ(Bounds(bar), (std::vector<int>{0, 0, 104, 26}));
  SendMessageA(bar->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(bar->GetDockedTo(), form->DockTop);
}

TEST_F(ToolWndTest, ADockedCloseButtonWidensTheGripStripAndCloses) {
  TTestBar* bar = form->Bar1;
  struct Case {
    TDragHandleStyle style;
    bool close;
    int width;
  } cases[] = {{dhDouble, false, 113}, {dhSingle, false, 110}, {dhNone, false, 104},
               {dhNone, true, 118},    {dhSingle, true, 118},  {dhDouble, true, 118}};
  for (const auto& c : cases) {
    bar->SetDragHandleStyle(c.style);
    bar->SetCloseButtonWhenDocked(c.close);
    EXPECT_EQ(bar->GetWidth(), c.width) << c.style << c.close;
    EXPECT_EQ(ClientSize(bar->Handle()), (std::vector<int>{100, 22}));
  }
  // The button is the square of 11 at 3, 2 of the strip.
  RECT wr;
  GetWindowRect(bar->Handle(), &wr);
  EXPECT_EQ(SendMessageA(bar->Handle(), WM_NCHITTEST, 0, MAKELPARAM(wr.left + 8, wr.top + 7)), HTCLOSE);
  EXPECT_EQ(SendMessageA(bar->Handle(), WM_NCHITTEST, 0, MAKELPARAM(wr.left + 8, wr.top + 20)), HTCLIENT);
  const POINT close{wr.left + 8, wr.top + 7};
  POINT c = close;
  ScreenToClient(bar->Handle(), &c);
  PostMessageA(bar->Handle(), WM_LBUTTONUP, 0, Pack(c));
  SendMessageA(bar->Handle(), WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(close.x, close.y));
  EXPECT_FALSE(bar->GetVisible());
  EXPECT_EQ(form->Events, (std::vector<std::string>{"query", "DockTop -Bar1", "close Bar1"}));
  // The other bar was pushed along when the first grew, and stays there.
  EXPECT_EQ(form->Bar2->GetLeft(), 118);
}

TEST_F(ToolWndTest, TheCloseButtonAsksAndHides) {
  TTestBar* bar = form->Bar1;
  bar->SetDockedTo(nullptr);
  ASSERT_TRUE(bar->Floating());
  wintest::PumpPending();
  form->Events.clear();
  const HWND wnd = bar->Handle();
  RECT wr;
  GetWindowRect(wnd, &wr);
  const int frame = GetSystemMetrics(SM_CXFRAME), caption = ToolCaptionHeight();
  POINT close{wr.right - frame - caption / 2, wr.top + frame + caption / 2};
  auto press = [&](POINT releaseAt) {
    POINT c = releaseAt;
    ScreenToClient(wnd, &c);
    PostMessageA(wnd, WM_LBUTTONUP, 0, Pack(c));
    SendMessageA(wnd, WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(close.x, close.y));
    wintest::PumpPending();
  };
  // Released elsewhere: nothing.
  press({close.x - 40, close.y});
  EXPECT_TRUE(bar->GetVisible());
  EXPECT_TRUE(form->Events.empty());
  // Refused by the query.
  form->AllowClose = false;
  press(close);
  EXPECT_TRUE(bar->GetVisible());
  form->AllowClose = true;
  press(close);
  EXPECT_FALSE(bar->GetVisible());
  EXPECT_FALSE(IsWindowVisible(wnd));
  EXPECT_EQ(form->Events, (std::vector<std::string>{"query", "query", "close Bar1"}));
}

TEST_F(ToolWndTest, AFloatingBarSizesByItsFrameAndStopsAtItsMinimum) {
  TTestBar* bar = form->Bar1;
  bar->SetDockedTo(nullptr);
  ASSERT_TRUE(bar->Floating());
  wintest::PumpPending();
  const HWND wnd = bar->Handle();
  auto size = [&](int ht, POINT from, POINT to) {
    RECT wr;
    GetWindowRect(wnd, &wr);
    POINT s{wr.left + from.x, wr.top + from.y}, e{wr.left + to.x, wr.top + to.y};
    ScreenToClient(wnd, &e);
    PostMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, Pack(e));
    PostMessageA(wnd, WM_LBUTTONUP, 0, Pack(e));
    SendMessageA(wnd, WM_NCLBUTTONDOWN, ht, MAKELPARAM(s.x, s.y));
    wintest::PumpPending();
  };
  const int width = bar->GetWidth(), left = bar->GetLeft();
  size(HTRIGHT, {width - 1, 20}, {width + 39, 25});
  EXPECT_EQ(bar->GetWidth(), width + 40);
  EXPECT_EQ(ClientSize(wnd)[0], 140);
  EXPECT_EQ(bar->GetLeft(), left);
  // The left edge dragged past the right one stops at the minimum width.
  size(HTLEFT, {0, 20}, {400, 20});
  EXPECT_EQ(ClientSize(wnd)[0], 30);
  EXPECT_EQ(bar->GetLeft() + bar->GetWidth(), left + width + 40);
}

// Docked bars need no window hooks, which cost every message of the thread
// under Wine; a floating one has them, and they go when it docks again.
TEST_F(ToolWndTest, TheWindowHooksLiveOnlyWhileABarFloats) {
  TTestBar* bar = form->Bar1;
  ASSERT_EQ(bar->GetDockedTo(), form->DockTop);
  EXPECT_FALSE(HookInstalled(0));
  EXPECT_FALSE(HookInstalled(1));
  bar->SetDockedTo(nullptr);
  ASSERT_TRUE(bar->Floating());
  EXPECT_TRUE(HookInstalled(0));
  EXPECT_TRUE(HookInstalled(1));
  bar->SetDockedTo(form->DockTop);
  ASSERT_FALSE(bar->Floating());
  EXPECT_FALSE(HookInstalled(0));
  EXPECT_FALSE(HookInstalled(1));
  // A bar that goes while floating takes its hooks with it.
  bar->SetDockedTo(nullptr);
  ASSERT_TRUE(bar->Floating());
  delete bar;
  EXPECT_FALSE(HookInstalled(0));
  EXPECT_FALSE(HookInstalled(1));
}

int g_moves = 0;
void CountMoves(THookKind kind, HWND, WPARAM, LPARAM) {
  if (kind == hkMouseMove) ++g_moves;
}

TEST(ToolHooks, HooksLiveWhileRegistrationsNeedThem) {
  int& moves = g_moves;
  EXPECT_FALSE(HookInstalled(2));
  RegisterHookCallback(CountMoves, {hkMouseMove});
  RegisterHookCallback(CountMoves, {hkMouseMove});
  EXPECT_TRUE(HookInstalled(2));
  HWND wnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  PostMessageA(wnd, WM_MOUSEMOVE, 0, 0);
  wintest::PumpPending();
  EXPECT_EQ(moves, 1);
  UnregisterHookCallback(CountMoves);
  EXPECT_TRUE(HookInstalled(2));
  UnregisterHookCallback(CountMoves);
  EXPECT_FALSE(HookInstalled(2));
  PostMessageA(wnd, WM_MOUSEMOVE, 0, 0);
  wintest::PumpPending();
  EXPECT_EQ(moves, 1);
  DestroyWindow(wnd);
}

int g_activations = 0;
void CountActivations(THookKind kind, HWND, WPARAM, LPARAM) {
  if (kind == hkActivateApp) ++g_activations;
}

// A pause takes the call-window hook out until the last one ends, and a
// registration made meanwhile gets it only then.
TEST(ToolHooks, APauseKeepsTheCallWindowHookOutUntilItsEnd) {
  g_activations = 0;
  HWND wnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  RegisterHookCallback(CountActivations, {hkActivateApp});
  ASSERT_TRUE(HookInstalled(0));
  SendMessageA(wnd, WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_EQ(g_activations, 1);
  {
    THookPause outer;
    EXPECT_FALSE(HookInstalled(0));
    {
      THookPause inner;
      RegisterHookCallback(CountActivations, {hkActivateApp});
      EXPECT_FALSE(HookInstalled(0));
    }
    EXPECT_FALSE(HookInstalled(0));
    SendMessageA(wnd, WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_EQ(g_activations, 1);
  }
  EXPECT_TRUE(HookInstalled(0));
  SendMessageA(wnd, WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_EQ(g_activations, 2);
  UnregisterHookCallback(CountActivations);
  UnregisterHookCallback(CountActivations);
  {
    // Without registrations a pause's end installs nothing.
    THookPause pause;
  }
  EXPECT_FALSE(HookInstalled(0));
  DestroyWindow(wnd);
}

}  // namespace
