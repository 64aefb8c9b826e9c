// The language choice in its real window: the folder's language files in
// order, the stored one selected, the use box only with files to use, and
// what comes back after OK and Cancel.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <classlib/Forms.h>

#include "FormStep.h"
#include "ab_Info.h"
#include "ab_LanguageSel.h"
#include "wintest.h"

namespace dialora {
namespace {

using testing_forms::WhenFormShows;

class LanguageSelTest : public testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder = std::string(temp) + "lng_" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    LanguageFolder = folder;
  }
  void TearDown() override {
    for (const auto& f : files) DeleteFileA((folder + f).c_str());
    RemoveDirectoryA(folder.c_str());
    LanguageFolder.clear();
  }
  void Add(const std::string& name) {
    std::ofstream(folder + name) << "[Main]\n";
    files.push_back(name);
  }

  struct Shown {
    std::vector<std::string> items;
    std::string selected;
    bool useEnabled = false, useChecked = false, listEnabled = false;
  };
  // Shows the dialog and runs `act` on it after reading what it shows.
  Shown Show(TForm_LNG& form, const std::function<void(TForm_LNG&)>& act) {
    Shown s;
    WhenFormShows<TForm_LNG>([&](TForm_LNG& f) {
      for (int i = 0; i < f.Combo_Files->Items()->Count(); ++i) s.items.push_back(f.Combo_Files->Items()->Strings(i));
      s.selected = f.Combo_Files->GetText();
      s.useEnabled = f.CheckBox_LNGFileUse->GetEnabled();
      s.useChecked = f.CheckBox_LNGFileUse->GetChecked();
      s.listEnabled = f.Combo_Files->GetEnabled();
      act(f);
    });
    form.ShowModal();
    return s;
  }

  std::string folder;
  std::vector<std::string> files;
};

TEST_F(LanguageSelTest, ListsTheFolderSortedAndHandsBackTheChoice) {
  Add("English.lng");
  Add("deutsch.lng");
  Add("notes.txt");
  std::unique_ptr<TForm_LNG> form(classlib::NewForm<TForm_LNG>(nullptr));
  form->LanguageFile = "C:\\elsewhere\\English.lng";
  form->UseLanguageFile = true;
  const Shown s = Show(*form, [](TForm_LNG& f) {
    wintest::SelectListItem(f.Combo_Files->Handle(), "deutsch.lng");
    f.OnActivate(&f);  // back from another window: the choice stays
    wintest::Click(f.CheckBox_Save->Handle());
    wintest::Click(f.Button_OK->Handle());
  });
  EXPECT_EQ(s.items, (std::vector<std::string>{"deutsch.lng", "English.lng"}));
  EXPECT_EQ(s.selected, "English.lng");
  EXPECT_TRUE(s.useChecked);
  EXPECT_TRUE(s.listEnabled);
  EXPECT_TRUE(form->OKPressed);
  EXPECT_EQ(form->LanguageFile, folder + "deutsch.lng");
  EXPECT_TRUE(form->UseLanguageFile);
  EXPECT_TRUE(form->WriteDefaultFile);
}

TEST_F(LanguageSelTest, TheUseBoxSwitchesTheListAndCancelChangesNothing) {
  Add("English.lng");
  std::unique_ptr<TForm_LNG> form(classlib::NewForm<TForm_LNG>(nullptr));
  form->LanguageFile = "";
  bool listAfterClick = false;
  const Shown s = Show(*form, [&](TForm_LNG& f) {
    wintest::Click(f.CheckBox_LNGFileUse->Handle());
    listAfterClick = f.Combo_Files->GetEnabled();
    wintest::PressKey(f.Handle(), VK_ESCAPE);
  });
  EXPECT_EQ(s.selected, "English.lng") << "the first file when the stored one isn't there";
  EXPECT_TRUE(s.useEnabled);
  EXPECT_FALSE(s.useChecked);
  EXPECT_FALSE(s.listEnabled);
  EXPECT_TRUE(listAfterClick);
  EXPECT_FALSE(form->OKPressed);
  EXPECT_EQ(form->LanguageFile, "");
  EXPECT_FALSE(form->UseLanguageFile);
}

TEST_F(LanguageSelTest, AnEmptyFolderOffersNothingToUse) {
  std::unique_ptr<TForm_LNG> form(classlib::NewForm<TForm_LNG>(nullptr));
  form->LanguageFile = "English.lng";
  form->UseLanguageFile = true;
  const Shown s = Show(*form, [](TForm_LNG& f) { wintest::Click(f.Button_OK->Handle()); });
  EXPECT_TRUE(s.items.empty());
  EXPECT_FALSE(s.useEnabled);
  EXPECT_FALSE(s.useChecked);
  EXPECT_EQ(form->LanguageFile, "");
  EXPECT_FALSE(form->UseLanguageFile);
}

}  // namespace
}  // namespace dialora
