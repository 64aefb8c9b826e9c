// The main window's options: reading them at start, the option pages whose
// switches write their keys at once, the default-sound history, start with
// Windows, the tray pictures and the check of old common controls.
#include <memory>

#include "About.h"
#include "EditReminder.h"
#include "ReminderMain.h"
#include "ReminderShell.h"
#include "SelectIconUnit.h"
#include "classlib/Dialogs.h"
#include "classlib/IniFiles.h"
#include "classlib/Registry.h"

namespace reminder {

using namespace classlib;

namespace {

inline constexpr const char* kDefSoundHistory = "DefSoundMRUList";
inline constexpr const char* SCannotSaveRegistry = "Cannot save the registry entries";

// A check box of the option pages and the key it keeps.
struct TOptionKey {
  TCheckBox* TReminderMainForm::* Box;
  const char* Section;
  const char* Key;
  bool Default;
};

const TOptionKey kOptionKeys[] = {
    {&TReminderMainForm::CheckBoxUseInterval, "Option", "UseInterval", false},
    {&TReminderMainForm::CheckBoxAutoPopUp, "Option", "AutoPopUp", false},
    {&TReminderMainForm::CheckBoxUseExtSound, "Sound", "UseExtSoundFile", false},
    {&TReminderMainForm::CheckBoxNoConfirm, "Option", "NoConfirm", false},
    {&TReminderMainForm::CheckBoxExitDlg, "ExitDlg", "DontShow", false},
    {&TReminderMainForm::CheckBoxOverTime, "OverTime", "DontShow", false},
    {&TReminderMainForm::CheckBoxAlwaysUsePass, "Option", "AlwaysUsePass", false},
    {&TReminderMainForm::CheckBoxMinimizeOnStart, "Option", "MinimizeOnStart", false},
    {&TReminderMainForm::CheckBoxNeedDismiss, "Option", "NeedDismiss", false},
    {&TReminderMainForm::CheckBoxAlwaysOnTop, "Option", "AlwaysOnTop", false},
    {&TReminderMainForm::CheckBoxDefaultAdd, "Option", "DefaultAdd", false},
    {&TReminderMainForm::CheckBoxRebootDlg, "RebootDlg", "DontShow", false},
};

const char* const kHotKeyOptionKeys[3] = {"ViewHotKey", "AddHotKey", "ShowHotKey"};

std::vector<std::string> HistoryOf(TComboBox* box) {
  std::vector<std::string> history;
  for (int i = 0; i < box->Items()->Count(); ++i) history.push_back(box->Items()->Get(i));
  return history;
}

}  // namespace

// ---- reading at start ----------------------------------------------------------

void TReminderMainForm::LoadOptions() {
  TIniFile options(FData->OptionsFileName);
  StartWithWindowsMenu->SetChecked(options.ReadBool("Option", "AutoStart", false));
  SetMenuPictures(options.ReadBool("Option", "IconMenu", true));
  // The password boxes stay empty: the stored value is a hash and is never
  // shown, and typing in them is what changes it.
  FUpdatingOptions = true;
  EditPass->SetText("");
  EditPassConf->SetText("");
  FPasswordEdited = false;
  for (int which = 0; which < 3; ++which) {
    const int item = options.ReadInteger("Option", kHotKeyOptionKeys[which], 0);
    HotKeyBox(which)->SetItemIndex(item >= 0 && item < kHotKeyChoices ? item : 0);
  }
  EditSound->SetText(options.ReadString("Sound", "ExtSoundFileName", ""));
  for (const TOptionKey& k : kOptionKeys) (this->*k.Box)->SetChecked(options.ReadBool(k.Section, k.Key, k.Default));
  const int dismiss = options.ReadInteger("Option", "DismissTime", 0);
  ComboDismissWithin->SetItemIndex(dismiss >= 0 && dismiss < ComboDismissWithin->Items()->Count() ? dismiss : 0);
  FDefaultAdd = CheckBoxDefaultAdd->GetChecked();

  MenuUseDefaultEmptyIcon->SetChecked(true);
  MenuUseDefaultFilledIcon->SetChecked(true);
  for (bool filled : {false, true}) {
    const char* useKey = filled ? "UseDefaultFilledIcon" : "UseDefaultEmptyIcon";
    if (!options.ReadBool("Icon", useKey, true)) SetTrayPictureOption(filled, false);
  }
  SetTrayPictureOption(false, MenuUseDefaultEmptyIcon->GetChecked());
  SetTrayPictureOption(true, MenuUseDefaultFilledIcon->GetChecked());
  UpdateDefaultMenuItem();
  SetAutoStart(StartWithWindowsMenu->GetChecked());
  if (CheckBoxAutoPopUp->GetChecked()) {
    CheckBoxNeedDismiss->SetEnabled(true);
  } else {
    CheckBoxNeedDismiss->SetChecked(false);
    CheckBoxNeedDismiss->SetEnabled(false);
  }
  ComboDismissWithin->SetEnabled(CheckBoxNeedDismiss->GetChecked());
  FUpdatingOptions = false;
}

// ---- the switches ------------------------------------------------------------------

void TReminderMainForm::OptionBoxClick(TObject* Sender) {
  if (FUpdatingOptions) return;
  TIniFile options(FData->OptionsFileName);
  for (const TOptionKey& k : kOptionKeys) {
    TCheckBox* box = this->*k.Box;
    if (box != Sender) continue;
    if (box == CheckBoxAutoPopUp) {
      FUpdatingOptions = true;
      if (box->GetChecked()) {
        CheckBoxNeedDismiss->SetEnabled(true);
      } else {
        CheckBoxNeedDismiss->SetChecked(false);
        CheckBoxNeedDismiss->SetEnabled(false);
      }
      ComboDismissWithin->SetEnabled(CheckBoxNeedDismiss->GetChecked());
      FUpdatingOptions = false;
      options.WriteBool("Option", "NeedDismiss", CheckBoxNeedDismiss->GetChecked());
      options.WriteInteger("Option", "DismissTime", ComboDismissWithin->GetItemIndex());
    } else if (box == CheckBoxNeedDismiss) {
      ComboDismissWithin->SetEnabled(box->GetChecked());
      options.WriteInteger("Option", "DismissTime", ComboDismissWithin->GetItemIndex());
    }
    options.WriteBool(k.Section, k.Key, box->GetChecked());
    if (box == CheckBoxDefaultAdd) {
      FDefaultAdd = box->GetChecked();
      UpdateDefaultMenuItem();
    }
    return;
  }
}

void TReminderMainForm::ComboDismissWithinChange(TObject*) {
  TIniFile(FData->OptionsFileName).WriteInteger("Option", "DismissTime", ComboDismissWithin->GetItemIndex());
}

void TReminderMainForm::StartWithWindowsMenuClick(TObject*) {
  const bool on = !StartWithWindowsMenu->GetChecked();
  StartWithWindowsMenu->SetChecked(on);
  TIniFile(FData->OptionsFileName).WriteBool("Option", "AutoStart", on);
  SetAutoStart(on);
}

// ---- start with Windows ----------------------------------------------------------

std::string TReminderMainForm::AutoStartValueName() const {
  const std::string program = ReminderStart().ProgramPath;
  if (FData->OptionsFileName == ChangeFileExt(program, ".ini")) return kReminderTitle;
  const std::string name = ExtractFileName(FData->OptionsFileName);
  return std::string(kReminderTitle) + " " + name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
}

std::string TReminderMainForm::AutoStartValueData() const {
  // Quoted, so that a path with blanks names the program and not a program
  // in its first folder; the options file by its full path, so the start at
  // logon finds it wherever the working folder is.
  const std::string program = "\"" + ReminderStart().ProgramPath + "\"";
  if (FData->OptionsFileName == ChangeFileExt(ReminderStart().ProgramPath, ".ini")) return program;
  return program + " \"" + FData->OptionsFileName + "\"";
}

void TReminderMainForm::SetAutoStart(bool on) {
  TRegistry registry;
  if (!registry.OpenKey(ReminderStart().RunKey, true)) {
    ShowErrorMessage(SCannotSaveRegistry);
    return;
  }
  if (on)
    registry.WriteString(AutoStartValueName(), AutoStartValueData());
  else if (registry.ValueExists(AutoStartValueName()))
    registry.DeleteValue(AutoStartValueName());
}

bool TReminderMainForm::IsAutoStartSet() {
  TRegistry registry(KEY_READ);
  return registry.OpenKeyReadOnly(ReminderStart().RunKey) && registry.ValueExists(AutoStartValueName());
}

void TReminderMainForm::SaveVersionToRegistry(const std::string& key) {
  TRegistry registry;
  if (!registry.OpenKey(key, true)) {
    MessageBeep(MB_OK);
    ShowErrorMessage(SCannotSaveRegistry);
    return;
  }
  registry.WriteString("Version", GetVersionText());
}

// ---- sound page ------------------------------------------------------------------

void TReminderMainForm::PushMRUItem(TComboBox* box, const std::string& text) {
  std::vector<std::string> history = HistoryOf(box);
  if (!PushHistoryItem(history, text)) return;
  ShowHistoryInBox(box, history);
  box->SetItemIndex(0);
}

void TReminderMainForm::LoadDefaultSoundList() {
  TIniFile options(FData->OptionsFileName);
  ShowHistoryInBox(EditSound, ReadHistory(options, kDefSoundHistory));
}

void TReminderMainForm::SaveDefaultSoundList() {
  PushMRUItem(EditSound, EditSound->GetText());
  TIniFile options(FData->OptionsFileName);
  WriteHistory(options, kDefSoundHistory, HistoryOf(EditSound));
}

void TReminderMainForm::EditSoundSelect(TObject*) {
  const int index = EditSound->GetItemIndex();
  if (index < 0) return;
  std::vector<std::string> history = HistoryOf(EditSound);
  const std::string chosen = history[index];
  MoveHistoryItemToTop(history, index);
  ShowHistoryInBox(EditSound, history);
  EditSound->SetItemIndex(0);
  EditSound->SetText(chosen);
}

void TReminderMainForm::ActionFindSoundFileExecute(TObject*) {
  OpenDialog->DefaultExt = "wav";
  OpenDialog->Filter = "Wave Files (*.wav) | *.wav";
  OpenDialog->InitialDir = ExtractFilePath(ReminderStart().ProgramPath);
  OpenDialog->FileName = EditSound->GetText();
  OpenDialog->Title = "Browse for Sound File";
  if (!OpenDialog->Execute()) return;
  FileDropEditSoundDropFiles(this, nullptr, 0, 0);
}

void TReminderMainForm::FileDropEditSoundDropFiles(TObject*, TStrings* files, int, int) {
  std::string file = OpenDialog->FileName;
  if (files) {
    if (files->Count() == 0) return;
    file = files->Get(0);
  }
  // The record's counted strings hold 255 characters; a longer path would be
  // cut into another file's name.
  if (file.size() > 255) {
    ShowErrorMessage(SPathTooLong);
    return;
  }
  PushMRUItem(EditSound, file);
  EditSound->SetText(file);
  CheckBoxUseExtSound->SetChecked(true);
  TIniFile(FData->OptionsFileName).WriteBool("Sound", "UseExtSoundFile", true);
}

void TReminderMainForm::ActionTestSoundExecute(TObject*) {
  if (CheckBoxUseExtSound->GetChecked() && !EditSound->GetText().empty())
    FData->SoundPlayer().PlayFile(EditSound->GetText());
  else
    FData->SoundPlayer().PlayDefault();
}

void TReminderMainForm::LoadBrowseGlyph() {
  // The form resource names the "OPEN" picture; a button made without it
  // gets it here.
  if (ButtonFindSound->Glyph()->Empty()) ButtonFindSound->Glyph()->LoadFromResourceName("OPEN");
}

bool TReminderMainForm::SupportsMenuIcons() {
  try {
    const TFileVersion v = GetFileVersion(CommonControlsPath());
    return !(v.Major == 4 && v.Minor == 0);
  } catch (const Exception&) {
    return true;
  }
}

void TReminderMainForm::ActionDoWhenWin95Execute() {
  if (SupportsMenuIcons()) return;
  SetMenuPictures(false);
  ShowMenuIconMenu->SetEnabled(false);
}

// ---- tray pictures -------------------------------------------------------------------

HICON TReminderMainForm::TrayPictureOf(bool filled) {
  if (FChosenIcon[filled]) return FChosenIcon[filled];
  // The built-in pictures are first wanted by the notification area and the
  // options page, both filled once the window shows: converting them for
  // the display is no part of the wait for the window.
  HICON& picture = filled ? FFilledIcon : FEmptyIcon;
  if (!picture) {
    picture = LoadIconA(HInstance(), filled ? "TRAYFILLED" : "TRAYEMPTY");
    if (!picture)
      picture = CopyIcon(LoadIconA(nullptr, reinterpret_cast<LPCSTR>(filled ? IDI_INFORMATION : IDI_APPLICATION)));
  }
  return picture;
}

void TReminderMainForm::SetTrayPictureOption(bool filled, bool useDefault) {
  TPmItem* item = filled ? MenuUseDefaultFilledIcon : MenuUseDefaultEmptyIcon;
  item->SetChecked(useDefault);
  HICON chosen = nullptr;
  if (!useDefault) {
    TIniFile options(FData->OptionsFileName);
    const std::string file = options.ReadString("Icon", filled ? "FilledIconFile" : "EmptyIconFile", "");
    const int index = options.ReadInteger("Icon", filled ? "FilledIconIdx" : "EmptyIconIdx", 0);
    if (file.empty()) return;  // nothing chosen yet: the picture stays
    chosen = LoadIconFromFile(file, index);
    if (!chosen) return;
  }
  if (FChosenIcon[filled]) DestroyIcon(FChosenIcon[filled]);
  FChosenIcon[filled] = chosen;
  ShowTrayPicture(filled);
}

void TReminderMainForm::ShowTrayPicture(bool filled) {
  if (FStarting) {
    FPicturePending[filled] = true;
    return;
  }
  TImage* image = filled ? ImageIcon : ImageIconEmpty;
  image->Picture()->Icon()->SetHandle(CopyIcon(TrayPictureOf(filled)));
}

void TReminderMainForm::ShowPendingTrayPictures() {
  FStarting = false;
  for (bool filled : {false, true})
    if (FPicturePending[filled]) {
      FPicturePending[filled] = false;
      ShowTrayPicture(filled);
    }
}

void TReminderMainForm::ChangeTrayPicture(bool filled) {
  TIniFile options(FData->OptionsFileName);
  const char* fileKey = filled ? "FilledIconFile" : "EmptyIconFile";
  const char* indexKey = filled ? "FilledIconIdx" : "EmptyIconIdx";
  std::unique_ptr<TSelectIconForm> picker(NewForm<TSelectIconForm>(Application));
  picker->IconFile = options.ReadString("Icon", fileKey, "");
  picker->IconIndex = options.ReadInteger("Icon", indexKey, 0);
  if (picker->ShowModal() == mrOk && !picker->IconFile.empty()) {
    options.WriteString("Icon", fileKey, picker->IconFile);
    options.WriteInteger("Icon", indexKey, picker->IconIndex);
    options.WriteBool("Icon", filled ? "UseDefaultFilledIcon" : "UseDefaultEmptyIcon", false);
    SetTrayPictureOption(filled, false);
  }
  if (!FData->ReminderWaiting) UpdateTrayIcon();
}

void TReminderMainForm::MenuUseDefaultEmptyIconClick(TObject*) {
  const bool useDefault = !MenuUseDefaultEmptyIcon->GetChecked();
  TIniFile(FData->OptionsFileName).WriteBool("Icon", "UseDefaultEmptyIcon", useDefault);
  SetTrayPictureOption(false, useDefault);
  if (!FData->ReminderWaiting) UpdateTrayIcon();
}

void TReminderMainForm::MenuUseDefaultFilledIconClick(TObject*) {
  const bool useDefault = !MenuUseDefaultFilledIcon->GetChecked();
  TIniFile(FData->OptionsFileName).WriteBool("Icon", "UseDefaultFilledIcon", useDefault);
  SetTrayPictureOption(true, useDefault);
  if (!FData->ReminderWaiting) UpdateTrayIcon();
}

void TReminderMainForm::MenuChangeEmptyIconClick(TObject*) { ChangeTrayPicture(false); }

void TReminderMainForm::MenuChangeFilledIconClick(TObject*) { ChangeTrayPicture(true); }

}  // namespace reminder
