// The action dialog in its real window: the rows the address can fill, the
// row the requested code picks, the other number's edit and OK, double-click
// to accept, and the code handed back (8 unless accepted).
#include <gtest/gtest.h>

#include <string>

#include <classlib/Forms.h>

#include "FormStep.h"
#include "ab_Action.h"
#include "wintest.h"

namespace dialora {
namespace {

using testing_forms::WhenFormShows;

struct Shown {
  std::string caption;
  int checked = -1;
  bool focusedChecked = false, editEnabled = false, okEnabled = false;
  std::string edit;
  std::vector<bool> enabled;
  std::string officeMail;
};

std::vector<classlib::TRadioButton*> RowsOf(TForm_Action& f) {
  return {f.RadioButton_CallHome,  f.RadioButton_CallOffice, f.RadioButton_CallMobile, f.RadioButton_EmailHome,
          f.RadioButton_EmailOffice, f.RadioButton_VisitURL, f.RadioButton_LocalFile,  f.RadioButton_CallAnother};
}

Shown Look(TForm_Action& f) {
  Shown s;
  s.caption = f.GetCaption();
  const auto rows = RowsOf(f);
  for (int i = 0; i < 8 && s.checked < 0; ++i)
    if (rows[i]->GetChecked()) s.checked = i;
  for (auto* r : rows) s.enabled.push_back(r->GetEnabled());
  // The form's own idea of its focus: the desktop's focus is shared with other tests.
  classlib::TWinControl* active = f.GetActiveControl();
  s.focusedChecked = s.checked >= 0 && (active == rows[s.checked] || (s.checked == acCallAnother && active == f.Edit_Number));
  s.editEnabled = f.Edit_Number->GetEnabled();
  s.okEnabled = f.Button_OK->GetEnabled();
  s.edit = f.Edit_Number->GetText();
  s.officeMail = f.Label_OEmail->GetCaption();
  return s;
}

TEST(ActionDialog, TheCodePicksTheFirstRowTheAddressCanFill) {
  TEntry officeOnly;
  officeOnly.Text[fiFirstName] = "Ada";
  officeOnly.Text[fiLastName] = "Lang";
  officeOnly.Text[fiOfficeEmail] = "ada@work.example";
  TEntry phones;
  phones.Text[fiFirstName] = "Bo";
  phones.Text[fiHomePhone] = "111";
  phones.Text[fiMobile] = "333";
  phones.LinkedFile = "c:\\notes.txt";
  struct Case {
    const char* name;
    TEntry* entry;
    int code;
    const char* text;
    int checked;
    bool editEnabled, okEnabled;
  } cases[] = {
      {"office mail only, asked to call home", &officeOnly, acCallHome, "", acEmailOffice, false, true},
      {"office mail only, asked to visit", &officeOnly, acVisitURL, "", acCallAnother, true, false},
      {"a mobile after an empty office phone", &phones, acCallOffice, "", acCallMobile, false, true},
      {"the linked file", &phones, acLocalFile, "", acLocalFile, false, true},
      {"another number given", &phones, acCallAnother, "555-1234", acCallAnother, true, true},
      {"nothing asked", &phones, acNone, "", acCallAnother, true, false},
      {"no address", nullptr, acCallHome, "", acCallAnother, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TForm_Action> form(classlib::NewForm<TForm_Action>(nullptr));
    form->Entry = c.entry;
    form->ActionCode = c.code;
    form->ActionText = c.text;
    Shown s;
    WhenFormShows<TForm_Action>([&](TForm_Action& f) {
      s = Look(f);
      wintest::Click(f.Button_Cancel->Handle());
    });
    form->ShowModal();
    EXPECT_EQ(s.checked, c.checked);
    EXPECT_TRUE(s.focusedChecked);
    EXPECT_EQ(s.editEnabled, c.editEnabled);
    EXPECT_EQ(s.okEnabled, c.okEnabled);
    EXPECT_EQ(s.edit, c.text);
    EXPECT_EQ(form->ActionCode, acNone) << "Cancel gives 8 whatever was checked";
    if (c.entry == &officeOnly) {
      EXPECT_EQ(s.caption, "Action for Ada Lang");
      EXPECT_EQ(s.officeMail, "ada@work.example");
      EXPECT_EQ(s.enabled, (std::vector<bool>{false, false, false, false, true, false, false, true}));
    }
    if (!c.entry) {
      EXPECT_EQ(s.caption, "Choose action to perform");
      EXPECT_EQ(s.enabled, (std::vector<bool>{false, false, false, false, false, false, false, true}));
    }
  }
}

TEST(ActionDialog, TheOtherNumbersEditRulesOKAndTheChosenRowComesBack) {
  TEntry entry;
  entry.Text[fiFirstName] = "Bo";
  entry.Text[fiHomePhone] = "111";
  std::unique_ptr<TForm_Action> form(classlib::NewForm<TForm_Action>(nullptr));
  form->Entry = &entry;
  form->ActionCode = acCallAnother;
  form->ActionText = "555-1234";
  bool okAfterClear = true, okAfterTyping = false, editAfterHome = true, okAfterHome = false;
  WhenFormShows<TForm_Action>([&](TForm_Action& f) {
    SetWindowTextA(f.Edit_Number->Handle(), "");
    okAfterClear = f.Button_OK->GetEnabled();
    wintest::TypeText(f.Edit_Number->Handle(), "777");
    okAfterTyping = f.Button_OK->GetEnabled();
    SetWindowTextA(f.Edit_Number->Handle(), "");
    wintest::Click(f.RadioButton_CallHome->Handle());
    editAfterHome = f.Edit_Number->GetEnabled();
    okAfterHome = f.Button_OK->GetEnabled();
    wintest::Click(f.Button_OK->Handle());
  });
  form->ShowModal();
  EXPECT_FALSE(okAfterClear);
  EXPECT_TRUE(okAfterTyping);
  EXPECT_FALSE(editAfterHome);
  EXPECT_TRUE(okAfterHome);
  EXPECT_EQ(form->ActionCode, acCallHome);
}

TEST(ActionDialog, ADoubleClickAcceptsOnlyWhileOKIsEnabled) {
  TEntry entry;
  entry.Text[fiHomeEmail] = "bo@home.example";
  for (const bool withNumber : {false, true}) {
    std::unique_ptr<TForm_Action> form(classlib::NewForm<TForm_Action>(nullptr));
    form->Entry = &entry;
    form->ActionCode = acCallAnother;
    form->ActionText = withNumber ? "12" : "";
    bool closed = false;
    WhenFormShows<TForm_Action>([&](TForm_Action& f) {
      wintest::DoubleClickAt(f.RadioButton_CallAnother->Handle(), {4, 8});
      wintest::PumpPending();
      closed = f.ModalResult == classlib::mrOk;
      if (!closed) wintest::Click(f.Button_Cancel->Handle());
    });
    form->ShowModal();
    EXPECT_EQ(closed, withNumber);
    EXPECT_EQ(form->ActionCode, withNumber ? acCallAnother : acNone);
    if (withNumber) EXPECT_EQ(form->ActionText, "12");
  }
}

}  // namespace
}  // namespace dialora
