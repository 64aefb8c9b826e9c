// The file properties in their real window: a book's name, count, sizes and
// custom field names; a missing file; no book; the area code refused unless
// it is digits, and the security page never among the tabs.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <classlib/Dialogs.h>
#include <classlib/Forms.h>

#include "FormStep.h"
#include "ab_FileInfo.h"
#include "wintest.h"

namespace dialora {
namespace {

using testing_forms::WhenFormShows;

std::string TempFile(const std::string& name, int bytes) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string file = std::string(temp) + std::to_string(GetCurrentProcessId()) + "_" + name;
  if (bytes >= 0) std::ofstream(file, std::ios::binary) << std::string(static_cast<std::size_t>(bytes), 'x');
  return file;
}

struct Shown {
  std::string caption, fileName, count, size, created, comment, areaCode, custom2;
  bool notFound = false;
  int tabs = 0;
};

Shown ShowAndCancel(TEntryList* book) {
  Shown s;
  std::unique_ptr<TForm_FileInfo> form(classlib::NewForm<TForm_FileInfo>(nullptr));
  form->Book = book;
  WhenFormShows<TForm_FileInfo>([&](TForm_FileInfo& f) {
    s.caption = f.GetCaption();
    s.fileName = f.Label_FileName->GetCaption();
    s.count = f.Label_Count->GetCaption();
    s.size = f.Label_FileSize->GetCaption();
    s.created = f.Label_Created->GetCaption();
    s.comment = f.Edit_Comment->GetText();
    s.areaCode = f.Edit_AreaCode->GetText();
    s.custom2 = f.Edit_Cst2->GetText();
    s.notFound = f.Label_FileNotFound->GetVisible();
    s.tabs = static_cast<int>(SendMessageA(f.PageControl->Handle(), TCM_GETITEMCOUNT, 0, 0));
    wintest::PressKey(f.Handle(), VK_ESCAPE);
  });
  form->ShowModal();
  EXPECT_FALSE(form->OKPressed);
  return s;
}

TEST(FileProperties, ShowTheBookAndItsFile) {
  struct Case {
    int bytes;
    const char* size;
  } cases[] = {{1023, "1023 bytes"}, {2047, "1 Kb"}, {0, "0 bytes"}};
  for (const auto& c : cases) {
    TEntryList book;
    book.FileName = TempFile("friends.dlr", c.bytes);
    book.Comment = "  my friends  ";
    book.AreaCode = "030";
    book.CustomFieldNames[1] = "Hobby";
    const Shown s = ShowAndCancel(&book);
    EXPECT_EQ(s.caption, "File properties: " + classlib::ExtractFileName(book.FileName));
    EXPECT_EQ(s.fileName, book.FileName);
    EXPECT_EQ(s.count, "0");
    EXPECT_EQ(s.size, c.size);
    EXPECT_FALSE(s.notFound);
    EXPECT_EQ(s.comment, "my friends");
    EXPECT_EQ(s.areaCode, "030");
    EXPECT_EQ(s.custom2, "Hobby");
    EXPECT_EQ(s.tabs, 3) << "information, miscellaneous and custom fields only";
    DeleteFileA(book.FileName.c_str());
  }
}

TEST(FileProperties, AMissingFileAndNoBookAtAll) {
  TEntryList book;
  book.FileName = TempFile("gone.dlr", -1);
  Shown s = ShowAndCancel(&book);
  EXPECT_EQ(s.size, "(unknown)");
  EXPECT_TRUE(s.notFound);

  s = ShowAndCancel(nullptr);
  EXPECT_EQ(s.fileName, "(none)");
  EXPECT_EQ(s.count, "0");
  EXPECT_EQ(s.created, "never");
  EXPECT_EQ(s.size, "");
}

TEST(FileProperties, AnAreaCodeMustBeDigits) {
  std::unique_ptr<TForm_FileInfo> form(classlib::NewForm<TForm_FileInfo>(nullptr));
  TEntryList book;
  book.FileName = TempFile("codes.dlr", 10);
  form->Book = &book;
  bool stayedOpen = false;
  classlib::TTabSheet* pageAfterRefusal = nullptr;
  std::string commentAfterRefusal;
  classlib::TPromptScript prompts;
  prompts.Answer(classlib::mrOk);
  WhenFormShows<TForm_FileInfo>([&](TForm_FileInfo& f) {
    f.Edit_AreaCode->SetText("12 34");
    f.Edit_Comment->SetText("typed before OK");
    // Away to another window and back: the typing stays.
    SendMessageA(f.Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    SendMessageA(f.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    wintest::Click(f.Button_OK->Handle());
    // The close query runs once the click has returned to the modal loop.
    testing_forms::UntilDone([&] {
      if (prompts.Requests.empty()) return false;
      stayedOpen = f.Showing() && f.ModalResult == classlib::mrNone;
      pageAfterRefusal = f.PageControl->GetActivePage();
      commentAfterRefusal = f.Edit_Comment->GetText();
      f.Edit_AreaCode->SetText("   ");
      wintest::Click(f.Button_OK->Handle());
      return true;
    });
  });
  form->ShowModal();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(pageAfterRefusal, form->Page_Misc);
  EXPECT_EQ(commentAfterRefusal, "typed before OK") << "the refusal keeps what was typed";
  ASSERT_EQ(prompts.Requests.size(), 1u);
  EXPECT_EQ(prompts.Requests[0].Text, "Invalid area code.");
  EXPECT_EQ(prompts.Requests[0].DlgType, classlib::mtError);
  EXPECT_TRUE(form->OKPressed);
  EXPECT_EQ(form->Edit_AreaCode->GetText(), "   ");
  DeleteFileA(book.FileName.c_str());
}

}  // namespace
}  // namespace dialora
