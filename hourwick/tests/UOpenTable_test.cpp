// The project dialog on a data file of its own: listing, new, rename,
// delete and load, driven by clicks and keys.
#include "UOpenTable.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ProjectRec.h"
#include "classlib/Dialogs.h"
#include "formanswer.h"
#include "wintest.h"

namespace hourwick {
namespace {

using namespace classlib;

TProjectRec Rec(int i) {
  TProjectRec rec = NewProjectRec("Project " + std::to_string(i), 46000 + i, 45998, 45992);
  rec.TotalMinutes = 100 + i;
  return rec;
}

class OpenTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder = std::string(temp) + "hourwick_table_" + std::to_string(GetCurrentProcessId()) + "\\";
    ForceDirectories(folder);
    path = folder + "Hourwick.dat";
    DeleteFile(path);
  }
  void TearDown() override {
    delete table;
    DeleteFile(path);
    RemoveDir(folder);
  }
  void Fill(int n) {
    for (int i = 0; i < n; ++i) TProjectFile(path).Append(Rec(i));
  }
  void Open() {
    table = NewForm<TFOpenTable>(nullptr);
    table->Account = &account;
    table->DataFileName = path;
    table->Show();
    ASSERT_TRUE(wintest::PumpUntil([&] { return table->Showing(); }));
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int i = 0; i < table->StringGrid->GetRowCount(); ++i) rows.push_back(table->StringGrid->Cells(0, i));
    return rows;
  }
  std::vector<std::string> FileNames() { return TProjectFile(path).ReadNames(); }
  void SelectRow(int row) {
    table->StringGrid->SetRow(row);
    wintest::PumpPending();
  }
  // Keys go by handle to the grid and, once the first one has opened it, to
  // the cell editor: the system focus belongs to whichever test on the shared
  // desktop took it last.
  HWND KeyTarget() {
    TInplaceEdit* editor = table->StringGrid->InplaceEditor();
    if (editor && table->StringGrid->GetEditorMode() && editor->HandleAllocated()) return editor->Handle();
    return table->StringGrid->Handle();
  }
  void TypeIntoGrid(const std::string& text) {
    table->StringGrid->SetFocus();
    for (char c : text) {
      wintest::TypeText(KeyTarget(), std::string(1, c));
      wintest::PumpPending();
    }
    wintest::PressKey(KeyTarget(), VK_RETURN);
    wintest::PumpPending();
  }

  std::string folder, path;
  TTimeAccount account;
  TFOpenTable* table = nullptr;
};

TEST_F(OpenTableTest, AMissingFileListsNothingAndNewCreatesTheFirstProject) {
  Open();
  EXPECT_EQ(table->GetCaption(), "Open Project");
  EXPECT_FALSE(table->StringGrid->GetEnabled());
  EXPECT_EQ(Rows(), std::vector<std::string>{""});
  wintest::Click(table->BLoad->Handle());
  wintest::Click(table->BDelete->Handle());
  EXPECT_EQ(table->ModalResult, mrNone);
  EXPECT_FALSE(FileExists(path));

  wintest::Click(table->BNew->Handle());
  EXPECT_TRUE(table->StringGrid->GetEnabled());
  EXPECT_EQ(Rows(), std::vector<std::string>{"Projectname"});
  EXPECT_EQ(FileNames(), std::vector<std::string>{"Projectname"});
  wintest::Click(table->BNew->Handle());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Projectname", "Projectname"}));
  EXPECT_EQ(table->StringGrid->GetRow(), 1);
}

TEST_F(OpenTableTest, ListsTheWholeRecordsWithNamesOfAtMostTwentyCharacters) {
  Fill(2);
  TProjectFile(path).WriteName(1, "A name that is longer than twenty");
  {
    TFileStream f(path, fmOpenReadWrite);
    f.Seek(0, soEnd);
    f.WriteBuffer("partial", 7);
  }
  Open();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Project 0", "A name that is longe"}));
}

TEST_F(OpenTableTest, TypingRenamesTheProjectInTwentyOneBytes) {
  Fill(3);
  account.RecordIndex = 1;
  account.CurrentProject = Rec(1);
  Open();
  SelectRow(1);
  TypeIntoGrid("Renamed project that runs long");
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"Project 0", "Renamed project that", "Project 2"}));
  EXPECT_EQ(TProjectFile(path).Read(1).TotalMinutes, 101u);
  // The open project keeps the new name when the main window saves it.
  EXPECT_EQ(ProjectName(account.CurrentProject), "Renamed project that");
  EXPECT_FALSE(table->Edited);
}

TEST_F(OpenTableTest, EnterInTheModalDialogRenamesTheProjectAndLoadsNothing) {
  Fill(3);
  table = NewForm<TFOpenTable>(nullptr);
  table->Account = &account;
  table->DataFileName = path;
  int resultAfterEnter = -1;
  std::vector<std::string> namesAfterEnter;
  auto answer = wintest::AnswerNextForm<TFOpenTable>([&](TFOpenTable& t) {
    SelectRow(1);
    TypeIntoGrid("Renamed");
    resultAfterEnter = t.ModalResult;
    namesAfterEnter = FileNames();
    t.ModalResult = mrCancel;
  });
  EXPECT_EQ(table->ShowModal(), mrCancel);
  ASSERT_TRUE(answer.Answered());
  EXPECT_EQ(resultAfterEnter, mrNone);
  EXPECT_EQ(namesAfterEnter, (std::vector<std::string>{"Project 0", "Renamed", "Project 2"}));
  EXPECT_EQ(account.RecordIndex, -1);
}

TEST_F(OpenTableTest, DeletingKeepsTheOpenProjectPointingAtItsOwnRecord) {
  Fill(5);
  // Project 3 is open in the main window, with minutes counted since it was saved.
  account.RecordIndex = 3;
  account.CurrentProject = Rec(3);
  account.CurrentProject.TotalMinutes = 999;
  Open();
  SelectRow(1);
  wintest::Click(table->BDelete->Handle());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Project 0", "Project 2", "Project 3", "Project 4"}));
  EXPECT_EQ(FileNames(), Rows());
  EXPECT_EQ(account.RecordIndex, 2);

  // Leaving with Exit keeps the index; the main window's closing save then
  // lands on project 3's own record.
  TProjectFile(path).Write(account.RecordIndex, account.CurrentProject);
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"Project 0", "Project 2", "Project 3", "Project 4"}));
  EXPECT_EQ(TProjectFile(path).Read(2).TotalMinutes, 999u);
  EXPECT_EQ(TProjectFile(path).Read(3).TotalMinutes, 104u);

  SelectRow(1);
  wintest::Click(table->BDelete->Handle());
  EXPECT_EQ(account.RecordIndex, 1);
  SelectRow(1);
  wintest::Click(table->BDelete->Handle());
  // The open project itself is gone: nothing is saved over another one.
  EXPECT_EQ(account.RecordIndex, -1);
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"Project 0", "Project 4"}));
}

TEST_F(OpenTableTest, DeletingTheLastProjectLeavesAnEmptyFileAndADisabledGrid) {
  Fill(1);
  Open();
  wintest::Click(table->BDelete->Handle());
  EXPECT_TRUE(FileExists(path));
  EXPECT_TRUE(FileNames().empty());
  EXPECT_FALSE(table->StringGrid->GetEnabled());
  EXPECT_EQ(Rows(), std::vector<std::string>{""});
}

TEST_F(OpenTableTest, AFailedDeleteReportsItAndLeavesFileAndListAsTheyWere) {
  Fill(3);
  Open();
  TPromptScript prompts;
  prompts.Answer(IDOK);
  // Another instance holds the file.
  HANDLE other = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  SelectRow(1);
  wintest::Click(table->BDelete->Handle());
  CloseHandle(other);
  ASSERT_EQ(prompts.Requests.size(), 1u);
  EXPECT_EQ(prompts.Requests[0].Caption, "Hourwick 1.4");
  EXPECT_EQ(prompts.Requests[0].Text.rfind("Error while deleting project:\r\n", 0), 0u);
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"Project 0", "Project 1", "Project 2"}));
  EXPECT_EQ(Rows(), FileNames());
  EXPECT_FALSE(FileExists(path + "$"));
}

TEST_F(OpenTableTest, LoadReadsTheRecordAndEndsWithOkOnlyWhenItWasReadWhole) {
  Fill(3);
  Open();
  SelectRow(2);
  wintest::Click(table->BLoad->Handle());
  EXPECT_EQ(table->ModalResult, mrOk);
  EXPECT_EQ(account.RecordIndex, 2);
  EXPECT_EQ(account.CurrentProject.TotalMinutes, 102u);

  // The file lost its last record since it was listed.
  table->ModalResult = mrNone;
  account.RecordIndex = 0;
  {
    TFileStream f(path, fmOpenReadWrite);
    f.SetSize(2 * 132 + 20);
  }
  TPromptScript prompts;
  prompts.Answer(IDOK);
  wintest::Click(table->BLoad->Handle());
  EXPECT_EQ(table->ModalResult, mrNone);
  EXPECT_EQ(account.RecordIndex, 0);
  EXPECT_EQ(prompts.Requests.size(), 1u);
}

}  // namespace
}  // namespace hourwick
