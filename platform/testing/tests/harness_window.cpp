// A window for the probe to read from another process: a few controls of
// each kind the probe knows, with fixed contents, and a button that asks a
// question in a message box and shows the answer in the status bar.
//
//   harness_window.exe [CAPTION [EXIT_CODE]]
//
// Ends when its window is closed, with EXIT_CODE (default 0).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>

namespace {

int g_exitCode = 0;

HWND Child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int id, int x, int y, int w, int h) {
  return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

void FillListView(HWND list) {
  const wchar_t* columns[] = {L"Name", L"Phone"};
  for (int k = 0; k < 2; ++k) {
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.cx = 100;
    col.pszText = const_cast<wchar_t*>(columns[k]);
    SendMessageW(list, LVM_INSERTCOLUMNW, k, reinterpret_cast<LPARAM>(&col));
  }
  const wchar_t* rows[][2] = {{L"Ada", L"555-0101"}, {L"Zo\u00eb", L"555-0102"}};
  for (int i = 0; i < 2; ++i) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = const_cast<wchar_t*>(rows[i][0]);
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    item.iSubItem = 1;
    item.pszText = const_cast<wchar_t*>(rows[i][1]);
    SendMessageW(list, LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
  }
  LVITEMW sel{};
  sel.stateMask = LVIS_SELECTED;
  sel.state = LVIS_SELECTED;
  SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&sel));
}

HTREEITEM AddNode(HWND tree, HTREEITEM parent, const wchar_t* text) {
  TVINSERTSTRUCTW ins{};
  ins.hParent = parent;
  ins.hInsertAfter = TVI_LAST;
  ins.item.mask = TVIF_TEXT;
  ins.item.pszText = const_cast<wchar_t*>(text);
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
}

void Build(HWND wnd) {
  Child(wnd, L"STATIC", L"Ready to dial", 0, 101, 10, 10, 200, 20);
  Child(wnd, L"EDIT", L"Ada Lovelace", WS_BORDER, 102, 10, 35, 200, 22);
  HWND check = Child(wnd, L"BUTTON", L"Speaker on", BS_AUTOCHECKBOX, 103, 10, 60, 200, 20);
  SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
  FillListView(Child(wnd, WC_LISTVIEWW, L"", LVS_REPORT | WS_BORDER, 104, 220, 10, 250, 120));
  HWND tree = Child(wnd, WC_TREEVIEWW, L"", TVS_HASLINES | WS_BORDER, 105, 220, 140, 250, 120);
  HTREEITEM friends = AddNode(tree, TVI_ROOT, L"Friends");
  AddNode(tree, friends, L"Ada");
  HTREEITEM work = AddNode(tree, TVI_ROOT, L"Work");
  SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(friends));
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(work));
  HWND list = Child(wnd, L"LISTBOX", L"", WS_BORDER | LBS_NOTIFY, 106, 10, 90, 200, 60);
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"one"));
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"two"));
  HWND combo = Child(wnd, L"COMBOBOX", L"", CBS_DROPDOWNLIST, 107, 10, 160, 200, 100);
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"red"));
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"green"));
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  Child(wnd, L"BUTTON", L"Delete", BS_PUSHBUTTON, 109, 10, 195, 100, 25);
  HWND status = Child(wnd, STATUSCLASSNAMEW, L"", 0, 108, 0, 0, 0, 0);
  int edges[] = {150, -1};
  SendMessageW(status, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
  SendMessageW(status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L"2 entries"));
  SendMessageW(status, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(L"Offline"));
}

LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      Build(wnd);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wp) == 109) {
        const int answer = MessageBoxW(wnd, L"Delete \"Ada\"?", L"Harness window", MB_YESNO | MB_ICONQUESTION);
        SendDlgItemMessageW(wnd, 108, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(answer == IDYES ? L"Yes" : L"No"));
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(g_exitCode);
      return 0;
  }
  return DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  const std::wstring caption = argc > 1 ? argv[1] : L"Harness window";
  g_exitCode = argc > 2 ? _wtoi(argv[2]) : 0;
  LocalFree(argv);

  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSW wc{};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"HarnessWindow";
  RegisterClassW(&wc);
  HWND wnd = CreateWindowExW(0, L"HarnessWindow", caption.c_str(), WS_OVERLAPPEDWINDOW, 50, 50, 500, 320, nullptr,
                             nullptr, instance, nullptr);
  ShowWindow(wnd, SW_SHOW);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
