// Geometry, device contexts and drawing objects of the MFC-style window
// layer: thin owners of GDI handles that free what they created and never
// free what they only borrowed (stock objects, a window's font).
#pragma once

#include "win32/afxwin32.h"

#include "AfxString.h"

class CWnd;

struct CPoint : POINT {
  CPoint() : POINT{0, 0} {}
  CPoint(int x0, int y0) : POINT{x0, y0} {}
  CPoint(POINT p) : POINT(p) {}
  // A point packed in a message's lParam (signed 16-bit halves).
  explicit CPoint(LPARAM lp) : POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))} {}
};

struct CSize : SIZE {
  CSize() : SIZE{0, 0} {}
  CSize(int cx0, int cy0) : SIZE{cx0, cy0} {}
  CSize(SIZE s) : SIZE(s) {}
};

struct CRect : RECT {
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CPoint TopLeft() const { return {left, top}; }
  bool PtInRect(POINT p) const { return ::PtInRect(this, p) != 0; }
  bool IsRectEmpty() const { return ::IsRectEmpty(this) != 0; }
  void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
  void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
  void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
  operator RECT*() { return this; }
  operator const RECT*() const { return this; }
  bool operator==(const CRect& o) const { return ::EqualRect(this, &o) != 0; }
};

// A GDI object owned by this wrapper unless it was attached as borrowed.
class CGdiObject {
 public:
  CGdiObject() = default;
  virtual ~CGdiObject() { DeleteObject(); }
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  // Takes `object` into ownership (or only borrows it).
  void Attach(HGDIOBJ object, bool owned = true);
  HGDIOBJ Detach();
  // A stock object is borrowed: it is never deleted.
  bool CreateStockObject(int index);
  bool DeleteObject();

 protected:
  HGDIOBJ m_hObject = nullptr;
  bool m_owned = false;
};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
  bool CreatePen(int style, int width, COLORREF colour);
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
  bool CreateSolidBrush(COLORREF colour);
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CFont : public CGdiObject {
 public:
  bool CreateFontIndirect(const LOGFONTA* font);
  bool GetLogFont(LOGFONTA* font) const;
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CRgn : public CGdiObject {
 public:
  bool CreateRectRgnIndirect(const RECT* r);
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};

// A device context. The base class only borrows its handle; CPaintDC and
// CClientDC get and give back their own.
class CDC {
 public:
  CDC() = default;
  explicit CDC(HDC dc) : m_hDC(dc) {}
  virtual ~CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }
  void Attach(HDC dc) { m_hDC = dc; }
  HDC Detach();

  bool DrawIcon(int x, int y, HICON icon);
  int DrawText(const CString& text, RECT* r, UINT format);
  void FillSolidRect(const RECT* r, COLORREF colour);
  CPoint MoveTo(int x, int y);
  bool LineTo(int x, int y);
  int IntersectClipRect(const RECT* r);
  int SelectClipRgn(CRgn* region);
  // Returns the object it replaced, as a raw handle to put back.
  HGDIOBJ SelectObject(CGdiObject* object);
  HGDIOBJ SelectObject(HGDIOBJ object);
  int SelectStockObject(int index);
  CSize GetTextExtent(const CString& text) const;
  COLORREF SetTextColor(COLORREF colour);
  COLORREF SetBkColor(COLORREF colour);
  int SetBkMode(int mode);
  int SaveDC();
  bool RestoreDC(int saved);

 protected:
  HDC m_hDC = nullptr;
};

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps{};

 private:
  HWND m_hWnd;
};

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 private:
  HWND m_hWnd;
};

// A menu the wrapper borrows (the system menu) or owns (one it created).
class CMenu {
 public:
  CMenu() = default;
  ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU GetSafeHmenu() const { return m_hMenu; }
  void Attach(HMENU menu, bool owned) { m_hMenu = menu; m_owned = owned; }
  bool CreatePopupMenu();
  bool AppendMenu(UINT flags, UINT_PTR id = 0, const char* text = nullptr);
  // The previous state, or -1 when the item does not exist.
  UINT EnableMenuItem(UINT item, UINT enable);
  DWORD CheckMenuItem(UINT item, UINT check);
  UINT GetMenuState(UINT item, UINT flags) const;
  int GetMenuItemCount() const;
  CString GetMenuString(UINT item, UINT flags) const;

 private:
  HMENU m_hMenu = nullptr;
  bool m_owned = false;
};

// 16x16 (or other) images with masks for list views.
class CImageList {
 public:
  CImageList() = default;
  ~CImageList() { DeleteImageList(); }
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  bool Create(int cx, int cy, UINT flags, int initial, int grow);
  int Add(HICON icon);
  int GetImageCount() const;
  bool DeleteImageList();
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  operator HIMAGELIST() const { return m_hImageList; }

 private:
  HIMAGELIST m_hImageList = nullptr;
};
