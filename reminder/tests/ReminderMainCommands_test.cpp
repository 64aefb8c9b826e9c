// The main window's list commands, password, option pages, start with
// Windows, tray pictures and the questions before the end, driven through
// its controls as a user would.
#include <gtest/gtest.h>

#include "About.h"
#include "DSAMsg.h"
#include "EditReminder.h"
#include "ModalStep.h"
#include "PasswordWindow.h"
#include "ReminderFakes.h"
#include "ReminderMain.h"
#include "ReminderPassword.h"
#include "SelectIconUnit.h"
#include "classlib/Dialogs.h"
#include "classlib/IniFiles.h"
#include "classlib/Registry.h"
#include "wintest.h"

namespace reminder {
namespace {

using namespace classlib;
using namespace reminder::testing;

TForm* ShowingDSAQuestion() {
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    if (f->Showing() && f->FindComponent(kDSACheckBoxName)) return dynamic_cast<TForm*>(f);
  }
  return nullptr;
}

void ClickNamed(TForm* form, const char* name) {
  wintest::Click(static_cast<TWinControl*>(form->FindComponent(name))->Handle());
}

// Types into the password dialog once it shows and presses OK (or Cancel
// for a null text).
void AnswerPassword(const char* text) {
  WhenReady([] { return ShowingForm<TPasswordForm>() != nullptr; },
            [text] {
              TPasswordForm* dialog = ShowingForm<TPasswordForm>();
              if (!text) return wintest::Click(dialog->ButtonCancel->Handle());
              wintest::TypeText(dialog->EditPass->Handle(), text);
              wintest::Click(dialog->ButtonOK->Handle());
            });
}

constexpr const char* kTestRunKey = "Software\\Orvi Solution\\ReminderTest\\Run";
constexpr const char* kTestVersionKey = "Software\\Orvi Solution\\ReminderTest\\Version";

class MainCommands : public ::testing::Test {
 protected:
  MainCommands() {
    Application->SetTitle(kReminderTitle);
    Clock.Time = EncodeDate(2026, 12, 27) + EncodeTime(10, 0, 0, 0);
    Effects = {&Sound, &Starter, &Exit};
    ReminderStart() = {Folder.File("reminder.exe"), "", &Effects, [this] { ++Terminations; }, kTestRunKey,
                       kTestVersionKey};
    PmSettingsOverride().MenuAnimation = false;
  }
  ~MainCommands() override {
    delete Form;
    ReminderStart() = {};
    PmSettingsOverride() = {};
    TRegistry().DeleteKey("Software\\Orvi Solution\\ReminderTest");
  }

  TReminderMainForm* Create() {
    Form = NewForm<TReminderMainForm>(Application);
    return Form;
  }
  // The list with these texts, due tomorrow, the window showing.
  void CreateWith(const std::vector<TReminderRecord>& records) {
    WriteRecords(DataFile(), records);
    Create();
    Form->Show();
  }
  TReminderRecord Record(const std::string& text, bool password = false) {
    TReminderRecord rec = MakeRecord(text, Clock.Time + 1, Clock.Time + 1);
    rec.NeedPassword = password;
    return rec;
  }
  void Select(int row) {
    Form->ReminderListView->Items()->Item(row)->SetSelected(true);
    wintest::PumpPending();
  }
  std::string Options() const { return Folder.File("reminder.ini"); }
  std::string DataFile() const { return Folder.File("reminder.dat"); }
  std::string StoredPassword() const { return TIniFile(Options()).ReadString("Option", "Password", ""); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const TReminderRecord& r : ReadRecords(DataFile())) texts.push_back(r.Text.Get());
    return texts;
  }

  TTempFolder Folder;
  TFakeClock Clock;
  TFakeSound Sound;
  TFakeStarter Starter;
  TFakeExit Exit;
  TReminderEffects Effects;
  TReminderMainForm* Form = nullptr;
  int Terminations = 0;
};

using TextList = std::vector<std::string>;

TEST_F(MainCommands, EditCopyAndDeleteFollowTheSelectionAndChangeTheDataFile) {
  const std::string longText(80, 'x');
  CreateWith({Record("Dentist"), Record(longText)});
  ASSERT_EQ(Form->ReminderListView->Items()->Count(), 2);
  EXPECT_FALSE(Form->ButtonEdit->GetEnabled());
  EXPECT_FALSE(Form->ButtonDelete->GetEnabled());
  EXPECT_TRUE(Form->ButtonAdd->GetEnabled());
  EXPECT_EQ(Form->ButtonCopy->GetCaption(), "Copy");
  Select(0);
  EXPECT_TRUE(Form->ButtonEdit->GetEnabled());
  EXPECT_TRUE(Form->ButtonCopy->GetEnabled());

  // Copy: the editor shows the reminder and OK appends a second one.
  std::string shown;
  WhenReady([] { return ShowingForm<TEditReminderForm>() != nullptr; },
            [&] {
              shown = ShowingForm<TEditReminderForm>()->RemindText->GetText();
              wintest::Click(ShowingForm<TEditReminderForm>()->ButtonOK->Handle());
            });
  wintest::Click(Form->ButtonCopy->Handle());
  EXPECT_EQ(shown, "Dentist");
  EXPECT_EQ(Texts(), (TextList{"Dentist", longText, "Dentist"}));

  // Edit, by a double click on the row: OK overwrites it.
  Select(0);
  WhenReady([] { return ShowingForm<TEditReminderForm>() != nullptr; },
            [&] {
              TEditReminderForm* editor = ShowingForm<TEditReminderForm>();
              editor->RemindText->SetText("");
              wintest::TypeText(editor->RemindText->Handle(), "Doctor");
              wintest::Click(editor->ButtonOK->Handle());
            });
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendMessageA(Form->ReminderListView->Handle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  wintest::DoubleClickAt(Form->ReminderListView->Handle(), {row.left + 20, (row.top + row.bottom) / 2});
  wintest::PumpPending();
  EXPECT_EQ(Texts()[0], "Doctor");
  EXPECT_EQ(Texts().size(), 3u);

  // Delete asks with the text cut to 50 characters; No keeps it, Yes drops it.
  const int longRow = Form->ReminderListView->Items()->Item(0)->SubItems()->Get(0) == longText ? 0 : 1;
  Select(longRow);
  {
    TPromptScript script;
    script.Answer(mrNo).Answer(mrYes);
    wintest::Click(Form->ButtonDelete->Handle());
    EXPECT_EQ(Texts().size(), 3u);
    Select(longRow);
    wintest::Click(Form->ButtonDelete->Handle());
    ASSERT_EQ(script.Requests.size(), 2u);
    EXPECT_EQ(script.Requests[0].Text.rfind("Do you really want to delete the reminder entry\r" +
                                                std::string(50, 'x') + "...\rtriggered on ", 0),
              0u);
    EXPECT_EQ(script.Requests[0].DlgType, mtConfirmation);
  }
  EXPECT_EQ(Texts(), (TextList{"Doctor", "Dentist"}));
  EXPECT_EQ(Form->ReminderListView->Items()->Count(), 2);
  EXPECT_FALSE(Form->ButtonDelete->GetEnabled());
}

TEST_F(MainCommands, TheListMenuHelpAndTheWindowCommandsFollowTheirRules) {
  CreateWith({Record("Dentist")});
  Form->RemListPopUpPopup(nullptr);
  EXPECT_FALSE(Form->RemListEditItem->GetEnabled());
  EXPECT_FALSE(Form->RemListDeleteItem->GetEnabled());
  EXPECT_EQ(Form->RemListCopyItem->GetCaption(), "Copy");
  Select(0);
  Form->RemListPopUpPopup(nullptr);
  EXPECT_TRUE(Form->RemListEditItem->GetEnabled());
  EXPECT_TRUE(Form->RemListDeleteItem->GetEnabled());
  EXPECT_EQ(Form->ReminderListView->GetPopupMenu(), Form->RemListPopUp);

  // Help opens the help file at the reminder's topic.
  std::string help;
  Application->HelpHandler = [&](UINT command, ULONG_PTR data, const std::string& file) {
    if (command == HELP_COMMAND) help = file + "|" + reinterpret_cast<const char*>(data);
    return true;
  };
  wintest::Click(Form->ButtonHelp->Handle());
  Application->HelpHandler = nullptr;
  EXPECT_NE(help.find("reminder.hlp|"), std::string::npos);
  EXPECT_NE(help.find("ReminderHelpFile"), std::string::npos);

  // While a reminder waits, each command asks with its own verb instead.
  Form->Hide();
  Form->Data()->ReminderWaiting = true;
  const struct {
    void (TReminderMainForm::*command)(TObject*);
    const char* verb;
  } commands[] = {{&TReminderMainForm::ActionShowMainWindowExecute, "edit"},
                  {&TReminderMainForm::ActionEditExecute, "edit"},
                  {&TReminderMainForm::ActionDuplicateExecute, "edit"},
                  {&TReminderMainForm::ActionDeleteExecute, "delete"}};
  for (const auto& c : commands) {
    TPromptScript script;
    script.Answer(mrNo);
    (Form->*c.command)(nullptr);
    ASSERT_EQ(script.Requests.size(), 1u) << c.verb;
    EXPECT_NE(script.Requests[0].Text.find(std::string("Before you can ") + c.verb + " a reminder entry"),
              std::string::npos);
  }
  EXPECT_FALSE(Form->Showing());
  EXPECT_EQ(Texts(), TextList{"Dentist"});
  Form->Data()->ReminderWaiting = false;
  Form->ActionShowMainWindowExecute(nullptr);
  EXPECT_TRUE(Form->Showing());
}

TEST_F(MainCommands, AnEditOfARowGoneFromTheFileIsRefusedInsteadOfLeavingAHole) {
  CreateWith({Record("Dentist"), Record("Call home")});
  Select(1);
  // Another instance shortened the file meanwhile.
  WriteRecords(DataFile(), {Record("Dentist")});
  TPromptScript script;
  script.Answer(mrOk);
  wintest::Click(Form->ButtonEdit->Handle());
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].DlgType, mtError);
  EXPECT_EQ(ShowingForm<TEditReminderForm>(), nullptr);
  EXPECT_EQ(Texts(), TextList{"Dentist"});
  EXPECT_EQ(Form->ReminderListView->Items()->Count(), 1);
}

TEST_F(MainCommands, AProtectedReminderAsksForThePasswordAndAWrongOneChangesNothing) {
  std::uint8_t salt[16] = {1, 2, 3};
  TIniFile(Options()).WriteString("Option", "Password",
                                  HashPasswordValue("open sesame", std::vector<std::uint8_t>(salt, salt + 16)));
  CreateWith({Record("Secret", true), Record("Plain")});
  Select(0);
  {
    TPromptScript script;
    script.Answer(mrYes).Answer(mrOk);  // the delete question, then the error
    AnswerPassword("guess");
    wintest::Click(Form->ButtonDelete->Handle());
    ASSERT_EQ(script.Requests.size(), 2u);
    EXPECT_EQ(script.Requests[1].Text, SPasswordNotCorrect);
  }
  EXPECT_EQ(Texts(), (TextList{"Secret", "Plain"}));
  Select(0);
  {
    TPromptScript script;
    script.Answer(mrYes);
    AnswerPassword("open sesame");
    wintest::Click(Form->ButtonDelete->Handle());
  }
  EXPECT_EQ(Texts(), TextList{"Plain"});
  // The dialog of its own: caption, masked box, modal state while open.
  std::unique_ptr<TPasswordForm> dialog(NewForm<TPasswordForm>(Application));
  EXPECT_EQ(dialog->EditPass->GetPasswordChar(), '*');
  EXPECT_EQ(dialog->GetCaption(), "Enter Password");
}

TEST_F(MainCommands, ALegacyScrambledPasswordBecomesAHashOnFirstUse) {
  // "abc" as earlier versions kept it.
  TIniFile(Options()).WriteString("Option", "Password", "5822854958229156582288995822864558229156");
  CreateWith({Record("Secret", true)});
  EXPECT_EQ(Form->EditPass->GetText(), "");
  Select(0);
  // The password dialog first, then the editor: the next step is armed
  // once the first has run.
  WhenReady([] { return ShowingForm<TPasswordForm>() != nullptr; },
            [] {
              TPasswordForm* dialog = ShowingForm<TPasswordForm>();
              wintest::TypeText(dialog->EditPass->Handle(), "abc");
              wintest::Click(dialog->ButtonOK->Handle());
              WhenReady([] { return ShowingForm<TEditReminderForm>() != nullptr; },
                        [] { wintest::Click(ShowingForm<TEditReminderForm>()->ButtonCancel->Handle()); });
            });
  wintest::Click(Form->ButtonEdit->Handle());
  const std::string stored = StoredPassword();
  EXPECT_EQ(ClassifyStoredPassword(stored), TStoredPassword::Hashed);
  EXPECT_TRUE(VerifyPassword(stored, "abc"));
}

TEST_F(MainCommands, OKWritesOnlyAConfirmedPasswordAndOnlyAsAHash) {
  TIniFile(Options()).WriteBool("Option", "MinimizeOnStart", true);
  CreateWith({Record("Dentist")});
  wintest::TypeText(Form->EditPass->Handle(), "new one");
  wintest::TypeText(Form->EditPassConf->Handle(), "new two");
  {
    TPromptScript script;
    script.Answer(mrOk);
    wintest::Click(Form->ButtonOK->Handle());
    ASSERT_EQ(script.Requests.size(), 1u);
    EXPECT_EQ(script.Requests[0].Text, "Please confirm your password");
  }
  EXPECT_EQ(Form->PageControl->GetActivePage(), Form->TabSheetPassword);
  EXPECT_EQ(StoredPassword(), "");
  Form->EditPassConf->SetText("new one");
  wintest::Click(Form->ButtonOK->Handle());
  const std::string stored = StoredPassword();
  EXPECT_EQ(stored.rfind("h1$", 0), 0u);
  EXPECT_EQ(stored.find("new one"), std::string::npos);
  EXPECT_TRUE(VerifyPassword(stored, "new one"));
  // The boxes do not keep it, and a new start does not fill them.
  EXPECT_EQ(Form->EditPass->GetText(), "");
  delete Form;
  Form = nullptr;
  Create();
  EXPECT_EQ(Form->EditPass->GetText(), "");
  EXPECT_EQ(Form->EditPassConf->GetText(), "");

  // An OK that does not touch the boxes leaves the password alone; a change
  // asks for the current one first.
  wintest::Click(Form->ButtonOK->Handle());
  EXPECT_EQ(StoredPassword(), stored);
  Form->Show();
  wintest::TypeText(Form->EditPass->Handle(), "stolen");
  wintest::TypeText(Form->EditPassConf->Handle(), "stolen");
  {
    TPromptScript script;
    script.Answer(mrOk);
    AnswerPassword(nullptr);
    wintest::Click(Form->ButtonOK->Handle());
    ASSERT_EQ(script.Requests.size(), 1u);
    EXPECT_EQ(script.Requests[0].Text, SPasswordNotCorrect);
  }
  EXPECT_EQ(StoredPassword(), stored);
  // Clearing both boxes with the right password given removes it.
  Form->EditPass->SetText("");
  Form->EditPassConf->SetText("");
  AnswerPassword("new one");
  wintest::Click(Form->ButtonOK->Handle());
  EXPECT_EQ(StoredPassword(), "");
}

TEST_F(MainCommands, EachOptionBoxWritesItsKeyAndTheOptionsComeBackAtStart) {
  TIniFile(Options()).WriteBool("Option", "MinimizeOnStart", true);
  Create();
  const struct {
    TCheckBox* TReminderMainForm::* box;
    const char* section;
    const char* key;
  } boxes[] = {
      {&TReminderMainForm::CheckBoxUseInterval, "Option", "UseInterval"},
      {&TReminderMainForm::CheckBoxAutoPopUp, "Option", "AutoPopUp"},
      {&TReminderMainForm::CheckBoxNeedDismiss, "Option", "NeedDismiss"},
      {&TReminderMainForm::CheckBoxAlwaysOnTop, "Option", "AlwaysOnTop"},
      {&TReminderMainForm::CheckBoxNoConfirm, "Option", "NoConfirm"},
      {&TReminderMainForm::CheckBoxExitDlg, "ExitDlg", "DontShow"},
      {&TReminderMainForm::CheckBoxOverTime, "OverTime", "DontShow"},
      {&TReminderMainForm::CheckBoxRebootDlg, "RebootDlg", "DontShow"},
      {&TReminderMainForm::CheckBoxDefaultAdd, "Option", "DefaultAdd"},
      {&TReminderMainForm::CheckBoxUseExtSound, "Sound", "UseExtSoundFile"},
      {&TReminderMainForm::CheckBoxAlwaysUsePass, "Option", "AlwaysUsePass"},
  };
  for (const auto& b : boxes) {
    TCheckBox* box = Form->*b.box;
    ASSERT_TRUE(box->GetEnabled()) << b.key;
    wintest::Click(box->Handle());
    EXPECT_TRUE(TIniFile(Options()).ReadBool(b.section, b.key, false)) << b.section << "/" << b.key;
  }
  // The minutes list follows "Auto close window after" and writes alone.
  EXPECT_TRUE(Form->ComboDismissWithin->GetEnabled());
  wintest::SelectListItem(Form->ComboDismissWithin->Handle(), "10 minutes");
  wintest::PumpPending();
  EXPECT_EQ(TIniFile(Options()).ReadInteger("Option", "DismissTime", -1), 5);
  EXPECT_TRUE(Form->AddNewMenu->EffectiveOptions().Contains(pmoDefault));
  // Switching the popup off takes the automatic close with it: three keys.
  wintest::Click(Form->CheckBoxAutoPopUp->Handle());
  EXPECT_FALSE(Form->CheckBoxNeedDismiss->GetChecked());
  EXPECT_FALSE(Form->CheckBoxNeedDismiss->GetEnabled());
  EXPECT_FALSE(Form->ComboDismissWithin->GetEnabled());
  EXPECT_FALSE(TIniFile(Options()).ReadBool("Option", "AutoPopUp", true));
  EXPECT_FALSE(TIniFile(Options()).ReadBool("Option", "NeedDismiss", true));
  EXPECT_EQ(TIniFile(Options()).ReadInteger("Option", "DismissTime", -1), 5);

  delete Form;
  Form = nullptr;
  TIniFile(Options()).WriteInteger("Option", "DismissTime", 99);
  Create();
  EXPECT_TRUE(Form->CheckBoxMinimizeOnStart->GetChecked());
  EXPECT_TRUE(Form->CheckBoxExitDlg->GetChecked());
  EXPECT_TRUE(Form->CheckBoxDefaultAdd->GetChecked());
  EXPECT_FALSE(Form->CheckBoxAutoPopUp->GetChecked());
  EXPECT_FALSE(Form->CheckBoxNeedDismiss->GetEnabled());
  // A value out of the list's range is its first item.
  EXPECT_EQ(Form->ComboDismissWithin->GetItemIndex(), 0);
  EXPECT_EQ(Form->ComboDismissWithin->Items()->Count(), 8);
}

TEST_F(MainCommands, StartWithWindowsKeepsAQuotedRunValueAndTheVersionIsWritten) {
  TIniFile(Folder.File("work.ini")).WriteBool("Option", "MinimizeOnStart", true);
  CreateDirectoryA(Folder.File("My Apps").c_str(), nullptr);
  ReminderStart().ProgramPath = Folder.File("My Apps\\Reminder.exe");
  ReminderStart().FirstParameter = Folder.File("work.ini");
  Create();
  TRegistry registry(KEY_READ);
  ASSERT_TRUE(registry.OpenKeyReadOnly(kTestVersionKey));
  EXPECT_EQ(registry.ReadString("Version").rfind("Version ", 0), 0u);
  registry.CloseKey();

  EXPECT_EQ(Form->AutoStartValueName(), "Orvi Reminder work");
  Form->StartWithWindowsMenuClick(nullptr);
  ASSERT_TRUE(registry.OpenKeyReadOnly(kTestRunKey));
  EXPECT_EQ(registry.ReadString("Orvi Reminder work"),
            "\"" + Folder.File("My Apps\\Reminder.exe") + "\" \"" + Folder.File("work.ini") + "\"");
  registry.CloseKey();
  EXPECT_TRUE(TIniFile(Folder.File("work.ini")).ReadBool("Option", "AutoStart", false));
  EXPECT_TRUE(Form->StartWithWindowsMenu->GetChecked());
  EXPECT_TRUE(Form->IsAutoStartSet());
  Form->StartWithWindowsMenuClick(nullptr);
  EXPECT_FALSE(Form->IsAutoStartSet());

  // The program's own options file: the name alone, the quoted path alone.
  delete Form;
  Form = nullptr;
  ReminderStart().FirstParameter = "";
  TIniFile(Folder.File("My Apps\\Reminder.ini")).WriteBool("Option", "AutoStart", true);
  TIniFile(Folder.File("My Apps\\Reminder.ini")).WriteBool("Option", "MinimizeOnStart", true);
  Create();
  ASSERT_TRUE(registry.OpenKeyReadOnly(kTestRunKey));
  EXPECT_EQ(registry.ReadString("Orvi Reminder"), "\"" + Folder.File("My Apps\\Reminder.exe") + "\"");
}

TEST_F(MainCommands, ExitAndAnEmptyListAskBeforeTheProgramEnds) {
  TIniFile(Options()).WriteBool("Option", "MinimizeOnStart", true);
  Create();
  WhenReady([] { return ShowingDSAQuestion() != nullptr; }, [] { ClickNamed(ShowingDSAQuestion(), "No"); });
  Form->ActionExitExecute(nullptr);
  EXPECT_EQ(Terminations, 0);
  EXPECT_TRUE(Form->TrayIconPresent());
  // With the question switched off the program ends at once.
  TIniFile(Options()).WriteBool("ExitDlg", "DontShow", true);
  Form->ActionExitExecute(nullptr);
  EXPECT_EQ(Terminations, 1);
  EXPECT_FALSE(Form->TrayIconPresent());
  delete Form;
  Form = nullptr;

  Create();
  {
    TPromptScript script;
    script.Answer(mrNo);
    wintest::Click(Form->ButtonOK->Handle());
    ASSERT_EQ(script.Requests.size(), 1u);
    EXPECT_EQ(script.Requests[0].Text.rfind("Reminder list is empty, do you want to continue using Orvi Reminder?", 0),
              0u);
  }
  EXPECT_EQ(Terminations, 2);
  // "Do not ask when reminder list is empty" skips the question.
  delete Form;
  Form = nullptr;
  TIniFile(Options()).WriteBool("Option", "NoConfirm", true);
  Create();
  TPromptScript none;
  wintest::Click(Form->ButtonOK->Handle());
  EXPECT_TRUE(none.Requests.empty());
  EXPECT_EQ(Terminations, 2);
}

TEST_F(MainCommands, TheTrayDoubleClickAddsWhenSoSetAndAFirstRunOpensTheEditor) {
  TIniFile(Options()).WriteBool("Option", "DefaultAdd", true);
  TIniFile(Options()).WriteBool("Option", "MinimizeOnStart", true);
  Create();
  bool opened = false;
  WhenReady([] { return ShowingForm<TEditReminderForm>() != nullptr; },
            [&] {
              opened = true;
              wintest::Click(ShowingForm<TEditReminderForm>()->ButtonCancel->Handle());
            });
  SendMessageA(Form->Handle(), kTrayCallback, kTrayIconId, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(Form->Showing());
  delete Form;
  Form = nullptr;

  TIniFile(Options()).WriteBool("Option", "MinimizeOnStart", false);
  opened = false;
  WhenReady([] { return ShowingForm<TEditReminderForm>() != nullptr; },
            [&] {
              opened = true;
              wintest::Click(ShowingForm<TEditReminderForm>()->ButtonCancel->Handle());
            });
  Create();
  EXPECT_TRUE(Form->Showing());
  EXPECT_TRUE(wintest::PumpUntil([&] { return opened; }, std::chrono::seconds(5)));
}

TEST_F(MainCommands, ASecondInstanceLeavesTheHotKeyAtomsItFound) {
  TIniFile(Options()).WriteBool("Option", "MinimizeOnStart", true);
  TIniFile(Options()).WriteInteger("Option", "ViewHotKey", 3);
  // The first instance's atom.
  const ATOM first = GlobalAddAtomA("OrviReminderHotkey1reminder");
  Create();
  delete Form;
  Form = nullptr;
  EXPECT_EQ(GlobalFindAtomA("OrviReminderHotkey1reminder"), first);
  GlobalDeleteAtom(first);
  EXPECT_EQ(GlobalFindAtomA("OrviReminderHotkey1reminder"), 0);
}

TEST_F(MainCommands, TheSoundPageTestsBrowsesAndKeepsItsHistory) {
  TIniFile(Options()).WriteBool("Option", "MinimizeOnStart", true);
  Create();
  wintest::Click(Form->ButtonTestSound->Handle());
  EXPECT_EQ(Sound.Played, TextList{"default"});
  {
    TPromptScript script;
    script.AnswerFiles({"C:\\Sounds\\bell.wav"});
    Form->ActionFindSoundFileExecute(nullptr);
    ASSERT_EQ(script.Requests.size(), 1u);
    EXPECT_EQ(script.Requests[0].Caption, "Browse for Sound File");
  }
  EXPECT_EQ(Form->EditSound->GetText(), "C:\\Sounds\\bell.wav");
  EXPECT_TRUE(Form->CheckBoxUseExtSound->GetChecked());
  EXPECT_TRUE(TIniFile(Options()).ReadBool("Sound", "UseExtSoundFile", false));
  wintest::Click(Form->ButtonTestSound->Handle());
  EXPECT_EQ(Sound.Played.back(), "C:\\Sounds\\bell.wav");
  // A dropped path too long for a record is refused, not cut.
  TStringList dropped;
  dropped.Add("C:\\" + std::string(260, 'a') + ".wav");
  {
    TPromptScript script;
    script.Answer(mrOk);
    Form->FileDropEditSoundDropFiles(nullptr, &dropped, 0, 0);
    ASSERT_EQ(script.Requests.size(), 1u);
    EXPECT_EQ(script.Requests[0].Text, SPathTooLong);
  }
  EXPECT_EQ(Form->EditSound->GetText(), "C:\\Sounds\\bell.wav");
  // Exit keeps the history (the end of the session does too, but it ends
  // the application's modal loops for every later test).
  TIniFile(Options()).WriteBool("ExitDlg", "DontShow", true);
  Form->ActionExitExecute(nullptr);
  EXPECT_EQ(TIniFile(Options()).ReadString("DefSoundMRUList", "1", ""), "C:\\Sounds\\bell.wav");
}

TEST_F(MainCommands, TheIconPickerListsAFilesIconsAndTheTrayTakesTheChoice) {
  TIniFile(Options()).WriteBool("Option", "MinimizeOnStart", true);
  Create();
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  const int icons = static_cast<int>(ExtractIconExA(self, -1, nullptr, nullptr, 0));
  ASSERT_GE(icons, 3);
  {
    std::unique_ptr<TSelectIconForm> picker(NewForm<TSelectIconForm>(Application));
    EXPECT_EQ(picker->GetCaption(), "Select Icon");
    picker->IconFile = self;
    picker->IconIndex = icons + 2;  // beyond the file: the first one
    picker->Show();
    ASSERT_EQ(picker->ListView->Items()->Count(), icons);
    EXPECT_EQ(picker->ListView->Items()->Item(2)->GetCaption(), "Icon 2");
    EXPECT_TRUE(picker->ListView->Items()->Item(0)->GetSelected());
    EXPECT_EQ(picker->IconSelEB->GetText(), "Icon 0");
    wintest::Click(picker->ShowSmallIcon->Handle());
    EXPECT_EQ(picker->IconImages->GetWidth(), GetSystemMetrics(SM_CXSMICON));
    // A file without icons says so and lists nothing.
    WriteRecords(Folder.File("plain.txt"), {});
    TPromptScript script;
    script.Answer(mrOk).Answer(mrOk);
    picker->FileNameEB->SetText(Folder.File("plain.txt"));
    wintest::PressKey(picker->FileNameEB->Handle(), VK_RETURN);
    wintest::PumpPending();
    ASSERT_GE(script.Requests.size(), 1u);
    EXPECT_EQ(script.Requests[0].Text, SNoIconInFile);
    EXPECT_EQ(picker->ListView->Items()->Count(), 0);
    picker->FileNameEB->SetText("");
    picker->OKBtnClick(nullptr);
    EXPECT_EQ(script.Requests.back().Text, SNoIconFile);
    EXPECT_EQ(picker->ModalResult, mrNone);
  }
  // "Change..." on the filled picture: icon 1 of the file, kept in the options.
  WhenReady([] { return ShowingForm<TSelectIconForm>() != nullptr; },
            [] {
              TSelectIconForm* picker = ShowingForm<TSelectIconForm>();
              picker->ListView->Items()->Item(1)->SetSelected(true);
              wintest::Click(picker->OKBtn->Handle());
            });
  TIniFile(Options()).WriteString("Icon", "FilledIconFile", self);
  Form->MenuChangeFilledIconClick(nullptr);
  EXPECT_EQ(TIniFile(Options()).ReadInteger("Icon", "FilledIconIdx", -1), 1);
  EXPECT_FALSE(TIniFile(Options()).ReadBool("Icon", "UseDefaultFilledIcon", true));
  EXPECT_FALSE(Form->MenuUseDefaultFilledIcon->GetChecked());
  // "Use default" goes back to the built-in picture.
  Form->MenuUseDefaultFilledIconClick(nullptr);
  EXPECT_TRUE(TIniFile(Options()).ReadBool("Icon", "UseDefaultFilledIcon", false));
  EXPECT_TRUE(Form->MenuUseDefaultFilledIcon->GetChecked());
}

TEST_F(MainCommands, TheAboutBoxNamesTheProgramAndTheSystem) {
  TIniFile(Options()).WriteBool("Option", "MinimizeOnStart", true);
  Create();
  struct {
    std::string caption, name, os, memory, load, user, info, commctrl, compiled;
  } seen;
  WhenReady([] { return ShowingForm<TAboutBox>() != nullptr; },
            [&] {
              TAboutBox* about = ShowingForm<TAboutBox>();
              seen = {about->GetCaption(), about->ApplicationName->GetCaption(), about->OS->GetCaption(),
                      about->PhysMem->GetCaption(), about->FreeRes->GetCaption(), about->UserName->GetCaption(),
                      about->MoreInfo->GetCaption(), about->CommCtrlVer->GetCaption(),
                      about->LblCompileDate->GetCaption()};
              about->ModalResult = mrOk;
              // The link goes through the program starter.
              about->LabelURLClick(nullptr);
            });
  Form->ActionAboutReminderExecute(nullptr);
  EXPECT_EQ(seen.caption, "About Orvi Reminder");
  EXPECT_EQ(seen.name, "Orvi Reminder");
  EXPECT_EQ(seen.os.rfind("Operating System: Windows ", 0), 0u);
  EXPECT_EQ(seen.memory.rfind("Total Memory: ", 0), 0u);
  EXPECT_EQ(seen.memory.substr(seen.memory.size() - 3), " KB");
  EXPECT_EQ(seen.load.rfind("Memory Utilization: ", 0), 0u);
  EXPECT_EQ(seen.user.rfind("User Name: ", 0), 0u);
  EXPECT_EQ(seen.info, "For more information, please visit:");
  EXPECT_EQ(seen.commctrl.rfind("Comctl32.dll Version: ", 0), 0u);
  EXPECT_EQ(seen.compiled.rfind("Compiled on ", 0), 0u);
  EXPECT_EQ(Starter.Started.size(), 1u);
  EXPECT_EQ(Form->AboutReminderMenu->GetCaption(), "About Orvi Reminder");
  EXPECT_EQ(Form->ActiveModal, amNone);
  // A file without version information says which file.
  WriteRecords(Folder.File("plain.txt"), {});
  try {
    GetFileVersion(Folder.File("plain.txt"));
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Can't get file version information for " + Folder.File("plain.txt"));
  }
  EXPECT_EQ(GetVersionText().rfind("Version ", 0), 0u);
}

}  // namespace
}  // namespace reminder
