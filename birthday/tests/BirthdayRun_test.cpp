// birthday.exe as it is started: on a file named on its command line, in a
// prefix of its own, its list read back from outside through the probe.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>

#include "BirthdayTesting.h"
#include "program.h"
#include "winprobe.h"
#include "wintest.h"

namespace {

// A day `offset` days from today, as the file writes it, with `year`.
std::string Day(int offset, const char* year) {
  // Counted in calendar days from today's noon, so that neither a change of
  // daylight-saving time nor the hour the test runs at moves the day.
  const std::time_t now = std::time(nullptr);
  std::tm local = *std::localtime(&now);
  local.tm_hour = 12;
  local.tm_min = local.tm_sec = 0;
  local.tm_isdst = -1;
  local.tm_mday += offset;
  std::mktime(&local);
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%s", local.tm_mday, local.tm_mon + 1, year);
  return text;
}

std::string Person(const char* name, const std::string& date) {
  return std::string("  <person>\n   <name>") + name + "</name>\n   <event></event>\n   <date>" + date +
         "</date>\n  </person>\n";
}

// The main dialog's event list once it holds `rows` rows, read from outside
// into `windows`; nullptr when it did not come.
const wintest::ProbeControl* WaitForEvents(const wintest::ProgramUnderTest& program,
                                           std::vector<wintest::ProbeWindow>& windows, size_t rows) {
  if (!program.WaitForWindow("#32770", "")) return nullptr;
  wintest::ProbeFilter filter;
  filter.pid = program.Pid();
  filter.cls = "#32770";
  filter.visibleOnly = true;
  const wintest::ProbeControl* list = nullptr;
  const bool shown = wintest::PumpUntil([&] {
    windows = wintest::ProbeWindows(filter);
    list = windows.empty() ? nullptr : windows[0].Control("SysListView32", 1013);
    return list && list->items.size() == rows;
  });
  return shown ? list : nullptr;
}

TEST(BirthdayRunTest, StartsOnTheNamedFileAndListsItsEventsAroundToday) {
  const std::string folder = bdtest::TempPath("run_" + std::to_string(GetCurrentProcessId()));
  std::filesystem::create_directories(folder);
  const std::string file = folder + "\\family.bdf";
  // Far from midnight the days cannot change under the test.
  bdtest::WriteBytes(file, "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\n<birthdayfile>\n <title>Run</title>\n"
                           " <content>\n" + Person("Today", Day(0, "1980")) + Person("Soon", Day(3, "????")) +
                           Person("Past", Day(-2, "1990")) + Person("Far", Day(120, "1970")) +
                           " </content>\n</birthdayfile>\n");
  wintest::ProgramUnderTest program;
  ASSERT_TRUE(program.Start(SUITE_EXE_BIRTHDAY, {file}));
  std::vector<wintest::ProbeWindow> windows;
  const wintest::ProbeControl* list = WaitForEvents(program, windows, 3);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(windows[0].caption.rfind("Nightloom birthday reminder - ", 0), 0u) << windows[0].caption;
  EXPECT_EQ(list->columns, (std::vector<std::string>{"", "Days", "Year", "Event", "Name", "Date"}));
  std::vector<std::vector<std::string>> rows;
  for (const auto& item : list->items)
    rows.push_back({item.texts.at(1), item.texts.at(3), item.texts.at(4)});
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{
                      {"-2", "Birthday", "Past"}, {" 0", "Birthday", "Today"}, {" 3", "Birthday", "Soon"}}));
  EXPECT_EQ(list->items[2].texts.at(2), "") << "an open year shows no age";
  EXPECT_EQ(windows[0].Control("Edit", 1041)->text, "Run");
  EXPECT_TRUE(windows[0].Control("Button", 1016)->enabled);

  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ExitCode(), 0u);
  std::filesystem::remove_all(folder);
}

// The user's short date format as the program finds it at its start; the
// previous one is put back at the end.
class ScopedShortDate {
 public:
  explicit ScopedShortDate(const char* format) {
    RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                    nullptr);
    char old[80] = "";
    DWORD size = sizeof old;
    had_ = RegQueryValueExA(key_, "sShortDate", nullptr, nullptr, reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS;
    old_ = old;
    RegSetValueExA(key_, "sShortDate", 0, REG_SZ, reinterpret_cast<const BYTE*>(format),
                   static_cast<DWORD>(std::strlen(format) + 1));
  }
  ~ScopedShortDate() {
    if (had_)
      RegSetValueExA(key_, "sShortDate", 0, REG_SZ, reinterpret_cast<const BYTE*>(old_.c_str()),
                     static_cast<DWORD>(old_.size() + 1));
    else
      RegDeleteValueA(key_, "sShortDate");
    RegCloseKey(key_);
  }

 private:
  HKEY key_ = nullptr;
  bool had_ = false;
  std::string old_;
};

// An open year shows as question marks in place of the year's digits, two
// for a locale that writes two-digit years and four for one that writes
// four; the date itself is in the user's format.
TEST(BirthdayRunTest, AnOpenYearShowsAsQuestionMarksInTheUsersDateFormat) {
  const std::string folder = bdtest::TempPath("run_years_" + std::to_string(GetCurrentProcessId()));
  std::filesystem::create_directories(folder);
  const std::string file = folder + "\\family.bdf";
  bdtest::WriteBytes(file, "<birthdayfile><content>" + Person("Open", Day(1, "????")) +
                               Person("Known", Day(2, "1980")) + "</content></birthdayfile>");
  const struct {
    const char* format;
    size_t marks;
  } cases[] = {{"dd.MM.yy", 2}, {"dd.MM.yyyy", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    ScopedShortDate format(c.format);
    wintest::ProgramUnderTest program;
    ASSERT_TRUE(program.Start(SUITE_EXE_BIRTHDAY, {file}));
    std::vector<wintest::ProbeWindow> windows;
    const wintest::ProbeControl* list = WaitForEvents(program, windows, 2);
    ASSERT_NE(list, nullptr);
    const std::string open = list->items[0].texts.at(5), known = list->items[1].texts.at(5);
    EXPECT_EQ(open, Day(1, "").substr(0, 6) + std::string(c.marks, '?'));
    EXPECT_EQ(known, Day(2, "").substr(0, 6) + (c.marks == 2 ? "80" : "1980"));
    EXPECT_EQ(list->items[0].texts.at(2), "");
    ASSERT_TRUE(program.Close());
  }
  std::filesystem::remove_all(folder);
}

// The build puts birthday.chm beside the program: "?" opens it in the
// system's HTML Help window, not the about box that stands in for a missing
// help file.
TEST(BirthdayRunTest, TheQuestionMarkButtonOpensTheHelpFileBesideTheProgram) {
  const std::filesystem::path exe(SUITE_EXE_BIRTHDAY);
  ASSERT_TRUE(std::filesystem::exists(exe.parent_path() / "birthday.chm"));
  const std::string chm = bdtest::ReadBytes((exe.parent_path() / "birthday.chm").string());
  EXPECT_EQ(chm.substr(0, 4), "ITSF");
  for (const char* topic : {"/001 - welcome.htm", "/102 - edit.htm", "/103 - options.htm", "/104 - import.htm",
                            "/105 - export.htm", "/#WINDOWS"})
    EXPECT_NE(chm.find(topic), std::string::npos) << topic;

  const std::string folder = bdtest::TempPath("run_help_" + std::to_string(GetCurrentProcessId()));
  std::filesystem::create_directories(folder);
  const std::string file = folder + "\\family.bdf";
  bdtest::WriteBytes(file, "<birthdayfile><content>" + Person("Anna", "01.01.1980") + "</content></birthdayfile>");
  wintest::ProgramUnderTest program;
  ASSERT_TRUE(program.Start(SUITE_EXE_BIRTHDAY, {file}));
  const HWND main = program.WaitForWindow("#32770", "");
  ASSERT_NE(main, nullptr);
  const HWND help = GetDlgItem(main, 9);
  ASSERT_NE(help, nullptr);
  wintest::Click(help);
  wintest::ProbeFilter filter;
  filter.pid = program.Pid();
  filter.visibleOnly = true;
  std::vector<wintest::ProbeWindow> windows;
  auto helpWindow = [&]() -> const wintest::ProbeWindow* {
    for (const auto& w : windows)
      if (w.wnd != main && w.cls != "#32770") return &w;
    return nullptr;
  };
  const bool opened = wintest::PumpUntil([&] {
    windows = wintest::ProbeWindows(filter);
    return helpWindow() != nullptr;
  });
  for (const auto& w : windows) EXPECT_NE(w.caption, "About Nightloom birthday reminder");
  ASSERT_TRUE(opened);
  EXPECT_EQ(helpWindow()->caption, "Nightloom birthday reminder") << helpWindow()->cls;
  ASSERT_TRUE(program.Close());
  std::filesystem::remove_all(folder);
}

}  // namespace
