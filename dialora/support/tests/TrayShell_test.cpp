// The notification-area icon against a recording shell: what it adds,
// modifies and deletes, the tip it hands over, and the callback messages the
// shell would send turned into the component's events. The icon list's own
// stream form and change reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <classlib/FormResource.h>
#include <classlib/Forms.h>
#include <classlib/Menus.h>

#include "IcoList.h"
#include "TrayShell.h"
#include "wintest.h"

namespace dialora {
namespace {

using namespace classlib;

struct TShellCall {
  DWORD message;
  NOTIFYICONDATAA data;
};

// Stands in for the shell while it lives; `accept` is its answer.
class TRecordingShell {
 public:
  TRecordingShell() {
    old_ = TrayShell::SetShellNotify([this](DWORD message, NOTIFYICONDATAA* data) {
      calls.push_back({message, *data});
      return accept ? TRUE : FALSE;
    });
  }
  ~TRecordingShell() { TrayShell::SetShellNotify(std::move(old_)); }
  int Count(DWORD message) const {
    int n = 0;
    for (auto& c : calls) n += c.message == message;
    return n;
  }
  const TShellCall& Last() const { return calls.back(); }
  std::vector<TShellCall> calls;
  bool accept = true;

 private:
  TrayShell::TShellNotify old_;
};

std::unique_ptr<TIcon> SystemIcon(LPCSTR id) {
  auto icon = std::make_unique<TIcon>();
  icon->SetHandle(CopyIcon(LoadIconA(nullptr, id)));
  return icon;
}

// A popup menu that records where it would open instead of running the
// system's menu loop.
class TProbeMenu : public TPopupMenu {
 public:
  explicit TProbeMenu(TComponent* owner) : TPopupMenu(owner) {}
  void Popup(int x, int y) override {
    ++Shown;
    lastX = x;
    lastY = y;
  }
  int Shown = 0, lastX = 0, lastY = 0;
};

void SendCallback(TTrayIcon& tray, UINT mouseMessage) {
  SendMessageA(tray.Handle(), TrayIconCallback, 0, mouseMessage);
}

TEST(TrayIcon, AddsModifiesAndDeletesThroughTheShell) {
  TRecordingShell shell;
  auto icon = SystemIcon(IDI_APPLICATION);
  {
    TTrayIcon tray(nullptr);
    EXPECT_EQ(0, shell.Count(NIM_ADD)) << "no icon yet: nothing to show";
    tray.SetHint("Address book");
    EXPECT_EQ(0, shell.Count(NIM_ADD));
    tray.SetIcon(icon.get());
    ASSERT_EQ(1, shell.Count(NIM_ADD));
    EXPECT_TRUE(tray.Added());
    const NOTIFYICONDATAA& d = shell.Last().data;
    EXPECT_EQ(88u, d.cbSize);
    EXPECT_EQ(tray.Handle(), d.hWnd);
    EXPECT_EQ(0u, d.uID);
    EXPECT_EQ(7u, d.uFlags);
    EXPECT_EQ(0xB054u, d.uCallbackMessage);
    EXPECT_EQ(tray.GetIcon()->Handle(), d.hIcon);
    EXPECT_STREQ("Address book", d.szTip);

    tray.SetHint("Book: friends.abk");
    EXPECT_EQ(static_cast<DWORD>(NIM_MODIFY), shell.Last().message);
    EXPECT_STREQ("Book: friends.abk", shell.Last().data.szTip);

    tray.SetActive(false);
    EXPECT_EQ(static_cast<DWORD>(NIM_DELETE), shell.Last().message);
    EXPECT_FALSE(tray.Added());
    tray.SetActive(true);
    EXPECT_EQ(2, shell.Count(NIM_ADD));
  }
  EXPECT_EQ(static_cast<DWORD>(NIM_DELETE), shell.Last().message) << "destruction removes the icon";
}

TEST(TrayIcon, TipIsTheShortHintCutTo63Characters) {
  struct {
    std::string hint, tip;
  } cases[] = {
      {std::string(100, 'x'), std::string(63, 'x')},
      {"Short|A long explanation for the status line", "Short"},
      {std::string(70, 'y') + "|long", std::string(63, 'y')},
  };
  TRecordingShell shell;
  auto icon = SystemIcon(IDI_APPLICATION);
  TTrayIcon tray(nullptr);
  tray.SetIcon(icon.get());
  for (auto& c : cases) {
    tray.SetHint(c.hint);
    EXPECT_EQ(c.tip, std::string(shell.Last().data.szTip)) << c.hint;
  }
}

TEST(TrayIcon, RefusedIconIsRetriedOnTheNextChange) {
  TRecordingShell shell;
  shell.accept = false;
  auto icon = SystemIcon(IDI_APPLICATION);
  TTrayIcon tray(nullptr);
  tray.SetIcon(icon.get());
  EXPECT_FALSE(tray.Added());
  shell.accept = true;
  tray.SetHint("again");
  EXPECT_TRUE(tray.Added());
  EXPECT_EQ(2, shell.Count(NIM_ADD));
  // A restarted task bar gets the icon back.
  SendMessageA(tray.Handle(), RegisterWindowMessageA("TaskbarCreated"), 0, 0);
  EXPECT_EQ(3, shell.Count(NIM_ADD));
  EXPECT_TRUE(tray.Added());
  // An emptied icon leaves the notification area instead of showing blank.
  tray.SetIcon(nullptr);
  EXPECT_FALSE(tray.Added());
  EXPECT_EQ(static_cast<DWORD>(NIM_DELETE), shell.Last().message);
}

struct TEventLog {
  std::vector<std::string> lines;
  void Attach(TTrayIcon& tray) {
    auto name = [](TMouseButton b) { return b == mbLeft ? "L" : b == mbRight ? "R" : "M"; };
    auto flags = [](TShiftState s) {
      std::string f;
      if (s.Contains(ssLeft)) f += "l";
      if (s.Contains(ssRight)) f += "r";
      if (s.Contains(ssMiddle)) f += "m";
      if (s.Contains(ssDouble)) f += "d";
      return f;
    };
    tray.OnClick = [=, this](TObject*, TMouseButton b, TShiftState s, int, int) {
      lines.push_back(std::string("click ") + name(b) + flags(s));
    };
    tray.OnMouseDown = [=, this](TObject*, TMouseButton b, TShiftState s, int, int) {
      lines.push_back(std::string("down ") + name(b) + flags(s));
    };
    tray.OnMouseUp = [=, this](TObject*, TMouseButton b, TShiftState s, int, int) {
      lines.push_back(std::string("up ") + name(b) + flags(s));
    };
    tray.OnMouseMove = [=, this](TObject*, TShiftState, int, int) { lines.push_back("move"); };
    tray.OnDblClick = [this](TObject*) { lines.push_back("dblclick"); };
  }
  std::string Take() {
    std::string all;
    for (auto& l : lines) all += (all.empty() ? "" : ", ") + l;
    lines.clear();
    return all;
  }
};

TEST(TrayIcon, CallbackMessagesBecomeEvents) {
  struct {
    std::vector<UINT> messages;
    std::string events;
  } cases[] = {
      {{WM_MOUSEMOVE}, "move"},
      {{WM_LBUTTONDOWN, WM_LBUTTONUP}, "down Ll, click Ll, up Ll"},
      // Pressed elsewhere, released over the icon: no click.
      {{WM_LBUTTONUP}, "up Ll"},
      {{WM_LBUTTONDBLCLK}, "dblclick, down Ld"},
      {{WM_RBUTTONDOWN, WM_RBUTTONUP}, "down Rr, click Rr, up Rr"},
      {{WM_RBUTTONDBLCLK}, "down Rd"},
      {{WM_MBUTTONDOWN, WM_MBUTTONUP}, "down Mm, up Mm"},
      {{WM_MBUTTONDBLCLK}, "down Md"},
  };
  TRecordingShell shell;
  TTrayIcon tray(nullptr);
  TEventLog log;
  log.Attach(tray);
  for (auto& c : cases) {
    for (UINT m : c.messages) SendCallback(tray, m);
    EXPECT_EQ(c.events, log.Take());
  }
  tray.Enabled = false;
  SendCallback(tray, WM_LBUTTONDOWN);
  SendCallback(tray, WM_LBUTTONUP);
  EXPECT_EQ("", log.Take()) << "a disabled icon fires nothing";
}

TEST(TrayIcon, HandlerFailureGoesToTheApplication) {
  TRecordingShell shell;
  TTrayIcon tray(nullptr);
  tray.OnMouseMove = [](TObject*, TShiftState, int, int) { throw Exception("No book open"); };
  std::string message;
  TExceptionEvent old = Application->OnException;
  Application->OnException = [&](TObject*, Exception& e) { message = e.Message; };
  SendCallback(tray, WM_MOUSEMOVE);
  Application->OnException = old;
  EXPECT_EQ("No book open", message);
}

TEST(TrayIcon, RightClickShowsPopupMenuOnlyWithAutoPopup) {
  TRecordingShell shell;
  auto icon = SystemIcon(IDI_APPLICATION);
  TTrayIcon tray(nullptr);
  tray.SetIcon(icon.get());
  auto* menu = new TProbeMenu(nullptr);
  tray.SetPopupMenu(menu);
  TEventLog log;
  log.Attach(tray);

  SendCallback(tray, WM_RBUTTONDOWN);
  SendCallback(tray, WM_RBUTTONUP);
  EXPECT_EQ(1, menu->Shown);
  EXPECT_EQ(&tray, menu->PopupComponent);
  EXPECT_EQ("down Rr, up Rr", log.Take());

  menu->AutoPopup = false;
  SendCallback(tray, WM_RBUTTONDOWN);
  SendCallback(tray, WM_RBUTTONUP);
  EXPECT_EQ(1, menu->Shown);
  EXPECT_EQ("down Rr, click Rr, up Rr", log.Take());

  delete menu;
  EXPECT_EQ(nullptr, tray.GetPopupMenu()) << "a freed menu is forgotten";
  SendCallback(tray, WM_RBUTTONDOWN);
  SendCallback(tray, WM_RBUTTONUP);
  EXPECT_EQ("down Rr, click Rr, up Rr", log.Take());
}

TEST(TrayIcon, DoubleClickRunsTheDefaultMenuItem) {
  TRecordingShell shell;
  auto icon = SystemIcon(IDI_APPLICATION);
  TTrayIcon tray(nullptr);
  tray.SetIcon(icon.get());
  TProbeMenu menu(nullptr);
  auto* plain = new TMenuItem(&menu);
  auto* restore = new TMenuItem(&menu);
  menu.Items()->Add(plain);
  menu.Items()->Add(restore);
  int restored = 0;
  restore->OnClick = [&](TObject*) { ++restored; };
  tray.SetPopupMenu(&menu);
  TEventLog log;
  log.Attach(tray);

  SendCallback(tray, WM_LBUTTONDBLCLK);
  EXPECT_EQ("dblclick, down Ld", log.Take()) << "no default item yet";
  restore->SetDefault(true);
  SendCallback(tray, WM_LBUTTONDBLCLK);
  EXPECT_EQ(1, restored);
  EXPECT_EQ("down Ld", log.Take());
  restore->SetEnabled(false);
  SendCallback(tray, WM_LBUTTONDBLCLK);
  EXPECT_EQ(1, restored) << "a disabled default item does not run";
  EXPECT_EQ("dblclick, down Ld", log.Take());
  tray.SetPopupMenu(nullptr);
}

TEST(TrayIcon, AnimationCyclesThroughTheIconListOnItsOwnTimer) {
  TRecordingShell shell;
  auto still = SystemIcon(IDI_APPLICATION);
  auto a = SystemIcon(IDI_HAND);
  auto b = SystemIcon(IDI_QUESTION);
  TTrayIcon tray(nullptr);
  tray.SetIcon(still.get());
  tray.SetAnimated(true);
  EXPECT_FALSE(tray.GetAnimated()) << "nothing to cycle through";

  tray.GetIcons()->Add(a.get());
  tray.GetIcons()->Add(b.get());
  tray.SetInterval(20);
  tray.SetAnimated(true);
  ASSERT_TRUE(tray.GetAnimated());
  EXPECT_EQ(tray.GetIcons()->Get(0)->Handle(), shell.Last().data.hIcon);
  std::vector<HICON> seen;
  EXPECT_TRUE(wintest::PumpUntil([&] {
    HICON h = shell.Last().data.hIcon;
    if (seen.empty() || seen.back() != h) seen.push_back(h);
    return seen.size() >= 3;
  }));
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(tray.GetIcons()->Get(0)->Handle(), seen[0]);
  EXPECT_EQ(tray.GetIcons()->Get(1)->Handle(), seen[1]);
  EXPECT_EQ(tray.GetIcons()->Get(0)->Handle(), seen[2]);

  // A hidden icon holds its animation.
  tray.SetActive(false);
  size_t calls = shell.calls.size();
  wintest::PumpUntil([] { return false; }, std::chrono::milliseconds(150));
  EXPECT_EQ(calls, shell.calls.size());
  tray.SetActive(true);
  EXPECT_TRUE(wintest::PumpUntil([&] { return shell.Count(NIM_MODIFY) > 0 && shell.calls.size() > calls + 2; }));

  tray.SetAnimated(false);
  EXPECT_EQ(tray.GetIcon()->Handle(), shell.Last().data.hIcon);
  // Clearing the list while animating falls back to the still icon.
  tray.SetAnimated(true);
  tray.GetIcons()->Clear();
  EXPECT_FALSE(tray.GetAnimated());
  EXPECT_EQ(tray.GetIcon()->Handle(), shell.Last().data.hIcon);

  // Frames again and animating again: one thread runs them, not two.
  tray.GetIcons()->Add(a.get());
  tray.GetIcons()->Add(b.get());
  tray.SetAnimated(true);
  ASSERT_TRUE(tray.GetAnimated());
  EXPECT_TRUE(wintest::PumpUntil([] { return TrayShell::LiveAnimationThreads() == 1; }))
      << TrayShell::LiveAnimationThreads() << " animation threads";
  tray.SetAnimated(false);
  EXPECT_TRUE(wintest::PumpUntil([] { return TrayShell::LiveAnimationThreads() == 0; }));
}

// The frames travel in the form resource as the binary "Icons" property.
TEST(TrayIcon, FormResourceKeepsItsFrames) {
  TRecordingShell shell;
  RegisterClass(TTrayIcon::StaticClass());
  auto a = SystemIcon(IDI_HAND);
  std::string text;
  {
    TComponent root(nullptr);
    root.SetName("Root");
    auto* tray = new TTrayIcon(&root);
    tray->SetName("TrayIcon");
    tray->SetActive(false);
    tray->SetHint("Address book");
    tray->GetIcons()->Add(a.get());
    tray->GetIcons()->Add(nullptr);
    text = WriteComponentText(&root);
  }
  EXPECT_NE(std::string::npos, text.find("Icons")) << text;
  TComponent root(nullptr);
  ReadComponentText(&root, text);
  auto* tray = dynamic_cast<TTrayIcon*>(root.FindComponent("TrayIcon"));
  ASSERT_NE(nullptr, tray) << text;
  EXPECT_EQ("Address book", tray->GetHint());
  EXPECT_FALSE(tray->GetActive());
  ASSERT_EQ(2, tray->GetIcons()->Count());
  EXPECT_FALSE(tray->GetIcons()->Get(0)->Empty());
  EXPECT_TRUE(tray->GetIcons()->Get(1)->Empty());
  EXPECT_EQ(0, shell.Count(NIM_ADD)) << "an inactive icon stays out of the notification area";
}

TEST(IconList, StreamKeepsEntriesAndEmptyOnes) {
  auto a = SystemIcon(IDI_HAND);
  TIconList list;
  list.Add(a.get());
  list.Add(nullptr);
  list.Add(a.get());
  TMemoryStream stream;
  list.SaveToStream(stream);

  stream.SetPosition(0);
  std::int32_t count = 0, size0 = 0;
  stream.ReadBuffer(&count, 4);
  stream.ReadBuffer(&size0, 4);
  EXPECT_EQ(3, count);
  EXPECT_GT(size0, 0);

  stream.SetPosition(0);
  TIconList back;
  int changes = 0;
  back.OnChange = [&](TObject*) { ++changes; };
  back.LoadFromStream(stream);
  ASSERT_EQ(3, back.Count());
  EXPECT_FALSE(back.Get(0)->Empty());
  EXPECT_TRUE(back.Get(1)->Empty());
  EXPECT_EQ(32, back.Get(2)->GetWidth());
  EXPECT_EQ(1, changes);
}

TEST(IconList, DamagedStreamLeavesTheListAsItWas) {
  auto a = SystemIcon(IDI_HAND);
  TIconList list;
  list.Add(a.get());
  TMemoryStream full;
  list.SaveToStream(full);
  // Cut inside the icon data; and a size far beyond the end.
  TMemoryStream cut;
  cut.WriteBuffer(full.Memory(), static_cast<int>(full.Size() / 2));
  TMemoryStream huge;
  std::int32_t head[2] = {1, 0x7FFFFFF0};
  huge.WriteBuffer(head, sizeof head);
  for (TMemoryStream* s : {&cut, &huge}) {
    TIconList target;
    target.Add(nullptr);
    target.Add(nullptr);
    s->SetPosition(0);
    EXPECT_THROW(target.LoadFromStream(*s), EReadError);
    EXPECT_EQ(2, target.Count());
  }
}

TEST(IconList, ChangesAreReportedOnceInsideAnUpdate) {
  auto a = SystemIcon(IDI_HAND);
  auto b = SystemIcon(IDI_QUESTION);
  TIconList list;
  int changes = 0;
  list.OnChange = [&](TObject*) { ++changes; };
  list.Add(a.get());
  list.Add(b.get());
  EXPECT_EQ(2, changes);
  HICON second = list.Get(1)->Handle();
  list.Exchange(0, 1);
  EXPECT_EQ(second, list.Get(0)->Handle());
  list.Move(0, 1);
  EXPECT_EQ(second, list.Get(1)->Handle());
  EXPECT_EQ(4, changes);
  list.Get(0)->SetHandle(CopyIcon(b->Handle()));
  EXPECT_EQ(5, changes) << "an entry's own change is the list's change";
  list.Clear();
  EXPECT_EQ(6, changes) << "one report for the whole clear";
  list.Assign(a.get());
  EXPECT_EQ(1, list.Count());
  list.Assign(nullptr);
  EXPECT_EQ(0, list.Count());
}

}  // namespace
}  // namespace dialora
