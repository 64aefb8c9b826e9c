// The file-name edit on a form made from its form resource: its button and
// Alt+Down run the file dialog (answered through the prompt seam), names are
// read and written with their quotes, dropped files arrive as the shell hands
// them over, and Enter reaches the form's default button.
#include <gtest/gtest.h>

#include <shlobj.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "ToolEdit.h"
#include "classlib/Clipbrd.h"
#include "classlib/FormResource.h"
#include "classlib/Forms.h"
#include "classlib/SysUtils.h"
#include "wintest.h"

using namespace classlib;
using dialora::TFilenameEdit;

namespace {

class TEditForm : public TForm {
  CLASSLIB_CLASS(TEditForm, TForm)

 public:
  explicit TEditForm(TComponent* AOwner) : TForm(AOwner) {}
  TFilenameEdit *Book = nullptr, *Locked = nullptr;
  TButton* OkButton = nullptr;
  int Oks = 0, Drops = 0, ButtonClicks = 0;
  std::vector<std::string> Seen;
  void OkClick(TObject*) { ++Oks; }
  void BookDropFiles(TObject*) { ++Drops; }
  void BookButtonClick(TObject*) { ++ButtonClicks; }
  void BookBeforeDialog(TObject*, std::string& name, bool&) { Seen.push_back("before " + name); }
  void BookAfterDialog(TObject*, std::string& name, bool& action) {
    Seen.push_back("after " + name + (action ? " yes" : " no"));
  }
};

}  // namespace

CLASSLIB_DESCRIBE(TEditForm, c) {
  c.Field("Book", &TEditForm::Book);
  c.Field("Locked", &TEditForm::Locked);
  c.Field("OkButton", &TEditForm::OkButton);
  c.Method("OkClick", &TEditForm::OkClick);
  c.Method("BookDropFiles", &TEditForm::BookDropFiles);
  c.Method("BookButtonClick", &TEditForm::BookButtonClick);
  c.Method("BookBeforeDialog", &TEditForm::BookBeforeDialog);
  c.Method("BookAfterDialog", &TEditForm::BookAfterDialog);
}

namespace {

const char* const kEditForm = R"FORM(
TEditForm EditForm {
  Caption = "File edits" ClientWidth = 320 ClientHeight = 100
  TFilenameEdit Book {
    Left = 8 Top = 8 Width = 240 AcceptFiles = True
    OnDropFiles = BookDropFiles OnButtonClick = BookButtonClick
    OnBeforeDialog = BookBeforeDialog OnAfterDialog = BookAfterDialog
  }
  TFilenameEdit Locked { Left = 8 Top = 40 Width = 240 ReadOnly = True }
  TButton OkButton { Left = 256 Top = 8 Caption = "OK" Default = True OnClick = OkClick }
}
)FORM";

// A shell drop of these names, as the shell hands it to a window.
HDROP MakeDrop(const std::vector<std::string>& names) {
  std::string list;
  for (const auto& n : names) list += n + '\0';
  list += '\0';
  HGLOBAL mem = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size());
  auto* d = static_cast<DROPFILES*>(GlobalLock(mem));
  d->pFiles = sizeof(DROPFILES);
  d->fWide = FALSE;
  std::memcpy(reinterpret_cast<char*>(d) + sizeof(DROPFILES), list.data(), list.size());
  GlobalUnlock(mem);
  return static_cast<HDROP>(mem);
}

class FilenameEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClasses({&TEditForm::StaticClass(), &TButton::StaticClass()});
    dialora::RegisterToolEditClasses();
    folder = IncludeTrailingBackslash(GetTempDir()) + "toolEdit" + std::to_string(GetCurrentProcessId());
    ForceDirectories(folder + "\\My Files");
    existing = folder + "\\My Files\\a.txt";
    WriteFile(existing);
    form = NewForm<TEditForm>(Application);
    ReadComponentText(form, kEditForm);
    form->Show();
    ASSERT_TRUE(wintest::PumpUntil([&] { return form->Showing(); }));
    wintest::PumpPending();
  }
  void TearDown() override {
    delete form;
    DeleteFileA(existing.c_str());
    RemoveDirectoryA((folder + "\\My Files").c_str());
    RemoveDirectoryA(folder.c_str());
  }
  static void WriteFile(const std::string& name) {
    HANDLE h = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(h);
  }
  static std::string GetTempDir() {
    char buffer[MAX_PATH];
    GetTempPathA(MAX_PATH, buffer);
    return buffer;
  }

  TEditForm* form = nullptr;
  std::string folder, existing;
};

TEST_F(FilenameEditTest, StartsWithTheDialogDefaultsAndItsButtonAtTheRightEdge) {
  TFilenameEdit* e = form->Book;
  EXPECT_EQ(e->GetFilter(), "All files (*.*)|*.*");
  EXPECT_EQ(e->GetDialogTitle(), "Browse");
  EXPECT_EQ(e->GetFilterIndex(), 1);
  EXPECT_EQ(e->GetDialogOptions(), TOpenOptions{ofHideReadOnly});
  EXPECT_EQ(e->GetGlyphKind(), dialora::gkDefault);
  EXPECT_EQ(e->ClickKey, scAlt + VK_DOWN);
  EXPECT_FALSE(e->Glyph()->Empty()) << "the file edits' own picture";
  EXPECT_GE(e->GetButtonWidth(), 21);
  EXPECT_GE(e->GetHeight(), 21);
  const HWND container = e->ButtonContainer()->Handle();
  EXPECT_TRUE(IsWindowVisible(container));
  EXPECT_EQ(GetParent(container), e->Handle());
  EXPECT_EQ(e->ButtonContainer()->GetLeft(), e->GetWidth() - e->GetButtonWidth() - 4);
  // The text stops short of the button.
  RECT format;
  SendMessageA(e->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  EXPECT_LE(format.right, e->ClientWidth() - e->GetButtonWidth() - 2);
  e->SetButtonWidth(1);
  EXPECT_FALSE(IsWindowVisible(container)) << "a button 1 pixel wide is hidden";
}

TEST_F(FilenameEditTest, FileNameIsTheWholeTextOfAnExistingFileElseItsFirstWord) {
  struct Case {
    std::string text, expected;
  } cases[] = {
      {existing, existing},
      {folder + "\\My Files\\missing.txt", folder + "\\My"},
      {'"' + folder + "\\My Files\\missing.txt\" -x", folder + "\\My Files\\missing.txt"},
      {"", ""},
  };
  for (const Case& c : cases) {
    form->Book->SetText(c.text);
    EXPECT_EQ(form->Book->GetFileName(), c.expected) << c.text;
  }
  // Typed as a user would.
  form->Book->SetText("");
  wintest::TypeText(form->Book->Handle(), existing);
  EXPECT_EQ(form->Book->GetText(), existing);
  EXPECT_EQ(form->Book->GetFileName(), existing);
  form->Book->SetFileName(existing);
  EXPECT_EQ(form->Book->GetText(), '"' + existing + '"');
  form->Book->SetFileName("C:\\plain.txt");
  EXPECT_EQ(form->Book->GetText(), "C:\\plain.txt");
  form->Book->SetFileName("C:\\copy[1].txt");
  EXPECT_EQ(form->Book->GetText(), "C:\\copy[1].txt") << "brackets are legal in names";
  try {
    form->Book->SetFileName("a|b");
    FAIL() << "an invalid name was taken";
  } catch (const dialora::EComboEditError& e) {
    EXPECT_EQ(e.Message, "Invalid file name - a|b");
  }
  EXPECT_EQ(form->Book->GetText(), "C:\\copy[1].txt");
}

TEST_F(FilenameEditTest, AltDownRunsTheDialogAndTheChoiceArrivesQuoted) {
  TPromptScript script;
  script.AnswerFiles({existing}).AnswerFiles({"C:\\bare.txt"});
  form->Book->SetText(existing);
  wintest::PressKey(form->Book->Handle(), VK_DOWN, wintest::kAlt);
  ASSERT_EQ(script.Requests.size(), 1u);
  const TPromptRequest& r = script.Requests[0];
  EXPECT_EQ(r.Kind, pkOpenDialog);
  EXPECT_EQ(r.Caption, "Browse");
  EXPECT_EQ(r.Filter, "All files (*.*)|*.*");
  EXPECT_EQ(r.Value, existing);
  EXPECT_EQ(ExcludeTrailingBackslash(r.InitialDir), folder + "\\My Files");
  EXPECT_EQ(form->Book->GetText(), '"' + existing + '"');
  EXPECT_EQ(form->ButtonClicks, 1);
  ASSERT_EQ(form->Seen.size(), 2u);
  EXPECT_EQ(form->Seen[0], "before " + existing);
  EXPECT_EQ(form->Seen[1], "after " + existing + " yes");
  // The button does the same; a name without blanks stays bare.
  const POINT inButton{form->Book->GetButtonWidth() / 2, 5};
  wintest::ClickAt(form->Book->ButtonContainer()->Handle(), inButton);
  ASSERT_EQ(script.Requests.size(), 2u);
  EXPECT_EQ(form->Book->GetText(), "C:\\bare.txt");
  EXPECT_EQ(script.Unexpected, 0);
}

TEST_F(FilenameEditTest, CancelKeepsTheTextAndReadOnlyOpensNothing) {
  TPromptScript script;
  script.Answer(0);
  form->Book->SetText("C:\\kept.txt");
  wintest::PressKey(form->Book->Handle(), VK_DOWN, wintest::kAlt);
  EXPECT_EQ(form->Book->GetText(), "C:\\kept.txt");
  ASSERT_EQ(form->Seen.size(), 2u);
  EXPECT_EQ(form->Seen[1], "after C:\\kept.txt no");
  wintest::PressKey(form->Locked->Handle(), VK_DOWN, wintest::kAlt);
  wintest::ClickAt(form->Locked->ButtonContainer()->Handle(), {5, 5});
  EXPECT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Unexpected, 0);
  // Typing does nothing either.
  form->Locked->SetText("C:\\same.txt");
  wintest::TypeText(form->Locked->Handle(), "x");
  EXPECT_EQ(form->Locked->GetText(), "C:\\same.txt");
}

TEST_F(FilenameEditTest, DroppedFilesGiveTheFirstNameOrAllWithMultipleSelection) {
  const std::vector<std::string> names{"C:\\one.txt", "C:\\two files.txt", "C:\\three.txt"};
  SendMessageA(form->Book->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(names)), 0);
  EXPECT_EQ(form->Book->GetText(), "C:\\one.txt");
  EXPECT_EQ(form->Drops, 1);
  EXPECT_EQ(form->Book->DialogFiles()->Count(), 0);
  TOpenOptions multi{ofHideReadOnly, ofAllowMultiSelect};
  form->Book->SetDialogOptions(multi);
  const std::vector<std::string> second{"C:\\two files.txt", "C:\\one.txt"};
  SendMessageA(form->Book->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(second)), 0);
  EXPECT_EQ(form->Book->GetText(), "\"C:\\two files.txt\"");
  ASSERT_EQ(form->Book->DialogFiles()->Count(), 2);
  EXPECT_EQ(form->Book->DialogFiles()->Get(1), "C:\\one.txt");
  EXPECT_EQ(form->Drops, 2);
}

TEST_F(FilenameEditTest, EnterPressesTheDefaultButtonWithoutANewLine) {
  form->Book->SetText("C:\\a.txt");
  wintest::PressKey(form->Book->Handle(), VK_RETURN);
  EXPECT_EQ(form->Oks, 1);
  EXPECT_EQ(form->Book->GetText(), "C:\\a.txt");
}

TEST_F(FilenameEditTest, DialogKindKeepsTheSettingsAndOtherGlyphKindsDrawTheirPicture) {
  form->Book->SetFilter("Books|*.dlr");
  form->Book->SetDialogTitle("Select attached file");
  form->Book->SetInitialDir("C:\\");
  form->Book->SetDialogKind(dialora::dkSave);
  EXPECT_NE(dynamic_cast<TSaveDialog*>(form->Book->Dialog()), nullptr);
  EXPECT_EQ(form->Book->GetFilter(), "Books|*.dlr");
  EXPECT_EQ(form->Book->GetDialogTitle(), "Select attached file");
  EXPECT_EQ(form->Book->GetInitialDir(), "C:\\");
  TPromptScript script;
  script.Answer(0);
  wintest::PressKey(form->Book->Handle(), VK_DOWN, wintest::kAlt);
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Kind, pkSaveDialog);

  // Three dots of 2 x 2 in the ellipsis picture of a 21-pixel button.
  form->Book->SetButtonWidth(21);
  form->Book->SetGlyphKind(dialora::gkEllipsis);
  TBitmap* dots = form->Book->Glyph();
  ASSERT_EQ(dots->GetWidth(), 15);
  ASSERT_EQ(dots->GetHeight(), 4);
  std::string row;
  for (int x = 0; x < 15; ++x) row += dots->Canvas()->Pixels(x, 1) == clBlack ? '#' : '.';
  EXPECT_EQ(row, ".##...##...##..");
  form->Book->SetGlyphKind(dialora::gkDropDown);
  EXPECT_EQ(form->Book->GetButtonWidth(), GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_FALSE(form->Book->Glyph()->Empty());
}

TEST_F(FilenameEditTest, PasteAndCutNeedDirectInput) {
  Clipboard()->SetAsText("pasted");
  form->Book->SetText("C:\\a.txt");
  form->Book->SetDirectInput(false);
  SendMessageA(form->Book->Handle(), EM_SETSEL, 0, -1);
  SendMessageA(form->Book->Handle(), WM_PASTE, 0, 0);
  SendMessageA(form->Book->Handle(), WM_CUT, 0, 0);
  EXPECT_EQ(form->Book->GetText(), "C:\\a.txt");
  form->Book->SetDirectInput(true);
  SendMessageA(form->Book->Handle(), EM_SETSEL, 0, -1);
  SendMessageA(form->Book->Handle(), WM_PASTE, 0, 0);
  EXPECT_EQ(form->Book->GetText(), "pasted");
}

}  // namespace
