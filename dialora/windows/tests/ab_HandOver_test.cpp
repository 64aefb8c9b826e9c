// What goes to the import/export module, which book a handed-over command
// line names, and the process-level boxes' texts.
#include <gtest/gtest.h>

#include <string>

#include "ab_HandOver.h"
#include "gen_misc.h"

namespace dialora {
namespace {

TEST(HandOver, TheModuleGetsTheBookAsOneQuotedArgumentAndItsSwitches) {
  struct Case {
    const char* book;
    bool import, ini;
    const char* parameters;
  } cases[] = {
      {"C:\\My Books\\home.dlr", false, true, "\"C:\\My Books\\home.dlr\" /export /restart /ini"},
      {"C:\\My Books\\home.dlr", true, true, "\"C:\\My Books\\home.dlr\" /import /restart"},
      {"c:\\a&b.dlr", false, false, "\"c:\\a&b.dlr\" /export /restart"},
      {"", true, false, " /import /restart"},
  };
  for (const auto& c : cases) EXPECT_EQ(PortModuleParameters(c.book, c.import, c.ini).value_or("refused"), c.parameters);
  EXPECT_FALSE(PortModuleParameters("c:\\x\" /evil", true, false)) << "a quote would end the argument";
  EXPECT_FALSE(PortModuleParameters("c:\\x\\", true, false)) << "a closing backslash would escape the quote";
  EXPECT_EQ(PortModuleConfirmText(false),
            "Dialora will now close. It will be restarted after you have closed the Exporter module.");
  EXPECT_EQ(PortModuleErrorText(2, true, "c:\\p\\dlrport.exe", "\"b.dlr\" /import /restart"),
            "Error 2 executing Importer as c:\\p\\dlrport.exe \"b.dlr\" /import /restart: \"" + ShellErrorText(2) +
                "\"");
}

TEST(HandOver, ACommandLineNamesTheFirstBookAfterTheProgramAndItsSwitches) {
  struct Case {
    const char* line;
    const char* book;
  } cases[] = {
      {"\"C:\\PROG\\DIALORA.EXE\" -min \"D:\\Data\\Work.DLR\"", "d:\\data\\work.dlr"},
      {"C:\\Program Files\\Dialora\\dialora.exe /nodial d:\\a.dlr", "d:\\a.dlr"},
      {"dialora d:\\a.dlr", "d:\\a.dlr"},
      {"\"c:\\prog\\dialora\" \"d:\\my books\\a.dlr\" e.dlr", "d:\\my books\\a.dlr"},
      {"c:\\prog\\dialora.exe \"\" -x b.dlr", "b.dlr"},
      {"c:\\prog\\dialora.exe \"d:\\open ended", "d:\\open ended"},
      {"c:\\prog\\dialora.exe -min /nodial", ""},
      {"c:\\prog\\dialora.exe", ""},
      {"", ""},
      {"c:\\tools.exe.d\\dialora.exe x.dlr", "x.dlr"},
  };
  for (const auto& c : cases) EXPECT_EQ(HandOverBookName(c.line), c.book) << c.line;
  EXPECT_EQ(RevertQuestion("c:\\a.dlr"), "Revert to last saved version of\rc:\\a.dlr?");
}

TEST(HandOver, TheDebugAndErrorBoxes) {
  TDebugInfo info;
  EXPECT_EQ(DebugInfoText(info), "Entries NOT ASSIGNED\r(Log disabled)");
  info.HasBook = true;
  info.Modified = true;
  info.FileName = "c:\\a.dlr";
  info.Entries = 12;
  info.MonitorFolder = "c:\\";
  EXPECT_EQ(DebugInfoText(info),
            "Entries modified : Yes\rFileBusy : No\rFile: c:\\a.dlr\rEntries: 12\rRead-only: No\r"
            "FolderMon.Folder : c:\\\rFolderMon.Active : No\r(Log disabled)");
  EXPECT_EQ(UnexpectedErrorText("boom").substr(0, 22), "Unexpected error: boom");
}

}  // namespace
}  // namespace dialora
