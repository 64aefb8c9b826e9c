// The CSV options dialog: the usual headings preselected, the date format
// guessed from the data, and what Load hands back.
#include "CsvOptionsDlg.h"

#include <gtest/gtest.h>

#include "BirthdayDlg.h"
#include "BirthdayResource.h"
#include "wintest.h"

namespace {

TEST(CCsvOptionsDlgTest, PreselectsTheUsualHeadingsAndGuessesTheDateFormat) {
  CCsvOptionsDlg dlg;
  dlg.FileName = "C:\\data\\list.csv";
  dlg.SourceLines = {"Anrede;Vorname;Nachname;Geburtstag", "Frau;Anna;Schmidt;24.12.1980",
                     "Herr;Bert;Maier;01.02.1975"};
  CPromptScript prompts;
  wintest::DialogAnswerSpec spec;
  spec.match = [&](HWND wnd) { return CWnd::FromHandlePermanent(wnd) == &dlg; };
  spec.fill = [&](HWND wnd) {
    EXPECT_EQ(wintest::WindowText(wnd), "Set options for .csv import");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CSVFILE), "C:\\data\\list.csv");
    EXPECT_EQ(dlg.Name1.GetLBText(dlg.Name1.GetCurSel()), "Anrede");
    EXPECT_EQ(dlg.Name2.GetLBText(dlg.Name2.GetCurSel()), "Vorname");
    EXPECT_EQ(dlg.Name3.GetLBText(dlg.Name3.GetCurSel()), "Nachname");
    EXPECT_EQ(dlg.EventColumnBox.GetLBText(dlg.EventColumnBox.GetCurSel()), "[none]");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_FIXEDEVENT), "birthday");
    EXPECT_EQ(dlg.DateColumnBox.GetCurSel(), 3);
    ASSERT_EQ(dlg.DateFormatBox.GetCount(), 1);
    EXPECT_EQ(dlg.DateFormatBox.GetLBText(0), "DD.MM.YYYY");
    EXPECT_TRUE(prompts.Requests().empty()) << "a certain format says nothing";
    // The check box's whole caption fits beside its box in the dialog's font.
    {
      const HWND box = GetDlgItem(wnd, IDC_UNDATED);
      RECT client{};
      GetClientRect(box, &client);
      HDC dc = GetDC(box);
      const HGDIOBJ font = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(box, WM_GETFONT, 0, 0)));
      RECT text{0, 0, 0, 0};
      DrawTextA(dc, "Use entries with no dates in, too", -1, &text, DT_CALCRECT | DT_SINGLELINE);
      SelectObject(dc, font);
      ReleaseDC(box, dc);
      EXPECT_LE(text.right + GetSystemMetrics(SM_CXMENUCHECK) + 4, client.right);
    }
    // Another date column runs the guess again: a column of names offers no
    // order and says so once, and Load stays blocked.
    ASSERT_TRUE(wintest::SelectListItem(dlg.DateColumnBox, 1));
    ASSERT_EQ(prompts.Requests().size(), 1u);
    EXPECT_EQ(prompts.Requests()[0].Text, LoadText(156));
    EXPECT_EQ(dlg.DateFormatBox.GetCount(), 0);
    wintest::Click(GetDlgItem(wnd, IDOK));
    EXPECT_FALSE(dlg.IsEnded());
    ASSERT_EQ(prompts.Requests().size(), 2u);
    EXPECT_EQ(prompts.Requests()[1].Text, LoadText(156));
    ASSERT_TRUE(wintest::SelectListItem(dlg.DateColumnBox, 3));
    wintest::Click(GetDlgItem(wnd, IDC_UNDATED));
  };
  auto answer = wintest::AnswerNextDialog(spec);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.NameColumn1, 0);
  EXPECT_EQ(dlg.NameColumn2, 1);
  EXPECT_EQ(dlg.NameColumn3, 2);
  EXPECT_EQ(dlg.EventColumn, -1);
  EXPECT_EQ(dlg.FixedEvent, "birthday");
  EXPECT_EQ(dlg.DateColumn, 3);
  EXPECT_EQ(dlg.DateFormat, "DD.MM.YYYY");
  EXPECT_TRUE(dlg.IncludeUndated);
}

// Other heading sets: the English names, a plain name and date, and two
// columns without usual headings, whose date column is left for the user
// to pick (Load stays blocked until then).
TEST(CCsvOptionsDlgTest, OtherHeadingSetsAndTheirDateFormats) {
  const struct {
    std::vector<CString> lines;
    const char *name1, *name2, *name3, *dateColumn;  // "" for no selection
    std::vector<CString> formats;
    const char* format;  // the selected one, "" for none
    std::vector<unsigned> messages;
  } cases[] = {
      {{"Title;First Name;Last Name;Birthday", "Mr;Bert;Maier;12/24/1980"},
       "Title", "First Name", "Last Name", "Birthday", {"MM/DD/YYYY"}, "MM/DD/YYYY", {}},
      {{"Name;Date", "Anna;01/02/1975"},
       "Name", "[none]", "[none]", "Date", {"DD/MM/YYYY", "MM/DD/YYYY"}, "MM/DD/YYYY", {157}},
      {{"A;B", "x;y"}, "A", "[none]", "[none]", "", {}, "", {156}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines[0].GetString());
    CCsvOptionsDlg dlg;
    dlg.FileName = "list.csv";
    dlg.SourceLines = c.lines;
    CPromptScript prompts;
    wintest::DialogAnswerSpec spec;
    spec.match = [&](HWND wnd) { return CWnd::FromHandlePermanent(wnd) == &dlg; };
    spec.button = IDCANCEL;
    spec.fill = [&](HWND) {
      auto selected = [](CComboBox& box) {
        const int at = box.GetCurSel();
        return at < 0 ? CString() : box.GetLBText(at);
      };
      EXPECT_EQ(selected(dlg.Name1), c.name1);
      EXPECT_EQ(selected(dlg.Name2), c.name2);
      EXPECT_EQ(selected(dlg.Name3), c.name3);
      EXPECT_EQ(selected(dlg.EventColumnBox), "[none]");
      EXPECT_EQ(dlg.GetDlgItemText(IDC_FIXEDEVENT), "birthday");
      EXPECT_EQ(selected(dlg.DateColumnBox), c.dateColumn);
      std::vector<CString> formats;
      for (int i = 0; i < dlg.DateFormatBox.GetCount(); ++i) formats.push_back(dlg.DateFormatBox.GetLBText(i));
      EXPECT_EQ(formats, c.formats);
      EXPECT_EQ(selected(dlg.DateFormatBox), c.format);
      std::vector<unsigned> shown;
      for (const auto& r : prompts.Requests())
        for (unsigned id : {156u, 157u})
          if (r.Text == LoadText(id)) shown.push_back(id);
      EXPECT_EQ(shown, c.messages);
      EXPECT_EQ(prompts.Requests().size(), c.messages.size());
    };
    auto answer = wintest::AnswerNextDialog(spec);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(answer.Answered());
  }
}

}  // namespace
