#include "ReminderTrigger.h"

#include "ReminderMain.h"
#include "ReminderTriggerText.h"
#include "classlib/IniFiles.h"

namespace reminder {

using namespace classlib;

TReminderTriggerForm::TReminderTriggerForm(TComponent* AOwner) : TForm(AOwner) { RegisterReminderTriggerClasses(); }

void TReminderTriggerForm::LoadTextFont(const std::string& section) {
  TIniFile options(Data->OptionsFileName);
  TFont* font = RemTrigText->Font();
  font->SetName(options.ReadString(section, "TypeFace", "Tahoma"));
  font->SetSize(options.ReadInteger(section, "TypeSize", 8));
  TFontStyles style;
  if (options.ReadBool(section, "TypeBold", false)) style.Include(fsBold);
  if (options.ReadBool(section, "TypeItalic", false)) style.Include(fsItalic);
  if (options.ReadBool(section, "TypeUnderline", false)) style.Include(fsUnderline);
  if (options.ReadBool(section, "TypeStrikeout", false)) style.Include(fsStrikeOut);
  font->SetStyle(style);
  font->SetColor(static_cast<TColor>(options.ReadInteger(section, "TypeColor", static_cast<int>(clWindowText))));
}

void TReminderTriggerForm::LoadTextColor(const std::string& section) {
  TIniFile options(Data->OptionsFileName);
  RemTrigText->SetColor(static_cast<TColor>(options.ReadInteger(section, "BackColor", static_cast<int>(clWindow))));
}

void TReminderTriggerForm::ShowRecord(const TReminderRecord& rec) {
  if (const auto text = FiredKindText(rec.TriggerType, rec.Overdue)) {
    PanelType->SetColor(rec.Overdue ? clAqua : clInfoBk);
    PanelType->SetCaption(*text);
    ImageList2->GetIcon(ReminderImageIndex(rec), Image1->Picture()->Icon());
  }
  if (rec.TriggerType == 0) {
    ButtonDismiss->SetCaption("Dismiss");
    CBDelete->SetVisible(false);
  } else {
    ButtonDismiss->SetCaption("OK");
  }
  const TDateTime setting = rec.SettingTime;
  RemTrigTime->SetCaption("Setting Time: " + DateToStr(setting) + " - " + TimeToStr(setting));
  RemTrigText->SetText(rec.Text.Get());
}

void TReminderTriggerForm::FormShow(TObject*) {
  LoadTextFont("ReminderText");
  LoadTextColor("ReminderBackground");
  FHandled = false;
  TStrings* delays = ComboBoxRemindAgain->Items();
  if (delays->Count() == 0)
    for (int i = 0; i < kRemindAgainCount; ++i) delays->Add(RemindAgainText(i));
  ComboBoxRemindAgain->SetItemIndex(0);
  if (FileExists(Data->QueueFileName)) {
    TReminderRecord rec;
    Data->PauseAlarmTimer();
    const bool read = Data->ReadRecordAt(Data->QueueFileName, 0, rec);
    Data->ResumeAlarmTimer();
    if (read) ShowRecord(rec);
    ForceForegroundWindow(Handle());
  } else {
    Data->ShowErrorMessage(SNoQueueFile);
  }
  ButtonDismiss->SetDefault(true);
  FDismissCaption = ButtonDismiss->GetCaption();
  TIniFile options(Data->OptionsFileName);
  if (options.ReadBool("Option", "NeedDismiss", false)) {
    TimerClose->SetInterval(AutoCloseMinutes(options.ReadInteger("Option", "DismissTime", 0)) * 60 * 1000);
    TimerClose->SetEnabled(true);
  }
}

void TReminderTriggerForm::ButtonDismissClick(TObject*) {
  FHandled = true;
  TimerClose->SetEnabled(false);
  Data->DismissDelete = CBDelete->GetChecked();
  Data->DismissEdit = CBEdit->GetChecked();
  try {
    Data->RearmDismissedReminder();
  } catch (...) {
    // Still in the queue: the editor must not open on another reminder.
    Data->DismissEdit = false;
    throw;
  }
  Close();
}

void TReminderTriggerForm::ButtonRemAgainClick(TObject*) {
  FHandled = true;
  TimerClose->SetEnabled(false);
  Data->RemindAgain(RemindAgainDelay(ComboBoxRemindAgain->GetItemIndex()));
  Close();
}

void TReminderTriggerForm::ComboBoxRemindAgainChange(TObject*) {
  CBEdit->SetChecked(false);
  CBEdit->SetEnabled(true);
  CBDelete->SetChecked(false);
  CBDelete->SetEnabled(true);
  ButtonDismiss->SetCaption(FDismissCaption);
  ButtonRemAgain->SetEnabled(true);
  ButtonRemAgain->SetDefault(true);
}

void TReminderTriggerForm::ActionDeleteExecute(TObject*) {
  if (CBDelete->GetChecked()) {
    CBEdit->SetChecked(false);
    CBEdit->SetEnabled(false);
    ButtonRemAgain->SetEnabled(false);
  } else {
    CBEdit->SetEnabled(true);
    ButtonRemAgain->SetEnabled(true);
  }
  // Without "Remind again" the answer left is Dismiss.
  ButtonDismiss->SetDefault(true);
}

void TReminderTriggerForm::ActionEditExecute(TObject*) {
  if (CBEdit->GetChecked()) {
    CBDelete->SetChecked(false);
    CBDelete->SetEnabled(false);
    ButtonRemAgain->SetEnabled(false);
    ButtonDismiss->SetCaption("OK");
  } else {
    CBDelete->SetEnabled(true);
    ButtonRemAgain->SetEnabled(true);
    ButtonDismiss->SetCaption(FDismissCaption);
  }
  ButtonDismiss->SetDefault(true);
}

void TReminderTriggerForm::TimerCloseTimer(TObject*) {
  TimerClose->SetEnabled(false);
  ButtonDismissClick(this);
}

void TReminderTriggerForm::FormCloseQuery(TObject*, bool& CanClose) {
  if (!FHandled) ButtonDismissClick(this);
  CanClose = true;
}

CLASSLIB_DESCRIBE(TReminderTriggerForm, c) {
  c.Field("PanelTop", &TReminderTriggerForm::PanelTop);
  c.Field("Image1", &TReminderTriggerForm::Image1);
  c.Field("RemTrigTime", &TReminderTriggerForm::RemTrigTime);
  c.Field("RemTrigText", &TReminderTriggerForm::RemTrigText);
  c.Field("PanelType", &TReminderTriggerForm::PanelType);
  c.Field("ButtonDismiss", &TReminderTriggerForm::ButtonDismiss);
  c.Field("ButtonRemAgain", &TReminderTriggerForm::ButtonRemAgain);
  c.Field("ComboBoxRemindAgain", &TReminderTriggerForm::ComboBoxRemindAgain);
  c.Field("CBEdit", &TReminderTriggerForm::CBEdit);
  c.Field("CBDelete", &TReminderTriggerForm::CBDelete);
  c.Field("TimerClose", &TReminderTriggerForm::TimerClose);
  c.Field("ImageList2", &TReminderTriggerForm::ImageList2);
  c.Method("FormShow", &TReminderTriggerForm::FormShow);
  c.Method("FormCloseQuery", &TReminderTriggerForm::FormCloseQuery);
  c.Method("ButtonDismissClick", &TReminderTriggerForm::ButtonDismissClick);
  c.Method("ButtonRemAgainClick", &TReminderTriggerForm::ButtonRemAgainClick);
  c.Method("ComboBoxRemindAgainChange", &TReminderTriggerForm::ComboBoxRemindAgainChange);
  c.Method("ActionDeleteExecute", &TReminderTriggerForm::ActionDeleteExecute);
  c.Method("ActionEditExecute", &TReminderTriggerForm::ActionEditExecute);
  c.Method("TimerCloseTimer", &TReminderTriggerForm::TimerCloseTimer);
}

void RegisterReminderTriggerClasses() {
  static const bool registered = [] {
    RegisterPmClasses();
    RegisterClass(TReminderTriggerForm::StaticClass());
    return true;
  }();
  (void)registered;
}

}  // namespace reminder
