// Reading another process's windows: the probe, in this process and as
// winprobe.exe, on harness_window.exe.
#include <gtest/gtest.h>

#include "program.h"
#include "winprobe.h"
#include "wintest.h"

using wintest::ProbeWindow;

namespace {

class ProbeTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(target.Start(SUITE_EXE_HARNESS_WINDOW, {caption, "7"}));
    wnd = target.WaitForWindow("HarnessWindow", caption);
    ASSERT_NE(wnd, nullptr);
    // The window is shown once its controls are made; wait for the last one.
    ASSERT_TRUE(wintest::PumpUntil([&] { return GetDlgItem(wnd, 108) != nullptr; }));
  }

  ProbeWindow Probe() {
    wintest::ProbeFilter f;
    f.pid = target.Pid();
    f.cls = "HarnessWindow";
    f.visibleOnly = true;
    auto windows = wintest::ProbeWindows(f);
    EXPECT_EQ(windows.size(), 1u);
    return windows.empty() ? ProbeWindow{} : windows[0];
  }

  // Another run of this test may show its own target on the same desktop.
  const std::string caption = "Probe target " + std::to_string(GetCurrentProcessId());
  wintest::ProgramUnderTest target;
  HWND wnd = nullptr;
};

std::vector<std::string> Texts(const wintest::ProbeControl& c) {
  std::vector<std::string> out;
  for (const auto& item : c.items) out.push_back(item.texts.empty() ? "" : item.texts[0]);
  return out;
}

int Selected(const wintest::ProbeControl& c) {
  for (size_t i = 0; i < c.items.size(); ++i)
    if (c.items[i].selected) return static_cast<int>(i);
  return -1;
}

}  // namespace

TEST_F(ProbeTest, ReadsControlsOfAnotherProcess) {
  const ProbeWindow w = Probe();
  EXPECT_EQ(w.wnd, wnd);
  EXPECT_EQ(w.pid, target.Pid());
  EXPECT_EQ(w.cls, "HarnessWindow");
  EXPECT_EQ(w.caption, caption);

  ASSERT_NE(w.Control("Static", 101), nullptr);
  EXPECT_EQ(w.Control("Static", 101)->text, "Ready to dial");
  ASSERT_NE(w.Control("Edit", 102), nullptr);
  EXPECT_EQ(w.Control("Edit", 102)->text, "Ada Lovelace");
  ASSERT_NE(w.ControlWithText("Speaker on"), nullptr);
  EXPECT_EQ(w.ControlWithText("Speaker on")->checked, BST_CHECKED);
  EXPECT_EQ(w.ControlWithText("Speaker on")->parent, wnd);

  const auto* list = w.Control(WC_LISTVIEWA);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->columns, (std::vector<std::string>{"Name", "Phone"}));
  ASSERT_EQ(list->items.size(), 2u);
  EXPECT_EQ(list->items[0].texts, (std::vector<std::string>{"Ada", "555-0101"}));
  EXPECT_EQ(list->items[1].texts, (std::vector<std::string>{"Zo\u00eb", "555-0102"}));
  EXPECT_EQ(Selected(*list), 1);

  const auto* tree = w.Control(WC_TREEVIEWA);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(Texts(*tree), (std::vector<std::string>{"Friends", "Ada", "Work"}));
  ASSERT_EQ(tree->items.size(), 3u);
  EXPECT_EQ(tree->items[1].depth, 1);
  EXPECT_TRUE(tree->items[0].expanded);
  EXPECT_EQ(Selected(*tree), 2);

  const auto* lb = w.Control("ListBox", 106);
  ASSERT_NE(lb, nullptr);
  EXPECT_EQ(Texts(*lb), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(Selected(*lb), -1);
  const auto* combo = w.Control("ComboBox", 107);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(Texts(*combo), (std::vector<std::string>{"red", "green"}));
  EXPECT_EQ(Selected(*combo), 1);

  const auto* status = w.Control(STATUSCLASSNAMEA);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->parts, (std::vector<std::string>{"2 entries", "Offline"}));
}

TEST_F(ProbeTest, ProbeExecutablePrintsWhatTheInProcessProbeReads) {
  std::vector<ProbeWindow> windows;
  std::string raw;
  ASSERT_EQ(wintest::RunProbe({"--pid", std::to_string(target.Pid()), "--class", "HarnessWindow", "--visible"}, &windows, &raw), 0) << raw;
  EXPECT_EQ(raw, wintest::FormatProbe({Probe()}));
  EXPECT_EQ(wintest::FormatProbe(windows), raw);
  EXPECT_NE(raw.find("part\t"), std::string::npos);

  ASSERT_EQ(wintest::RunProbe({"--caption", caption, "--class", "HarnessWindow"}, &windows), 0);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].wnd, wnd);
  ASSERT_NE(windows[0].Control("Static", 101), nullptr);
  EXPECT_EQ(windows[0].Control("Static", 101)->text, "Ready to dial");
}

TEST_F(ProbeTest, ProbeExecutableTellsNoMatchFromAWrongCommandLine) {
  std::vector<ProbeWindow> windows;
  EXPECT_EQ(wintest::RunProbe({"--caption", "No such window"}, &windows), 1);
  EXPECT_TRUE(windows.empty());
  std::string raw;
  EXPECT_EQ(wintest::RunProbe({"--pid"}, &windows, &raw), 2);
  EXPECT_NE(raw.find("usage"), std::string::npos);
}

TEST_F(ProbeTest, SelectsItemsInAnotherProcess) {
  HWND list = GetDlgItem(wnd, 104), tree = GetDlgItem(wnd, 105);
  EXPECT_TRUE(wintest::SelectListItem(list, "Ada"));
  EXPECT_TRUE(wintest::SelectListItem(tree, "Friends"));
  const ProbeWindow w = Probe();
  EXPECT_EQ(Selected(*w.Control(WC_LISTVIEWA)), 0);
  EXPECT_EQ(Selected(*w.Control(WC_TREEVIEWA)), 0);
}

TEST_F(ProbeTest, AnswersAMessageBoxOfAnotherProgram) {
  struct Case {
    int press;
    const char* shown;
  };
  for (const Case c : {Case{IDNO, "No"}, Case{IDYES, "Yes"}}) {
    auto answer = wintest::AnswerNextDialogOf(target.Pid(), "Harness window", c.press);
    wintest::Click(GetDlgItem(wnd, 109));
    ASSERT_TRUE(answer.Wait());
    EXPECT_EQ(answer.Seen().texts, std::vector<std::string>{"Delete \"Ada\"?"});
    EXPECT_TRUE(wintest::PumpUntil([&] {
      const auto* status = Probe().Control(STATUSCLASSNAMEA);
      return status && status->parts.size() == 2 && status->parts[1] == c.shown;
    }));
  }
}

TEST_F(ProbeTest, ClosingTheProgramCollectsItsExitCode) {
  EXPECT_FALSE(target.ExitCode().has_value());
  ASSERT_TRUE(target.Close());
  ASSERT_TRUE(target.ExitCode().has_value());
  EXPECT_EQ(*target.ExitCode(), 7u);
}

TEST(ProbeFormat, EscapedTextsSurviveARoundTrip) {
  ProbeWindow w;
  w.wnd = reinterpret_cast<HWND>(0x1234);
  w.pid = 42;
  w.cls = "Cls";
  w.caption = "tab\there, line\nbreak, back\\slash\r";
  wintest::ProbeControl c;
  c.wnd = reinterpret_cast<HWND>(0xabc);
  c.parent = w.wnd;
  c.id = 7;
  c.cls = WC_LISTVIEWA;
  c.text = "";
  c.columns = {"A\tB"};
  c.items.push_back({{"x", "", "\\t"}, true, 0, false});
  w.controls.push_back(c);
  const std::string text = wintest::FormatProbe({w});
  const auto back = wintest::ParseProbe(text);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].caption, w.caption);
  ASSERT_EQ(back[0].controls.size(), 1u);
  EXPECT_EQ(back[0].controls[0].columns, c.columns);
  ASSERT_EQ(back[0].controls[0].items.size(), 1u);
  EXPECT_EQ(back[0].controls[0].items[0].texts, c.items[0].texts);
  EXPECT_EQ(wintest::FormatProbe(back), text);
}
