#include "DSAMsg.h"

#include <gtest/gtest.h>

#include "ModalStep.h"
#include "classlib/IniFiles.h"
#include "classlib/Registry.h"
#include "wintest.h"

namespace reminder {
namespace {

using namespace classlib;
using testing::WhenReady;

const std::string kRegistryStorage = "Software\\ReminderSuiteTests\\DSADialogs";

class DSAState : public ::testing::Test {
 protected:
  DSAState() {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    Folder = std::string(dir) + "dsatest" + IntToStr(static_cast<std::int64_t>(GetCurrentProcessId()));
    CreateDirectoryA(Folder.c_str(), nullptr);
    Storage = Folder + "\\work.ini";
  }
  ~DSAState() override {
    SetDSAUseRegistry(false);
    DeleteFileA(Storage.c_str());
    RemoveDirectoryA(Folder.c_str());
    TRegistry reg;
    reg.DeleteKey("\\Software\\ReminderSuiteTests");
  }
  std::string Folder, Storage;
};

TEST(DSANames, LettersAndDigitsStayAndStoragesKeepTheirPathCharacters) {
  struct Case {
    const char* in;
    bool storage;
    const char* out;
  };
  const Case cases[] = {
      {"ExitDlg", false, "ExitDlg"},
      {"C:\\My-Apps\\work.ini", true, "C:\\My-Apps\\work.ini"},
      {" C:\\Program Files (x86)\\PROGRA~1\\my_work.ini ", true, "C:\\Program Files (x86)\\PROGRA~1\\my_work.ini"},
      {"C:\\Apps\\work.ini", false, "C  Apps work ini"},
      {"  (Past_time) ", false, "Past time"},
      {"Kalender\xe4nderung", false, "Kalender\xe4nderung"},
      {"--__--", false, ""},
      {"   ", true, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanDSAName(c.in, c.storage), c.out) << c.in;
}

TEST_F(DSAState, IniFileKeepsDontShowInTheQuestionsSection) {
  EXPECT_TRUE(GetDSAShowable(Storage, "ExitDlg"));
  SetDSAShowable(Storage, "ExitDlg", false);
  TIniFile ini(Storage);
  EXPECT_EQ(ini.ReadString("ExitDlg", "DontShow", ""), "1");
  EXPECT_FALSE(GetDSAShowable(Storage, "ExitDlg"));
  EXPECT_TRUE(GetDSAShowable(Storage, "PastTime"));
  SetDSAShowable(Storage, "ExitDlg", true);
  EXPECT_TRUE(GetDSAShowable(Storage, "ExitDlg"));
}

TEST_F(DSAState, AStorageOfAnyFolderNameKeepsItsStateInThatFile) {
  const std::string odd = Folder + "\\Apps (x86)-my_work~1";
  CreateDirectoryA(odd.c_str(), nullptr);
  const std::string storage = odd + "\\work.ini";
  SetDSAShowable(storage, "ExitDlg", false);
  EXPECT_EQ(TIniFile(storage).ReadString("ExitDlg", "DontShow", ""), "1");
  EXPECT_FALSE(GetDSAShowable(storage, "ExitDlg"));
}

TEST_F(DSAState, AStorageWhoseFolderCannotBeMadeKeepsShowingTheQuestion) {
  const std::string missing = Folder + "\\no-such\\work.ini";
  EXPECT_NO_THROW(SetDSAShowable(missing, "ExitDlg", false));
  EXPECT_TRUE(GetDSAShowable(missing, "ExitDlg"));
}

TEST_F(DSAState, BlankNamesAndStoragesAreRefused) {
  try {
    GetDSAShowable(Storage, "--");
    FAIL();
  } catch (const EDSAError& e) {
    EXPECT_EQ(e.Message, "DSAIdentsGetState storage specifier blank");
  }
  try {
    SetDSAShowable("   ", "ExitDlg", false);
    FAIL();
  } catch (const EDSAError& e) {
    EXPECT_EQ(e.Message, "DSAIdentsSetState storage specifier blank");
  }
}

TEST_F(DSAState, RegistryModeKeepsTheValueUnderTheQuestionsKey) {
  SetDSAUseRegistry(true);
  EXPECT_TRUE(GetDSAShowable(kRegistryStorage, "ExitDlg"));  // no key yet
  SetDSAShowable(kRegistryStorage, "ExitDlg", false);
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\" + kRegistryStorage + "\\ExitDlg"));
  EXPECT_EQ(reg.ReadInteger("DontShow"), 1);
  reg.CloseKey();
  EXPECT_FALSE(GetDSAShowable(kRegistryStorage, "ExitDlg"));
  // A value of another type cannot be read: the question is shown.
  ASSERT_TRUE(reg.OpenKey("\\" + kRegistryStorage + "\\ExitDlg", false));
  reg.WriteString("DontShow", "yes");
  reg.CloseKey();
  EXPECT_TRUE(GetDSAShowable(kRegistryStorage, "ExitDlg"));
}

TEST_F(DSAState, DefaultStorageIsNamedAfterTheApplication) {
  Application->SetTitle("Reminder");
  EXPECT_EQ(DSADefaultStorage(), "Software\\Reminder\\DSADialogs");
}

TForm* FormWithComponent(const char* name) {
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    if (f->Showing() && f->FindComponent(name)) return dynamic_cast<TForm*>(f);
  }
  return nullptr;
}

TEST_F(DSAState, MessageGetsTheBoxBelowItsPictureAndTheTickedBoxSwitchesItOff) {
  struct Seen {
    bool shown = false;
    int boxLeft = -1, imageLeft = -2, boxTop = -1, imageBottom = 0, clientW = 0, boxRight = 0;
    std::string caption;
  } seen;
  WhenReady([] { return FormWithComponent(kDSACheckBoxName) != nullptr; },
            [&] {
              TForm* dialog = FormWithComponent(kDSACheckBoxName);
              auto* box = static_cast<TCheckBox*>(dialog->FindComponent(kDSACheckBoxName));
              auto* image = static_cast<TControl*>(dialog->FindComponent("Image"));
              seen.shown = true;
              seen.boxLeft = box->GetLeft();
              seen.imageLeft = image->GetLeft();
              seen.boxTop = box->GetTop();
              seen.imageBottom = image->GetTop() + image->GetHeight();
              seen.clientW = dialog->ClientWidth();
              seen.boxRight = box->GetLeft() + box->GetWidth();
              seen.caption = wintest::WindowText(box->Handle());
              wintest::Click(box->Handle());
              wintest::Click(static_cast<TWinControl*>(dialog->FindComponent("Yes"))->Handle());
            });
  const int result = ShowDSAMessage("Exit the reminder?", mtConfirmation, mbYesNo, mrYes, "ExitDlg", Storage);
  EXPECT_EQ(result, mrYes);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.caption, "&Don't show this message again");
  EXPECT_EQ(seen.boxLeft, seen.imageLeft);
  EXPECT_GT(seen.boxTop, seen.imageBottom);
  EXPECT_GE(seen.clientW, seen.boxRight + seen.boxLeft);
  EXPECT_FALSE(GetDSAShowable(Storage, "ExitDlg"));

  // Switched off: the default answer comes at once, nothing is shown (an
  // unanswered dialog would fail the test).
  const int forms = Screen->FormCount();
  EXPECT_EQ(ShowDSAMessage("Exit the reminder?", mtConfirmation, mbYesNo, mrYes, "ExitDlg", Storage), mrYes);
  EXPECT_EQ(Screen->FormCount(), forms);
}

TEST_F(DSAState, AnUntickedBoxKeepsTheQuestionAndTheMessageNamesAQuestionWithoutName) {
  WhenReady([] { return FormWithComponent(kDSACheckBoxName) != nullptr; },
            [] {
              TForm* dialog = FormWithComponent(kDSACheckBoxName);
              wintest::Click(static_cast<TWinControl*>(dialog->FindComponent("No"))->Handle());
            });
  EXPECT_EQ(ShowDSAMessage("Time passed", mtWarning, mbYesNo, mrYes, "", Storage), mrNo);
  EXPECT_TRUE(GetDSAShowable(Storage, "Time passed"));
}

class TCountdownLike : public TDSAForm {
 public:
  explicit TCountdownLike(TComponent* owner) : TDSAForm(owner) {}
};

TEST_F(DSAState, FormGetsTheBoxAtItsLeftmostControlAndTheFormNameIsTheQuestion) {
  auto* form = new TDSAForm(Application);
  form->FinishCreate();
  form->SetClientWidth(120);
  form->SetClientHeight(60);
  auto* ok = new TButton(form);
  ok->SetParent(form);
  ok->SetBounds(24, 12, 75, 25);
  ok->ModalResult = mrOk;
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetBounds(40, 40, 50, 13);
  struct Seen {
    int left = -1, top = -1, clientH = 0, clientW = 0, width = 0;
  } seen;
  WhenReady([form] { return form->Showing(); },
            [&] {
              auto* box = static_cast<TCheckBox*>(form->FindComponent(kDSACheckBoxName));
              seen = {box->GetLeft(), box->GetTop(), form->ClientHeight(), form->ClientWidth(), box->GetWidth()};
              wintest::Click(box->Handle());
              wintest::Click(ok->Handle());
            });
  EXPECT_EQ(form->ShowModalDSA(Storage, "", mrCancel), mrOk);
  EXPECT_EQ(seen.left, 24);
  EXPECT_EQ(seen.top, 60);  // the old client height
  EXPECT_EQ(seen.clientH, 60 + 17 + 12);
  EXPECT_GE(seen.clientW, seen.width + 2 * 24);
  EXPECT_FALSE(GetDSAShowable(Storage, "TDSAForm"));
  EXPECT_EQ(form->ShowModalDSA(Storage, "", mrCancel), mrCancel);
  // The box made for the question was the form's first: the form stores it
  // again when it goes (in its own default storage, here an INI file beside
  // nothing, which must not fail).
  EXPECT_EQ(form->GetDSA_CheckBox(), form->FindComponent(kDSACheckBoxName));
  delete form;
}

TEST_F(DSAState, FormStoresItsBoxWhenItGoesAndForgetsARemovedBox) {
  auto* form = new TDSAForm(Application);
  form->FinishCreate();
  form->DSA_UseRegistry = true;
  form->DSA_Filename = kRegistryStorage;
  form->DSA_ID = "Countdown";
  EXPECT_EQ(form->GetVersion(), "DSAMsg Unit v2.17");
  auto* first = new TCheckBox(form);
  first->SetParent(form);
  auto* second = new TCheckBox(form);
  second->SetParent(form);
  EXPECT_EQ(form->GetDSA_CheckBox(), first);
  delete first;
  EXPECT_EQ(form->GetDSA_CheckBox(), nullptr);
  form->SetDSA_CheckBox(second);
  second->SetChecked(true);
  EXPECT_TRUE(form->GetDSA_Showable());
  delete form;
  EXPECT_FALSE(DSAUseRegistry());  // the form's switch was its own
  SetDSAUseRegistry(true);
  EXPECT_FALSE(GetDSAShowable(kRegistryStorage, "Countdown"));
}

}  // namespace
}  // namespace reminder
