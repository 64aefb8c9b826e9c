// One thin wrapper per tree-view message of the common controls 4.71: each
// sends its message to the tree window and answers the message's result.
// Windows only.
#pragma once

#include <classlib/WinApi.h>

#include <commctrl.h>

namespace dialora::commctrlex {

HTREEITEM InsertItem(HWND tree, const TVINSERTSTRUCTA& insert);
bool DeleteItem(HWND tree, HTREEITEM item);
bool Expand(HWND tree, HTREEITEM item, UINT action);
// The item's rectangle; the window finds the item by its handle written into
// the rectangle's first word.
bool GetItemRect(HWND tree, HTREEITEM item, RECT& rect, bool textOnly);
UINT GetCount(HWND tree);
UINT GetIndent(HWND tree);
bool SetIndent(HWND tree, int indent);
// kind: TVSIL_NORMAL (0) or TVSIL_STATE (2); the previous list.
HIMAGELIST SetImageList(HWND tree, HIMAGELIST images, int kind);
HTREEITEM GetNextItem(HWND tree, HTREEITEM item, UINT code);
HTREEITEM GetFirstVisible(HWND tree);
HTREEITEM GetSelection(HWND tree);
HTREEITEM GetDropHilite(HWND tree);
bool Select(HWND tree, HTREEITEM item, UINT code);
bool SelectItem(HWND tree, HTREEITEM item);
bool SelectDropTarget(HWND tree, HTREEITEM item);
bool SelectSetFirstVisible(HWND tree, HTREEITEM item);
bool GetItem(HWND tree, TVITEMA& item);
bool SetItem(HWND tree, const TVITEMA& item);
HWND GetEditControl(HWND tree);
HTREEITEM HitTest(HWND tree, TVHITTESTINFO& info);
HIMAGELIST CreateDragImage(HWND tree, HTREEITEM item);
bool EnsureVisible(HWND tree, HTREEITEM item);
// Not recursive.
bool SortChildrenCB(HWND tree, const TVSORTCB& sort);
UINT GetISearchString(HWND tree, char* buffer);
int SetItemHeight(HWND tree, int height);
int GetItemHeight(HWND tree);
COLORREF SetTextColor(HWND tree, COLORREF color);
UINT SetScrollTime(HWND tree, UINT time);
UINT GetScrollTime(HWND tree);
COLORREF GetInsertMarkColor(HWND tree);
// The window sends its notifications in their ANSI forms.
void SetAnsiFormat(HWND tree);

inline UINT IndexToOverlayMask(int index) { return UINT(index) << 8; }
inline UINT IndexToStateImageMask(int index) { return UINT(index) << 12; }

}  // namespace dialora::commctrlex
