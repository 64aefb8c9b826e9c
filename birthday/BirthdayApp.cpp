#include "BirthdayApp.h"

#include "AfxDlgs.h"
#include "BirthdayDlg.h"
#include "CsvOptionsDlg.h"
#include "EditDlg.h"

CBirthdayApp::CBirthdayApp() : CWinApp("TQ birthday reminder") {
  // Saved list layouts would live beside the settings.
  SetRegistryKey("Nightloom");
  m_pszProfileName = "BirthdayReminder";
}

BOOL CBirthdayApp::InitInstance() {
  SetCsvOptionsAsker(AskCsvOptions);
  AfxEnableControlContainer();
  CBirthdayDlg dlg;
  dlg.RunEditDialog = RunEditDialogFor;
  m_pMainWnd = &dlg;
  dlg.DoModal();
  m_pMainWnd = nullptr;
  m_exitCode = 0;
  // The dialog has closed: the program ends without a message loop.
  return FALSE;
}

const std::vector<CAppCommand>& CBirthdayApp::GetCommandMap() const {
  static const std::vector<CAppCommand> map = {{ID_HELP, &CWinApp::OnHelp}};
  return map;
}

int CBirthdayApp::ExitInstance() {
  AfxComEnd();
  return CWinApp::ExitInstance();
}
