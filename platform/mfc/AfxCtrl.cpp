#include "AfxCtrl.h"

#include <vector>

// ---- edit ----------------------------------------------------------------

void CEdit::SetSel(int start, int end, bool noScroll) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
  if (!noScroll) SendMessage(EM_SCROLLCARET);
}

void CEdit::GetSel(int& start, int& end) const {
  DWORD s = 0, e = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}

void CEdit::ReplaceSel(const CString& text, bool canUndo) {
  SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text.GetString()));
}

// ---- combo box -----------------------------------------------------------

int CComboBox::AddString(const CString& text) {
  return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString())));
}

int CComboBox::FindString(int after, const CString& prefix) const {
  return static_cast<int>(
      SendMessage(CB_FINDSTRING, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(prefix.GetString())));
}

CString CComboBox::GetLBText(int index) const {
  const LRESULT length = SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
  if (length == CB_ERR) return CString();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT got = SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(got == CB_ERR ? 0 : static_cast<size_t>(got));
  return CString(std::move(text));
}

// ---- header --------------------------------------------------------------

bool CHeaderCtrl::GetItem(int index, HDITEMA* item) const {
  return SendMessage(HDM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)) != 0;
}

bool CHeaderCtrl::SetItem(int index, HDITEMA* item) {
  return SendMessage(HDM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)) != 0;
}

bool CHeaderCtrl::OnChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lp));
    *result = TRUE;
    return true;
  }
  return CWnd::OnChildNotify(message, wp, lp, result);
}

// ---- list view -----------------------------------------------------------

int CListCtrl::InsertColumn(int column, const CString& heading, int format, int width, int subItem) {
  LVCOLUMNA c{};
  c.mask = LVCF_TEXT | LVCF_FMT;
  c.fmt = format;
  c.pszText = const_cast<char*>(heading.GetString());
  if (width >= 0) {
    c.mask |= LVCF_WIDTH;
    c.cx = width;
  }
  if (subItem >= 0) {
    c.mask |= LVCF_SUBITEM;
    c.iSubItem = subItem;
  }
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c)));
}

int CListCtrl::InsertItem(int item, const CString& text, int image) {
  LVITEMA i{};
  i.mask = LVIF_TEXT;
  i.iItem = item;
  i.pszText = const_cast<char*>(text.GetString());
  if (image >= 0) {
    i.mask |= LVIF_IMAGE;
    i.iImage = image;
  }
  return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&i)));
}

bool CListCtrl::SetItemText(int item, int subItem, const CString& text) {
  LVITEMA i{};
  i.iSubItem = subItem;
  i.pszText = const_cast<char*>(text.GetString());
  return SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&i)) != 0;
}

CString CListCtrl::GetItemText(int item, int subItem) const {
  // The list copies at most the buffer's size; grow until the text fits.
  std::vector<char> buffer(256);
  for (;;) {
    LVITEMA i{};
    i.iSubItem = subItem;
    i.pszText = buffer.data();
    i.cchTextMax = static_cast<int>(buffer.size());
    const LRESULT n = SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&i));
    if (n < static_cast<LRESULT>(buffer.size()) - 1 || buffer.size() >= (1u << 20))
      return CString(buffer.data(), static_cast<int>(n));
    buffer.resize(buffer.size() * 4);
  }
}

bool CListCtrl::SetItemData(int item, DWORD_PTR data) {
  LVITEMA i{};
  i.mask = LVIF_PARAM;
  i.iItem = item;
  i.lParam = static_cast<LPARAM>(data);
  return SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&i)) != 0;
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
  LVITEMA i{};
  i.mask = LVIF_PARAM;
  i.iItem = item;
  return SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&i)) ? static_cast<DWORD_PTR>(i.lParam) : 0;
}

bool CListCtrl::SetItemImage(int item, int image) {
  LVITEMA i{};
  i.mask = LVIF_IMAGE;
  i.iItem = item;
  i.iImage = image;
  return SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&i)) != 0;
}

int CListCtrl::GetItemImage(int item) const {
  LVITEMA i{};
  i.mask = LVIF_IMAGE;
  i.iItem = item;
  return SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&i)) ? i.iImage : -1;
}

int CListCtrl::GetNextItem(int start, int flags) const {
  return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(start), flags));
}

bool CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  LVITEMA i{};
  i.state = state;
  i.stateMask = mask;
  return SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&i)) != 0;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
  return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(item), mask));
}

HIMAGELIST CListCtrl::SetImageList(CImageList* list, int kind) {
  return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(kind),
                                                  reinterpret_cast<LPARAM>(list ? list->GetSafeHandle() : nullptr)));
}

bool CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
  return SendMessage(LVM_SORTITEMS, data, reinterpret_cast<LPARAM>(compare)) != 0;
}

DWORD CListCtrl::SetExtendedStyle(DWORD style) {
  return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
}

bool CListCtrl::SetCheck(int item, bool check) {
  return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}

bool CListCtrl::GetCheck(int item) const { return (GetItemState(item, LVIS_STATEIMAGEMASK) >> 12) == 2; }

int CListCtrl::GetColumnWidth(int column) const {
  return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
}

bool CListCtrl::SetColumnWidth(int column, int width) {
  return SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), width) != 0;
}

bool CListCtrl::EnsureVisible(int item, bool partialOk) {
  return SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOk) != 0;
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() {
  HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
  if (!header) return nullptr;
  if (auto* own = dynamic_cast<CHeaderCtrl*>(FromHandlePermanent(header))) return own;
  m_header.m_hWnd = header;  // borrowed, not bound
  return &m_header;
}

// ---- tool tip ------------------------------------------------------------

CToolTipCtrl::~CToolTipCtrl() {
  if (m_hWnd) DestroyWindow();
}

bool CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  const RECT none{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
  if (!CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | style, none, parent, 0))
    return false;
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return true;
}

namespace {

// The 9x-sized tool record: every comctl32 takes it.
TTTOOLINFOA ToolInfo(CWnd* wnd, UINT_PTR id, const CString* text) {
  TTTOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V1_SIZE;
  tool.hwnd = wnd ? wnd->m_hWnd : nullptr;
  tool.uId = id;
  tool.hinst = AfxGetResourceHandle();
  tool.lpszText = text ? const_cast<char*>(text->GetString()) : nullptr;
  return tool;
}

}  // namespace

bool CToolTipCtrl::AddTool(CWnd* wnd, const CString& text, const RECT* r, UINT_PTR id) {
  TTTOOLINFOA tool = ToolInfo(wnd, id, &text);
  if (r)
    tool.rect = *r;
  else if (wnd)
    wnd->GetClientRect(&tool.rect);
  return SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

void CToolTipCtrl::UpdateTipText(const CString& text, CWnd* wnd, UINT_PTR id) {
  TTTOOLINFOA tool = ToolInfo(wnd, id, &text);
  SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

CString CToolTipCtrl::GetToolText(CWnd* wnd, UINT_PTR id) const {
  char text[1024] = "";
  TTTOOLINFOA tool = ToolInfo(wnd, id, nullptr);
  tool.lpszText = text;
  SendMessage(TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
  return CString(text);
}

void CToolTipCtrl::RelayEvent(MSG* msg) {
  if (m_hWnd) SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
}
