#include <classlib/WinApi.h>
#include "TrayShell.h"

#include <cstring>

#include <classlib/Forms.h>
#include <classlib/Threads.h>

#include "VCLUtils.h"

namespace dialora {

using namespace classlib;

namespace {

// Posted by the animation thread: the frame steps on the window's thread, so
// the list, the frame index and the shell record are touched by one thread.
constexpr UINT StepMessage = WM_USER + 1;

TrayShell::TShellNotify& ShellNotify() {
  static TrayShell::TShellNotify handler;
  return handler;
}

BOOL Notify(DWORD message, NOTIFYICONDATAA* data) {
  if (ShellNotify()) return ShellNotify()(message, data);
  return Shell_NotifyIconA(message, data);
}

TShiftState KeyShift() {
  TShiftState s;
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

TShiftState With(TShiftState s, TShiftStateItem item) {
  s.Include(item);
  return s;
}

}  // namespace

namespace TrayShell {

TShellNotify SetShellNotify(TShellNotify handler) {
  TShellNotify old = std::move(ShellNotify());
  ShellNotify() = std::move(handler);
  return old;
}

// Waits the icon's interval between frames and asks the hidden window for
// the next one. It holds the window and its own copy of the interval, never
// the component, so a component that goes away leaves it nothing to touch.
// Hidden icons hold it at the top of a pass through an event rather than
// stopping it wherever it stands (inside the heap or a window call, which
// would stop the user-interface thread with it).
std::atomic<int> liveThreads{0};

int LiveAnimationThreads() { return liveThreads.load(); }

class TTimerThread : public TThread {
 public:
  TTimerThread(TTrayIcon* owner, bool held)
      : TThread(false), owner_(owner), window_(owner->Handle()), interval_(owner->GetInterval()), held_(held) {
    ++liveThreads;
    FreeOnTerminate = true;
    run_ = CreateEventA(nullptr, TRUE, held ? FALSE : TRUE, nullptr);
    stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  }
  ~TTimerThread() override {
    for (HANDLE h : {run_, stop_})
      if (h) CloseHandle(h);
    --liveThreads;
  }
  void SetInterval(DWORD value) { interval_ = value; }
  bool Held() const { return held_.load(); }
  void Hold() {
    held_ = true;
    ResetEvent(run_);
  }
  void Run() {
    held_ = false;
    SetEvent(run_);
  }
  // Owner gone: the thread ends at once.
  void Release() {
    owner_ = nullptr;
    Terminate();
    SetEvent(stop_);
  }

 protected:
  void Execute() override {
    while (!ShouldStop()) {
      HANDLE gate[2] = {run_, stop_};
      WaitForMultipleObjects(2, gate, FALSE, INFINITE);
      if (ShouldStop()) break;
      if (WaitForSingleObject(stop_, interval_.load()) != WAIT_TIMEOUT) break;
      if (ShouldStop() || held_) continue;
      PostMessageA(window_, StepMessage, 0, 0);
    }
  }

 private:
  bool ShouldStop() const { return Terminated() || Application->Terminated() || !owner_.load(); }

  std::atomic<TTrayIcon*> owner_;
  HWND window_;
  std::atomic<DWORD> interval_;
  std::atomic<bool> held_;
  HANDLE run_ = nullptr, stop_ = nullptr;
};

}  // namespace TrayShell

TTrayIcon::TTrayIcon(TComponent* owner) : TComponent(owner) {
  handle_ = AllocateHWnd([this](TMessage& m) { WndProc(m); });
  icon_ = new TIcon();
  icon_->OnChange = [this](TObject*) { IconChanged(); };
  icons_ = new TIconList();
  icons_->OnChange = [this](TObject*) { IconChanged(); };
}

TTrayIcon::~TTrayIcon() {
  Enabled = false;
  icon_->OnChange = nullptr;
  icons_->OnChange = nullptr;
  SetAnimated(false);
  HideIcon();
  DeallocateHWnd(handle_);
  handle_ = nullptr;
  delete icons_;
  delete icon_;
}

bool TTrayIcon::Designing() const { return ComponentState.Contains(csDesigning); }

void TTrayIcon::Loaded() {
  inherited::Loaded();
  if (active_ && !Designing()) ShowIcon();
}

void TTrayIcon::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

void TTrayIcon::SetInterval(std::uint16_t value) {
  interval_ = value;
  if (thread_) thread_->SetInterval(value);
}

void TTrayIcon::SetActive(bool value) {
  if (value == active_) return;
  active_ = value;
  if (Designing() || ComponentState.Contains(csLoading)) return;
  if (value)
    ShowIcon();
  else
    HideIcon();
}

void TTrayIcon::SetHint(const std::string& value) {
  if (value == hint_) return;
  hint_ = value;
  IconChanged();
}

void TTrayIcon::SetIcon(TIcon* value) {
  // The copy reports its change through OnChange.
  if (value && !value->Empty())
    icon_->Assign(value);
  else if (!icon_->Empty())
    icon_->SetHandle(nullptr);
}

void TTrayIcon::SetIcons(TIconList* value) { icons_->Assign(value); }

void TTrayIcon::SetPopupMenu(TPopupMenu* value) {
  if (value == popupMenu_) return;
  if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = value;
  if (value) value->FreeNotification(this);
}

void TTrayIcon::SetShowDesign(bool value) {
  if (value == showDesign_) return;
  showDesign_ = value;
  if (!Designing()) return;
  if (value)
    ShowIcon();
  else
    HideIcon();
}

TIcon* TTrayIcon::CurrentIcon() const {
  if (animated_ && icons_->Count() > 0) {
    int i = frame_ < 0 ? 0 : (frame_ >= icons_->Count() ? icons_->Count() - 1 : frame_);
    return icons_->Get(i);
  }
  return icon_;
}

void TTrayIcon::UpdateNotifyData() {
  std::memset(&data_, 0, sizeof data_);
  // The first form of the record: the one every shell knows.
  data_.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data_.hWnd = handle_;
  data_.uID = 0;
  data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data_.uCallbackMessage = TrayIconCallback;
  TIcon* icon = CurrentIcon();
  data_.hIcon = icon ? icon->Handle() : nullptr;
  std::string tip = GetShortHint(hint_);
  // That record has room for 63 characters and the terminating zero.
  if (tip.size() > 63) tip.resize(63);
  std::memcpy(data_.szTip, tip.data(), tip.size());
}

void TTrayIcon::ShowIcon() {
  HideIcon();
  TIcon* icon = CurrentIcon();
  if (!icon || icon->Empty()) return;
  leftPressed_ = rightPressed_ = false;
  UpdateNotifyData();
  added_ = Notify(NIM_ADD, &data_) != FALSE;
  if (added_ && GetShortHint(hint_).empty()) Notify(NIM_MODIFY, &data_);
  if (animated_ && thread_) thread_->Run();
}

void TTrayIcon::HideIcon() {
  if (added_) {
    UpdateNotifyData();
    Notify(NIM_DELETE, &data_);
  }
  added_ = leftPressed_ = rightPressed_ = false;
  if (animated_ && thread_) thread_->Hold();
}

void TTrayIcon::IconChanged() {
  // The thread goes with the frames: animating again later starts one anew
  // instead of a second one beside it.
  if (icons_->Count() == 0) {
    animated_ = false;
    ReleaseThread();
  }
  if (added_) {
    TIcon* icon = CurrentIcon();
    if (!icon || icon->Empty()) {
      HideIcon();
    } else {
      UpdateNotifyData();
      Notify(NIM_MODIFY, &data_);
    }
  } else if ((active_ && !Designing() && !ComponentState.Contains(csLoading)) || (showDesign_ && Designing())) {
    ShowIcon();
  }
}

void TTrayIcon::SetAnimated(bool value) {
  bool wanted = value && icons_->Count() > 0;
  if (wanted == animated_ && (wanted == (thread_ != nullptr))) return;
  ReleaseThread();
  animated_ = wanted;
  if (wanted) thread_ = TThread::Make<TrayShell::TTimerThread>(this, !added_);
  frame_ = 0;
  IconChanged();
}

void TTrayIcon::ReleaseThread() {
  if (!thread_) return;
  TrayShell::TTimerThread* thread = thread_;
  thread_ = nullptr;
  thread->Release();
}

void TTrayIcon::StepAnimation() {
  if (ComponentState.Contains(csDestroying) || !animated_) return;
  ++frame_;
  if (frame_ >= icons_->Count()) frame_ = 0;
  IconChanged();
}

void TTrayIcon::WndProc(TMessage& m) {
  if (m.Msg == StepMessage) {
    StepAnimation();
    return;
  }
  // A restarted task bar has forgotten every icon: ours goes back in, or a
  // program hidden in the notification area could not be reached again.
  static const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
  if (taskbarCreated && m.Msg == taskbarCreated) {
    if (added_) {
      added_ = false;
      ShowIcon();
    }
    m.Result = 0;
    return;
  }
  if (m.Msg != TrayIconCallback || !Enabled) {
    m.Result = DefWindowProcA(handle_, m.Msg, m.WParam, m.LParam);
    return;
  }
  try {
    POINT pt{};
    GetCursorPos(&pt);
    TShiftState shift = KeyShift();
    switch (static_cast<UINT>(m.LParam)) {
      case WM_MOUSEMOVE:
        if (OnMouseMove) OnMouseMove(this, shift, pt.x, pt.y);
        break;
      case WM_LBUTTONDOWN:
        if (OnMouseDown) OnMouseDown(this, mbLeft, With(shift, ssLeft), pt.x, pt.y);
        leftPressed_ = true;
        break;
      case WM_LBUTTONUP:
        if (leftPressed_) {
          leftPressed_ = false;
          DoClick(mbLeft, With(shift, ssLeft), pt.x, pt.y);
        }
        if (OnMouseUp) OnMouseUp(this, mbLeft, With(shift, ssLeft), pt.x, pt.y);
        break;
      case WM_LBUTTONDBLCLK:
        DoDblClick();
        if (OnMouseDown) OnMouseDown(this, mbLeft, With(shift, ssDouble), pt.x, pt.y);
        break;
      case WM_RBUTTONDOWN:
        if (OnMouseDown) OnMouseDown(this, mbRight, With(shift, ssRight), pt.x, pt.y);
        rightPressed_ = true;
        break;
      case WM_RBUTTONUP:
        if (rightPressed_) {
          rightPressed_ = false;
          DoClick(mbRight, With(shift, ssRight), pt.x, pt.y);
        }
        if (OnMouseUp) OnMouseUp(this, mbRight, With(shift, ssRight), pt.x, pt.y);
        break;
      case WM_RBUTTONDBLCLK:
        if (OnMouseDown) OnMouseDown(this, mbRight, With(shift, ssDouble), pt.x, pt.y);
        break;
      case WM_MBUTTONDOWN:
        if (OnMouseDown) OnMouseDown(this, mbMiddle, With(shift, ssMiddle), pt.x, pt.y);
        break;
      case WM_MBUTTONUP:
        if (OnMouseUp) OnMouseUp(this, mbMiddle, With(shift, ssMiddle), pt.x, pt.y);
        break;
      case WM_MBUTTONDBLCLK:
        if (OnMouseDown) OnMouseDown(this, mbMiddle, With(shift, ssDouble), pt.x, pt.y);
        break;
      default:
        break;
    }
  } catch (...) {
    Application->HandleException(this);
  }
}

void TTrayIcon::DoClick(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbRight && ShowPopup(x, y)) return;
  if (OnClick) OnClick(this, button, shift, x, y);
}

void TTrayIcon::DoDblClick() {
  if (!ClickDefaultItem() && OnDblClick) OnDblClick(this);
}

bool TTrayIcon::ShowPopup(int x, int y) {
  if (Designing() || !active_ || !popupMenu_ || !popupMenu_->AutoPopup) return false;
  popupMenu_->PopupComponent = this;
  TCustomForm* form = Screen->ActiveForm();
  if (!form) form = Application->MainForm();
  if (form && form->HandleAllocated()) SendMessageA(form->Handle(), WM_CANCELMODE, 0, 0);
  // The menu closes on a click elsewhere only when its window is in front.
  BringWindowToFront(handle_, false);
  Application->ProcessMessages();
  popupMenu_->Popup(x, y);
  BringWindowToFront(handle_, false);
  return true;
}

bool TTrayIcon::ClickDefaultItem() {
  if (Designing() || !active_ || !popupMenu_) return false;
  TMenuItem* items = popupMenu_->Items();
  if (!items) return false;
  for (int i = 0; i < items->Count(); ++i) {
    TMenuItem* item = items->Items(i);
    if (item->GetDefault() && item->GetEnabled()) {
      item->Click();
      return true;
    }
  }
  return false;
}

CLASSLIB_DESCRIBE(TTrayIcon, c) {
  c.Property("Active", &TTrayIcon::GetActive, &TTrayIcon::SetActive).Default(true);
  c.Property("Enabled", &TTrayIcon::Enabled).Default(true);
  c.Property("Hint", &TTrayIcon::GetHint, &TTrayIcon::SetHint);
  c.Property("Icon", &TTrayIcon::GetIcon, &TTrayIcon::SetIcon);
  c.Property("Icons", &TTrayIcon::GetIcons, &TTrayIcon::SetIcons);
  c.Property("Animated", &TTrayIcon::GetAnimated, &TTrayIcon::SetAnimated).Default(false);
  c.Property("Interval", &TTrayIcon::GetInterval, &TTrayIcon::SetInterval).Default(150);
  c.Property("PopupMenu", &TTrayIcon::GetPopupMenu, &TTrayIcon::SetPopupMenu);
  c.Property("OnClick", &TTrayIcon::OnClick);
  c.Property("OnDblClick", &TTrayIcon::OnDblClick);
  c.Property("OnMouseMove", &TTrayIcon::OnMouseMove);
  c.Property("OnMouseDown", &TTrayIcon::OnMouseDown);
  c.Property("OnMouseUp", &TTrayIcon::OnMouseUp);
}

}  // namespace dialora
