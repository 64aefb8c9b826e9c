// The reminder's main window: it runs hidden in the notification area, owns
// the reminder list, the tray icon and its menu, the alarm timer and the
// three global hot keys, and shows the data part's work (TReminderHost).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "PmItem.h"
#include "ReminderMainData.h"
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
};
TReminderStart& ReminderStart();

// The open modal window, which commands that open windows consult.
enum TActiveModal { amNone, amEditor, amFired, amPassword, amAbout, amCountdown };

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
  void ShowMainMenuClick(classlib::TObject* Sender);
  // Opens the editor for a new reminder and refreshes the list after a save.
  void ActionAddNewReminderExecute(classlib::TObject* Sender);
  void HelpMenuClick(classlib::TObject* Sender);
  // Flips the option "Show Menu Icon" (IconMenu).
  void ShowMenuIconMenuClick(classlib::TObject* Sender);
  void ExitMenuClick(classlib::TObject* Sender);
  void ShowRemMenuClick(classlib::TObject* Sender);
  void ButtonOKClick(classlib::TObject* Sender);
  void ButtonHelpClick(classlib::TObject* Sender);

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
  // Asks for the global password; false (after saying so) when it is not
  // the one stored.
  bool PasswordCheck();
  // After the last reminder was answered: asks whether to go on with an
  // empty list; false when the program ends.
  bool ContinueWithEmptyList();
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
