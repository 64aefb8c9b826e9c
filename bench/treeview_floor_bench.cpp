// Under Wine: what the system's tree view alone needs for the steps of an
// address book's open (the old items emptied, the names added under their
// letters with drawing off, the letters opened, the drawing back, a paint),
// in a window that has been drawn before, as the main window's tree has. No
// open of a book with as many names can go below these figures. Opening the
// letters costs about the same whether it happens with drawing off or on: the
// window measures the text of every item it comes to show, once, either when
// a letter opens or when the drawing comes back. Run: tools/wine-run --state
// build/win/wine build/win/bench/treeview_floor_bench.exe
#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

HTREEITEM Insert(HWND tree, HTREEITEM parent, const std::string& text) {
  TVINSERTSTRUCTA item{};
  item.hParent = parent ? parent : TVI_ROOT;
  item.hInsertAfter = TVI_LAST;
  item.item.mask = TVIF_TEXT | TVIF_CHILDREN;
  item.item.pszText = const_cast<char*>(text.c_str());
  item.item.cChildren = parent ? 0 : 1;
  return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

void Fill(HWND tree, int count) {
  std::vector<HTREEITEM> letters;
  for (char c = 'A'; c <= 'Z'; ++c) letters.push_back(Insert(tree, nullptr, std::string(1, c)));
  for (int i = 0; i < count; ++i)
    Insert(tree, letters[i % 26], std::string(1, char('A' + i % 26)) + "son " + std::to_string(i) + ", Frida");
}

void ExpandAll(HWND tree) {
  for (auto item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); item;
       item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))))
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX init{sizeof init, ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&init);
  HWND frame = CreateWindowExA(0, "STATIC", "tree view floor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 600,
                               nullptr, nullptr, nullptr, nullptr);
  HWND tree = CreateWindowExA(WS_EX_CLIENTEDGE, WC_TREEVIEWA, "",
                              WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                  TVS_SHOWSELALWAYS,
                              0, 0, 380, 560, frame, nullptr, nullptr, nullptr);
  SendMessageA(tree, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  std::printf("%9s %9s %9s %9s %9s %9s %9s\n", "entries", "empty s", "fill s", "expand s", "redraw s", "paint s",
              "total s");
  for (int count : {1000, 10000}) {
    for (int run = 0; run < 3; ++run) {
      // The book before, shown once.
      Fill(tree, count);
      ExpandAll(tree);
      RedrawWindow(tree, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      auto start = Clock::now();
      auto lap = [&] {
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        return s;
      };
      SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
      SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
      const double empty = lap();
      Fill(tree, count);
      const double fill = lap();
      ExpandAll(tree);
      const double expand = lap();
      SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
      const double redraw = lap();
      RedrawWindow(tree, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      const double paint = lap();
      std::printf("%9d %9.4f %9.4f %9.4f %9.4f %9.4f %9.4f\n", count, empty, fill, expand, redraw, paint,
                  empty + fill + expand + redraw + paint);
      SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    }
  }
  DestroyWindow(frame);
  return 0;
}
