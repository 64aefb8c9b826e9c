#include "EditDlg.h"

#include "BirthdayResource.h"
#include "ImExportDlg.h"
#include "MagnetWindow.h"
#include "AfxDlgs.h"

namespace {

constexpr UINT kGreetMessage = WM_APP + 1;
constexpr const char* kSeparators = " -+:;!\"&$()=?*~#,./|<>";
// The columns of the person list; "num" holds the person's index.
enum Column { ColDays, ColYear, ColName, ColEvent, ColDate, ColNum };

CString Number(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}

bool ValidYear(const CString& year) {
  if (year == "?" || year == "??" || year == "???" || year == "????") return true;
  // The number printed back must be the text itself: no blanks, signs or
  // leading zeros, and not empty.
  if (year.IsEmpty() || year.GetLength() > 9) return false;
  for (char c : year.Str())
    if (c < '0' || c > '9') return false;
  return Number(LeadingInt(year.Str())) == year;
}

}  // namespace

CEditDlg::CEditDlg(CWnd* parent) : CDialog(IDD_EDIT, parent) {
  ImportFile = [](CBirthdayFile& file, const CString& path) { return file.ImportFile(path); };
}

const CMessageMap& CEditDlg::Map() {
  static const CMessageMap map(&CDialog::Map(), {
      afxmsg::Message(kGreetMessage, &CEditDlg::OnGreet),
      afxmsg::Command(IDC_ADD, &CEditDlg::OnAdd),
      afxmsg::Command(IDC_CHANGE, &CEditDlg::OnChange),
      afxmsg::Command(IDC_DELETE, &CEditDlg::OnDelete),
      afxmsg::Command(IDC_DELETEALL, &CEditDlg::OnDeleteAll),
      afxmsg::Command(IDC_RELOAD, &CEditDlg::OnReload),
      afxmsg::Command(IDC_IMPORT, &CEditDlg::OnImport),
      afxmsg::Command(IDC_EXPORT, &CEditDlg::OnExport),
      afxmsg::Notify(LVN_ITEMCHANGED, IDC_PERSONS, &CEditDlg::OnItemChanged),
      afxmsg::Notify(LVN_KEYDOWN, IDC_PERSONS, &CEditDlg::OnListKey),
      afxmsg::Control(EN_SETFOCUS, IDC_NAMEFIELD, &CEditDlg::OnFieldFocus),
      afxmsg::Control(EN_SETFOCUS, IDC_EVENTFIELD, &CEditDlg::OnFieldFocus),
      afxmsg::Control(EN_SETFOCUS, IDC_DAYFIELD, &CEditDlg::OnFieldFocus),
      afxmsg::Control(EN_SETFOCUS, IDC_MONTHFIELD, &CEditDlg::OnFieldFocus),
      afxmsg::Control(EN_SETFOCUS, IDC_YEARFIELD, &CEditDlg::OnFieldFocus),
      afxmsg::Control(EN_KILLFOCUS, IDC_NAMEFIELD, &CEditDlg::OnFieldBlur),
      afxmsg::Control(EN_KILLFOCUS, IDC_EVENTFIELD, &CEditDlg::OnFieldBlur),
      afxmsg::Control(EN_KILLFOCUS, IDC_DAYFIELD, &CEditDlg::OnFieldBlur),
      afxmsg::Control(EN_KILLFOCUS, IDC_MONTHFIELD, &CEditDlg::OnFieldBlur),
      afxmsg::Control(EN_KILLFOCUS, IDC_YEARFIELD, &CEditDlg::OnFieldBlur),
      afxmsg::Control(EN_CHANGE, IDC_DAYFIELD, &CEditDlg::OnDayChange),
      afxmsg::Control(EN_CHANGE, IDC_MONTHFIELD, &CEditDlg::OnMonthChange),
      afxmsg::HelpInfo(&CEditDlg::OnHelpInfo),
      afxmsg::Moving(&CEditDlg::OnMoving),
      afxmsg::Size(&CEditDlg::OnSize),
  });
  return map;
}

void CEditDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_PERSONS, PersonList);
  DDX_Control(dx, IDC_NAMEFIELD, NameEdit);
  DDX_Control(dx, IDC_EVENTFIELD, EventEdit);
  DDX_Control(dx, IDC_DAYFIELD, DayEdit);
  DDX_Control(dx, IDC_MONTHFIELD, MonthEdit);
  DDX_Control(dx, IDC_YEARFIELD, YearEdit);
  DDX_Control(dx, IDC_FILETITLE, TitleEdit);
  DDX_Control(dx, IDC_FILEAUTHOR, AuthorEdit);
  DDX_Control(dx, IDC_FILEVERSION, VersionEdit);
  DDX_Control(dx, IDC_DAYSBACK, BackEdit);
  DDX_Control(dx, IDC_DAYSAHEAD, AheadEdit);
  DDX_Control(dx, IDC_ADD, AddButton);
  DDX_Control(dx, IDOK, SaveButton);
}

BOOL CEditDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SnapDistance = 20;
  MagnetArmed = false;

  NameEdit.Separators = EventEdit.Separators = kSeparators;
  // The German lists are written capitalised, as the string table has them,
  // while completion looks for the typed word in lower case: their words
  // complete only once the user has typed them and they were learnt.
  NameEdit.WordList = " " + LoadText(136) + " ";
  EventEdit.WordList = " " + LoadText(137) + " ";

  BackEdit.SetWindowText(Number(File.ShowLast));
  AheadEdit.SetWindowText(Number(File.ShowNext));
  SetDlgItemText(IDC_BACKLABEL, LoadText(115));
  SetDlgItemText(IDC_AHEADLABEL, LoadText(116));
  TitleEdit.SetWindowText(File.Title);
  AuthorEdit.SetWindowText(File.Author);
  VersionEdit.SetWindowText(File.Version);

  LoadEventIcons(EventIcons);
  PersonList.SetImageList(&EventIcons, LVSIL_SMALL);
  PersonList.SetExtendedStyle(PersonList.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  PersonList.SetColumns(LoadText(114) + ",43;" + LoadText(113) + ",34;" + LoadText(111) + ",250;" + LoadText(110) +
                        ",118;" + LoadText(112) + ",67;num,0");
  // The widths above suit a smaller font than the dialog's: the year and the
  // date would be cut to their first digits.
  PersonList.FitColumnTo(ColYear, {"8888"});
  PersonList.FitColumnTo(ColDate, {"88.88.8888", "88.88.????"});
  PersonList.LoadColumnWidths();
  FillPersonList();

  if (LeadingDecimal(File.FileVersion.Str()) > 1.0)
    AfxShowPrompt(LoadText(124), "Warning", PromptIconExclamation, PromptOwner::Window, m_hWnd);

  if (!ImportFile) GetDlgItem(IDC_IMPORT)->EnableWindow(false);

  DayEdit.LimitText(2);
  MonthEdit.LimitText(2);
  YearEdit.LimitText(4);
  // The greeting of an empty file comes once the dialog shows.
  if (OpenEmpty) PostMessage(kGreetMessage);
  return TRUE;
}

LRESULT CEditDlg::OnGreet(WPARAM, LPARAM) {
  AfxShowPrompt(LoadText(153), kBirthdayCaption, PromptIconInformation, PromptOwner::Window, m_hWnd);
  GotoDlgCtrl(&NameEdit);
  return 0;
}

void CEditDlg::SetRowCounts(int row, int index, bool blankBeforeDays) {
  const CPerson& p = File.Persons[static_cast<size_t>(index)];
  const bool past = p.DaysSince >= 1 && p.DaysSince <= File.ShowLast;
  CString days = past ? "-" + Number(p.DaysSince) : (blankBeforeDays ? " " : "") + Number(p.DaysUntil);
  const bool openYear = p.YearText.Right(1) == "?";
  PersonList.SetRowText(row, ColDays, days);
  PersonList.SetRowText(row, ColYear, openYear ? CString() : Number(past ? p.AgeNext - 1 : p.AgeNext));
  PersonList.SetItemImage(row, EventImage(p, File.ShowLast));
}

int CEditDlg::AddPersonRow(int index, bool blankBeforeDays) {
  const CPerson& p = File.Persons[static_cast<size_t>(index)];
  const int row = PersonList.AddRow(EventImage(p, File.ShowLast), {CString(), CString(), p.Name, p.Event, p.DateText,
                                                                 Number(index)});
  if (row >= 0) SetRowCounts(row, index, blankBeforeDays);
  return row;
}

void CEditDlg::FillPersonList() {
  PersonList.DeleteAllRows();
  for (int i = 0; i <= File.LastIndex; ++i) {
    AddPersonRow(i, false);
    NameEdit.AddWord(File.Persons[static_cast<size_t>(i)].Name);
    EventEdit.AddWord(File.Persons[static_cast<size_t>(i)].Event);
  }
}

int CEditDlg::SelectedRow() const { return PersonList.GetNextItem(-1, LVNI_SELECTED); }

int CEditDlg::PersonOfRow(int row) const {
  const auto& texts = PersonList.GetRowTexts(row);
  if (texts.size() <= ColNum) return -1;
  const int index = LeadingInt(texts[ColNum].Str());
  return index >= 0 && index <= File.LastIndex ? index : -1;
}

void CEditDlg::OnItemChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  if (change->uOldState != 0 || !(change->uNewState & LVIS_SELECTED) || change->iItem < 0) return;
  const auto& texts = PersonList.GetRowTexts(change->iItem);
  if (texts.size() <= ColNum) return;
  NameEdit.SetWindowText(texts[ColName]);
  EventEdit.SetWindowText(texts[ColEvent]);
  const int index = PersonOfRow(change->iItem);
  if (index < 0) return;
  const CPerson& p = File.Persons[static_cast<size_t>(index)];
  DayEdit.SetWindowText(Number(p.Day));
  MonthEdit.SetWindowText(Number(p.Month));
  YearEdit.SetWindowText(p.YearText);
}

// A failed check: its message and the focus, with the field's text selected;
// the last failure decides.
void CEditDlg::FailAt(CEdit& field, unsigned message, unsigned& shown) {
  shown = message;
  GotoDlgCtrl(&field);
  field.SetSel(0, -1);
}

// The checks of a person's fields, shared by Add and Change: the message of
// the last failure (0 when all pass), with the focus in its field.
unsigned CEditDlg::CheckPersonFields() {
  unsigned message = 0;
  const int day = LeadingInt(DayEdit.GetWindowText().Str());
  const int month = LeadingInt(MonthEdit.GetWindowText().Str());
  if (day < 1 || day > 31) FailAt(DayEdit, 117, message);
  if (month < 1 || month > 12) FailAt(MonthEdit, 117, message);
  if (!ValidYear(YearEdit.GetWindowText())) FailAt(YearEdit, 117, message);
  if (EventEdit.GetWindowText().IsEmpty()) FailAt(EventEdit, 150, message);
  if (NameEdit.GetWindowText().IsEmpty()) FailAt(NameEdit, 151, message);
  return message;
}

CString CEditDlg::DateOfFields() const {
  return Number(LeadingInt(DayEdit.GetWindowText().Str())) + "." +
         Number(LeadingInt(MonthEdit.GetWindowText().Str())) + "." + YearEdit.GetWindowText();
}

void CEditDlg::OnAdd() {
  unsigned message = CheckPersonFields();
  if (File.LastIndex + 1 >= kMaxPersons) message = 122;
  if (message) {
    AfxShowPrompt(LoadText(message), kBirthdayCaption, PromptIconStop, PromptOwner::Window, m_hWnd);
    return;
  }
  const CString name = NameEdit.GetWindowText();
  const CString event = EventEdit.GetWindowText();
  CPerson* person = File.AppendPerson();
  person->Name = name;
  person->Event = event;
  NameEdit.AddWord(name);
  EventEdit.AddWord(event);
  CString date = DateOfFields();
  bool failed = false;
  CString position;
  StringToTime(*person, date, failed, position);
  File.CalcOccurrence(File.LastIndex);
  AddPersonRow(File.LastIndex, true);
  GotoDlgCtrl(&NameEdit);
  NameEdit.SetSel(0, -1);
}

void CEditDlg::OnChange() {
  // Change stores what Add would: a bad year, event or name is refused the
  // same way, so that no person is kept with a date the file cannot hold.
  if (const unsigned message = CheckPersonFields()) {
    AfxShowPrompt(LoadText(message), kBirthdayCaption, PromptIconStop, PromptOwner::Window, m_hWnd);
    return;
  }
  const int row = SelectedRow();
  const int index = row < 0 ? -1 : PersonOfRow(row);
  if (index < 0) return;
  CPerson& person = File.Persons[static_cast<size_t>(index)];
  person.Name = NameEdit.GetWindowText();
  person.Event = EventEdit.GetWindowText();
  NameEdit.AddWord(person.Name);
  EventEdit.AddWord(person.Event);
  CString date = DateOfFields();
  bool failed = false;
  CString position;
  StringToTime(person, date, failed, position);
  File.CalcOccurrences();
  PersonList.SetRowText(row, ColName, person.Name);
  PersonList.SetRowText(row, ColEvent, person.Event);
  PersonList.SetRowText(row, ColDate, person.DateText);
  NameEdit.SetWindowText(person.Name);
  EventEdit.SetWindowText(person.Event);
  File.CalcOccurrence(index);
  SetRowCounts(row, index, true);
}

void CEditDlg::OnDelete() {
  const int row = SelectedRow();
  const int d = row < 0 ? -1 : PersonOfRow(row);
  if (d < 0) {
    GotoDlgCtrl(&PersonList);
    return;
  }
  const CPerson& person = File.Persons[static_cast<size_t>(d)];
  CString text;
  text.Format(LoadText(118).GetString(),
              (person.Name + " - " + person.Event + " - " + person.DateText).GetString());
  if (AfxShowPrompt(text, kBirthdayCaption, PromptYesNo | PromptIconQuestion, PromptOwner::Window, m_hWnd) !=
      PromptAnswerYes)
    return;
  const int l = File.LastIndex;
  if (d < l) {
    // The last person moves into the freed slot, and its row learns so.
    File.Persons[static_cast<size_t>(d)] = File.Persons[static_cast<size_t>(l)];
    for (int r = 0; r < PersonList.GetItemCount(); ++r)
      if (PersonOfRow(r) == l) PersonList.SetRowText(r, ColNum, Number(d));
  }
  File.Persons[static_cast<size_t>(l)].Empty();
  PersonList.DeleteRow(row);
  --File.LastIndex;
  GotoDlgCtrl(&PersonList);
}

void CEditDlg::OnListKey(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_DELETE) OnDelete();
}

void CEditDlg::OnDeleteAll() {
  if (AfxShowPrompt(LoadText(123), kBirthdayCaption, PromptYesNo | PromptIconQuestion | PromptDefButton2,
                    PromptOwner::Window, m_hWnd) != PromptAnswerYes)
    return;
  File.ClearPersons();
  File.LastIndex = -1;
  PersonList.DeleteAllRows();
}

void CEditDlg::OnReload() { FillPersonList(); }

void CEditDlg::OnOK() {
  BOOL ok = FALSE;
  const UINT back = GetDlgItemInt(IDC_DAYSBACK, &ok, false);
  if (!ok || back > 365) {
    AfxShowPrompt(LoadText(119), kBirthdayCaption, PromptIconStop, PromptOwner::Window, m_hWnd);
    return;
  }
  File.ShowLast = static_cast<int>(back);
  const UINT ahead = GetDlgItemInt(IDC_DAYSAHEAD, &ok, false);
  if (!ok || ahead > 365) {
    AfxShowPrompt(LoadText(120), kBirthdayCaption, PromptIconStop, PromptOwner::Window, m_hWnd);
    return;
  }
  File.ShowNext = static_cast<int>(ahead);
  File.Title = TitleEdit.GetWindowText();
  File.Author = AuthorEdit.GetWindowText();
  File.Version = VersionEdit.GetWindowText();
  // A refused or failed save keeps the dialog and the edits; the message
  // has said why.
  if (!SaveFile()) return;
  EndDialog(IDOK);
}

bool CEditDlg::SaveFile() {
  File.Text.Empty();
  File.ComposeText(false, ComposeKind::BirthdayFile);
  return File.WriteText(File.Path, PromptOwner::Window, m_hWnd);
}

// ---- default button and date fields --------------------------------------

void CEditDlg::SetDefaultToAdd(bool add) {
  SetDefID(add ? IDC_ADD : IDOK);
  AddButton.SetButtonStyle(add ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  SaveButton.SetButtonStyle(add ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON);
}

void CEditDlg::OnFieldFocus() { SetDefaultToAdd(true); }
void CEditDlg::OnFieldBlur() { SetDefaultToAdd(false); }

// A field typed full with a valid value hands the focus on, its next
// field's text selected.
void CEditDlg::MoveOnWhenComplete(CEdit& field, int high, CEdit& next) {
  int start = 0, end = 0;
  field.GetSel(start, end);
  const int value = LeadingInt(field.GetWindowText().Str());
  if (start == 2 && value >= 1 && value <= high) {
    GotoDlgCtrl(&next);
    next.SetSel(0, -1);
  }
}

void CEditDlg::OnDayChange() { MoveOnWhenComplete(DayEdit, 31, MonthEdit); }
void CEditDlg::OnMonthChange() { MoveOnWhenComplete(MonthEdit, 12, YearEdit); }

// The keys of the date fields; true when the key was taken.
bool CEditDlg::DateKey(CEdit& field, UINT key) {
  const CString text = field.GetWindowText();
  int start = 0, end = 0;
  field.GetSel(start, end);
  const bool atEnd = start == text.GetLength() && end == start;
  const bool atStart = start == 0 && end == 0;
  const bool isDay = &field == &DayEdit, isMonth = &field == &MonthEdit, isYear = &field == &YearEdit;
  auto moveTo = [&](CEdit& next, bool toEnd) {
    GotoDlgCtrl(&next);
    const int at = toEnd ? next.GetWindowTextLength() : 0;
    next.SetSel(at, at);
    return true;
  };
  auto write = [&](const CString& value) {
    field.SetWindowText(value);
    field.SetSel(0, -1);
    return true;
  };
  const int value = LeadingInt(text.Str());
  const int low = isYear ? 0 : 1, high = isDay ? 31 : isMonth ? 12 : 0x7FFFFFFF;
  auto step = [&](int by) {
    int next = value + by;
    if (next < low) next = low;
    if (next > high) next = high;
    return write(Number(next));
  };
  switch (key) {
    case VK_RIGHT:
      if (isDay && atEnd) return moveTo(MonthEdit, false);
      if (isMonth && atEnd) return moveTo(YearEdit, false);
      return false;
    case VK_LEFT:
      if (isMonth && atStart) return moveTo(DayEdit, true);
      if (isYear && atStart) return moveTo(MonthEdit, true);
      return false;
    case VK_UP: return step(1);
    case VK_DOWN: return step(-1);
    case VK_PRIOR:
      if (isMonth) return false;
      return step(isDay ? 5 : 10);
    case VK_NEXT:
      if (isMonth) return false;
      return step(isDay ? -5 : -10);
    case VK_HOME: return write(isYear ? CString("????") : CString("1"));
    case VK_END:
      return write(isDay ? CString("31") : isMonth ? CString("12") : Number(CTime::GetCurrentTime().GetYear()));
    default: return false;
  }
}

BOOL CEditDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    for (CEdit* field : {&DayEdit, &MonthEdit, &YearEdit})
      if (msg->hwnd == field->m_hWnd) return DateKey(*field, static_cast<UINT>(msg->wParam));
  }
  return CDialog::PreTranslateMessage(msg);
}

BOOL CEditDlg::OnHelpInfo(HELPINFO*) {
  ShowHelpOrAbout(this, HelpPath, "102 - edit.htm>Main", 0, false);
  return TRUE;
}

void CEditDlg::OnMoving(UINT, RECT* r) { MagnetMove(*this, *this, r); }

void CEditDlg::OnSize(UINT, int, int) {
  Default();
  MagnetSize(*this, *this);
}

void CEditDlg::RunImportExport(bool import, ComposeKind defaultKind) {
  CImExportDlg dlg(this);
  dlg.File.ResetFile();
  dlg.ImportMode = import;
  dlg.DefaultKind = defaultKind;
  dlg.MagnetEnabled = MagnetEnabled;
  dlg.HelpPath = HelpPath;
  dlg.OpenFile = &File;
  dlg.ImportFile = ImportFile;
  if (!import) dlg.File = File;
  if (dlg.DoModal() != IDOK) return;

  if (import) {
    for (int i = 0; i <= dlg.File.LastIndex; ++i) {
      const CPerson& taken = dlg.File.Persons[static_cast<size_t>(i)];
      if (!taken.Selected || !taken.HasReadableDate()) continue;
      CPerson* person = File.AppendPerson();
      if (!person) {
        AfxShowPrompt(LoadText(122), kBirthdayCaption, PromptIconStop, PromptOwner::Window, m_hWnd);
        break;
      }
      *person = taken;
    }
    File.CalcOccurrences();
    FillPersonList();
    return;
  }

  const CString filter = LoadText(138);
  // The dialog starts in the file's folder (the program's when it has none).
  const CString folder = File.Path.IsEmpty() ? ProgramPath() : File.Path.Left(File.Path.ReverseFind('\\') + 1);
  CFileDialog save(false, "*.bdf", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.GetString(), this);
  save.m_ofn.lpstrInitialDir = folder.GetString();
  if (save.DoModal() != IDOK) return;
  CString extension = save.GetFileExt();
  extension.MakeLower();
  const ComposeKind kind = extension == "htm" || extension == "html" ? ComposeKind::Html
                           : extension == "bdf"                      ? ComposeKind::BirthdayFile
                           : extension == "csv"                      ? ComposeKind::Csv
                                                                     : defaultKind;
  dlg.File.Text.Empty();
  dlg.File.ComposeText(true, kind);
  dlg.File.WriteText(save.GetPathName(), PromptOwner::Window, m_hWnd, false);
}

INT_PTR RunEditDialogFor(CBirthdayDlg& main) {
  CEditDlg dlg(&main);
  dlg.File = main.File;
  dlg.MagnetEnabled = main.MagnetEnabled;
  dlg.StayOnTop = main.StayOnTop;
  dlg.HelpPath = main.HelpPath;
  dlg.OpenEmpty = main.OpenEmpty;
  return dlg.DoModal();
}
