// What the tool-bar family shares: per-thread window hooks with use counts,
// a list sort with a context, the clip region of a frame paint, print
// emulation for windows that paint their own frame, and the dock position of
// a control asked without knowing the tool window unit.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "classlib/Classes.h"
#include "classlib/Controls.h"

namespace dialora {

CLASSLIB_ENUM(THookKind, hkActivateApp, hkWindowPosChanged, hkDestroying, hkMouseMove)
using THookKinds = classlib::TSet<THookKind>;

using THookProc = void (*)(THookKind Kind, HWND Wnd, WPARAM WParam, LPARAM LParam);

// A registration counts; the hooks its kinds need are installed for the
// calling thread while any registration needs them.
// A registration that only counts installs nothing: its user asks for the
// hooks with UseHooks while it needs them.
void RegisterHookCallback(THookProc Callback, THookKinds Kinds, bool CountOnly = false);
void UnregisterHookCallback(THookProc Callback);
// The hooks of a set of kinds, installed from the first use to the last
// release.
void UseHooks(THookKinds Kinds);
void ReleaseHooks(THookKinds Kinds);
// Whether hook 0 (call-window-procedure), 1 (computer-based training) or 2
// (get-message) is installed now.
bool HookInstalled(int index);
// Removes every hook and registration (the end of the unit).
void RemoveAllHooks();

// While one lives, the thread's call-window-procedure hook stands aside and
// comes back with the last one's end. Under Wine each message a hook sees
// costs two round trips to the server; a control that sends one message an
// item for thousands of items, and pumps none meanwhile (so no activation
// or window move can come), takes one.
class THookPause {
 public:
  THookPause();
  ~THookPause();
  THookPause(const THookPause&) = delete;
  THookPause& operator=(const THookPause&) = delete;
};

// Sorts in place by a comparison of two items and a context value; fewer
// than two items are left alone.
template <class T, class Compare>
void SortList(std::vector<T*>& list, Compare compare, void* context) {
  if (list.size() < 2) return;
  std::stable_sort(list.begin(), list.end(),
                   [&](T* a, T* b) { return compare(a, b, context) < 0; });
}

// Selects the region of a non-client paint request into a window DC: 0 and 1
// (the whole window) leave it alone; the region arrives in screen
// coordinates and is moved to the window's.
void SelectNCClipRegion(HWND Wnd, HDC DC, HRGN Region);

// Answers WM_PRINT for a window that paints its own frame: the frame through
// `ncPainter`, then the client and the children or owned windows as asked.
using TNCPainter = std::function<void(HWND Wnd, HDC DC)>;
LRESULT EmulatePrint(HWND Wnd, HDC DC, DWORD PrintFlags, const TNCPainter& NCPainter);
// Answers WM_PRINTCLIENT: the control's client painting into the DC.
void EmulatePrintClient(classlib::TWinControl* Control, HDC DC);

// The dock position of the tool window a control lies in (0 .. 3), 4 when it
// lies in none or that is not docked. The tool window unit sets it.
extern int (*DockPositionOfControlProc)(classlib::TControl* Control);
int DockPositionOfControl(classlib::TControl* Control);

}  // namespace dialora
