// The main window's marks, category filter, category and field dialogs and
// book copy, in the real window of this process: keys and menu commands as
// a user gives them, the dialogs answered from inside their own loops, and
// the book file read back afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include <classlib/IniFiles.h>
#include <classlib/SysUtils.h>

#include "BookFixture.h"
#include "FormStep.h"
#include "ab_CatDef.h"
#include "ab_CategoryObj.h"
#include "ab_Chest.h"
#include "ab_Fields.h"
#include "ab_Main.h"
#include "MainWindowSetUp.h"
#include "gen_misc.h"
#include "wintest.h"

namespace dialora {
namespace {

using namespace classlib;
using testing_forms::UntilDone;
using testing_forms::WhenFormShows;

class MainEdit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing::PrepareMainWindowSuite();
  }
  void SetUp() override {
    folder = testing::FreshProgramFolder("dlredit");
    MainArguments = [this] { return std::vector<std::string>{book}; };
    book = folder + "book.dlr";
    InitFieldTables();
    // Saved when the application loses the focus, which the other tests'
    // windows take at any moment, a book would not stay modified; and the
    // desktop's one activation key is left to the tests about it.
    WriteTestSettings();
  }
  void TearDown() override {
    if (script.Unexpected)
      for (const TPromptRequest& r : script.Requests) ADD_FAILURE() << "asked: " << r.Text;
    delete form;
    form = nullptr;
    std::filesystem::remove_all(folder);
  }
  // Opens `book` in a new main window, as it is after its first activation.
  void Make() {
    form = testing::ShowMainWindow();
    // A window that the busy test desktop did not activate gets its first
    // activation here.
    form->FormActivate(form);
  }
  void WriteTestSettings() {
    TStringList ini;
    ini.SetText("[ABOptions]\r\nAutoSave=0\r\nHotKeyActivate=0\r\n");
    ini.SaveToFile(folder + "dialora.ini");
  }
  std::string Panel(int i) { return form->StatusBar->Panels()->Items(i)->GetText(); }
  TTreeExNode* Node(const std::string& text) {
    for (TTreeExNode* node = form->TV->Items().GetFirstNode(); node; node = node->GetNext())
      if (node->Text() == text) return node;
    return nullptr;
  }
  void Select(const std::string& text) {
    ASSERT_NE(Node(text), nullptr) << text;
    form->TV->SetSelected(Node(text));
    form->SelectionChanged();
  }
  void Press(WORD key, unsigned mods = wintest::kNoModifier) {
    form->TV->SetFocus();
    wintest::PressKey(form->Handle(), key, mods);
    wintest::PumpPending();
  }
  // The mark the system tree paints for a node (its state image).
  int PaintedMark(TTreeExNode* node) {
    return int(TreeView_GetItemState(form->TV->Handle(), reinterpret_cast<HTREEITEM>(node->ItemId()),
                                     TVIS_STATEIMAGEMASK) >> 12);
  }
  int AddressNodes() {
    int n = 0;
    for (TTreeExNode* node = form->TV->Items().GetFirstNode(); node; node = node->GetNext()) n += node->Data() != 0;
    return n;
  }
  // The mark keys of each address of the saved book, by its last name.
  std::map<std::string, std::string> SavedMarks() {
    TEntryList saved;
    EXPECT_EQ(saved.LoadFromFile(book), 0);
    std::map<std::string, std::string> marks;
    for (int i = 0; i < saved.Count(); ++i) {
      const TEntry* e = saved.GetEntry(i);
      marks[e->Text[fiLastName]] = std::string(e->Locked ? "Z" : "") + (e->Checked ? "T" : "") + (e->Bold ? "O" : "");
    }
    return marks;
  }

  std::string folder, book;
  TPromptScript script;
  TForm_Main* form = nullptr;
};

using testing::WithoutModified;

// A name the list does not hold gives its first category.
bool HasCategory(const TCategoryList& list, const std::string& name) { return list.CategoryByName(name)->Name == name; }

TEST_F(MainEdit, LockBoldAndTagsGoIntoTheSavedKeys) {
  ASSERT_TRUE(testing::WriteFixtureBook(book, false));
  Make();
  Select("Ann Archer");
  Press('L', wintest::kControl);
  EXPECT_EQ(Panel(4), " Address locked");
  EXPECT_TRUE(form->MMLockAddress->GetChecked());
  Press('L', wintest::kControl);
  EXPECT_EQ(Panel(4), " Address unlocked");
  EXPECT_FALSE(form->TMLocked->GetChecked());
  EXPECT_EQ(Panel(2), " MOD");
  Press('L', wintest::kControl);

  // Bold: both nodes of an address with a link follow it.
  Select("bob Brown");
  Press('B', wintest::kControl);
  EXPECT_EQ(Panel(4), " Bold flag unset");
  EXPECT_FALSE(Node("bob Brown")->Font().Style & 1);
  EXPECT_FALSE(Node("Zeta >")->Font().Style & 1);
  EXPECT_FALSE(form->MMBoldflag->GetChecked());
  Select("Ann Archer");
  form->TMBold->Click();
  EXPECT_TRUE(Node("Ann Archer")->Font().Style & 1);
  EXPECT_TRUE(form->TMBold->GetChecked());

  // The tag keys and command do nothing while the boxes are hidden.
  Select("bob Brown");
  Press(192);
  Press('T', wintest::kControl);
  EXPECT_FALSE(form->Book->GetEntry(1)->Checked);
  EXPECT_FALSE(form->MMTagged->GetEnabled());
  Press(VK_F7);
  EXPECT_TRUE(form->MMShowCheckboxes->GetChecked());
  EXPECT_TRUE(form->MMTagged->GetEnabled());
  Press(220);
  EXPECT_EQ(Panel(4), " Address tagged");
  EXPECT_EQ(PaintedMark(Node("bob Brown")), cmBoxChecked);
  EXPECT_EQ(PaintedMark(Node("Zeta >")), cmBoxChecked) << "the link node shows the same tag";
  EXPECT_TRUE(form->MMTagged->GetChecked());

  form->MMSaveClick(nullptr);
  EXPECT_EQ(SavedMarks(), (std::map<std::string, std::string>{{"Archer", "ZO"}, {"Brown", "T"}}));
  const std::string bytes = wintest::ReadWholeFile(book);
  EXPECT_NE(bytes.find("XZ=1"), std::string::npos);
  EXPECT_NE(bytes.find("XT=1"), std::string::npos);
  EXPECT_NE(bytes.find("XO=0"), std::string::npos);
  EXPECT_EQ(script.Unexpected, 0);
}

TEST_F(MainEdit, TagCommandsSetEachAddressOnceOnBothItsNodes) {
  ASSERT_TRUE(testing::WriteFixtureBook(book, true));
  Make();
  form->MMShowCheckboxesintreeClick(nullptr);
  ASSERT_TRUE(form->ABOptions.TVCheckBoxes);
  EXPECT_FALSE(form->Book->IsModified) << "showing the boxes changes no address";

  // A click on the link node's box tags the address and its own node.
  Node("Zeta >")->SetCheckState(ckChecked);
  EXPECT_TRUE(form->Book->GetEntry(1)->Checked);
  EXPECT_EQ(Node("bob Brown")->CheckState(), ckChecked);
  EXPECT_TRUE(form->Book->IsModified);

  struct Step {
    const char* command;
    std::vector<bool> tagged;  // Ann, bob, the nameless one
  };
  const Step steps[] = {
      {"&Invert tags", {true, false, true}},
      {"&Invert tags", {false, true, false}},
      {"Tag &All", {true, true, true}},
      {"&Untag All", {false, false, false}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.command);
    if (std::string(s.command) == "Tag &All") form->MMTagAllClick(nullptr);
    else if (std::string(s.command) == "&Untag All") form->MMUntagAllClick(nullptr);
    else form->MMInvertTagsClick(nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(form->Book->GetEntry(i)->Checked, s.tagged[i]) << i;
    EXPECT_EQ(Node("bob Brown")->CheckState() == ckChecked, s.tagged[1]);
    EXPECT_EQ(Node("Zeta >")->CheckState() == ckChecked, s.tagged[1]);
  }

  // Hidden boxes: the commands leave every mark.
  form->MMTagAllClick(nullptr);
  form->MMShowCheckboxesintreeClick(nullptr);
  EXPECT_FALSE(form->MMShowCheckboxes->GetChecked());
  form->MMInvertTagsClick(nullptr);
  Select("Ann Archer");
  form->ToggleTag();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(form->Book->GetEntry(i)->Checked);
  // Shown again, the boxes come back with the addresses' marks.
  form->MMShowCheckboxesintreeClick(nullptr);
  EXPECT_EQ(PaintedMark(Node("Ann Archer")), cmBoxChecked);
}

TEST_F(MainEdit, CategoryFilterShowsItsAddressesAndCountsThem) {
  // The window reads the categories anew: only the ID is kept from here.
  ASSERT_TRUE(HasCategory(*CategoryList, "Work"));
  const std::int32_t workID = CategoryList->CategoryByName("Work")->ID;
  {
    TEntryList list;
    for (int i = 0; i < 10; ++i) {
      auto* e = new TEntry;
      e->Text[fiLastName] = std::string(1, char('A' + i)) + "son";
      e->CategoryID = i % 3 == 0 && i < 9 ? workID : 0;
      list.AddEntry(e);
    }
    list.EntryTally = list.Count();
    ASSERT_EQ(list.SaveToFile(book), 0);
  }
  Make();
  // Above the tree: "(all)" and the categories, each with its icon.
  TStrings* choices = form->Combo_Category->Items();
  EXPECT_EQ(form->Combo_Category->GetParent(), form->Panel_Combo);
  EXPECT_EQ(form->Panel_Combo->GetParent(), form->Panel_TV);
  EXPECT_LE(form->Panel_Combo->GetTop() + form->Panel_Combo->GetHeight(), form->TV->GetTop());
  EXPECT_EQ(form->Combo_Category->GetItemIndex(), 0);
  EXPECT_EQ(choices->Strings(0), "(all)");
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(choices->GetObject(0)), CategoryImageOffset);
  ASSERT_NE(choices->IndexOf("Work"), -1);
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(choices->GetObject(choices->IndexOf("Work"))),
            CategoryList->IconIndexOfID(workID) + CategoryImageOffset);
  EXPECT_EQ(choices->IndexOf("_None_"), -1);
  EXPECT_EQ(choices->Count(), CategoryList->CategoryCount());

  struct Case {
    const char* choice;
    const char* panel;
    int nodes;
  };
  const Case cases[] = {
      {"Work", " [3 of 10]", 3},
      {"Media", " [0 of 10]", 0},
      {"(all)", " 10", 10},
      {"Work", " [3 of 10]", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    ASSERT_TRUE(wintest::SelectListItem(form->Combo_Category->Handle(), c.choice));
    wintest::PumpPending();
    EXPECT_EQ(Panel(1), c.panel);
    EXPECT_EQ(AddressNodes(), c.nodes);
    EXPECT_EQ(form->TV->Items().Root()->Count(), 27) << "the letters always stay";
  }
  // The same category again rebuilds nothing.
  TTreeExNode* kept = Node("Ason");
  ASSERT_NE(kept, nullptr);
  ASSERT_TRUE(wintest::SelectListItem(form->Combo_Category->Handle(), "Work"));
  wintest::PumpPending();
  EXPECT_EQ(Node("Ason"), kept);
  EXPECT_FALSE(form->Book->IsModified);

  // With its list open the filter follows the item clicked there, once.
  form->Combo_Category->OnDropDown(form->Combo_Category);
  ASSERT_TRUE(wintest::SelectListItem(form->Combo_Category->Handle(), "Media"));
  wintest::PumpPending();
  EXPECT_EQ(Panel(1), " [0 of 10]");
  EXPECT_FALSE(form->CategoryListOpen);
  ASSERT_TRUE(wintest::SelectListItem(form->Combo_Category->Handle(), "Work"));
  wintest::PumpPending();
  EXPECT_EQ(Panel(1), " [3 of 10]") << "with the list closed a change applies at once";

  // Deleting one of the shown addresses counts it out of both figures.
  Select("Ason");
  form->DeleteEntry(false);
  EXPECT_EQ(Panel(1), " [2 of 9]");
}

TEST_F(MainEdit, CategoryEditorWritesTheCategoriesFileAndCancelKeepsIt) {
  ASSERT_TRUE(testing::WriteFixtureBook(book, false));
  Make();
  const std::string file = form->CategoriesFileName;
  auto rename = [&](const std::string& name, bool ok) {
    WhenFormShows<TForm_CatDef>([=](TForm_CatDef& f) {
      ASSERT_TRUE(wintest::SelectListItem(f.ImageListBox->Handle(), 0));
      f.ImageListBoxClick(f.ImageListBox);
      SendMessageA(f.Edit_CatName->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
      wintest::Click(f.Button_Rename->Handle());
      wintest::Click((ok ? f.Button_OK : f.Button_Cancel)->Handle());
    });
    Press(VK_F5, wintest::kShift);
  };
  rename("Friends", true);
  ASSERT_TRUE(FileExists(file));
  const std::string written = wintest::ReadWholeFile(file);
  TCategoryList saved;
  ASSERT_GE(saved.LoadFromFile(file), 2);
  EXPECT_TRUE(HasCategory(saved, "Friends"));
  EXPECT_NE(form->Combo_Category->Items()->IndexOf("Friends"), -1) << "the filter lists the new name";
  EXPECT_TRUE(HasCategory(*CategoryList, "Friends"));

  rename("Strangers", false);
  EXPECT_EQ(wintest::ReadWholeFile(file), written);
  EXPECT_EQ(form->Combo_Category->Items()->IndexOf("Strangers"), -1);

  // A deleted category takes its icon along: an address of a later one
  // shows its own category's icon at its new place.
  const std::int32_t workID = CategoryList->CategoryByName("Work")->ID;
  form->Book->GetEntry(1)->CategoryID = workID;
  form->RebuildTree();
  const int before = Node("bob Brown")->ImageIndex();
  script.Answer(mrYes);
  std::string deleted;
  WhenFormShows<TForm_CatDef>([&](TForm_CatDef& f) {
    ASSERT_TRUE(wintest::SelectListItem(f.ImageListBox->Handle(), "Friends"));
    f.ImageListBoxClick(f.ImageListBox);
    deleted = f.ImageListBox->Items()->Strings(f.ImageListBox->GetItemIndex());
    wintest::Click(f.Button_ICNDelete->Handle());
    wintest::Click(f.Button_OK->Handle());
  });
  Press(VK_F5, wintest::kShift);
  EXPECT_EQ(deleted, "Friends");
  EXPECT_FALSE(HasCategory(*CategoryList, "Friends"));
  EXPECT_EQ(Node("bob Brown")->ImageIndex(), CategoryList->IconIndexOfID(workID) + CategoryImageOffset);
  EXPECT_EQ(Node("bob Brown")->ImageIndex(), before - 1);
  EXPECT_EQ(Node("Zeta >")->ImageIndex(), before - 1);
  EXPECT_EQ(script.Unexpected, 0);
}

// Started with noicn, the program lets the editor touch no icon.
TEST_F(MainEdit, TheNoIconSwitchReachesTheCategoryEditor) {
  ASSERT_TRUE(testing::WriteFixtureBook(book, false));
  MainArguments = [this] { return std::vector<std::string>{book, "-noicn"}; };
  Make();
  bool locked = false, addEnabled = true;
  WhenFormShows<TForm_CatDef>([&](TForm_CatDef& f) {
    locked = f.IconsLocked;
    addEnabled = f.Button_ICNAdd->GetEnabled();
    wintest::Click(f.Button_Cancel->Handle());
  });
  Press(VK_F5, wintest::kShift);
  EXPECT_TRUE(locked);
  EXPECT_FALSE(addEnabled);
  EXPECT_EQ(script.Unexpected, 0);
}

TEST_F(MainEdit, FieldChoiceChangesTheFieldListAndMayBecomeTheDefault) {
  ASSERT_TRUE(testing::WriteFixtureBook(book, false));
  Make();
  form->ABOptions.HideBlankFields = false;
  Select("Ann Archer");
  const int before = form->LV->Items()->Count();
  auto choose = [&](const std::function<void(TForm_Fields&)>& act) {
    WhenFormShows<TForm_Fields>([=](TForm_Fields& f) {
      act(f);
      if (f.Showing() && f.ModalResult == mrNone) wintest::Click(f.Button_OK->Handle());
    });
    form->MMSelectfieldsClick(nullptr);
  };
  // Only the last name ticked: the list shows that one row.
  choose([](TForm_Fields& f) {
    wintest::Click(f.Button_ClearAll->Handle());
    f.ListBox_Fields->SetChecked(f.ListBox_Fields->Items()->IndexOf(FieldNames[fiLastName]), true);
  });
  ASSERT_EQ(form->LV->Items()->Count(), 1);
  EXPECT_EQ(form->LV->Items()->Item(0)->GetCaption(), FieldNames[fiLastName]);
  EXPECT_TRUE(form->Book->IsModified);
  EXPECT_EQ(form->ABOptions.UserFieldSet, "");
  const std::string chosen = form->Book->FieldOrder;

  // Cancel changes nothing; the factory reset kept as the default does.
  WhenFormShows<TForm_Fields>([](TForm_Fields& f) { wintest::Click(f.Button_ClearAll->Handle()); wintest::Click(f.Button_Cancel->Handle()); });
  form->MMSelectfieldsClick(nullptr);
  EXPECT_EQ(form->Book->FieldOrder, chosen);
  script.Answer(mrYes).Answer(mrYes);
  choose([](TForm_Fields& f) {
    wintest::Click(f.Button_Reset->Handle());
    wintest::Click(f.CheckBox_AsDefault->Handle());
  });
  EXPECT_EQ(form->Book->FieldOrder, DefaultFieldOrder);
  EXPECT_EQ(form->ABOptions.UserFieldSet, DefaultFieldOrder);
  EXPECT_EQ(form->LV->Items()->Count(), before);

  // A choice kept as the default is stored and new books start with it.
  script.Answer(mrYes);
  choose([](TForm_Fields& f) {
    wintest::Click(f.Button_MarkAll->Handle());
    wintest::Click(f.CheckBox_AsDefault->Handle());
  });
  const std::string all = form->Book->FieldOrder;
  EXPECT_EQ(form->ABOptions.UserFieldSet, all);
  form->SaveOptions();
  EXPECT_EQ(TIniFile(folder + "dialora.ini").ReadString("ABOptions", "UserFieldSet", ""), all);
  script.Answer(mrNo);  // the changed book is not saved
  form->MMNewClick(nullptr);
  EXPECT_EQ(form->Book->FieldOrder, all);
  EXPECT_EQ(script.Unexpected, 0);
}

TEST_F(MainEdit, CopyWritesTheBookElsewhereButNeverOntoItself) {
  ASSERT_TRUE(testing::WriteFixtureBook(book, false));
  Make();
  Select("Ann Archer");
  form->ToggleLock();
  ASSERT_TRUE(form->Book->IsModified);
  const std::string other = folder + "Backup\\";
  std::filesystem::create_directories(other);

  // The book's own folder written in other capitals is the book's folder.
  std::string upper = folder;
  CharUpperA(upper.data());
  script.Answer(IDOK, upper).Answer(mrOk);
  form->MMCopytoClick(nullptr);
  ASSERT_GE(script.Requests.size(), 2u);
  EXPECT_EQ(script.Requests[1].Text, "Cannot copy address book to itself; copying aborted.");

  // Another folder: the copy is the book as a save writes it, and the book
  // stays modified under its own name.
  script.Answer(IDOK, other).Answer(mrOk);
  form->MMCopytoClick(nullptr);
  const std::string copy = other + "book.dlr";
  ASSERT_TRUE(FileExists(copy));
  EXPECT_EQ(script.Requests.back().Text, "Successfully copied address book file to\r" + copy);
  EXPECT_TRUE(form->Book->IsModified);
  EXPECT_EQ(Panel(2), " MOD");
  EXPECT_EQ(AnsiLowerCase(form->Book->FileName), AnsiLowerCase(book));
  EXPECT_EQ(AnsiLowerCase(form->ABOptions.LastCopyPath), AnsiLowerCase(other));
  const std::string copied = wintest::ReadWholeFile(copy);
  form->MMSaveClick(nullptr);
  EXPECT_EQ(WithoutModified(copied), WithoutModified(wintest::ReadWholeFile(book)));

  // Over an existing copy only on Yes; the folder dialog starts where the
  // last copy went.
  Select("bob Brown");
  form->ToggleLock();
  script.Answer(IDOK, other).Answer(mrNo);
  form->MMCopytoClick(nullptr);
  EXPECT_EQ(script.Requests.back().Text, "The file " + copy + " already exists. OK to overwrite existing file?");
  EXPECT_EQ(wintest::ReadWholeFile(copy), copied);

  // A book open read-only may still be copied elsewhere, and stays so.
  form->Book->ReadOnly = true;
  script.Answer(IDOK, other).Answer(mrYes).Answer(mrOk);
  form->MMCopytoClick(nullptr);
  EXPECT_EQ(script.Requests.back().Text, "Successfully copied address book file to\r" + copy);
  EXPECT_NE(wintest::ReadWholeFile(copy), copied);
  EXPECT_TRUE(form->Book->ReadOnly);
  EXPECT_EQ(script.Unexpected, 0);
}

TEST_F(MainEdit, TreeSwitchesAndTheSelectedRowFollowTheUser) {
  ASSERT_TRUE(testing::WriteFixtureBook(book, false));
  Make();
  Select("bob Brown");
  // The other name order: each address moves to its new letter, still
  // selected, its link kept.
  Press(VK_F6);
  EXPECT_FALSE(form->MMGivenNameFirst->GetChecked());
  ASSERT_NE(Node("Brown bob"), nullptr);
  EXPECT_EQ(Node("Brown bob")->Parent()->Text(), "B");
  EXPECT_EQ(Node("Archer Ann")->Parent()->Text(), "A");
  EXPECT_EQ(Node("bob Brown"), nullptr);
  EXPECT_NE(Node("Zeta >"), nullptr);
  EXPECT_EQ(form->TV->GetSelected(), Node("Brown bob"));
  Press(VK_F6);
  EXPECT_NE(Node("Ann Archer"), nullptr);

  const bool icons = form->ABOptions.ShowCategoryImg;
  Press(VK_F7, wintest::kShift);
  EXPECT_EQ(form->ABOptions.ShowCategoryImg, !icons);
  EXPECT_EQ(form->MMShowIcons->GetChecked(), !icons);
  EXPECT_EQ(form->TV->GetImages() != nullptr, !icons);

  // A row of the field list: its value in the last panel, Activate only
  // for a field with an action.
  form->ABOptions.HideBlankFields = true;
  Select("Ann Archer");
  struct Case {
    int field;
    const char* value;
    bool activate;
  };
  const Case cases[] = {{fiHomePhone, "555-1234", true}, {fiLastName, "Archer", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TListItem* row = nullptr;
    for (int i = 0; i < form->LV->Items()->Count(); ++i)
      if (form->LV->Items()->Item(i)->GetCaption() == FieldNames[c.field]) row = form->LV->Items()->Item(i);
    ASSERT_NE(row, nullptr);
    form->LV->SetSelected(row);
    wintest::PumpPending();
    EXPECT_EQ(Panel(4), c.value);
    EXPECT_EQ(form->LMActivate->GetEnabled(), c.activate);
    EXPECT_TRUE(form->LMCopy->GetEnabled());
  }

  // Esc with the focus-cycling setting: the tree, the category selector,
  // the field list.
  form->ABOptions.EscapeAction = 2;
  form->ABOptions.TabbedView = false;
  form->TV->SetFocus();
  std::vector<TWinControl*> focused;
  for (int i = 0; i < 3; ++i) {
    WORD key = VK_ESCAPE;
    form->FormKeyDown(form, key, {});
    wintest::PumpPending();
    focused.push_back(form->GetActiveControl());
  }
  EXPECT_EQ(focused, (std::vector<TWinControl*>{form->Combo_Category, form->LV, form->TV}));
}

TEST_F(MainEdit, CloneAddsACopyThroughTheEditor) {
  ASSERT_TRUE(testing::WriteFixtureBook(book, false));
  Make();
  Select("Ann Archer");
  std::string shownFirst;
  WhenFormShows<TForm_Entry>([&](TForm_Entry& f) {
    shownFirst = f.Edit_NameFirst->GetText();
    SendMessageA(f.Edit_NameFirst->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Anne"));
    wintest::Click(f.Button_OK->Handle());
  });
  Press(VK_F2, wintest::kShift);
  EXPECT_EQ(shownFirst, "Ann");
  ASSERT_EQ(form->Book->Count(), 3);
  EXPECT_NE(Node("Anne Archer"), nullptr);
  EXPECT_NE(Node("Ann Archer"), nullptr);
  form->MMSaveClick(nullptr);
  TEntryList saved;
  ASSERT_EQ(saved.LoadFromFile(book), 0);
  EXPECT_EQ(saved.Count(), 3);
}

}  // namespace
}  // namespace dialora
