// Reads the windows of a process, this one or another, as a test of a built
// program sees them: top-level windows with their captions, their controls'
// classes, ids and texts, and the items of list views, tree views, tab
// controls, list boxes and combo boxes and the panels of status bars. The
// common-control messages carry pointers, so they go through memory in the
// owning process (RemoteBuffer). Texts are UTF-8.
//
// winprobe.exe prints the same structure, one record a line, fields separated
// by tabs, with \\, \t, \n and \r escaped; handles are hexadecimal:
//
//   window   HWND  PID  VISIBLE  CLASS  CAPTION
//   control  HWND  PARENT  ID  VISIBLE  ENABLED  CHECKED  CLASS  TEXT
//   column   HWND  INDEX  TEXT                              list-view headers
//   item     HWND  INDEX  SELECTED  TEXT  [SUBITEM...]      list view, list box, combo box, tabs
//   node     HWND  DEPTH  SELECTED  EXPANDED  TEXT          tree view, parents first
//   part     HWND  INDEX  TEXT                              status bar
//
// Controls follow their window, in the order EnumChildWindows gives (parents
// before children); columns, items, nodes and parts follow their control.
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "winheaders.h"
#include <commctrl.h>

namespace wintest {

struct ProbeItem {
  std::vector<std::string> texts;  // the item and, in a list view, its subitems
  bool selected = false;
  int depth = 0;                   // tree views: 0 for a root
  bool expanded = false;           // tree views
};

struct ProbeControl {
  HWND wnd = nullptr;
  HWND parent = nullptr;
  int id = 0;
  bool visible = false, enabled = false;
  int checked = 0;  // buttons: BST_CHECKED, BST_INDETERMINATE or 0
  std::string cls, text;
  std::vector<std::string> columns;  // list-view column headers
  std::vector<ProbeItem> items;
  std::vector<std::string> parts;    // status-bar panels
};

struct ProbeWindow {
  HWND wnd = nullptr;
  DWORD pid = 0;
  bool visible = false;
  std::string cls, caption;
  std::vector<ProbeControl> controls;

  // The first control of this class (empty: any) with this id (0: any).
  const ProbeControl* Control(const std::string& cls, int id = 0) const;
  // The first control with this text.
  const ProbeControl* ControlWithText(const std::string& text) const;
};

struct ProbeFilter {
  DWORD pid = 0;            // 0: any process
  std::string cls, caption; // empty: any
  bool visibleOnly = false;
};

// The top-level windows that pass the filter, read in this process.
std::vector<ProbeWindow> ProbeWindows(const ProbeFilter& filter);

// One window and its controls.
ProbeWindow ProbeOneWindow(HWND wnd);

// One control, with its items.
ProbeControl ProbeOneControl(HWND control);

// A tree view's items, parents before children, with their depths.
std::vector<std::pair<HTREEITEM, int>> TreeItems(HWND tree);

// The record format above, and back.
std::string FormatProbe(const std::vector<ProbeWindow>& windows);
std::vector<ProbeWindow> ParseProbe(const std::string& text);

// winprobe.exe, as the Windows side reaches it.
std::string ProbeExePath();

// Runs winprobe.exe with these arguments and parses what it printed; `raw`
// gets the output as it stands. Returns its exit code (-1 when it could not
// run).
int RunProbe(const std::vector<std::string>& args, std::vector<ProbeWindow>* windows,
             std::string* raw = nullptr);

// Conversions between the UTF-8 of the probe and Windows' UTF-16.
std::string Utf8(const std::wstring& wide);
std::wstring Wide(const std::string& utf8);

}  // namespace wintest
