// The field choice in its real window: the field-order string read into
// ticked items and written back, reordering by buttons and by dragging, the
// keys, the reset and the as-default question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <classlib/Dialogs.h>
#include <classlib/Forms.h>

#include "FormStep.h"
#include "ab_Fields.h"
#include "wintest.h"

namespace dialora {
namespace {

using testing_forms::UntilDone;
using testing_forms::WhenFormShows;

// The field names the list shows come from the process's tables, which the
// other tests of a program may have relabelled.
struct FieldTables : ::testing::Environment {
  void SetUp() override { InitFieldTables(); }
};
const auto* const fieldTables = ::testing::AddGlobalTestEnvironment(new FieldTables);

struct Item {
  std::string name;
  bool checked;
  bool operator==(const Item&) const = default;
};

std::vector<Item> Items(TForm_Fields& f) {
  std::vector<Item> out;
  for (int i = 0; i < f.ListBox_Fields->Items()->Count(); ++i)
    out.push_back({f.ListBox_Fields->Items()->Strings(i), f.ListBox_Fields->GetChecked(i)});
  return out;
}

// Shows the dialog with `order`, runs `act` and answers OK unless `act`
// closed it; hands back the items first shown.
std::vector<Item> Show(TForm_Fields& form, const std::string& order, const std::function<void(TForm_Fields&)>& act) {
  form.FieldOrder = order;
  std::vector<Item> shown;
  WhenFormShows<TForm_Fields>([&](TForm_Fields& f) {
    shown = Items(f);
    act(f);
    if (f.Showing() && f.ModalResult == classlib::mrNone) wintest::Click(f.Button_OK->Handle());
  });
  form.ShowModal();
  return shown;
}

TEST(FieldSelection, TheOrderStringComesBackAsItWent) {
  struct Case {
    const char* order;
    std::vector<Item> items;
    const char* back;
  };
  const Case cases[] = {
      {"NFnlHP", {{"First name", true}, {"Last Name", false}, {"Home phone", true}}, "NFnlHP"},
      {"NFnlHPx", {{"First name", true}, {"Last Name", false}, {"Home phone", true}}, "NFnlHP"},
      {"ZZnfQQ", {{"First name", false}}, "nf"},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    std::unique_ptr<TForm_Fields> form(classlib::NewForm<TForm_Fields>(nullptr));
    EXPECT_EQ(Show(*form, c.order, [](TForm_Fields&) {}), c.items);
    EXPECT_EQ(form->FieldOrder, c.back);
  }
}

TEST(FieldSelection, ButtonsKeysAndDraggingReorderAndTick) {
  std::unique_ptr<TForm_Fields> form(classlib::NewForm<TForm_Fields>(nullptr));
  bool upAtFirst = true, downAtFirst = false, refusedWithoutItem = false, acceptedWithItem = false;
  Show(*form, "NFNLhpMO", [&](TForm_Fields& f) {
    upAtFirst = f.Button_Up->GetEnabled();
    downAtFirst = f.Button_Down->GetEnabled();
    wintest::Click(f.Button_Down->Handle());  // NL NF hp MO, NF selected
    WORD insert = VK_INSERT;
    f.FocusControl(f.ListBox_Fields);
    if (f.GetActiveControl() == f.ListBox_Fields) f.FormKeyDown(&f, insert, {});  // NF off, hp selected
    // A press on the list may start a drag, which follows the shared cursor:
    // the double-click comes as the event the list raises for it.
    f.ListBox_Fields->OnDblClick(f.ListBox_Fields);  // hp on
    // MO dropped on the first item. The drag itself moves the shared
    // cursor, which the other tests' windows would take: only its ends are
    // driven here.
    const RECT onto = f.ListBox_Fields->ItemRect(0);
    bool accept = false;
    f.DragIndex = -1;  // no item pressed
    f.ListBox_FieldsDragOver(f.ListBox_Fields, f.ListBox_Fields, 40, onto.top + 4, classlib::dsDragMove, accept);
    refusedWithoutItem = !accept;
    f.DragIndex = 3;
    f.ListBox_FieldsDragOver(f.ListBox_Fields, f.ListBox_Fields, 40, onto.top + 4, classlib::dsDragMove, accept);
    acceptedWithItem = accept;
    f.ListBox_Fields->OnDragDrop(f.ListBox_Fields, f.ListBox_Fields, 40, onto.top + 4);
  });
  EXPECT_TRUE(refusedWithoutItem);
  EXPECT_TRUE(acceptedWithItem);
  EXPECT_FALSE(upAtFirst);
  EXPECT_TRUE(downAtFirst);
  EXPECT_EQ(form->FieldOrder, "MONLnfHP");
  EXPECT_EQ(form->DragIndex, -1);
}

TEST(FieldSelection, MarkClearResetAndTheDefaultQuestion) {
  std::unique_ptr<TForm_Fields> form(classlib::NewForm<TForm_Fields>(nullptr));
  classlib::TPromptScript prompts;
  prompts.Answer(classlib::mrYes).Answer(classlib::mrCancel).Answer(classlib::mrYes);
  std::vector<Item> marked, cleared;
  bool openAfterCancel = false;
  Show(*form, "nfNL", [&](TForm_Fields& f) {
    wintest::Click(f.Button_MarkAll->Handle());
    marked = Items(f);
    wintest::Click(f.Button_ClearAll->Handle());
    cleared = Items(f);
    wintest::Click(f.Button_Reset->Handle());
    wintest::Click(f.CheckBox_AsDefault->Handle());
    wintest::Click(f.Button_OK->Handle());
    UntilDone([&] {
      if (prompts.Requests.size() < 2) return false;
      openAfterCancel = f.Showing();
      wintest::Click(f.Button_OK->Handle());
      return true;
    });
  });
  EXPECT_EQ(marked, (std::vector<Item>{{"First name", true}, {"Last Name", true}}));
  EXPECT_EQ(cleared, (std::vector<Item>{{"First name", false}, {"Last Name", false}}));
  ASSERT_EQ(prompts.Requests.size(), 3u);
  EXPECT_EQ(prompts.Requests[0].Text, "OK to reset field set to factory default?");
  EXPECT_EQ(prompts.Requests[1].Text,
            "Are you sure you want to use current field selection as default for all new Phone Books?");
  EXPECT_TRUE(openAfterCancel);
  EXPECT_EQ(form->FieldOrder, DefaultFieldOrder);
  EXPECT_TRUE(form->CheckBox_AsDefault->GetChecked());
}

TEST(FieldSelection, CancelKeepsTheOrderAndLockedButtonsStayOff) {
  std::unique_ptr<TForm_Fields> form(classlib::NewForm<TForm_Fields>(nullptr));
  form->Button_Up->SetEnabled(false);
  form->Button_Down->SetEnabled(false);
  bool downEnabled = true;
  Show(*form, "NFNL", [&](TForm_Fields& f) {
    downEnabled = f.Button_Down->GetEnabled();
    wintest::Click(f.Button_ClearAll->Handle());
    wintest::PressKey(f.Handle(), VK_ESCAPE);
  });
  EXPECT_FALSE(downEnabled);
  EXPECT_EQ(form->FieldOrder, "NFNL");
  EXPECT_FALSE(form->OKPressed);
}

}  // namespace
}  // namespace dialora
