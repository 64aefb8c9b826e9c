#include <classlib/WinApi.h>

#include "WndHook.h"

#include <algorithm>

#include <classlib/FormResource.h>
#include <classlib/Forms.h>

namespace dialora {

using namespace classlib;

namespace {

// The control hook of a window, and the procedure ours stands in front of.
// The second stays while our procedure is still in the window's chain (someone
// subclassed on top of it), so that messages keep reaching the control.
constexpr char HookProp[] = "DialoraWndHook";
constexpr char PreviousProp[] = "DialoraWndHookPrev";

class THookList {
 public:
  THookList() : wnd_(AllocateHWnd([this](TMessage& m) { WndProc(m); })) {}
  ~THookList() {
    destroying_ = true;
    while (!hooks_.empty()) delete hooks_.back();  // each leaves the list itself
    DeallocateHWnd(wnd_);
  }
  void Add(TControlHook* hook) { hooks_.push_back(hook); }
  void Remove(TControlHook* hook) { std::erase(hooks_, hook); }
  bool Has(const TControlHook* hook) const { return std::find(hooks_.begin(), hooks_.end(), hook) != hooks_.end(); }
  TControlHook* Find(TWinControl* control) const {
    for (TControlHook* hook : hooks_)
      if (hook->Control() == control) return hook;
    return nullptr;
  }
  void Post(UINT msg, TControlHook* hook) { PostMessageA(wnd_, msg, 0, LPARAM(hook)); }
  bool Destroying() const { return destroying_; }

 private:
  void WndProc(TMessage& m) {
    auto* hook = reinterpret_cast<TControlHook*>(m.LParam);
    if (m.Msg == HookMsgRehook) {
      if (Has(hook)) hook->Install();
    } else if (m.Msg == HookMsgFreeHook) {
      if (Has(hook) && hook->HookCount() == 0) delete hook;
    } else {
      m.Result = DefWindowProcA(wnd_, m.Msg, m.WParam, m.LParam);
    }
  }
  HWND wnd_;
  std::vector<TControlHook*> hooks_;
  bool destroying_ = false;
};

THookList* hookList = nullptr;

THookList& HookList() {
  if (!hookList) hookList = new THookList;
  return *hookList;
}

bool Gone(const TComponent* c) {
  return c->ComponentState.Contains(csDestroying) || c->ComponentState.Contains(csDesigning);
}

}  // namespace

void FreeHookList() {
  delete hookList;
  hookList = nullptr;
}

bool HookListHas(const TControlHook* hook) { return hookList && hookList->Has(hook); }

// --- TControlHook ---------------------------------------------------------------

LRESULT CALLBACK HookWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto previous = reinterpret_cast<WNDPROC>(GetPropA(wnd, PreviousProp));
  auto* hook = static_cast<TControlHook*>(GetPropA(wnd, HookProp));
  if (!hook) return previous ? CallWindowProcA(previous, wnd, msg, wParam, lParam) : DefWindowProcA(wnd, msg, wParam, lParam);
  TMessage m{msg, wParam, lParam, 0};
  return hook->HookWndProc(wnd, m, previous);
}

TControlHook::TControlHook(TWinControl* control) : control_(control) { HookList().Add(this); }

TControlHook::~TControlHook() {
  destroying_ = true;
  if (hookList) hookList->Remove(this);
  while (!hooks_.empty()) {
    TWindowHook* hook = hooks_.back();
    hooks_.pop_back();
    hook->controlHook_ = nullptr;
  }
  Uninstall();
}

void TControlHook::Install() {
  if (!control_ || destroying_ || Gone(control_)) return;
  const HWND wnd = control_->Handle();
  // Ours may still sit in the chain below a procedure that came on top
  // after the last hook left: subclassing again would make the two call
  // each other for ever, so the old place is taken up again.
  if (GetWindowLongPtrA(wnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&dialora::HookWndProc) ||
      GetPropA(wnd, PreviousProp)) {
    SetPropA(wnd, HookProp, this);
    wnd_ = wnd;
    return;
  }
  const LONG_PTR previous = SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&dialora::HookWndProc));
  SetPropA(wnd, PreviousProp, reinterpret_cast<HANDLE>(previous));
  SetPropA(wnd, HookProp, this);
  wnd_ = wnd;
}

void TControlHook::Uninstall() {
  const HWND wnd = wnd_;
  wnd_ = nullptr;
  if (!wnd || !IsWindow(wnd)) return;
  RemovePropA(wnd, HookProp);
  const auto previous = reinterpret_cast<LONG_PTR>(GetPropA(wnd, PreviousProp));
  // Only while ours is still the window's procedure; else whoever came on
  // top keeps calling ours, which then only passes messages on.
  if (previous && GetWindowLongPtrA(wnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&dialora::HookWndProc)) {
    SetWindowLongPtrA(wnd, GWLP_WNDPROC, previous);
    RemovePropA(wnd, PreviousProp);
  }
}

LRESULT TControlHook::HookWndProc(HWND wnd, TMessage& m, WNDPROC previous) {
  bool handled = false;
  if (m.Msg != WM_QUIT) NotifyHooks(m, true, handled);
  if (!handled || m.Msg == WM_DESTROY) {
    try {
      if (previous)
        m.Result = CallWindowProcA(previous, wnd, m.Msg, m.WParam, m.LParam);
      else if (control_ && control_->DefWndProc())
        m.Result = CallWindowProcA(control_->DefWndProc(), wnd, m.Msg, m.WParam, m.LParam);
      else
        m.Result = DefWindowProcA(wnd, m.Msg, m.WParam, m.LParam);
    } catch (...) {
      bool ignored = false;
      NotifyHooks(m, false, ignored);
      throw;
    }
    bool ignored = false;
    NotifyHooks(m, false, ignored);
  }
  if (m.Msg == WM_DESTROY) {
    Uninstall();
    if (hookList && !hookList->Destroying() && !destroying_ && control_ && !Gone(control_))
      hookList->Post(HookMsgRehook, this);
  }
  return m.Result;
}

void TControlHook::NotifyHooks(TMessage& m, bool before, bool& handled) {
  if (hooks_.empty() || !control_ || destroying_ || Gone(control_)) return;
  // The newest hook first; a copy, since a handler may detach a hook.
  const std::vector<TWindowHook*> hooks = hooks_;
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
    TWindowHook* hook = *it;
    if (std::find(hooks_.begin(), hooks_.end(), hook) == hooks_.end()) continue;
    const THookMessageEvent& handler = before ? hook->BeforeMessage : hook->AfterMessage;
    if (handler) handler(hook, m, handled);
    if (handled) return;
  }
}

void TControlHook::AddHook(TWindowHook* hook) {
  if (std::find(hooks_.begin(), hooks_.end(), hook) == hooks_.end()) hooks_.push_back(hook);
  hook->controlHook_ = this;
  Install();
}

void TControlHook::RemoveHook(TWindowHook* hook) {
  std::erase(hooks_, hook);
  hook->controlHook_ = nullptr;
  if (hooks_.empty()) {
    Uninstall();
    // Nobody watches this control any more: a message still queued for the
    // hook must not reach a control that may be gone by then.
    control_ = nullptr;
    if (hookList && !destroying_) hookList->Post(HookMsgFreeHook, this);
  }
}

// --- TWindowHook ------------------------------------------------------------------

TWindowHook::TWindowHook(TComponent* owner) : TComponent(owner) {}

TWindowHook::~TWindowHook() {
  active_ = false;
  Detach();
  control_ = nullptr;
}

void TWindowHook::Attach() {
  if (!active_ || !control_ || ComponentState.Contains(csDestroying)) return;
  TControlHook* controlHook = HookList().Find(control_);
  if (!controlHook) controlHook = new TControlHook(control_);
  controlHook->AddHook(this);
}

void TWindowHook::Detach() {
  if (controlHook_) controlHook_->RemoveHook(this);
}

void TWindowHook::SetActive(bool value) {
  if (active_ == value) return;
  active_ = value;
  if (value)
    Attach();
  else
    Detach();
}

void TWindowHook::SetWinControl(TWinControl* value) {
  if (control_ == value) return;
  Detach();
  if (control_) control_->RemoveFreeNotification(this);
  control_ = value;
  if (control_) control_->FreeNotification(this);
  Attach();
}

void TWindowHook::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == control_ || component == Owner() || !Owner()) SetWinControl(nullptr);
}

bool TWindowHook::IsForm() const {
  return control_ && control_ == Owner() && dynamic_cast<TCustomForm*>(Owner());
}

void TWindowHook::DefineProperties(TFiler& filer) {
  TComponent::DefineProperties(filer);
  filer.DefineProperty(
      "IsForm",
      [this](TReader& reader) {
        if (reader.ReadBoolean())
          if (auto* form = dynamic_cast<TCustomForm*>(Owner())) SetWinControl(form);
      },
      [](TWriter& writer) { writer.WriteBoolean(true); }, IsForm());
}

CLASSLIB_DESCRIBE(TWindowHook, c) {
  c.Property("Active", &TWindowHook::GetActive, &TWindowHook::SetActive).Default(true);
  c.Property("WinControl", &TWindowHook::GetWinControl, &TWindowHook::SetWinControl)
      .Stored([](TObject* o) { return !static_cast<TWindowHook*>(o)->IsForm(); });
  c.Property("BeforeMessage", &TWindowHook::BeforeMessage);
  c.Property("AfterMessage", &TWindowHook::AfterMessage);
}

}  // namespace dialora
