// The reminder's main window: it runs hidden in the notification area, owns
// the reminder list, the tray icon and its menu, the alarm timer and the
// three global hot keys, and shows the data part's work (TReminderHost).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "DragDrop.h"
#include "OpenDialogEx.h"
#include "PasswordWindow.h"
#include "PmItem.h"
#include "ReminderMainData.h"
#include "classlib/ActnList.h"
#include "classlib/Buttons.h"
#include "classlib/ComCtrls.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

#include <shellapi.h>

namespace reminder {

inline constexpr const char* kReminderTitle = "Orvi Reminder";
inline constexpr const char* kReminderSemaphore = "ORVI_REMINDER_APP";
inline constexpr const char* SAlreadyRunning =
    "Orvi Reminder is already running! Do you want to run it again?\r\rWhen you run multi instances of Orvi "
    "Reminder,\rbe sure that each instance uses different parameter.";
constexpr UINT kTrayCallback = WM_USER;
constexpr UINT kTrayIconId = 100;

inline constexpr const char* SCloseReminderWindow = "Please close the reminder window first.";
inline constexpr const char* SEmptyListQuestion =
    "Reminder list is empty, do you want to continue using Orvi Reminder?\r\rYou can hide this dialog in the "
    "future by checking the\rDo not ask when reminder list is empty checkbox in Options page";
inline constexpr const char* SNoBackends =
    "Orvi Reminder was started without its sound, program and exit backends and cannot run.";

class TReminderTriggerForm;
class TRebootForm;
struct TEditorMode;

// Where the main window takes its start from: the program's path and first
// parameter (the base name of its files), and the effects of firing. Tests
// put their own in before the form is made.
struct TReminderStart {
  std::string ProgramPath;
  std::string FirstParameter;
  const TReminderEffects* Effects = nullptr;
  // The end of the program; the application's Terminate when empty.
  std::function<void()> Terminate;
  // Where "Start with windows" keeps its value (under the current user);
  // tests use a key of their own, so nothing starts at the next logon.
  std::string RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  // The key of the version value.
  std::string VersionKey = "Software\\Orvi Solution\\Reminder";
};
TReminderStart& ReminderStart();

// The open modal window, which commands that open windows consult.
enum TActiveModal { amNone, amEditor, amFired, amPassword, amAbout, amCountdown };

struct TEditorMode;

class TReminderMainForm : public classlib::TForm, public TReminderHost {
  CLASSLIB_CLASS(TReminderMainForm, classlib::TForm)

 public:
  explicit TReminderMainForm(classlib::TComponent* AOwner);
  ~TReminderMainForm() override;

  classlib::TPageControl* PageControl = nullptr;
  classlib::TTabSheet* TabSheetList = nullptr;
  classlib::TListView* ReminderListView = nullptr;
  classlib::TComboBox* ComboBoxView = nullptr;
  classlib::TComboBox* ComboBoxAdd = nullptr;
  classlib::TComboBox* ComboBoxShow = nullptr;
  classlib::TButton* ButtonOK = nullptr;
  classlib::TButton* ButtonHelp = nullptr;
  classlib::TTimer* TimerAlarm = nullptr;
  classlib::TTimer* AnimateIconTimer = nullptr;
  classlib::TTimer* TimerReboot = nullptr;
  TPmCustomImageList* ImageList1 = nullptr;
  TPmCustomImageList* ImageList2 = nullptr;
  TPmPopupMenu* ReminderPopupMenu = nullptr;
  TPmItem* ShowMainMenu = nullptr;
  TPmItem* AddNewMenu = nullptr;
  TPmItem* StartWithWindowsMenu = nullptr;
  TPmItem* ShowMenuIconMenu = nullptr;
  TPmItem* AboutReminderMenu = nullptr;
  TPmItem* HelpMenu = nullptr;
  TPmItem* ExitMenu = nullptr;
  TPmItem* ShowRemMenu = nullptr;

  // The list page's commands, shared by its buttons and its pop-up menu.
  classlib::TActionList* ActionList1 = nullptr;
  classlib::TAction* ActionAddNewReminder = nullptr;
  classlib::TAction* ActionEdit = nullptr;
  classlib::TAction* ActionDuplicate = nullptr;
  classlib::TAction* ActionDelete = nullptr;
  classlib::TButton* ButtonAdd = nullptr;
  classlib::TButton* ButtonCopy = nullptr;
  classlib::TButton* ButtonEdit = nullptr;
  classlib::TButton* ButtonDelete = nullptr;
  TPmPopupMenu* RemListPopUp = nullptr;
  TPmItem* RemListEditItem = nullptr;
  TPmItem* RemListDeleteItem = nullptr;
  TPmItem* RemListCopyItem = nullptr;
  // The option pages.
  classlib::TCheckBox* CheckBoxUseInterval = nullptr;
  classlib::TCheckBox* CheckBoxMinimizeOnStart = nullptr;
  classlib::TCheckBox* CheckBoxAutoPopUp = nullptr;
  classlib::TCheckBox* CheckBoxNeedDismiss = nullptr;
  classlib::TComboBox* ComboDismissWithin = nullptr;
  classlib::TCheckBox* CheckBoxAlwaysOnTop = nullptr;
  classlib::TCheckBox* CheckBoxNoConfirm = nullptr;
  classlib::TCheckBox* CheckBoxExitDlg = nullptr;
  classlib::TCheckBox* CheckBoxOverTime = nullptr;
  classlib::TCheckBox* CheckBoxRebootDlg = nullptr;
  classlib::TCheckBox* CheckBoxDefaultAdd = nullptr;
  classlib::TImage* ImageIconEmpty = nullptr;
  classlib::TImage* ImageIcon = nullptr;
  TPmPopupMenu* PopupMenuEmptyIcon = nullptr;
  TPmPopupMenu* PopupMenuFilledIcon = nullptr;
  TPmItem* MenuUseDefaultEmptyIcon = nullptr;
  TPmItem* MenuUseDefaultFilledIcon = nullptr;
  classlib::TCheckBox* CheckBoxUseExtSound = nullptr;
  classlib::TComboBox* EditSound = nullptr;
  classlib::TSpeedButton* ButtonFindSound = nullptr;
  classlib::TButton* ButtonTestSound = nullptr;
  classlib::TEdit* EditPass = nullptr;
  classlib::TEdit* EditPassConf = nullptr;
  classlib::TCheckBox* CheckBoxAlwaysUsePass = nullptr;
  classlib::TTabSheet* TabSheetPassword = nullptr;
  TOpenDialogEx* OpenDialog = nullptr;

  TReminderMainData* Data() const { return FData.get(); }
  TActiveModal ActiveModal = amNone;
  // The window that ActiveModal names, brought to the front by the guard.
  HWND ActiveModalWindow = nullptr;

  void FormCreate(classlib::TObject* Sender);
  void FormDestroy(classlib::TObject* Sender);
  void FormCloseQuery(classlib::TObject* Sender, bool& CanClose);
  void HideOnMinimize(classlib::TObject* Sender);
  void TimerAlarmTimer(classlib::TObject* Sender);
  void AnimateIconTimerTimer(classlib::TObject* Sender);
  void ReminderListViewCustomDrawItem(classlib::TCustomListView* Sender, classlib::TListItem* Item,
                                      classlib::TCustomDrawState State, bool& DefaultDraw);
  void ReminderPopupMenuPopup(classlib::TObject* Sender);
  void ComboBoxViewChange(classlib::TObject* Sender);
  void ComboBoxAddChange(classlib::TObject* Sender);
  void ComboBoxShowChange(classlib::TObject* Sender);
  // Opens the editor for a new reminder and refreshes the list after a save.
  void ActionAddNewReminderExecute(classlib::TObject* Sender);
  // Flips the option "Show Menu Icon" (IconMenu).
  void ShowMenuIconMenuClick(classlib::TObject* Sender);
  void ShowRemMenuClick(classlib::TObject* Sender);

  // The list commands. Edit, Copy and Delete ask for the password of a
  // protected reminder first.
  void ActionEditExecute(classlib::TObject* Sender);
  void ActionDuplicateExecute(classlib::TObject* Sender);
  void ActionDeleteExecute(classlib::TObject* Sender);
  void ActionShowMainWindowExecute(classlib::TObject* Sender);
  void ActionAboutReminderExecute(classlib::TObject* Sender);
  void ActionHelpExecute(classlib::TObject* Sender);
  void ActionExitExecute(classlib::TObject* Sender);
  void ActionOKExecute(classlib::TObject* Sender);
  void ActionListViewExecute(classlib::TObject* Sender);
  void ReminderListViewSelectItem(classlib::TObject* Sender, classlib::TListItem* Item, bool Selected);
  void RemListPopUpPopup(classlib::TObject* Sender);
  // Typing on the Password page: OK then writes the password (or none).
  void EditPassChange(classlib::TObject* Sender);
  // Asks for the global password; false (after saying so) when it is not
  // the one stored. A stored value of an earlier version becomes a hash
  // once the right password was given.
  bool PasswordCheck();
  // Writes a new password (or none) from the Password page, after the
  // current one was given; false when nothing was written.
  bool SavePassword();

  // The options and their pages.
  void LoadOptions();
  void LoadDefaultSoundList();
  void SaveDefaultSoundList();
  void PushMRUItem(classlib::TComboBox* box, const std::string& text);
  // Every check box of the option pages: writes its key at once.
  void OptionBoxClick(classlib::TObject* Sender);
  void ComboDismissWithinChange(classlib::TObject* Sender);
  void EditSoundSelect(classlib::TObject* Sender);
  void FileDropEditSoundDropFiles(classlib::TObject* Sender, classlib::TStrings* files, int x, int y);
  void ActionFindSoundFileExecute(classlib::TObject* Sender);
  void ActionTestSoundExecute(classlib::TObject* Sender);
  void ActionDoWhenWin95Execute();
  bool SupportsMenuIcons();
  void LoadBrowseGlyph();
  void SetAutoStart(bool on);
  bool IsAutoStartSet();
  // The value "Start with windows" writes: its name and its data.
  std::string AutoStartValueName() const;
  std::string AutoStartValueData() const;
  void StartWithWindowsMenuClick(classlib::TObject* Sender);
  void MenuUseDefaultEmptyIconClick(classlib::TObject* Sender);
  void MenuUseDefaultFilledIconClick(classlib::TObject* Sender);
  void MenuChangeEmptyIconClick(classlib::TObject* Sender);
  void MenuChangeFilledIconClick(classlib::TObject* Sender);
  // Writes the version value; says so when the key cannot be written.
  void SaveVersionToRegistry(const std::string& key);

  void TimerRebootTimer(classlib::TObject* Sender);

  void AddTrayIcon();
  void RemoveTrayIcon();
  void UpdateDefaultMenuItem();
  // The pictures of the tray menu's items from ImageList1, or none.
  void SetMenuPictures(bool show);
  void FillHotKeyCombos();
  void RegisterHotKeys();
  void UnregisterHotKeyIds();
  void UnregisterHotKeys();
  void SaveHotKeyChoice(const std::string& boxName);
  void LoadColumnWidths();
  void SaveColumnWidths();
  // Shows the main window on its first page and brings it to the front.
  void ShowMainWindow();
  // When a modal window is open: a beep, and that window comes to the front
  // instead of the command running. True when it was.
  bool ModalGuard();
  // While a reminder waits for its answer: asks to show it (the command's
  // verb in the text) and gives true; the command then does nothing else.
  bool WaitingCheck(const std::string& verb);

  // The tray icon as last given to the shell.
  bool TrayIconPresent() const { return FTray.hIcon != nullptr; }
  HICON TrayIconPicture() const { return FTray.hIcon; }
  std::string TrayTipText() const { return FTray.szTip; }
  bool HoldsSemaphore() const { return FHoldsSemaphore; }
  bool OptionDefaultAdd() const { return FDefaultAdd; }
  // The picture the blinking icon shows now (-2 while it does not blink).
  int TrayPicture() const { return FTrayPicture; }
  // The fired-reminder window and the countdown while they are open.
  TReminderTriggerForm* TriggerForm() const { return FTriggerForm; }
  TRebootForm* RebootForm() const { return FRebootForm; }
  int RebootSeconds() const { return FRebootSeconds; }

  // TReminderHost
  void SetAlarmTimerEnabled(bool enabled) override;
  void ShowErrorMessage(const std::string& text) override;
  void FillReminderList(const std::vector<TReminderListRow>& rows) override;
  void UpdateTrayIcon() override;
  bool TrayIconFilled() override { return FFilled; }
  void StartTrayAnimation() override;
  void ShowReminderWaiting() override;
  bool AutoPopUp() override;
  void ActionShowReminderExecute() override;
  void ShowNoReminderWaiting() override;
  void ShowShutdownCountdown(int kind, bool unconditional) override;
  void TerminateProgram() override;

  void WndProc(classlib::TMessage& message) override;

 private:
  void WMHotKey(classlib::TMessage& m);
  void WMQueryEndSession(classlib::TMessage& m);
  void WMTrayNotify(classlib::TMessage& m);
  void SetTrayIcon(DWORD action);
  // Shows a picture of ImageList1 (none for -1) in the tray icon.
  void ShowTrayPicture(int index);
  int HotKeyItem(int which) const;
  // Opens the editor (the alarm timer paused meanwhile) and refreshes the
  // list after a save.
  void OpenEditor(TEditorMode& mode, std::int64_t index);
  // The reminder handed to the editor from its window or the countdown: the
  // list is refilled and the editor opens on its row.
  void EditHandedOverReminder(std::int64_t index);
  // After the last reminder was answered: asks whether to go on with an
  // empty list; false when the program ends.
  bool ContinueWithEmptyList();
  void RunEditor(TEditorMode mode, std::int64_t index);
  // Edit and Copy: the selected row's record, its password, the editor.
  void EditSelected(bool copy);
  // The selected row's record still in the file, and its password given
  // when it has one; says why not otherwise.
  bool RowRecordAllowed(std::int64_t index);
  void EnableListCommands(bool rowSelected);
  void SetTrayPictureOption(bool filled, bool useDefault);
  // Shows the tray picture of a state on the options page, or at start
  // leaves it for ShowPendingTrayPictures once the window is up.
  void ShowTrayPicture(bool filled);
  void ShowPendingTrayPictures();
  void ChangeTrayPicture(bool filled);
  HICON TrayPictureOf(bool filled);
  void EndFromEmptyList();
  classlib::TComboBox* HotKeyBox(int which) const;

  std::unique_ptr<TReminderMainData> FData;
  NOTIFYICONDATAA FTray{};
  bool FFilled = false;
  UINT FTaskbarCreated = 0;
  ATOM FHotKeyIds[3] = {0, 0, 0};
  HANDLE FSemaphore = nullptr;
  bool FHoldsSemaphore = false;
  bool FDefaultAdd = false;
  bool FEnded = false;
  HICON FEmptyIcon = nullptr, FFilledIcon = nullptr;
  // Pictures chosen from files for the two tray states (null: the default).
  HICON FChosenIcon[2] = {nullptr, nullptr};
  // While the window is being made, the copies of the tray pictures for the
  // options page (hidden at start) wait: copying an icon is among the
  // costliest steps of a start under Wine.
  bool FStarting = true;
  bool FPicturePending[2] = {false, false};
  // Atoms this instance added: only these are deleted at the end, since a
  // found one belongs to another instance of the same base name.
  bool FAddedAtom[3] = {false, false, false};
  bool FPasswordEdited = false;
  bool FUpdatingOptions = false;
  HICON FAnimationIcon = nullptr;
  int FAnimationPhase = 0;
  int FTrayPicture = -2;
  TReminderTriggerForm* FTriggerForm = nullptr;
  TRebootForm* FRebootForm = nullptr;
  int FRebootSeconds = 0;
};

// Restores and brings a window to the front, also from a program that is
// not the foreground one; true when it is the foreground window now.
bool ForceForegroundWindow(HWND wnd);

void RegisterReminderMainClasses();

}  // namespace reminder
