// The options dialog: ten check boxes for the settings kept in the
// registry, the sub-options shown only while the option above them is on.
#pragma once

#include "AfxCtrl.h"
#include "MagnetBorder.h"

class COptionsDlg : public CDialog, public CMagnetBorder {
 public:
  explicit COptionsDlg(CWnd* parent = nullptr);

  bool RegAllowed = false, AssociationSet = false, AutorunSet = false, SaveTopAndMagnet = false,
       SavePosition = false, SaveStandardFile = false, CloseOnAutoRun = false, RunOnlyOnce = false,
       OkToTray = false, JustLookOption = false;
  CString RunOnceDate;
  CString HelpPath;
  bool StayOnTop = false;

  static const CMessageMap& Map();
  const CMessageMap* GetMessageMap() const override { return &Map(); }
  bool OnWndMsg(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) override;

 protected:
  BOOL OnInitDialog() override;

 private:
  bool* FlagOf(int id);
  void Show(int id, bool enabled);
  void ShowAll();
  void ShowAutorunOptions();
  BOOL OnHelpInfo(HELPINFO*);
  void OnContextMenu(CWnd*, CPoint) {}
  void OnMoving(UINT side, RECT* r);
  void OnSize(UINT type, int cx, int cy);
};
