// The sortable list, the completing edit and the link on a real dialog,
// driven with the messages a user's clicks and keys produce.
#include <gtest/gtest.h>

#include <functional>

#include "AfxDlgs.h"
#include "ColumnSortList.h"
#include "CompletingEdit.h"
#include "LinkStatic.h"
#include "wintest.h"

namespace {

class CControlsDlg : public CDialog {
 public:
  CControlsDlg() : CDialog(300) {}
  CColumnSortList List;
  CCompletingEdit Edit;
  CLinkStatic Link;
  std::function<void(CControlsDlg&)> OnInit;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 1018, List);
    DDX_Control(dx, 1024, Edit);
    DDX_Control(dx, 1061, Link);
  }
  BOOL OnInitDialog() override {
    Link.Address = "mailto:someone@nightloom.example";
    CDialog::OnInitDialog();
    if (OnInit) OnInit(*this);
    return TRUE;
  }
};

// Runs the dialog; `drive` gets it shown, with input going through the
// dialog's own key chain.
void RunDialog(CControlsDlg& dlg, const std::function<void(CControlsDlg&)>& drive) {
  auto answer = wintest::AnswerNextDialog("Birthday controls", [&](HWND) {
    wintest::ScopedPumpHook loop([](MSG& m) { return AfxPreTranslateMessage(&m); });
    drive(dlg);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(answer.Answered());
}

std::vector<CString> Column(CColumnSortList& list, int column) {
  std::vector<CString> texts;
  for (int row = 0; row < list.GetItemCount(); ++row) texts.push_back(list.GetItemText(row, column));
  return texts;
}

void ClickHeading(CColumnSortList& list, int column) {
  RECT r;
  SendMessageA(list.Header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&r));
  wintest::ClickAt(list.Header, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// The sorted heading draws its arrow in the light and dark edge colours,
// pointing up or down; the other headings draw none.
TEST(CColumnSortListTest, TheSortedHeadingDrawsItsArrowUpOrDown) {
  CControlsDlg dlg;
  RunDialog(dlg, [](CControlsDlg& d) {
    ASSERT_TRUE(d.List.SetColumns("Days,100;Name,120"));
    auto pixel = [&](int column, bool ascending, POINT at) {
      d.List.Header.SortColumn = 0;
      d.List.Header.SortAscending = ascending;
      HDC screen = GetDC(nullptr);
      HDC dc = CreateCompatibleDC(screen);
      HBITMAP bitmap = CreateCompatibleBitmap(screen, 100, 20);
      ReleaseDC(nullptr, screen);
      const HGDIOBJ old = SelectObject(dc, bitmap);
      DRAWITEMSTRUCT item{};
      item.CtlType = ODT_HEADER;
      item.itemID = static_cast<UINT>(column);
      item.hDC = dc;
      item.rcItem = {0, 0, 100, 20};
      d.List.Header.DrawItem(&item);
      const COLORREF colour = GetPixel(dc, at.x, at.y);
      SelectObject(dc, old);
      DeleteObject(bitmap);
      DeleteDC(dc);
      return colour;
    };
    // A quarter of the height is 5: the arrow lies in the last 15 pixels.
    const COLORREF light = GetSysColor(COLOR_3DHILIGHT), dark = GetSysColor(COLOR_3DSHADOW),
                   face = GetSysColor(COLOR_BTNFACE);
    ASSERT_NE(light, face);
    EXPECT_EQ(pixel(0, true, {90, 5}), light) << "the tip of an upward arrow";
    EXPECT_EQ(pixel(0, true, {84, 14}), dark) << "its left foot";
    EXPECT_EQ(pixel(0, false, {90, 5}), dark) << "the top edge of a downward arrow";
    EXPECT_EQ(pixel(0, false, {94, 5}), light);
    EXPECT_EQ(pixel(1, true, {90, 5}), face) << "no arrow in another heading";
  });
}

TEST(CColumnSortListTest, SortsByTheClickedHeadingAndKeepsItsTexts) {
  CControlsDlg dlg;
  RunDialog(dlg, [](CControlsDlg& d) {
    CColumnSortList& list = d.List;
    ASSERT_TRUE(list.SetColumns("Days,43;Name,120;Date,67;num,0"));
    EXPECT_EQ(list.ColumnCount, 4);
    EXPECT_EQ(list.Header.GetItemCount(), 4);
    EXPECT_EQ(list.GetColumnWidth(3), 0);
    list.AddRow(-1, {"10", "Carla", "24.12.1980", "0"});
    list.AddRow(-1, {"2", "anna", "01.01.1990", "1"});
    list.AddRow(-1, {"", "Bert", "05.12.????", "2"});
    EXPECT_EQ(list.GetRowTexts(1)[1], "anna");

    ClickHeading(list, 0);
    EXPECT_EQ(Column(list, 0), (std::vector<CString>{"", "2", "10"})) << "numbers as numbers";
    ClickHeading(list, 2);
    EXPECT_EQ(Column(list, 2), (std::vector<CString>{"01.01.1990", "05.12.????", "24.12.1980"}));
    EXPECT_TRUE(list.SortAscending);
    ClickHeading(list, 2);
    EXPECT_FALSE(list.SortAscending);
    EXPECT_EQ(Column(list, 2), (std::vector<CString>{"24.12.1980", "05.12.????", "01.01.1990"}));
    EXPECT_EQ(list.Header.SortColumn, 2);
    HDITEMA item{};
    item.mask = HDI_FORMAT;
    list.Header.GetItem(2, &item);
    EXPECT_TRUE(item.fmt & HDF_OWNERDRAW) << "the sorted heading draws its arrow";
    RedrawWindow(list.Header, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

    ASSERT_TRUE(list.SetRowText(0, 1, "Carl"));
    EXPECT_EQ(list.GetRowTexts(0)[1], "Carl");
    EXPECT_EQ(list.GetItemText(0, 1), "Carl");
    EXPECT_TRUE(list.DeleteRow(0));
    EXPECT_EQ(list.GetItemCount(), 2);
    list.DeleteAllRows();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_TRUE(list.GetRowTexts(0).empty());
  });
}

TEST(CColumnSortListTest, TakesSavedColumnWidthsOnlyForItsOwnColumnCount) {
  CWinApp app("BirthdayControlsTest");
  auto widths = [](std::vector<int32_t> values) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    for (int32_t v : values) ar << v;
    return file.Bytes();
  };
  const struct {
    std::vector<BYTE> stored;
    int expectedName;
  } cases[] = {
      {widths({3, 50, 150, 60}), 150},
      {widths({2, 50, 150}), 120},      // another list's layout
      {widths({3, 50}), 120},           // cut short
      {{}, 120},
  };
  for (const auto& c : cases) {
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\BirthdayControlsTest");
    if (!c.stored.empty()) app.WriteProfileBinary("ListCtrls", "1018", c.stored);
    CControlsDlg dlg;
    int name = -1;
    RunDialog(dlg, [&](CControlsDlg& d) {
      d.List.SetColumns("Days,43;Name,120;Date,67");
      d.List.LoadColumnWidths();
      name = d.List.GetColumnWidth(1);
    });
    EXPECT_EQ(name, c.expectedName) << c.stored.size();
  }
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\BirthdayControlsTest");
}

TEST(CCompletingEditTest, CompletesTypedWordsAndNeverADeletion) {
  CControlsDlg dlg;
  RunDialog(dlg, [](CControlsDlg& d) {
    CCompletingEdit& edit = d.Edit;
    edit.Separators = " -+:;!\"&$()=?*~#,./|<>";
    edit.WordList = " anna andreas ";
    auto selection = [&] {
      int s = 0, e = 0;
      edit.GetSel(s, e);
      return std::pair{s, e};
    };
    wintest::TypeText(edit, "A");
    EXPECT_EQ(edit.GetWindowText(), "Andreas");
    EXPECT_EQ(selection(), (std::pair{1, 7}));
    wintest::TypeText(edit, "n");
    EXPECT_EQ(edit.GetWindowText(), "Andreas");
    EXPECT_EQ(selection(), (std::pair{2, 7}));
    wintest::TypeText(edit, "n");
    EXPECT_EQ(edit.GetWindowText(), "Anna");
    EXPECT_EQ(selection(), (std::pair{3, 4}));
    wintest::PressKey(edit, VK_BACK);
    EXPECT_EQ(edit.GetWindowText(), "Ann");

    edit.AddWord("Tom Li");
    EXPECT_EQ(edit.WordList, " anna andreas tom ");
  });
}

// The link takes the size of its text, and the pointer entering it turns
// it to the hover colour, underlined.
TEST(CLinkStaticTest, FitsItsTextAndShowsThePointerOverIt) {
  CControlsDlg dlg;
  RunDialog(dlg, [](CControlsDlg& d) {
    CLinkStatic& link = d.Link;
    CRect client;
    link.GetClientRect(&client);
    SIZE text{};
    {
      HDC dc = GetDC(link);
      const HGDIOBJ old = SelectObject(dc, link.UnderlinedFont.GetSafeHandle());
      GetTextExtentPoint32A(dc, "Write to us", 11, &text);
      SelectObject(dc, old);
      ReleaseDC(link, dc);
    }
    EXPECT_EQ(client.Width(), text.cx) << "the template's 60 units give way to the text";
    EXPECT_EQ(client.Height(), text.cy);

    auto textColour = [&] {
      HDC dc = GetDC(link);
      d.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(link.m_hWnd));
      const COLORREF colour = GetTextColor(dc);
      ReleaseDC(link, dc);
      return colour;
    };
    EXPECT_EQ(textColour(), link.LinkColour);
    link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(link.PointerInside);
    EXPECT_EQ(reinterpret_cast<HFONT>(link.SendMessage(WM_GETFONT)), link.UnderlinedFont.GetSafeHandle());
    EXPECT_EQ(textColour(), link.HoverColour);
  });
}

TEST(CLinkStaticTest, OpensItsAddressShowsItAsTipAndReportsAFailure) {
  CControlsDlg dlg;
  RunDialog(dlg, [](CControlsDlg& d) {
    CLinkStatic& link = d.Link;
    EXPECT_EQ(link.GetWindowText(), "Write to us");
    EXPECT_TRUE(link.GetStyle() & SS_NOTIFY);
    EXPECT_EQ(link.ToolTip.GetToolText(&link, 1), "mailto:someone@nightloom.example");
    EXPECT_NE(link.HandCursor, nullptr);
    LOGFONTA plain{}, underlined{};
    link.PlainFont.GetLogFont(&plain);
    link.UnderlinedFont.GetLogFont(&underlined);
    EXPECT_FALSE(plain.lfUnderline);
    EXPECT_TRUE(underlined.lfUnderline);

    RECT r;
    link.GetClientRect(&r);
    {
      CShellScript shell(42);
      wintest::ClickAt(link, {r.right / 2, r.bottom / 2});
      ASSERT_EQ(shell.Requests().size(), 1u);
      EXPECT_EQ(shell.Requests()[0].Verb, "open");
      EXPECT_EQ(shell.Requests()[0].File, "mailto:someone@nightloom.example");
      EXPECT_TRUE(link.Visited);
    }
    {
      link.MarkVisited(false);
      CShellScript shell(2);
      CPromptScript prompts;
      wintest::ClickAt(link, {r.right / 2, r.bottom / 2});
      EXPECT_FALSE(link.Visited);
      EXPECT_EQ(shell.Beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
      ASSERT_EQ(prompts.Requests().size(), 1u);
      EXPECT_EQ(prompts.Requests()[0].Text, "Unable to open hyperlink:\n\nThe specified file was not found.");
      EXPECT_EQ(prompts.Requests()[0].Style & kPromptIconMask, PromptIconExclamation);
      EXPECT_EQ(prompts.Requests()[0].Owner, PromptOwner::Window);
      EXPECT_EQ(prompts.Requests()[0].Window, static_cast<void*>(d.m_hWnd)) << "owned by the link's dialog";
      // Where web pages have an open command, it was tried with the address.
      for (size_t i = 1; i < shell.Requests().size(); ++i)
        EXPECT_NE(shell.Requests()[i].CommandLine.Find(" mailto:someone@nightloom.example"), -1);
    }
    link.SetAddress("mailto:other@nightloom.example");
    EXPECT_EQ(link.ToolTip.GetToolText(&link, 1), "mailto:other@nightloom.example");
  });
}

}  // namespace
