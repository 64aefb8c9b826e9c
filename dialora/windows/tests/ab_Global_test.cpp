// The modify dialog in its real window, driven with keys and clicks: the
// book's addresses sorted with their checks and category pictures, the
// actions and their values, the counters, and the confirmation that alone
// hands the checks to the book as action marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <classlib/Dialogs.h>
#include <classlib/Forms.h>
#include <classlib/SysUtils.h>

#include "FormStep.h"
#include "ab_CategoryObj.h"
#include "ab_Chest.h"
#include "ab_EntryDef.h"
#include "ab_Global.h"
#include "ab_Info.h"
#include "wintest.h"

namespace dialora {
namespace {

using classlib::TPromptScript;
using testing_forms::WhenFormShows;

class GlobalDialog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!Chest) (new TChest(nullptr))->FinishCreate();
  }
  void SetUp() override {
    // Book order is not the list's: the list sorts by the name shown.
    struct Person {
      const char *first, *last, *company;
      const char* category;
      int mark;
    };
    const Person people[] = {
        {"Cy", "Cole", "", "Work", 0},
        {"Ann", "Archer", "", "", 0},
        {"", "", "Bell Ltd", "Family", ActionMarked},
    };
    for (const Person& p : people) {
      auto* entry = new TEntry;
      entry->Text[fiFirstName] = p.first;
      entry->Text[fiLastName] = p.last;
      entry->Text[fiCompany] = p.company;
      entry->CategoryID = CategoryIDOfName(p.category);
      entry->ActionMark = p.mark;
      book.AddEntry(entry);
    }
  }
  std::unique_ptr<TForm_Global> NewDialog() {
    std::unique_ptr<TForm_Global> form(classlib::NewForm<TForm_Global>(nullptr));
    form->Book = &book;
    form->FirstNameFirst = true;
    return form;
  }
  static std::vector<std::string> Texts(classlib::TStrings* items) {
    std::vector<std::string> texts;
    for (int i = 0; i < items->Count(); ++i) texts.push_back(items->Strings(i));
    return texts;
  }
  static std::vector<bool> Checks(TCheckListBoxEx* list) {
    std::vector<bool> checks;
    for (int i = 0; i < list->Items()->Count(); ++i) checks.push_back(list->GetChecked(i));
    return checks;
  }
  static std::string Counters(TForm_Global& f) { return f.LabelCNT->GetCaption() + "|" + f.LabelSEL->GetCaption(); }
  // A click on the item's check box, or on its text.
  // The list is given the focus first, as the press of a user's pointer
  // gives it: a test's window need not be the active one.
  static void ClickItem(TForm_Global& f, int index, bool onBox) {
    f.FocusControl(f.ListAdr);
    const RECT r = f.ListAdr->ItemRect(index);
    wintest::ClickAt(f.ListAdr->Handle(), {r.left + (onBox ? 5 : 60), (r.top + r.bottom) / 2});
  }
  std::vector<int> Marks() const {
    std::vector<int> marks;
    for (int i = 0; i < book.Count(); ++i) marks.push_back(book.GetEntry(i)->ActionMark);
    return marks;
  }
  static TForm_Global* Showing() {
    for (int i = 0; i < classlib::Screen->FormCount(); ++i)
      if (auto* form = dynamic_cast<TForm_Global*>(classlib::Screen->Forms(i)); form && form->Showing()) return form;
    return nullptr;
  }
  TEntryList book;
};

TEST_F(GlobalDialog, ShowsTheBookSortedWithItsChecksPicturesAndTheActionsValues) {
  auto form = NewDialog();
  std::vector<std::string> names, actions, categories, displayBy;
  std::vector<bool> checks;
  std::vector<int> images;
  std::string counters, category;
  int itemHeight = 0, selected = -1;
  bool listFocused = false;
  WhenFormShows<TForm_Global>([&](TForm_Global& f) {
    names = Texts(f.ListAdr->Items());
    checks = Checks(f.ListAdr);
    for (int i = 0; i < f.ListAdr->Items()->Count(); ++i) images.push_back(f.ListAdr->GetImageIndex(i));
    itemHeight = f.ListAdr->GetItemHeight();
    selected = f.ListAdr->GetItemIndex();
    // The form's own choice: the system's focus stays with whichever window
    // of the shared desktop is active.
    listFocused = f.GetActiveControl() == f.ListAdr;
    actions = Texts(f.Combo_Act->Items());
    categories = Texts(f.Combo_Category->Items());
    category = f.Combo_Category->GetText();
    displayBy = Texts(f.Combo_DisplayBy->Items());
    counters = Counters(f);
    wintest::Click(f.Button_Cancel->Handle());
  });
  EXPECT_EQ(form->ShowModal(), classlib::mrCancel);
  EXPECT_EQ(form->GetCaption(), "Perform action on selected addresses");
  EXPECT_EQ(form->HelpContext, 25);
  EXPECT_EQ(names, (std::vector<std::string>{"Ann Archer", "Bell Ltd", "Cy Cole"}));
  EXPECT_EQ(checks, (std::vector<bool>{false, true, false})) << "checked where the address carries a mark";
  const auto imageOf = [](const char* name) {
    return CategoryList->CategoryByName(name)->IconIndex + CategoryImageOffset;
  };
  EXPECT_EQ(images, (std::vector<int>{CategoryImageOffset, imageOf("Family"), imageOf("Work")}));
  EXPECT_EQ(itemHeight, 20);
  EXPECT_EQ(selected, 0);
  EXPECT_TRUE(listFocused);
  EXPECT_EQ(actions, (std::vector<std::string>(GlobalActionNames.begin(), GlobalActionNames.end())));
  EXPECT_EQ(displayBy, (std::vector<std::string>{LocLabels.ByRealName, LocLabels.ByNickname, LocLabels.ByCompany}));
  // "None" and every category but the first, in the combo's sorted order.
  ASSERT_EQ(categories.size(), static_cast<std::size_t>(CategoryList->CategoryCount()));
  EXPECT_NE(std::find(categories.begin(), categories.end(), "None"), categories.end());
  EXPECT_TRUE(std::is_sorted(categories.begin(), categories.end(),
                             [](const std::string& a, const std::string& b) { return classlib::AnsiCompareText(a, b) < 0; }));
  EXPECT_EQ(category, categories.front());
  EXPECT_EQ(counters, "Addresses : 3|Selected  : 1");
  EXPECT_EQ(Marks(), (std::vector<int>{0, 0, ActionMarked})) << "Cancel leaves the marks";
}

TEST_F(GlobalDialog, OnlyTheChosenActionsValueCanBeEdited) {
  auto form = NewDialog();
  std::vector<std::vector<bool>> enabled;
  int escWhileDropped = -1;
  WhenFormShows<TForm_Global>([&](TForm_Global& f) {
    for (int action = 0; action < GlobalActionCount; ++action) {
      wintest::SelectListItem(f.Combo_Act->Handle(), action);
      enabled.push_back({f.Combo_Category->GetEnabled(), f.Label_CategoryL->GetEnabled(),
                         f.Combo_DisplayBy->GetEnabled(), f.Label_DisplayByL->GetEnabled(),
                         f.Edit_Note->GetEnabled(), f.Label_NoteL->GetEnabled()});
    }
    // Esc while a list is dropped down only closes that list.
    SendMessageA(f.Combo_Act->Handle(), CB_SHOWDROPDOWN, TRUE, 0);
    wintest::PressKey(f.Combo_Act->Handle(), VK_ESCAPE);
    escWhileDropped = f.ModalResult;
    SendMessageA(f.Combo_Act->Handle(), CB_SHOWDROPDOWN, FALSE, 0);
    wintest::PressKey(f.ListAdr->Handle(), VK_ESCAPE);
  });
  EXPECT_EQ(form->ShowModal(), classlib::mrCancel) << "Esc cancels";
  EXPECT_EQ(escWhileDropped, classlib::mrNone);
  const std::vector<bool> none(6, false), category{true, true, false, false, false, false},
      displayBy{false, false, true, true, false, false}, note{false, false, false, false, true, true};
  EXPECT_EQ(enabled, (std::vector<std::vector<bool>>{none, none, none, none, category, displayBy, note, none}));
}

TEST_F(GlobalDialog, SpaceEnterClicksAndTheButtonsCheckAndTheCountersFollow) {
  auto form = NewDialog();
  struct Step {
    const char* what;
    std::function<void(TForm_Global&)> act;
    std::vector<bool> checks;
    int current;
  };
  const Step steps[] = {
      {"Space", [](TForm_Global& f) { wintest::PressKey(f.ListAdr->Handle(), VK_SPACE); }, {true, true, false}, 0},
      {"Enter", [](TForm_Global& f) { wintest::PressKey(f.ListAdr->Handle(), VK_RETURN); }, {false, true, false}, 1},
      {"Enter again", [](TForm_Global& f) { wintest::PressKey(f.ListAdr->Handle(), VK_RETURN); }, {false, false, false}, 2},
      {"Enter on the last", [](TForm_Global& f) { wintest::PressKey(f.ListAdr->Handle(), VK_RETURN); }, {false, false, true}, 2},
      {"click on a box", [](TForm_Global& f) { ClickItem(f, 0, true); }, {true, false, true}, 0},
      {"click on a text", [](TForm_Global& f) { ClickItem(f, 1, false); }, {true, false, true}, 1},
      {"Select None", [](TForm_Global& f) { wintest::Click(f.Button_None->Handle()); }, {false, false, false}, 1},
      {"Select All", [](TForm_Global& f) { wintest::Click(f.Button_All->Handle()); }, {true, true, true}, 1},
      {"Invert", [](TForm_Global& f) {
         ClickItem(f, 1, true);
         wintest::Click(f.Button_Invert->Handle());
       }, {false, true, false}, 1},
  };
  std::vector<std::string> problems;
  bool stillOpen = false;
  WhenFormShows<TForm_Global>([&](TForm_Global& f) {
    for (const Step& s : steps) {
      f.FocusControl(f.ListAdr);
      s.act(f);
      wintest::PumpPending();
      int checked = 0;
      for (bool c : s.checks) checked += c;
      const std::string counters = "Addresses : 3|Selected  : " + std::to_string(checked);
      if (Checks(f.ListAdr) != s.checks) problems.push_back(std::string(s.what) + ": checks");
      if (f.ListAdr->GetItemIndex() != s.current) problems.push_back(std::string(s.what) + ": current item");
      if (Counters(f) != counters) problems.push_back(std::string(s.what) + ": " + Counters(f));
    }
    stillOpen = f.Showing();
    wintest::Click(f.Button_Cancel->Handle());
  });
  form->ShowModal();
  EXPECT_TRUE(stillOpen) << "Enter in the list does not press OK";
  EXPECT_EQ(problems, std::vector<std::string>{});
  EXPECT_EQ(Marks(), (std::vector<int>{0, 0, ActionMarked})) << "only a confirmed OK hands the checks over";
}

TEST_F(GlobalDialog, OkAsksFirstAndOnlyTheConfirmationMarksTheCheckedAddresses) {
  auto form = NewDialog();
  TPromptScript prompts;
  prompts.Answer(classlib::mrCancel).Answer(classlib::mrOk);
  std::vector<bool> checksAfterCancel;
  bool openAfterCancel = false;
  // The question comes once the modal loop has the OK: each answer is looked
  // at on a later tick. A stage is left before its clicks, whose messages
  // may bring the next tick while they are still going.
  int stage = 0;
  testing_forms::UntilDone([&] {
    TForm_Global* f = Showing();
    if (!f) return false;
    if (stage == 0) {
      stage = 1;
      ClickItem(*f, 0, true);  // Ann on, Bell Ltd stays on
      ClickItem(*f, 1, true);  // Bell Ltd off
      ClickItem(*f, 2, true);  // Cy on
      wintest::SelectListItem(f->Combo_Act->Handle(), gaNote);
      f->Edit_Note->SetText("  Call back  ");
      wintest::Click(f->Button_OK->Handle());
      return false;
    }
    if (stage != 1 || prompts.Requests.size() < 1) return false;
    stage = 2;
    openAfterCancel = f->Showing();
    checksAfterCancel = Checks(f->ListAdr);
    wintest::SelectListItem(f->Combo_Act->Handle(), gaDisplayBy);
    wintest::SelectListItem(f->Combo_DisplayBy->Handle(), 2);
    wintest::Click(f->Button_OK->Handle());
    return true;
  });
  EXPECT_EQ(form->ShowModal(), classlib::mrOk);
  ASSERT_EQ(prompts.Requests.size(), 2u);
  EXPECT_EQ(prompts.Requests[0].Text,
            "Selected action [Change Note text] will be performed on ALL checked addresses. Continue?");
  EXPECT_EQ(prompts.Requests[0].DlgType, classlib::mtConfirmation);
  EXPECT_EQ(prompts.Requests[0].Buttons, (classlib::TMsgDlgButtons{classlib::mbOK, classlib::mbCancel}));
  EXPECT_EQ(prompts.Requests[1].Text,
            "Selected action [Change \"Display by\" property] will be performed on ALL checked addresses. Continue?");
  EXPECT_TRUE(openAfterCancel) << "Cancel of the question keeps the dialog";
  EXPECT_EQ(checksAfterCancel, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(form->OKPressed);
  EXPECT_EQ(form->Action, gaDisplayBy);
  EXPECT_EQ(form->GetDisplayBy(), 2);
  EXPECT_EQ(form->GetNote(), "Call back");
  // Book order: Cy, Ann, Bell Ltd.
  EXPECT_EQ(Marks(), (std::vector<int>{ActionMarked, ActionMarked, 0}));
}

TEST_F(GlobalDialog, WithNothingCheckedTheCounterShowsNoughtWithItsTwoBlanks) {
  book.GetEntry(2)->ActionMark = 0;
  auto form = NewDialog();
  TPromptScript prompts;
  prompts.Answer(classlib::mrOk);
  std::string counters;
  WhenFormShows<TForm_Global>([&](TForm_Global& f) {
    counters = f.LabelSEL->GetCaption();
    wintest::Click(f.Button_OK->Handle());
  });
  EXPECT_EQ(form->ShowModal(), classlib::mrOk);
  EXPECT_EQ(counters, "Selected  : 0");
  EXPECT_EQ(Marks(), (std::vector<int>{0, 0, 0}));
}

}  // namespace
}  // namespace dialora
