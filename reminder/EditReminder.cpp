#include "EditReminder.h"

#include <memory>

#include "ProgramWindow.h"
#include "ReminderProgram.h"

#include "DSAMsg.h"
#include "ReminderMain.h"
#include "ReminderProgram.h"
#include "classlib/Dialogs.h"
#include "classlib/IniFiles.h"

namespace reminder {

using namespace classlib;

namespace {
const char* const kRunProgHistory = "RunProgMRUList";
const char* const kSoundHistory = "PlaySoundMRUList";
}  // namespace

TEditReminderForm::TEditReminderForm(TComponent* AOwner) : TForm(AOwner) { RegisterEditReminderClasses(); }

// ---- histories -------------------------------------------------------------

void ShowHistoryInBox(TComboBox* box, const std::vector<std::string>& history) {
  // The box's text is the user's: refilling the list must not change it.
  const std::string text = box->GetText();
  TStrings* items = box->Items();
  items->BeginUpdate();
  items->Clear();
  for (const std::string& entry : history) items->Add(entry);
  items->EndUpdate();
  box->SetText(text);
}

void TEditReminderForm::ShowHistory(TComboBox* box, const std::vector<std::string>& history) {
  ShowHistoryInBox(box, history);
}

void TEditReminderForm::LoadHistories() {
  TIniFile options(Data->OptionsFileName);
  FProgramHistory = ReadHistory(options, kRunProgHistory);
  FSoundHistory = ReadHistory(options, kSoundHistory);
  ShowHistory(EditProgram, FProgramHistory);
  ShowHistory(EditSound, FSoundHistory);
}

void TEditReminderForm::PushProgram(const std::string& text) {
  if (!PushHistoryItem(FProgramHistory, text)) return;
  ShowHistory(EditProgram, FProgramHistory);
  EditProgram->SetItemIndex(0);
}

void TEditReminderForm::PushSound(const std::string& text) {
  if (!PushHistoryItem(FSoundHistory, text)) return;
  ShowHistory(EditSound, FSoundHistory);
  EditSound->SetItemIndex(0);
}

void TEditReminderForm::SaveHistories() {
  PushProgram(EditProgram->GetText());
  PushSound(EditSound->GetText());
  TIniFile options(Data->OptionsFileName);
  WriteHistory(options, kRunProgHistory, FProgramHistory);
  WriteHistory(options, kSoundHistory, FSoundHistory);
}

// ---- showing ---------------------------------------------------------------

void TEditReminderForm::FillRelativeTimes(TDateTime) {
  // Every choice counts from the moment the editor opened.
  FRelative = RelativeTimes(OpenTime);
  TStrings* items = ComboBoxTimeInt->Items();
  items->BeginUpdate();
  items->Clear();
  for (const TRelativeTime& r : FRelative) items->Add(TimeToStr(r.Shown) + r.Label);
  items->EndUpdate();
  ComboBoxTimeInt->SetItemIndex(0);
}

void TEditReminderForm::FormShow(TObject*) {
  FUpdating = true;
  LoadHistories();
  TStrings* kinds = ComboBoxTriggerType->Items();
  if (kinds->Count() == 0)
    for (int i = 0; i < kTriggerTypeCount; ++i) kinds->Add(TriggerTypeText(i));

  OpenTime = Now();
  const TDateTime t = OpenTime + 5 / 1440.0;
  PageControl->SetActivePageIndex(0);
  FillRelativeTimes(t);
  TIniFile options(Data->OptionsFileName);
  // Also an edit that finds no record starts from here, not from day 0.
  DateTrigger->SetDateTime(t);
  TimeTrigger->SetDateTime(t);
  if (!Mode->EditExisting) {
    ComboBoxTimeInt->SetVisible(Mode->Relative);
    TimeTrigger->SetVisible(!Mode->Relative);
    ComboBoxTriggerType->SetItemIndex(0);
    if (options.ReadBool("Option", "AlwaysUsePass", false)) CheckBoxPassword->SetChecked(true);
    FUpdating = false;
    ApplyFlashPasswordRule();
    RemindText->SetFocus();
  } else {
    TReminderRecord rec;
    if (!FileExists(Data->DataFileName)) {
      FUpdating = false;
      Data->ShowErrorMessage(SNoDataFile);
    } else if (Data->ReadRecordAt(Data->DataFileName, EditIndex, rec)) {
      DateTrigger->SetDateTime(rec.SettingTime);
      TimeTrigger->SetDateTime(rec.SettingTime);
      const int kind = rec.TriggerType;
      ComboBoxTriggerType->SetItemIndex(kind >= 0 && kind < kTriggerTypeCount ? kind : 0);
      RemindText->Lines()->Clear();
      RemindText->Lines()->Add(rec.Text.Get());
      CheckBoxFlash->SetChecked(rec.FlashTray);
      CheckBoxAutoDismiss->SetChecked(rec.AutoDismiss);
      CheckBoxPassword->SetChecked(rec.NeedPassword);
      CheckBoxRunProgram->SetChecked(rec.RunProgram);
      const TProgramChoice choice = ProgramChoiceOf(rec.Program.Get());
      CheckBoxShutDown->SetChecked(choice.Exit == TExitBox::ShutDown);
      CheckBoxReboot->SetChecked(choice.Exit == TExitBox::Reboot);
      CheckBoxLogOff->SetChecked(choice.Exit == TExitBox::LogOff);
      CheckBoxUnconditional->SetChecked(choice.Unconditional);
      EditProgram->SetText(choice.Program);
      EditProgram->SetEnabled(choice.Exit == TExitBox::None);
      RadioDefaultSound->SetChecked(rec.PlayDefaultSound);
      RadioSoundFile->SetChecked(!rec.PlayDefaultSound);
      EditSound->SetText(rec.SoundFile.Get());
      FUpdating = false;
      ApplyFlashPasswordRule();
      ApplyAutoDismissRule();
      ApplyFlashPasswordRule();
    } else {
      FUpdating = false;
    }
    TimeTrigger->SetVisible(true);
    ComboBoxTimeInt->SetVisible(false);
    ButtonCancel->SetFocus();
  }
  LoadTextFont("ReminderText");
  LoadTextColor("ReminderBackground");
  FUpdating = false;
  ForceForegroundWindow(Handle());
}

// ---- the consistency of the boxes ---------------------------------------------

void TEditReminderForm::ApplyAutoDismissRule() {
  const bool on = CheckBoxAutoDismiss->GetChecked();
  FUpdating = true;
  if (on) {
    CheckBoxPassword->SetChecked(false);
    CheckBoxFlash->SetChecked(false);
  }
  CheckBoxPassword->SetEnabled(!on);
  CheckBoxFlash->SetEnabled(!on);
  FUpdating = false;
}

void TEditReminderForm::ApplyFlashPasswordRule() {
  const bool either = CheckBoxFlash->GetChecked() || CheckBoxPassword->GetChecked();
  FUpdating = true;
  if (either) CheckBoxAutoDismiss->SetChecked(false);
  CheckBoxAutoDismiss->SetEnabled(!either);
  FUpdating = false;
}

void TEditReminderForm::CheckBoxAutoDismissClick(TObject*) {
  if (!FUpdating) ApplyAutoDismissRule();
}

void TEditReminderForm::CheckBoxFlashClick(TObject*) {
  if (!FUpdating) ApplyFlashPasswordRule();
}

void TEditReminderForm::UncheckExitBoxes() {
  FUpdating = true;
  CheckBoxShutDown->SetChecked(false);
  CheckBoxReboot->SetChecked(false);
  CheckBoxLogOff->SetChecked(false);
  EditProgram->SetEnabled(true);
  CheckBoxRunProgram->SetChecked(true);
  FUpdating = false;
}

void TEditReminderForm::ExitBoxClick(TObject* Sender) {
  if (FUpdating) return;
  auto* box = static_cast<TCheckBox*>(Sender);
  FUpdating = true;
  EditProgram->SetText("");
  for (TCheckBox* other : {CheckBoxShutDown, CheckBoxReboot, CheckBoxLogOff})
    if (other != box) other->SetChecked(false);
  CheckBoxRunProgram->SetChecked(true);
  const bool on = box->GetChecked();
  // An exit of Windows needs nobody to answer it.
  EditProgram->SetEnabled(!on);
  if (on) {
    CheckBoxFlash->SetChecked(false);
    CheckBoxFlash->SetEnabled(false);
    CheckBoxPassword->SetChecked(false);
    CheckBoxPassword->SetEnabled(false);
    CheckBoxAutoDismiss->SetEnabled(true);
    CheckBoxAutoDismiss->SetChecked(true);
  }
  FUpdating = false;
}

void TEditReminderForm::RemindTextChange(TObject*) {
  ButtonOK->SetDefault(true);
  ButtonCancel->SetDefault(false);
}

void TEditReminderForm::DateTriggerChange(TObject*) {
  ComboBoxTimeInt->SetVisible(false);
  TimeTrigger->SetVisible(true);
}

void TEditReminderForm::TimePopupMenuPopup(TObject*) {
  TimePopupItem->SetCaption(ComboBoxTimeInt->GetVisible() ? "Show in absolute time" : "Show in relative time");
}

void TEditReminderForm::TextCutItemClick(TObject*) { RemindText->CutToClipboard(); }
void TEditReminderForm::TextCopyItemClick(TObject*) { RemindText->CopyToClipboard(); }
void TEditReminderForm::TextPasteItemClick(TObject*) { RemindText->PasteFromClipboard(); }
void TEditReminderForm::TextDeleteItemClick(TObject*) { RemindText->ClearSelection(); }
void TEditReminderForm::TextSelectAllItemClick(TObject*) { RemindText->SelectAll(); }

void TEditReminderForm::LoadTextFont(const std::string& section) {
  TIniFile options(Data->OptionsFileName);
  TFont* font = RemindText->Font();
  font->SetName(options.ReadString(section, "TypeFace", "Tahoma"));
  font->SetSize(options.ReadInteger(section, "TypeSize", 8));
  TFontStyles style;
  if (options.ReadBool(section, "TypeBold", false)) style.Include(fsBold);
  if (options.ReadBool(section, "TypeItalic", false)) style.Include(fsItalic);
  if (options.ReadBool(section, "TypeUnderline", false)) style.Include(fsUnderline);
  if (options.ReadBool(section, "TypeStrikeout", false)) style.Include(fsStrikeOut);
  font->SetStyle(style);
  font->SetColor(static_cast<TColor>(options.ReadInteger(section, "TypeColor", clWindowText)));
}

void TEditReminderForm::SaveTextFont(const std::string& section) {
  TIniFile options(Data->OptionsFileName);
  TFont* font = RemindText->Font();
  options.WriteString(section, "TypeFace", font->GetName());
  options.WriteInteger(section, "TypeSize", font->GetSize());
  options.WriteBool(section, "TypeBold", font->GetStyle().Contains(fsBold));
  options.WriteBool(section, "TypeItalic", font->GetStyle().Contains(fsItalic));
  options.WriteBool(section, "TypeUnderline", font->GetStyle().Contains(fsUnderline));
  options.WriteBool(section, "TypeStrikeout", font->GetStyle().Contains(fsStrikeOut));
  options.WriteInteger(section, "TypeColor", font->GetColor());
}

void TEditReminderForm::LoadTextColor(const std::string& section) {
  RemindText->SetColor(static_cast<TColor>(TIniFile(Data->OptionsFileName).ReadInteger(section, "BackColor", clWindow)));
}

void TEditReminderForm::SaveTextColor(const std::string& section) {
  TIniFile(Data->OptionsFileName).WriteInteger(section, "BackColor", RemindText->GetColor());
}

void TEditReminderForm::TextFontItemClick(TObject*) {
  FontDialog->Font()->Assign(RemindText->Font());
  if (!FontDialog->Execute()) return;
  RemindText->Font()->Assign(FontDialog->Font());
  SaveTextFont("ReminderText");
}

void TEditReminderForm::TextColorItemClick(TObject*) {
  ColorDialog->Color = RemindText->GetColor();
  if (!ColorDialog->Execute()) return;
  RemindText->SetColor(ColorDialog->Color);
  SaveTextColor("ReminderBackground");
}

void TEditReminderForm::TimePopupItemClick(TObject*) {
  const bool relative = ComboBoxTimeInt->GetVisible();
  ComboBoxTimeInt->SetVisible(!relative);
  TimeTrigger->SetVisible(relative);
}

void TEditReminderForm::EditProgramSelect(TObject*) {
  const int index = EditProgram->GetItemIndex();
  if (index < 0) return;
  MoveHistoryItemToTop(FProgramHistory, index);
  const std::string text = FProgramHistory.empty() ? "" : FProgramHistory.front();
  ShowHistory(EditProgram, FProgramHistory);
  EditProgram->SetItemIndex(0);
  if (!text.empty()) UncheckExitBoxes();
}

void TEditReminderForm::EditSoundSelect(TObject*) {
  const int index = EditSound->GetItemIndex();
  if (index < 0) return;
  MoveHistoryItemToTop(FSoundHistory, index);
  ShowHistory(EditSound, FSoundHistory);
  EditSound->SetItemIndex(0);
}

void TEditReminderForm::ProgramDropTargetDropFiles(TObject*, TStrings* files, int, int) {
  if (files->Count() == 0) return;
  const std::string text = '"' + files->Get(0) + '"';
  if (text.size() > 255) {
    Data->ShowErrorMessage(SPathTooLong);
    return;
  }
  PushProgram(text);
  EditProgram->SetText(text);
  UncheckExitBoxes();
}

void TEditReminderForm::ButtonBrowseProgramClick(TObject*) {
  const bool enabled = EditProgram->GetEnabled();
  EditProgram->SetEnabled(true);
  {
    std::unique_ptr<TProgramForm> picker(NewForm<TProgramForm>(Application));
    const TCommandParts parts = SplitCommandLine(EditProgram->GetText());
    picker->OptionsFileName = Data->OptionsFileName;
    picker->OpenDialog = OpenDialog;
    picker->EditFileName->SetText(parts.Program);
    picker->EditParam->SetText(parts.Parameters);
    if (picker->ShowModal() == mrOk && !picker->Command.empty()) EditProgram->SetText(picker->Command);
  }
  EditProgram->SetEnabled(enabled);
  const std::string text = EditProgram->GetText();
  if (!text.empty()) {
    PushProgram(text);
    EditProgram->SetText(text);
    UncheckExitBoxes();
  }
}

void TEditReminderForm::ButtonBrowseSoundClick(TObject*) {
  OpenDialog->DefaultExt = "wav";
  OpenDialog->Filter = "Wave Files (*.wav) | *.wav";
  OpenDialog->Title = "Browse for Sound File";
  OpenDialog->InitialDir = ExtractFilePath(ReminderStart().ProgramPath);
  OpenDialog->FileName = EditSound->GetText();
  if (!OpenDialog->Execute()) return;
  if (OpenDialog->FileName.size() > 255) {
    Data->ShowErrorMessage(SPathTooLong);
    return;
  }
  PushSound(OpenDialog->FileName);
  EditSound->SetText(OpenDialog->FileName);
  RadioSoundFile->SetChecked(true);
}

void TEditReminderForm::ButtonTestClick(TObject*) {
  if (RadioSoundFile->GetChecked()) {
    const std::string file = EditSound->GetText();
    if (file.empty())
      MessageBeep(MB_ICONASTERISK);
    else
      Data->SoundPlayer().PlayFile(file);
    return;
  }
  TReminderRecord rec = ClearedReminderRecord();
  rec.PlayDefaultSound = true;
  Data->PlayReminderSound(rec);
}

// ---- saving ------------------------------------------------------------------

TEditorChoices TEditReminderForm::Choices() const {
  TEditorChoices c;
  c.Kind = ComboBoxTriggerType->GetItemIndex() < 0 ? 0 : ComboBoxTriggerType->GetItemIndex();
  c.FlashTray = CheckBoxFlash->GetChecked();
  c.AutoDismiss = CheckBoxAutoDismiss->GetChecked();
  c.RunProgram = CheckBoxRunProgram->GetChecked();
  c.NeedPassword = CheckBoxPassword->GetChecked();
  c.Exit = CheckBoxShutDown->GetChecked() ? TExitBox::ShutDown
           : CheckBoxReboot->GetChecked() ? TExitBox::Reboot
           : CheckBoxLogOff->GetChecked() ? TExitBox::LogOff
                                          : TExitBox::None;
  c.Unconditional = CheckBoxUnconditional->GetChecked();
  c.ProgramText = EditProgram->GetText();
  TStrings* lines = RemindText->Lines();
  for (int i = 0; i < lines->Count(); ++i) c.TextLines.push_back(lines->Get(i));
  c.PlayDefaultSound = RadioDefaultSound->GetChecked();
  c.SoundText = EditSound->GetText();
  return c;
}

bool TEditReminderForm::ValidateProgram() {
  if (CheckBoxRunProgram->GetChecked() && EditProgram->GetText().empty() && !CheckBoxShutDown->GetChecked() &&
      !CheckBoxReboot->GetChecked() && !CheckBoxLogOff->GetChecked()) {
    Data->ShowErrorMessage(SNoProgram);
    PageControl->SetActivePage(TabSheetOptions);
    ButtonBrowseProgramClick(this);
    return false;
  }
  return true;
}

void TEditReminderForm::ActionOKExecute(TObject*) {
  TEditorChoices c = Choices();
  if (ComboBoxTimeInt->GetVisible()) {
    const int item = ComboBoxTimeInt->GetItemIndex();
    c.SettingTime = FRelative.at(item < 0 ? 0 : item).Saved;
    c.TriggerTime = c.SettingTime;
  } else {
    c.SettingTime = static_cast<int>(DateTrigger->GetDateTime()) + TimeTrigger->GetTime();
    c.TriggerTime = c.SettingTime;
    if (!(c.SettingTime > OpenTime)) {
      MessageBeep(MB_OK);
      const int answer =
          ShowDSAMessage(SOverTime, mtConfirmation, mbYesNo, mrYes, "OverTime", Data->OptionsFileName);
      if (answer != mrYes) return;
      c.TriggerTime = Now() + 1 / 1440.0;
    }
  }
  if (!ValidateProgram()) return;

  const TReminderRecord rec = BuildReminderRecord(c);
  Data->PauseAlarmTimer();
  if (FileExists(Data->DataFileName) && Mode->EditExisting && !Mode->Copy)
    Data->WriteRecordAt(Data->DataFileName, EditIndex, rec);
  else
    Data->AppendRecord(Data->DataFileName, rec);
  Data->ResumeAlarmTimer();
  SaveHistories();
  ModalResult = mrOk;
}

void TEditReminderForm::ActionCancelExecute(TObject*) {
  Mode->Refresh = false;
  ModalResult = mrCancel;
}

void TEditReminderForm::ButtonHelpClick(TObject*) {
  Application->HelpJump("ReminderHelpFile");
}

CLASSLIB_DESCRIBE(TEditReminderForm, c) {
  c.Field("PageControl", &TEditReminderForm::PageControl);
  c.Field("TabSheetOptions", &TEditReminderForm::TabSheetOptions);
  c.Field("RemindText", &TEditReminderForm::RemindText);
  c.Field("DateTrigger", &TEditReminderForm::DateTrigger);
  c.Field("TimeTrigger", &TEditReminderForm::TimeTrigger);
  c.Field("ComboBoxTriggerType", &TEditReminderForm::ComboBoxTriggerType);
  c.Field("ComboBoxTimeInt", &TEditReminderForm::ComboBoxTimeInt);
  c.Field("CheckBoxFlash", &TEditReminderForm::CheckBoxFlash);
  c.Field("CheckBoxAutoDismiss", &TEditReminderForm::CheckBoxAutoDismiss);
  c.Field("CheckBoxPassword", &TEditReminderForm::CheckBoxPassword);
  c.Field("CheckBoxRunProgram", &TEditReminderForm::CheckBoxRunProgram);
  c.Field("EditProgram", &TEditReminderForm::EditProgram);
  c.Field("CheckBoxShutDown", &TEditReminderForm::CheckBoxShutDown);
  c.Field("CheckBoxReboot", &TEditReminderForm::CheckBoxReboot);
  c.Field("CheckBoxLogOff", &TEditReminderForm::CheckBoxLogOff);
  c.Field("CheckBoxUnconditional", &TEditReminderForm::CheckBoxUnconditional);
  c.Field("RadioDefaultSound", &TEditReminderForm::RadioDefaultSound);
  c.Field("RadioSoundFile", &TEditReminderForm::RadioSoundFile);
  c.Field("EditSound", &TEditReminderForm::EditSound);
  c.Field("ButtonOK", &TEditReminderForm::ButtonOK);
  c.Field("ButtonCancel", &TEditReminderForm::ButtonCancel);
  c.Field("OpenDialog", &TEditReminderForm::OpenDialog);
  c.Method("FormShow", &TEditReminderForm::FormShow);
  c.Method("ActionOKExecute", &TEditReminderForm::ActionOKExecute);
  c.Method("ActionCancelExecute", &TEditReminderForm::ActionCancelExecute);
  c.Method("ButtonHelpClick", &TEditReminderForm::ButtonHelpClick);
  c.Method("RemindTextChange", &TEditReminderForm::RemindTextChange);
  c.Method("DateTriggerChange", &TEditReminderForm::DateTriggerChange);
  c.Method("CheckBoxAutoDismissClick", &TEditReminderForm::CheckBoxAutoDismissClick);
  c.Method("CheckBoxFlashClick", &TEditReminderForm::CheckBoxFlashClick);
  c.Method("ExitBoxClick", &TEditReminderForm::ExitBoxClick);
  c.Method("EditProgramSelect", &TEditReminderForm::EditProgramSelect);
  c.Method("EditSoundSelect", &TEditReminderForm::EditSoundSelect);
  c.Method("ProgramDropTargetDropFiles", &TEditReminderForm::ProgramDropTargetDropFiles);
  c.Method("ButtonBrowseProgramClick", &TEditReminderForm::ButtonBrowseProgramClick);
  c.Method("ButtonBrowseSoundClick", &TEditReminderForm::ButtonBrowseSoundClick);
  c.Method("ButtonTestClick", &TEditReminderForm::ButtonTestClick);
  c.Method("TextCutItemClick", &TEditReminderForm::TextCutItemClick);
  c.Method("TextCopyItemClick", &TEditReminderForm::TextCopyItemClick);
  c.Method("TextPasteItemClick", &TEditReminderForm::TextPasteItemClick);
  c.Method("TextDeleteItemClick", &TEditReminderForm::TextDeleteItemClick);
  c.Method("TextSelectAllItemClick", &TEditReminderForm::TextSelectAllItemClick);
  c.Method("TextFontItemClick", &TEditReminderForm::TextFontItemClick);
  c.Method("TextColorItemClick", &TEditReminderForm::TextColorItemClick);
  c.Method("TimePopupMenuPopup", &TEditReminderForm::TimePopupMenuPopup);
  c.Method("TimePopupItemClick", &TEditReminderForm::TimePopupItemClick);
  c.Field("FontDialog", &TEditReminderForm::FontDialog);
  c.Field("ColorDialog", &TEditReminderForm::ColorDialog);
  c.Field("TimePopupItem", &TEditReminderForm::TimePopupItem);
}

void RegisterEditReminderClasses() {
  static const bool registered = [] {
    RegisterDragDropClasses();
    RegisterOpenDialogExClasses();
    RegisterProgramWindowClasses();
    RegisterPmClasses();
    RegisterClass(TEditReminderForm::StaticClass());
    return true;
  }();
  (void)registered;
}

}  // namespace reminder
