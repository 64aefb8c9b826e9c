#include "BirthdayDlg.h"

#include <objbase.h>
#include <shlobj.h>

#include <cstdlib>

#include "AfxDlgs.h"
#include "AfxSeam.h"
#include "BirthdayResource.h"
#include "BirthdayStrings.h"
#include "ControlText.h"
#include "MagnetWindow.h"
#include "OptionsDlg.h"
#include "RegistryKey.h"

namespace {

constexpr UINT_PTR kDateTimer = 2000;
constexpr UINT kDateTimerPeriod = 60;
constexpr UINT kTrayMessage = WM_APP + 100;
// Posted at the start: the event icons cost more than the rest of the
// window's set-up, and a posted message still comes before the first paint.
constexpr UINT kLoadIconsMessage = WM_APP + 101;
constexpr UINT kTrayIconId = 1;
constexpr const char* kHomePage = BIRTHDAY_MAKER_HOST "/";
constexpr const char* kMailAddress = "mailto:birthday@nightloom.example";

bool IsFile(const CString& path) {
  const DWORD attributes = GetFileAttributesA(path.GetString());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Exists(const CString& path) { return GetFileAttributesA(path.GetString()) != INVALID_FILE_ATTRIBUTES; }

CString TodayDotted() { return CTime::GetCurrentTime().Format("%d.%m.%Y"); }

// A date in the user's short or long date format; empty when the system
// cannot write it (a day the month lacks, a year before 1601).
CString LocaleDate(int year, int month, int day, DWORD format) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  char text[128] = "";
  if (year < 1601 || year > 30827 || !GetDateFormatA(LOCALE_USER_DEFAULT, format, &t, nullptr, text, sizeof text))
    return CString();
  return CString(text);
}

CAfxSeam<HtmlHelpCaller>& HelpCaller() {
  static CAfxSeam<HtmlHelpCaller> caller;
  return caller;
}

CString& ProgramPathOverride() {
  static CString path;
  return path;
}

// The real HTML Help control: the library the registry names for its class,
// else hhctrl.ocx, and its ANSI entry by ordinal. Loaded once; when that
// fails, help stays off for the rest of the run.
HWND SystemHtmlHelp(HWND window, const CString& file, UINT command, DWORD_PTR data) {
  using Entry = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);
  static bool tried = false;
  static Entry entry = nullptr;
  if (!tried) {
    tried = true;
    HMODULE library = nullptr;
    CRegistryKey key;
    if (key.Open(HKEY_CLASSES_ROOT, "CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32")) {
      CString path;
      if (key.QueryString(path, "") && !path.IsEmpty() && path.GetLength() < MAX_PATH)
        library = LoadLibraryA(path.GetString());
    }
    // From the system folder only: a bare name would be looked for first in
    // the folder of the program and, started from a document, in that
    // document's folder.
    if (!library) {
      char system[MAX_PATH] = "";
      const UINT length = GetSystemDirectoryA(system, MAX_PATH);
      if (length > 0 && length < MAX_PATH - 16) library = LoadLibraryA((CString(system) + "\\hhctrl.ocx").GetString());
    }
    if (library) entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(library, MAKEINTRESOURCEA(14))));
  }
  return entry ? entry(window, file.GetString(), command, data) : nullptr;
}

}  // namespace

HtmlHelpCaller SetHtmlHelpCaller(HtmlHelpCaller caller) { return HelpCaller().Set(std::move(caller)); }

HWND CallHtmlHelp(HWND window, const CString& file, UINT command, DWORD_PTR data) {
  const HtmlHelpCaller caller = HelpCaller().Get();
  return caller ? caller(window, file, command, data) : SystemHtmlHelp(window, file, command, data);
}

CString ProgramPath() {
  if (!ProgramPathOverride().IsEmpty()) return ProgramPathOverride();
  char file[MAX_PATH * 2] = "";
  GetModuleFileNameA(nullptr, file, sizeof file);
  CString path(file);
  path = path.Left(path.ReverseFind('\\') + 1);
  if (path.IsEmpty() || path[path.GetLength() - 1] != '\\') path += '\\';
  return path;
}

void SetProgramPathForTests(const CString& path) { ProgramPathOverride() = path; }

CString LoadText(unsigned id) {
  CString text;
  text.LoadString(id);
  return text;
}

int EventImage(const CPerson& p, int showLast) {
  if (p.DaysSince >= 1 && p.DaysSince <= showLast)
    return p.DaysSince == 1 ? 7 : p.DaysSince == 2 ? 8 : p.DaysSince == 3 ? 9 : 3;
  return p.DaysUntil == 0   ? 0
         : p.DaysUntil == 1 ? 4
         : p.DaysUntil == 2 ? 5
         : p.DaysUntil == 3 ? 6
         : p.DaysUntil <= 10 ? 1
                             : 2;
}

void LoadEventIcons(CImageList& icons) {
  icons.Create(16, 16, ILC_COLOR32 | ILC_MASK, 10, 0);
  for (UINT id : {IDI_TODAY, IDI_IN_4_TO_10, IDI_LATER, IDI_LONGER_AGO, IDI_TOMORROW, IDI_IN_2, IDI_IN_3, IDI_1_AGO,
                  IDI_2_AGO, IDI_3_AGO})
    icons.Add(static_cast<HICON>(
        LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, LR_SHARED)));
}

void ShowHelpOrAbout(CWnd* owner, const CString& helpPath, const CString& topic, UINT command, bool readOnly) {
  if (!readOnly && IsFile(helpPath)) {
    CallHtmlHelp(owner->m_hWnd, topic.IsEmpty() ? helpPath : helpPath + "::/" + topic, command, 0);
    return;
  }
  CAboutDlg about(readOnly, owner);
  about.DoModal();
}

// ---- about box -----------------------------------------------------------

CAboutDlg::CAboutDlg(bool readOnly, CWnd* parent) : CDialog(IDD_ABOUTBOX, parent), ReadOnly(readOnly) {}

const CMessageMap& CAboutDlg::Map() {
  static const CMessageMap map(&CDialog::Map(), {
      afxmsg::Command(IDC_HOMEPAGE, &CAboutDlg::OnHomePage),
      afxmsg::Control(EN_SETFOCUS, IDC_PROGRAMPATH, &CAboutDlg::OnPathFocus),
      afxmsg::HelpInfo(&CAboutDlg::OnHelpInfo),
      afxmsg::Moving(&CAboutDlg::OnMoving),
      afxmsg::Size(&CAboutDlg::OnSize),
  });
  return map;
}

void CAboutDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_MAILLINK, MailLink);
  DDX_Control(dx, IDC_PROGRAMPATH, PathEdit);
}

BOOL CAboutDlg::OnInitDialog() {
  MailLink.Address = kMailAddress;
  CDialog::OnInitDialog();
  InitMagnet(true);
  const HICON icon = AfxGetApp() ? AfxGetApp()->LoadIcon(IDR_MAINFRAME)
                                 : LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
  SetIcon(icon, true);
  char file[MAX_PATH * 2] = "";
  GetModuleFileNameA(nullptr, file, sizeof file);
  PathEdit.SetWindowText(file);
  if (ReadOnly) {
    GetDlgItem(IDC_HOMEPAGE)->EnableWindow(false);
    MailLink.EnableWindow(false);
  }
  return TRUE;
}

void CAboutDlg::OnHomePage() {
  if (!ReadOnly) AfxShellExecute(m_hWnd, "open", kHomePage, CString(), CString(), SW_SHOWNORMAL);
}

void CAboutDlg::OnPathFocus() {
  PathEdit.SetSel(0, -1);
  PathEdit.ScrollCaret();
}

BOOL CAboutDlg::OnHelpInfo(HELPINFO*) { return TRUE; }

void CAboutDlg::OnMoving(UINT, RECT* r) { MagnetMove(*this, *this, r); }

void CAboutDlg::OnSize(UINT, int, int) {
  Default();
  MagnetSize(*this, *this);
}

// ---- main dialog ---------------------------------------------------------

CBirthdayDlg::CBirthdayDlg(CWnd* parent) : CDialog(IDD_BIRTHDAY, parent) {
  for (int i = 1; i < __argc; ++i) Arguments.push_back(__argv[i]);
}

CBirthdayDlg::~CBirthdayDlg() { DeleteTrayIcon(); }

const CMessageMap& CBirthdayDlg::Map() {
  static const CMessageMap map(&CDialog::Map(), {
      afxmsg::SysCommand(&CBirthdayDlg::OnSysCommand),
      afxmsg::Paint(&CBirthdayDlg::OnPaint),
      afxmsg::QueryDragIcon(&CBirthdayDlg::OnQueryDragIcon),
      afxmsg::Moving(&CBirthdayDlg::OnMoving),
      afxmsg::Size(&CBirthdayDlg::OnSize),
      afxmsg::Command(IDC_EDIT, &CBirthdayDlg::OnEditButton),
      afxmsg::Command(IDC_OPENOTHER, &CBirthdayDlg::OnOpenOther),
      afxmsg::Command(IDC_OPTIONS, &CBirthdayDlg::OnOptionsButton),
      afxmsg::Command(IDC_HELPBUTTON, &CBirthdayDlg::OnHelpButton),
      afxmsg::HelpInfo(&CBirthdayDlg::OnHelpInfo),
      afxmsg::DropFiles(&CBirthdayDlg::OnDropFiles),
      afxmsg::Timer(&CBirthdayDlg::OnTimer),
      afxmsg::TimeChange(&CBirthdayDlg::OnTimeChange),
      afxmsg::Notify(NM_DBLCLK, IDC_EVENTLIST, &CBirthdayDlg::OnListDoubleClick),
      afxmsg::Destroy(&CBirthdayDlg::OnDestroy),
  });
  return map;
}

void CBirthdayDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_HELPBUTTON, HelpButton);
  DDX_Control(dx, IDC_OPENOTHER, OpenOtherButton);
  DDX_Control(dx, IDC_EDIT, EditButton);
  DDX_Control(dx, IDC_OPTIONS, OptionsButton);
  DDX_Control(dx, IDC_VERSION, VersionEdit);
  DDX_Control(dx, IDC_FILEPATH, FilePathEdit);
  DDX_Control(dx, IDC_TITLE, TitleEdit);
  DDX_Control(dx, IDC_AUTHOR, AuthorEdit);
  DDX_Control(dx, IDC_EVENTLIST, EventList);
}

CString CBirthdayDlg::ProgramFile() const {
  char file[MAX_PATH * 2] = "";
  GetModuleFileNameA(nullptr, file, sizeof file);
  return CString(file);
}

void CBirthdayDlg::StopMessage(const CString& text) {
  AfxShowPrompt(text, kBirthdayCaption, PromptIconStop, PromptOwner::Window, m_hWnd);
}

HICON CBirthdayDlg::ProgramIcon() {
  return static_cast<HICON>(
      LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

INT_PTR CBirthdayDlg::DoModal() {
  WindowIcon = ProgramIcon();
  m_iconAtCreation = WindowIcon;
  return CDialog::DoModal();
}

BOOL CBirthdayDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  MagnetArmed = false;

  if (CMenu* menu = GetSystemMenu(false)) {
    menu->EnableMenuItem(2, MF_BYPOSITION | MF_GRAYED);
    menu->EnableMenuItem(4, MF_BYPOSITION | MF_GRAYED);
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, IDM_ALWAYSONTOP, LoadText(102).GetString());
    menu->AppendMenu(MF_STRING, IDM_MAGNETBORDER, LoadText(103).GetString());
    const CString about = LoadText(101);
    if (!about.IsEmpty()) {
      menu->AppendMenu(MF_SEPARATOR);
      menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about.GetString());
    }
  }

  // The large picture only: the system makes the caption's small one from
  // it, as it would scale this one if it were given as the small picture
  // too, and each picture given costs Wine a conversion for the display.
  // DoModal gives it as the window is made; a window made otherwise gets it
  // here.
  if (!WindowIcon) WindowIcon = ProgramIcon();
  if (reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_BIG)) != WindowIcon) SetIcon(WindowIcon, true);

  ReadOnly = AutoStarted = StayOnTop = MagnetEnabled = false;
  SnapDistance = 20;
  ToggleMagnetBorder();

  ReadSettings();

  PostMessage(kLoadIconsMessage);

  File.ResetFile();
  const CString folder = ProgramPath();
  File.Path = folder + "birthday.bdf";
  HelpPath = folder + "birthday.chm";

  CString candidate;
  if (RegAllowed && SaveStandardFile) {
    CRegistryKey key;
    if (key.Open(HKEY_CURRENT_USER, kProgramKey)) key.QueryString(candidate, "BirthdayFile");
  }

  // A path with blanks that the shell split into several arguments is put
  // together again.
  CString named;
  for (const CString& argument : Arguments) {
    CString trimmed = argument;
    trimmed.Trim();
    if (trimmed == "/autostart")
      AutoStarted = true;
    else if (trimmed == "/justlook")
      ReadOnly = true;
    else
      named += " " + argument;
  }
  if (named.GetLength() > 1) {
    named.Delete(0);
    if (Exists(named)) candidate = named;
  }

  if (AutoStarted && RunOnlyOnce && RunOnceDate == TodayDotted()) {
    EndProgram();
    return TRUE;
  }

  if (Exists(candidate)) File.Path = candidate;

  if (!Exists(File.Path)) {
    const CString filter = LoadText(133);
    const CString title = LoadText(134);
    CFileDialog dialog(true, "*.bdf", "birthday.bdf", OFN_HIDEREADONLY, filter.GetString(), this);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    dialog.m_ofn.lpstrTitle = title.GetString();
    if (dialog.DoModal() == IDOK) {
      File.Path = dialog.GetPathName();
      if (!Exists(File.Path) &&
          AfxShowPrompt(LoadText(144) + "\nFile:\n" + File.Path, kBirthdayCaption, PromptYesNo | PromptIconQuestion,
                        PromptOwner::Window, m_hWnd) == PromptAnswerYes)
        CreateEmptyFile(File.Path);
      if (Exists(File.Path)) {
        EditButton.EnableWindow(true);
        AskForStandardFile();
      }
    }
  }

  CreateColumns();
  if (Exists(File.Path)) {
    File.LoadFile();
    FillEventList();
    if (EndedEarly) return TRUE;
  } else {
    File.Path.Empty();
  }
  SetTitle();
  SetTimer(kDateTimer, kDateTimerPeriod);

  if (ReadOnly || (AutoStarted && JustLookOption)) {
    DisableEditing();
  } else if (!File.Path.IsEmpty() && File.LastIndex == -1) {
    OpenEmpty = true;
    RunEdit();
  } else {
    OpenEmpty = false;
  }
  return TRUE;
}

void CBirthdayDlg::EndProgram() {
  EndedEarly = true;
  EndDialog(IDCANCEL);
}

bool CBirthdayDlg::CreateEmptyFile(const CString& path) {
  CFile file;
  CFileException error;
  if (file.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, &error)) {
    file.Close();
    return true;
  }
  CString text;
  text.Format("Can't create the file\n%s\n(file error %d, system error %d)", path.GetString(), error.m_cause,
              error.m_lOsError);
  StopMessage(text);
  return false;
}

void CBirthdayDlg::AskForStandardFile() {
  if (AfxShowPrompt(LoadText(121), kBirthdayCaption, PromptYesNo | PromptIconQuestion, PromptOwner::Window,
                    m_hWnd) != PromptAnswerYes)
    return;
  CreateProgramKeys();
  WriteSettingValue("BirthdayFile", File.Path);
  WriteSettingValue("RegAllowed", "1");
  SaveStandardFile = RegAllowed = true;
}

void CBirthdayDlg::CreateColumns() {
  // As the rows: the columns go in with one redraw at the end.
  EventList.SetRedraw(false);
  EventList.SetExtendedStyle(EventList.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  EventList.InsertColumn(0, "", LVCFMT_CENTER, 18);
  EventList.InsertColumn(1, LoadText(114), LVCFMT_CENTER, 40);
  EventList.InsertColumn(2, LoadText(113), LVCFMT_RIGHT, 40);
  EventList.InsertColumn(3, LoadText(110), LVCFMT_LEFT, 120);
  EventList.InsertColumn(4, LoadText(111), LVCFMT_LEFT, 180);
  EventList.InsertColumn(5, LoadText(112), LVCFMT_CENTER, 70);
  EventList.SetRedraw(true);
}

void CBirthdayDlg::FillEventList() {
  // One redraw for the whole list, not one for each row and column: at
  // start that is most of the time before the window shows.
  struct RedrawAtEnd {
    CListCtrl& list;
    ~RedrawAtEnd() { list.SetRedraw(true); }
  } redraw{EventList};
  EventList.SetRedraw(false);
  EventList.DeleteAllItems();
  if (EventIcons.GetSafeHandle()) EventList.SetImageList(&EventIcons, LVSIL_SMALL);
  if (File.Path.IsEmpty()) return;

  const int year = CTime::GetCurrentTime().GetYear();
  const bool twoDigitYears = LocaleDate(year, 11, 22, DATE_SHORTDATE).GetLength() == 8;
  int rows = 0;
  for (int i = 0; i <= File.LastIndex; ++i) {
    const CPerson& p = File.Persons[static_cast<size_t>(i)];
    if (p.DaysUntil > File.ShowNext && p.DaysSince > File.ShowLast) continue;
    CString key, days;
    int age;
    const int image = EventImage(p, File.ShowLast);
    if (p.DaysSince >= 1 && p.DaysSince <= File.ShowLast) {
      key.Format("0%d", 1000 - p.DaysSince);
      days.Format("-%d", p.DaysSince);
      age = p.AgeNext - 1;
    } else {
      key.Format("1%03d", p.DaysUntil);
      days.Format(" %d", p.DaysUntil);
      age = p.AgeNext;
    }
    const bool openYear = p.YearText.Right(1) == "?";
    const int row = EventList.InsertItem(EventList.GetItemCount(), key, image);
    if (row < 0) continue;
    ++rows;
    EventList.SetItemText(row, 1, days);
    if (!openYear) {
      CString ageText;
      ageText.Format("%d", age);
      EventList.SetItemText(row, 2, ageText);
    }
    EventList.SetItemText(row, 3, p.Event);
    EventList.SetItemText(row, 4, p.Name);
    CString date;
    if (openYear) {
      // The year 8888 stands in, and its digits give way to question marks.
      date = LocaleDate(8888, p.Month, p.Day, DATE_SHORTDATE);
      const CString digits = twoDigitYears ? "88" : "8888";
      int last = -1;
      for (int from = date.Find(digits); from >= 0; from = date.Find(digits, from + 1)) last = from;
      if (last >= 0) {
        date.Delete(last, digits.GetLength());
        date.Insert(last, twoDigitYears ? CString("??") : CString("????"));
      }
    } else {
      date = LocaleDate(p.FullYear(), p.Month, p.Day, DATE_SHORTDATE);
    }
    // A date the system cannot write (31 April) shows as the file holds it.
    if (date.IsEmpty()) date = p.DateText;
    EventList.SetItemText(row, 5, date);
  }

  if (rows == 0 && AutoStarted && CloseOnAutoRun) {
    EndProgram();
    return;
  }
  AuthorEdit.SetWindowText(File.Author);
  TitleEdit.SetWindowText(File.Title);
  FilePathEdit.SetWindowText(File.Path);
  VersionEdit.SetWindowText(File.Version);
  EditButton.EnableWindow(!ReadOnly);
}

void CBirthdayDlg::SetTitle() {
  TodayText = TodayDotted();
  const CTime now = CTime::GetCurrentTime();
  CString title;
  title.Format(LoadText(148).GetString(),
               LocaleDate(now.GetYear(), now.GetMonth(), now.GetDay(), DATE_LONGDATE).GetString());
  SetWindowText(title);
}

void CBirthdayDlg::OnTimer(UINT_PTR id) {
  if (id != kDateTimer) {
    Default();
    return;
  }
  if (TodayDotted() != TodayText) {
    File.CalcOccurrences();
    FillEventList();
    if (EndedEarly) return;
    SetTitle();
    if (EventList.GetItemCount() > 0) RestoreFromTray();
  }
  SetTimer(kDateTimer, kDateTimerPeriod);
}

void CBirthdayDlg::OnTimeChange() {
  Default();
  OnTimer(kDateTimer);
}

// ---- notification area ---------------------------------------------------

namespace {

NOTIFYICONDATAA TrayIcon(HWND wnd) {
  NOTIFYICONDATAA icon{};
  // The first record size: every shell takes it.
  icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
  icon.hWnd = wnd;
  icon.uID = kTrayIconId;
  return icon;
}

}  // namespace

void CBirthdayDlg::HideToTray() {
  NOTIFYICONDATAA icon = TrayIcon(m_hWnd);
  icon.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
  icon.uCallbackMessage = kTrayMessage;
  icon.hIcon = static_cast<HICON>(
      LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, 16, 16, LR_SHARED));
  lstrcpynA(icon.szTip, "TQ birthday reminder", sizeof icon.szTip);
  if (!m_inTray) m_inTray = CallNotifyIcon(NIM_ADD, icon);
  // Without its icon a hidden window could not be brought back: it is
  // minimised instead.
  ShowWindow(m_inTray ? SW_HIDE : SW_MINIMIZE);
}

bool CBirthdayDlg::CallNotifyIcon(DWORD message, NOTIFYICONDATAA& icon) {
  return NotifyIcon ? NotifyIcon(message, icon) : Shell_NotifyIconA(message, &icon) != 0;
}

void CBirthdayDlg::DeleteTrayIcon() {
  if (!m_inTray || !m_hWnd) return;
  NOTIFYICONDATAA icon = TrayIcon(m_hWnd);
  CallNotifyIcon(NIM_DELETE, icon);
  m_inTray = false;
}

void CBirthdayDlg::RestoreFromTray() {
  DeleteTrayIcon();
  ShowWindow(SW_RESTORE);
  ShowWindow(SW_SHOW);
  SetForegroundWindow();
}

LRESULT CBirthdayDlg::WindowProc(UINT message, WPARAM wp, LPARAM lp) {
  if (message == kTrayMessage && lp == WM_LBUTTONUP) RestoreFromTray();
  if (message == kLoadIconsMessage) {
    LoadEventIcons(EventIcons);
    EventList.SetImageList(&EventIcons, LVSIL_SMALL);
    return 0;
  }
  return CDialog::WindowProc(message, wp, lp);
}

void CBirthdayDlg::OnOK() {
  if (OkToTray)
    HideToTray();
  else
    CDialog::OnOK();
}

// ---- system menu, painting and moving ------------------------------------

void CBirthdayDlg::OnSysCommand(UINT id, LPARAM) {
  if ((id & 0xFFF0) == IDM_ABOUTBOX) {
    RunAboutDialog();
  } else if (id == IDM_ALWAYSONTOP) {
    ToggleAlwaysOnTop();
  } else if (id == IDM_MAGNETBORDER) {
    ToggleMagnetBorder();
  } else if ((id & 0xFFF0) == SC_MINIMIZE && OkToTray) {
    HideToTray();
  } else {
    Default();
  }
}

void CBirthdayDlg::ToggleAlwaysOnTop() {
  StayOnTop = !StayOnTop;
  ::SetWindowPos(m_hWnd, StayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (CMenu* menu = GetSystemMenu(false))
    menu->CheckMenuItem(IDM_ALWAYSONTOP, MF_BYCOMMAND | (StayOnTop ? MF_CHECKED : MF_UNCHECKED));
}

void CBirthdayDlg::ToggleMagnetBorder() {
  MagnetEnabled = !MagnetEnabled;
  if (CMenu* menu = GetSystemMenu(false))
    menu->CheckMenuItem(IDM_MAGNETBORDER, MF_BYCOMMAND | (MagnetEnabled ? MF_CHECKED : MF_UNCHECKED));
}

void CBirthdayDlg::DisableEditing() {
  ReadOnly = true;
  EditButton.EnableWindow(false);
  OpenOtherButton.EnableWindow(false);
  OptionsButton.EnableWindow(false);
  if (CMenu* menu = GetSystemMenu(false)) {
    menu->EnableMenuItem(IDM_ALWAYSONTOP, MF_BYCOMMAND | MF_GRAYED);
    menu->EnableMenuItem(IDM_MAGNETBORDER, MF_BYCOMMAND | MF_GRAYED);
  }
}

void CBirthdayDlg::OnPaint() {
  if (!IsIconic()) {
    Default();
    return;
  }
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()));
  CRect r;
  GetClientRect(&r);
  const int x = (r.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (r.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
  dc.DrawIcon(x, y, WindowIcon);
}

HCURSOR CBirthdayDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(WindowIcon); }

void CBirthdayDlg::OnMoving(UINT, RECT* r) { MagnetMove(*this, *this, r); }

void CBirthdayDlg::OnSize(UINT, int, int) {
  Default();
  MagnetSize(*this, *this);
}

// ---- buttons -------------------------------------------------------------

void CBirthdayDlg::RunAboutDialog() {
  CAboutDlg about(ReadOnly, this);
  about.DoModal();
}

void CBirthdayDlg::RunEdit() {
  const INT_PTR result = RunEditDialog ? RunEditDialog(*this) : IDCANCEL;
  if (result == IDOK) {
    File.LoadFile();
    FillEventList();
  }
  // Both states as they were, with the menu checks and the window's
  // topmost state set anew.
  ToggleMagnetBorder();
  ToggleMagnetBorder();
  ToggleAlwaysOnTop();
  ToggleAlwaysOnTop();
}

void CBirthdayDlg::OnEditButton() { RunEdit(); }

void CBirthdayDlg::OnOpenOther() {
  const CString filter = LoadText(133);
  const CString title = LoadText(127);
  // The dialog starts in the open file's folder (the program's when none is
  // open).
  CString folder = File.Path.IsEmpty() ? ProgramPath() : File.Path.Left(File.Path.ReverseFind('\\') + 1);
  CFileDialog dialog(true, "*.bdf", "birthday.bdf", OFN_HIDEREADONLY | OFN_CREATEPROMPT, filter.GetString(), this);
  dialog.m_ofn.lpstrInitialDir = folder.GetString();
  dialog.m_ofn.lpstrTitle = title.GetString();
  if (dialog.DoModal() != IDOK) return;
  OpenFileByPath(dialog.GetPathName());
}

void CBirthdayDlg::OpenFileByPath(const CString& path) {
  File.ResetFile();
  File.Path = path;
  if (!Exists(path)) CreateEmptyFile(path);
  if (!Exists(path)) return;
  // A read-only start only looks: a file dropped on it opens without the
  // editor and without asking to store anything.
  if (!ReadOnly) {
    EditButton.EnableWindow(true);
    AskForStandardFile();
  }
  File.FallbackPath = File.Path;
  File.Path = path;
  File.LoadFile();
  FillEventList();
  if (EndedEarly) return;
  if (File.LastIndex == -1 && !ReadOnly) {
    OpenEmpty = true;
    RunEdit();
  }
}

void CBirthdayDlg::OnOptionsButton() { OnOptions(); }

void CBirthdayDlg::ShowHelp(const CString& topic, UINT command) {
  ShowHelpOrAbout(this, HelpPath, topic, command, ReadOnly);
}

void CBirthdayDlg::OnHelpButton() { ShowHelp(CString(), 0); }

BOOL CBirthdayDlg::OnHelpInfo(HELPINFO*) {
  ShowHelp("001 - welcome.htm>Main", 0);
  return TRUE;
}

void CBirthdayDlg::OnListDoubleClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (ReadOnly) return;
  int row = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
  if (row < 0) row = EventList.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  // The name is data: encoded, it can only ever be the mail's address.
  AfxShellExecute(m_hWnd, "open", "mailto:" + UrlEncode(EventList.GetItemText(row, 4)), CString(), CString(),
                  SW_SHOWNORMAL);
}

namespace {

// The target of a shortcut, or empty.
CString ShortcutTarget(const CString& path) {
  CString target;
  IShellLinkA* link = nullptr;
  AfxComNeeded();
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link))))
    return target;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    WCHAR wide[MAX_PATH] = L"";
    MultiByteToWideChar(CP_ACP, 0, path.GetString(), -1, wide, MAX_PATH);
    if (SUCCEEDED(file->Load(wide, STGM_READ))) {
      char resolved[MAX_PATH] = "";
      WIN32_FIND_DATAA found{};
      if (SUCCEEDED(link->GetPath(resolved, MAX_PATH, &found, SLGP_UNCPRIORITY))) target = resolved;
    }
    file->Release();
  }
  link->Release();
  return target;
}

}  // namespace

void CBirthdayDlg::OnDropFiles(HDROP drop) {
  char dropped[MAX_PATH * 2] = "";
  const UINT length = DragQueryFileA(drop, 0, dropped, sizeof dropped);
  DragFinish(drop);
  if (!length) return;
  CString path(dropped);
  CString lower = path;
  lower.MakeLower();
  if (lower.Right(4) == ".lnk") {
    const CString target = ShortcutTarget(path);
    if (!target.IsEmpty()) path = target;
  }
  if (!Exists(path)) return;
  const CString ending = path.Right(4);
  if (IsFile(path) && (ending == ".bdf" || ending == ".xml")) {
    OpenFileByPath(path);
    return;
  }
  StopMessage(LoadText(158));
}

void CBirthdayDlg::OnDestroy() {
  if (RegAllowed && !EndedEarly) SaveSettings();
  KillTimer(kDateTimer);
  DeleteTrayIcon();
  Default();
}
