// The merge action dialog in its real window: the four actions with the
// first chosen, the locked box only for replace and update, and what OK,
// Cancel and Esc hand back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <classlib/Forms.h>

#include "FormStep.h"
#include "ab_Info.h"
#include "ab_Merge.h"
#include "ab_MergeAction.h"
#include "wintest.h"

namespace dialora {
namespace {

using testing_forms::WhenFormShows;

TEST(MergeActionDialog, OffersTheFourActionsAndTheLockedBoxForChangesOnly) {
  std::unique_ptr<TForm_MergeAction> form(classlib::NewForm<TForm_MergeAction>(nullptr));
  std::vector<std::string> items;
  int first = -1;
  std::vector<bool> boxEnabled;
  WhenFormShows<TForm_MergeAction>([&](TForm_MergeAction& f) {
    for (int i = 0; i < f.Combo_MergeAction->Items()->Count(); ++i)
      items.push_back(f.Combo_MergeAction->Items()->Strings(i));
    first = f.Combo_MergeAction->GetItemIndex();
    for (int action = 0; action < 4; ++action) {
      wintest::SelectListItem(f.Combo_MergeAction->Handle(), action);
      boxEnabled.push_back(f.CheckBox_UpdateLocked->GetEnabled());
    }
    wintest::SelectListItem(f.Combo_MergeAction->Handle(), maReplace);
    wintest::Click(f.CheckBox_UpdateLocked->Handle());
    wintest::Click(f.Button_OK->Handle());
  });
  EXPECT_EQ(form->ShowModal(), classlib::mrOk);
  EXPECT_EQ(items, (std::vector<std::string>(MergeActionNames.begin(), MergeActionNames.end())));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(boxEnabled, (std::vector<bool>{false, false, true, true}));
  EXPECT_TRUE(form->OKPressed);
  EXPECT_EQ(form->GetMergeAction(), maReplace);
  EXPECT_TRUE(form->GetUpdateLocked());
}

TEST(MergeActionDialog, CancelAndEscMergeNothingAndASkipIgnoresTheBox) {
  for (const bool esc : {false, true}) {
    std::unique_ptr<TForm_MergeAction> form(classlib::NewForm<TForm_MergeAction>(nullptr));
    WhenFormShows<TForm_MergeAction>([&](TForm_MergeAction& f) {
      if (esc) wintest::PressKey(f.Combo_MergeAction->Handle(), VK_ESCAPE);
      else wintest::Click(f.Button_Cancel->Handle());
    });
    EXPECT_EQ(form->ShowModal(), classlib::mrCancel) << (esc ? "Esc" : "Cancel");
    EXPECT_FALSE(form->OKPressed);
  }
  std::unique_ptr<TForm_MergeAction> form(classlib::NewForm<TForm_MergeAction>(nullptr));
  WhenFormShows<TForm_MergeAction>([&](TForm_MergeAction& f) {
    wintest::SelectListItem(f.Combo_MergeAction->Handle(), maUpdate);
    wintest::Click(f.CheckBox_UpdateLocked->Handle());
    wintest::SelectListItem(f.Combo_MergeAction->Handle(), maSkip);
    wintest::Click(f.Button_OK->Handle());
  });
  form->ShowModal();
  EXPECT_EQ(form->GetMergeAction(), maSkip);
  EXPECT_FALSE(form->GetUpdateLocked()) << "a disabled box does not count";
}

}  // namespace
}  // namespace dialora
