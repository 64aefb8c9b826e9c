// The birthday reminder's main dialog: picks and loads the birthday file,
// lists the events of the last and the coming days, refreshes the list when
// the date changes, hides in the notification area, snaps to the screen's
// edges, stays on top when asked, opens another file by dialog or by drop,
// and shows the help or the about box. Its settings live in the registry
// (BirthdaySettings.cpp).
#pragma once

#include <functional>
#include <vector>

#include "AfxCtrl.h"
#include "BirthdayFile.h"
#include "LinkStatic.h"
#include "MagnetBorder.h"

// The HTML Help control's entry (taken by ordinal 14 from the library the
// registry names): window, file, command, data. Tests put their own in place
// so that no help viewer opens.
using HtmlHelpCaller = std::function<HWND(HWND window, const CString& file, UINT command, DWORD_PTR data)>;
HtmlHelpCaller SetHtmlHelpCaller(HtmlHelpCaller caller);
HWND CallHtmlHelp(HWND window, const CString& file, UINT command, DWORD_PTR data);

// Where the program's own folder is: the folder of the running program, or
// the one a test sets (empty restores it).
CString ProgramPath();
void SetProgramPathForTests(const CString& path);

// String `id` of the program's table in the user's language.
CString LoadText(unsigned id);

// The image of a person's row in the event lists: today, the coming days,
// the days just past.
int EventImage(const CPerson& person, int showLast);
// The ten row icons in image order.
void LoadEventIcons(CImageList& icons);
// Opens the help file at `topic` (the file itself when empty) when it exists
// and editing is allowed; the about box otherwise.
void ShowHelpOrAbout(CWnd* owner, const CString& helpPath, const CString& topic, UINT command, bool readOnly);

class CAboutDlg : public CDialog, public CMagnetBorder {
 public:
  explicit CAboutDlg(bool readOnly, CWnd* parent = nullptr);

  bool ReadOnly;
  CLinkStatic MailLink;
  CEdit PathEdit;

  static const CMessageMap& Map();
  const CMessageMap* GetMessageMap() const override { return &Map(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

 private:
  void OnHomePage();
  void OnPathFocus();
  BOOL OnHelpInfo(HELPINFO*);
  void OnMoving(UINT side, RECT* r);
  void OnSize(UINT type, int cx, int cy);
};

class CBirthdayDlg : public CDialog, public CMagnetBorder {
 public:
  explicit CBirthdayDlg(CWnd* parent = nullptr);
  ~CBirthdayDlg() override;

  bool StayOnTop = false;
  bool AssociationMatches = false;
  CString ScratchText;
  CString TodayText;
  CString RunOnceDate;
  bool RegAllowed = false, AssociationSet = false, AutorunSet = false, SaveTopAndMagnet = false,
       SavePosition = false, SaveStandardFile = false, CloseOnAutoRun = false, RunOnlyOnce = false,
       OkToTray = false, JustLookOption = false;
  bool AutoStarted = false;
  bool ReadOnly = false;
  bool OpenEmpty = false;
  CString HelpPath;
  CBirthdayFile File;
  CImageList EventIcons;
  CButton HelpButton, OpenOtherButton, EditButton, OptionsButton;
  CEdit VersionEdit, FilePathEdit, TitleEdit, AuthorEdit;
  CListCtrl EventList;
  HICON WindowIcon = nullptr;

  // The command line's arguments after the program's name; the process's
  // own unless a test sets them before the dialog runs.
  std::vector<CString> Arguments;
  // Set when the program ends at once (run once a day, nothing due after an
  // automatic start): nothing is saved and the exit code is 0.
  bool EndedEarly = false;
  // Runs the edit dialog on a copy of the file; OK when it saved.
  std::function<INT_PTR(CBirthdayDlg&)> RunEditDialog;
  // Adds or deletes the notification-area icon; the shell's unless a test
  // sets another. True when the shell took the request.
  std::function<bool(DWORD message, NOTIFYICONDATAA& icon)> NotifyIcon;

  void OpenFileByPath(const CString& path);
  void FillEventList();
  void SetTitle();
  void ShowHelp(const CString& topic, UINT command);
  void HideToTray();
  void RestoreFromTray();
  void DisableEditing();
  void ToggleAlwaysOnTop();
  void ToggleMagnetBorder();
  bool InTray() const { return m_inTray; }

  // Settings in the registry (BirthdaySettings.cpp).
  void ReadSettings();
  void SaveSettings();
  void OnOptions();
  bool WriteSettingValue(const CString& name, const CString& text);
  bool DeleteSettingValue(const CString& name);
  void DeleteTopAndMagnet();
  void DeleteCloseOnAutoRun();
  void DeleteRegAllowed();
  void DeleteWindowPos();
  void DeleteStandardFile();
  void WriteCloseOnAutoRun();
  void WriteRegAllowed();
  void SetAutorun();
  void RemoveAutorun();
  void CheckAutorun();
  void RegisterFileType();
  void UnregisterFileType();
  void CheckAssociation();
  void CreateProgramKeys();
  // What the Run value and the open command hold for this program.
  CString AutorunValue() const;
  CString OpenCommandValue() const;

  static const CMessageMap& Map();
  const CMessageMap* GetMessageMap() const override { return &Map(); }
  LRESULT WindowProc(UINT message, WPARAM wp, LPARAM lp) override;
  // The window is made with the program's picture.
  INT_PTR DoModal() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  static HICON ProgramIcon();
  void EndProgram();
  void RunAboutDialog();
  void RunEdit();
  bool CreateEmptyFile(const CString& path);
  void AskForStandardFile();
  void CreateColumns();
  void DeleteTrayIcon();
  CString ProgramFile() const;
  void StopMessage(const CString& text);

  void OnSysCommand(UINT id, LPARAM lp);
  void OnPaint();
  HCURSOR OnQueryDragIcon();
  void OnMoving(UINT side, RECT* r);
  void OnSize(UINT type, int cx, int cy);
  void OnEditButton();
  void OnOpenOther();
  void OnOptionsButton();
  void OnHelpButton();
  BOOL OnHelpInfo(HELPINFO* info);
  void OnDropFiles(HDROP drop);
  void OnTimer(UINT_PTR id);
  void OnTimeChange();
  void OnListDoubleClick(NMHDR* header, LRESULT* result);
  void OnDestroy();
  bool CallNotifyIcon(DWORD message, NOTIFYICONDATAA& icon);

  bool m_inTray = false;
};
