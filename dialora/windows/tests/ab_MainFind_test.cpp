// The main window's find, merge, field actions and import/export hand-over,
// each through the window's own commands: the find dialog from Ctrl+F and
// F3, a merge from the file menu saved and logged, the shell reached through
// its real door by a recorder registered as the open handler, and a
// recording module started as the import/export module.
#include <gtest/gtest.h>

#include <filesystem>

#include <classlib/Clipbrd.h>
#include <classlib/IniFiles.h>
#include <classlib/SysUtils.h>

#include "FormStep.h"
#include "InstanceManager.h"
#include "ab_CategoryObj.h"
#include "ab_Chest.h"
#include "ab_EntryDef.h"
#include "ab_Fields.h"
#include "ab_Main.h"
#include "MainWindowSetUp.h"
#include "ab_Merge.h"
#include "ab_MergeAction.h"
#include "ab_about.h"
#include "ab_Action.h"
#include "ab_EntryForm.h"
#include "ab_ShellOpen.h"
#include "gen_misc.h"
#include "ShellRecorder.h"
#include "wintest.h"

namespace dialora {
namespace {

using namespace classlib;
using testing_forms::UntilDone;
using testing_forms::WhenFormShows;

TEntry* NewEntry(TEntryList& list, const std::string& first, const std::string& last) {
  auto* entry = new TEntry;
  entry->Text[fiFirstName] = first;
  entry->Text[fiLastName] = last;
  list.AddEntry(entry);
  return entry;
}

// Ann has tea in her company and her memo, bob is also listed under Z by
// his link name and has foo twice, Cy has tea only in his mail address and
// a zebra only in a custom field.
bool WriteFindBook(const std::string& name) {
  TEntryList list;
  TEntry* ann = NewEntry(list, "Ann", "Archer");
  ann->Text[fiHomePhone] = "555-1234";
  ann->Text[fiCompany] = "Teaworks";
  ann->Memo.Add("likes tea");
  TEntry* bob = NewEntry(list, "bob", "Brown");
  bob->Text[fiCompany] = "foobar foo";
  bob->LinkName = "Zeta";
  TEntry* cy = NewEntry(list, "Cy", "Cole");
  cy->Text[fiHomeEmail] = "cy@tea.org";
  cy->SetCustom(0, "zebra");
  list.EntryTally = list.Count();
  return list.SaveToFile(name) == 0;
}

class MainFind : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing::PrepareMainWindowSuite();
  }
  void SetUp() override {
    InitFieldTables();
    folder = testing::FreshProgramFolder("dlrfind");
    MainArguments = [this] { return args; };
    book = folder + "book.dlr";
    // The tip, the file type question and the position store stay out of the way.
    WriteSettings("[ABOptions]\nTipOfTheDay=0\nAutoRegisterFileType=0\nNoRegistry=1\n");
  }
  void TearDown() override {
    delete form;
    form = nullptr;
    SetShellOpen(nullptr);
    SetShellRun(nullptr);
    std::filesystem::remove_all(folder);
  }
  void WriteSettings(const std::string& text) {
    TStringList lines;
    lines.SetText(text);
    lines.SaveToFile(folder + "dialora.ini");
  }
  void Make() {
    form = testing::ShowMainWindow();
  }
  std::string Selected() {
    TEntry* entry = form->SelectedEntry();
    return entry ? entry->GetField(fiFirstName) : "";
  }
  std::string Panel(int i) { return form->StatusBar->Panels()->Items(i)->GetText(); }

  std::string folder, book;
  std::vector<std::string> args;
  TPromptScript script;
  TForm_Main* form = nullptr;
};

TEST_F(MainFind, CtrlFFindsWithTheDialogsOptionsAndF3GoesOnPastTheLinkNode) {
  ASSERT_TRUE(WriteFindBook(book));
  args = {book};
  Make();
  EXPECT_EQ(form->TB_Find->GetHint(), "Searches for text in address entries");
  struct Case {
    const char* pattern;
    bool matchCase, wholeWords, allFields;
    const char* fields;  // the field choice when not all fields
    const char* found;   // empty: not found
  };
  const Case cases[] = {
      {"TEA", false, false, true, "", "Ann"},
      {"TEA", true, false, true, "", ""},
      {"Tea", true, false, true, "", "Ann"},
      {"works", false, true, true, "", ""},
      {"foo", false, true, true, "", "bob"},
      {"zebra", false, false, true, "", ""},
      {"tea", false, false, false, "NFNLHE", "Cy"},
      {"tea", false, false, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern + std::string(c.found));
    script.Requests.clear();
    if (!*c.found) script.Answer(mrOk);
    bool shown = false;
    WhenFormShows<TForm_Find>([&](TForm_Find& f) {
      shown = true;
      f.Combo_Text->SetText(c.pattern);
      f.Combo_TextChange(nullptr);
      f.CheckBox_MatchCase->SetChecked(c.matchCase);
      f.CheckBox_WholeWordsOnly->SetChecked(c.wholeWords);
      f.CheckBox_EntireScope->SetChecked(true);
      f.CheckBox_AllFields->SetChecked(c.allFields);
      // What the field dialog hands back.
      f.FindOptions.FieldSet = c.fields;
      wintest::Click(f.Button_Find->Handle());
    });
    wintest::PressKey(form->Handle(), 'F', wintest::kControl);
    ASSERT_TRUE(wintest::PumpUntil([&] { return shown && Screen->FormCount() > 0 && !Application->ModalLevel(); }));
    wintest::PumpPending();
    if (*c.found) {
      EXPECT_EQ(Selected(), c.found);
      EXPECT_TRUE(script.Requests.empty());
    } else {
      ASSERT_EQ(script.Requests.size(), 1u);
      EXPECT_EQ(script.Requests[0].Text, "Pattern not found: \"" + std::string(c.pattern) + "\"");
    }
  }
  // Only the categories ticked in the category choice: here none. The
  // field choice opens the field dialog with the order and the default
  // fixed.
  for (int i = 0; i < CategoryList->CategoryCount(); ++i) CategoryList->CategoryAt(i)->Selected = false;
  bool categoriesOffered = false, fieldsOffered = false, orderFixed = false;
  script.Requests.clear();
  script.Answer(mrOk);
  WhenFormShows<TForm_Find>([&](TForm_Find& f) {
    f.Combo_Text->SetText("Ann");
    f.Combo_TextChange(nullptr);
    f.CheckBox_AllFields->SetChecked(true);
    f.CheckBox_AllCategories->SetChecked(false);
    categoriesOffered = f.Button_Categories->GetEnabled();
    f.CheckBox_AllFields->SetChecked(false);
    fieldsOffered = f.Button_Fields->GetEnabled();
    WhenFormShows<TForm_Fields>([&](TForm_Fields& d) {
      orderFixed = !d.Button_Up->GetEnabled() && !d.Button_Down->GetEnabled() && !d.CheckBox_AsDefault->GetEnabled();
      wintest::Click(d.Button_OK->Handle());
    });
    wintest::Click(f.Button_Fields->Handle());
    f.CheckBox_AllFields->SetChecked(true);
    wintest::Click(f.Button_Find->Handle());
  });
  form->MMFindClick(nullptr);
  EXPECT_TRUE(categoriesOffered);
  EXPECT_TRUE(fieldsOffered);
  EXPECT_TRUE(orderFixed);
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text, "Pattern not found: \"Ann\"");
  for (int i = 0; i < CategoryList->CategoryCount(); ++i) CategoryList->CategoryAt(i)->Selected = true;
  form->FindOptions.AllCategories = true;

  // bob's second node, under Z, is not tested again: F3 from his own node
  // reaches the end.
  form->FindOptions.AllFields = true;
  script.Requests.clear();
  WhenFormShows<TForm_Find>([](TForm_Find& f) {
    f.Combo_Text->SetText("Brown");
    f.Combo_TextChange(nullptr);
    f.CheckBox_AllFields->SetChecked(true);
    wintest::Click(f.Button_Find->Handle());
  });
  wintest::PressKey(form->Handle(), 'F', wintest::kControl);
  wintest::PumpPending();
  ASSERT_EQ(Selected(), "bob");
  EXPECT_EQ(form->TV->GetSelected()->OverlayIndex(), -1) << "his own node";
  script.Answer(mrOk);
  wintest::PressKey(form->Handle(), VK_F3);
  wintest::PumpPending();
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text, "Pattern not found: \"Brown\"");
  EXPECT_TRUE(form->TB_Find->GetEnabled());
  EXPECT_TRUE(form->TB_FindNext->GetEnabled());
  EXPECT_TRUE(IsWindowEnabled(form->Handle()));
  // A search that goes on asks nothing more; one from the dialog that found
  // nothing asks for a new pattern at the next F3.
  script.Requests.clear();
  script.Answer(mrOk);
  wintest::PressKey(form->Handle(), VK_F3);
  wintest::PumpPending();
  EXPECT_EQ(script.Requests.size(), 1u);
  script.Answer(mrOk);
  WhenFormShows<TForm_Find>([](TForm_Find& f) {
    f.Combo_Text->SetText("nobody");
    f.Combo_TextChange(nullptr);
    wintest::Click(f.Button_Find->Handle());
  });
  wintest::PressKey(form->Handle(), 'F', wintest::kControl);
  wintest::PumpPending();
  bool asked = false;
  WhenFormShows<TForm_Find>([&](TForm_Find& f) {
    asked = true;
    wintest::Click(f.Button_Cancel->Handle());
  });
  wintest::PressKey(form->Handle(), VK_F3);
  wintest::PumpPending();
  EXPECT_TRUE(asked);
  EXPECT_EQ(script.Unexpected, 0);
}

TEST_F(MainFind, TheHistoryComesBackWholeFromTheSettingsAndTheDialogKeepsItsPlaceThere) {
  ASSERT_TRUE(WriteFindBook(book));
  args = {book};
  Make();
  for (const char* pattern : {"d e", "abc"}) {
    script.Answer(mrOk);
    WhenFormShows<TForm_Find>([pattern](TForm_Find& f) {
      f.Combo_Text->SetText(pattern);
      f.Combo_TextChange(nullptr);
      wintest::Click(f.Button_Find->Handle());
    });
    form->MMFindClick(nullptr);
    wintest::PumpPending();
  }
  EXPECT_EQ(form->FindOptions.History, "\"abc\"|\"d e\"");
  form->SaveOptions();
  TStringList lines;
  lines.LoadFromFile(folder + "dialora.ini");
  EXPECT_GE(lines.IndexOf("History=\"\"abc\"|\"d e\"\""), 0);
  delete form;
  form = nullptr;
  Make();
  EXPECT_EQ(form->FindOptions.History, "\"abc\"|\"d e\"");
  std::vector<std::string> offered;
  WhenFormShows<TForm_Find>([&](TForm_Find& f) {
    for (int i = 0; i < f.Combo_Text->Items()->Count(); ++i) offered.push_back(f.Combo_Text->Items()->Strings(i));
    wintest::Click(f.Button_Cancel->Handle());
  });
  form->MMFindClick(nullptr);
  wintest::PumpPending();
  EXPECT_EQ(offered, (std::vector<std::string>{"abc", "d e"}));
  TIniFile positions(folder + "dialora.mru");
  EXPECT_TRUE(positions.SectionExists("FindDlg"));
}

TEST_F(MainFind, AMergeFromTheMenuFillsTheBookLogsTheDuplicateAndSavesThemAll) {
  {
    TEntryList list;
    NewEntry(list, "Ann", "Archer")->Text[fiHomePhone] = "555-1234";
    NewEntry(list, "bob", "Brown");
    list.EntryTally = list.Count();
    ASSERT_EQ(list.SaveToFile(book), 0);
  }
  const std::string other = folder + "other.dlr";
  std::string annKey;
  {
    TEntryList list;
    TEntry* ann = NewEntry(list, "ann", "archer");
    ann->Text[fiHomePhone] = "999";
    ann->Text[fiOfficePhone] = "777";
    annKey = ann->GetRealName();
    NewEntry(list, "Dee", "Dunn");
    list.EntryTally = list.Count();
    ASSERT_EQ(list.SaveToFile(other), 0);
  }
  args = {book};
  Make();
  script.AnswerFiles({other}).Answer(mrOk);
  WhenFormShows<TForm_MergeAction>([](TForm_MergeAction& f) {
    f.Combo_MergeAction->SetItemIndex(maUpdate);
    f.Combo_MergeActionChange(nullptr);
    wintest::Click(f.Button_OK->Handle());
  });
  ASSERT_TRUE(wintest::FindMenuItem(form->Handle(), {"File", "Merge with File..."}).enabled);
  form->MMMerge->Click();
  ASSERT_EQ(script.Requests.size(), 2u);
  EXPECT_EQ(script.Requests[1].Text,
            "1 duplicate addresses were found. See file \"mergelog.txt\" for information.\r\rMerge action was: "
            "Update existing address (fill blanks)");
  EXPECT_EQ(Panel(4), "Finished merging 2 addresses.");
  EXPECT_EQ(Selected(), "Ann") << "the first address";
  EXPECT_FALSE(form->FileBusy);
  EXPECT_TRUE(IsWindowEnabled(form->Handle()));
  int addresses = 0;
  for (TTreeExNode* node = form->TV->Items().GetFirstNode(); node; node = node->GetNext())
    if (node->Data()) ++addresses;
  EXPECT_EQ(addresses, 3);

  TStringList log;
  log.LoadFromFile(folder + "mergelog.txt");
  EXPECT_EQ(log.GetText(), "Results of merging duplicate addresses from file: " + other +
                               "\r\nS = skipped; A = added, R = replaced; F = filled in\r\n" + std::string(53, '-') +
                               "\r\nF: " + annKey + "\r\n");

  wintest::PressKey(form->Handle(), 'S', wintest::kControl);
  wintest::PumpPending();
  TEntryList saved;
  saved.LoadFromFile(book);
  ASSERT_EQ(saved.Count(), 3);
  EXPECT_EQ(saved.GetEntry(0)->GetField(fiHomePhone), "555-1234");
  EXPECT_EQ(saved.GetEntry(0)->GetField(fiOfficePhone), "777");
  EXPECT_EQ(saved.GetEntry(2)->GetField(fiFirstName), "Dee");
  EXPECT_EQ(script.Unexpected, 0);
}

// A timer of this thread runs a step once a search or merge lets messages
// through.
std::function<bool()>& BusyNow() {
  static std::function<bool()> running;
  return running;
}
std::function<void()>& WhileBusy() {
  static std::function<void()> step;
  return step;
}
void CALLBACK WhileBusyTimer(HWND, UINT, UINT_PTR id, DWORD) {
  if (!WhileBusy()) {
    KillTimer(nullptr, id);
    return;
  }
  if (!BusyNow() || !BusyNow()()) return;
  KillTimer(nullptr, id);
  const auto step = WhileBusy();
  WhileBusy() = nullptr;
  step();
}

TEST_F(MainFind, WhileAMergeRunsNothingElseChangesTheBookAndAHandedOverBookOpensAfter) {
  ASSERT_TRUE(WriteFindBook(book));
  const std::string other = folder + "many.dlr", later = folder + "later.dlr";
  {
    TEntryList list;
    for (int i = 0; i < 1000; ++i) NewEntry(list, std::string(1, char('A' + i % 26)) + std::to_string(i), "Many");
    list.EntryTally = list.Count();
    ASSERT_EQ(list.SaveToFile(other), 0);
  }
  ASSERT_TRUE(WriteFindBook(later));
  args = {book};
  Make();
  TEntryList* const before = form->Book;
  struct Seen {
    bool ran = false, enabled = true, closes = true, fileBusy = false, reloadLater = false;
    TEntryList* book = nullptr;
  } seen;
  WhileBusy() = [&] {
    seen.ran = true;
    seen.enabled = IsWindowEnabled(form->Handle());
    seen.fileBusy = form->FileBusy;
    // Commands that reach the window without its input.
    form->MMNewClick(nullptr);
    form->MMDeleteentryClick(nullptr);
    form->MMMergeClick(nullptr);
    form->MMFindClick(nullptr);
    form->MMImportClick(nullptr);
    form->ReloadChangedFile();
    seen.reloadLater = form->ReloadPending;
    bool canClose = true;
    form->FormCloseQuery(form, canClose);
    seen.closes = canClose;
    HandOverText = "\"C:\\PROG\\DIALORA.EXE\" -min \"" + later + "\"";
    form->OtherInstanceActivated();
    seen.book = form->Book;
  };
  BusyNow() = [&] { return form->FileBusy; };
  SetTimer(nullptr, 0, 1, WhileBusyTimer);
  script.AnswerFiles({other});
  WhenFormShows<TForm_MergeAction>([](TForm_MergeAction& f) { wintest::Click(f.Button_OK->Handle()); });
  form->MMMergeClick(nullptr);
  WhileBusy() = nullptr;
  BusyNow() = nullptr;
  form->ReloadPending = false;
  EXPECT_TRUE(seen.ran);
  EXPECT_FALSE(seen.enabled);
  EXPECT_TRUE(seen.fileBusy);
  EXPECT_FALSE(seen.closes);
  EXPECT_TRUE(seen.reloadLater) << "a changed file is asked about at the next activation";
  EXPECT_EQ(seen.book, before) << "the book stayed while the merge ran";
  EXPECT_EQ(script.Unexpected, 0);
  // The merge saved nothing yet; the book the later copy named opens after
  // the answer to the save question.
  wintest::PumpPending();
  EXPECT_EQ(AnsiLowerCase(form->Book->FileName), AnsiLowerCase(later));
  EXPECT_TRUE(IsWindowEnabled(form->Handle()));
}

// Enter and Space in the tree and the field list edit or act as EnterEdits
// says; a double click is Enter.
TEST_F(MainFind, EnterAndSpaceEditOrActByTheSetting) {
  {
    TEntryList list;
    TEntry* ann = NewEntry(list, "Ann", "Archer");
    ann->Text[fiHomePhone] = "555-1234";
    ann->Text[fiHomeFax] = "555-9999";
    list.EntryTally = list.Count();
    ASSERT_EQ(list.SaveToFile(book), 0);
  }
  args = {book};
  Make();
  enum Effect { Edit, Act };
  struct Case {
    bool tree;
    WORD key;
    bool enterEdits;
    Effect effect;
  };
  const Case cases[] = {
      {true, VK_RETURN, true, Edit}, {true, VK_SPACE, true, Act},   {true, VK_RETURN, false, Act},
      {false, VK_RETURN, true, Edit}, {false, VK_SPACE, true, Act}, {false, VK_SPACE, false, Edit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(&c - cases));
    form->ABOptions.EnterEdits = c.enterEdits;
    TEntry* ann = form->Book->GetEntry(0);
    for (TTreeExNode* node = form->TV->Items().GetFirstNode(); node; node = node->GetNext())
      if (reinterpret_cast<TEntry*>(node->Data()) == ann) form->TV->SetSelected(node);
    form->SelectionChanged();
    for (int i = 0; i < form->LV->Items()->Count(); ++i)
      if ((*form->LV->Items()->Item(i)->SubItems())[0] == "555-1234") form->LV->SetSelected(form->LV->Items()->Item(i));
    script.Requests.clear();
    bool editor = false, action = false;
    if (c.effect == Edit)
      WhenFormShows<TForm_Entry>([&](TForm_Entry& f) {
        editor = true;
        wintest::Click(f.Button_Cancel->Handle());
      });
    else if (c.tree)
      WhenFormShows<TForm_Action>([&](TForm_Action& f) {
        action = true;
        wintest::Click(f.Button_Cancel->Handle());
      });
    else
      script.Answer(mrNo);
    wintest::PressKey(c.tree ? form->TV->Handle() : form->LV->Handle(), c.key);
    wintest::PumpPending();
    if (c.effect == Edit) {
      EXPECT_TRUE(editor);
    } else if (c.tree) {
      EXPECT_TRUE(action);
    } else {
      ASSERT_EQ(script.Requests.size(), 1u);
      EXPECT_EQ(script.Requests[0].Text, std::string("OK to perform the following action?\r") +
                                             FieldActionNames[0] + ": 555-1234");
    }
  }
  // The fax has no action.
  form->ABOptions.EnterEdits = false;
  for (int i = 0; i < form->LV->Items()->Count(); ++i)
    if ((*form->LV->Items()->Item(i)->SubItems())[0] == "555-9999") form->LV->SetSelected(form->LV->Items()->Item(i));
  script.Requests.clear();
  script.Answer(mrOk);
  wintest::PressKey(form->LV->Handle(), VK_RETURN);
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text, "No action is defined for this field (" + FieldNames[fiHomeFax] + ")");
  EXPECT_EQ(script.Unexpected, 0);
  // The action dialog keeps its place where the main window keeps its own.
  EXPECT_TRUE(TIniFile(folder + "dialora.mru").SectionExists("Action"));
}

TEST_F(MainFind, WhileASearchRunsTheWindowTakesNoInputAndItsFindButtonsAreOff) {
  {
    TEntryList list;
    for (int i = 0; i < 300; ++i) NewEntry(list, std::string(1, char('A' + i % 26)) + std::to_string(i), "Many");
    list.EntryTally = list.Count();
    ASSERT_EQ(list.SaveToFile(book), 0);
  }
  args = {book};
  Make();
  TEntryList* const before = form->Book;
  struct Seen {
    bool ran = false, enabled = true, findButton = true, closes = true;
    TEntryList* book = nullptr;
  } seen;
  BusyNow() = [&] { return form->SearchRunning; };
  WhileBusy() = [&] {
    seen.ran = true;
    seen.enabled = IsWindowEnabled(form->Handle());
    seen.findButton = form->TB_Find->GetEnabled() || form->TB_FindNext->GetEnabled();
    form->MMNewClick(nullptr);
    form->MMMergeClick(nullptr);
    bool canClose = true;
    form->FormCloseQuery(form, canClose);
    seen.closes = canClose;
    seen.book = form->Book;
  };
  SetTimer(nullptr, 0, 1, WhileBusyTimer);
  script.Answer(mrOk);
  WhenFormShows<TForm_Find>([](TForm_Find& f) {
    f.Combo_Text->SetText("nobody");
    f.Combo_TextChange(nullptr);
    wintest::Click(f.Button_Find->Handle());
  });
  form->MMFindClick(nullptr);
  WhileBusy() = nullptr;
  BusyNow() = nullptr;
  EXPECT_TRUE(seen.ran);
  EXPECT_FALSE(seen.enabled);
  EXPECT_FALSE(seen.findButton);
  EXPECT_FALSE(seen.closes);
  EXPECT_EQ(seen.book, before);
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text, "Pattern not found: \"nobody\"");
  EXPECT_TRUE(IsWindowEnabled(form->Handle()));
  EXPECT_TRUE(form->TB_Find->GetEnabled());
  EXPECT_EQ(script.Unexpected, 0);
}

// --- the shell's door and the import/export module --------------------------------

// The lines a recorder wrote so far; it may be writing meanwhile.
std::vector<std::string> LogLines(const std::string& name) {
  std::vector<std::string> result;
  std::string line;
  for (char c : wintest::ReadWholeFile(name)) {
    if (c == '\r') continue;
    if (c != '\n') {
      line += c;
      continue;
    }
    result.push_back(line);
    line.clear();
  }
  return result;
}

TEST_F(MainFind, TheFieldListsActionsHandEachTargetToTheShellAsOneArgument) {
  const std::string recorder = folder + "recorder.exe";
  ASSERT_TRUE(CopyFileA(wintest::HostPathToWindows(SUITE_EXE_SHELL_RECORDER).c_str(), recorder.c_str(), FALSE));
  testing::RegisterShellRecorder(recorder);
  const std::string notes = folder + "notes.txt", tool = folder + "tool.exe";
  for (const std::string& name : {notes, tool}) CloseHandle(CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr,
                                                                       CREATE_ALWAYS, 0, nullptr));
  struct Case {
    int field;
    std::string value, target;  // empty target: nothing opened
  };
  const std::vector<Case> cases = {
      {fiURL, "www.x.org/a", "http://www.x.org/a"},
      {fiURL, "https://x.org/?a=1&b=2", "https://x.org/?a=1&b=2"},
      {fiHomeEmail, "a@b.c", "mailto:a@b.c"},
      {fiOfficeEmail, "ftp://files.x.org/pub", "ftp://files.x.org/pub"},
      {fiFile, notes, notes},
      {fiFile, tool, ""},
  };
  {
    TEntryList list;
    for (const Case& c : cases) {
      TEntry* entry = NewEntry(list, "P" + std::to_string(&c - cases.data()), "Person");
      if (c.field == fiFile)
        entry->LinkedFile = c.value;
      else
        entry->Text[c.field] = c.value;
    }
    list.EntryTally = list.Count();
    ASSERT_EQ(list.SaveToFile(book), 0);
  }
  args = {book};
  Make();
  SetShellOpen(SystemShellOpen);
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TEntry* entry = form->Book->GetEntry(static_cast<int>(&c - cases.data()));
    for (TTreeExNode* node = form->TV->Items().GetFirstNode(); node; node = node->GetNext())
      if (reinterpret_cast<TEntry*>(node->Data()) == entry) form->TV->SetSelected(node);
    form->SelectionChanged();
    TListItem* row = nullptr;
    for (int i = 0; i < form->LV->Items()->Count(); ++i) {
      TListItem* item = form->LV->Items()->Item(i);
      if (item->SubItems()->Count() && (*item->SubItems())[0] == c.value) row = item;
    }
    ASSERT_NE(row, nullptr);
    form->LV->SetSelected(row);
    script.Requests.clear();
    // The confirmation, then for the program the question before it runs.
    script.Answer(mrYes);
    if (c.target.empty()) script.Answer(mrNo);
    form->ActivateListItem();
    wintest::PumpPending();
    ASSERT_EQ(script.Requests.size(), c.target.empty() ? 2u : 1u);
    EXPECT_EQ(script.Requests[0].Text, std::string("OK to perform the following action?\r") +
                                           FieldActionNames[FieldToAction(c.field)] + ": " + c.value);
    if (c.target.empty()) {
      EXPECT_NE(script.Requests[1].Text.find(tool), std::string::npos);
      continue;
    }
    expected.push_back(c.target);
    expected.push_back("--");
    ASSERT_TRUE(wintest::PumpUntil([&] { return LogLines(recorder + ".log").size() == expected.size(); }));
  }
  wintest::PumpPending();
  std::vector<std::string> lines = LogLines(recorder + ".log");
  // A file may come back in its short form.
  for (std::size_t i = 0; i < lines.size() && i < expected.size(); ++i)
    if (lines[i] != expected[i]) {
      char longName[MAX_PATH] = {};
      GetLongPathNameA(lines[i].c_str(), longName, MAX_PATH);
      if (*longName) lines[i] = longName;
    }
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(script.Unexpected, 0);
}

// The tabbed view's value label under the mouse stands out, offers its
// action only for numbers, addresses, pages and files, and a double click
// performs it.
TEST_F(MainFind, AValueLabelUnderTheMouseStandsOutAndADoubleClickPerformsItsAction) {
  const std::string recorder = folder + "recorder.exe";
  ASSERT_TRUE(CopyFileA(wintest::HostPathToWindows(SUITE_EXE_SHELL_RECORDER).c_str(), recorder.c_str(), FALSE));
  testing::RegisterShellRecorder(recorder);
  {
    TEntryList list;
    TEntry* ann = NewEntry(list, "Ann", "Archer");
    ann->Text[fiURL] = "www.x.org/a";
    ann->Text[fiHomeFax] = "555-9999";
    list.EntryTally = list.Count();
    ASSERT_EQ(list.SaveToFile(book), 0);
  }
  args = {book};
  Make();
  SetShellOpen(SystemShellOpen);
  form->MoveToFirstAddress();
  form->Pages->SetActivePage(form->Tab_Contact);
  auto valueLabel = [&](const std::string& name) {
    for (const auto& label : form->ValueLabels)
      if (label.Value->GetName() == name) return label;
    return TForm_Main::TValueLabel{};
  };
  auto at = [](TLabel* label) {
    return MAKELPARAM(label->GetLeft() + 3, label->GetTop() + 3);
  };
  const auto url = valueLabel("Label_URL"), fax = valueLabel("Label_HFax");
  ASSERT_NE(url.Value, nullptr);
  ASSERT_NE(fax.Value, nullptr);
  const HWND page = form->Tab_Contact->Handle();
  SendMessageA(page, WM_MOUSEMOVE, 0, at(url.Value));
  EXPECT_EQ(form->HotLabel, url.Value);
  EXPECT_EQ(url.Value->Font()->GetColor(), form->Chrome_Labels.FontHiColor);
  EXPECT_TRUE(url.Value->Font()->GetStyle().Contains(fsUnderline));
  EXPECT_TRUE(form->LMLabelActivate->GetEnabled());
  SendMessageA(page, WM_MOUSEMOVE, 0, at(fax.Value));
  EXPECT_EQ(form->HotLabel, fax.Value);
  EXPECT_EQ(url.Value->Font()->GetColor(), form->Chrome_Labels.FontColor) << "the last one goes back";
  EXPECT_FALSE(form->LMLabelActivate->GetEnabled()) << "a fax has no action";
  SendMessageA(page, WM_MOUSEMOVE, 0, at(fax.Caption));
  EXPECT_EQ(form->HotLabel, nullptr);
  SendMessageA(page, WM_MOUSEMOVE, 0, at(url.Value));
  form->LMLabelCopy->Click();
  EXPECT_EQ(Clipboard()->GetAsText(), "www.x.org/a");
  EXPECT_EQ(Panel(4), "Copied: www.x.org/a");

  script.Answer(mrYes);
  SendMessageA(page, WM_LBUTTONDBLCLK, MK_LBUTTON, at(url.Value));
  SendMessageA(page, WM_LBUTTONUP, 0, at(url.Value));
  ASSERT_TRUE(wintest::PumpUntil([&] { return LogLines(recorder + ".log").size() == 2; }));
  EXPECT_EQ(LogLines(recorder + ".log"), (std::vector<std::string>{"http://www.x.org/a", "--"}));
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text, std::string("OK to perform the following action?\r") + FieldActionNames[5] +
                                         ": www.x.org/a");
  EXPECT_EQ(script.Unexpected, 0);
}

TEST_F(MainFind, ImportAndExportStartTheModuleWithTheBookAndItsSwitchesThenTheWindowCloses) {
  const std::string module = folder + "dlrport.exe";
  ASSERT_TRUE(CopyFileA(wintest::HostPathToWindows(SUITE_EXE_PORT_RECORDER).c_str(), module.c_str(), FALSE));
  const std::string spaced = folder + "My Books\\";
  std::filesystem::create_directories(spaced);
  book = spaced + "home.dlr";
  ASSERT_TRUE(WriteFindBook(book));
  SetShellRun(SystemShellRun);
  struct Case {
    const char* menu;
    bool shift;
    std::string parameters;
  };
  const Case cases[] = {
      {"&Export...", true, "\"" + book + "\" /export /restart /ini"},
      {"&Import...", true, "\"" + book + "\" /import /restart"},
      {"&Export...", false, "\"" + book + "\" /export /restart"},
  };
  std::size_t runs = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    args = {book};
    Make();
    EXPECT_TRUE(form->MMImport->GetEnabled());
    script.Requests.clear();
    script.Answer(mrOk);  // "Dialora will now close..."
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = c.shift ? 0x80 : 0;
    SetKeyboardState(keys);
    if (std::string(c.menu) == "&Import...")
      form->MMImportClick(nullptr);
    else
      form->MMExportClick(nullptr);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    ASSERT_EQ(script.Requests.size(), 1u);
    EXPECT_EQ(script.Requests[0].Text, std::string("Dialora will now close. It will be restarted after you have "
                                                   "closed the ") +
                                           (std::string(c.menu) == "&Import..." ? "Importer" : "Exporter") +
                                           " module.");
    ++runs;
    std::vector<std::string> lines;
    ASSERT_TRUE(wintest::PumpUntil([&] { return (lines = LogLines(module + ".log")).size() == runs; }));
    // The module's own path comes first, as the shell puts it.
    const std::string line = AnsiLowerCase(lines.back());
    ASSERT_GE(line.size(), c.parameters.size());
    EXPECT_EQ(line.substr(line.size() - c.parameters.size()), AnsiLowerCase(c.parameters));
    EXPECT_NE(line.find("dlrport.exe"), std::string::npos);
    EXPECT_FALSE(form->Showing()) << "the address book closed for the module";
    delete form;
    form = nullptr;
  }

  EXPECT_EQ(script.Unexpected, 0);
}

TEST_F(MainFind, TheDebugBoxAboutAndHelpCommandsAnswerFromTheMenus) {
  ASSERT_TRUE(WriteFindBook(book));
  args = {book, "/debug"};
  Make();
  script.Answer(mrOk);
  ASSERT_TRUE(wintest::ChooseMenuItem(form->Handle(), {"DEBUG IS ON"}));
  ASSERT_TRUE(wintest::PumpUntil([&] { return script.Pending() == 0; }));
  ASSERT_EQ(script.Requests.size(), 1u);
  const std::string& text = script.Requests[0].Text;
  EXPECT_EQ(text.rfind("Entries modified : No\rFileBusy : No\rFile: " + form->Book->FileName + "\rEntries: 3\r", 0),
            0u)
      << text;
  EXPECT_EQ(text.substr(text.size() - 15), "\r(Log disabled)");
  bool about = false;
  WhenFormShows<TAboutBox>([&](TAboutBox& box) {
    about = box.GetCaption() == "About Dialora";
    box.Close();
  });
  ASSERT_TRUE(wintest::ChooseMenuItem(form->Handle(), {"Help", "About"}));
  ASSERT_TRUE(wintest::PumpUntil([&] { return about; }));
  EXPECT_EQ(script.Unexpected, 0);
}

// Switching Auto Save on saves a named, writable book's changes at once.
TEST_F(MainFind, AutoSaveSwitchedOnSavesTheChangesOfAWritableBookAtOnce) {
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly);
    ASSERT_TRUE(WriteFindBook(book));
    args = {book};
    Make();
    form->Book->ReadOnly = readOnly;
    form->MMAutoSave->Click();
    EXPECT_FALSE(form->ABOptions.AutoSave);
    EXPECT_FALSE(form->MMAutoSave->GetChecked());
    form->MoveToFirstAddress();
    form->DeleteEntry(false);
    ASSERT_TRUE(form->Book->IsModified);
    form->MMAutoSave->Click();
    EXPECT_TRUE(form->MMAutoSave->GetChecked());
    TEntryList saved;
    saved.LoadFromFile(book);
    EXPECT_EQ(saved.Count(), readOnly ? 3 : 2);
    EXPECT_EQ(form->Book->IsModified, readOnly);
    form->Book->SetModified(false);
    delete form;
    form = nullptr;
  }
  EXPECT_EQ(script.Unexpected, 0);
}

TEST_F(MainFind, TheWindowClassIsTheOneOtherProgramsLookFor) {
  Make();
  EXPECT_EQ(wintest::WindowClass(form->Handle()), "Dialora10");
}

}  // namespace
}  // namespace dialora
