// The tip of the day in its real window: the tip after the stored one, the
// caption's count, stepping round both ends, a stored tip beyond the file,
// a missing file, one tip only, and the start-up box handed back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <classlib/Forms.h>

#include "FormStep.h"
#include "TipDlg.h"
#include "wintest.h"

namespace dialora {
namespace {

using testing_forms::WhenFormShows;

std::string TempTips(int count) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string file = std::string(temp) + "tips_" + std::to_string(GetCurrentProcessId()) + "_" +
                           std::to_string(count) + ".tip";
  std::ofstream out(file);
  for (int i = 1; i <= count; ++i) out << "Tip number " << i << "\n";
  return file;
}

struct Seen {
  std::string caption, tip;
};

TEST(TipOfTheDay, ShowsTheTipAfterTheStoredOneAndStepsRoundBothEnds) {
  TTipDlg dlg(nullptr);
  dlg.TipFile = TempTips(10);
  dlg.DlgCaption = "Dialora: Tip of the Day";
  dlg.SelectedTip = 4;
  dlg.ShowAtStartup = true;
  std::vector<Seen> seen;
  WhenFormShows<TTipForm>([&](TTipForm& f) {
    auto note = [&] { seen.push_back({f.GetCaption(), f.TipLbl->GetCaption()}); };
    note();
    for (int i = 0; i < 5; ++i) wintest::Click(f.Button_Prev->Handle());
    note();
    wintest::Click(f.Button_Prev->Handle());
    note();
    wintest::Click(f.Button_Next->Handle());
    note();
    wintest::Click(f.ShowChk->Handle());
    wintest::Click(f.Button_OK->Handle());
  });
  EXPECT_FALSE(dlg.Execute());
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].caption, "Dialora: Tip of the Day - 6 of 10");
  EXPECT_EQ(seen[0].tip, "Tip number 6");
  EXPECT_EQ(seen[1].caption, "Dialora: Tip of the Day - 1 of 10");
  EXPECT_EQ(seen[2].caption, "Dialora: Tip of the Day - 10 of 10");
  EXPECT_EQ(seen[3].caption, "Dialora: Tip of the Day - 1 of 10");
  EXPECT_EQ(dlg.SelectedTip, 0);
  EXPECT_FALSE(dlg.ShowAtStartup);
  DeleteFileA(dlg.TipFile.c_str());
}

TEST(TipOfTheDay, AStoredTipBeyondTheFileStartsAtTheFirst) {
  TTipDlg dlg(nullptr);
  dlg.TipFile = TempTips(3);
  dlg.SelectedTip = 40;
  std::string caption;
  WhenFormShows<TTipForm>([&](TTipForm& f) {
    caption = f.GetCaption();
    wintest::PressKey(f.Handle(), VK_ESCAPE);
  });
  EXPECT_TRUE(dlg.Execute());
  EXPECT_EQ(caption, "Tip of the day - 1 of 3");
  EXPECT_EQ(dlg.SelectedTip, 0);
  DeleteFileA(dlg.TipFile.c_str());
}

TEST(TipOfTheDay, WithoutATipsFileTheWindowSaysSoAndOffersNoSteps) {
  TTipDlg dlg(nullptr);
  dlg.TipFile = "Z:\\no\\such\\folder\\dialora.tip";
  bool nextEnabled = true, prevEnabled = true;
  std::string tip, title;
  WhenFormShows<TTipForm>([&](TTipForm& f) {
    tip = f.TipLbl->GetCaption();
    title = f.TipTitleLbl->GetCaption();
    nextEnabled = f.Button_Next->GetEnabled();
    prevEnabled = f.Button_Prev->GetEnabled();
    wintest::Click(f.Button_OK->Handle());
  });
  EXPECT_TRUE(dlg.Execute());
  EXPECT_EQ(tip, "(Tips not found.)");
  EXPECT_EQ(title, "Did you know...");
  EXPECT_FALSE(nextEnabled);
  EXPECT_FALSE(prevEnabled);
}

TEST(TipOfTheDay, OneTipStaysInEitherOrder) {
  for (bool random : {false, true}) {
    TTipDlg dlg(nullptr);
    dlg.TipFile = TempTips(1);
    dlg.RandomTips = random;
    std::vector<std::string> tips;
    bool prevVisible = true;
    WhenFormShows<TTipForm>([&](TTipForm& f) {
      prevVisible = f.Button_Prev->GetVisible();
      tips.push_back(f.TipLbl->GetCaption());
      wintest::Click(f.Button_Next->Handle());
      tips.push_back(f.TipLbl->GetCaption());
      wintest::Click(f.Button_OK->Handle());
    });
    dlg.Execute();
    EXPECT_EQ(tips, (std::vector<std::string>{"Tip number 1", "Tip number 1"})) << random;
    EXPECT_EQ(prevVisible, !random);
    DeleteFileA(dlg.TipFile.c_str());
  }
}

}  // namespace
}  // namespace dialora
