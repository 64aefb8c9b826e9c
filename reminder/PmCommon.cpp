#include "PmCommon.h"

#include <mmsystem.h>

#include "classlib/Registry.h"
#include "classlib/SysUtils.h"

namespace reminder {

using namespace classlib;

namespace {

bool SpiFlag(UINT action, bool fallback) {
  BOOL value = FALSE;
  if (!SystemParametersInfoA(action, 0, &value, 0)) return fallback;
  return value != FALSE;
}

TPmSoundHandler& SoundHandler() {
  static TPmSoundHandler handler;
  return handler;
}

}  // namespace

TPmSystemSettings& PmSettingsOverride() {
  static TPmSystemSettings settings;
  return settings;
}

int GetMenuShowDelay() {
  if (PmSettingsOverride().MenuShowDelay) return std::max(0, *PmSettingsOverride().MenuShowDelay);
  const TWin32Version v = Win32Version();
  if (v.Platform == VER_PLATFORM_WINDOWS_ && v.Major < 4) return 400;
  static const int delay = [] {
    int value = 0;
    if (SystemParametersInfoA(SPI_GETMENUSHOWDELAY, 0, &value, 0)) return value;
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CURRENT_USER);
    bool present = false;
    std::string text;
    try {
      if (reg.OpenKeyReadOnly("Control Panel\\Desktop") && reg.ValueExists("MenuShowDelay")) {
        text = reg.ReadString("MenuShowDelay");
        present = true;
      }
    } catch (const Exception&) {
      present = true;  // a value that is not a string
    }
    return PmParseMenuShowDelay(present, text);
  }();
  return std::max(0, delay);
}

bool IsWindowsXP() {
  const TWin32Version v = Win32Version();
  return v.Platform == VER_PLATFORM_NT_ && v.AtLeast(5, 1);
}

bool AreFlatMenusEnabled() {
  if (PmSettingsOverride().FlatMenus) return *PmSettingsOverride().FlatMenus;
  return IsWindowsXP() && SpiFlag(SPI_GETFLATMENU, false);
}

bool AreKeyboardCuesEnabled() {
  if (PmSettingsOverride().KeyboardCues) return *PmSettingsOverride().KeyboardCues;
  const TWin32Version v = Win32Version();
  if (!(v.Platform == VER_PLATFORM_NT_ && v.Major >= 5)) return true;
  return SpiFlag(SPI_GETKEYBOARDCUES, true);
}

bool IsMenuAnimationEnabled() {
  if (PmSettingsOverride().MenuAnimation) return *PmSettingsOverride().MenuAnimation;
  return SpiFlag(SPI_GETMENUANIMATION, false);
}

bool IsMenuFadeEnabled() {
  if (PmSettingsOverride().MenuFade) return *PmSettingsOverride().MenuFade;
  return SpiFlag(SPI_GETMENUFADE, false);
}

bool IsMenuSoundEnabled(const std::string& name) {
  const TWin32Version v = Win32Version();
  if (!(v.Platform == VER_PLATFORM_NT_ && v.Major >= 5)) return true;
  TRegistry reg(KEY_READ);
  reg.SetRootKey(HKEY_CURRENT_USER);
  try {
    if (!reg.OpenKeyReadOnly("AppEvents\\Schemes\\Apps\\.Default\\" + name + "\\.Current")) return false;
    return !reg.ReadString("").empty();
  } catch (const Exception&) {
    return false;
  }
}

TPmSoundHandler SetPmSoundHandler(TPmSoundHandler handler) {
  TPmSoundHandler previous = std::move(SoundHandler());
  SoundHandler() = std::move(handler);
  return previous;
}

void PlayMenuSound(const std::string& alias) {
  if (SoundHandler()) {
    SoundHandler()(alias);
    return;
  }
  PlaySoundA(alias.c_str(), nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT | SND_NOSTOP);
}

TPmRect ToPmRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
RECT ToRECT(const TPmRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

namespace {
TPmRect AreaOf(HMONITOR monitor, bool workArea) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (monitor && GetSystemMetrics(SM_CMONITORS) > 1 && GetMonitorInfoA(monitor, &mi))
    return ToPmRect(workArea ? mi.rcWork : mi.rcMonitor);
  if (workArea) {
    RECT r{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
    return ToPmRect(r);
  }
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}
}  // namespace

TPmRect PmMonitorArea(POINT p, bool workArea) { return AreaOf(MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST), workArea); }

TPmRect PmMonitorArea(const RECT& r, bool workArea) {
  return AreaOf(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), workArea);
}

int PmCaptionWidth(TCanvas* canvas, const std::string& caption) {
  return canvas->TextWidth(PmStripAccelerators(caption, [](unsigned char c) { return IsDBCSLeadByte(c) != 0; }));
}

void PmRemoveMessages(UINT first, UINT last) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, first, last, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
  }
}

}  // namespace reminder
