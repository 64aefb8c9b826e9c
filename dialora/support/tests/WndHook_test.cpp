// Window hooks on a real control: the order of the handlers, handled
// messages, re-created windows, giving the procedure back, and the control
// going away.
#include <gtest/gtest.h>

#include <memory>

#include <classlib/ExtCtrls.h>
#include <classlib/FormResource.h>
#include <classlib/Forms.h>

#include "WndHook.h"
#include "wintest.h"

namespace dialora {
namespace {

using namespace classlib;

constexpr UINT Probe = WM_USER + 100;

// Records the probe messages that reach the control itself.
class TProbePanel : public TPanel {
 public:
  explicit TProbePanel(TComponent* owner) : TPanel(owner) {}
  int Seen = 0;
  void WndProc(TMessage& m) override {
    if (m.Msg == Probe) {
      ++Seen;
      m.Result = 10;
      return;
    }
    TPanel::WndProc(m);
  }
};

LRESULT CALLBACK OnTop(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
WNDPROC belowOnTop = nullptr;
int onTopSeen = 0;
int onTopDepth = 0;
LRESULT CALLBACK OnTop(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == Probe) ++onTopSeen;
  // Cut a loop between two procedures short so that the test fails instead of overflowing the stack.
  if (onTopDepth > 8) return 0;
  ++onTopDepth;
  const LRESULT r = CallWindowProcA(belowOnTop, wnd, msg, wp, lp);
  --onTopDepth;
  return r;
}

class WndHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.reset(NewForm<TForm>(Application));
    panel = new TProbePanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 50, 50);
    original = GetWindowLongPtrA(panel->Handle(), GWLP_WNDPROC);
  }
  void TearDown() override {
    form.reset();
    wintest::PumpPending();
    FreeHookList();
  }

  TWindowHook* NewHook(const std::string& name, bool handle = false) {
    auto* hook = new TWindowHook(form.get());
    hook->BeforeMessage = [this, name, handle](TObject*, TMessage& m, bool& handled) {
      if (m.Msg == Probe || m.Msg == WM_QUIT) log.push_back("before " + name);
      if (m.Msg == Probe && handle) {
        handled = true;
        m.Result = 5;
      }
    };
    hook->AfterMessage = [this, name](TObject*, TMessage& m, bool&) {
      if (m.Msg == Probe) {
        log.push_back("after " + name);
        m.Result += 1;
      }
    };
    hook->SetWinControl(panel);
    return hook;
  }
  LRESULT Send() { return SendMessageA(panel->Handle(), Probe, 0, 0); }

  std::unique_ptr<TForm> form;
  TProbePanel* panel = nullptr;
  LONG_PTR original = 0;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(WndHookTest, HandlersRunNewestFirstAroundTheControl) {
  NewHook("first");
  NewHook("second");
  EXPECT_EQ(Send(), 12);  // the control's 10, one more from each after handler
  EXPECT_EQ(panel->Seen, 1);
  EXPECT_EQ(log, (Log{"before second", "before first", "after second", "after first"}));
}

TEST_F(WndHookTest, AHandledMessageReachesNeitherControlNorAfterHandlers) {
  NewHook("first");
  NewHook("second", true);
  EXPECT_EQ(Send(), 5);
  EXPECT_EQ(panel->Seen, 0);
  EXPECT_EQ(log, (Log{"before second"}));
  log.clear();
  SendMessageA(panel->Handle(), WM_QUIT, 0, 0);  // the quit message is never shown to the handlers
  EXPECT_TRUE(log.empty());
}

TEST_F(WndHookTest, HooksSurviveTheWindowsRecreation) {
  NewHook("first");
  const HWND before = panel->Handle();
  panel->RecreateWnd();
  panel->HandleNeeded();
  wintest::PumpPending();
  EXPECT_NE(panel->Handle(), before);
  EXPECT_EQ(Send(), 11);
  EXPECT_EQ(log, (Log{"before first", "after first"}));
}

TEST_F(WndHookTest, TheLastHookGivesTheProcedureBack) {
  TWindowHook* first = NewHook("first");
  TWindowHook* second = NewHook("second");
  EXPECT_NE(GetWindowLongPtrA(panel->Handle(), GWLP_WNDPROC), original);
  first->SetActive(false);
  EXPECT_NE(GetWindowLongPtrA(panel->Handle(), GWLP_WNDPROC), original);
  delete second;
  EXPECT_EQ(GetWindowLongPtrA(panel->Handle(), GWLP_WNDPROC), original);
  EXPECT_EQ(Send(), 10);
  EXPECT_TRUE(log.empty());
  first->SetActive(true);
  EXPECT_EQ(Send(), 11);
}

TEST_F(WndHookTest, AProcedureOnTopStaysAndMessagesStillArrive) {
  TWindowHook* hook = NewHook("first");
  belowOnTop = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(panel->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OnTop)));
  hook->SetActive(false);
  EXPECT_EQ(GetWindowLongPtrA(panel->Handle(), GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&OnTop));
  onTopSeen = 0;
  EXPECT_EQ(Send(), 10);
  EXPECT_EQ(onTopSeen, 1);
  EXPECT_EQ(panel->Seen, 1);
  EXPECT_TRUE(log.empty());
  // Hooking again while ours still sits below the other procedure goes back
  // into the same chain rather than above it.
  hook->SetActive(true);
  EXPECT_EQ(GetWindowLongPtrA(panel->Handle(), GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&OnTop));
  onTopSeen = 0;
  EXPECT_EQ(Send(), 11);
  EXPECT_EQ(onTopSeen, 1);
  EXPECT_EQ(panel->Seen, 2);
  EXPECT_EQ(log, (Log{"before first", "after first"}));
  SetWindowLongPtrA(panel->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(belowOnTop));
}

TEST_F(WndHookTest, AFreedControlIsForgotten) {
  TWindowHook* hook = NewHook("first");
  delete panel;
  panel = nullptr;
  EXPECT_EQ(hook->GetWinControl(), nullptr);
  wintest::PumpPending();  // the posted messages find nothing to do
}

TEST_F(WndHookTest, AnEmptyControlHookIsFreedLater) {
  TWindowHook* hook = NewHook("first");
  hook->SetWinControl(nullptr);
  EXPECT_EQ(GetWindowLongPtrA(panel->Handle(), GWLP_WNDPROC), original);
  wintest::PumpPending();
  hook->SetWinControl(panel);
  EXPECT_EQ(Send(), 11);
}

// A hook on the form that owns it is written as "IsForm" and read back so.
TEST(WndHookResource, IsFormNamesTheOwningForm) {
  RegisterClass(TWindowHook::StaticClass());
  std::unique_ptr<TForm> form(NewForm<TForm>(Application));
  ReadComponentText(form.get(), "TForm HookedForm {\n  TWindowHook Hook1 {\n    IsForm = True\n  }\n}\n");
  auto* hook = dynamic_cast<TWindowHook*>(form->FindComponent("Hook1"));
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(hook->GetWinControl(), form.get());
  EXPECT_TRUE(hook->IsForm());
  form.reset();
  wintest::PumpPending();
  FreeHookList();
}

}  // namespace
}  // namespace dialora
