// Opening a book in the real main window: the address it selects is shown
// once, the moves to the next and previous address show theirs once, and the
// tool bars' message hook is back when the open ends and while its notice
// shows.
#include <gtest/gtest.h>

#include <filesystem>

#include <classlib/SysUtils.h>

#include "ToolCmn.h"
#include "ab_Chest.h"
#include "ab_Main.h"
#include "MainWindowSetUp.h"
#include "gen_misc.h"
#include "wintest.h"
#include "BookFixture.h"

namespace dialora {
namespace {

using namespace classlib;

// Stands for a floating bar or a hot button, which need the call-window hook;
// the main window's docked bars need none.
void LikeAFloatingBar(THookKind, HWND, WPARAM, LPARAM) {}

class MainOpen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing::PrepareMainWindowSuite();
  }

  void SetUp() override {
    folder = testing::FreshProgramFolder("dlropen");
    MainArguments = [] { return std::vector<std::string>{"-nso"}; };
    book = folder + "book.dlr";
    ASSERT_TRUE(testing::WriteFixtureBook(book, false));
    RegisterHookCallback(LikeAFloatingBar, {hkActivateApp});
    form = testing::ShowMainWindow();
  }
  void TearDown() override {
    delete form;
    form = nullptr;
    UnregisterHookCallback(LikeAFloatingBar);
    DriveTypeOf = [](const std::string& root) { return GetDriveTypeA(root.c_str()); };
    InitFieldTables();
    std::filesystem::remove_all(folder);
  }

  // The addresses' nodes in the tree's order.
  std::vector<TTreeExNode*> AddressNodes() {
    std::vector<TTreeExNode*> nodes;
    for (TTreeExNode* node = form->TV->Items().GetFirstNode(); node; node = node->GetNext())
      if (node->Data()) nodes.push_back(node);
    return nodes;
  }

  std::string folder, book;
  TPromptScript script;
  TForm_Main* form = nullptr;
};

// With the letters opened the first address is selected and shown: the
// letter the tree selects first once, the address once, not again.
TEST_F(MainOpen, TheFirstAddressIsShownOnce) {
  ASSERT_TRUE(form->ABOptions.AutoExpand);
  ASSERT_TRUE(HookInstalled(0));
  const int before = form->SelectionShows;
  ASSERT_EQ(form->OpenAddressBook(book), 0);
  EXPECT_EQ(form->SelectionShows - before, 2);
  const std::vector<TTreeExNode*> nodes = AddressNodes();
  ASSERT_FALSE(nodes.empty());
  EXPECT_EQ(form->TV->GetSelected(), nodes.front());
  ASSERT_TRUE(form->SelectedEntry());
  for (const auto& label : form->ValueLabels) {
    if (label.Field == fiFirstName) EXPECT_EQ(label.Value->GetCaption(), form->SelectedEntry()->GetField(fiFirstName));
  }
  EXPECT_TRUE(HookInstalled(0));
  EXPECT_EQ(script.Unexpected, 0);
}

// Each move shows its address once; a move past the last address, which
// selects nothing new, still shows the one selected.
TEST_F(MainOpen, EachMoveShowsItsAddressOnce) {
  ASSERT_EQ(form->OpenAddressBook(book), 0);
  const std::vector<TTreeExNode*> nodes = AddressNodes();
  ASSERT_GE(nodes.size(), 2u);
  struct Step {
    bool forward;
    TTreeExNode* selected;
  };
  const Step steps[] = {{true, nodes[1]}, {false, nodes[0]}, {false, nodes[0]}};
  for (const Step& step : steps) {
    const int before = form->SelectionShows;
    if (step.forward)
      form->MMNextClick(nullptr);
    else
      form->MMPreviousClick(nullptr);
    EXPECT_EQ(form->SelectionShows - before, 1);
    EXPECT_EQ(form->TV->GetSelected(), step.selected);
  }
  form->MoveToLastAddress();
  const int before = form->SelectionShows;
  form->MMNextClick(nullptr);
  EXPECT_EQ(form->SelectionShows - before, 1);
  EXPECT_EQ(form->TV->GetSelected(), nodes.back());
}

// The notice of a read-only open is a dialog that pumps messages: the hook
// watches meanwhile, and after the open too.
TEST_F(MainOpen, TheHookWatchesWhileTheOpensNoticeShows) {
  DriveTypeOf = [](const std::string&) { return UINT(DRIVE_CDROM); };
  bool hookedMeanwhile = false;
  script.Then([&](const TPromptRequest&) {
    hookedMeanwhile = HookInstalled(0);
    TPromptAnswer answer;
    answer.Result = mrOk;
    return answer;
  });
  ASSERT_EQ(form->OpenAddressBook(book), 0);
  EXPECT_EQ(script.Requests.size(), 1u);
  EXPECT_TRUE(hookedMeanwhile);
  EXPECT_TRUE(HookInstalled(0));
  EXPECT_TRUE(form->Book->ReadOnly);
}

}  // namespace
}  // namespace dialora
