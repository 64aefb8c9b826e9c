// The main dialog as a user meets it, in a prefix of its own: a file named
// on the command line or chosen in the file dialog, the events around a
// fixed today, the date changing at midnight, the notification area, the
// read-only and automatic starts, help, dropped files and the settings in
// the registry.
#include "BirthdayDlg.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <filesystem>

#include "AfxDlgs.h"
#include "BirthdayApp.h"
#include "BirthdayResource.h"
#include "BirthdayTesting.h"
#include "EditDlg.h"
#include "RegistryKey.h"
#include "wintest.h"

namespace {

using bdtest::ScopedNow;

struct Row {
  CString days, age, event, name, date;
  int image;
  bool operator==(const Row&) const = default;
  friend void PrintTo(const Row& r, std::ostream* os) {
    *os << "{" << r.days.GetString() << "|" << r.age.GetString() << "|" << r.event.GetString() << "|"
        << r.name.GetString() << "|" << r.date.GetString() << "|" << r.image << "}";
  }
};

std::vector<Row> Rows(CListCtrl& list) {
  std::vector<Row> rows;
  for (int i = 0; i < list.GetItemCount(); ++i)
    rows.push_back({list.GetItemText(i, 1), list.GetItemText(i, 2), list.GetItemText(i, 3), list.GetItemText(i, 4),
                    list.GetItemText(i, 5), list.GetItemImage(i)});
  return rows;
}

std::string Person(const char* name, const char* event, const char* date) {
  return std::string("  <person>\n   <name>") + name + "</name>\n   <event>" + event + "</event>\n   <date>" + date +
         "</date>\n  </person>\n";
}

std::string BirthdayFile(const std::string& persons, int showLast = 14, int showNext = 30) {
  return "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\n<birthdayfile>\n <version>3</version>\n"
         " <fileversion>1</fileversion>\n <author>Me</author>\n <title>Family</title>\n <settings>\n  <showlast>" +
         std::to_string(showLast) + "</showlast>\n  <shownext>" + std::to_string(showNext) +
         "</shownext>\n </settings>\n <content>\n" + persons + " </content>\n</birthdayfile>\n";
}

void SetValue(const char* name, const char* value) {
  CRegistryKey key;
  ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, kProgramKey));
  key.SetString(value, name);
}

CString Value(const char* name, bool* exists = nullptr) {
  CRegistryKey key;
  CString value;
  const bool found = key.Open(HKEY_CURRENT_USER, kProgramKey, KEY_READ) && key.QueryString(value, name);
  if (exists) *exists = found;
  return value;
}

void SetDesktopValue(const char* name, const char* value) {
  CRegistryKey key;
  ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, "Control Panel\\Desktop"));
  key.SetString(value, name);
}

class BirthdayDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeA(HKEY_CURRENT_USER, "SOFTWARE\\Nightloom");
    // Windows dragged with their contents: the magnet stays on.
    SetDesktopValue("DragFullWindows", "1");
    folder = bdtest::TempPath("main_" + std::to_string(GetCurrentProcessId()) + "_" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    SetProgramPathForTests(CString(folder) + "\\");
    file = folder + "\\family.bdf";
    // Tuesday 15 December 2026: Anna today, Bert tomorrow (wedding 2000),
    // Carla 12 days ago with an open year, Dora in 2 days, Emil in 15 days,
    // Fritz far off.
    bdtest::WriteBytes(file, BirthdayFile(Person("Anna", "", "15.12.1980") + Person("Bert", "Wedding", "16.12.2000") +
                                          Person("Carla", "", "03.12.????") + Person("Emil", "", "30.12.1990") +
                                          Person("Dora", "", "17.12.1975") + Person("Fritz", "", "01.06.1970")));
  }
  void TearDown() override {
    SetProgramPathForTests(CString());
    std::filesystem::remove_all(folder);
  }

  // Runs `dlg`; `drive` gets it once it shows, then `button` ends it.
  INT_PTR Run(CBirthdayDlg& dlg, const std::function<void(CBirthdayDlg&)>& drive, int button = IDCANCEL) {
    wintest::DialogAnswerSpec spec;
    spec.match = [&](HWND wnd) { return CWnd::FromHandlePermanent(wnd) == &dlg; };
    spec.fill = [&](HWND) { drive(dlg); };
    spec.button = button;
    auto answer = wintest::AnswerNextDialog(spec);
    const INT_PTR result = dlg.DoModal();
    shown = answer.Answered();
    return result;
  }

  std::string folder, file;
  bool shown = false;
};

TEST_F(BirthdayDlgTest, ListsTheEventsAroundTodayFromTheFileOnTheCommandLine) {
  ScopedNow now(2026, 12, 15, 12);
  CPromptScript prompts;
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(file)};
  Run(dlg, [&](CBirthdayDlg& d) {
    const std::vector<Row> expected = {
        {"-12", "", "Birthday", "Carla", "12/3/????", 3},
        {" 0", "46", "Birthday", "Anna", "12/15/1980", 0},
        {" 1", "26", "Wedding", "Bert", "12/16/2000", 4},
        {" 2", "51", "Birthday", "Dora", "12/17/1975", 5},
        {" 15", "36", "Birthday", "Emil", "12/30/1990", 2},
    };
    EXPECT_EQ(Rows(d.EventList), expected);
    EXPECT_EQ(d.FilePathEdit.GetWindowText(), file.c_str());
    EXPECT_EQ(d.TitleEdit.GetWindowText(), "Family");
    EXPECT_EQ(d.AuthorEdit.GetWindowText(), "Me");
    EXPECT_EQ(d.VersionEdit.GetWindowText(), "3");
    EXPECT_TRUE(d.EditButton.IsWindowEnabled());
    EXPECT_EQ(d.GetWindowText(), "Nightloom birthday reminder - Tuesday, December 15, 2026");
    EXPECT_EQ(d.EventList.GetItemText(0, 0), "0988") << "past events sort first, from the oldest";
    CMenu* menu = d.GetSystemMenu(false);
    EXPECT_TRUE(menu->GetMenuState(IDM_MAGNETBORDER, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(menu->GetMenuState(IDM_ALWAYSONTOP, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(menu->GetMenuString(IDM_ABOUTBOX, MF_BYCOMMAND), "&About birthday reminder...");
    EXPECT_TRUE(menu->GetMenuState(2, MF_BYPOSITION) & MF_GRAYED) << "no sizing";
    const auto icon = [&](WPARAM which) { return reinterpret_cast<HICON>(d.SendMessage(WM_GETICON, which)); };
    EXPECT_EQ(icon(ICON_BIG), d.WindowIcon);
    EXPECT_EQ(d.WindowIcon, LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, 0, 0,
                                       LR_DEFAULTSIZE | LR_SHARED))
        << "the program's own picture";
    EXPECT_NE(icon(ICON_SMALL2), nullptr) << "the caption has its small picture";
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(prompts.Requests().empty()) << prompts.Requests()[0].Text.GetString();
  EXPECT_TRUE(prompts.FileRequests().empty());
  bool exists = true;
  Value("RegAllowed", &exists);
  EXPECT_FALSE(exists) << "nothing is written without permission";
}

TEST_F(BirthdayDlgTest, AGermanUserGetsTheGermanDialogAndTexts) {
  ScopedNow now(2026, 12, 15, 12);
  bdtest::ScopedUILanguage german(0x0407);
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(file)};
  Run(dlg, [&](CBirthdayDlg& d) {
    EXPECT_EQ(d.EditButton.GetWindowText(), "&Bearbeiten");
    EXPECT_EQ(d.OpenOtherButton.GetWindowText(), "&Andere Datei \xF6" "ffnen");
    EXPECT_EQ(d.GetWindowText().Left(23), "TQ birthday reminder - ");
    char heading[32] = "";
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT;
    column.pszText = heading;
    column.cchTextMax = sizeof heading;
    SendMessageA(d.EventList, LVM_GETCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));
    EXPECT_STREQ(heading, "Tage");
    EXPECT_EQ(d.GetSystemMenu(false)->GetMenuString(IDM_ALWAYSONTOP, MF_BYCOMMAND), "Immer oben");
  });
}

TEST_F(BirthdayDlgTest, APathSplitAtItsBlanksIsPutTogetherAgain) {
  ScopedNow now(2026, 12, 15, 12);
  const std::string spaced = folder + "\\my family list.bdf";
  std::filesystem::copy_file(file, spaced);
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(folder + "\\my"), "family", "list.bdf", " /justlook "};
  Run(dlg, [&](CBirthdayDlg& d) {
    EXPECT_EQ(d.File.Path, spaced.c_str());
    EXPECT_EQ(d.EventList.GetItemCount(), 5);
    EXPECT_TRUE(d.ReadOnly);
  });
}

TEST_F(BirthdayDlgTest, AtMidnightTheListIsRefilledAndAHiddenWindowComesBack) {
  std::time_t at = CTime(2026, 12, 15, 23, 59, 59).GetTime();
  const AfxClock previous = AfxSetClock([&] { return at; });
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(file)};
  Run(dlg, [&](CBirthdayDlg& d) {
    d.HideToTray();
    EXPECT_TRUE(d.InTray());
    EXPECT_FALSE(d.IsWindowVisible());
    at = CTime(2026, 12, 16, 0, 0, 1).GetTime();
    ASSERT_TRUE(wintest::PumpUntil([&] { return d.IsWindowVisible(); }, std::chrono::seconds(5)));
    EXPECT_FALSE(d.InTray());
    EXPECT_EQ(d.TodayText, "16.12.2026");
    EXPECT_EQ(d.EventList.GetItemText(1, 4), "Anna");
    EXPECT_EQ(d.EventList.GetItemText(1, 1), "-1");
    EXPECT_EQ(d.EventList.GetItemText(2, 1), " 0");
    EXPECT_EQ(d.EventList.GetItemText(2, 4), "Bert");
  });
  AfxSetClock(previous);
}

TEST_F(BirthdayDlgTest, OkHidesInTheNotificationAreaWhenSoSetAndAClickOnTheIconBringsItBack) {
  ScopedNow now(2026, 12, 15, 12);
  SetValue("RegAllowed", "1");
  SetValue("OK2Tray", "1");
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(file)};
  Run(dlg, [&](CBirthdayDlg& d) {
    EXPECT_TRUE(d.OkToTray);
    wintest::Click(GetDlgItem(d, IDOK));
    EXPECT_FALSE(d.IsEnded());
    EXPECT_TRUE(d.InTray());
    EXPECT_FALSE(d.IsWindowVisible());
    d.SendMessage(WM_APP + 100, 1, WM_LBUTTONUP);
    EXPECT_TRUE(d.IsWindowVisible());
    EXPECT_FALSE(d.InTray());
    d.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_TRUE(d.InTray()) << "minimising hides too";
  });
}

// Without its icon in the notification area a hidden window could not be
// brought back: it is minimised instead.
TEST_F(BirthdayDlgTest, WhenTheIconCannotBeAddedTheWindowIsMinimisedNotHidden) {
  ScopedNow now(2026, 12, 15, 12);
  SetValue("RegAllowed", "1");
  SetValue("OK2Tray", "1");
  std::vector<DWORD> requests;
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(file)};
  dlg.NotifyIcon = [&](DWORD message, NOTIFYICONDATAA&) {
    requests.push_back(message);
    return false;
  };
  Run(dlg, [&](CBirthdayDlg& d) {
    wintest::Click(GetDlgItem(d, IDOK));
    EXPECT_FALSE(d.IsEnded());
    EXPECT_FALSE(d.InTray());
    EXPECT_TRUE(d.IsWindowVisible());
    EXPECT_TRUE(d.IsIconic());
    d.ShowWindow(SW_RESTORE);
    d.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_TRUE(d.IsWindowVisible());
    EXPECT_TRUE(d.IsIconic());
    d.ShowWindow(SW_RESTORE);
  });
  EXPECT_EQ(requests, (std::vector<DWORD>{NIM_ADD, NIM_ADD}));
}

TEST_F(BirthdayDlgTest, ReadOnlyStartDisablesEditingAndShowsTheAboutBoxForHelp) {
  ScopedNow now(2026, 12, 15, 12);
  bdtest::WriteBytes(folder + "\\birthday.chm", "help");
  CShellScript shell;
  int helpCalls = 0;
  const HtmlHelpCaller previous = SetHtmlHelpCaller([&](HWND, const CString&, UINT, DWORD_PTR) {
    ++helpCalls;
    return nullptr;
  });
  CBirthdayDlg dlg;
  dlg.Arguments = {"/justlook", CString(file)};
  Run(dlg, [&](CBirthdayDlg& d) {
    EXPECT_TRUE(d.ReadOnly);
    EXPECT_FALSE(d.EditButton.IsWindowEnabled());
    EXPECT_FALSE(d.OpenOtherButton.IsWindowEnabled());
    EXPECT_FALSE(d.OptionsButton.IsWindowEnabled());
    CMenu* menu = d.GetSystemMenu(false);
    EXPECT_TRUE(menu->GetMenuState(IDM_ALWAYSONTOP, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(menu->GetMenuState(IDM_MAGNETBORDER, MF_BYCOMMAND) & MF_GRAYED);

    bool linkEnabled = true, homeEnabled = true;
    auto about = wintest::AnswerNextDialog(
        "About Nightloom birthday reminder",
        [&](HWND wnd) {
          linkEnabled = IsWindowEnabled(GetDlgItem(wnd, IDC_MAILLINK));
          homeEnabled = IsWindowEnabled(GetDlgItem(wnd, IDC_HOMEPAGE));
        },
        IDOK, wintest::Watch::kThread);
    wintest::Click(d.HelpButton);
    EXPECT_TRUE(about.Answered());
    EXPECT_FALSE(linkEnabled);
    EXPECT_FALSE(homeEnabled);

    RECT r{LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(d.EventList, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    wintest::DoubleClickAt(d.EventList, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  });
  EXPECT_EQ(helpCalls, 0);
  EXPECT_TRUE(shell.Requests().empty()) << "a double click does nothing when read-only";
  SetHtmlHelpCaller(previous);
}

TEST_F(BirthdayDlgTest, HelpOpensTheHelpFileAndADoubleClickWritesAMail) {
  ScopedNow now(2026, 12, 15, 12);
  CShellScript shell;
  std::vector<std::pair<CString, UINT>> help;
  const HtmlHelpCaller previous = SetHtmlHelpCaller([&](HWND, const CString& f, UINT command, DWORD_PTR) {
    help.emplace_back(f, command);
    return nullptr;
  });
  CBirthdayApp app;
  CBirthdayDlg dlg;
  app.m_pMainWnd = &dlg;
  dlg.Arguments = {CString(file)};
  Run(dlg, [&](CBirthdayDlg& d) {
    // Without the help file "?" shows the about box, whose path field
    // selects its whole text when it gets the focus.
    CString pathText;
    DWORD start = 1, end = 0;
    auto about = wintest::AnswerNextDialog(
        "About Nightloom birthday reminder",
        [&](HWND wnd) {
          const HWND path = GetDlgItem(wnd, IDC_PROGRAMPATH);
          pathText = wintest::WindowText(path).c_str();
          SendMessageA(path, EM_SETSEL, 0, 0);
          SendMessageA(wnd, WM_COMMAND, MAKEWPARAM(IDC_PROGRAMPATH, EN_SETFOCUS), reinterpret_cast<LPARAM>(path));
          SendMessageA(path, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        },
        IDOK, wintest::Watch::kThread);
    wintest::Click(d.HelpButton);
    EXPECT_TRUE(about.Answered());
    EXPECT_TRUE(help.empty());
    EXPECT_EQ(pathText.Right(4), ".exe") << "the program's path";
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, static_cast<DWORD>(pathText.GetLength()));

    bdtest::WriteBytes(folder + "\\birthday.chm", "help");
    wintest::Click(d.HelpButton);
    HELPINFO info{};
    info.cbSize = sizeof info;
    d.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    // The standard help command goes through the application's map to the
    // window's own help.
    d.SendMessage(WM_COMMAND, ID_HELP);

    RECT r{LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(d.EventList, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    wintest::DoubleClickAt(d.EventList, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  });
  const CString chm = CString(folder) + "\\birthday.chm";
  app.m_pMainWnd = nullptr;
  ASSERT_EQ(help.size(), 3u);
  EXPECT_EQ(help[0].first, chm);
  EXPECT_EQ(help[0].second, 0u);
  EXPECT_EQ(help[1].first, chm + "::/001 - welcome.htm>Main");
  EXPECT_EQ(help[2].first, chm + "::/001 - welcome.htm>Main");
  ASSERT_EQ(shell.Requests().size(), 1u);
  EXPECT_EQ(shell.Requests()[0].Verb, "open");
  EXPECT_EQ(shell.Requests()[0].File, "mailto:Anna");
  SetHtmlHelpCaller(previous);
}

TEST_F(BirthdayDlgTest, AnAutomaticStartEndsUnseenWhenNothingIsDueOrItRanToday) {
  const struct {
    const char* setting;
    const char* value;
    bool fileRead;
  } cases[] = {
      {"CloseonAutoRun", "1", true},
      {"RunOnlyOnce", "15.12.2026", false},
  };
  for (const auto& c : cases) {
    // On 1 September nobody's day is near; on 15 December, the day it ran,
    // the run-once start ends before it reads anything.
    ScopedNow now(2026, c.fileRead ? 9 : 12, c.fileRead ? 1 : 15, 12);
    RegDeleteTreeA(HKEY_CURRENT_USER, "SOFTWARE\\Nightloom");
    SetValue("RegAllowed", "1");
    SetValue(c.setting, c.value);
    SetValue("WindowPosX", "7");
    CPromptScript prompts;
    CBirthdayDlg dlg;
    dlg.Arguments = {"/autostart", CString(file)};
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.EndedEarly) << c.setting;
    EXPECT_EQ(dlg.File.LastIndex >= 0, c.fileRead) << c.setting;
    EXPECT_TRUE(prompts.Requests().empty());
    EXPECT_EQ(Value("RunOnlyOnce"), c.fileRead ? "" : c.value) << "nothing is saved";
    EXPECT_EQ(Value("WindowPosX"), "7");
  }
}

TEST_F(BirthdayDlgTest, WithoutAFileItAsksForOneCreatesItAndOpensTheEditorForIt) {
  ScopedNow now(2026, 12, 15, 12);
  const CString chosen = CString(folder) + "\\new.bdf";
  CPromptScript prompts({PromptAnswerYes, PromptAnswerYes});
  prompts.QueueFile(chosen);
  int edits = 0;
  CBirthdayDlg dlg;
  dlg.RunEditDialog = [&](CBirthdayDlg& d) {
    ++edits;
    EXPECT_TRUE(d.OpenEmpty);
    return static_cast<INT_PTR>(IDCANCEL);
  };
  Run(dlg, [&](CBirthdayDlg& d) {
    EXPECT_EQ(d.File.Path, chosen);
    EXPECT_TRUE(d.EditButton.IsWindowEnabled());
    EXPECT_EQ(d.EventList.GetItemCount(), 0);
  });
  ASSERT_EQ(prompts.FileRequests().size(), 1u);
  const CFileDialogRequest& asked = prompts.FileRequests()[0];
  EXPECT_TRUE(asked.Open);
  EXPECT_EQ(asked.Title, "Select birthday file (if you have none, type in new filename)");
  EXPECT_EQ(asked.Filter, "TQ Birthday files (*.bdf)|*.bdf||");
  EXPECT_EQ(asked.FileName, "birthday.bdf");
  EXPECT_EQ(asked.InitialDir, CString(folder) + "\\");
  ASSERT_EQ(prompts.Requests().size(), 2u);
  EXPECT_EQ(prompts.Requests()[0].Text, "This file doesn't exist. Do you want to create a new one?\nFile:\n" + chosen);
  EXPECT_EQ(prompts.Requests()[1].Text.Left(28), "Do you always want to have t");
  EXPECT_TRUE(std::filesystem::exists(chosen.Str()));
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(Value("BirthdayFile"), chosen);
  EXPECT_EQ(Value("RegAllowed"), "1");
}

TEST_F(BirthdayDlgTest, TheMailOfADoubleClickedRowIsAddressedToItsNameEncoded) {
  ScopedNow now(2026, 12, 15, 12);
  bdtest::WriteBytes(file, BirthdayFile(Person("Anna Maria &amp; Co?cc=x@evil", "", "15.12.1980")));
  CShellScript shell;
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(file)};
  Run(dlg, [&](CBirthdayDlg& d) {
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(d.EventList, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    wintest::DoubleClickAt(d.EventList, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  });
  ASSERT_EQ(shell.Requests().size(), 1u);
  EXPECT_EQ(shell.Requests()[0].File, "mailto:Anna%20Maria%20%26%20Co%3Fcc%3Dx%40evil");
}

// A drop of one file, as the shell sends it.
HGLOBAL DropOf(const std::string& path) {
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + path.size() + 2);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), path.c_str(), path.size() + 1);
  GlobalUnlock(memory);
  return memory;
}

TEST_F(BirthdayDlgTest, ADroppedBirthdayFileOpensAndAnotherKindIsRefused) {
  ScopedNow now(2026, 12, 15, 12);
  const std::string other = folder + "\\other.xml";
  bdtest::WriteBytes(other, BirthdayFile(Person("Zoe", "", "15.12.2001")));
  bdtest::WriteBytes(folder + "\\notes.txt", "x");
  CPromptScript prompts({PromptAnswerNo});
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(file)};
  Run(dlg, [&](CBirthdayDlg& d) {
    d.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(other)));
    EXPECT_EQ(d.File.Path, other.c_str());
    ASSERT_EQ(d.EventList.GetItemCount(), 1);
    EXPECT_EQ(d.EventList.GetItemText(0, 4), "Zoe");
    d.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(folder + "\\notes.txt")));
    d.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(folder + "\\nothing.bdf")));
    EXPECT_EQ(d.File.Path, other.c_str());
  });
  ASSERT_EQ(prompts.Requests().size(), 2u);
  EXPECT_EQ(prompts.Requests()[0].Text.Left(28), "Do you always want to have t") << "question 121 on opening";
  EXPECT_EQ(prompts.Requests()[1].Text, "This file isn't a .bdf or .xml file. It can't be opened.");
  EXPECT_EQ(prompts.Requests()[1].Style & kPromptIconMask, PromptIconStop);
}

// A read-only start stays read-only: the date changing at midnight and a
// file dropped on it bring back neither the Edit button, nor the editor,
// nor the question that stores the file in the registry.
TEST_F(BirthdayDlgTest, AReadOnlyStartStaysReadOnlyAtMidnightAndForADroppedFile) {
  std::time_t at = CTime(2026, 12, 15, 23, 59, 59).GetTime();
  const AfxClock previous = AfxSetClock([&] { return at; });
  const std::string empty = folder + "\\empty.bdf";
  bdtest::WriteBytes(empty, "");
  CPromptScript prompts;
  int edits = 0;
  CBirthdayDlg dlg;
  dlg.Arguments = {"/justlook", CString(file)};
  dlg.RunEditDialog = [&](CBirthdayDlg&) {
    ++edits;
    return IDCANCEL;
  };
  Run(dlg, [&](CBirthdayDlg& d) {
    at = CTime(2026, 12, 16, 0, 0, 1).GetTime();
    ASSERT_TRUE(wintest::PumpUntil([&] { return d.TodayText == "16.12.2026"; }, std::chrono::seconds(5)));
    EXPECT_FALSE(d.EditButton.IsWindowEnabled());
    d.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(empty)));
    EXPECT_EQ(d.File.Path, empty.c_str());
    EXPECT_FALSE(d.EditButton.IsWindowEnabled());
    EXPECT_TRUE(d.ReadOnly);
  });
  AfxSetClock(previous);
  EXPECT_EQ(edits, 0);
  EXPECT_TRUE(prompts.Requests().empty()) << prompts.Requests()[0].Text.GetString();
  bool stored = true;
  Value("BirthdayFile", &stored);
  EXPECT_FALSE(stored);
}

TEST_F(BirthdayDlgTest, StoredSettingsPlaceTheWindowAndAreWrittenBackAtTheEnd) {
  ScopedNow now(2026, 12, 15, 12);
  SetValue("RegAllowed", "1");
  SetValue("Magnetborder", "0");
  SetValue("AlwaysOnTop", "1");
  SetValue("WindowPosX", "-5");
  SetValue("WindowPosY", "100");
  SetValue("RunOnlyOnce", "01.01.2020");
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(file)};
  CRect before;
  Run(dlg, [&](CBirthdayDlg& d) {
    EXPECT_TRUE(d.SaveTopAndMagnet);
    EXPECT_FALSE(d.MagnetEnabled);
    EXPECT_TRUE(d.StayOnTop);
    EXPECT_TRUE(d.GetExStyle() & WS_EX_TOPMOST);
    EXPECT_TRUE(d.SavePosition);
    EXPECT_TRUE(d.RunOnlyOnce);
    d.GetWindowRect(&before);
    EXPECT_EQ(before.top, 100);
    EXPECT_GE(before.left, 0) << "a stored left edge off the screen is not taken";
    d.SendMessage(WM_SYSCOMMAND, IDM_MAGNETBORDER);
    d.SetWindowPos(nullptr, 40, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  });
  EXPECT_EQ(Value("Magnetborder"), "1");
  EXPECT_EQ(Value("AlwaysOnTop"), "1");
  EXPECT_EQ(Value("WindowPosX"), "40");
  EXPECT_EQ(Value("WindowPosY"), "60");
  EXPECT_EQ(Value("RunOnlyOnce"), "15.12.2026");
}

TEST_F(BirthdayDlgTest, EditSavesTheFileAndTheListIsReadAgain) {
  ScopedNow now(2026, 12, 15, 12);
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(file)};
  dlg.RunEditDialog = RunEditDialogFor;
  Run(dlg, [&](CBirthdayDlg& d) {
    auto edit = wintest::AnswerNextDialog(
        "Edit birthdays",
        [](HWND wnd) {
          SetDlgItemTextA(wnd, IDC_NAMEFIELD, "Gerd");
          SetDlgItemTextA(wnd, IDC_EVENTFIELD, "Birthday");
          SetDlgItemTextA(wnd, IDC_DAYFIELD, "15");
          SetDlgItemTextA(wnd, IDC_MONTHFIELD, "12");
          SetDlgItemTextA(wnd, IDC_YEARFIELD, "2000");
          SendMessageA(GetDlgItem(wnd, IDC_ADD), BM_CLICK, 0, 0);
        },
        IDOK, wintest::Watch::kThread);
    wintest::Click(d.EditButton);
    EXPECT_TRUE(edit.Answered());
    EXPECT_EQ(d.EventList.GetItemCount(), 6);
    EXPECT_TRUE(d.MagnetEnabled) << "the states come back as they were";
  });
  EXPECT_NE(bdtest::ReadBytes(file).find("<name>Gerd</name>"), std::string::npos);
}

TEST_F(BirthdayDlgTest, WindowsDraggedAsAFrameSwitchTheMagnetOffEvenWithoutSettings) {
  ScopedNow now(2026, 12, 15, 12);
  SetDesktopValue("DragFullWindows", "0");
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(file)};
  Run(dlg, [&](CBirthdayDlg& d) {
    EXPECT_FALSE(d.MagnetEnabled);
    EXPECT_FALSE(d.GetSystemMenu(false)->GetMenuState(IDM_MAGNETBORDER, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(d.RegAllowed);
  });
}

TEST_F(BirthdayDlgTest, SwitchingTheRegistryOffInTheOptionsRemovesWhatWasStored) {
  ScopedNow now(2026, 12, 15, 12);
  SetValue("RegAllowed", "1");
  SetValue("OK2Tray", "1");
  SetValue("WindowPosX", "10");
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(file)};
  Run(dlg, [&](CBirthdayDlg& d) {
    d.SetAutorun();
    d.CheckAutorun();
    EXPECT_TRUE(d.AutorunSet);
    CRegistryKey run;
    CString stored;
    ASSERT_TRUE(run.Open(HKEY_CURRENT_USER, kRunKey, KEY_READ));
    run.QueryString(stored, kRunValue);
    EXPECT_EQ(stored.Left(1), "\"");
    EXPECT_EQ(stored.Right(12), "\" /autostart");
    bool subOptionsShown = false;
    auto options = wintest::AnswerNextDialog(
        "Options",
        [&](HWND wnd) {
          subOptionsShown = IsWindowEnabled(GetDlgItem(wnd, IDC_JUSTLOOK));
          SendMessageA(GetDlgItem(wnd, IDC_REGALLOWED), BM_CLICK, 0, 0);
          EXPECT_FALSE(IsWindowEnabled(GetDlgItem(wnd, IDC_OKTOTRAY)));
          EXPECT_EQ(SendMessageA(GetDlgItem(wnd, IDC_OKTOTRAY), BM_GETCHECK, 0, 0), BST_UNCHECKED);
        },
        IDOK, wintest::Watch::kThread);
    wintest::Click(d.OptionsButton);
    EXPECT_TRUE(options.Answered());
    EXPECT_TRUE(subOptionsShown);
    EXPECT_FALSE(d.RegAllowed);
    EXPECT_TRUE(d.OkToTray) << "the flags stay until the program ends";
    d.CheckAutorun();
    EXPECT_FALSE(d.AutorunSet);
  });
  bool exists = true;
  for (const char* name : {"RegAllowed", "OK2Tray", "WindowPosX"}) {
    Value(name, &exists);
    EXPECT_FALSE(exists) << name;
  }
}

// When the program's key is gone, each removal says so in its own words,
// owned by the main dialog.
TEST_F(BirthdayDlgTest, RemovalsFromAMissingKeyAreReported) {
  ScopedNow now(2026, 12, 15, 12);
  CPromptScript prompts;
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(file)};
  HWND main = nullptr;
  Run(dlg, [&](CBirthdayDlg& d) {
    main = d.m_hWnd;
    RegDeleteTreeA(HKEY_CURRENT_USER, "SOFTWARE\\Nightloom");
    d.DeleteTopAndMagnet();
    d.DeleteCloseOnAutoRun();
    d.DeleteRegAllowed();
    d.DeleteWindowPos();
    d.DeleteStandardFile();
    EXPECT_FALSE(d.DeleteSettingValue("OK2Tray"));
  });
  const std::vector<CString> want = {
      "Can't delete Alwaysontop/Magnetborder from registry!", "Can't delete CloseOnAutoRun registry entry!",
      "Can't delete registry saving from registry!", "Can't delete windows position from registry!",
      "Can't delete openig file from registry!", [] {
        CString text;
        text.Format(LoadText(149).GetString(), "OK2Tray");
        return text;
      }()};
  ASSERT_EQ(prompts.Requests().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(prompts.Requests()[i].Text, want[i]);
    EXPECT_EQ(prompts.Requests()[i].Style & kPromptIconMask, PromptIconStop);
    EXPECT_EQ(prompts.Requests()[i].Window, static_cast<void*>(main));
  }
  EXPECT_NE(want.back().Find("OK2Tray"), -1);
  EXPECT_NE(LoadText(149).Find("\\"), -1) << "the key's path is written with its backslashes";
}

// Only "1" allows the registry: any other value reads nothing else.
TEST_F(BirthdayDlgTest, OnlyTheValueOneAllowsTheRegistry) {
  ScopedNow now(2026, 12, 15, 12);
  for (const char* allowed : {"yes", "0", ""}) {
    SCOPED_TRACE(allowed);
    SetValue("RegAllowed", allowed);
    SetValue("OK2Tray", "1");
    SetValue("JustLook", "1");
    CBirthdayDlg dlg;
    dlg.Arguments = {CString(file)};
    Run(dlg, [&](CBirthdayDlg& d) {
      EXPECT_FALSE(d.RegAllowed);
      EXPECT_FALSE(d.OkToTray);
      EXPECT_FALSE(d.JustLookOption);
    });
  }
}

// Open other file: the chosen file opens, with the question that stores it;
// a change of the system time refills the list at once; a date the system
// cannot write shows as the file holds it.
TEST_F(BirthdayDlgTest, OpenOtherFileTheTimeChangeAndDatesTheSystemCannotWrite) {
  std::time_t at = CTime(2026, 12, 15, 12, 0, 0).GetTime();
  const AfxClock previous = AfxSetClock([&] { return at; });
  const std::string other = folder + "\\other.bdf";
  bdtest::WriteBytes(other, BirthdayFile(Person("Zoe", "", "31.4.1990") + Person("Old", "", "16.12.1500")));
  CPromptScript prompts({PromptAnswerNo});
  prompts.QueueFile(other.c_str());
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(file)};
  Run(dlg, [&](CBirthdayDlg& d) {
    wintest::Click(d.OpenOtherButton);
    EXPECT_EQ(d.File.Path, other.c_str());
    ASSERT_EQ(d.EventList.GetItemCount(), 1);
    EXPECT_EQ(d.EventList.GetItemText(0, 4), "Old");
    EXPECT_EQ(d.EventList.GetItemText(0, 5), "16.12.1500") << "before 1601 the system writes no date";
    // 31 April falls on 1 May: 137 days ahead, beyond the look-ahead.
    at = CTime(2027, 4, 30, 12, 0, 0).GetTime();
    d.SendMessage(WM_TIMECHANGE);
    EXPECT_EQ(d.TodayText, "30.04.2027");
    ASSERT_EQ(d.EventList.GetItemCount(), 1);
    EXPECT_EQ(d.EventList.GetItemText(0, 4), "Zoe");
    EXPECT_EQ(d.EventList.GetItemText(0, 1), " 1");
    EXPECT_EQ(d.EventList.GetItemText(0, 5), "31.04.1990") << "a day the month lacks";
  });
  AfxSetClock(previous);
  ASSERT_FALSE(prompts.FileRequests().empty());
  EXPECT_EQ(prompts.FileRequests()[0].Title, "Select other birthday file (if you have none, type in new filename)");
  ASSERT_EQ(prompts.Requests().size(), 1u);
  EXPECT_EQ(prompts.Requests()[0].Text.Left(28), "Do you always want to have t");
}

// A shortcut dropped on the window opens the file it points to.
TEST_F(BirthdayDlgTest, ADroppedShortcutOpensItsTarget) {
  ScopedNow now(2026, 12, 15, 12);
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  const std::string target = folder + "\\other.bdf";
  bdtest::WriteBytes(target, BirthdayFile(Person("Zoe", "", "15.12.2001")));
  const std::string shortcut = folder + "\\Birthdays.lnk";
  IShellLinkA* link = nullptr;
  ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                         reinterpret_cast<void**>(&link))));
  link->SetPath(target.c_str());
  IPersistFile* persist = nullptr;
  ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))));
  const std::wstring wide(shortcut.begin(), shortcut.end());
  const HRESULT saved = persist->Save(wide.c_str(), TRUE);
  persist->Release();
  link->Release();
  ASSERT_TRUE(SUCCEEDED(saved));
  CPromptScript prompts({PromptAnswerNo});
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(file)};
  Run(dlg, [&](CBirthdayDlg& d) {
    d.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(shortcut)));
    EXPECT_EQ(CString(d.File.Path).MakeLower(), CString(target.c_str()).MakeLower());
    ASSERT_EQ(d.EventList.GetItemCount(), 1);
    EXPECT_EQ(d.EventList.GetItemText(0, 4), "Zoe");
  });
  CoUninitialize();
}

// Only a regular file whose name ends in .bdf or .xml, in that case, opens.
TEST_F(BirthdayDlgTest, ADroppedFolderOrUpperCaseNameIsRefused) {
  ScopedNow now(2026, 12, 15, 12);
  std::filesystem::create_directories(folder + "\\x.bdf");
  bdtest::WriteBytes(folder + "\\LIST.BDF", BirthdayFile(Person("Zoe", "", "15.12.2001")));
  CPromptScript prompts;
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(file)};
  Run(dlg, [&](CBirthdayDlg& d) {
    d.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(folder + "\\x.bdf")));
    d.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(folder + "\\LIST.BDF")));
    EXPECT_EQ(d.File.Path, file.c_str());
  });
  ASSERT_EQ(prompts.Requests().size(), 2u);
  for (const auto& r : prompts.Requests()) EXPECT_EQ(r.Text, "This file isn't a .bdf or .xml file. It can't be opened.");
}

// The main dialog snaps to the work area's edge while it is dragged near it,
// and not once the magnet is switched off in the system menu.
TEST_F(BirthdayDlgTest, DraggingTheWindowNearAnEdgeSnapsItThere) {
  ScopedNow now(2026, 12, 15, 12);
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(file)};
  Run(dlg, [&](CBirthdayDlg& d) {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    d.SetWindowPos(nullptr, work.left + 200, work.top + 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect window;
    d.GetWindowRect(&window);
    auto moving = [&](int dx) {
      RECT r{window.left + dx, window.top, window.right + dx, window.bottom};
      d.SendMessage(WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&r));
      return r;
    };
    ASSERT_TRUE(d.MagnetEnabled);
    d.MagnetArmed = false;
    moving(0);  // the first move arms the magnet
    const RECT snapped = moving(-(window.left - work.left) + 12);
    EXPECT_EQ(snapped.left, work.left);
    EXPECT_EQ(snapped.right - snapped.left, window.Width());
    d.SendMessage(WM_SYSCOMMAND, IDM_MAGNETBORDER);
    EXPECT_FALSE(d.MagnetEnabled);
    const RECT loose = moving(-(window.left - work.left) + 12);
    EXPECT_EQ(loose.left, work.left + 12) << "the magnet switched off";
  });
}

// Clicks the options' boxes in `clicks` in turn and ends the dialog with OK.
void ChangeOptions(CBirthdayDlg& d, const std::vector<int>& clicks) {
  auto options = wintest::AnswerNextDialog(
      "Options",
      [&](HWND wnd) {
        for (int id : clicks) SendMessageA(GetDlgItem(wnd, id), BM_CLICK, 0, 0);
      },
      IDOK, wintest::Watch::kThread);
  wintest::Click(d.OptionsButton);
  EXPECT_TRUE(options.Answered());
}

CString ClassesValue(const char* path) {
  CRegistryKey key;
  CString value;
  if (!key.Open(HKEY_CLASSES_ROOT, path, KEY_READ) || !key.QueryString(value, "")) return "(none)";
  return value;
}

// Each option switched on and then off again through the dialog, read back
// from the registry: what it stores at once, and what switching it off
// removes.
TEST_F(BirthdayDlgTest, EachOptionWritesAndRemovesItsValues) {
  ScopedNow now(2026, 12, 15, 12);
  SetValue("RegAllowed", "1");
  RegDeleteTreeA(HKEY_CLASSES_ROOT, "birthdayfile");
  RegDeleteTreeA(HKEY_CLASSES_ROOT, ".bdf");
  auto runValue = [] {
    CRegistryKey key;
    CString value;
    return key.Open(HKEY_CURRENT_USER, kRunKey, KEY_READ) && key.QueryString(value, kRunValue) ? value
                                                                                               : CString("(none)");
  };
  auto stored = [](const char* name) {
    bool exists = false;
    const CString value = Value(name, &exists);
    return exists ? value : CString("(none)");
  };
  CPromptScript prompts;
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(file)};
  Run(dlg, [&](CBirthdayDlg& d) {
    const struct {
      const char* what;
      int box;
      bool underAutorun;
      std::function<CString()> read;
      std::function<CString(CBirthdayDlg&)> on;  // what `read` gives when on
      bool* flag;
    } cases[] = {
        {"autorun", IDC_AUTORUN, false, runValue, [](CBirthdayDlg& b) { return b.AutorunValue(); }, &d.AutorunSet},
        {"close on autorun", IDC_CLOSEONAUTORUN, true, [&] { return stored("CloseonAutoRun"); },
         [](CBirthdayDlg&) { return CString("1"); }, &d.CloseOnAutoRun},
        {"run once a day", IDC_RUNONLYONCE, true, [&] { return stored("RunOnlyOnce"); },
         [](CBirthdayDlg&) { return CString("15.12.2026"); }, &d.RunOnlyOnce},
        {"just look", IDC_JUSTLOOK, true, [&] { return stored("JustLook"); },
         [](CBirthdayDlg&) { return CString("1"); }, &d.JustLookOption},
        {"ok to tray", IDC_OKTOTRAY, false, [&] { return stored("OK2Tray"); },
         [](CBirthdayDlg&) { return CString("1"); }, &d.OkToTray},
        {"association", IDC_ASSOCIATION, false, [] { return ClassesValue("birthdayfile\\shell\\open\\command"); },
         [](CBirthdayDlg& b) { return b.OpenCommandValue(); }, &d.AssociationSet},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      std::vector<int> on, off;
      if (c.underAutorun) on.push_back(IDC_AUTORUN);
      on.push_back(c.box);
      off.push_back(c.box);
      if (c.underAutorun) off.push_back(IDC_AUTORUN);
      ChangeOptions(d, on);
      EXPECT_TRUE(*c.flag);
      EXPECT_EQ(c.read(), c.on(d));
      ChangeOptions(d, off);
      EXPECT_FALSE(*c.flag);
      EXPECT_EQ(c.read(), "(none)");
      EXPECT_EQ(runValue(), "(none)") << "autorun is off again";
    }
    // The association's other keys come and go with it.
    ChangeOptions(d, {IDC_ASSOCIATION});
    EXPECT_EQ(ClassesValue(".bdf"), "birthdayfile");
    EXPECT_EQ(ClassesValue("birthdayfile"), "birthday file");
    EXPECT_EQ(ClassesValue("birthdayfile\\DefaultIcon").Right(2), ",0");
    ChangeOptions(d, {IDC_ASSOCIATION});
    EXPECT_EQ(ClassesValue(".bdf"), "(none)");
    EXPECT_EQ(ClassesValue("birthdayfile"), "(none)");

    // Switching these on stores nothing until the program ends; switching
    // them off removes what was stored.
    ChangeOptions(d, {IDC_SAVETOPMAGNET, IDC_SAVEPOSITION});
    EXPECT_TRUE(d.SaveTopAndMagnet);
    EXPECT_TRUE(d.SavePosition);
    EXPECT_EQ(stored("Magnetborder"), "(none)");
    SetValue("Magnetborder", "1");
    SetValue("AlwaysOnTop", "0");
    SetValue("WindowPosX", "5");
    SetValue("WindowPosY", "6");
    SetValue("BirthdayFile", file.c_str());
    d.SaveStandardFile = true;
    ChangeOptions(d, {IDC_SAVETOPMAGNET, IDC_SAVEPOSITION, IDC_SAVESTANDARDFILE});
    for (const char* name : {"Magnetborder", "AlwaysOnTop", "WindowPosX", "WindowPosY", "BirthdayFile"})
      EXPECT_EQ(stored(name), "(none)") << name;
    EXPECT_EQ(stored("RegAllowed"), "1");
  });
  EXPECT_TRUE(prompts.Requests().empty()) << prompts.Requests()[0].Text.GetString();
}

// The boxes under Autorun are usable only while it is ticked: clearing it
// greys them without their ticks, and ticking it again shows the flags they
// held.
TEST_F(BirthdayDlgTest, TheOptionsUnderAutorunFollowItsBox) {
  ScopedNow now(2026, 12, 15, 12);
  SetValue("RegAllowed", "1");
  SetValue("CloseonAutoRun", "1");
  SetValue("JustLook", "1");
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(file)};
  Run(dlg, [&](CBirthdayDlg& d) {
    d.SetAutorun();
    d.CheckAutorun();
    ASSERT_TRUE(d.AutorunSet);
    auto options = wintest::AnswerNextDialog(
        "Options",
        [&](HWND wnd) {
          auto state = [&](int id) {
            return std::make_pair(IsWindowEnabled(GetDlgItem(wnd, id)) != 0,
                                  SendMessageA(GetDlgItem(wnd, id), BM_GETCHECK, 0, 0) == BST_CHECKED);
          };
          using S = std::pair<bool, bool>;
          EXPECT_EQ(state(IDC_CLOSEONAUTORUN), S(true, true));
          EXPECT_EQ(state(IDC_RUNONLYONCE), S(true, false));
          EXPECT_EQ(state(IDC_JUSTLOOK), S(true, true));
          SendMessageA(GetDlgItem(wnd, IDC_AUTORUN), BM_CLICK, 0, 0);
          for (int id : {IDC_CLOSEONAUTORUN, IDC_RUNONLYONCE, IDC_JUSTLOOK}) EXPECT_EQ(state(id), S(false, false)) << id;
          SendMessageA(GetDlgItem(wnd, IDC_AUTORUN), BM_CLICK, 0, 0);
          EXPECT_EQ(state(IDC_CLOSEONAUTORUN), S(true, true));
          EXPECT_EQ(state(IDC_RUNONLYONCE), S(true, false));
          EXPECT_EQ(state(IDC_JUSTLOOK), S(true, true));
        },
        IDCANCEL, wintest::Watch::kThread);
    wintest::Click(d.OptionsButton);
    EXPECT_TRUE(options.Answered());
    d.RemoveAutorun();
  });
}

// Autorun and the association count as set whatever the letter case of the
// stored text, and the association also in the unquoted form older versions
// wrote; another program's command does not count.
TEST_F(BirthdayDlgTest, TheStartWithWindowsAndTheAssociationAreRecognisedInTheirForms) {
  ScopedNow now(2026, 12, 15, 12);
  CBirthdayDlg dlg;
  dlg.Arguments = {CString(file)};
  Run(dlg, [&](CBirthdayDlg& d) {
    CString upper = d.AutorunValue();
    upper.MakeUpper();
    const CString program = d.OpenCommandValue().Mid(1, d.OpenCommandValue().Find('"', 1) - 1);
    const struct {
      CString command;
      bool set;
    } commands[] = {
        {d.OpenCommandValue(), true},
        {program + " %1", true},
        {[&] {
           CString u = d.OpenCommandValue();
           u.MakeUpper();
           return u;
         }(),
         true},
        {"\"c:\\other\\viewer.exe\" \"%1\"", false},
    };
    for (const auto& c : commands) {
      CRegistryKey key;
      ASSERT_TRUE(key.Create(HKEY_CLASSES_ROOT, "birthdayfile\\shell\\open\\command"));
      key.SetString(c.command, "");
      d.CheckAssociation();
      EXPECT_EQ(d.AssociationSet, c.set) << c.command.GetString();
    }
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "birthdayfile");
    {
      CRegistryKey run;
      ASSERT_TRUE(run.Create(HKEY_CURRENT_USER, kRunKey));
      run.SetString(upper, kRunValue);
    }
    d.CheckAutorun();
    EXPECT_TRUE(d.AutorunSet);
    d.RemoveAutorun();
    d.CheckAutorun();
    EXPECT_FALSE(d.AutorunSet);
  });
}

}  // namespace
