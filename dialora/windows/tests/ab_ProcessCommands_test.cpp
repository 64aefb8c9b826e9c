// The import/export start and the handed-over command line, with the shell
// and the boxes replaced: the module's exact parameters, each refusal, a
// failed start, and the book a later copy names opened or reverted.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <classlib/Forms.h>
#include <classlib/Menus.h>

#include "InstanceManager.h"
#include "ab_ProcessCommands.h"
#include "ab_ShellOpen.h"
#include "gen_misc.h"

namespace dialora {
namespace {

class Harness {
 public:
  Harness() : commands(options) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    module = std::string(temp) + "port_" + std::to_string(GetCurrentProcessId()) + "_dlrport.exe";
    std::ofstream(module) << "stand-in";
    previousRun_ = SetShellRun([this](const std::string& program, const std::string& parameters) {
      Runs.push_back(program + "|" + parameters);
      return RunResult;
    });
    previousMessages_ = SetMessageHandler([this](const std::string& text, TMessageKind, TMessageButtons) {
      Messages.push_back(text);
      return Answer;
    });
    book.FileName = "C:\\My Books\\home.dlr";
    book.SetModified(true);
    commands.Book = &book;
    commands.ModulePath = module;
    commands.SaveOptions = [this] { ++Saves; };
    commands.QuerySaveChanges = [this] { return AllowSave; };
    commands.CloseMainWindow = [this] { ++Closes; };
    commands.ConfirmOKCancel = [this](const std::string& text) {
      Messages.push_back(text);
      return ConfirmStart;
    };
    commands.OpenAddressBook = [this](const std::string& name) { Opened.push_back(name); };
  }
  ~Harness() {
    SetShellRun(std::move(previousRun_));
    SetMessageHandler(std::move(previousMessages_));
    DeleteFileA(module.c_str());
  }
  TABOptions options;
  TProcessCommands commands;
  TEntryList book;
  std::string module;
  std::vector<std::string> Runs, Messages, Opened;
  int RunResult = 42, Saves = 0, Closes = 0;
  bool AllowSave = true, ConfirmStart = true;
  TMessageAnswer Answer = TMessageAnswer::No;

 private:
  TShellRun previousRun_;
  TMessageHandler previousMessages_;
};

// Holds Shift in this thread's keyboard state while it lives.
class ShiftHeld {
 public:
  ShiftHeld() {
    GetKeyboardState(saved_);
    BYTE held[256];
    std::copy(std::begin(saved_), std::end(saved_), std::begin(held));
    held[VK_SHIFT] |= 0x80;
    held[VK_LSHIFT] |= 0x80;
    SetKeyboardState(held);
  }
  ~ShiftHeld() { SetKeyboardState(saved_); }

 private:
  BYTE saved_[256];
};

TEST(PortModule, ExportWithShiftPassesTheQuotedBookAndIniThenCloses) {
  for (const bool import : {false, true}) {
    Harness h;
    ShiftHeld shift;
    h.commands.RunPortModule(import);
    EXPECT_EQ(h.Saves, 1) << "the settings are written first";
    ASSERT_EQ(h.Runs.size(), 1u);
    EXPECT_EQ(h.Runs[0], h.module + (import ? "|\"C:\\My Books\\home.dlr\" /import /restart"
                                            : "|\"C:\\My Books\\home.dlr\" /export /restart /ini"));
    EXPECT_EQ(h.Messages, std::vector<std::string>{PortModuleConfirmText(import)});
    EXPECT_FALSE(h.book.IsModified);
    EXPECT_EQ(h.Closes, 1);
  }
}

TEST(PortModule, EachRefusalLeavesTheBookAndStartsNothing) {
  struct Case {
    const char* name;
    std::function<void(Harness&)> arrange;
    std::vector<std::string> messages;
  } cases[] = {
      {"no module", [](Harness& h) { DeleteFileA(h.module.c_str()); },
       {"Importer module not found: " /* + path */}},
      {"save refused", [](Harness& h) { h.AllowSave = false; }, {}},
      {"start not confirmed", [](Harness& h) { h.ConfirmStart = false; }, {PortModuleConfirmText(true)}},
      {"a name that cannot be one argument", [](Harness& h) { h.book.FileName = "c:\\a\\"; },
       {PortModuleConfirmText(true), "Cannot pass the file name to the Importer module: c:\\a\\"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    c.arrange(h);
    h.commands.RunPortModule(true);
    EXPECT_TRUE(h.Runs.empty());
    EXPECT_EQ(h.Closes, 0);
    std::vector<std::string> expected = c.messages;
    if (!expected.empty() && expected[0] == "Importer module not found: ") expected[0] += h.module;
    EXPECT_EQ(h.Messages, expected);
    EXPECT_TRUE(h.book.IsModified);
  }
}

TEST(PortModule, ARunningModuleAndAFailedStartAreReported) {
  Harness h;
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = PortModuleWindowClass;
  RegisterClassA(&wc);
  HWND running = CreateWindowA(PortModuleWindowClass, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
  h.commands.RunPortModule(false);
  DestroyWindow(running);
  EXPECT_EQ(h.Messages, std::vector<std::string>{"Exporter module is already running."});
  EXPECT_TRUE(h.Runs.empty());

  h.Messages.clear();
  h.RunResult = 2;
  h.commands.RunPortModule(false);
  ASSERT_EQ(h.Messages.size(), 2u);
  EXPECT_EQ(h.Messages[1], PortModuleErrorText(2, false, h.module, "\"C:\\My Books\\home.dlr\" /export /restart"));
  EXPECT_EQ(h.Closes, 0) << "the book stays open";
  EXPECT_TRUE(h.book.IsModified) << "its changes still unsaved";
}

TEST(HandOverCommandLine, OpensTheNamedBookOrAsksBeforeRevertingTheOpenOne) {
  Harness h;
  HandOverText = "\"C:\\PROG\\DIALORA.EXE\" -min \"D:\\Data\\Work.DLR\"";
  h.commands.OtherInstanceActivated();
  h.commands.OpenFromCommandLine("C:\\PROG\\DIALORA.EXE -min /nodial");
  EXPECT_EQ(h.Opened, std::vector<std::string>{"d:\\data\\work.dlr"});
  EXPECT_TRUE(h.Messages.empty());

  h.commands.OpenFromCommandLine("dialora \"c:\\my books\\HOME.dlr\"");
  EXPECT_EQ(h.Messages, std::vector<std::string>{RevertQuestion(h.book.FileName)});
  EXPECT_EQ(h.Opened.size(), 1u) << "No keeps the open book";
  EXPECT_TRUE(h.book.IsModified);
  h.Answer = TMessageAnswer::Yes;
  h.commands.OpenFromCommandLine("dialora \"c:\\my books\\HOME.dlr\"");
  EXPECT_EQ(h.Opened.back(), "c:\\my books\\home.dlr");
  EXPECT_FALSE(h.book.IsModified) << "reopened from disk without a save question";
}

TEST(ProcessBoxes, AnUnexpectedErrorAsksAndNoCarriesOn) {
  Harness h;
  classlib::Exception error("boom");
  h.commands.AppException(nullptr, error);
  ASSERT_EQ(h.Messages.size(), 1u);
  EXPECT_EQ(h.Messages[0], UnexpectedErrorText("boom"));
  EXPECT_FALSE(classlib::Application->Terminated()) << "No goes back to the program";
  TDebugInfo info;
  h.commands.ShowDebugInfo(info);
  EXPECT_EQ(h.Messages.back(), "Entries NOT ASSIGNED\r(Log disabled)");
}

TEST(ProcessBoxes, AutoSaveSavesAModifiedWritableBookAtOnce) {
  struct Case {
    bool readOnly, modified;
    int saves;
  } cases[] = {{false, true, 1}, {true, true, 0}, {false, false, 0}};
  for (const auto& c : cases) {
    Harness h;
    classlib::TPopupMenu menu(nullptr);
    auto* item = new classlib::TMenuItem(&menu);
    menu.Items()->Add(item);
    int saves = 0, refreshed = 0;
    h.commands.MMAutosave = item;
    h.commands.SaveAddressBook = [&] { ++saves; };
    h.commands.RefreshStatus = [&] { ++refreshed; };
    h.book.ReadOnly = c.readOnly;
    h.book.SetModified(c.modified);
    h.options.AutoSave = false;
    h.commands.MMAutosaveClick();
    EXPECT_TRUE(h.options.AutoSave);
    EXPECT_TRUE(item->GetChecked());
    EXPECT_EQ(saves, c.saves);
    EXPECT_EQ(refreshed, 1);
    h.commands.MMAutosaveClick();
    EXPECT_FALSE(item->GetChecked());
    EXPECT_EQ(saves, c.saves) << "switching off saves nothing";
  }
}

}  // namespace
}  // namespace dialora
