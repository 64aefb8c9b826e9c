// The edit dialog driven as a user would: the person list and its fields,
// adding with its checks, deleting, the date fields' keys, and Save with its
// look-back and look-ahead checks writing the file.
#include "EditDlg.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "BirthdayDlg.h"
#include "BirthdayResource.h"
#include "BirthdayTesting.h"
#include "wintest.h"

namespace {

using bdtest::ScopedNow;

class EditDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = bdtest::TempPath("edit_" + std::to_string(GetCurrentProcessId()) + ".bdf");
    std::filesystem::remove(path);
    dlg.File.ResetFile();
    dlg.File.Path = path.c_str();
    dlg.File.Title = "Family";
    dlg.File.Author = "Me";
    dlg.File.Version = "3";
    bdtest::AddPerson(dlg.File, "Anna", "Birthday", "15.12.1980");
    bdtest::AddPerson(dlg.File, "Bert", "Wedding", "16.12.2000");
    bdtest::AddPerson(dlg.File, "Carla", "Birthday", "03.12.????");
    dlg.File.CalcOccurrences();
  }
  void TearDown() override { std::filesystem::remove(path); }

  INT_PTR Run(const std::function<void(CEditDlg&)>& drive, int button = IDCANCEL) {
    wintest::DialogAnswerSpec spec;
    spec.match = [&](HWND wnd) { return CWnd::FromHandlePermanent(wnd) == &dlg; };
    spec.fill = [&](HWND) {
      wintest::ScopedPumpHook loop([](MSG& m) { return AfxPreTranslateMessage(&m); });
      drive(dlg);
    };
    spec.button = button;
    auto answer = wintest::AnswerNextDialog(spec);
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(answer.Answered());
    return result;
  }

  static void Fill(CEditDlg& d, const char* name, const char* event, const char* day, const char* month,
                   const char* year) {
    d.NameEdit.SetWindowText(name);
    d.EventEdit.SetWindowText(event);
    d.DayEdit.SetWindowText(day);
    d.MonthEdit.SetWindowText(month);
    d.YearEdit.SetWindowText(year);
  }

  // Adds a person, edits the title and saves: the save's one message shows
  // and the dialog stays with the edits until it is cancelled.
  void ExpectSaveKept(const std::string& message) {
    CPromptScript prompts;
    const INT_PTR result = Run([&](CEditDlg& d) {
      Fill(d, "Dora", "Birthday", "1", "2", "1980");
      wintest::Click(d.AddButton);
      d.TitleEdit.SetWindowText("Edited");
      wintest::Click(d.SaveButton);
      EXPECT_FALSE(d.IsEnded());
      EXPECT_EQ(d.PersonList.GetItemCount(), 4);
      EXPECT_EQ(d.TitleEdit.GetWindowText(), "Edited");
      ASSERT_EQ(d.File.LastIndex, 3);
      EXPECT_EQ(d.File.Persons[0].Name, "Dora") << "the save sorted the copy, and kept it";
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(prompts.Requests().size(), 1u);
    EXPECT_EQ(prompts.Requests()[0].Text, message.c_str());
    EXPECT_EQ(prompts.Requests()[0].Owner, PromptOwner::Window);
  }

  ScopedNow now{2026, 12, 15, 12};
  std::string path;
  CEditDlg dlg;
};

TEST_F(EditDlgTest, ListsEveryPersonAndASelectedRowFillsTheFields) {
  Run([](CEditDlg& d) {
    ASSERT_EQ(d.PersonList.GetItemCount(), 3);
    EXPECT_EQ(d.PersonList.ColumnCount, 6);
    EXPECT_EQ(d.PersonList.GetColumnWidth(5), 0) << "the hidden index column";
    // The year and the date fit whole in the dialog's font, their headings
    // too.
    auto textWidth = [&](const char* text) {
      return static_cast<int>(d.PersonList.SendMessage(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text)));
    };
    EXPECT_GE(d.PersonList.GetColumnWidth(1), textWidth("Year") + 12);
    EXPECT_GE(d.PersonList.GetColumnWidth(4), textWidth("15.12.1980") + 12);
    EXPECT_GE(d.PersonList.GetColumnWidth(4), textWidth("03.12.????") + 12);
    EXPECT_EQ(d.PersonList.GetColumnWidth(2), 250) << "the name column keeps its width";
    std::vector<std::vector<CString>> rows;
    for (int r = 0; r < 3; ++r) rows.push_back(d.PersonList.GetRowTexts(r));
    EXPECT_EQ(rows[0], (std::vector<CString>{"0", "46", "Anna", "Birthday", "15.12.1980", "0"}));
    EXPECT_EQ(rows[1], (std::vector<CString>{"1", "26", "Bert", "Wedding", "16.12.2000", "1"}));
    EXPECT_EQ(rows[2], (std::vector<CString>{"353", "", "Carla", "Birthday", "03.12.????", "2"}))
        << "12 days ago is beyond the look-back of 10: its next day counts";
    EXPECT_EQ(d.TitleEdit.GetWindowText(), "Family");
    EXPECT_EQ(d.BackEdit.GetWindowText(), "10");
    EXPECT_EQ(d.AheadEdit.GetWindowText(), "30");
    EXPECT_EQ(d.GetDlgItemText(IDC_BACKLABEL), "days back");
    EXPECT_TRUE(d.GetDlgItem(IDC_IMPORT)->IsWindowEnabled());
    EXPECT_TRUE(d.GetDlgItem(IDC_EXPORT)->IsWindowEnabled());
    EXPECT_NE(d.NameEdit.WordList.Find(" anna "), -1) << "names join the completion list";

    ASSERT_TRUE(wintest::SelectListItem(d.PersonList, 2));
    EXPECT_EQ(d.NameEdit.GetWindowText(), "Carla");
    EXPECT_EQ(d.DayEdit.GetWindowText(), "3");
    EXPECT_EQ(d.MonthEdit.GetWindowText(), "12");
    EXPECT_EQ(d.YearEdit.GetWindowText(), "????");
  });
}

namespace {

// The checks Add and Change share, in the order they run: the last failure
// gives the message and the field that gets the focus, its text selected.
struct FieldCase {
  const char *name, *event, *day, *month, *year;
  const char* message;  // empty: accepted
  int focus;  // the field's id
  const char* dateText;  // what an accepted person holds
};
const FieldCase kFieldCases[] = {
    {"", "", "", "", "", "Please type something into the name field.", IDC_NAMEFIELD, nullptr},
    {"Dora", "", "1", "2", "1980", "Please set the event field.", IDC_EVENTFIELD, nullptr},
    {"Dora", "Birthday", "32", "2", "1980", "Wrong date!", IDC_DAYFIELD, nullptr},
    {"Dora", "Birthday", "1", "13", "1980", "Wrong date!", IDC_MONTHFIELD, nullptr},
    {"Dora", "Birthday", "1", "2", "", "Wrong date!", IDC_YEARFIELD, nullptr},
    {"Dora", "Birthday", "1", "2", "12a", "Wrong date!", IDC_YEARFIELD, nullptr},
    {"Dora", "Birthday", "1", "2", "0198", "Wrong date!", IDC_YEARFIELD, nullptr},
    {"Dora", "Birthday", "31", "2", "1980", "", 0, "31.02.1980"},
    {"Emil", "Birthday", "16", "12", "????", "", 0, "16.12.????"},
};

void ExpectFailureAt(CEditDlg& d, const FieldCase& c) {
  const HWND field = ::GetDlgItem(d.m_hWnd, c.focus);
  DWORD start = 1, end = 0;
  ::SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, static_cast<DWORD>(::GetWindowTextLengthA(field)));
  // Another test on the shared desktop may hold the focus by now; when this
  // dialog has it, it is in the failing field.
  const HWND focus = ::GetFocus();
  if (focus && ::GetParent(focus) == d.m_hWnd) {
    EXPECT_EQ(focus, field);
  }
}

}  // namespace

TEST_F(EditDlgTest, AddChecksItsFieldsInTurnAndTheLastFailureSpeaks) {
  Run([&](CEditDlg& d) {
    for (const auto& c : kFieldCases) {
      SCOPED_TRACE(std::string(c.name) + "|" + c.event + "|" + c.day + "." + c.month + "." + c.year);
      CPromptScript prompts;
      const int before = d.File.LastIndex;
      Fill(d, c.name, c.event, c.day, c.month, c.year);
      wintest::Click(d.AddButton);
      if (*c.message) {
        ASSERT_EQ(prompts.Requests().size(), 1u);
        EXPECT_EQ(prompts.Requests()[0].Text, c.message);
        EXPECT_EQ(d.File.LastIndex, before);
        ExpectFailureAt(d, c);
      } else {
        EXPECT_TRUE(prompts.Requests().empty()) << prompts.Requests()[0].Text.GetString();
        EXPECT_EQ(d.File.LastIndex, before + 1);
        EXPECT_EQ(d.File.Persons[static_cast<size_t>(d.File.LastIndex)].DateText, c.dateText);
      }
    }
    ASSERT_EQ(d.PersonList.GetItemCount(), 5);
    const auto& emil = d.PersonList.GetRowTexts(4);
    EXPECT_EQ(emil[0], " 1") << "a row added shows a blank before its days";
    EXPECT_EQ(emil[1], "") << "an open year shows no age";
  });
}

TEST_F(EditDlgTest, ChangeChecksTheFieldsAsAddDoesAndRewritesTheSelectedPerson) {
  Run([&](CEditDlg& d) {
    for (const auto& c : kFieldCases) {
      SCOPED_TRACE(std::string(c.name) + "|" + c.event + "|" + c.day + "." + c.month + "." + c.year);
      ASSERT_TRUE(wintest::SelectListItem(d.PersonList, 1));
      const int index = LeadingInt(d.PersonList.GetRowTexts(1)[5].Str());
      const CPerson before = d.File.Persons[static_cast<size_t>(index)];
      CPromptScript prompts;
      Fill(d, c.name, c.event, c.day, c.month, c.year);
      wintest::Click(d.GetDlgItem(IDC_CHANGE)->m_hWnd);
      const CPerson& after = d.File.Persons[static_cast<size_t>(index)];
      const auto& row = d.PersonList.GetRowTexts(1);
      if (*c.message) {
        ASSERT_EQ(prompts.Requests().size(), 1u);
        EXPECT_EQ(prompts.Requests()[0].Text, c.message);
        EXPECT_EQ(after, before) << "a refused change leaves the person as it was";
        ExpectFailureAt(d, c);
      } else {
        EXPECT_TRUE(prompts.Requests().empty());
        EXPECT_EQ(after.Name, c.name);
        EXPECT_EQ(after.DateText, c.dateText);
        EXPECT_EQ(after.Day, LeadingInt(c.day));
        EXPECT_EQ(after.Month, LeadingInt(c.month));
        EXPECT_EQ(row[2], c.name);
        EXPECT_EQ(row[4], c.dateText);
      }
      EXPECT_EQ(d.File.LastIndex, 2) << "Change never adds";
    }
  });
}

TEST_F(EditDlgTest, DeletingTheFirstOfThreeMovesTheLastIntoItsPlaceAndSaveWritesThemSorted) {
  CPromptScript prompts({PromptAnswerYes});
  const INT_PTR result = Run(
      [](CEditDlg& d) {
        ASSERT_TRUE(wintest::SelectListItem(d.PersonList, 0));
        wintest::Click(d.GetDlgItem(IDC_DELETE)->m_hWnd);
        EXPECT_EQ(d.File.LastIndex, 1);
        EXPECT_EQ(d.File.Persons[0].Name, "Carla");
        EXPECT_TRUE(d.File.Persons[2].Name.IsEmpty());
        ASSERT_EQ(d.PersonList.GetItemCount(), 2);
        for (int r = 0; r < 2; ++r) {
          const auto& texts = d.PersonList.GetRowTexts(r);
          EXPECT_EQ(texts[2], d.File.Persons[static_cast<size_t>(LeadingInt(texts[5].Str()))].Name);
        }
        d.TitleEdit.SetWindowText("Changed");
      },
      IDOK);
  EXPECT_EQ(result, IDOK);
  ASSERT_EQ(prompts.Requests().size(), 1u);
  EXPECT_EQ(prompts.Requests()[0].Text,
            "Do you really want to delete the person \"Anna - Birthday - 15.12.1980\"?");
  const std::string written = bdtest::ReadBytes(path);
  EXPECT_NE(written.find("<title>Changed</title>"), std::string::npos);
  const size_t carla = written.find("Carla"), bert = written.find("Bert");
  ASSERT_NE(carla, std::string::npos);
  EXPECT_LT(carla, bert) << "3 December before 16 December";
  EXPECT_EQ(written.find("Anna"), std::string::npos);
  EXPECT_NE(written.find("\r\n"), std::string::npos);
}

TEST_F(EditDlgTest, SaveRefusesLookDaysBeyondAYear) {
  CPromptScript prompts;
  const INT_PTR result = Run(
      [&](CEditDlg& d) {
        d.BackEdit.SetWindowText("366");
        wintest::Click(d.SaveButton);
        EXPECT_FALSE(d.IsEnded());
        d.BackEdit.SetWindowText("365");
        d.AheadEdit.SetWindowText("");
        wintest::Click(d.SaveButton);
        EXPECT_FALSE(d.IsEnded());
        d.AheadEdit.SetWindowText("0");
      },
      IDOK);
  EXPECT_EQ(result, IDOK);
  ASSERT_EQ(prompts.Requests().size(), 2u);
  EXPECT_EQ(prompts.Requests()[0].Text, "The look-back time is wrong.");
  EXPECT_EQ(prompts.Requests()[1].Text, "The look-for time is wrong.");
  const std::string written = bdtest::ReadBytes(path);
  EXPECT_NE(written.find("<showlast>365</showlast>"), std::string::npos);
  EXPECT_NE(written.find("<shownext>0</shownext>"), std::string::npos);
}

// A save that fails, or that would write over a file read only in part,
// keeps the dialog open with every edit in it.
TEST_F(EditDlgTest, AFailedSaveKeepsTheDialogAndTheEdits) {
  const std::string unwritable = bdtest::TempPath("no_such_folder/edit.bdf");
  dlg.File.Path = unwritable.c_str();
  ExpectSaveKept("Can't open file\nFile:\n" + unwritable);
  EXPECT_FALSE(std::filesystem::exists(unwritable));
}

TEST_F(EditDlgTest, ASaveOverAFileReadOnlyInPartIsRefusedAndKeepsTheDialog) {
  const std::string damaged =
      "<birthdayfile><content><person><name>X</name><date>1.2</date></person></content></birthdayfile>";
  bdtest::WriteBytes(path, damaged);
  dlg.File.ReadIncomplete = true;
  dlg.File.IncompleteMessage = 108;
  dlg.File.IncompleteSource = path.c_str();
  ExpectSaveKept("Error parsing file.\nFile is damaged.\nFile:\n" + path);
  EXPECT_EQ(bdtest::ReadBytes(path), damaged);
}

TEST_F(EditDlgTest, TheDateFieldsKeys) {
  Run([](CEditDlg& d) {
    const struct {
      CEdit CEditDlg::*field;
      const char* before;
      UINT key;
      const char* after;
    } cases[] = {
        {&CEditDlg::YearEdit, "1980", VK_HOME, "????"},
        {&CEditDlg::YearEdit, "1980", VK_END, "2026"},
        {&CEditDlg::YearEdit, "5", VK_NEXT, "0"},
        {&CEditDlg::YearEdit, "1980", VK_PRIOR, "1990"},
        {&CEditDlg::YearEdit, "0", VK_DOWN, "0"},
        {&CEditDlg::DayEdit, "31", VK_UP, "31"},
        {&CEditDlg::DayEdit, "3", VK_PRIOR, "8"},
        {&CEditDlg::DayEdit, "3", VK_NEXT, "1"},
        {&CEditDlg::DayEdit, "9", VK_END, "31"},
        {&CEditDlg::MonthEdit, "12", VK_UP, "12"},
        {&CEditDlg::MonthEdit, "5", VK_HOME, "1"},
        {&CEditDlg::MonthEdit, "5", VK_PRIOR, "5"},
    };
    for (const auto& c : cases) {
      CEdit& field = d.*c.field;
      field.SetWindowText(c.before);
      wintest::PressKey(field, c.key);
      EXPECT_EQ(field.GetWindowText(), c.after) << c.before << " key " << c.key;
    }
  });
}

// Delete all asks with No as the default and empties the list only on Yes;
// the Delete key in the list deletes the selected person as the button does.
TEST_F(EditDlgTest, DeleteAllAndTheDeleteKey) {
  CPromptScript prompts({PromptAnswerYes, PromptAnswerNo, PromptAnswerYes});
  Run([&](CEditDlg& d) {
    ASSERT_TRUE(wintest::SelectListItem(d.PersonList, 1));
    wintest::PressKey(d.PersonList, VK_DELETE);
    EXPECT_EQ(d.File.LastIndex, 1);
    EXPECT_EQ(d.PersonList.GetItemCount(), 2);
    wintest::Click(d.GetDlgItem(IDC_DELETEALL)->m_hWnd);
    EXPECT_EQ(d.File.LastIndex, 1) << "No keeps everyone";
    wintest::Click(d.GetDlgItem(IDC_DELETEALL)->m_hWnd);
    EXPECT_EQ(d.File.LastIndex, -1);
    EXPECT_EQ(d.PersonList.GetItemCount(), 0);
    EXPECT_TRUE(d.File.Persons[0].Name.IsEmpty());
  });
  ASSERT_EQ(prompts.Requests().size(), 3u);
  EXPECT_EQ(prompts.Requests()[0].Text,
            "Do you really want to delete the person \"Bert - Wedding - 16.12.2000\"?");
  EXPECT_EQ(prompts.Requests()[1].Text, "Do you really want to delete all data?");
  EXPECT_EQ(prompts.Requests()[1].Style, PromptYesNo | PromptIconQuestion | PromptDefButton2);
}

// A full day or month hands on to the next field with its text selected,
// and Right at a field's end goes to the next field's start; while a person
// field is being typed in, Enter adds (Add is the default button), and
// Save is the default again when the field is left.
TEST_F(EditDlgTest, TheDateFieldsHandOnAndTheDefaultButtonFollowsThePersonFields) {
  Run([&](CEditDlg& d) {
    auto selection = [](CEdit& field) {
      int start = -1, end = -1;
      field.GetSel(start, end);
      return std::make_pair(start, end);
    };
    d.MonthEdit.SetWindowText("12");
    d.MonthEdit.SetSel(2, 2);
    d.DayEdit.SetWindowText("");
    wintest::TypeText(d.DayEdit, "24");
    EXPECT_EQ(selection(d.MonthEdit), std::make_pair(0, 2)) << "the month is selected for typing over";
    d.YearEdit.SetWindowText("1980");
    d.YearEdit.SetSel(4, 4);
    d.MonthEdit.SetSel(2, 2);
    wintest::PressKey(d.MonthEdit, VK_RIGHT);
    EXPECT_EQ(selection(d.YearEdit), std::make_pair(0, 0)) << "the caret at the year's start";
    d.DayEdit.SetWindowText("3");
    d.DayEdit.SetSel(0, 0);
    d.MonthEdit.SetSel(0, 0);
    wintest::PressKey(d.MonthEdit, VK_LEFT);
    EXPECT_EQ(selection(d.DayEdit), std::make_pair(1, 1)) << "the caret at the day's end";

    for (int field : {IDC_NAMEFIELD, IDC_EVENTFIELD, IDC_DAYFIELD, IDC_MONTHFIELD, IDC_YEARFIELD}) {
      const HWND wnd = ::GetDlgItem(d.m_hWnd, field);
      d.SendMessage(WM_COMMAND, MAKEWPARAM(field, EN_SETFOCUS), reinterpret_cast<LPARAM>(wnd));
      EXPECT_EQ(LOWORD(d.SendMessage(DM_GETDEFID)), IDC_ADD) << field;
      EXPECT_TRUE(d.AddButton.GetStyle() & BS_DEFPUSHBUTTON);
      d.SendMessage(WM_COMMAND, MAKEWPARAM(field, EN_KILLFOCUS), reinterpret_cast<LPARAM>(wnd));
      EXPECT_EQ(LOWORD(d.SendMessage(DM_GETDEFID)), IDOK) << field;
      EXPECT_TRUE(d.SaveButton.GetStyle() & BS_DEFPUSHBUTTON);
    }
  });
}

// A file of a newer format is edited after a warning, and a full file takes
// no 501st person.
TEST_F(EditDlgTest, ANewerFormatIsWarnedOfAndAFullFileTakesNoMore) {
  dlg.File.FileVersion = "2.0";
  while (dlg.File.LastIndex + 1 < kMaxPersons) bdtest::AddPerson(dlg.File, "More", "Birthday", "01.01.1990");
  CPromptScript prompts;
  Run([&](CEditDlg& d) {
    ASSERT_EQ(prompts.Requests().size(), 1u);
    EXPECT_EQ(prompts.Requests()[0].Caption, "Warning");
    EXPECT_EQ(prompts.Requests()[0].Text, LoadText(124));
    EXPECT_EQ(prompts.Requests()[0].Style & kPromptIconMask, PromptIconExclamation);
    Fill(d, "Dora", "Birthday", "1", "2", "1980");
    wintest::Click(d.AddButton);
    ASSERT_EQ(prompts.Requests().size(), 2u);
    EXPECT_EQ(prompts.Requests()[1].Text, LoadText(122));
    EXPECT_EQ(d.File.LastIndex, kMaxPersons - 1);
    EXPECT_EQ(d.PersonList.GetItemCount(), kMaxPersons);
  });
}

TEST_F(EditDlgTest, AnEmptyFileIsGreetedOnceTheDialogShows) {
  dlg.File.ClearPersons();
  dlg.File.LastIndex = -1;
  dlg.OpenEmpty = true;
  CPromptScript prompts;
  Run([&](CEditDlg&) {
    ASSERT_TRUE(wintest::PumpUntil([&] { return !prompts.Requests().empty(); }));
    EXPECT_EQ(prompts.Requests()[0].Text,
              "There are no events specified in the file.\nYou can edit the file and add new ones now");
    EXPECT_EQ(prompts.Requests()[0].Style & kPromptIconMask, PromptIconInformation);
  });
}

}  // namespace
