#include "ReminderMain.h"

#include <shellapi.h>

#include <cstring>

#include "About.h"
#include "EditReminder.h"
#include "RebootUnit.h"
#include "ReminderTrigger.h"
#include "PasswordWindow.h"
#include "ReminderShell.h"
#include "SelectIconUnit.h"
#include "ReminderVersionWin.h"
#include "classlib/Dialogs.h"
#include "classlib/IniFiles.h"

namespace reminder {

using namespace classlib;

TReminderStart& ReminderStart() {
  static TReminderStart start{ParamStr(0), ParamStr(1), nullptr, nullptr};
  return start;
}

namespace {
const char* const kHotKeyKeys[3] = {"ViewHotKey", "AddHotKey", "ShowHotKey"};
// Posted at the end of a first run's start-up: the editor opens once the
// window and its icon are there.
constexpr UINT kFirstRunAdd = WM_USER + 2;
}  // namespace

TReminderMainForm::TReminderMainForm(TComponent* AOwner) : TForm(AOwner) {
  RegisterReminderMainClasses();
  const TReminderEffects* effects = ReminderStart().Effects;
  // Only the program's body gives the real effects: a test that forgot its
  // fakes must fail here rather than reach the real sound, shell or exit.
  if (!effects || !effects->Sound || !effects->Starter || !effects->Exit) throw Exception(SNoBackends);
  FData = std::make_unique<TReminderMainData>(*this, *effects);
}

TReminderMainForm::~TReminderMainForm() {
  RemoveTrayIcon();
  if (FEmptyIcon) DestroyIcon(FEmptyIcon);
  if (FFilledIcon) DestroyIcon(FFilledIcon);
  if (FAnimationIcon) DestroyIcon(FAnimationIcon);
}

// ---- start-up and the end ----------------------------------------------------

void TReminderMainForm::FormCreate(TObject*) {
  ActiveModal = amNone;
  SetCaption(kReminderTitle);
  FData->InitDataFileNames(ReminderStart().ProgramPath, ReminderStart().FirstParameter);
  if (CheckStoredVersion(ReminderStart().VersionKey)) {
    MessageBeep(MB_OK);
    MessageDlg(NewReminderTypesNotice, mtInformation, {mbOK});
  }

  FillHotKeyCombos();
  LoadDefaultSoundList();
  LoadOptions();
  RegisterHotKeys();
  LoadColumnWidths();

  FHoldsSemaphore = true;
  SetLastError(0);
  FSemaphore = CreateSemaphoreA(nullptr, 0, 1, kReminderSemaphore);
  if (FSemaphore && GetLastError() == ERROR_ALREADY_EXISTS) {
    FHoldsSemaphore = false;
    CloseHandle(FSemaphore);
    FSemaphore = nullptr;
    MessageBeep(MB_OK);
    if (MessageDlg(SAlreadyRunning, mtWarning, mbYesNo) == mrNo) {
      FEnded = true;
      TerminateProgram();
      return;
    }
  }

  FTaskbarCreated = RegisterWindowMessageA("TaskbarCreated");
  Application->HelpFile = ChangeFileExt(ReminderStart().ProgramPath, ".hlp");
  SaveVersionToRegistry(ReminderStart().VersionKey);
  Application->OnMinimize = [this](TObject* sender) { HideOnMinimize(sender); };
  PageControl->SetActivePageIndex(0);

  if (!FData->StartUpPasses() && !CheckBoxMinimizeOnStart->GetChecked()) {
    ShowMainWindow();
    PostMessageA(Handle(), kFirstRunAdd, 0, 0);
  }
  AddTrayIcon();
  ShowPendingTrayPictures();
  LoadBrowseGlyph();
  ActionDoWhenWin95Execute();
  FData->ReminderWaiting = false;
  FData->QueueCount = 0;
}

void TReminderMainForm::FormDestroy(TObject*) {
  // Ended at the second-instance question, the files were never touched.
  // Whatever the waiting flag says: a reminder whose answer failed half-way
  // is still in the queue file.
  if (!FEnded) FData->ReturnQueueToData();
  UnregisterHotKeys();
  if (FHoldsSemaphore && FSemaphore) CloseHandle(FSemaphore);
  FSemaphore = nullptr;
  TimerAlarm->SetEnabled(false);
}

void TReminderMainForm::FormCloseQuery(TObject*, bool& CanClose) {
  CanClose = false;
  Application->Minimize();
}

void TReminderMainForm::HideOnMinimize(TObject*) {
  Hide();
  ShowWindow(Application->Handle(), SW_HIDE);
}

void TReminderMainForm::TerminateProgram() {
  if (ReminderStart().Terminate)
    ReminderStart().Terminate();
  else
    Application->Terminate();
}

void TReminderMainForm::ShowMainWindow() {
  PageControl->SetActivePageIndex(0);
  Application->Restore();
  Show();
  Application->BringToFront();
  PostMessageA(Handle(), WM_NULL, 0, 0);
  ForceForegroundWindow(Handle());
}

bool TReminderMainForm::ModalGuard() {
  if (ActiveModal == amNone) return false;
  MessageBeep(MB_ICONASTERISK);
  if (ActiveModalWindow) ForceForegroundWindow(ActiveModalWindow);
  return true;
}

// ---- tray icon -------------------------------------------------------------

void TReminderMainForm::SetTrayIcon(DWORD action) {
  // A running blink goes on: its next step shows its picture again.
  FTrayPicture = -2;
  FData->TodayCount = FData->CountTodayReminders();
  FFilled = FData->TodayCount > 0;
  FTray.cbSize = NOTIFYICONDATAA_V1_SIZE;
  FTray.hWnd = Handle();
  FTray.uID = kTrayIconId;
  FTray.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  FTray.uCallbackMessage = kTrayCallback;
  FTray.hIcon = TrayPictureOf(FFilled);
  lstrcpynA(FTray.szTip, TrayTip(Application->GetTitle(), FData->TodayCount).c_str(), 64);
  Shell_NotifyIconA(action, &FTray);
}

void TReminderMainForm::AddTrayIcon() { SetTrayIcon(NIM_ADD); }

void TReminderMainForm::UpdateTrayIcon() {
  if (FTray.hIcon) SetTrayIcon(NIM_MODIFY);
}

void TReminderMainForm::RemoveTrayIcon() {
  AnimateIconTimer->SetEnabled(false);
  if (!FTray.hIcon) return;
  Shell_NotifyIconA(NIM_DELETE, &FTray);
  FTray.hIcon = nullptr;
}

void TReminderMainForm::ShowTrayPicture(int index) {
  HICON icon = nullptr;
  if (index >= 0 && index < ImageList1->Count()) icon = ImageList_GetIcon(ImageList1->Handle(), index, ILD_TRANSPARENT);
  if (!icon) {
    // No picture: an icon that is all transparent.
    BYTE andMask[16 * 16 / 8], xorMask[16 * 16 / 8];
    memset(andMask, 0xFF, sizeof andMask);
    memset(xorMask, 0, sizeof xorMask);
    icon = CreateIcon(HInstance(), 16, 16, 1, 1, andMask, xorMask);
  }
  FTrayPicture = index;
  if (FData->QueueCount > 0) lstrcpynA(FTray.szTip, QueueTip(Application->GetTitle(), FData->QueueCount).c_str(), 64);
  if (FTray.hIcon) {
    FTray.hIcon = icon;
    Shell_NotifyIconA(NIM_MODIFY, &FTray);
  }
  if (FAnimationIcon) DestroyIcon(FAnimationIcon);
  FAnimationIcon = icon;
}

void TReminderMainForm::StartTrayAnimation() {
  FAnimationPhase = 0;
  ShowTrayPicture(QueuePicture(FData->QueueCount));
  AnimateIconTimer->SetEnabled(true);
}

void TReminderMainForm::AnimateIconTimerTimer(TObject*) {
  if (FAnimationPhase == 0) {
    ShowTrayPicture(kBlinkPicture);
    FAnimationPhase = 1;
  } else {
    ShowTrayPicture(QueuePicture(FData->QueueCount));
    FAnimationPhase = 0;
  }
}

void TReminderMainForm::ShowReminderWaiting() {
  ShowRemMenu->SetVisible(true);
  ShowRemMenu->SetOptions({pmoDefault});
  ShowMainMenu->SetOptions({});
  AddNewMenu->SetOptions({});
}

void TReminderMainForm::UpdateDefaultMenuItem() {
  if (ShowRemMenu->GetVisible()) return;
  AddNewMenu->SetOptions(FDefaultAdd ? TPmItemOptions{pmoDefault} : TPmItemOptions{});
  ShowMainMenu->SetOptions(FDefaultAdd ? TPmItemOptions{} : TPmItemOptions{pmoDefault});
}

void TReminderMainForm::SetMenuPictures(bool show) {
  ReminderPopupMenu->SetImages(ImageList1);
  const struct {
    TPmItem* item;
    int picture;
  } pictures[] = {{AddNewMenu, 0}, {ShowMainMenu, 1}, {AboutReminderMenu, 2}, {HelpMenu, 3}, {ExitMenu, 4}, {ShowRemMenu, 6}};
  for (const auto& p : pictures) p.item->SetImageIndex(show ? p.picture : -1);
  ShowMenuIconMenu->SetChecked(show);
}

void TReminderMainForm::ShowMenuIconMenuClick(TObject*) {
  const bool show = !TIniFile(FData->OptionsFileName).ReadBool("Option", "IconMenu", true);
  TIniFile(FData->OptionsFileName).WriteBool("Option", "IconMenu", show);
  SetMenuPictures(show);
}

void TReminderMainForm::ReminderPopupMenuPopup(TObject*) {
  const bool autoStart = IsAutoStartSet();
  StartWithWindowsMenu->SetChecked(autoStart);
  TIniFile(FData->OptionsFileName).WriteBool("Option", "AutoStart", autoStart);
  StartWithWindowsMenu->SetCaption("Start With Windows");
  AboutReminderMenu->SetCaption("About Orvi Reminder");
}

void TReminderMainForm::WMTrayNotify(TMessage& m) {
  if (m.LParam == WM_LBUTTONDBLCLK) {
    if (ModalGuard()) return;
    if (FData->ReminderWaiting)
      ActionShowReminderExecute();
    else if (FDefaultAdd)
      ActionAddNewReminderExecute(this);
    else if (Showing())
      Application->Minimize();
    else
      ShowMainWindow();
  } else if (m.LParam == WM_RBUTTONUP) {
    if (ModalGuard()) return;
    SetMenuPictures(TIniFile(FData->OptionsFileName).ReadBool("Option", "IconMenu", true));
    SetForegroundWindow(Handle());
    POINT p;
    GetCursorPos(&p);
    ReminderPopupMenu->Popup(p.x, p.y);
    PostMessageA(Handle(), WM_NULL, 0, 0);
  }
}

// ---- hot keys --------------------------------------------------------------

TComboBox* TReminderMainForm::HotKeyBox(int which) const {
  return which == 0 ? ComboBoxView : which == 1 ? ComboBoxAdd : ComboBoxShow;
}

int TReminderMainForm::HotKeyItem(int which) const {
  const int item = HotKeyBox(which)->GetItemIndex();
  return item < 0 ? 0 : item;
}

void TReminderMainForm::FillHotKeyCombos() {
  for (int which = 0; which < 3; ++which) {
    TStrings* items = HotKeyBox(which)->Items();
    items->BeginUpdate();
    items->Clear();
    for (int i = 0; i < kHotKeyChoices; ++i) items->Add(HotKeyChoiceText(i));
    items->EndUpdate();
  }
}

void TReminderMainForm::RegisterHotKeys() {
  for (int which = 0; which < 3; ++which) {
    const int item = HotKeyItem(which);
    const std::string name = HotKeyAtomName(which + 1, FData->OptionsFileName);
    THotKeyCombo combo;
    if (HotKeyOfChoice(item, combo)) {
      ATOM atom = GlobalFindAtomA(name.c_str());
      if (!atom) {
        atom = GlobalAddAtomA(name.c_str());
        FAddedAtom[which] = atom != 0;
      }
      FHotKeyIds[which] = atom;
      // A combination that another program holds stays unregistered.
      RegisterHotKey(Handle(), atom, combo.Modifiers, combo.Key);
    } else if (FHotKeyIds[which] && GlobalFindAtomA(name.c_str()) == FHotKeyIds[which]) {
      UnregisterHotKey(Handle(), FHotKeyIds[which]);
      if (FAddedAtom[which]) GlobalDeleteAtom(FHotKeyIds[which]);
      FAddedAtom[which] = false;
      FHotKeyIds[which] = 0;
    }
  }
}

void TReminderMainForm::UnregisterHotKeyIds() {
  for (ATOM id : FHotKeyIds)
    if (id) UnregisterHotKey(Handle(), id);
}

void TReminderMainForm::UnregisterHotKeys() {
  for (int which = 0; which < 3; ++which) {
    ATOM& id = FHotKeyIds[which];
    if (!id) continue;
    const std::string name = HotKeyAtomName(which + 1, FData->OptionsFileName);
    if (GlobalFindAtomA(name.c_str()) == id) {
      if (HandleAllocated()) UnregisterHotKey(FHandle, id);
      if (FAddedAtom[which]) GlobalDeleteAtom(id);
    }
    FAddedAtom[which] = false;
    id = 0;
  }
}

void TReminderMainForm::SaveHotKeyChoice(const std::string& boxName) {
  const int which = boxName == "ComboBoxView" ? 0 : boxName == "ComboBoxAdd" ? 1 : 2;
  TIniFile options(FData->OptionsFileName);
  options.WriteInteger("Option", kHotKeyKeys[which], HotKeyItem(which));
  UnregisterHotKeyIds();
  RegisterHotKeys();
}

void TReminderMainForm::ComboBoxViewChange(TObject*) { SaveHotKeyChoice("ComboBoxView"); }
void TReminderMainForm::ComboBoxAddChange(TObject*) { SaveHotKeyChoice("ComboBoxAdd"); }
void TReminderMainForm::ComboBoxShowChange(TObject*) { SaveHotKeyChoice("ComboBoxShow"); }

void TReminderMainForm::WMHotKey(TMessage& m) {
  const auto id = static_cast<ATOM>(m.WParam);
  if (id == 0) return;
  if (id == FHotKeyIds[0]) {
    ActionShowMainWindowExecute(this);
  } else if (id == FHotKeyIds[2]) {
    if (FData->ReminderWaiting) ActionShowReminderExecute();
  } else if (id == FHotKeyIds[1]) {
    ActionAddNewReminderExecute(this);
  }
}

// ---- messages ----------------------------------------------------------------

void TReminderMainForm::WMQueryEndSession(TMessage& m) {
  RemoveTrayIcon();
  SaveDefaultSoundList();
  UnregisterHotKeys();
  PostMessageA(Handle(), WM_CLOSE, 0, 0);
  m.Result = 1;
  Application->Terminate();
}

void TReminderMainForm::WndProc(TMessage& m) {
  if (FTaskbarCreated && m.Msg == FTaskbarCreated) {
    AddTrayIcon();
  } else if (m.Msg == kTrayCallback) {
    WMTrayNotify(m);
  } else if (m.Msg == WM_HOTKEY) {
    WMHotKey(m);
    return;
  } else if (m.Msg == WM_QUERYENDSESSION) {
    WMQueryEndSession(m);
    return;
  } else if (m.Msg == kFirstRunAdd) {
    ActionAddNewReminderExecute(this);
    return;
  }
  TForm::WndProc(m);
}

// ---- the list ----------------------------------------------------------------

void TReminderMainForm::FillReminderList(const std::vector<TReminderListRow>& rows) {
  TListItems* items = ReminderListView->Items();
  items->BeginUpdate();
  items->Clear();
  for (const TReminderListRow& row : rows) {
    TListItem* item = items->Add();
    item->SetCaption(row.Caption);
    item->SubItems()->Add(row.Text);
    item->SetImageIndex(row.ImageIndex);
  }
  items->EndUpdate();
}

void TReminderMainForm::ReminderListViewCustomDrawItem(TCustomListView* Sender, TListItem* Item, TCustomDrawState,
                                                       bool& DefaultDraw) {
  Sender->Canvas()->Brush()->SetColor(IsOverduePicture(Item->GetImageIndex()) ? clAqua : clWindow);
  DefaultDraw = true;
}

void TReminderMainForm::LoadColumnWidths() {
  TIniFile options(FData->OptionsFileName);
  TListColumns* columns = ReminderListView->Columns();
  if (columns->Count() < 2) return;
  columns->Items(0)->SetWidth(options.ReadInteger("Header", "Date", columns->Items(0)->GetWidth()));
  columns->Items(1)->SetWidth(options.ReadInteger("Header", "Text", columns->Items(1)->GetWidth()));
}

void TReminderMainForm::SaveColumnWidths() {
  TListColumns* columns = ReminderListView->Columns();
  if (columns->Count() < 2) return;
  TIniFile options(FData->OptionsFileName);
  options.WriteInteger("Header", "Date", columns->Items(0)->GetWidth());
  options.WriteInteger("Header", "Text", columns->Items(1)->GetWidth());
}

// ---- the data part's requests ------------------------------------------------

void TReminderMainForm::SetAlarmTimerEnabled(bool enabled) {
  FData->AlarmTimerEnabled = enabled;
  TimerAlarm->SetEnabled(enabled);
}

void TReminderMainForm::TimerAlarmTimer(TObject*) { FData->TimerAlarmTimer(); }

void TReminderMainForm::ShowErrorMessage(const std::string& text) {
  MessageBeep(MB_ICONASTERISK);
  MessageDlg(text, mtError, {mbOK});
}

bool TReminderMainForm::AutoPopUp() {
  TIniFile options(FData->OptionsFileName);
  return options.ReadBool("Option", "AutoPopUp", false);
}

// ---- commands ----------------------------------------------------------------

bool TReminderMainForm::WaitingCheck(const std::string& verb) {
  if (!FData->ReminderWaiting) return false;
  MessageBeep(MB_ICONASTERISK);
  const std::string text = "You have an active reminder waiting for response.\rBefore you can " + verb +
                           " a reminder entry, you need\rto display an active reminder first.\r\rDo you want to display "
                           "it now?";
  if (MessageDlg(text, mtWarning, mbYesNo) == mrYes && ShowRemMenu->GetVisible()) ActionShowReminderExecute();
  return true;
}

void TReminderMainForm::ShowRemMenuClick(TObject*) {
  if (FData->ReminderWaiting) ActionShowReminderExecute();
}


// ---- the front window --------------------------------------------------------

bool ForceForegroundWindow(HWND wnd) {
  if (IsIconic(wnd)) ShowWindow(wnd, SW_RESTORE);
  if (GetForegroundWindow() == wnd) return true;
  const TWin32Version v = Win32Version();
  const bool locked = (v.Platform == VER_PLATFORM_NT_ && v.Major > 4) ||
                      (v.Platform == VER_PLATFORM_WINDOWS_ && (v.Major > 4 || (v.Major == 4 && v.Minor > 0)));
  if (!locked) {
    BringWindowToTop(wnd);
    SetForegroundWindow(wnd);
    return GetForegroundWindow() == wnd;
  }
  const DWORD foreignThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
  const DWORD ownThread = GetWindowThreadProcessId(wnd, nullptr);
  const bool attach = foreignThread && foreignThread != ownThread;
  if (attach) AttachThreadInput(foreignThread, ownThread, TRUE);
  BringWindowToTop(wnd);
  SetForegroundWindow(wnd);
  if (attach) AttachThreadInput(foreignThread, ownThread, FALSE);
  if (GetForegroundWindow() != wnd) {
    DWORD timeout = 0;
    SystemParametersInfoA(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0);
    SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
    BringWindowToTop(wnd);
    SetForegroundWindow(wnd);
    SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<void*>(static_cast<UINT_PTR>(timeout)),
                          SPIF_SENDCHANGE);
  }
  return GetForegroundWindow() == wnd;
}

CLASSLIB_DESCRIBE(TReminderMainForm, c) {
  c.Field("PageControl", &TReminderMainForm::PageControl);
  c.Field("TabSheetList", &TReminderMainForm::TabSheetList);
  c.Field("ReminderListView", &TReminderMainForm::ReminderListView);
  c.Field("ComboBoxView", &TReminderMainForm::ComboBoxView);
  c.Field("ComboBoxAdd", &TReminderMainForm::ComboBoxAdd);
  c.Field("ComboBoxShow", &TReminderMainForm::ComboBoxShow);
  c.Field("ButtonOK", &TReminderMainForm::ButtonOK);
  c.Field("ButtonHelp", &TReminderMainForm::ButtonHelp);
  c.Field("TimerAlarm", &TReminderMainForm::TimerAlarm);
  c.Field("AnimateIconTimer", &TReminderMainForm::AnimateIconTimer);
  c.Field("TimerReboot", &TReminderMainForm::TimerReboot);
  c.Field("ImageList1", &TReminderMainForm::ImageList1);
  c.Field("ImageList2", &TReminderMainForm::ImageList2);
  c.Field("ReminderPopupMenu", &TReminderMainForm::ReminderPopupMenu);
  c.Field("ShowMainMenu", &TReminderMainForm::ShowMainMenu);
  c.Field("AddNewMenu", &TReminderMainForm::AddNewMenu);
  c.Field("StartWithWindowsMenu", &TReminderMainForm::StartWithWindowsMenu);
  c.Field("ShowMenuIconMenu", &TReminderMainForm::ShowMenuIconMenu);
  c.Field("AboutReminderMenu", &TReminderMainForm::AboutReminderMenu);
  c.Field("HelpMenu", &TReminderMainForm::HelpMenu);
  c.Field("ExitMenu", &TReminderMainForm::ExitMenu);
  c.Field("ShowRemMenu", &TReminderMainForm::ShowRemMenu);
  c.Method("FormCreate", &TReminderMainForm::FormCreate);
  c.Method("FormDestroy", &TReminderMainForm::FormDestroy);
  c.Method("FormCloseQuery", &TReminderMainForm::FormCloseQuery);
  c.Method("TimerAlarmTimer", &TReminderMainForm::TimerAlarmTimer);
  c.Method("AnimateIconTimerTimer", &TReminderMainForm::AnimateIconTimerTimer);
  c.Method("TimerRebootTimer", &TReminderMainForm::TimerRebootTimer);
  c.Method("ReminderListViewCustomDrawItem", &TReminderMainForm::ReminderListViewCustomDrawItem);
  c.Method("ReminderPopupMenuPopup", &TReminderMainForm::ReminderPopupMenuPopup);
  c.Method("ComboBoxViewChange", &TReminderMainForm::ComboBoxViewChange);
  c.Method("ComboBoxAddChange", &TReminderMainForm::ComboBoxAddChange);
  c.Method("ComboBoxShowChange", &TReminderMainForm::ComboBoxShowChange);
  c.Method("ActionAddNewReminderExecute", &TReminderMainForm::ActionAddNewReminderExecute);
  c.Method("ShowMenuIconMenuClick", &TReminderMainForm::ShowMenuIconMenuClick);
  c.Method("ShowRemMenuClick", &TReminderMainForm::ShowRemMenuClick);
  c.Field("ActionList1", &TReminderMainForm::ActionList1);
  c.Field("ActionAddNewReminder", &TReminderMainForm::ActionAddNewReminder);
  c.Field("ActionEdit", &TReminderMainForm::ActionEdit);
  c.Field("ActionDuplicate", &TReminderMainForm::ActionDuplicate);
  c.Field("ActionDelete", &TReminderMainForm::ActionDelete);
  c.Field("ButtonAdd", &TReminderMainForm::ButtonAdd);
  c.Field("ButtonCopy", &TReminderMainForm::ButtonCopy);
  c.Field("ButtonEdit", &TReminderMainForm::ButtonEdit);
  c.Field("ButtonDelete", &TReminderMainForm::ButtonDelete);
  c.Field("RemListPopUp", &TReminderMainForm::RemListPopUp);
  c.Field("RemListEditItem", &TReminderMainForm::RemListEditItem);
  c.Field("RemListDeleteItem", &TReminderMainForm::RemListDeleteItem);
  c.Field("RemListCopyItem", &TReminderMainForm::RemListCopyItem);
  c.Field("CheckBoxUseInterval", &TReminderMainForm::CheckBoxUseInterval);
  c.Field("CheckBoxMinimizeOnStart", &TReminderMainForm::CheckBoxMinimizeOnStart);
  c.Field("CheckBoxAutoPopUp", &TReminderMainForm::CheckBoxAutoPopUp);
  c.Field("CheckBoxNeedDismiss", &TReminderMainForm::CheckBoxNeedDismiss);
  c.Field("ComboDismissWithin", &TReminderMainForm::ComboDismissWithin);
  c.Field("CheckBoxAlwaysOnTop", &TReminderMainForm::CheckBoxAlwaysOnTop);
  c.Field("CheckBoxNoConfirm", &TReminderMainForm::CheckBoxNoConfirm);
  c.Field("CheckBoxExitDlg", &TReminderMainForm::CheckBoxExitDlg);
  c.Field("CheckBoxOverTime", &TReminderMainForm::CheckBoxOverTime);
  c.Field("CheckBoxRebootDlg", &TReminderMainForm::CheckBoxRebootDlg);
  c.Field("CheckBoxDefaultAdd", &TReminderMainForm::CheckBoxDefaultAdd);
  c.Field("ImageIconEmpty", &TReminderMainForm::ImageIconEmpty);
  c.Field("ImageIcon", &TReminderMainForm::ImageIcon);
  c.Field("PopupMenuEmptyIcon", &TReminderMainForm::PopupMenuEmptyIcon);
  c.Field("PopupMenuFilledIcon", &TReminderMainForm::PopupMenuFilledIcon);
  c.Field("MenuUseDefaultEmptyIcon", &TReminderMainForm::MenuUseDefaultEmptyIcon);
  c.Field("MenuUseDefaultFilledIcon", &TReminderMainForm::MenuUseDefaultFilledIcon);
  c.Field("CheckBoxUseExtSound", &TReminderMainForm::CheckBoxUseExtSound);
  c.Field("EditSound", &TReminderMainForm::EditSound);
  c.Field("ButtonFindSound", &TReminderMainForm::ButtonFindSound);
  c.Field("ButtonTestSound", &TReminderMainForm::ButtonTestSound);
  c.Field("EditPass", &TReminderMainForm::EditPass);
  c.Field("EditPassConf", &TReminderMainForm::EditPassConf);
  c.Field("CheckBoxAlwaysUsePass", &TReminderMainForm::CheckBoxAlwaysUsePass);
  c.Field("TabSheetPassword", &TReminderMainForm::TabSheetPassword);
  c.Field("OpenDialog", &TReminderMainForm::OpenDialog);
  c.Method("ActionEditExecute", &TReminderMainForm::ActionEditExecute);
  c.Method("ActionDuplicateExecute", &TReminderMainForm::ActionDuplicateExecute);
  c.Method("ActionDeleteExecute", &TReminderMainForm::ActionDeleteExecute);
  c.Method("ActionShowMainWindowExecute", &TReminderMainForm::ActionShowMainWindowExecute);
  c.Method("ActionAboutReminderExecute", &TReminderMainForm::ActionAboutReminderExecute);
  c.Method("ActionHelpExecute", &TReminderMainForm::ActionHelpExecute);
  c.Method("ActionExitExecute", &TReminderMainForm::ActionExitExecute);
  c.Method("ActionOKExecute", &TReminderMainForm::ActionOKExecute);
  c.Method("ActionListViewExecute", &TReminderMainForm::ActionListViewExecute);
  c.Method("ReminderListViewSelectItem", &TReminderMainForm::ReminderListViewSelectItem);
  c.Method("RemListPopUpPopup", &TReminderMainForm::RemListPopUpPopup);
  c.Method("EditPassChange", &TReminderMainForm::EditPassChange);
  c.Method("OptionBoxClick", &TReminderMainForm::OptionBoxClick);
  c.Method("ComboDismissWithinChange", &TReminderMainForm::ComboDismissWithinChange);
  c.Method("EditSoundSelect", &TReminderMainForm::EditSoundSelect);
  c.Method("FileDropEditSoundDropFiles", &TReminderMainForm::FileDropEditSoundDropFiles);
  c.Method("ActionFindSoundFileExecute", &TReminderMainForm::ActionFindSoundFileExecute);
  c.Method("ActionTestSoundExecute", &TReminderMainForm::ActionTestSoundExecute);
  c.Method("StartWithWindowsMenuClick", &TReminderMainForm::StartWithWindowsMenuClick);
  c.Method("MenuUseDefaultEmptyIconClick", &TReminderMainForm::MenuUseDefaultEmptyIconClick);
  c.Method("MenuUseDefaultFilledIconClick", &TReminderMainForm::MenuUseDefaultFilledIconClick);
  c.Method("MenuChangeEmptyIconClick", &TReminderMainForm::MenuChangeEmptyIconClick);
  c.Method("MenuChangeFilledIconClick", &TReminderMainForm::MenuChangeFilledIconClick);
}

void RegisterReminderMainClasses() {
  static const bool registered = [] {
    RegisterPmClasses();
    RegisterEditReminderClasses();
    RegisterPasswordWindowClasses();
    RegisterAboutClasses();
    RegisterSelectIconClasses();
    RegisterClass(TReminderMainForm::StaticClass());
    return true;
  }();
  (void)registered;
}

}  // namespace reminder
