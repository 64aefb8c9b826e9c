// The selection dialog of imports and exports: rows with check boxes, the
// ticks going into the persons' marks, Synchronize against the open file,
// a cancelled import, and an export from the edit dialog to HTML.
#include "ImExportDlg.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "BirthdayDlg.h"
#include "BirthdayResource.h"
#include "BirthdayTesting.h"
#include "EditDlg.h"
#include "wintest.h"

namespace {

using bdtest::AddPerson;

INT_PTR RunModal(CDialog& dlg, const std::function<void(HWND)>& drive, int button = IDOK) {
  wintest::DialogAnswerSpec spec;
  spec.match = [&](HWND wnd) { return CWnd::FromHandlePermanent(wnd) == &dlg; };
  spec.fill = drive;
  spec.button = button;
  auto answer = wintest::AnswerNextDialog(spec);
  return dlg.DoModal();
}

int RowOf(CColumnSortList& list, const char* name) {
  for (int r = 0; r < list.GetItemCount(); ++r)
    if (list.GetItemText(r, 0) == name) return r;
  return -1;
}

class ImExportDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    open.ResetFile();
    AddPerson(open, "Ann", "Birthday", "01.02.1980");
    AddPerson(open, "Ann", "Birthday", "05.05.1955");  // only the first of equals counts
    AddPerson(open, "Ben", "Wedding", "03.04.2001");
    dlg.ImportMode = true;
    dlg.OpenFile = &open;
    // A reader that takes the file as the program's own format.
    dlg.ImportFile = [](CBirthdayFile& file, const CString& path) {
      file.ParseFile(bdtest::ReadBytes(path.Str()).c_str());
      return file.LastIndex >= 0;
    };
    imported = bdtest::TempPath("import_" + std::to_string(GetCurrentProcessId()) + ".bdf");
  }
  void TearDown() override { std::filesystem::remove(imported); }

  void WriteImport(const char* annDate) {
    bdtest::WriteBytes(imported, std::string("<birthdayfile><title>Theirs</title><content>") +
                                     "<person><name>ann</name><event>BIRTHDAY</event><date>" + annDate +
                                     "</date></person>"
                                     "<person><name>Cleo</name><event>Birthday</event><date>07.07.1977</date></person>"
                                     "</content></birthdayfile>");
  }

  // Imports `imported` through an edit dialog holding the open file: the
  // selection dialog gets `select`, then Select all and OK; the edit dialog
  // is cancelled after `check`.
  void ImportThroughEditDialog(CEditDlg& edit, CPromptScript& prompts, const std::function<void(HWND)>& select,
                               const std::function<void()>& check) {
    edit.File = open;
    edit.File.CalcOccurrences();
    prompts.QueueFile(imported.c_str());
    RunModal(
        edit,
        [&](HWND wnd) {
          auto selection = wintest::AnswerNextDialog(
              "Import data",
              [&](HWND sel) {
                select(sel);
                SendMessageA(GetDlgItem(sel, IDC_SELECTALL), BM_CLICK, 0, 0);
              },
              IDOK, wintest::Watch::kThread);
          wintest::Click(GetDlgItem(wnd, IDC_IMPORT));
          EXPECT_TRUE(selection.Answered());
          check();
        },
        IDCANCEL);
  }

  // Exports from an edit dialog holding the open file (title "Ours") to
  // `target`: only Ben ticked, the export's title "Chosen".
  void ExportThroughEditDialog(CEditDlg& edit, CPromptScript& prompts, const std::string& target) {
    edit.File = open;
    edit.File.Path = bdtest::TempPath("source.bdf").c_str();
    edit.File.Title = "Ours";
    edit.File.CalcOccurrences();
    prompts.QueueFile(target.c_str());
    RunModal(
        edit,
        [&](HWND wnd) {
          auto selection = wintest::AnswerNextDialog(
              "Export data",
              [](HWND sel) {
                auto* d = static_cast<CImExportDlg*>(CWnd::FromHandlePermanent(sel));
                d->PersonList.SetCheck(RowOf(d->PersonList, "Ben"), true);
                SetDlgItemTextA(sel, IDC_TITLE, "Chosen");
              },
              IDOK, wintest::Watch::kThread);
          wintest::Click(GetDlgItem(wnd, IDC_EXPORT));
          EXPECT_TRUE(selection.Answered());
        },
        IDCANCEL);
  }

  CBirthdayFile open;
  CImExportDlg dlg;
  std::string imported;
};

TEST_F(ImExportDlgTest, SynchronizeUnticksWhatTheOpenFileHoldsAndAsksWhenTheDateDiffers) {
  const struct {
    const char* annDate;
    int answer;
    bool annTicked;
    size_t questions;
  } cases[] = {
      {"01.02.1980", PromptAnswerYes, false, 0},
      {"02.02.1980", PromptAnswerYes, true, 1},
      {"02.02.1980", PromptAnswerNo, false, 1},
  };
  for (const auto& c : cases) {
    WriteImport(c.annDate);
    CImExportDlg d;
    d.ImportMode = true;
    d.OpenFile = &open;
    d.ImportFile = dlg.ImportFile;
    CPromptScript prompts({c.answer});
    prompts.QueueFile(imported.c_str());
    ASSERT_EQ(RunModal(d, [&](HWND wnd) {
                EXPECT_EQ(wintest::WindowText(wnd), "Import data");
                EXPECT_TRUE(d.GetDlgItem(IDC_SYNCHRONIZE)->IsWindowVisible());
                EXPECT_TRUE(d.TitleEdit.GetStyle() & ES_READONLY);
                wintest::Click(GetDlgItem(wnd, IDC_SELECTALL));
                wintest::Click(GetDlgItem(wnd, IDC_SYNCHRONIZE));
              }),
              IDOK);
    EXPECT_EQ(prompts.Requests().size(), c.questions) << c.annDate;
    if (c.questions) {
      EXPECT_EQ(prompts.Requests()[0].Text,
                "In the database the following person exists:\n\tAnn - Birthday - 01.02.1980\nThis person is to be "
                "imported:\n\tann - BIRTHDAY - " +
                    CString(c.annDate) +
                    "\n\nThe name and the event are the same, but the date differs.\nShall the new person be "
                    "selected for import?");
    }
    EXPECT_EQ(d.File.Persons[0].Selected, c.annTicked) << c.annDate;
    EXPECT_TRUE(d.File.Persons[1].Selected) << "Cleo is new";
    EXPECT_EQ(prompts.FileRequests().at(0).Title, "Select file for import");
  }
}

TEST_F(ImExportDlgTest, ACancelledImportEndsTheDialogAsCancel) {
  CPromptScript prompts;
  prompts.QueueFileCancel();
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// A file the reader refuses ends the dialog as Cancel; against an empty
// open file Synchronize ticks everyone without asking; help shows the
// import topic, or the export topic when exporting.
TEST_F(ImExportDlgTest, ARefusedImportSynchronizeAgainstNothingAndTheHelpTopics) {
  WriteImport("02.02.1980");
  {
    CPromptScript prompts;
    prompts.QueueFile(imported.c_str());
    CImExportDlg refused;
    refused.ImportMode = true;
    refused.OpenFile = &open;
    refused.ImportFile = [](CBirthdayFile&, const CString&) { return false; };
    EXPECT_EQ(refused.DoModal(), IDCANCEL);
  }
  const std::string chm = bdtest::TempPath("selection_help.chm");
  bdtest::WriteBytes(chm, "help");
  std::vector<CString> topics;
  const HtmlHelpCaller previous = SetHtmlHelpCaller([&](HWND, const CString& f, UINT, DWORD_PTR) {
    topics.push_back(f);
    return nullptr;
  });
  CBirthdayFile nobody;
  dlg.OpenFile = &nobody;
  dlg.HelpPath = chm.c_str();
  CPromptScript prompts;
  prompts.QueueFile(imported.c_str());
  RunModal(dlg, [&](HWND wnd) {
    wintest::Click(GetDlgItem(wnd, IDC_SYNCHRONIZE));
    for (int row = 0; row < dlg.PersonList.GetItemCount(); ++row) EXPECT_TRUE(dlg.PersonList.GetCheck(row)) << row;
    HELPINFO info{};
    info.cbSize = sizeof info;
    SendMessageA(wnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  });
  EXPECT_TRUE(prompts.Requests().empty());
  CImExportDlg exporting;
  exporting.ImportMode = false;
  exporting.HelpPath = chm.c_str();
  RunModal(exporting, [&](HWND wnd) {
    HELPINFO info{};
    info.cbSize = sizeof info;
    SendMessageA(wnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  });
  SetHtmlHelpCaller(previous);
  EXPECT_EQ(topics, (std::vector<CString>{CString(chm.c_str()) + "::/104 - import.htm>Main",
                                          CString(chm.c_str()) + "::/105 - export.htm>Main"}));
  std::filesystem::remove(chm);
}

TEST_F(ImExportDlgTest, AnExportWritesTheTickedPersonsInTheKindItsNameSays) {
  const std::string target = bdtest::TempPath("export_" + std::to_string(GetCurrentProcessId()) + ".HTM");
  bdtest::ScopedNow now(2026, 12, 15, 12);
  CEditDlg edit;
  CPromptScript prompts;
  ExportThroughEditDialog(edit, prompts, target);
  const std::string html = bdtest::ReadBytes(target);
  EXPECT_EQ(html.rfind("<html>", 0), 0u) << html.substr(0, 40);
  EXPECT_NE(html.find("<title>Chosen</title>"), std::string::npos);
  EXPECT_NE(html.find("Ben"), std::string::npos);
  EXPECT_EQ(html.find("Ann"), std::string::npos) << "only the ticked person";
  EXPECT_EQ(edit.File.Title, "Ours") << "the export's changes stay with the export";
  ASSERT_EQ(prompts.FileRequests().size(), 1u);
  EXPECT_EQ(prompts.FileRequests()[0].Filter,
            "TQ Birthday file (*.bdf)|*.bdf|HTML file(*.htm)|*.htm;*.html|Comma separated values (*.csv)|*.csv||");
  EXPECT_FALSE(prompts.FileRequests()[0].Open);
  std::filesystem::remove(target);
}

// The chosen name's extension, whatever its case, picks what is written;
// an unknown one writes the program's own file.
TEST_F(ImExportDlgTest, TheExportNameChoosesTheKind) {
  const struct {
    const char* name;
    const char* starts;
    size_t questions;  // the CSV separator is asked
  } cases[] = {
      {"list.txt", "<?xml", 0}, {"list.bdf", "<?xml", 0},      {"list.html", "<html>", 0},
      {"list.Htm", "<html>", 0}, {"list.csv", "\"Name\",", 1}, {"list", "<?xml", 0},
  };
  bdtest::ScopedNow now(2026, 12, 15, 12);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = bdtest::TempPath(std::string("kind_") + c.name);
    CEditDlg edit;
    CPromptScript prompts({PromptAnswerOk});
    ExportThroughEditDialog(edit, prompts, target);
    const std::string written = bdtest::ReadBytes(target);
    EXPECT_EQ(written.rfind(c.starts, 0), 0u) << written.substr(0, 40);
    EXPECT_NE(written.find("Ben"), std::string::npos);
    EXPECT_EQ(written.find("Ann"), std::string::npos);
    EXPECT_EQ(prompts.Requests().size(), c.questions);
    std::filesystem::remove(target);
  }
}

TEST_F(ImExportDlgTest, AnImportThroughTheEditDialogAppendsTheTickedPersons) {
  WriteImport("02.02.1980");
  bdtest::ScopedNow now(2026, 12, 15, 12);
  CEditDlg edit;
  CPromptScript prompts;
  ImportThroughEditDialog(edit, prompts, [](HWND) {}, [&] {
    EXPECT_EQ(edit.File.LastIndex, 4);
    EXPECT_EQ(edit.PersonList.GetItemCount(), 5);
  });
  EXPECT_EQ(edit.File.Persons[3].Name, "ann");
  EXPECT_EQ(edit.File.Persons[4].Name, "Cleo");
}

// A damaged file's read stops at a person it cannot take: that person is
// neither offered nor merged, so a save cannot write it.
TEST_F(ImExportDlgTest, TheImportOfADamagedFileOffersOnlyThePersonsWithADate) {
  for (const char* damaged : {"<person><name>Bad</name><date>1.2</date></person>",
                              "<person><name>Bad</name><event>Birthday</event></person>"}) {
    SCOPED_TRACE(damaged);
    bdtest::WriteBytes(imported, std::string("<birthdayfile><content>") +
                                     "<person><name>Cleo</name><event>Birthday</event><date>07.07.1977</date></person>" +
                                     damaged +
                                     "<person><name>Dora</name><event>Birthday</event><date>08.08.1988</date></person>"
                                     "</content></birthdayfile>");
    bdtest::ScopedNow now(2026, 12, 15, 12);
    CEditDlg edit;
    CPromptScript prompts;
    ImportThroughEditDialog(
        edit, prompts,
        [](HWND sel) { EXPECT_EQ(SendMessageA(GetDlgItem(sel, IDC_PERSONS), LVM_GETITEMCOUNT, 0, 0), 1); }, [] {});
    ASSERT_EQ(edit.File.LastIndex, 3);
    EXPECT_EQ(edit.File.Persons[3].Name, "Cleo");
    ASSERT_EQ(prompts.Requests().size(), 1u);
    EXPECT_EQ(prompts.Requests()[0].Text.Left(19), "Error parsing file.");
  }
}

}  // namespace
