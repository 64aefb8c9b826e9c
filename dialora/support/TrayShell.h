// An icon with a tip in the notification area of the task bar. The shell's
// mouse notifications become component events; a right click shows the popup
// menu, a double click runs its default item; the icon can cycle through an
// icon list. Windows only.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include <classlib/Controls.h>
#include <classlib/Graphics.h>
#include <classlib/Menus.h>
#include <shellapi.h>

#include "IcoList.h"

namespace dialora {

// The message the shell sends to the hidden window for the icon.
constexpr UINT TrayIconCallback = 0xB054;

class TTrayIcon;

namespace TrayShell {
class TTimerThread;
// Every request to the shell goes through here; tests replace it.
using TShellNotify = std::function<BOOL(DWORD message, NOTIFYICONDATAA* data)>;
// Installs a handler (nothing: the shell itself); answers the previous one.
TShellNotify SetShellNotify(TShellNotify handler);
// Animation threads not yet ended, of every icon.
int LiveAnimationThreads();
}  // namespace TrayShell

class TTrayIcon : public classlib::TComponent {
  CLASSLIB_CLASS(TTrayIcon, classlib::TComponent)

 public:
  explicit TTrayIcon(classlib::TComponent* owner);
  ~TTrayIcon() override;

  bool GetActive() const { return active_; }
  void SetActive(bool value);
  bool Enabled = true;
  const std::string& GetHint() const { return hint_; }
  void SetHint(const std::string& value);
  classlib::TIcon* GetIcon() const { return icon_; }
  void SetIcon(classlib::TIcon* value);
  TIconList* GetIcons() const { return icons_; }
  void SetIcons(TIconList* value);
  bool GetAnimated() const { return animated_; }
  void SetAnimated(bool value);
  std::uint16_t GetInterval() const { return interval_; }
  // The animation thread takes each new value for its next wait.
  void SetInterval(std::uint16_t value);
  classlib::TPopupMenu* GetPopupMenu() const { return popupMenu_; }
  void SetPopupMenu(classlib::TPopupMenu* value);
  bool GetShowDesign() const { return showDesign_; }
  void SetShowDesign(bool value);

  classlib::TMouseEvent OnClick;
  classlib::TNotifyEvent OnDblClick;
  classlib::TMouseMoveEvent OnMouseMove;
  classlib::TMouseEvent OnMouseDown;
  classlib::TMouseEvent OnMouseUp;

  // Whether the shell holds the icon now.
  bool Added() const { return added_; }
  HWND Handle() const { return handle_; }
  // The record last handed to the shell.
  const NOTIFYICONDATAA& NotifyData() const { return data_; }
  classlib::TIcon* CurrentIcon() const;
  void ShowIcon();
  void HideIcon();
  bool ShowPopup(int x, int y);
  bool ClickDefaultItem();
  void StepAnimation();

 protected:
  void Loaded() override;
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;
  virtual void UpdateNotifyData();
  void WndProc(classlib::TMessage& message);
  void IconChanged();
  void ReleaseThread();

 private:
  friend class TrayShell::TTimerThread;
  void DoClick(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y);
  void DoDblClick();
  bool Designing() const;

  HWND handle_ = nullptr;
  bool active_ = true;
  bool added_ = false;
  bool leftPressed_ = false, rightPressed_ = false;
  bool animated_ = false;
  bool showDesign_ = false;
  int frame_ = -1;
  std::uint16_t interval_ = 150;
  std::string hint_;
  classlib::TIcon* icon_ = nullptr;
  TIconList* icons_ = nullptr;
  classlib::TPopupMenu* popupMenu_ = nullptr;
  TrayShell::TTimerThread* thread_ = nullptr;
  NOTIFYICONDATAA data_{};
};

}  // namespace dialora
