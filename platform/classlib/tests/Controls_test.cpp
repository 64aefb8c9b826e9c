// Alignment, anchors, actions, close actions, accelerators, the layer's
// control messages and timers, on forms built in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/ActnList.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/Menus.h"
#include "classlib/StdCtrls.h"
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
