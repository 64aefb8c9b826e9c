#include "ImExportDlg.h"

#include "AfxDlgs.h"
#include "BirthdayDlg.h"
#include "BirthdayResource.h"
#include "MagnetWindow.h"

namespace {

CString Describe(const CPerson& p) { return p.Name + " - " + p.Event + " - " + p.DateText; }

}  // namespace

CImExportDlg::CImExportDlg(CWnd* parent) : CDialog(IDD_IMEXPORT, parent) {}

const CMessageMap& CImExportDlg::Map() {
  static const CMessageMap map(&CDialog::Map(), {
      afxmsg::Command(IDC_SELECTALL, &CImExportDlg::OnSelectAll),
      afxmsg::Command(IDC_SELECTNONE, &CImExportDlg::OnSelectNone),
      afxmsg::Command(IDC_SYNCHRONIZE, &CImExportDlg::Synchronize),
      afxmsg::Moving(&CImExportDlg::OnMoving),
      afxmsg::Size(&CImExportDlg::OnSize),
      afxmsg::HelpInfo(&CImExportDlg::OnHelpInfo),
  });
  return map;
}

void CImExportDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_PERSONS, PersonList);
  DDX_Control(dx, IDC_TITLE, TitleEdit);
  DDX_Control(dx, IDC_AUTHOR, AuthorEdit);
  DDX_Control(dx, IDC_VERSION, VersionEdit);
}

BOOL CImExportDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  MagnetArmed = false;
  PersonList.SetColumns(LoadText(111) + ",180;" + LoadText(110) + ",110;" + LoadText(112) + ",70;num,0");
  PersonList.SetExtendedStyle(PersonList.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  PersonList.LoadColumnWidths();
  if (ImportMode) {
    const CString filter = LoadText(143), title = LoadText(139), folder = ProgramPath();
    CFileDialog dialog(true, "*.bdf", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter.GetString(), this);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    dialog.m_ofn.lpstrTitle = title.GetString();
    // A cancelled or refused import ends the dialog as Cancel once it shows.
    if (dialog.DoModal() != IDOK || !ImportFile || !ImportFile(File, dialog.GetPathName())) {
      SendMessage(WM_CLOSE);
    } else {
      FillList();
      GetDlgItem(IDC_SYNCHRONIZE)->ShowWindow(SW_SHOW);
    }
    SetWindowText(LoadText(140));
    for (CEdit* field : {&TitleEdit, &AuthorEdit, &VersionEdit}) field->SetReadOnly(true);
  } else {
    FillList();
    SetWindowText(LoadText(141));
  }
  SnapDistance = 20;
  MagnetArmed = false;
  return TRUE;
}

void CImExportDlg::FillList() {
  PersonList.DeleteAllRows();
  for (int i = 0; i <= File.LastIndex; ++i) {
    const CPerson& p = File.Persons[static_cast<size_t>(i)];
    // The person a damaged file's read stopped at, or one without a date,
    // could neither be shown nor written: it is not offered.
    if (!p.HasReadableDate()) continue;
    CString index;
    index.Format("%d", i);
    const int row = PersonList.AddRow(-1, {p.Name, p.Event, p.DateText, index});
    if (row >= 0) PersonList.SetCheck(row, false);
  }
  AuthorEdit.SetWindowText(File.Author);
  TitleEdit.SetWindowText(File.Title);
  VersionEdit.SetWindowText(File.Version);
}

int CImExportDlg::PersonOfRow(int row) const {
  const auto& texts = PersonList.GetRowTexts(row);
  if (texts.size() < 4) return -1;
  const int index = LeadingInt(texts[3].Str());
  return index >= 0 && index <= File.LastIndex ? index : -1;
}

void CImExportDlg::TickAll(bool tick) {
  for (int row = 0; row < PersonList.GetItemCount(); ++row) PersonList.SetCheck(row, tick);
}

void CImExportDlg::Synchronize() {
  for (int row = 0; row < PersonList.GetItemCount(); ++row) {
    const int index = PersonOfRow(row);
    if (index < 0) continue;
    const CPerson& p = File.Persons[static_cast<size_t>(index)];
    const CPerson* known = nullptr;
    if (OpenFile)
      for (int i = 0; i <= OpenFile->LastIndex && !known; ++i) {
        const CPerson& q = OpenFile->Persons[static_cast<size_t>(i)];
        if (q.Name.CompareNoCase(p.Name) == 0 && q.Event.CompareNoCase(p.Event) == 0) known = &q;
      }
    bool tick = true;
    if (known && known->DateText == p.DateText) {
      tick = false;
    } else if (known) {
      CString text;
      text.Format(LoadText(147).GetString(), Describe(*known).GetString(), Describe(p).GetString());
      tick = AfxShowPrompt(text, kBirthdayCaption, PromptYesNo | PromptIconQuestion, PromptOwner::Window, m_hWnd) ==
             PromptAnswerYes;
    }
    PersonList.SetCheck(row, tick);
  }
}

void CImExportDlg::OnOK() {
  for (int row = 0; row < PersonList.GetItemCount(); ++row) {
    const int index = PersonOfRow(row);
    if (index >= 0) File.Persons[static_cast<size_t>(index)].Selected = PersonList.GetCheck(row);
  }
  File.Author = AuthorEdit.GetWindowText();
  File.Title = TitleEdit.GetWindowText();
  File.Version = VersionEdit.GetWindowText();
  EndDialog(IDOK);
}

BOOL CImExportDlg::OnHelpInfo(HELPINFO*) {
  ShowHelpOrAbout(this, HelpPath, ImportMode ? "104 - import.htm>Main" : "105 - export.htm>Main", 0, false);
  return TRUE;
}

void CImExportDlg::OnMoving(UINT, RECT* r) { MagnetMove(*this, *this, r); }

void CImExportDlg::OnSize(UINT, int, int) {
  Default();
  MagnetSize(*this, *this);
}
