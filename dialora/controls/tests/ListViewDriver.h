// What the list view tests do to a list view window as a user would, and
// what they read back from it.
#pragma once

#include <string>
#include <vector>

#include "wintest.h"

#include <commctrl.h>

namespace listdriver {

inline HWND HeaderOf(HWND list) { return reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)); }

inline std::string ItemText(HWND list, int item, int sub) {
  char text[64] = "";
  LVITEMA lv{};
  lv.iSubItem = sub;
  lv.pszText = text;
  lv.cchTextMax = sizeof text;
  SendMessageA(list, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&lv));
  return text;
}

inline std::vector<std::string> ColumnTexts(HWND list, int sub) {
  std::vector<std::string> out;
  for (int i = 0, n = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); i < n; ++i)
    out.push_back(ItemText(list, i, sub));
  return out;
}

inline int ColumnWidth(HWND list, int column) {
  return static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
}

inline void ClickHeader(HWND list, int column) {
  RECT r;
  SendMessageA(HeaderOf(list), HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&r));
  wintest::ClickAt(HeaderOf(list), {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  wintest::PumpPending();
}

// Presses on the divider right of `column`, drags it `dx` pixels and lets go.
inline void DragDivider(HWND list, int column, int dx) {
  HWND header = HeaderOf(list);
  RECT r;
  SendMessageA(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&r));
  const int y = (r.top + r.bottom) / 2;
  SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right - 1, y));
  SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(r.right - 1 + dx / 2, y));
  SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(r.right - 1 + dx, y));
  SendMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(r.right - 1 + dx, y));
  wintest::PumpPending();
}

}  // namespace listdriver
