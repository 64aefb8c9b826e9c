// The quick-list dialogs in their real windows: the item to add with its
// value, an empty choice, and the list as ten buttons, the one clicked
// handed back, and a removal that asks first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <classlib/Forms.h>

#include "FormStep.h"
#include "ab_AddQI.h"
#include "ab_EntryDef.h"
#include "ab_QuickDial.h"
#include "gen_misc.h"
#include "wintest.h"

namespace dialora {
namespace {

using testing_forms::WhenFormShows;

// Answers the removal question and records it.
class Answering {
 public:
  explicit Answering(TMessageAnswer answer) {
    previous_ = SetMessageHandler([this, answer](const std::string& text, TMessageKind, TMessageButtons) {
      Questions.push_back(text);
      return answer;
    });
  }
  ~Answering() { SetMessageHandler(std::move(previous_)); }
  std::vector<std::string> Questions;

 private:
  TMessageHandler previous_;
};

TEST(QuickItemAdd, ShowsTheChosenFieldsValueAndHandsBackItsIndex) {
  TEntry entry;
  entry.Text[fiFirstName] = "Ada";
  entry.Text[fiLastName] = "Lang";
  entry.Text[fiHomePhone] = "111";
  entry.Text[fiMobile] = "333";
  for (const auto kind : {TQuickListKind::Dial, TQuickListKind::Email}) {
    std::unique_ptr<TForm_QuickItemAdd> form(classlib::NewForm<TForm_QuickItemAdd>(nullptr));
    form->Entry = &entry;
    form->Kind = kind;
    form->Combo_Action->Items()->Add(FieldNames[fiHomePhone]);
    form->Combo_Action->Items()->Add(FieldNames[fiMobile]);
    std::string caption, name, first, second;
    WhenFormShows<TForm_QuickItemAdd>([&](TForm_QuickItemAdd& f) {
      caption = f.GetCaption();
      name = f.Label_NodeString->GetCaption();
      first = f.Label_Value->GetCaption();
      wintest::SelectListItem(f.Combo_Action->Handle(), 1);
      // Back from another window: the choice stays.
      f.OnActivate(&f);
      second = f.Label_Value->GetCaption();
      wintest::Click(f.Button_OK->Handle());
    });
    form->ShowModal();
    EXPECT_EQ(caption, kind == TQuickListKind::Dial ? "Add to QuickDial list" : "Add to QuickEmail list");
    EXPECT_EQ(name, "Ada Lang");
    EXPECT_EQ(first, "111");
    EXPECT_EQ(second, "333");
    EXPECT_TRUE(form->OKPressed);
    EXPECT_EQ(form->FieldIndex, fiMobile);
  }
}

TEST(QuickItemAdd, NothingToChooseDisablesOK) {
  TEntry entry;
  std::unique_ptr<TForm_QuickItemAdd> form(classlib::NewForm<TForm_QuickItemAdd>(nullptr));
  form->Entry = &entry;
  bool ok = true;
  WhenFormShows<TForm_QuickItemAdd>([&](TForm_QuickItemAdd& f) {
    ok = f.Button_OK->GetEnabled();
    wintest::PressKey(f.Handle(), VK_ESCAPE);
  });
  form->ShowModal();
  EXPECT_FALSE(ok);
  EXPECT_FALSE(form->OKPressed);
}

class QuickDialTest : public ::testing::Test {
 protected:
  QuickDialTest() {
    const char* names[] = {"Ada", "Bo", "Cy"};
    const std::uint8_t fields[] = {fiHomePhone, fiOfficePhone, fiMobile};
    for (int i = 0; i < 3; ++i) {
      auto* entry = new TEntry;
      entry->Text[fiFirstName] = names[i];
      entry->Text[fields[i]] = std::to_string(100 + i);
      book.AddEntry(entry);
      book.QuickDial.AddItem(new TQuickItem(entry, fields[i]));
    }
  }
  TEntryList book;
};

TEST_F(QuickDialTest, ShowsTheListAsNumberedButtonsAndHandsBackTheOneClicked) {
  std::unique_ptr<TForm_QuickDial> form(classlib::NewForm<TForm_QuickDial>(nullptr));
  form->List = &book.QuickDial;
  std::string caption, hint;
  std::vector<std::string> captions;
  std::vector<bool> enabled;
  bool removeShown = true;
  WhenFormShows<TForm_QuickDial>([&](TForm_QuickDial& f) {
    caption = f.GetCaption();
    for (auto* b : f.Buttons()) {
      captions.push_back(b->GetCaption());
      enabled.push_back(b->GetEnabled());
    }
    hint = f.BitBtn2->GetHint();
    removeShown = f.Label_Remove->GetVisible();
    wintest::Click(f.BitBtn2->Handle());
  });
  EXPECT_EQ(form->ShowModal(), classlib::mrOk);
  EXPECT_EQ(caption, "Quick Dial");
  EXPECT_EQ(captions[0], "&0 Ada: " + FieldNames[fiHomePhone]);
  EXPECT_EQ(captions[1], "&1 Bo: " + FieldNames[fiOfficePhone]);
  EXPECT_EQ(captions[2], "&2 Cy: " + FieldNames[fiMobile]);
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, false, false, false, false, false, false, false}));
  EXPECT_EQ(hint, "101");
  EXPECT_FALSE(removeShown);
  EXPECT_EQ(form->ChosenNumber, 2);
}

TEST_F(QuickDialTest, ARemovalAsksAndNoKeepsTheDialogOpen) {
  for (const auto answer : {TMessageAnswer::No, TMessageAnswer::Yes}) {
    Answering answering(answer);
    std::unique_ptr<TForm_QuickDial> form(classlib::NewForm<TForm_QuickDial>(nullptr));
    form->List = &book.QuickDial;
    form->Kind = TQuickListKind::Email;
    form->RemoveMode = true;
    bool removeShown = false, openAfterClick = false;
    std::string caption;
    WhenFormShows<TForm_QuickDial>([&](TForm_QuickDial& f) {
      caption = f.GetCaption();
      removeShown = f.Label_Remove->GetVisible();
      wintest::Click(f.BitBtn1->Handle());
      if (answer == TMessageAnswer::Yes) return;
      // The question comes in the form's close query, after the click.
      testing_forms::UntilDone([&] {
        if (answering.Questions.empty()) return false;
        openAfterClick = f.Showing() && f.ModalResult == classlib::mrNone;
        wintest::Click(f.Button_Close->Handle());
        return true;
      });
    });
    const int result = form->ShowModal();
    EXPECT_EQ(caption, "Quick Email");
    EXPECT_TRUE(removeShown);
    ASSERT_EQ(answering.Questions.size(), 1u);
    EXPECT_EQ(answering.Questions[0], "OK to remove item \"&0 Ada: " + FieldNames[fiHomePhone] + "\"?");
    EXPECT_EQ(openAfterClick, answer == TMessageAnswer::No);
    EXPECT_EQ(result, answer == TMessageAnswer::Yes ? classlib::mrOk : classlib::mrCancel);
    if (answer == TMessageAnswer::Yes) EXPECT_EQ(form->ChosenNumber, 1);
  }
}

}  // namespace
}  // namespace dialora
