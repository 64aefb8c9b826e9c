#include "AfxGdi.h"

#include "AfxWin.h"

void CGdiObject::Attach(HGDIOBJ object, bool owned) {
  if (object == m_hObject) {
    m_owned = m_owned || owned;
    return;
  }
  DeleteObject();
  m_hObject = object;
  m_owned = owned;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ object = m_hObject;
  m_hObject = nullptr;
  m_owned = false;
  return object;
}

bool CGdiObject::CreateStockObject(int index) {
  Attach(GetStockObject(index), false);
  return m_hObject != nullptr;
}

bool CGdiObject::DeleteObject() {
  if (!m_hObject) return false;
  const bool deleted = m_owned && ::DeleteObject(m_hObject) != 0;
  m_hObject = nullptr;
  m_owned = false;
  return deleted;
}

bool CPen::CreatePen(int style, int width, COLORREF colour) {
  Attach(::CreatePen(style, width, colour));
  return m_hObject != nullptr;
}

bool CBrush::CreateSolidBrush(COLORREF colour) {
  Attach(::CreateSolidBrush(colour));
  return m_hObject != nullptr;
}

bool CFont::CreateFontIndirect(const LOGFONTA* font) {
  Attach(CreateFontIndirectA(font));
  return m_hObject != nullptr;
}

bool CFont::GetLogFont(LOGFONTA* font) const {
  return m_hObject && GetObjectA(m_hObject, sizeof(LOGFONTA), font) != 0;
}

bool CRgn::CreateRectRgnIndirect(const RECT* r) {
  Attach(::CreateRectRgnIndirect(r));
  return m_hObject != nullptr;
}

// ---- device contexts -----------------------------------------------------

HDC CDC::Detach() {
  HDC dc = m_hDC;
  m_hDC = nullptr;
  return dc;
}

bool CDC::DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon) != 0; }

int CDC::DrawText(const CString& text, RECT* r, UINT format) {
  return DrawTextA(m_hDC, text.GetString(), text.GetLength(), r, format);
}

void CDC::FillSolidRect(const RECT* r, COLORREF colour) {
  const COLORREF old = ::SetBkColor(m_hDC, colour);
  ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, r, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, old);
}

CPoint CDC::MoveTo(int x, int y) {
  POINT old{};
  MoveToEx(m_hDC, x, y, &old);
  return old;
}

bool CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y) != 0; }

int CDC::IntersectClipRect(const RECT* r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }

int CDC::SelectClipRgn(CRgn* region) {
  return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(region->GetSafeHandle()) : nullptr);
}

HGDIOBJ CDC::SelectObject(CGdiObject* object) { return SelectObject(object ? object->GetSafeHandle() : nullptr); }

HGDIOBJ CDC::SelectObject(HGDIOBJ object) { return object ? ::SelectObject(m_hDC, object) : nullptr; }

int CDC::SelectStockObject(int index) { return ::SelectObject(m_hDC, GetStockObject(index)) != nullptr; }

CSize CDC::GetTextExtent(const CString& text) const {
  SIZE size{};
  GetTextExtentPoint32A(m_hDC, text.GetString(), text.GetLength(), &size);
  return size;
}

COLORREF CDC::SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
COLORREF CDC::SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }
int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
int CDC::SaveDC() { return ::SaveDC(m_hDC); }
bool CDC::RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved) != 0; }

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { m_hDC = BeginPaint(m_hWnd, &m_ps); }
CPaintDC::~CPaintDC() { EndPaint(m_hWnd, &m_ps); }

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { m_hDC = GetDC(m_hWnd); }
CClientDC::~CClientDC() { ReleaseDC(m_hWnd, m_hDC); }

// ---- menus ---------------------------------------------------------------

CMenu::~CMenu() {
  if (m_owned && m_hMenu) DestroyMenu(m_hMenu);
}

bool CMenu::CreatePopupMenu() {
  Attach(::CreatePopupMenu(), true);
  return m_hMenu != nullptr;
}

bool CMenu::AppendMenu(UINT flags, UINT_PTR id, const char* text) {
  return AppendMenuA(m_hMenu, flags, id, text) != 0;
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable) {
  return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, enable));
}

DWORD CMenu::CheckMenuItem(UINT item, UINT check) { return ::CheckMenuItem(m_hMenu, item, check); }

UINT CMenu::GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }

int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }

CString CMenu::GetMenuString(UINT item, UINT flags) const {
  char text[256] = "";
  GetMenuStringA(m_hMenu, item, text, sizeof text, flags);
  return CString(text);
}

// ---- image lists ---------------------------------------------------------

bool CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  DeleteImageList();
  m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
  return m_hImageList != nullptr;
}

int CImageList::Add(HICON icon) { return ImageList_AddIcon(m_hImageList, icon); }

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }

bool CImageList::DeleteImageList() {
  if (!m_hImageList) return false;
  ImageList_Destroy(m_hImageList);
  m_hImageList = nullptr;
  return true;
}
