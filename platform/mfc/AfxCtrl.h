// The standard and common controls of the MFC-style layer: each one a CWnd
// whose calls are the control's messages.
#pragma once

#include "AfxArchive.h"
#include "AfxWin.h"

class CButton : public CWnd {
 public:
  void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  void SetButtonStyle(UINT style, bool redraw = true) { SendMessage(BM_SETSTYLE, style, redraw); }
  UINT GetButtonStyle() const { return GetStyle() & 0xFF; }
};

class CEdit : public CWnd {
 public:
  void LimitText(int chars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(chars)); }
  void SetSel(int start, int end, bool noScroll = false);
  void GetSel(int& start, int& end) const;
  bool SetReadOnly(bool readOnly = true) { return SendMessage(EM_SETREADONLY, readOnly) != 0; }
  void ReplaceSel(const CString& text, bool canUndo = false);
  void ScrollCaret() { SendMessage(EM_SCROLLCARET); }
};

class CStatic : public CWnd {};

class CComboBox : public CWnd {
 public:
  int AddString(const CString& text);
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  // The first entry after `after` (-1: from the start) that begins with
  // `prefix`, letter case aside; CB_ERR when none does.
  int FindString(int after, const CString& prefix) const;
  CString GetLBText(int index) const;
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
};

class CHeaderCtrl : public CWnd {
 public:
  int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
  bool GetItem(int index, HDITEMA* item) const;
  bool SetItem(int index, HDITEMA* item);
  // An owner-drawn item, reached by the WM_DRAWITEM the header sends.
  virtual void DrawItem(DRAWITEMSTRUCT*) {}
  virtual void Serialize(CArchive&) {}
  bool OnChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) override;
};

class CListCtrl : public CWnd {
 public:
  int InsertColumn(int column, const CString& heading, int format = LVCFMT_LEFT, int width = -1,
                   int subItem = -1);
  int InsertItem(int item, const CString& text, int image = -1);
  bool SetItemText(int item, int subItem, const CString& text);
  CString GetItemText(int item, int subItem) const;
  bool SetItemData(int item, DWORD_PTR data);
  DWORD_PTR GetItemData(int item) const;
  bool SetItemImage(int item, int image);
  int GetItemImage(int item) const;
  bool DeleteItem(int item) { return SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(item)) != 0; }
  bool DeleteAllItems() { return SendMessage(LVM_DELETEALLITEMS) != 0; }
  int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
  int GetNextItem(int start, int flags) const;
  bool SetItemState(int item, UINT state, UINT mask);
  UINT GetItemState(int item, UINT mask) const;
  HIMAGELIST SetImageList(CImageList* list, int kind);
  bool SortItems(PFNLVCOMPARE compare, DWORD_PTR data);
  DWORD SetExtendedStyle(DWORD style);
  DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
  // The check box of a list with LVS_EX_CHECKBOXES: state image 2 checked,
  // 1 clear.
  bool SetCheck(int item, bool check = true);
  bool GetCheck(int item) const;
  int GetColumnWidth(int column) const;
  bool SetColumnWidth(int column, int width);
  bool EnsureVisible(int item, bool partialOk = false);
  // The list's own header window (borrowed).
  CHeaderCtrl* GetHeaderCtrl();

 private:
  CHeaderCtrl m_header;
};

class CToolTipCtrl : public CWnd {
 public:
  ~CToolTipCtrl() override;
  bool Create(CWnd* parent, DWORD style = 0);
  // A tool over `r` of `wnd`'s client area (its whole client area when
  // `r` is null), known by `id`.
  bool AddTool(CWnd* wnd, const CString& text, const RECT* r = nullptr, UINT_PTR id = 0);
  void UpdateTipText(const CString& text, CWnd* wnd, UINT_PTR id = 0);
  void RelayEvent(MSG* msg);
  void Activate(bool activate) { SendMessage(TTM_ACTIVATE, activate); }
  CString GetToolText(CWnd* wnd, UINT_PTR id) const;
};
