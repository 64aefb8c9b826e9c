// Any number of TWindowHook components watch the messages of one windowed
// control: the first active hook puts a window procedure of its own in front
// of the control's, which runs the hooks' before handlers, the control's
// procedure and their after handlers; the last one to leave takes it away.
// Hooks survive the re-creation of the control's window. Windows only.
#pragma once

#include <functional>
#include <vector>

#include <classlib/Controls.h>

namespace dialora {

class TControlHook;

// Handled set by a before handler stops the message (the destroy message
// still reaches the control); an after handler may change the result.
using THookMessageEvent = std::function<void(classlib::TObject* Sender, classlib::TMessage& Msg, bool& Handled)>;

class TWindowHook : public classlib::TComponent {
  CLASSLIB_CLASS(TWindowHook, classlib::TComponent)

 public:
  explicit TWindowHook(classlib::TComponent* owner);
  ~TWindowHook() override;

  bool GetActive() const { return active_; }
  void SetActive(bool value);
  classlib::TWinControl* GetWinControl() const { return control_; }
  void SetWinControl(classlib::TWinControl* value);

  THookMessageEvent BeforeMessage;
  THookMessageEvent AfterMessage;

  void DefineProperties(classlib::TFiler& filer) override;
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;
  // Watching the form that owns it: stored as "IsForm" instead of a reference.
  bool IsForm() const;

 private:
  friend class TControlHook;
  void Attach();
  void Detach();

  bool active_ = true;
  classlib::TWinControl* control_ = nullptr;
  TControlHook* controlHook_ = nullptr;
};

// The procedure that hooked windows carry.
LRESULT CALLBACK HookWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

// One per hooked control.
class TControlHook {
 public:
  explicit TControlHook(classlib::TWinControl* control);
  ~TControlHook();
  TControlHook(const TControlHook&) = delete;
  TControlHook& operator=(const TControlHook&) = delete;

  void Install();
  void Uninstall();
  classlib::TWinControl* Control() const { return control_; }
  int HookCount() const { return int(hooks_.size()); }

 private:
  friend class TWindowHook;
  friend LRESULT CALLBACK HookWndProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT HookWndProc(HWND wnd, classlib::TMessage& msg, WNDPROC previous);
  void NotifyHooks(classlib::TMessage& msg, bool before, bool& handled);
  void AddHook(TWindowHook* hook);
  void RemoveHook(TWindowHook* hook);

  classlib::TWinControl* control_;
  HWND wnd_ = nullptr;  // the window that carries our procedure
  std::vector<TWindowHook*> hooks_;
  bool destroying_ = false;
};

// The private messages of the hook list's hidden window.
inline constexpr UINT HookMsgRehook = 0xB052;
inline constexpr UINT HookMsgFreeHook = 0xB053;

// The process-wide list of control hooks (made on first use); FreeHookList
// ends it at the unit's end, freeing the control hooks still in it.
void FreeHookList();
// Whether the list has this control hook (tests).
bool HookListHas(const TControlHook* hook);

}  // namespace dialora
