// The reminder editor made from its form resource over a data part in a
// folder of the test's own: a new reminder, an edit, a copy, the past-time
// question, the missing program and the rules between the check boxes.
#include "EditReminder.h"

#include <gtest/gtest.h>

#include "DSAMsg.h"
#include "ProgramWindow.h"
#include "ModalStep.h"
#include "ReminderFakes.h"
#include "classlib/Dialogs.h"
#include "classlib/IniFiles.h"
#include "wintest.h"

namespace reminder {
namespace {

using namespace classlib;
using namespace reminder::testing;

class Editor : public ::testing::Test, public TReminderFixture {
 protected:
  Editor() { Clock.Time = EncodeDate(2026, 3, 4) + EncodeTime(10, 7, 0, 0); }
  ~Editor() override { delete Form; }

  // Shows the editor as the main form would, without its modal loop: the
  // tests play the user and read back what it saved.
  TEditReminderForm* Open(bool existing = false, bool copy = false, bool relative = false, std::int64_t index = 0) {
    Mode = {true, existing, copy, relative};
    Form = NewForm<TEditReminderForm>(Application);
    Form->Data = &Data;
    Form->Mode = &Mode;
    Form->EditIndex = index;
    Form->Show();
    return Form;
  }
  void Type(const std::string& text) { wintest::TypeText(Form->RemindText->Handle(), text); }
  void Click(TWinControl* c) { wintest::Click(c->Handle()); }

  TEditorMode Mode;
  TEditReminderForm* Form = nullptr;
};

TForm* FormWithComponent(const char* name) {
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    if (f->Showing() && f->FindComponent(name)) return dynamic_cast<TForm*>(f);
  }
  return nullptr;
}

TEST_F(Editor, NewReminderStartsFiveMinutesAheadAndSavesWhatTheBoxesHold) {
  Open();
  EXPECT_EQ(Form->GetCaption(), "Reminder Data");
  EXPECT_EQ(Form->ComboBoxTriggerType->Items()->Count(), 22);
  EXPECT_EQ(Form->ComboBoxTriggerType->GetText(), "Only once");
  EXPECT_TRUE(Form->TimeTrigger->GetVisible());
  EXPECT_FALSE(Form->ComboBoxTimeInt->GetVisible());
  EXPECT_EQ(FormatDateTime("hh:nn", Form->TimeTrigger->GetTime()), "10:12");
  EXPECT_TRUE(Form->CheckBoxFlash->GetChecked());
  EXPECT_FALSE(Form->CheckBoxAutoDismiss->GetEnabled());
  EXPECT_TRUE(Form->ButtonCancel->GetDefault());
  Type("Dentist");
  EXPECT_TRUE(Form->ButtonOK->GetDefault());
  EXPECT_FALSE(Form->ButtonCancel->GetDefault());
  wintest::SelectListItem(Form->ComboBoxTriggerType->Handle(), "Every 1 week");
  Click(Form->ButtonOK);
  EXPECT_EQ(Form->ModalResult, mrOk);
  const auto records = ReadRecords(Data.DataFileName);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Text.Get(), "Dentist");
  EXPECT_EQ(records[0].TriggerType, 12);
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", records[0].SettingTime), "2026-03-04 10:12");
  EXPECT_EQ(records[0].TriggerTime, records[0].SettingTime);
  EXPECT_TRUE(records[0].FlashTray);
  EXPECT_TRUE(records[0].PlayDefaultSound);
  EXPECT_TRUE(Mode.Refresh);
}

TEST_F(Editor, RelativeListSavesTheExactDuration) {
  Open(false, false, true);
  ASSERT_TRUE(Form->ComboBoxTimeInt->GetVisible());
  EXPECT_FALSE(Form->TimeTrigger->GetVisible());
  ASSERT_EQ(Form->ComboBoxTimeInt->Items()->Count(), 50);
  EXPECT_EQ(Form->ComboBoxTimeInt->Items()->Get(4), TimeToStr(EncodeDate(2026, 3, 4) + EncodeTime(11, 0, 0, 0)) + " (1.0 hour)");
  wintest::SelectListItem(Form->ComboBoxTimeInt->Handle(), 4);
  Click(Form->ButtonOK);
  const auto records = ReadRecords(Data.DataFileName);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(FormatDateTime("hh:nn:ss", records[0].TriggerTime), "11:07:00");
  EXPECT_EQ(records[0].Text.Get(), "*** Empty ***");
}

TEST_F(Editor, APastTimeAskedYesFiresWithinAMinuteAndNoSavesNothing) {
  const TDateTime yesterday = EncodeDate(2026, 3, 3) + EncodeTime(9, 0, 0, 0);
  for (const int answer : {mrNo, mrYes}) {
    SCOPED_TRACE(answer);
    delete Form;
    Open();
    Form->DateTrigger->SetDateTime(yesterday);
    Form->TimeTrigger->SetDateTime(yesterday);
    bool asked = false;
    WhenReady([] { return FormWithComponent(kDSACheckBoxName) != nullptr; },
              [&] {
                asked = true;
                TForm* dialog = FormWithComponent(kDSACheckBoxName);
                Click(static_cast<TWinControl*>(dialog->FindComponent(answer == mrYes ? "Yes" : "No")));
              });
    Form->ActionOKExecute(Form);
    EXPECT_TRUE(asked);
    const auto records = ReadRecords(Data.DataFileName);
    if (answer == mrNo) {
      EXPECT_TRUE(records.empty());
      EXPECT_EQ(Form->ModalResult, mrNone);
    } else {
      ASSERT_EQ(records.size(), 1u);
      EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", records[0].SettingTime), "2026-03-03 09:00");
      EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", records[0].TriggerTime), "2026-03-04 10:08");
    }
  }
}

TEST_F(Editor, EditReadsTheRecordAndOverwritesItCopyAppends) {
  const TDateTime when = EncodeDate(2026, 3, 5) + EncodeTime(8, 0, 0, 0);
  TReminderRecord logoff = MakeRecord("Go home", when, when + 1, 9);
  logoff.RunProgram = true;
  logoff.Program.Set("LOGOFF");
  logoff.FlashTray = false;
  logoff.AutoDismiss = true;
  WriteRecords(Data.DataFileName, {MakeRecord("first", when, when), logoff});
  Open(true, false, false, 1);
  EXPECT_EQ(Form->RemindText->Lines()->Get(0), "Go home");
  EXPECT_EQ(Form->ComboBoxTriggerType->GetItemIndex(), 9);
  // The picker shows the setting time, not the trigger time.
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", static_cast<int>(Form->DateTrigger->GetDateTime()) + Form->TimeTrigger->GetTime()),
            "2026-03-05 08:00");
  EXPECT_TRUE(Form->CheckBoxLogOff->GetChecked());
  EXPECT_FALSE(Form->CheckBoxUnconditional->GetChecked());
  EXPECT_FALSE(Form->EditProgram->GetEnabled());
  EXPECT_EQ(Form->EditProgram->GetText(), "");
  EXPECT_TRUE(Form->CheckBoxAutoDismiss->GetChecked());
  EXPECT_FALSE(Form->CheckBoxFlash->GetEnabled());
  Click(Form->CheckBoxUnconditional);
  Click(Form->ButtonOK);
  auto records = ReadRecords(Data.DataFileName);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].Program.Get(), "FORCELOGOFF");
  EXPECT_EQ(records[1].Text.Get(), "Go home");
  EXPECT_EQ(records[0].Text.Get(), "first");

  delete Form;
  Form = nullptr;
  Open(true, true, false, 0);
  Click(Form->ButtonOK);
  records = ReadRecords(Data.DataFileName);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[2].Text.Get(), "first");
}

TEST_F(Editor, EditWithoutADataFileSaysSoAndSavingCreatesIt) {
  Open(true, false, false, 0);
  EXPECT_EQ(Host.Errors, std::vector<std::string>{SNoDataFile});
  Type("new");
  Click(Form->ButtonOK);
  ASSERT_EQ(ReadRecords(Data.DataFileName).size(), 1u);
}

TEST_F(Editor, ExitBoxesAndAutoDismissKeepTheBoxesConsistent) {
  Open();
  Click(Form->CheckBoxReboot);
  EXPECT_TRUE(Form->CheckBoxRunProgram->GetChecked());
  EXPECT_FALSE(Form->CheckBoxFlash->GetChecked());
  EXPECT_FALSE(Form->CheckBoxFlash->GetEnabled());
  EXPECT_FALSE(Form->CheckBoxPassword->GetEnabled());
  EXPECT_TRUE(Form->CheckBoxAutoDismiss->GetChecked());
  EXPECT_TRUE(Form->CheckBoxAutoDismiss->GetEnabled());
  Click(Form->CheckBoxLogOff);
  EXPECT_FALSE(Form->CheckBoxReboot->GetChecked());
  EXPECT_TRUE(Form->CheckBoxLogOff->GetChecked());
  // Auto dismiss off gives flash and password back; flash on takes auto dismiss.
  Click(Form->CheckBoxAutoDismiss);
  EXPECT_TRUE(Form->CheckBoxFlash->GetEnabled());
  Click(Form->CheckBoxFlash);
  EXPECT_FALSE(Form->CheckBoxAutoDismiss->GetEnabled());
  Click(Form->CheckBoxReboot);
  Click(Form->CheckBoxUnconditional);
  Click(Form->ButtonOK);
  const auto records = ReadRecords(Data.DataFileName);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Program.Get(), "FORCEREBOOT");
  EXPECT_EQ(records[0].Text.Get(), "*** Empty ***");
}

TEST_F(Editor, RunProgramWithoutAProgramSavesNothingAndOpensThePicker) {
  Open();
  int pickers = 0;
  WhenReady([] { return FormWithComponent("EditParam") != nullptr; },
            [&] {
              ++pickers;
              Click(static_cast<TWinControl*>(FormWithComponent("EditParam")->FindComponent("ButtonCancel")));
            });
  Click(Form->CheckBoxRunProgram);
  Click(Form->ButtonOK);
  EXPECT_EQ(pickers, 1);
  EXPECT_EQ(Host.Errors, std::vector<std::string>{SNoProgram});
  EXPECT_EQ(Form->PageControl->GetActivePage(), Form->TabSheetOptions);
  EXPECT_FALSE(Exists(Data.DataFileName));
  EXPECT_EQ(Form->ModalResult, mrNone);
}

TEST_F(Editor, ThePickerQuotesTheFileKeepsItsHistoriesAndRefusesWhatARecordCannotHold) {
  TIniFile(Data.OptionsFileName).WriteString("ParaMRUList", "1", "\"-old\"");
  Open();
  Form->EditProgram->SetText("\"C:\\Tools\\y.exe\" -b");
  struct {
    std::string caption, file, param;
    int paramHistory = 0;
  } seen;
  WhenReady([] { return FormWithComponent("EditParam") != nullptr; },
            [&] {
              auto* picker = static_cast<TProgramForm*>(FormWithComponent("EditParam"));
              seen = {picker->GetCaption(), picker->EditFileName->GetText(), picker->EditParam->GetText(),
                      picker->EditParam->Items()->Count()};
              // A file whose quoted command would not fit a record stays out.
              TStringList tooLong;
              tooLong.Add("C:\\" + std::string(300, 'a') + ".exe");
              TPromptScript script;
              script.Answer(mrOk);
              picker->FileDropTargetDropFiles(nullptr, &tooLong, 0, 0);
              EXPECT_EQ(script.Requests.size(), 1u);
              picker->EditFileName->SetText("C:\\Tools\\x.exe");
              picker->EditParam->SetText("-a");
              Click(picker->ButtonOK);
            });
  Click(static_cast<TWinControl*>(Form->FindComponent("ButtonBrowseProgram")));
  EXPECT_EQ(seen.caption, "Program to Run");
  EXPECT_EQ(seen.file, "C:\\Tools\\y.exe");
  EXPECT_EQ(seen.param, "-b");
  EXPECT_EQ(seen.paramHistory, 1);
  EXPECT_EQ(Form->EditProgram->GetText(), "\"C:\\Tools\\x.exe\" -a");
  EXPECT_TRUE(Form->CheckBoxRunProgram->GetChecked());
  TIniFile options(Data.OptionsFileName);
  EXPECT_EQ(options.ReadString("ProgMRUList", "1", ""), "C:\\Tools\\x.exe");
  EXPECT_EQ(options.ReadString("ParaMRUList", "1", ""), "-a");
  EXPECT_EQ(options.ReadString("ParaMRUList", "2", ""), "-old");
  EXPECT_EQ(Form->EditProgram->GetMaxLength(), 255);
  EXPECT_EQ(Form->EditSound->GetMaxLength(), 255);
}

TEST_F(Editor, TheTextTakesItsFontAndColourFromTheOptionsAndTheColourDialogKeepsIt) {
  TIniFile(Data.OptionsFileName).WriteString("ReminderText", "TypeFace", "Courier New");
  TIniFile(Data.OptionsFileName).WriteInteger("ReminderText", "TypeSize", 12);
  TIniFile(Data.OptionsFileName).WriteBool("ReminderText", "TypeBold", true);
  TIniFile(Data.OptionsFileName).WriteInteger("ReminderBackground", "BackColor", clYellow);
  Open();
  EXPECT_EQ(Form->RemindText->Font()->GetName(), "Courier New");
  EXPECT_EQ(Form->RemindText->Font()->GetSize(), 12);
  EXPECT_TRUE(Form->RemindText->Font()->GetStyle().Contains(fsBold));
  EXPECT_EQ(Form->RemindText->GetColor(), clYellow);
  {
    TPromptScript script;
    script.AnswerColor(clAqua);
    Form->TextColorItemClick(nullptr);
  }
  EXPECT_EQ(Form->RemindText->GetColor(), clAqua);
  EXPECT_EQ(TIniFile(Data.OptionsFileName).ReadInteger("ReminderBackground", "BackColor", 0), clAqua);
  // The editing items work on the text's selection.
  Type("Dentist");
  Form->TextSelectAllItemClick(nullptr);
  Form->TextDeleteItemClick(nullptr);
  EXPECT_EQ(Form->RemindText->GetText(), "");
  // The time menu names the other way of giving the time.
  Form->TimePopupMenuPopup(nullptr);
  EXPECT_EQ(Form->TimePopupItem->GetCaption(), "Show in relative time");
  Form->TimePopupItemClick(nullptr);
  Form->TimePopupMenuPopup(nullptr);
  EXPECT_EQ(Form->TimePopupItem->GetCaption(), "Show in absolute time");
  EXPECT_TRUE(Form->ComboBoxTimeInt->GetVisible());
}

TEST_F(Editor, HistoriesGoToTheOptionsFileAndComeBack) {
  TIniFile(Data.OptionsFileName).WriteString("PlaySoundMRUList", "1", "\"c:\\old.wav\"");
  Open();
  EXPECT_EQ(Form->EditSound->Items()->Count(), 1);
  Form->EditProgram->SetText("notepad c:\\todo.txt");
  Click(Form->RadioSoundFile);
  Form->EditSound->SetText("c:\\ding.wav");
  Click(Form->ButtonOK);
  TIniFile options(Data.OptionsFileName);
  EXPECT_EQ(options.ReadString("RunProgMRUList", "1", ""), "notepad c:\\todo.txt");
  EXPECT_EQ(options.ReadString("PlaySoundMRUList", "1", ""), "c:\\ding.wav");
  EXPECT_EQ(options.ReadString("PlaySoundMRUList", "2", ""), "c:\\old.wav");
  const auto records = ReadRecords(Data.DataFileName);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].SoundFile.Get(), "c:\\ding.wav");
  EXPECT_FALSE(records[0].PlayDefaultSound);
  // Without "Run Program:" the program box's text is not the record's.
  EXPECT_EQ(records[0].Program.Get(), "");
}

TEST_F(Editor, TestPlaysTheChosenOrTheDefaultSound) {
  Open();
  Click(static_cast<TWinControl*>(Form->FindComponent("ButtonTest")));
  Form->EditSound->SetText("c:\\ding.wav");
  Click(Form->RadioSoundFile);
  Click(static_cast<TWinControl*>(Form->FindComponent("ButtonTest")));
  EXPECT_EQ(Sound.Played, (std::vector<std::string>{"default", "c:\\ding.wav"}));
}

}  // namespace
}  // namespace reminder
