#include "OptionsDlg.h"

#include "BirthdayDlg.h"
#include "BirthdayResource.h"
#include "MagnetWindow.h"

COptionsDlg::COptionsDlg(CWnd* parent) : CDialog(IDD_OPTIONS, parent) {}

const CMessageMap& COptionsDlg::Map() {
  static const CMessageMap map(&CDialog::Map(), {
      afxmsg::HelpInfo(&COptionsDlg::OnHelpInfo),
      afxmsg::ContextMenu(&COptionsDlg::OnContextMenu),
      afxmsg::Moving(&COptionsDlg::OnMoving),
      afxmsg::Size(&COptionsDlg::OnSize),
  });
  return map;
}

bool* COptionsDlg::FlagOf(int id) {
  switch (id) {
    case IDC_REGALLOWED: return &RegAllowed;
    case IDC_AUTORUN: return &AutorunSet;
    case IDC_CLOSEONAUTORUN: return &CloseOnAutoRun;
    case IDC_RUNONLYONCE: return &RunOnlyOnce;
    case IDC_JUSTLOOK: return &JustLookOption;
    case IDC_SAVESTANDARDFILE: return &SaveStandardFile;
    case IDC_SAVETOPMAGNET: return &SaveTopAndMagnet;
    case IDC_SAVEPOSITION: return &SavePosition;
    case IDC_ASSOCIATION: return &AssociationSet;
    case IDC_OKTOTRAY: return &OkToTray;
    default: return nullptr;
  }
}

// An enabled box shows its flag; a disabled one shows no check mark and
// keeps its flag for when it comes back.
void COptionsDlg::Show(int id, bool enabled) {
  CWnd* box = GetDlgItem(id);
  if (!box) return;
  box->EnableWindow(enabled);
  box->SendMessage(BM_SETCHECK, enabled && *FlagOf(id) ? BST_CHECKED : BST_UNCHECKED);
}

void COptionsDlg::ShowAutorunOptions() {
  for (int id : {IDC_CLOSEONAUTORUN, IDC_RUNONLYONCE, IDC_JUSTLOOK}) Show(id, RegAllowed && AutorunSet);
}

void COptionsDlg::ShowAll() {
  for (int id : {IDC_SAVETOPMAGNET, IDC_AUTORUN, IDC_ASSOCIATION, IDC_SAVESTANDARDFILE, IDC_SAVEPOSITION,
                 IDC_OKTOTRAY})
    Show(id, RegAllowed);
  ShowAutorunOptions();
}

BOOL COptionsDlg::OnInitDialog() {
  MagnetArmed = false;
  CDialog::OnInitDialog();
  SendDlgItemMessage(IDC_REGALLOWED, BM_SETCHECK, RegAllowed ? BST_CHECKED : BST_UNCHECKED);
  ShowAll();
  return TRUE;
}

bool COptionsDlg::OnWndMsg(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
    const int id = LOWORD(wp);
    if (bool* flag = FlagOf(id)) {
      *flag = SendDlgItemMessage(id, BM_GETCHECK) == BST_CHECKED;
      if (id == IDC_REGALLOWED) ShowAll();
      if (id == IDC_AUTORUN) ShowAutorunOptions();
      *result = 0;
      return true;
    }
  }
  return CDialog::OnWndMsg(message, wp, lp, result);
}

BOOL COptionsDlg::OnHelpInfo(HELPINFO*) {
  ShowHelpOrAbout(this, HelpPath, "103 - options.htm>Main", 0, false);
  return TRUE;
}

void COptionsDlg::OnMoving(UINT, RECT* r) { MagnetMove(*this, *this, r); }

void COptionsDlg::OnSize(UINT, int, int) {
  Default();
  MagnetSize(*this, *this);
}
