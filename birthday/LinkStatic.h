// A static text that looks and acts like a link: coloured, underlined while
// the pointer is over it, a hand cursor, a tool tip with its address, and a
// click that opens the address with the shell.
#pragma once

#include "AfxCtrl.h"

class CLinkStatic : public CStatic {
 public:
  COLORREF LinkColour = RGB(0, 0, 238);
  COLORREF VisitedColour = RGB(85, 26, 139);
  COLORREF HoverColour = RGB(255, 0, 0);
  bool PointerInside = false;
  bool Visited = false;
  // 1 always underlined, 0 never, -1 while the pointer is over it.
  int UnderlineMode = -1;
  bool AutoSize = true;
  CString Address;
  CFont UnderlinedFont;
  CFont PlainFont;
  HCURSOR HandCursor = nullptr;
  CToolTipCtrl ToolTip;
  int TimerId = 100;

  void SetAddress(const CString& address);
  void MarkVisited(bool visited);
  void SetUnderlineMode(int mode);
  // Asks the shell to open `address`, falling back to the registered web
  // browser's command line; the shell's result (above 32 is success).
  static INT_PTR OpenAddress(const CString& address, int show);

  BOOL PreTranslateMessage(MSG* msg) override;
  bool DestroyWindow() override;

  static const CMessageMap& Map();
  const CMessageMap* GetMessageMap() const override { return &Map(); }

 protected:
  void PreSubclassWindow() override;

 private:
  void FitToText();
  void LoadHandCursor();
  void ShowOpenError(INT_PTR result);
  HBRUSH CtlColor(CDC* dc, UINT control);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  void OnMouseMove(UINT flags, CPoint point);
  void OnTimer(UINT_PTR id);
  void OnClicked();
  BOOL OnEraseBkgnd(CDC* dc);
};
