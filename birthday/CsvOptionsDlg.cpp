#include "CsvOptionsDlg.h"

#include "BirthdayDlg.h"
#include "BirthdayResource.h"

CCsvOptionsDlg::CCsvOptionsDlg(CWnd* parent) : CDialog(IDD_CSVOPTIONS, parent) {}

const CMessageMap& CCsvOptionsDlg::Map() {
  static const CMessageMap map(&CDialog::Map(), {
      afxmsg::Control(CBN_SELCHANGE, IDC_DATECOLUMN, &CCsvOptionsDlg::DetectDateFormat),
  });
  return map;
}

void CCsvOptionsDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_NAME1, Name1);
  DDX_Control(dx, IDC_NAME2, Name2);
  DDX_Control(dx, IDC_NAME3, Name3);
  DDX_Control(dx, IDC_EVENTCOLUMN, EventColumnBox);
  DDX_Control(dx, IDC_DATECOLUMN, DateColumnBox);
  DDX_Control(dx, IDC_DATEFORMAT, DateFormatBox);
}

BOOL CCsvOptionsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_CSVFILE, FileName);
  Reader.Lines = SourceLines;
  Reader.Prepare();
  Reader.ReadFirst();
  const std::vector<CString> headings = Reader.Fields;
  for (CComboBox* box : {&Name2, &Name3, &EventColumnBox}) box->AddString("[none]");
  for (const CString& heading : headings)
    for (CComboBox* box : {&Name1, &Name2, &Name3, &EventColumnBox, &DateColumnBox}) box->AddString(heading);
  Name1.SetCurSel(0);
  Name2.SetCurSel(0);
  Name3.SetCurSel(0);
  EventColumnBox.SetCurSel(2);
  DateColumnBox.SetCurSel(3);

  // The usual headings, each the first entry that begins with the word.
  auto pick = [](CComboBox& box, const char* word) {
    const int found = box.FindString(-1, word);
    if (found != CB_ERR) box.SetCurSel(found);
    return found != CB_ERR;
  };
  if (pick(Name1, "Anrede")) {
    pick(Name2, "Vorname");
    pick(Name3, "Nachname");
  } else if (pick(Name1, "Title")) {
    pick(Name2, "First Name");
    pick(Name3, "Last Name");
  } else {
    pick(Name1, "Name");
  }
  if (!pick(EventColumnBox, "Event")) {
    EventColumnBox.SetCurSel(0);
    SetDlgItemText(IDC_FIXEDEVENT, "birthday");
  }
  if (!pick(DateColumnBox, "Geburtstag") && !pick(DateColumnBox, "Birthday")) pick(DateColumnBox, "Date");
  DetectDateFormat();
  return TRUE;
}

void CCsvOptionsDlg::DetectDateFormat() {
  if (Reader.Lines.empty()) return;
  const CDateFormatGuess guess = ::DetectDateFormat(Reader, DateColumnBox.GetCurSel());
  DateFormatBox.ResetContent();
  for (const CString& entry : guess.Entries) DateFormatBox.AddString(entry);
  DateFormatBox.SetCurSel(guess.Selected);
  auto tell = [&](unsigned id) {
    AfxShowPrompt(LoadText(id), kBirthdayCaption, PromptIconInformation, PromptOwner::Window, m_hWnd);
  };
  if (guess.Uncertain) tell(157);
  if (guess.NoDates) tell(156);
}

void CCsvOptionsDlg::OnOK() {
  DateColumn = DateColumnBox.GetCurSel();
  const int format = DateFormatBox.GetCurSel();
  // Without a format the date column cannot be read.
  if (format < 0) {
    AfxShowPrompt(LoadText(156), kBirthdayCaption, PromptIconInformation, PromptOwner::Window, m_hWnd);
    return;
  }
  DateFormat = DateFormatBox.GetLBText(format);
  EventColumn = EventColumnBox.GetCurSel() - 1;
  FixedEvent = EventColumn >= 0 ? CString() : GetDlgItemText(IDC_FIXEDEVENT);
  NameColumn1 = Name1.GetCurSel();
  NameColumn2 = Name2.GetCurSel() - 1;
  NameColumn3 = Name3.GetCurSel() - 1;
  IncludeUndated = SendDlgItemMessage(IDC_UNDATED, BM_GETCHECK) == BST_CHECKED;
  EndDialog(IDOK);
}

bool AskCsvOptions(CCsvImportOptions& options) {
  CCsvOptionsDlg dlg;
  dlg.FileName = options.FileName;
  dlg.SourceLines = options.SourceLines;
  if (dlg.DoModal() != IDOK) return false;
  options.NameColumn1 = dlg.NameColumn1;
  options.NameColumn2 = dlg.NameColumn2;
  options.NameColumn3 = dlg.NameColumn3;
  options.EventColumn = dlg.EventColumn;
  options.DateColumn = dlg.DateColumn;
  options.FixedEvent = dlg.FixedEvent;
  options.DateFormat = dlg.DateFormat;
  options.IncludeUndated = dlg.IncludeUndated;
  return true;
}
