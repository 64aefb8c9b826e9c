// The main window in this process: made as the program makes it, in a folder
// of its own standing in for the program's, with the questions and file
// dialogs answered by a script and the keys sent as the user presses them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <classlib/Clipbrd.h>
#include <classlib/IniFiles.h>
#include <classlib/Registry.h>
#include <classlib/SysUtils.h>

#include "ab_CategoryObj.h"
#include "ab_Chest.h"
#include "InstanceManager.h"
#include "ab_Main.h"
#include "MainWindowSetUp.h"
#include "gen_misc.h"
#include "wintest.h"
#include "BookFixture.h"
#include "FormStep.h"
#include "ab_AddQI.h"

namespace dialora {
namespace {

using namespace classlib;

std::string& TrayHint() {
  static std::string hint;
  return hint;
}
// Sees each request to the shell, for a test that asks when one came.
std::function<void(DWORD message)>& TrayWatch() {
  static std::function<void(DWORD)> watch;
  return watch;
}

class MainWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The notification-area icon stays with the test: the shell shows none.
    testing::PrepareMainWindowSuite([](DWORD message, NOTIFYICONDATAA* data) {
      if (message != NIM_DELETE) TrayHint() = data->szTip;
      if (TrayWatch()) TrayWatch()(message);
      return TRUE;
    });
  }

  void SetUp() override {
    folder = testing::FreshProgramFolder("dlrmain");
    args.clear();
    MainArguments = [this] { return args; };
    book = folder + "book.dlr";
  }
  void TearDown() override {
    delete form;
    form = nullptr;
    DriveTypeOf = [](const std::string& root) { return GetDriveTypeA(root.c_str()); };
    // A language file changes the process's field and label tables.
    InitFieldTables();
    LocTabs = FactoryLocTabs;
    LocLabels = FactoryLocLabels;
    std::filesystem::remove_all(folder);
  }

  void WriteBook(const std::string& name) { ASSERT_TRUE(testing::WriteFixtureBook(name, true)); }
  void WriteSettings(const std::string& text) {
    TStringList lines;
    lines.SetText(text);
    lines.SaveToFile(folder + "dialora.ini");
  }
  // The window made, not yet shown.
  void Create(bool tipAtStart = false) {
    form = new TForm_Main(Application);
    form->TipAtFirstActivation = tipAtStart;
    form->FinishCreate();
  }
  void Make(bool tipAtStart = false) {
    Create(tipAtStart);
    form->Show();
    ASSERT_TRUE(wintest::PumpUntil([&] { return form->Showing(); }));
    wintest::PumpPending();
  }
  std::string Panel(int i) { return form->StatusBar->Panels()->Items(i)->GetText(); }
  // The field list as rows of caption and text.
  std::vector<std::pair<std::string, std::string>> Rows() {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 0; i < form->LV->Items()->Count(); ++i) {
      TListItem* item = form->LV->Items()->Item(i);
      rows.emplace_back(item->GetCaption(), item->SubItems()->Count() ? (*item->SubItems())[0] : "");
    }
    return rows;
  }
  TTreeExNode* NodeWithText(const std::string& text) {
    for (TTreeExNode* node = form->TV->Items().GetFirstNode(); node; node = node->GetNext())
      if (node->Text() == text) return node;
    return nullptr;
  }
  std::string Bytes(const std::string& name) { return wintest::ReadWholeFile(name); }

  std::string folder, book;
  std::vector<std::string> args;
  TPromptScript script;
  TForm_Main* form = nullptr;
};

using testing::WithoutModified;

TEST(IndexLetter, NamesStandUnderTheirLetterOrTheAtSign) {
  struct Case {
    std::string name;
    char letter;
  };
  const Case cases[] = {
      {"", '@'},      {"1abc", '@'}, {"\xE9mile", '@'}, {"\xE4nne", '@'},
      {"\xB3od", 'L'}, {"bob", 'B'},  {"Zeta", 'Z'},     {"@home", '@'},
  };
  for (const Case& c : cases) EXPECT_EQ(IndexLetterOf(c.name), c.letter) << c.name;
}

TEST_F(MainWindow, CommandLineSetsSwitchesAndListsWhatItCannotUse) {
  const std::string other = folder + "elsewhere\\";
  std::filesystem::create_directories(other);
  args = {"-MIN", "/Debug", "-foo", "notes.txt", other + "My.ini", "/nro"};
  script.Answer(mrOk);
  Make();
  ASSERT_GE(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text, "Invalid command-line parameters found:\r-foo\rInvalid file: notes.txt");
  EXPECT_EQ(script.Unexpected, 0);
  EXPECT_TRUE(form->Flags.Min);
  EXPECT_TRUE(form->Flags.Debug);
  EXPECT_TRUE(form->Flags.NoSave);  // implied by nro
  // The categories and icons follow a settings file named elsewhere.
  EXPECT_EQ(AnsiLowerCase(form->CategoriesFileName), AnsiLowerCase(other + "my.ctg"));
  EXPECT_EQ(AnsiLowerCase(form->IconFileName), AnsiLowerCase(other + "my.icn"));
  EXPECT_EQ(form->GetCaption(), "Dialora 1.2 - (untitled)");
}

TEST_F(MainWindow, TreeHoldsLettersAddressesAndLinks) {
  WriteBook(book);
  args = {book};
  Make();
  EXPECT_EQ(form->GetCaption(), "Dialora 1.2 - book.dlr");
  TTreeExNode* at = form->FindIndexNode('@');
  ASSERT_NE(at, nullptr);
  ASSERT_EQ(at->Count(), 1);
  EXPECT_EQ(at->Item(0)->Text(), "__no data!__");
  TTreeExNode* own = NodeWithText("bob Brown");
  TTreeExNode* link = NodeWithText("Zeta >");
  ASSERT_NE(own, nullptr);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(own->Parent()->Text(), "B");
  EXPECT_EQ(link->Parent()->Text(), "Z");
  EXPECT_EQ(link->OverlayIndex(), 0);
  EXPECT_EQ(own->OverlayIndex(), -1);
  EXPECT_EQ(own->Data(), link->Data());
  EXPECT_TRUE(own->Font().Style & 1);
  EXPECT_TRUE(link->Font().Style & 1);
  EXPECT_EQ(form->FindIndexNode('A')->Item(0)->ImageIndex(), CategoryImageOffset);

  // Either node shows the same address.
  form->TV->SetSelected(link);
  wintest::PumpPending();
  form->SelectionChanged();
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, std::string>>{
                        {FieldNames[fiFirstName], "bob"}, {FieldNames[fiLastName], "Brown"},
                        {FieldNames[FieldIndexOfCode("CA")], CategoryList->GetCategoryName(0)}}));
}

TEST_F(MainWindow, FieldListFollowsTheBlankAndFieldOrderSettings) {
  WriteBook(book);
  args = {book};
  Make();
  form->TV->SetSelected(NodeWithText("Ann Archer"));
  form->SelectionChanged();
  const std::size_t filled = Rows().size();
  EXPECT_EQ(form->Memo_LV->Lines()->GetText(), "likes tea\r\n");
  form->ABOptions.HideBlankFields = false;
  form->SelectionChanged();
  const std::size_t all = Rows().size();
  EXPECT_GT(all, filled);
  for (auto [caption, text] : Rows()) EXPECT_NE(caption, FieldNames[FieldIndexOfCode("ME")]);

  // A field written in lower case in the book's order is hidden; the
  // factory order shows it again.
  std::string order = form->Book->FieldOrder;
  const std::size_t nl = order.find("NL");
  ASSERT_NE(nl, std::string::npos);
  order.replace(nl, 2, "nl");
  form->Book->SetFieldOrder(order);
  form->SelectionChanged();
  EXPECT_EQ(Rows().size(), all - 1);
  form->ABOptions.IgnoreFieldSet = true;
  form->SelectionChanged();
  EXPECT_EQ(Rows().size(), all);

  // A letter node shows nothing and leaves the address commands off.
  form->TV->SetSelected(form->FindIndexNode('Q'));
  form->SelectionChanged();
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(Panel(3), "");
  EXPECT_EQ(Panel(4), "");
  EXPECT_FALSE(form->MMEditEntry->GetEnabled());
  EXPECT_FALSE(form->MMDeleteentry->GetEnabled());
}

TEST_F(MainWindow, DeletingAndClosingAsksToSave) {
  WriteBook(book);
  const std::string before = Bytes(book);
  WriteSettings("[ABOptions]\r\nAutoSave=0\r\n");
  args = {book};
  Make();
  form->TV->SetSelected(NodeWithText("Ann Archer"));
  form->SelectionChanged();
  script.Answer(mrYes);
  form->TV->SetFocus();
  wintest::PressKey(form->Handle(), VK_DELETE, wintest::kControl);
  wintest::PumpPending();
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text, "OK to delete entry for \"Ann Archer\"?");
  EXPECT_EQ(form->Book->Count(), 2);
  EXPECT_EQ(NodeWithText("Ann Archer"), nullptr);
  EXPECT_EQ(Panel(2), " MOD");
  EXPECT_EQ(Panel(1), " 2");
  // (The notice in the last panel gives way to the hint of whatever the
  // shared pointer rests on, so it is not read here.)

  // Cancel keeps the window; No closes it without saving.
  script.Answer(mrCancel).Answer(mrNo);
  EXPECT_FALSE(form->CloseQuery());
  EXPECT_TRUE(form->CloseQuery());
  ASSERT_EQ(script.Requests.size(), 3u);
  EXPECT_EQ(script.Requests[1].Text,
            "Save address book before continuing? If you answer No, you will lose all changes made since last save.");
  EXPECT_EQ(Bytes(book), before);
}

// The import/export module's close message takes the usual way out: with
// automatic saving on, the changed book is saved without a question.
TEST_F(MainWindow, CloseMessageOfTheImportModuleSavesTheBook) {
  WriteBook(book);
  args = {book};
  Make();
  form->TV->SetSelected(NodeWithText("Ann Archer"));
  form->DeleteEntry(false);
  ASSERT_TRUE(form->Book->IsModified);
  SendMessageA(form->Handle(), 0x1000, 0, 0);
  wintest::PumpPending();
  EXPECT_EQ(script.Unexpected, 0);
  TEntryList saved;
  ASSERT_EQ(saved.LoadFromFile(book), 0);
  EXPECT_EQ(saved.Count(), 2);
}

TEST_F(MainWindow, SaveAsWritesTheSameBookApartFromItsTimeOfChange) {
  WriteBook(book);
  const std::string before = Bytes(book);
  args = {book};
  Make();
  const std::string copy = folder + "copy.dlr";
  script.AnswerFiles({copy});
  form->MMSaveasClick(nullptr);
  EXPECT_EQ(script.Unexpected, 0);
  EXPECT_EQ(WithoutModified(Bytes(copy)), WithoutModified(before));
  EXPECT_EQ(form->GetCaption(), "Dialora 1.2 - copy.dlr");
  EXPECT_EQ(AnsiLowerCase(form->ABOptions.LastFile), AnsiLowerCase(copy));
}

TEST_F(MainWindow, SaveNamesAndBacksUp) {
  Make();
  // An empty book is saved only on Yes.
  script.Answer(mrNo);
  EXPECT_EQ(form->SaveAddressBook(folder + "empty.dlr"), 0);
  EXPECT_FALSE(FileExists(folder + "empty.dlr"));
  form->Book->AddEntry(new TEntry);

  struct Case {
    std::string given, written;
    bool extAppend;
    std::string backup;
  };
  const Case cases[] = {
      {folder + "home", folder + "home.dlr", false, ""},
      {folder + "home.dlr", folder + "home.dlr", false, folder + "home.bak"},
      {folder + "home.dlr", folder + "home.dlr", true, folder + "home.dlr.bak"},
      {folder + "a.txt", folder + "a.txt", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    form->ABOptions.BackupExtAppend = c.extAppend;
    const std::string old = FileExists(c.written) ? Bytes(c.written) : "";
    EXPECT_EQ(form->SaveAddressBook(c.given), 0);
    EXPECT_TRUE(FileExists(c.written));
    if (!c.backup.empty()) {
      EXPECT_EQ(Bytes(c.backup), old);
    }
  }
  EXPECT_EQ(script.Unexpected, 0);
}

TEST_F(MainWindow, BooksOnReadOnlyDrivesOpenReadOnly) {
  WriteBook(book);
  struct Case {
    UINT type;
    bool floppy, network;
    const char* kind;
  };
  const Case cases[] = {
      {DRIVE_CDROM, false, false, " CD-ROM "},
      {DRIVE_REMOVABLE, true, false, " diskette "},
      {DRIVE_REMOTE, false, true, " network "},
      {DRIVE_RAMDISK, false, false, " RAM "},
      {DRIVE_REMOVABLE, false, false, nullptr},
      {DRIVE_FIXED, false, false, nullptr},
  };
  Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    DriveTypeOf = [&](const std::string& root) {
      EXPECT_EQ(root, ExtractFileDrive(book) + "\\");
      return c.type;
    };
    form->ABOptions.OpenFloppyReadOnly = c.floppy;
    form->ABOptions.OpenNetworkReadOnly = c.network;
    const std::size_t asked = script.Requests.size();
    if (c.kind) script.Answer(mrOk);
    EXPECT_EQ(form->OpenAddressBook(book), 0);
    EXPECT_EQ(form->Book->ReadOnly, c.kind != nullptr);
    if (!c.kind) {
      EXPECT_EQ(script.Requests.size(), asked);
      EXPECT_EQ(Panel(3), "");
      continue;
    }
    ASSERT_EQ(script.Requests.size(), asked + 1);
    EXPECT_EQ(script.Requests.back().Text,
              "Address book \"book.dlr\" was opened in Read-Only mode, because it resides on a " + std::string(c.kind) +
                  " drive \"" + ExtractFileDrive(book) + "\".");
    EXPECT_EQ(form->GetCaption(), "Dialora 1.2 - [book.dlr]");
    EXPECT_EQ(Panel(3), " RO");
  }
  // A read-only book is not saved under its name; Save As may save it.
  DriveTypeOf = [](const std::string&) { return UINT(DRIVE_CDROM); };
  script.Answer(mrOk);
  form->OpenAddressBook(book);
  script.Answer(mrOk);
  EXPECT_EQ(form->SaveAddressBook(book), -1);
  EXPECT_EQ(script.Requests.back().Text,
            "Cannot save address book \"" + book +
                "\", because it was opened in Read-Only mode. Choose \"Save as...\" from the File menu to save the "
                "file with a different name.");
  script.AnswerFiles({folder + "copy.dlr"});
  EXPECT_EQ(form->SaveAddressBook(""), 0);
  EXPECT_TRUE(FileExists(folder + "copy.dlr"));
  EXPECT_EQ(script.Unexpected, 0);
}

TEST_F(MainWindow, ABookThatCannotBeOpenedLeavesAnUnnamedBook) {
  Make();
  script.Answer(mrOk);
  EXPECT_EQ(form->OpenAddressBook(folder + "missing.dlr"), -1);
  EXPECT_EQ(script.Requests.back().Text, "Cannot load address book: " + folder + "missing.dlr\rFile not found.");

  TStringList bad;
  bad.Add("this is no address book");
  bad.SaveToFile(book);
  script.Answer(mrOk);
  EXPECT_EQ(form->OpenAddressBook(book), 2);
  EXPECT_EQ(Panel(4), " Address book COULD NOT be opened.");
  EXPECT_EQ(form->GetCaption(), "Dialora 1.2 - ");
  EXPECT_EQ(Panel(0), " ");
  EXPECT_EQ(Bytes(book), "this is no address book\r\n");
}

TEST_F(MainWindow, SettingsFileRoundTripInItsKeyOrder) {
  WriteSettings(
      "[ABOptions]\r\nLinkMarker=\" ->\"\r\nHotKey=no such key words\r\nLastVersion=1.10\r\n"
      "[Chrome_Tabs]\r\nBGColor=notacolour\r\n"
      "[Chrome_Main]\r\nBGColor=clRed\r\nFontStyle=\r\n");
  script.Answer(mrOk);
  Make();
  // An older version is greeted once.
  ASSERT_GE(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text,
            "You seem to have upgraded Dialora from version 1.10 to 1.2.\rPlease look at the file \"history.txt\" in "
            "\"\\doc\" subdirectory to read about the latest changes and additions. Thank you.");
  EXPECT_TRUE(form->ABOptions.TipOfTheDay);
  EXPECT_EQ(form->ABOptions.LinkMarker, " ->");
  EXPECT_EQ(form->ABOptions.HotKey, 0);
  EXPECT_EQ(form->Chrome_Tabs.BGColor, clBtnFace);
  EXPECT_EQ(form->Chrome_Tabs.FontColor, clWindowText);
  EXPECT_EQ(form->Chrome_Main.BGColor, clRed);

  DeleteFileA((folder + "dialora.ini").c_str());
  form->SaveOptions();
  TStringList lines;
  lines.LoadFromFile(folder + "dialora.ini");
  std::vector<std::string> keys;
  bool inAB = false;
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string& line = lines[i];
    if (!line.empty() && line[0] == '[') inAB = line == "[ABOptions]";
    else if (inAB && line.find('=') != std::string::npos) keys.push_back(line.substr(0, line.find('=')));
  }
  ASSERT_EQ(keys.size(), 79u);
  const auto at = [&](const char* key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
  EXPECT_EQ(at("LinkMarker") + 1, at("LastVersion"));
  EXPECT_EQ(std::vector<std::string>(keys.end() - 8, keys.end()),
            (std::vector<std::string>{"HideBlankFields", "HiLabels", "UserFieldSet", "TVShowHint", "TVSortType",
                                      "ShowIndexToolbar", "ShowCategoryImg", "ShowMainToolbar"}));
  TIniFile ini(folder + "dialora.ini");
  EXPECT_EQ(ini.ReadString("ABOptions", "LinkMarker", ""), " ->");
  EXPECT_EQ(ini.ReadString("ABOptions", "LastVersion", ""), "1.2");
  EXPECT_EQ(ini.ReadString("ModemOptions", "ComPort", ""), "COM2");
  EXPECT_EQ(ini.ReadString("FindOptions", "Text", "none"), "none");
  for (const char* section : {"Chrome_Main", "Chrome_Labels", "Chrome_Memo", "Chrome_Tabs"})
    EXPECT_TRUE(ini.SectionExists(section)) << section;
}

// Another program rewrites the open book: the next activation offers to read
// it again; No keeps this copy and marks it changed, and a book deleted
// outside is marked changed so that it is written again.
TEST_F(MainWindow, ChangesByAnotherProgramAreOfferedForReloading) {
  WriteBook(book);
  WriteSettings("[ABOptions]\r\nAutoSave=0\r\n");
  args = {book};
  Make();
  EXPECT_EQ(Panel(2), " Saved");
  Sleep(1100);  // a time stamp of its own
  {
    TEntryList other;
    ASSERT_EQ(other.LoadFromFile(book), 0);
    other.AddEntry(new TEntry);
    ASSERT_EQ(other.SaveToFile(book), 0);
  }
  form->CheckFileChanged();
  EXPECT_TRUE(form->ReloadPending);
  script.Answer(mrNo);
  SendMessageA(form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text,
            "Another application has modified the addressbook file " + AnsiLowerCase(book) +
                ". Reload the file from disk?");  // a book of the command line is named in lower case
  EXPECT_FALSE(form->ReloadPending);
  EXPECT_EQ(form->Book->Count(), 3);
  EXPECT_EQ(Panel(2), " MOD");

  // Yes reads the other program's book.
  Sleep(1100);
  {
    TEntryList other;
    ASSERT_EQ(other.LoadFromFile(book), 0);
    other.AddEntry(new TEntry);
    ASSERT_EQ(other.SaveToFile(book), 0);
  }
  form->CheckFileChanged();
  script.Answer(mrYes);
  SendMessageA(form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(form->Book->Count(), 5);
  EXPECT_FALSE(form->Book->IsModified);

  DeleteFileA(book.c_str());
  form->CheckFileChanged();
  EXPECT_TRUE(form->Book->IsModified);
  EXPECT_FALSE(form->ReloadPending);
}

// Losing the focus saves a changed book with a name; an unnamed one never.
TEST_F(MainWindow, DeactivationSavesANamedChangedBook) {
  WriteBook(book);
  args = {book};
  Make();
  form->TV->SetSelected(NodeWithText("Ann Archer"));
  form->DeleteEntry(false);
  form->AutoSaveCheck(nullptr);
  EXPECT_FALSE(form->Book->IsModified);
  TEntryList saved;
  ASSERT_EQ(saved.LoadFromFile(book), 0);
  EXPECT_EQ(saved.Count(), 2);

  script.Answer(mrNo);  // no save of the new book now
  form->ABOptions.AutoSave = false;
  form->NewAddressBook();
  form->ABOptions.AutoSave = true;
  form->Book->AddEntry(new TEntry);
  form->Book->SetModified(true);
  form->AutoSaveCheck(nullptr);
  EXPECT_TRUE(form->Book->IsModified);
  EXPECT_EQ(script.Unexpected, 0);
}

TEST_F(MainWindow, ALockedAddressIsNotDeleted) {
  TEntryList list;
  auto* locked = new TEntry;
  locked->Text[fiFirstName] = "Lena";
  locked->Text[fiLastName] = "Lock";
  locked->Locked = true;
  list.AddEntry(locked);
  list.EntryTally = 1;
  ASSERT_EQ(list.SaveToFile(book), 0);
  args = {book};
  Make();
  form->TV->SetSelected(NodeWithText("Lena Lock"));
  form->SelectionChanged();
  EXPECT_EQ(Panel(4), " Locked");
  script.Answer(mrOk);
  form->DeleteEntry(true);
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text,
            "\"Lena Lock\"\r\rThis address is LOCKED and cannot be deleted.\r(Unlock the address first.)");
  EXPECT_EQ(form->Book->Count(), 1);
  EXPECT_FALSE(form->Book->IsModified);
}

// The index bar: letters without addresses are grey, a click on a letter
// goes to its first address.
TEST_F(MainWindow, IndexButtonsGoToTheirLetter) {
  WriteBook(book);
  args = {book};
  Make();
  auto button = [&](const std::string& caption) -> TToolbarButton* {
    for (int i = 0; i < form->ToolBar_IDX->ControlCount(); ++i)
      if (auto* b = dynamic_cast<TToolbarButton*>(form->ToolBar_IDX->Controls(i)); b && b->GetCaption() == caption)
        return b;
    return nullptr;
  };
  ASSERT_NE(button("Q"), nullptr);
  EXPECT_FALSE(button("Q")->GetEnabled());
  EXPECT_TRUE(button("B")->GetEnabled());
  EXPECT_TRUE(button("Z")->GetEnabled());  // bob's link stands there
  EXPECT_TRUE(button("@")->GetEnabled());
  TToolbarButton* b = button("B");
  const POINT at{b->GetLeft() + b->GetWidth() / 2, b->GetTop() + b->GetHeight() / 2};
  wintest::ClickAt(form->ToolBar_IDX->Handle(), at);
  wintest::PumpUntil([&] { return form->TV->GetSelected() && form->TV->GetSelected()->Text() == "bob Brown"; });
  ASSERT_NE(form->TV->GetSelected(), nullptr);
  EXPECT_EQ(form->TV->GetSelected()->Text(), "bob Brown");
  form->ABOptions.GrayIndexBtns = false;
  form->UpdateIndexButtons();
  EXPECT_TRUE(button("Q")->GetEnabled());
}

// The whole address goes to the clipboard line by line, each line ending in
// a carriage return alone.
TEST_F(MainWindow, CopyPutsTheWholeAddressOnTheClipboard) {
  TEntryList list;
  auto* doctor = new TEntry;
  doctor->Text[fiTitle] = "Dr.";
  doctor->Text[fiFirstName] = "Ann";
  doctor->Text[fiHomePhone] = "555-1";
  doctor->Text[fiHomeCity] = "Bonn";
  doctor->Text[fiHomeZip] = "53111";
  doctor->Text[fiNote] = "friend";
  list.AddEntry(doctor);
  auto* firm = new TEntry;
  firm->Text[FieldIndexOfCode("CO")] = "Acme";
  firm->DisplayBy = 2;
  list.AddEntry(firm);
  list.EntryTally = 2;
  ASSERT_EQ(list.SaveToFile(book), 0);
  args = {book};
  Make();
  struct Case {
    const char* node;
    std::string text;
  };
  const Case cases[] = {
      {"Ann", "Dr. Ann \rBonn 53111\r" + FieldNames[fiHomePhone] + ": 555-1\r\rfriend\r"},
      {"Acme", "Acme\r\r\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    TTreeExNode* node = NodeWithText(c.node);
    ASSERT_NE(node, nullptr);
    form->TV->SetSelected(node);
    form->TV->SetFocus();
    wintest::PumpPending();
    ASSERT_EQ(form->FocusedPanel, form->TV);
    form->CopyToClipboard();
    EXPECT_EQ(Clipboard()->GetAsText(), c.text);
    EXPECT_EQ(Panel(4), "Copied ALL account information");
  }
  // From the field list, the selected rows; with nothing focused, nothing.
  form->LV->SetFocus();
  wintest::PumpPending();
  ASSERT_EQ(form->FocusedPanel, form->LV);
  form->CopyToClipboard();
  EXPECT_EQ(Clipboard()->GetAsText(), "Acme\r");
  EXPECT_EQ(Panel(4), "Copied selected field(s)");
  form->FocusedPanel = nullptr;
  form->CopyToClipboard();
  EXPECT_EQ(Panel(4), "Nothing to copy!");
}

TEST_F(MainWindow, LinksAreSetJumpedAndCleared) {
  WriteBook(book);
  args = {book};
  Make();
  form->TV->SetSelected(NodeWithText("Ann Archer"));
  // A link equal to the name itself is refused.
  script.Answer(mrOk, "Ann Archer").Answer(mrOk);
  form->EditShortcutLink();
  ASSERT_EQ(script.Requests.size(), 2u);
  EXPECT_EQ(script.Requests[0].Caption, "Link to: Ann Archer");
  EXPECT_EQ(script.Requests[1].Text, "Link name was blank or identical with current entry text.\rLink was not added.");
  EXPECT_FALSE(form->Book->IsModified);

  script.Answer(mrOk, "Queen");
  form->EditShortcutLink();
  TTreeExNode* link = NodeWithText("Queen >");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(form->TV->GetSelected(), link);
  EXPECT_TRUE(form->Book->IsModified);
  form->JumpToLink();
  EXPECT_EQ(form->TV->GetSelected()->Text(), "Ann Archer");
  form->JumpToLink();
  EXPECT_EQ(form->TV->GetSelected()->Text(), "Queen >");

  script.Then([](const TPromptRequest&) {
    TPromptAnswer emptied;  // the user clears the box
    emptied.Result = mrOk;
    return emptied;
  });
  form->EditShortcutLink();
  EXPECT_EQ(NodeWithText("Queen >"), nullptr);
  EXPECT_EQ(form->TV->GetSelected()->Text(), "Ann Archer");
  EXPECT_EQ(Panel(4), "Existing link was deleted.");
  script.Answer(mrOk);
  form->JumpToLink();
  EXPECT_EQ(script.Requests.back().Text, "This entry does not have a link assigned.");
  EXPECT_EQ(script.Unexpected, 0);
}

TEST_F(MainWindow, NextAndPreviousStopAtTheEnds) {
  WriteBook(book);
  args = {book};
  Make();
  form->MoveToFirstAddress();
  EXPECT_EQ(form->TV->GetSelected()->Text(), "__no data!__");
  form->MoveToAddress(false);
  EXPECT_EQ(form->TV->GetSelected()->Text(), "__no data!__");
  for (int i = 0; i < 5; ++i) form->MoveToAddress(true);
  EXPECT_EQ(form->TV->GetSelected()->Text(), "Zeta >");
  // Ctrl+Alt and a letter go to that letter.
  form->TV->SetFocus();
  wintest::PressKey(form->TV->Handle(), 'B', wintest::kControl | wintest::kAlt);
  EXPECT_EQ(form->TV->GetSelected()->Text(), "bob Brown");
}

// An opened book joins the recent files in the File menu (kept in the ".mru"
// file here), and choosing it there opens it again.
TEST_F(MainWindow, RecentFilesReopenABook) {
  WriteBook(book);
  WriteSettings("[ABOptions]\r\nNoRegistry=1\r\n");
  args = {book};
  Make();
  ASSERT_EQ(form->MRU->Items().Count(), 1);
  EXPECT_EQ(AnsiLowerCase(form->MRU->Items()[0]), AnsiLowerCase(book));
  script.Answer(mrNo);  // no save of the new book now
  form->NewAddressBook();
  EXPECT_EQ(form->GetCaption(), "Dialora 1.2 - (untitled)");
  TMenuItem* file = form->MMSepMRU->Parent();
  TMenuItem* recent = nullptr;
  for (int i = 0; i < file->Count(); ++i)
    if (file->Items(i)->GetCaption() == "Recent Files") recent = file->Items(i);
  ASSERT_NE(recent, nullptr);
  auto* first = dynamic_cast<TMRUMenuItem*>(recent->Items(0));
  ASSERT_NE(first, nullptr);
  first->Click();
  EXPECT_TRUE(wintest::PumpUntil([&] { return form->GetCaption() == "Dialora 1.2 - book.dlr"; }));
  delete form;
  form = nullptr;
  TIniFile mru(folder + "dialora.mru");
  EXPECT_EQ(AnsiLowerCase(mru.ReadString("MRU", "F0", "")), AnsiLowerCase(book));
}

// A later copy's command line: its program is skipped, then switches, and
// the first other word is the book; the open book itself is only reverted
// on Yes.
TEST_F(MainWindow, ACommandLineHandedOverOpensItsBook) {
  WriteBook(book);
  const std::string other = folder + "other book.dlr";
  WriteBook(other);
  // Another test's window taking the desktop would save the changed book on
  // the deactivation, and Revert would then find the change on disk.
  WriteSettings("[ABOptions]\r\nAutoSave=0\r\n");
  Make();
  form->OpenFromCommandLine("\"C:\\Program Files\\Dialora\\DIALORA.EXE\" -min \"" + other + "\"");
  EXPECT_EQ(form->GetCaption(), "Dialora 1.2 - other book.dlr");
  form->OpenFromCommandLine("dialora.exe /nso " + book);
  EXPECT_EQ(form->GetCaption(), "Dialora 1.2 - book.dlr");
  form->OpenFromCommandLine("C:\\PROG\\DIALORA -min");  // a program without ".exe", a switch: nothing
  form->OpenFromCommandLine("dialora.exe -min");
  EXPECT_EQ(form->GetCaption(), "Dialora 1.2 - book.dlr");
  EXPECT_TRUE(script.Requests.empty());

  form->TV->SetSelected(NodeWithText("Ann Archer"));
  form->DeleteEntry(false);
  script.Answer(mrNo);
  form->OpenFromCommandLine("dialora.exe " + book);
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text, "Revert to last saved version of\r" + AnsiLowerCase(book) + "?");
  EXPECT_EQ(form->Book->Count(), 2);
  script.Answer(mrYes);
  form->OpenFromCommandLine("dialora.exe " + book);
  EXPECT_EQ(form->Book->Count(), 3);
  EXPECT_EQ(script.Unexpected, 0);
}

// The hand-over window passes a later copy's line on to the main window.
TEST_F(MainWindow, TheHandOverReachesTheMainWindow) {
  WriteBook(book);
  Make();
  ASSERT_TRUE(HandOverHandler);
  HandOverText = "dialora.exe " + book;
  HandOverHandler();
  EXPECT_EQ(form->GetCaption(), "Dialora 1.2 - book.dlr");
  delete form;
  form = nullptr;
  EXPECT_FALSE(HandOverHandler);
}

// The book file type is made to open with the program, its path quoted;
// with the question on, No leaves the registry alone. The question comes
// once the window shows, not before its first paint.
TEST_F(MainWindow, TheBookFileTypeOpensWithTheProgram) {
  WriteSettings("[ABOptions]\r\nAutoRegisterPrompt=1\r\n");
  {
    TRegistry reg;  // no association left by an earlier run
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    reg.DeleteKey("\\.dlr");
  }
  TStringList program;  // the paths compared are those of existing files
  program.Add("MZ");
  program.SaveToFile(folder + "dialora.exe");
  script.Answer(mrNo);
  Create();
  EXPECT_TRUE(script.Requests.empty());
  form->Show();
  ASSERT_TRUE(wintest::PumpUntil([&] { return script.Requests.size() == 1; }));
  EXPECT_TRUE(form->Showing());
  EXPECT_EQ(script.Requests[0].Text.rfind("Register Dialora data file type?\r\rCurrent association is: \r", 0), 0u);
  EXPECT_TRUE(form->NeedsRegistration);
  delete form;
  form = nullptr;
  WriteSettings("[ABOptions]\r\nAutoRegisterPrompt=0\r\n");
  Make();
  EXPECT_FALSE(form->NeedsRegistration);
  TRegistry reg;
  reg.SetRootKey(HKEY_CLASSES_ROOT);
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\.dlr\\shell\\open\\command"));
  EXPECT_EQ(reg.ReadString(""), "\"" + AnsiLowerCase(folder) + "dialora.exe\" \"%1\"");
  EXPECT_EQ(script.Requests.size(), 1u);
}

// A language file relabels the fields; a key it lacks keeps its caption.
// The default file holds every factory text, quoted.
TEST_F(MainWindow, LanguageFilesRelabelTheFields) {
  WriteBook(book);
  TStringList lng;
  lng.SetText("[Field names]\r\n" + FieldKeyNames[fiFirstName] + "=&Vorname\r\n[OtherLocalized]\r\nLink name=&Verweis\r\n");
  lng.SaveToFile(folder + "german.lng");
  WriteSettings("[ABOptions]\r\nLanguageFileUse=1\r\nLanguageFile=german.lng\r\n");
  args = {book};
  Make();
  EXPECT_TRUE(form->LanguageApplied);
  EXPECT_EQ(FieldNames[fiFirstName], "Vorname");
  EXPECT_EQ(FieldNames[fiLastName], FieldKeyNames[fiLastName]);
  EXPECT_EQ(LocLabels.LinkName, "&Verweis");
  form->TV->SetSelected(NodeWithText("Ann Archer"));
  form->SelectionChanged();
  EXPECT_EQ(Rows().at(0), (std::pair<std::string, std::string>{"Vorname", "Ann"}));

  InitFieldTables();
  form->SaveDefaultLanguageFile();
  EXPECT_EQ(script.Requests.back().Text, "Saved a default language file to \"" + folder + "default.lng\".");
  TStringList saved;
  saved.LoadFromFile(folder + "default.lng");
  EXPECT_NE(saved.IndexOf(FieldKeyNames[fiFirstName] + "=\"" + FieldCaptions[fiFirstName] + "\""), -1);
  EXPECT_NE(saved.IndexOf("Link name=\"&Link name\""), -1);
  EXPECT_NE(saved.IndexOf("Home address=\"Home address\""), -1);

  // A missing file is told and forgotten.
  delete form;
  form = nullptr;
  WriteSettings("[ABOptions]\r\nLanguageFileUse=1\r\nLanguageFile=none.lng\r\n");
  script.Answer(mrOk);
  Make();
  EXPECT_EQ(script.Requests.back().Text, "Language file \"" + folder + "none.lng\" not found.");
  EXPECT_TRUE(form->ABOptions.LanguageFile.empty());
}

// The icon in the notification area names the book; the shell gets it once
// the window shows, not before. Minimised, the program can be restored from
// its menu.
TEST_F(MainWindow, TheNotificationIconNamesTheBook) {
  WriteBook(book);
  args = {book};
  std::vector<bool> addedWhileShowing;
  TrayWatch() = [&](DWORD message) {
    if (message == NIM_ADD) addedWhileShowing.push_back(form && form->Showing());
  };
  Make();
  TrayWatch() = nullptr;
  EXPECT_EQ(addedWhileShowing, std::vector<bool>{true});
  EXPECT_TRUE(form->TrayIcon->GetActive());
  EXPECT_EQ(TrayHint(), "Dialora (book.dlr)");
  EXPECT_FALSE(form->TMRestore->GetEnabled());
  Application->Minimize();
  wintest::PumpPending();
  EXPECT_TRUE(form->TMRestore->GetEnabled());
  form->TMRestoreClick(nullptr);
  wintest::PumpPending();
  EXPECT_FALSE(Application->IsMinimized());
  EXPECT_FALSE(form->TMRestore->GetEnabled());
}

// The tabbed view shows the address on its pages; the stored page order is
// taken only when its six digits are valid and all different.
TEST_F(MainWindow, TabbedViewShowsTheAddressInItsPageOrder) {
  WriteBook(book);
  struct Case {
    const char* order;
    std::vector<std::string> first;  // the captions of the first pages
  };
  const Case cases[] = {
      {"543210", {"Memo", "Other", "Office Address"}},
      {"001234", {"General", "Contact Information", "Home Address"}},
      {"12345", {"General", "Contact Information", "Home Address"}},
      {"12345x", {"General", "Contact Information", "Home Address"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    WriteSettings(std::string("[ABOptions]\r\nTabbedView=1\r\nTabMainOrder=") + c.order + "\r\n");
    args = {book};
    Make();
    EXPECT_EQ(form->Notebook->GetPageIndex(), 1);
    EXPECT_TRUE(form->MMTabbedview->GetChecked());
    std::vector<std::string> first;
    for (int i = 0; i < 3; ++i) first.push_back(form->Pages->Pages(i)->GetCaption());
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(form->Pages->Pages(6)->GetCaption(), "Custom");
    delete form;
    form = nullptr;
  }
  WriteSettings("[ABOptions]\r\nTabMainOrder=543210\r\n");
  args = {book};
  Make();
  form->TV->SetSelected(NodeWithText("Ann Archer"));
  form->SelectionChanged();
  auto label = [&](const char* name) {
    for (const auto& l : form->ValueLabels)
      if (l.Value->GetName() == name) return l.Value->GetCaption();
    return std::string("?");
  };
  EXPECT_EQ(label("Label_NameFirst"), "Ann");
  EXPECT_EQ(label("Label_HPhone"), "555-1234");
  EXPECT_EQ(label("Label_Birthday"), "_None_");
  EXPECT_EQ(label("Label_Category"), CategoryList->GetCategoryName(0));
  EXPECT_EQ(form->Entry_Memo->Lines()->GetText(), "likes tea\r\n");
  form->MMTabbedviewClick(nullptr);
  EXPECT_EQ(form->Notebook->GetPageIndex(), 1);
  form->SaveTabOrder();
  EXPECT_EQ(form->ABOptions.TabMainOrder, "543210");
  form->TV->SetSelected(form->FindIndexNode('Q'));
  form->SelectionChanged();
  EXPECT_EQ(label("Label_NameFirst"), "");
}

// The window's place and the tree panel's width come back at the next start.
TEST_F(MainWindow, ThePanelSizesComeBack) {
  WriteSettings("[ABOptions]\r\nNoRegistry=1\r\n");
  Make();
  form->Panel_TV->SetWidth(240);
  delete form;
  form = nullptr;
  Make();
  EXPECT_EQ(form->Panel_TV->GetWidth(), 240);
  // And a tool bar moved to the left dock stays there.
  form->ToolBar_IDX->SetDockedTo(form->Dock_Left);
  delete form;
  form = nullptr;
  Make();
  EXPECT_EQ(form->ToolBar_IDX->GetDockedTo(), form->Dock_Left);
  EXPECT_EQ(form->ToolBar_Main->GetDockedTo(), form->Dock_Main);
}

// A damaged icon file is reported and the stock pictures stand in; the
// debug switch shows in the menu bar.
TEST_F(MainWindow, ADamagedIconFileIsReportedAndTheProgramGoesOn) {
  TStringList bad;
  bad.Add("TForm Evil {");
  bad.Add("}");
  bad.SaveToFile(folder + "dialora.icn");
  args = {"-debug"};
  script.Answer(mrNo);
  Make();
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text.rfind("Unexpected error: The category icon file ", 0), 0u) << script.Requests[0].Text;
  EXPECT_NE(script.Requests[0].Text.find("Terminate application?"), std::string::npos);
  EXPECT_EQ(Chest->IMG_Categories->Count(), 21);
  TMenuItem* items = form->MainMenu->Items();
  EXPECT_EQ(items->Items(items->Count() - 1)->GetCaption(), "DEBUG IS ON");
  EXPECT_EQ(Bytes(folder + "dialora.icn"), "TForm Evil {\r\n}\r\n");
}

// What the reader warned about goes to warnings.txt beside the program; in
// debug mode the user is told.
TEST_F(MainWindow, ReaderWarningsAreKeptBesideTheProgram) {
  TStringList lines;
  lines.SetText("#!DLRAB 1.1\r\n#*1\r\n#&1\r\n%\r\nNF=Ann\r\nCA=x\r\n%%\r\n");
  lines.SaveToFile(book);
  args = {"-debug", book};
  script.Answer(mrOk);
  Make();
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text,
            "Warning messages were generated while opening data file. They were saved to file \"WARNINGS.TXT\".");
  const std::string warnings = Bytes(folder + "warnings.txt");
  EXPECT_NE(warnings.find("Cannot convert \"x\" to Integer"), std::string::npos) << warnings;
  EXPECT_EQ(form->Book->Warnings.Count(), 0);
  EXPECT_EQ(form->GetCaption(), "Dialora 1.2 - book.dlr");
}

// A hot key another window holds is reported only when both HotKeyWarn and
// SingleInstance are on.
TEST_F(MainWindow, AHotKeyHeldElsewhereIsReportedOnlyWhenAskedFor) {
  const HWND holder = CreateWindowExA(0, "STATIC", "holder", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(RegisterHotKey(holder, 7, MOD_CONTROL | MOD_SHIFT, VK_F11));
  struct Case {
    const char* settings;
    bool told;
  };
  const Case cases[] = {
      {"HotKeyWarn=1\r\nSingleInstance=1", true},
      {"HotKeyWarn=0\r\nSingleInstance=1", false},
      {"HotKeyWarn=1\r\nSingleInstance=0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    WriteSettings(std::string("[ABOptions]\r\n") + c.settings + "\r\n");
    if (c.told) script.Answer(mrOk);
    const std::size_t before = script.Requests.size();
    Make();
    EXPECT_FALSE(form->HotKeyRegistered);
    ASSERT_EQ(script.Requests.size(), before + (c.told ? 1 : 0));
    if (c.told) {
      EXPECT_EQ(script.Requests.back().Text, "Unable to assign " + ShortCutToText(0x607A) + " as activation hotkey.");
    }
    delete form;
    form = nullptr;
  }
  UnregisterHotKey(holder, 7);
  DestroyWindow(holder);
  WriteSettings("[ABOptions]\r\n");
  Make();
  EXPECT_TRUE(form->HotKeyRegistered);
  EXPECT_EQ(form->TMRestore->GetCaption(), "&Restore (" + ShortCutToText(0x607A) + ")");
}

// The address commands open the editor in its real window: what is typed
// there reaches the tree and, with saving after every change, the file.
void TypeInto(TWinControl* edit, const std::string& text) {
  SendMessageA(edit->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  wintest::TypeText(edit->Handle(), text);
}

TEST_F(MainWindow, AddedAndEditedAddressesAreShownAndSaved) {
  WriteBook(book);
  WriteSettings("[ABOptions]\r\nAutoSave=1\r\nAutoSaveAlways=1\r\n");
  args = {book};
  Make();
  testing_forms::WhenFormShows<TForm_Entry>([](TForm_Entry& f) {
    TypeInto(f.Edit_NameFirst, "Cleo");
    TypeInto(f.Edit_NameLast, "Carter");
    TypeInto(f.Edit_PhoneHome, "555-0303");
    wintest::Click(f.Button_OK->Handle());
  });
  form->TV->SetFocus();
  wintest::PressKey(form->Handle(), VK_INSERT);
  wintest::PumpPending();
  EXPECT_EQ(script.Unexpected, 0);
  ASSERT_NE(NodeWithText("Cleo Carter"), nullptr);
  EXPECT_EQ(form->TV->GetSelected(), NodeWithText("Cleo Carter"));
  EXPECT_EQ(Panel(1), " 4");
  TEntryList saved;
  ASSERT_EQ(saved.LoadFromFile(book), 0);
  ASSERT_EQ(saved.Count(), 4);
  bool found = false;
  for (int i = 0; i < saved.Count(); ++i)
    if (saved.GetEntry(i)->Text[fiLastName] == "Carter")
      found = saved.GetEntry(i)->Text[fiHomePhone] == "555-0303";
  EXPECT_TRUE(found);

  // F2 edits the selected address; the tree shows its new name.
  form->TV->SetSelected(NodeWithText("Ann Archer"));
  form->SelectionChanged();
  testing_forms::WhenFormShows<TForm_Entry>([](TForm_Entry& f) {
    EXPECT_EQ(f.Edit_NameFirst->GetText(), "Ann");
    TypeInto(f.Edit_NameFirst, "Anna");
    TypeInto(f.Edit_PhoneHome, "555-9999");
    wintest::Click(f.Button_OK->Handle());
  });
  form->TV->SetFocus();
  wintest::PressKey(form->Handle(), VK_F2);
  wintest::PumpPending();
  EXPECT_EQ(NodeWithText("Ann Archer"), nullptr);
  EXPECT_EQ(form->TV->GetSelected(), NodeWithText("Anna Archer"));
  TEntryList edited;
  ASSERT_EQ(edited.LoadFromFile(book), 0);
  ASSERT_EQ(edited.Count(), 4);
  found = false;
  for (int i = 0; i < edited.Count(); ++i)
    if (edited.GetEntry(i)->Text[fiFirstName] == "Anna")
      found = edited.GetEntry(i)->Text[fiHomePhone] == "555-9999";
  EXPECT_TRUE(found);

  // Cancel leaves book and file as they were.
  const std::string before = Bytes(book);
  testing_forms::WhenFormShows<TForm_Entry>([](TForm_Entry& f) {
    TypeInto(f.Edit_NameLast, "Zed");
    wintest::Click(f.Button_Cancel->Handle());
  });
  form->MMAddentryClick(nullptr);
  wintest::PumpPending();
  EXPECT_EQ(form->Book->Count(), 4);
  EXPECT_EQ(Bytes(book), before);
  EXPECT_EQ(script.Unexpected, 0);
}

// Without saving after every change the book is only marked changed; a
// locked address opens only when the settings allow editing locked ones.
TEST_F(MainWindow, EditingMarksTheBookAndRespectsTheLock) {
  TEntryList list;
  auto* locked = new TEntry;
  locked->Text[fiFirstName] = "Lena";
  locked->Text[fiLastName] = "Lock";
  locked->Locked = true;
  list.AddEntry(locked);
  list.EntryTally = 1;
  ASSERT_EQ(list.SaveToFile(book), 0);
  const std::string before = Bytes(book);
  WriteSettings("[ABOptions]\r\nAutoSave=0\r\nEditLockedAddresses=0\r\n");
  args = {book};
  Make();
  form->TV->SetSelected(NodeWithText("Lena Lock"));
  form->SelectionChanged();
  script.Answer(mrOk);
  form->MMEditEntryClick(nullptr);
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text,
            "\"Lena Lock\"\r\rThis address is LOCKED and cannot be edited.\r(Unlock the address first.)");
  EXPECT_FALSE(form->Book->IsModified);

  form->ABOptions.EditLockedAddresses = true;
  testing_forms::WhenFormShows<TForm_Entry>([](TForm_Entry& f) {
    TypeInto(f.Edit_Company, "Locksmiths");
    wintest::Click(f.Button_OK->Handle());
  });
  form->MMEditEntryClick(nullptr);
  wintest::PumpPending();
  EXPECT_EQ(form->Book->GetEntry(0)->Text[fiCompany], "Locksmiths");
  EXPECT_TRUE(form->Book->IsModified);
  EXPECT_EQ(Panel(2), " MOD");
  EXPECT_EQ(Bytes(book), before);
  EXPECT_EQ(script.Requests.size(), 1u);
}

// The book's properties go into the book: its comment and the custom field
// names are saved with it, and the field names take the custom ones.
TEST_F(MainWindow, FilePropertiesChangeTheBookAndItsFieldNames) {
  WriteBook(book);
  WriteSettings("[ABOptions]\r\nAutoSave=0\r\n");
  args = {book};
  Make();
  testing_forms::WhenFormShows<TForm_FileInfo>([](TForm_FileInfo& f) {
    TypeInto(f.Edit_Comment, "  Family and friends  ");
    TypeInto(f.Edit_AreaCode, "030");
    TypeInto(f.Edit_Cst1, "Gift idea");
    wintest::Click(f.Button_OK->Handle());
  });
  form->TV->SetFocus();
  wintest::PressKey(form->Handle(), VK_RETURN, wintest::kAlt);
  wintest::PumpPending();
  EXPECT_EQ(script.Unexpected, 0);
  EXPECT_EQ(form->Book->Comment, "Family and friends");
  EXPECT_EQ(form->Book->AreaCode, "030");
  EXPECT_EQ(FieldNames[31], "Gift idea");
  EXPECT_EQ(FieldNames[32], "Custom 2");
  EXPECT_EQ(Panel(2), " MOD");
  ASSERT_EQ(form->SaveAddressBook(book), 0);
  TEntryList saved;
  ASSERT_EQ(saved.LoadFromFile(book), 0);
  EXPECT_EQ(saved.Comment, "Family and friends");
  EXPECT_EQ(saved.CustomFieldNames[0], "Gift idea");

  // Cancel changes nothing.
  testing_forms::WhenFormShows<TForm_FileInfo>([](TForm_FileInfo& f) {
    TypeInto(f.Edit_Comment, "other");
    wintest::Click(f.Button_Cancel->Handle());
  });
  form->MMPropertiesClick(nullptr);
  wintest::PumpPending();
  EXPECT_EQ(form->Book->Comment, "Family and friends");
  EXPECT_FALSE(form->Book->IsModified);
}

// F5 opens the options; OK applies them to the window and writes the
// settings file at once, Cancel leaves both alone.
TEST_F(MainWindow, OptionsAreAppliedAndSavedOnOK) {
  WriteBook(book);
  WriteSettings("[ABOptions]\r\nConfirmExit=1\r\nShowTooltips=1\r\n");
  args = {book};
  Make();
  ASSERT_TRUE(form->GetShowHint());
  testing_forms::WhenFormShows<TForm_Options>([](TForm_Options& f) {
    testing_forms::UntilDone([&f] {
      if (!f.Pages->GetVisible()) return false;
      wintest::Click(f.checkbox_ConfirmExit->Handle());
      wintest::Click(f.CheckBox_Tooltips->Handle());
      wintest::Click(f.Button_OK->Handle());
      return true;
    });
  });
  form->TV->SetFocus();
  wintest::PressKey(form->Handle(), VK_F5);
  wintest::PumpPending();
  EXPECT_EQ(script.Unexpected, 0);
  EXPECT_FALSE(form->ABOptions.ConfirmExit);
  EXPECT_FALSE(form->GetShowHint());
  {
    TIniFile ini(folder + "dialora.ini");
    EXPECT_EQ(ini.ReadString("ABOptions", "ConfirmExit", ""), "0");
    EXPECT_EQ(ini.ReadString("ABOptions", "ShowTooltips", ""), "0");
  }

  const std::string before = Bytes(folder + "dialora.ini");
  testing_forms::WhenFormShows<TForm_Options>([](TForm_Options& f) {
    testing_forms::UntilDone([&f] {
      if (!f.Pages->GetVisible()) return false;
      wintest::Click(f.checkbox_ConfirmExit->Handle());
      wintest::Click(f.Button_Cancel->Handle());
      return true;
    });
  });
  form->MMOptionsClick(nullptr);
  wintest::PumpPending();
  EXPECT_FALSE(form->ABOptions.ConfirmExit);
  EXPECT_EQ(Bytes(folder + "dialora.ini"), before);
}

// The tip window comes at the first activation and from the Help menu; it
// goes on after the tip last shown, and its box decides the next start.
TEST_F(MainWindow, TipsFollowTheLastOneShownAndCanBeSwitchedOff) {
  {
    TStringList tips;
    tips.SetText("First tip\nSecond tip\nThird tip\n");
    tips.SaveToFile(folder + "dialora.tip");
  }
  WriteSettings("[ABOptions]\r\nTipOfTheDay=1\r\nTipLastTip=0\r\n");
  std::string caption, text;
  testing_forms::WhenFormShows<TTipForm>([&](TTipForm& f) {
    caption = f.GetCaption();
    text = f.TipLbl->GetCaption();
    wintest::Click(f.ShowChk->Handle());
    wintest::Click(f.Button_OK->Handle());
  });
  Make(true);
  wintest::PumpPending();
  EXPECT_EQ(caption, "Dialora: Tip of the Day - 2 of 3");
  EXPECT_EQ(text, "Second tip");
  EXPECT_FALSE(form->ABOptions.TipOfTheDay);
  EXPECT_EQ(form->ABOptions.TipLastTip, 1);

  testing_forms::WhenFormShows<TTipForm>([&](TTipForm& f) {
    text = f.TipLbl->GetCaption();
    wintest::Click(f.Button_Next->Handle());
    wintest::Click(f.ShowChk->Handle());
    wintest::Click(f.Button_OK->Handle());
  });
  form->MMTipoftheDayClick(nullptr);
  EXPECT_EQ(text, "Third tip");
  EXPECT_TRUE(form->ABOptions.TipOfTheDay);
  EXPECT_EQ(form->ABOptions.TipLastTip, 0);
  form->SaveOptions();
  TIniFile ini(folder + "dialora.ini");
  EXPECT_EQ(ini.ReadString("ABOptions", "TipLastTip", ""), "0");
  EXPECT_EQ(ini.ReadString("ABOptions", "TipOfTheDay", ""), "1");
}

// The language chosen is kept in the settings and used at the next start;
// the default language file is written when the window closes.
TEST_F(MainWindow, AChosenLanguageIsUsedAtTheNextStart) {
  TStringList lng;
  lng.SetText("[Field names]\r\n" + FieldKeyNames[fiFirstName] + "=&Vorname\r\n");
  lng.SaveToFile(folder + "german.lng");
  lng.SetText("[Field names]\r\n" + FieldKeyNames[fiFirstName] + "=&Prenom\r\n");
  lng.SaveToFile(folder + "french.lng");
  WriteSettings("[ABOptions]\r\nConfirmExit=0\r\n");
  Make();
  testing_forms::WhenFormShows<TForm_LNG>([](TForm_LNG& f) {
    if (!f.CheckBox_LNGFileUse->GetChecked()) wintest::Click(f.CheckBox_LNGFileUse->Handle());
    wintest::SelectListItem(f.Combo_Files->Handle(), "german.lng");
    wintest::Click(f.CheckBox_Save->Handle());
    wintest::Click(f.Button_OK->Handle());
  });
  script.Answer(mrOk).Answer(mrOk);
  form->MMSelectLanguageClick(nullptr);
  ASSERT_GE(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text, "Changes will take effect after you have restarted the program.");
  EXPECT_NE(FieldNames[fiFirstName], "Vorname");
  form->Close();
  wintest::PumpPending();
  EXPECT_TRUE(FileExists(folder + "default.lng"));
  {
    TIniFile ini(folder + "dialora.ini");
    EXPECT_EQ(ini.ReadString("ABOptions", "LanguageFile", ""), "german.lng");
    EXPECT_EQ(ini.ReadString("ABOptions", "LanguageFileUse", ""), "1");
  }
  delete form;
  form = nullptr;
  Make();
  EXPECT_EQ(FieldNames[fiFirstName], "Vorname");
}

// Dial asks with the action dialog and dials the chosen number through the
// dial window (no port answers here, so it ends at once); with the dialer
// switched off it says so and opens nothing.
TEST_F(MainWindow, DialTakesTheChosenNumberOrSaysTheDialerIsOff) {
  WriteBook(book);
  WriteSettings("[ModemOptions]\r\nEnabled=1\r\nComPort=\"COM9\"\r\n");
  args = {book};
  Make();
  ASSERT_FALSE(form->DialerDisabled);
  form->TV->SetSelected(NodeWithText("Ann Archer"));
  form->SelectionChanged();
  testing_forms::WhenFormShows<TForm_Action>([&](TForm_Action& f) {
    wintest::Click(f.RadioButton_CallHome->Handle());
    wintest::Click(f.Button_OK->Handle());
  });
  script.Answer(mrOk).Answer(mrOk);
  form->DialClick(nullptr);
  wintest::PumpPending();
  EXPECT_EQ(form->ABOptions.LastCallNumber, "555-1234");
  EXPECT_EQ(form->ABOptions.LastCallName, "Ann Archer");

  form->DialerDisabled = true;
  script.Requests.clear();
  script.Answer(mrOk);
  form->MMRedialClick(nullptr);
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text.rfind("Cannot dial: Dialer is disabled.", 0), 0u);
}

// An address added to the quick-dial list from the menu stands in the book's
// list and is saved with it.
TEST_F(MainWindow, QuickDialItemsAreAddedToTheBook) {
  WriteBook(book);
  WriteSettings("[ABOptions]\r\nAutoSave=0\r\n");
  args = {book};
  Make();
  form->TV->SetSelected(NodeWithText("Ann Archer"));
  form->SelectionChanged();
  testing_forms::WhenFormShows<TForm_QuickItemAdd>([](TForm_QuickItemAdd& f) { wintest::Click(f.Button_OK->Handle()); });
  form->AddToQuickDialClick(nullptr);
  wintest::PumpPending();
  EXPECT_EQ(script.Unexpected, 0);
  ASSERT_EQ(form->Book->QuickDial.Count(), 1);
  ASSERT_EQ(form->SaveAddressBook(book), 0);
  TEntryList saved;
  ASSERT_EQ(saved.LoadFromFile(book), 0);
  EXPECT_EQ(saved.QuickDial.Count(), 1);
}

}  // namespace
}  // namespace dialora
