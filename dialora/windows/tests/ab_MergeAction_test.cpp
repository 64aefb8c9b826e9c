// The merge action dialog in its real window: the four actions with the
// first chosen, the locked box only for replace and update, and what OK,
// Cancel and Esc hand back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <classlib/Forms.h>

#include "FormStep.h"
#include "ab_Info.h"
#include "ab_Merge.h"
#include "ab_EntryDef.h"
#include "ab_MergeAction.h"
#include "gen_misc.h"
#include "wintest.h"

namespace dialora {
namespace {

using testing_forms::WhenFormShows;

TEST(MergeActionDialog, OffersTheFourActionsAndTheLockedBoxForChangesOnly) {
  std::unique_ptr<TForm_MergeAction> form(classlib::NewForm<TForm_MergeAction>(nullptr));
  std::vector<std::string> items;
  int first = -1;
  std::vector<bool> boxEnabled;
  WhenFormShows<TForm_MergeAction>([&](TForm_MergeAction& f) {
    for (int i = 0; i < f.Combo_MergeAction->Items()->Count(); ++i)
      items.push_back(f.Combo_MergeAction->Items()->Strings(i));
    first = f.Combo_MergeAction->GetItemIndex();
    for (int action = 0; action < 4; ++action) {
      wintest::SelectListItem(f.Combo_MergeAction->Handle(), action);
      boxEnabled.push_back(f.CheckBox_UpdateLocked->GetEnabled());
    }
    wintest::SelectListItem(f.Combo_MergeAction->Handle(), maReplace);
    wintest::Click(f.CheckBox_UpdateLocked->Handle());
    wintest::Click(f.Button_OK->Handle());
  });
  EXPECT_EQ(form->ShowModal(), classlib::mrOk);
  EXPECT_EQ(items, (std::vector<std::string>(MergeActionNames.begin(), MergeActionNames.end())));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(boxEnabled, (std::vector<bool>{false, false, true, true}));
  EXPECT_TRUE(form->OKPressed);
  EXPECT_EQ(form->GetMergeAction(), maReplace);
  EXPECT_TRUE(form->GetUpdateLocked());
}

TEST(MergeActionDialog, CancelAndEscMergeNothingAndASkipIgnoresTheBox) {
  for (const bool esc : {false, true}) {
    std::unique_ptr<TForm_MergeAction> form(classlib::NewForm<TForm_MergeAction>(nullptr));
    WhenFormShows<TForm_MergeAction>([&](TForm_MergeAction& f) {
      if (esc) wintest::PressKey(f.Combo_MergeAction->Handle(), VK_ESCAPE);
      else wintest::Click(f.Button_Cancel->Handle());
    });
    EXPECT_EQ(form->ShowModal(), classlib::mrCancel) << (esc ? "Esc" : "Cancel");
    EXPECT_FALSE(form->OKPressed);
  }
  std::unique_ptr<TForm_MergeAction> form(classlib::NewForm<TForm_MergeAction>(nullptr));
  WhenFormShows<TForm_MergeAction>([&](TForm_MergeAction& f) {
    wintest::SelectListItem(f.Combo_MergeAction->Handle(), maUpdate);
    wintest::Click(f.CheckBox_UpdateLocked->Handle());
    wintest::SelectListItem(f.Combo_MergeAction->Handle(), maSkip);
    wintest::Click(f.Button_OK->Handle());
  });
  form->ShowModal();
  EXPECT_EQ(form->GetMergeAction(), maSkip);
  EXPECT_FALSE(form->GetUpdateLocked()) << "a disabled box does not count";
}

}  // namespace
}  // namespace dialora

namespace dialora {
namespace {

TEST(MergeCommand, MergesTheChosenFileWithTheChosenActionAndReportsIt) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "mergecmd_" + std::to_string(GetCurrentProcessId()) + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  TEntryList other;
  for (const char* name : {"Ada", "Bo"}) {
    auto* entry = new TEntry;
    entry->Text[fiFirstName] = name;
    other.AddEntry(entry);
  }
  const std::string otherName = folder + "other.dlr";
  other.SaveToFile(otherName);

  TEntryList book;
  book.FileName = folder + "Mine.dlr";
  auto* ada = new TEntry;
  ada->Text[fiFirstName] = "ADA";
  book.AddEntry(ada);
  book.SaveToFile();
  std::vector<std::string> messages, status;
  std::vector<bool> busy;
  TMessageHandler previous = SetMessageHandler([&](const std::string& text, TMessageKind, TMessageButtons) {
    messages.push_back(text);
    return TMessageAnswer::OK;
  });
  TMergeCommand command(book);
  command.ProgramFolder = folder;
  std::string chosen = folder + "MINE.DLR";
  command.ChooseFile = [&] { return chosen; };
  command.OnBusy = [&](bool b) { busy.push_back(b); };
  command.OnStatus = [&](const std::string& text) { status.push_back(text); };

  command.MergeWithFile();
  EXPECT_EQ(messages, std::vector<std::string>{"Cannot merge file with itself"});

  chosen = otherName;
  WhenFormShows<TForm_MergeAction>([](TForm_MergeAction& f) { wintest::Click(f.Button_Cancel->Handle()); });
  command.MergeWithFile();
  EXPECT_EQ(book.Count(), 1) << "Cancel merges nothing";
  EXPECT_TRUE(busy.empty());

  WhenFormShows<TForm_MergeAction>([](TForm_MergeAction& f) { wintest::Click(f.Button_OK->Handle()); });
  command.MergeWithFile();
  EXPECT_EQ(book.Count(), 2);
  EXPECT_EQ(book.GetEntry(1)->Text[fiFirstName], "Bo");
  EXPECT_EQ(status, (std::vector<std::string>{"Merging... Please wait.", "Finished merging 1 addresses."}));
  EXPECT_EQ(busy, (std::vector<bool>{true, false}));
  EXPECT_EQ(messages.back().substr(0, 31), "1 duplicate addresses were foun");
  EXPECT_NE(wintest::ReadWholeFile(folder + "mergelog.txt").find("S: Ada"), std::string::npos);
  SetMessageHandler(std::move(previous));
  for (const char* file : {"other.dlr", "Mine.dlr", "mergelog.txt"}) DeleteFileA((folder + file).c_str());
  RemoveDirectoryA(folder.c_str());
}

}  // namespace
}  // namespace dialora
