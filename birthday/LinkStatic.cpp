#include "LinkStatic.h"

#include "AfxDlgs.h"
#include "ControlText.h"

const CMessageMap& CLinkStatic::Map() {
  static const CMessageMap map(&CStatic::Map(), {
      afxmsg::CtlColorReflect(&CLinkStatic::CtlColor),
      afxmsg::SetCursor(&CLinkStatic::OnSetCursor),
      afxmsg::MouseMove(&CLinkStatic::OnMouseMove),
      afxmsg::Timer(&CLinkStatic::OnTimer),
      afxmsg::ControlReflect(STN_CLICKED, &CLinkStatic::OnClicked),
      afxmsg::EraseBkgnd(&CLinkStatic::OnEraseBkgnd),
  });
  return map;
}

void CLinkStatic::PreSubclassWindow() {
  CStatic::PreSubclassWindow();
  ModifyStyle(0, SS_NOTIFY);
  const CString text = GetWindowText();
  if (Address.IsEmpty()) Address = text;
  if (text.IsEmpty()) SetWindowText(Address);

  HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (!font) font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  LOGFONTA logFont{};
  GetObjectA(font, sizeof logFont, &logFont);
  PlainFont.CreateFontIndirect(&logFont);
  logFont.lfUnderline = TRUE;
  UnderlinedFont.CreateFontIndirect(&logFont);

  LoadHandCursor();
  FitToText();
  SetUnderlineMode(-1);
  if (ToolTip.Create(this)) ToolTip.AddTool(this, Address, nullptr, 1);
}

void CLinkStatic::SetAddress(const CString& address) {
  Address = address;
  if (!m_hWnd) return;
  FitToText();
  ToolTip.UpdateTipText(Address, this, 1);
}

void CLinkStatic::MarkVisited(bool visited) {
  Visited = visited;
  if (m_hWnd) Invalidate();
}

void CLinkStatic::SetUnderlineMode(int mode) {
  UnderlineMode = mode;
  if (!m_hWnd) return;
  const bool underline = mode == 1 || (mode == -1 && PointerInside);
  SetFont(underline ? &UnderlinedFont : &PlainFont);
}

void CLinkStatic::FitToText() {
  if (!AutoSize || !m_hWnd) return;
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  CWnd* parent = GetParent();
  if (parent) parent->ScreenToClient(&window);
  CSize text;
  {
    CClientDC dc(this);
    const HGDIOBJ old = dc.SelectObject(&UnderlinedFont);
    text = dc.GetTextExtent(GetWindowText());
    dc.SelectObject(old);
  }
  const int width = text.cx + (window.Width() - client.Width());
  const int height = text.cy + (window.Height() - client.Height());
  const DWORD style = GetStyle();
  CRect r = window;
  if (style & SS_CENTERIMAGE) {
    r.top += (window.Height() - height) / 2;
  }
  r.bottom = r.top + height;
  const DWORD align = style & SS_TYPEMASK;
  if (align == SS_CENTER) {
    r.left += (window.Width() - width) / 2;
    r.right = r.left + width;
  } else if (align == SS_RIGHT) {
    r.left = r.right - width;
  } else {
    r.right = r.left + width;
  }
  SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

HBRUSH CLinkStatic::CtlColor(CDC* dc, UINT) {
  dc->SetTextColor(PointerInside ? HoverColour : Visited ? VisitedColour : LinkColour);
  dc->SetBkMode(TRANSPARENT);
  return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
}

BOOL CLinkStatic::OnEraseBkgnd(CDC* dc) {
  CRect r;
  GetClientRect(&r);
  dc->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

BOOL CLinkStatic::OnSetCursor(CWnd*, UINT, UINT) {
  if (!HandCursor) return static_cast<BOOL>(Default());
  ::SetCursor(HandCursor);
  return TRUE;
}

void CLinkStatic::OnMouseMove(UINT, CPoint) {
  if (!PointerInside) {
    PointerInside = true;
    if (UnderlineMode == -1) SetFont(&UnderlinedFont);
    Invalidate();
    SetTimer(static_cast<UINT_PTR>(TimerId), 100);
  }
  Default();
}

void CLinkStatic::OnTimer(UINT_PTR id) {
  if (id != static_cast<UINT_PTR>(TimerId)) {
    Default();
    return;
  }
  const DWORD pos = GetMessagePos();
  POINT p{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
  ScreenToClient(&p);
  CRect client;
  GetClientRect(&client);
  if (client.PtInRect(p)) return;
  PointerInside = false;
  KillTimer(static_cast<UINT_PTR>(TimerId));
  if (UnderlineMode != 1) SetFont(&PlainFont);
  client.bottom += 10;
  InvalidateRect(&client);
}

BOOL CLinkStatic::PreTranslateMessage(MSG* msg) {
  if (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST) ToolTip.RelayEvent(msg);
  return CStatic::PreTranslateMessage(msg);
}

bool CLinkStatic::DestroyWindow() {
  if (m_hWnd) KillTimer(static_cast<UINT_PTR>(TimerId));
  return CStatic::DestroyWindow();
}

void CLinkStatic::OnClicked() {
  PointerInside = false;
  const INT_PTR result = OpenAddress(Address, SW_SHOWNORMAL);
  if (result > 32) {
    MarkVisited(true);
    return;
  }
  AfxMessageBeep(MB_ICONEXCLAMATION);
  ShowOpenError(result);
}

void CLinkStatic::ShowOpenError(INT_PTR result) {
  // Owned by the link's own window (the about box), which the message then
  // holds; the main window below is disabled while that one runs.
  const CWinApp* app = AfxGetApp();
  AfxShowPrompt(OpenErrorText(static_cast<int>(result)), app ? app->m_pszAppName : CString(), MB_ICONEXCLAMATION,
                PromptOwner::Window, ::GetAncestor(m_hWnd, GA_ROOT));
}

void CLinkStatic::LoadHandCursor() {
  if (HandCursor) return;
  // The help viewer's hand, read from its file as data (its code is never
  // loaded); the system's own hand when the file is missing.
  char folder[MAX_PATH] = "";
  GetWindowsDirectoryA(folder, MAX_PATH);
  const CString path = CString(folder) + "\\winhlp32.exe";
  if (HMODULE module = LoadLibraryExA(path.GetString(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
    if (HCURSOR cursor = LoadCursorA(module, MAKEINTRESOURCEA(106))) HandCursor = CopyCursor(cursor);
    FreeLibrary(module);
  }
  if (!HandCursor) HandCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32649));  // IDC_HAND
}

namespace {

// The default value of a key under the classes root, or empty.
CString ClassesRootDefault(const CString& key) {
  char value[MAX_PATH + 1] = "";
  LONG size = sizeof value;
  if (RegQueryValueA(HKEY_CLASSES_ROOT, key.GetString(), value, &size) != ERROR_SUCCESS) return CString();
  value[MAX_PATH] = '\0';
  return CString(value);
}

}  // namespace

INT_PTR CLinkStatic::OpenAddress(const CString& address, int show) {
  const INT_PTR result = AfxShellExecute(nullptr, "open", address, CString(), CString(), show);
  if (result > 32) return result;
  const CString fileClass = ClassesRootDefault(".htm");
  if (fileClass.IsEmpty()) return result;
  const CString command = ClassesRootDefault(fileClass + "\\shell\\open\\command");
  if (command.IsEmpty()) return result;
  return AfxWinExec(OpenCommandFor(command, address), show);
}
