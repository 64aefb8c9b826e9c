#include "CommCtrlEx.h"

namespace dialora::commctrlex {

namespace {
LRESULT Send(HWND tree, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageA(tree, msg, wParam, lParam);
}
}  // namespace

HTREEITEM InsertItem(HWND tree, const TVINSERTSTRUCTA& insert) {
  return HTREEITEM(Send(tree, TVM_INSERTITEMA, 0, LPARAM(&insert)));
}
bool DeleteItem(HWND tree, HTREEITEM item) { return Send(tree, TVM_DELETEITEM, 0, LPARAM(item)) != 0; }
bool Expand(HWND tree, HTREEITEM item, UINT action) { return Send(tree, TVM_EXPAND, action, LPARAM(item)) != 0; }

bool GetItemRect(HWND tree, HTREEITEM item, RECT& rect, bool textOnly) {
  *reinterpret_cast<HTREEITEM*>(&rect) = item;
  return Send(tree, TVM_GETITEMRECT, textOnly ? 1 : 0, LPARAM(&rect)) != 0;
}

UINT GetCount(HWND tree) { return UINT(Send(tree, TVM_GETCOUNT)); }
UINT GetIndent(HWND tree) { return UINT(Send(tree, TVM_GETINDENT)); }
bool SetIndent(HWND tree, int indent) { return Send(tree, TVM_SETINDENT, WPARAM(indent)) != 0; }
HIMAGELIST SetImageList(HWND tree, HIMAGELIST images, int kind) {
  return HIMAGELIST(Send(tree, TVM_SETIMAGELIST, WPARAM(kind), LPARAM(images)));
}
HTREEITEM GetNextItem(HWND tree, HTREEITEM item, UINT code) {
  return HTREEITEM(Send(tree, TVM_GETNEXTITEM, code, LPARAM(item)));
}
HTREEITEM GetFirstVisible(HWND tree) { return GetNextItem(tree, nullptr, TVGN_FIRSTVISIBLE); }
HTREEITEM GetSelection(HWND tree) { return GetNextItem(tree, nullptr, TVGN_CARET); }
HTREEITEM GetDropHilite(HWND tree) { return GetNextItem(tree, nullptr, TVGN_DROPHILITE); }
bool Select(HWND tree, HTREEITEM item, UINT code) { return Send(tree, TVM_SELECTITEM, code, LPARAM(item)) != 0; }
bool SelectItem(HWND tree, HTREEITEM item) { return Select(tree, item, TVGN_CARET); }
bool SelectDropTarget(HWND tree, HTREEITEM item) { return Select(tree, item, TVGN_DROPHILITE); }
bool SelectSetFirstVisible(HWND tree, HTREEITEM item) { return Select(tree, item, TVGN_FIRSTVISIBLE); }
bool GetItem(HWND tree, TVITEMA& item) { return Send(tree, TVM_GETITEMA, 0, LPARAM(&item)) != 0; }
bool SetItem(HWND tree, const TVITEMA& item) { return Send(tree, TVM_SETITEMA, 0, LPARAM(&item)) != 0; }
HWND GetEditControl(HWND tree) { return HWND(Send(tree, TVM_GETEDITCONTROL)); }
HTREEITEM HitTest(HWND tree, TVHITTESTINFO& info) { return HTREEITEM(Send(tree, TVM_HITTEST, 0, LPARAM(&info))); }
HIMAGELIST CreateDragImage(HWND tree, HTREEITEM item) {
  return HIMAGELIST(Send(tree, TVM_CREATEDRAGIMAGE, 0, LPARAM(item)));
}
bool EnsureVisible(HWND tree, HTREEITEM item) { return Send(tree, TVM_ENSUREVISIBLE, 0, LPARAM(item)) != 0; }
bool SortChildrenCB(HWND tree, const TVSORTCB& sort) { return Send(tree, TVM_SORTCHILDRENCB, 0, LPARAM(&sort)) != 0; }
UINT GetISearchString(HWND tree, char* buffer) { return UINT(Send(tree, TVM_GETISEARCHSTRINGA, 0, LPARAM(buffer))); }
int SetItemHeight(HWND tree, int height) { return int(Send(tree, TVM_SETITEMHEIGHT, WPARAM(height))); }
int GetItemHeight(HWND tree) { return int(Send(tree, TVM_GETITEMHEIGHT)); }
COLORREF SetTextColor(HWND tree, COLORREF color) { return COLORREF(Send(tree, TVM_SETTEXTCOLOR, 0, LPARAM(color))); }
UINT SetScrollTime(HWND tree, UINT time) { return UINT(Send(tree, TVM_SETSCROLLTIME, time)); }
UINT GetScrollTime(HWND tree) { return UINT(Send(tree, TVM_GETSCROLLTIME)); }
COLORREF GetInsertMarkColor(HWND tree) { return COLORREF(Send(tree, TVM_GETINSERTMARKCOLOR)); }
void SetAnsiFormat(HWND tree) { Send(tree, CCM_SETUNICODEFORMAT, 0); }

}  // namespace dialora::commctrlex
