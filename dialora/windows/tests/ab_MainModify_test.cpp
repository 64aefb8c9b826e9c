// "Modify Addresses..." in the real main window: F8 opens the dialog, the
// test checks addresses with clicks and confirms, and the book, its tree,
// the status bar and the saved file show the action.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <classlib/Dialogs.h>
#include <classlib/SysUtils.h>

#include "FormStep.h"
#include "ab_CategoryObj.h"
#include "ab_Chest.h"
#include "ab_Global.h"
#include "ab_Main.h"
#include "MainWindowSetUp.h"
#include "gen_misc.h"
#include "wintest.h"

namespace dialora {
namespace {

using namespace classlib;
using testing_forms::WhenFormShows;

class ModifyAddresses : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing::PrepareMainWindowSuite();
  }
  void SetUp() override {
    folder = testing::FreshProgramFolder("dlrmodify");
    book = folder + "book.dlr";
    MainArguments = [this] { return std::vector<std::string>{book}; };
  }
  void TearDown() override {
    delete form;
    std::filesystem::remove_all(folder);
  }

  // Ann is locked, Bea and Cy stand next to her in the book, Cy has a link
  // and a company, Dot is bold.
  void WriteBook() {
    TEntryList list;
    struct Person {
      const char *first, *last, *company, *link;
      bool locked, bold;
    };
    const Person people[] = {
        {"Ann", "Archer", "", "", true, false},
        {"Bea", "Bell", "", "", false, false},
        {"Cy", "Cole", "Quill Ltd", "Zed", false, false},
        {"Dot", "Dunn", "", "", false, true},
    };
    for (const Person& p : people) {
      auto* entry = new TEntry;
      entry->Text[fiFirstName] = p.first;
      entry->Text[fiLastName] = p.last;
      entry->Text[fiCompany] = p.company;
      entry->LinkName = p.link;
      entry->Locked = p.locked;
      entry->Bold = p.bold;
      entry->CategoryID = CategoryIDOfName("Work");
      list.AddEntry(entry);
    }
    list.EntryTally = list.Count();
    ASSERT_EQ(list.SaveToFile(book), 0);
  }
  void Make(const std::string& settings = "[ABOptions]\r\nAutoSave=0\r\nFirstNameFirst=1\r\n") {
    TStringList lines;
    lines.SetText(settings);
    lines.SaveToFile(folder + "dialora.ini");
    form = testing::ShowMainWindow();
    // The status bar's last panel would otherwise show the hint of whatever
    // the shared desktop's pointer rests on.
    Application->OnHint = nullptr;
  }

  // F8, the named addresses checked by a click on their boxes, the action
  // (and its value) chosen, OK; the confirmation is answered by `script`.
  void Modify(std::vector<std::string> names, int action, std::function<void(TForm_Global&)> value = {}) {
    WhenFormShows<TForm_Global>([this, names, action, value](TForm_Global& f) {
      busyWhileOpen = form->Busy;
      for (const std::string& name : names) {
        // As a user's press would, the list takes the focus first: this
        // window need not be the shared desktop's active one.
        f.FocusControl(f.ListAdr);
        const int index = f.ListAdr->Items()->IndexOf(name);
        ASSERT_GE(index, 0) << name;
        const RECT r = f.ListAdr->ItemRect(index);
        wintest::ClickAt(f.ListAdr->Handle(), {r.left + 5, (r.top + r.bottom) / 2});
      }
      wintest::SelectListItem(f.Combo_Act->Handle(), action);
      if (value) value(f);
      wintest::Click(f.Button_OK->Handle());
    });
    form->TV->SetFocus();
    wintest::PressKey(form->Handle(), VK_F8);
    wintest::PumpPending();
  }

  TTreeExNode* NodeWithText(const std::string& text) {
    for (TTreeExNode* node = form->TV->Items().GetFirstNode(); node; node = node->GetNext())
      if (node->Text() == text) return node;
    return nullptr;
  }
  std::string Panel(int i) { return form->StatusBar->Panels()->Items(i)->GetText(); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < form->Book->Count(); ++i) names.push_back(form->Book->GetEntry(i)->Text[fiFirstName]);
    return names;
  }

  std::string folder, book;
  TPromptScript script;
  TForm_Main* form = nullptr;
  bool busyWhileOpen = false;
};

TEST_F(ModifyAddresses, DeletingThreeWithOneLockedDeletesTheOtherTwoAndSaysSo) {
  WriteBook();
  Make();
  script.Answer(mrOk).Answer(mrOk);
  Modify({"Ann Archer", "Bea Bell", "Cy Cole"}, gaDelete);
  ASSERT_EQ(script.Requests.size(), 2u);
  EXPECT_EQ(script.Requests[0].Text,
            "Selected action [Delete address] will be performed on ALL checked addresses. Continue?");
  EXPECT_EQ(script.Requests[1].Text, "Some of the addresses you selected are LOCKED and were not deleted.");
  EXPECT_EQ(script.Unexpected, 0);
  EXPECT_TRUE(busyWhileOpen) << "nothing else changes the book meanwhile";
  EXPECT_FALSE(form->Busy);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Dot"})) << "Bea and Cy, side by side, both went";
  for (const char* gone : {"Bea Bell", "Cy Cole", "Zed >"}) EXPECT_EQ(NodeWithText(gone), nullptr) << gone;
  EXPECT_NE(NodeWithText("Ann Archer"), nullptr);
  EXPECT_EQ(Panel(4), "Performed action [Delete address] on 2 addresses");
  EXPECT_EQ(Panel(1), " 2");
  EXPECT_EQ(Panel(2), " MOD");
  for (TEntry* entry : {form->Book->GetEntry(0), form->Book->GetEntry(1)}) EXPECT_EQ(entry->ActionMark, 0);

  ASSERT_EQ(form->SaveAddressBook(book), 0);
  TEntryList saved;
  ASSERT_EQ(saved.LoadFromFile(book), 0);
  ASSERT_EQ(saved.Count(), 2);
  EXPECT_EQ(saved.GetEntry(0)->GetRealName(), form->Book->GetEntry(0)->GetRealName());
  EXPECT_TRUE(saved.GetEntry(0)->Locked);
}

TEST_F(ModifyAddresses, CategoryNoneGivesIDNoughtAndItsPictureToBothNodes) {
  WriteBook();
  Make();
  script.Answer(mrOk);
  Modify({"Cy Cole", "Dot Dunn"}, gaCategory, [](TForm_Global& f) {
    ASSERT_TRUE(wintest::SelectListItem(f.Combo_Category->Handle(), "None"));
  });
  for (int i : {2, 3}) EXPECT_EQ(form->Book->GetEntry(i)->CategoryID, 0) << i;
  EXPECT_EQ(form->Book->GetEntry(1)->CategoryID, CategoryIDOfName("Work")) << "not checked";
  const int none = CategoryList->IconIndexOfID(0) + CategoryImageOffset;
  TTreeExNode* own = NodeWithText("Cy Cole");
  TTreeExNode* link = NodeWithText("Zed >");
  ASSERT_NE(own, nullptr);
  ASSERT_NE(link, nullptr);
  for (TTreeExNode* node : {own, link}) {
    EXPECT_EQ(node->ImageIndex(), none);
    EXPECT_EQ(node->SelectedIndex(), none);
  }
  EXPECT_EQ(own->OverlayIndex(), -1);
  EXPECT_EQ(link->OverlayIndex(), 0);
  EXPECT_NE(NodeWithText("Bea Bell")->ImageIndex(), none);
  EXPECT_EQ(Panel(4), "Performed action [Change category] on 2 addresses");
}

// The own node moves to the letter of its new name; the link node stays as
// it was; the tree keeps its order.
TEST_F(ModifyAddresses, DisplayByMovesTheOwnNodeToItsNewLetterAndKeepsTheLink) {
  WriteBook();
  Make();
  form->TV->SetSelected(NodeWithText("Cy Cole"));
  form->SelectionChanged();
  script.Answer(mrOk);
  Modify({"Cy Cole", "Ann Archer"}, gaDisplayBy, [](TForm_Global& f) {
    wintest::SelectListItem(f.Combo_DisplayBy->Handle(), 2);
  });
  EXPECT_EQ(form->Book->GetEntry(2)->DisplayBy, 2);
  EXPECT_EQ(NodeWithText("Cy Cole"), nullptr);
  TTreeExNode* moved = NodeWithText("Quill Ltd");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->Parent()->Text(), "Q");
  TTreeExNode* link = NodeWithText("Zed >");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->Parent()->Text(), "Z");
  EXPECT_EQ(link->OverlayIndex(), 0);
  EXPECT_EQ(form->TV->GetSelected(), moved) << "the address stays selected";
  // Ann has no company: shown by her name still, under her letter.
  ASSERT_NE(NodeWithText("Ann Archer"), nullptr);
  EXPECT_EQ(NodeWithText("Ann Archer")->Parent()->Text(), "A");
  EXPECT_EQ(Panel(4), "Performed action [Change \"Display by\" property] on 2 addresses");
}

// The category filter shows some addresses only: the others get no nodes
// from a changed name, and a deleted shown one leaves the shown count.
TEST_F(ModifyAddresses, AddressesTheFilterHidesStayOffTheTree) {
  WriteBook();
  Make();
  form->CreateIndexNodes();
  form->FilterActive = true;
  form->Book->GetEntry(1)->Shown = false;  // Bea
  form->ShownCount = 3;
  form->FillTree();
  ASSERT_EQ(NodeWithText("Bea Bell"), nullptr);
  form->Book->GetEntry(1)->Text[fiCompany] = "Quz Co";
  script.Answer(mrOk);
  Modify({"Bea Bell", "Cy Cole"}, gaDisplayBy,
         [](TForm_Global& f) { wintest::SelectListItem(f.Combo_DisplayBy->Handle(), 2); });
  EXPECT_EQ(form->Book->GetEntry(1)->DisplayBy, 2);
  EXPECT_EQ(NodeWithText("Quz Co"), nullptr);
  EXPECT_NE(NodeWithText("Quill Ltd"), nullptr);
  script.Answer(mrOk);
  Modify({"Quill Ltd", "Quz Co"}, gaDelete);
  EXPECT_EQ(form->Book->Count(), 2);
  EXPECT_EQ(form->ShownCount, 2);
  EXPECT_EQ(Panel(1), " [2 of 2]");
}

TEST_F(ModifyAddresses, DisplayByKeepsASortedTreeSortedAndTheNodesStyle) {
  WriteBook();
  Make("[ABOptions]\r\nAutoSave=0\r\nFirstNameFirst=1\r\nTVSortType=1\r\n");
  // Bea comes first in the book, so her new node is made before Cy's.
  form->Book->GetEntry(1)->Text[fiCompany] = "Quz Co";
  script.Answer(mrOk);
  Modify({"Bea Bell", "Cy Cole", "Dot Dunn"}, gaDisplayBy,
         [](TForm_Global& f) { wintest::SelectListItem(f.Combo_DisplayBy->Handle(), 2); });
  TTreeExNode* q = form->FindIndexNode('Q');
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(q->Count(), 2);
  EXPECT_EQ(q->Item(0)->Text(), "Quill Ltd");
  EXPECT_EQ(q->Item(1)->Text(), "Quz Co");
  ASSERT_NE(NodeWithText("Dot Dunn"), nullptr);
  EXPECT_TRUE(NodeWithText("Dot Dunn")->Font().Style & 1) << "made again, still bold";
}

TEST_F(ModifyAddresses, BoldLockAndNoteChangeTheCheckedAddressesAndTheirNodes) {
  WriteBook();
  Make();
  struct Case {
    int action;
    std::function<void(TForm_Global&)> value;
    std::function<bool(const TEntry&)> changed;
  };
  const Case cases[] = {
      {gaBoldOn, {}, [](const TEntry& e) { return e.Bold; }},
      {gaBoldOff, {}, [](const TEntry& e) { return !e.Bold; }},
      {gaUnlock, {}, [](const TEntry& e) { return !e.Locked; }},
      {gaLock, {}, [](const TEntry& e) { return e.Locked; }},
      {gaNote, [](TForm_Global& f) { f.Edit_Note->SetText("  see memo "); },
       [](const TEntry& e) { return e.Text[fiNote] == "see memo"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(GlobalActionNames[c.action]);
    script.Answer(mrOk);
    Modify({"Ann Archer", "Cy Cole"}, c.action, c.value);
    for (int i : {0, 2}) EXPECT_TRUE(c.changed(*form->Book->GetEntry(i))) << i;
    if (c.action == gaBoldOn || c.action == gaBoldOff) {
      for (const char* text : {"Ann Archer", "Cy Cole", "Zed >"})
        EXPECT_EQ((NodeWithText(text)->Font().Style & 1) != 0, c.action == gaBoldOn) << text;
    }
  }
  const TEntry& bea = *form->Book->GetEntry(1);
  EXPECT_TRUE(!bea.Bold && !bea.Locked && bea.Text[fiNote].empty()) << "Bea was never checked";
  EXPECT_TRUE(NodeWithText("Dot Dunn")->Font().Style & 1) << "Dot stays bold";
  EXPECT_EQ(script.Unexpected, 0);
}

TEST_F(ModifyAddresses, NothingCheckedChangesNothingAndAnEmptyBookIsRefused) {
  WriteBook();
  Make();
  ASSERT_FALSE(form->Book->IsModified);
  form->StatusBar->Panels()->Items(4)->SetText("as it was");
  script.Answer(mrOk);
  Modify({}, gaDelete);
  EXPECT_EQ(script.Requests.size(), 1u) << "the confirmation only";
  EXPECT_EQ(form->Book->Count(), 4);
  EXPECT_FALSE(form->Book->IsModified);
  EXPECT_EQ(Panel(4), "as it was");

  // Cancel in the dialog itself: nothing either.
  WhenFormShows<TForm_Global>([](TForm_Global& f) {
    f.FocusControl(f.ListAdr);
    const RECT r = f.ListAdr->ItemRect(1);
    wintest::ClickAt(f.ListAdr->Handle(), {r.left + 5, (r.top + r.bottom) / 2});
    wintest::Click(f.Button_Cancel->Handle());
  });
  ASSERT_TRUE(wintest::ChooseMenuItem(form->Handle(), {"Address", "Modify Addresses..."}));
  wintest::PumpPending();
  EXPECT_EQ(form->Book->Count(), 4);
  EXPECT_FALSE(form->Book->IsModified);
  EXPECT_EQ(form->Book->GetEntry(1)->ActionMark, 0);

  form->NewAddressBook();
  script.Answer(mrOk);
  wintest::PressKey(form->Handle(), VK_F8);
  wintest::PumpPending();
  ASSERT_EQ(script.Requests.size(), 2u);
  EXPECT_EQ(script.Requests[1].Text, "This operation cannot be performed: Address book is empty.");
}

}  // namespace
}  // namespace dialora
