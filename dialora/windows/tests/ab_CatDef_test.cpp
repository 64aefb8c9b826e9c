// The category editor and the category choice in their real windows:
// renaming, adding from icon, bitmap and program files, deleting, moving,
// the factory reset, the locked icons and the icon file; the ticks of the
// choice dialog.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <classlib/Dialogs.h>
#include <classlib/Forms.h>
#include <classlib/SysUtils.h>

#include "FormStep.h"
#include "ab_CatDef.h"
#include "ab_CatSelect.h"
#include "ab_CategoryObj.h"
#include "ab_Chest.h"
#include "wintest.h"

namespace dialora {
namespace {

using classlib::TPromptScript;
using testing_forms::WhenFormShows;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class CatDefTest : public testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder = std::string(temp) + "catdef_" + std::to_string(GetCurrentProcessId()) + "\\";
    classlib::ForceDirectories(folder);
    file = folder + "book.ctg";
    chest = new TChest(nullptr);
    chest->FinishCreate();
    ASSERT_TRUE(LoadStockCategoryImages(chest->IMG_Categories));
    TCategoryList factory;
    factory.SaveToFile(file);
  }
  void TearDown() override {
    delete chest;
    for (const char* name : {"book.ctg", "book.bak", "book.ctg.bak", "pic.bmp", "ICON.ICO", "cat.ico"})
      classlib::DeleteFile(folder + name);
    RemoveDirectoryA(folder.c_str());
  }
  // Shows the editor, runs `act` in it, and hands back the names in its list
  // as they were when `act` ended.
  std::vector<std::string> Show(TForm_CatDef& form, const std::function<void(TForm_CatDef&)>& act) {
    std::vector<std::string> names;
    WhenFormShows<TForm_CatDef>([&](TForm_CatDef& f) {
      act(f);
      for (int i = 0; i < f.ImageListBox->Items()->Count(); ++i) names.push_back(f.ImageListBox->Items()->Strings(i));
      if (f.Showing() && f.ModalResult == classlib::mrNone) wintest::Click(f.Button_OK->Handle());
    });
    form.ShowModal();
    return names;
  }
  std::unique_ptr<TForm_CatDef> NewEditor() {
    std::unique_ptr<TForm_CatDef> form(classlib::NewForm<TForm_CatDef>(nullptr));
    form->CategoriesFile = file;
    form->IconFolder = folder;
    return form;
  }
  static void Select(TForm_CatDef& f, const std::string& name) {
    ASSERT_TRUE(wintest::SelectListItem(f.ImageListBox->Handle(), name));
  }
  static void TypeName(TForm_CatDef& f, const std::string& name) {
    SendMessageA(f.Edit_CatName->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  std::string WriteIcon() {
    const std::string ico = folder + "cat.ico";
    classlib::TIcon icon;
    chest->IMG_Categories->GetIcon(7, &icon);
    icon.SaveToFile(ico);
    return ico;
  }

  std::string folder, file;
  TChest* chest = nullptr;
};

TEST_F(CatDefTest, RenameRefusesBlankAndUsedNamesAndOKWritesTheFile) {
  struct Case {
    const char* typed;
    const char* message;  // empty: renamed
  };
  const Case cases[] = {
      {"   ", "Category names cannot be blank."},
      {"work", "Category named \"work\" already exists. Choose a different name."},
      {"Personal", "Category named \"Personal\" already exists. Choose a different name."},
      {"  Friends ", ""},
  };
  auto form = NewEditor();
  TPromptScript prompts;
  for (int i = 0; i < 3; ++i) prompts.Answer(classlib::mrOk);
  std::vector<std::string> shown;
  std::string label;
  const auto names = Show(*form, [&](TForm_CatDef& f) {
    label = f.Label_ICN->GetCaption();
    Select(f, "Personal");
    for (const Case& c : cases) {
      TypeName(f, c.typed);
      f.FocusControl(f.Edit_CatName);
      wintest::PressKey(f.Edit_CatName->Handle(), VK_RETURN);
    }
    EXPECT_TRUE(f.Showing()) << "Enter in the name renames, it does not close";
  });
  EXPECT_EQ(label, "Category 1 of 15");
  ASSERT_EQ(prompts.Requests.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(prompts.Requests[i].Text, cases[i].message);
  EXPECT_EQ(names.front(), "Friends");
  EXPECT_TRUE(form->Modified);
  TCategoryList saved;
  saved.LoadFromFile(file);
  ASSERT_NE(saved.CategoryByName("Friends"), nullptr);
  EXPECT_EQ(saved.CategoryByName("Personal")->ID, 0) << "gone: the name falls back to \"_None_\"";
  EXPECT_EQ(saved.CategoryByName("Friends")->ID, 1) << "the category keeps its ID";
}

TEST_F(CatDefTest, AddTakesIconsFromIconBitmapAndProgramFilesAndRefusesOthers) {
  const std::string ico = WriteIcon();
  {
    classlib::TBitmap pic;
    pic.SetWidth(16);
    pic.SetHeight(16);
    pic.Canvas()->Brush()->SetColor(classlib::clRed);
    pic.Canvas()->FillRect({0, 0, 16, 16});
    pic.SaveToFile(folder + "pic.bmp");
    std::ofstream(folder + "ICON.ICO", std::ios::binary) << ReadBytes(ico);
  }
  const int stockImages = chest->IMG_Categories->Count();
  auto form = NewEditor();
  TPromptScript prompts;
  prompts.AnswerFiles({ico})
      .AnswerFiles({folder + "pic.bmp"})
      .AnswerFiles({classlib::ParamStr(0)})
      .AnswerFiles({folder + "ICON.ICO"})
      .Answer(classlib::mrOk);
  std::vector<int> filters;
  int images = 0;
  const auto names = Show(*form, [&](TForm_CatDef& f) {
    TypeName(f, "Work");  // used already: the new one is numbered
    wintest::Click(f.Button_ICNAdd->Handle());
    filters.push_back(f.IconDlg->FilterIndex);
    TypeName(f, "Pictures");
    wintest::Click(f.Button_ICNAdd->Handle());
    filters.push_back(f.IconDlg->FilterIndex);
    TypeName(f, "");
    f.FocusControl(f.ImageListBox);
    wintest::PressKey(f.ImageListBox->Handle(), VK_INSERT);
    filters.push_back(f.IconDlg->FilterIndex);
    wintest::Click(f.Button_ICNAdd->Handle());
    images = f.Images()->Count();
  });
  EXPECT_EQ(filters, (std::vector<int>{2, 3, 4}));
  ASSERT_EQ(prompts.Requests.size(), 5u);
  EXPECT_EQ(prompts.Requests[0].Caption, "Select icon or bitmap");
  EXPECT_EQ(prompts.Requests[0].InitialDir, classlib::ExcludeTrailingBackslash(folder));
  EXPECT_EQ(prompts.Requests[4].Text, "Cannot extract icon from a file of this type (.ICO)");
  ASSERT_EQ(names.size(), 18u);
  EXPECT_EQ(names[15], "New category 1");
  EXPECT_EQ(names[16], "Pictures");
  EXPECT_EQ(names[17], "New category 2");
  EXPECT_EQ(images, stockImages + 3);
  EXPECT_EQ(chest->IMG_Categories->Count(), stockImages + 3) << "OK hands the images over";
  TCategoryList saved;
  saved.LoadFromFile(file);
  ASSERT_NE(saved.CategoryByName("Pictures"), nullptr);
  EXPECT_EQ(saved.CategoryByName("Pictures")->IconIndex + CategoryImageOffset, stockImages + 1);
  EXPECT_EQ(saved.CategoryByName("Pictures")->ID, 17);
}

TEST_F(CatDefTest, ChangeIconReplacesTheImageOfTheSelectedCategory) {
  const std::string ico = WriteIcon();
  auto form = NewEditor();
  TPromptScript prompts;
  prompts.AnswerFiles({ico});
  classlib::TColor before = 0, after = 0, centre = 0;
  Show(*form, [&](TForm_CatDef& f) {
    Select(f, "Work");
    const int image = f.Categories()->CategoryByName("Work")->IconIndex + CategoryImageOffset;
    classlib::TBitmap b;
    f.Images()->GetBitmap(image, &b);
    before = b.Canvas()->Pixels(8, 8);
    f.FocusControl(f.ImageListBox);
    wintest::PressKey(f.ImageListBox->Handle(), VK_SPACE);
    f.Images()->GetBitmap(image, &b);
    after = b.Canvas()->Pixels(8, 8);
    chest->IMG_Categories->GetBitmap(7, &b);
    centre = b.Canvas()->Pixels(8, 8);
    wintest::Click(f.Button_Cancel->Handle());
  });
  EXPECT_EQ(after, centre);
  EXPECT_NE(before, after);
  EXPECT_EQ(form->Categories()->CategoryCount(), 16) << "no category added";
}

TEST_F(CatDefTest, DeleteAsksAndKeepsTheLastCategory) {
  TCategoryList two;
  two.Clear();
  two.AddNoneCategory();
  two.AddCategory(new TCategory("Home", 1, 0));
  two.AddCategory(new TCategory("Work", 2, 1));
  two.SaveToFile(file);
  auto form = NewEditor();
  TPromptScript prompts;
  prompts.Answer(classlib::mrNo).Answer(classlib::mrYes).Answer(classlib::mrOk);
  const int stockImages = chest->IMG_Categories->Count();
  const auto names = Show(*form, [&](TForm_CatDef& f) {
    Select(f, "Work");
    wintest::Click(f.Button_ICNDelete->Handle());
    f.FocusControl(f.ImageListBox);
    wintest::PressKey(f.ImageListBox->Handle(), VK_DELETE);
    wintest::Click(f.Button_ICNDelete->Handle());
  });
  ASSERT_EQ(prompts.Requests.size(), 3u);
  EXPECT_EQ(prompts.Requests[0].Text, "Are you sure you wish to delete the category \"Work\" with its associated icon?");
  EXPECT_EQ(prompts.Requests[2].Text, "Cannot delete this category: At least 1 category must be defined.");
  EXPECT_EQ(names, (std::vector<std::string>{"Home"}));
  EXPECT_EQ(chest->IMG_Categories->Count(), stockImages - 1);
  TCategoryList saved;
  saved.LoadFromFile(file);
  EXPECT_EQ(saved.CategoryCount(), 2);
}

TEST_F(CatDefTest, ShiftMovesAndResetThenCancelLeavesTheFile) {
  const std::string bytes = ReadBytes(file);
  const int stockImages = chest->IMG_Categories->Count();
  auto form = NewEditor();
  TPromptScript prompts;
  prompts.Answer(IDOK).Answer(classlib::mrOk);
  std::vector<std::string> moved;
  bool upEnabled = true;
  const auto names = Show(*form, [&](TForm_CatDef& f) {
    upEnabled = f.Button_Up->GetEnabled();
    f.FocusControl(f.ImageListBox);
    wintest::PressKey(f.ImageListBox->Handle(), VK_DOWN, wintest::kShift);
    for (int i = 0; i < 3; ++i) moved.push_back(f.ImageListBox->Items()->Strings(i));
    TypeName(f, "Extra");
    wintest::Click(f.Button_ICNReset->Handle());
    wintest::Click(f.Button_Cancel->Handle());
  });
  EXPECT_FALSE(upEnabled) << "the first item cannot go up";
  EXPECT_EQ(moved, (std::vector<std::string>{"Information", "Personal", "Emergency"}));
  ASSERT_EQ(prompts.Requests.size(), 2u);
  EXPECT_EQ(prompts.Requests[0].Caption, "Warning: Categories will be reset");
  EXPECT_EQ(prompts.Requests[0].Flags & (MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2),
            UINT(MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2));
  EXPECT_EQ(prompts.Requests[1].Text,
            "All category names and icons have been reset to factory defaults. To restore your custom categories, "
            "close this dialog box and then click Cancel.");
  EXPECT_EQ(names.front(), "Personal") << "the factory order again";
  EXPECT_EQ(ReadBytes(file), bytes);
  EXPECT_EQ(chest->IMG_Categories->Count(), stockImages);
}

TEST_F(CatDefTest, LockedIconsStillRenameAndMove) {
  auto form = NewEditor();
  form->IconsLocked = true;
  TPromptScript prompts;
  bool add = true, change = true, del = true, reset = true;
  const auto names = Show(*form, [&](TForm_CatDef& f) {
    add = f.Button_ICNAdd->GetEnabled();
    change = f.Button_Change->GetEnabled();
    del = f.Button_ICNDelete->GetEnabled();
    reset = f.Button_ICNReset->GetEnabled();
    f.FocusControl(f.ImageListBox);
    wintest::PressKey(f.ImageListBox->Handle(), VK_INSERT);
    wintest::PressKey(f.ImageListBox->Handle(), VK_DELETE);
    wintest::PressKey(f.ImageListBox->Handle(), VK_DOWN, wintest::kShift);
    TypeName(f, "Mine");
    wintest::Click(f.Button_Rename->Handle());
  });
  EXPECT_FALSE(add || change || del || reset);
  EXPECT_TRUE(prompts.Requests.empty()) << "Insert and Delete do nothing";
  EXPECT_EQ(names[0], "Information");
  EXPECT_EQ(names[1], "Mine");
  TCategoryList saved;
  saved.LoadFromFile(file);
  EXPECT_EQ(saved.CategoryAt(2)->Name, "Mine");
}

TEST_F(CatDefTest, F2SavesTheSelectedIconAsAnIconFile) {
  auto form = NewEditor();
  TPromptScript prompts;
  prompts.Answer(classlib::mrOk);
  Show(*form, [&](TForm_CatDef& f) {
    Select(f, "Emergency");
    wintest::PressKey(f.Handle(), VK_F2);
    wintest::Click(f.Button_Cancel->Handle());
  });
  const std::string saved = classlib::ExtractFilePath(classlib::ParamStr(0)) + "icon2.ico";
  ASSERT_EQ(prompts.Requests.size(), 1u);
  EXPECT_EQ(prompts.Requests[0].Text, "Icon saved to file as \"" + saved + "\"");
  classlib::TIcon icon;
  EXPECT_NO_THROW(icon.LoadFromFile(saved));
  EXPECT_EQ(icon.GetWidth(), 16);
  classlib::DeleteFile(saved);
}

TEST_F(CatDefTest, ProgramsGiveTheirFirstIconAndOtherFilesAreRefused) {
  classlib::TIcon icon;
  ExtractFirstIcon(classlib::ParamStr(0), &icon);
  EXPECT_FALSE(icon.Empty());
  EXPECT_EQ(icon.GetWidth(), 16);
  std::ofstream(folder + "pic.bmp") << "not a program";
  EXPECT_THROW(ExtractFirstIcon(folder + "pic.bmp", &icon), classlib::Exception);
}

class CatSelectTest : public testing::Test {
 protected:
  void SetUp() override { CategoryList = &list; }
  void TearDown() override { CategoryList = nullptr; }
  std::vector<bool> Flags() const {
    std::vector<bool> out;
    for (int i = 0; i < list.CategoryCount(); ++i) out.push_back(list.CategoryAt(i)->Selected);
    return out;
  }
  TCategoryList list;
};

TEST_F(CatSelectTest, TicksFollowTheFlagsAndOKWritesThemBack) {
  list.CategoryAt(1)->Selected = false;
  std::unique_ptr<TForm_Categories> form(classlib::NewForm<TForm_Categories>(nullptr));
  std::vector<bool> shown, afterInvertTwice, afterNone;
  std::string first;
  WhenFormShows<TForm_Categories>([&](TForm_Categories& f) {
    for (int i = 0; i < f.List_Cats->Items()->Count(); ++i) shown.push_back(f.List_Cats->GetChecked(i));
    first = f.List_Cats->Items()->Strings(0);
    wintest::Click(f.Button_Invert->Handle());
    wintest::Click(f.Button_Invert->Handle());
    for (int i = 0; i < f.List_Cats->Items()->Count(); ++i) afterInvertTwice.push_back(f.List_Cats->GetChecked(i));
    wintest::Click(f.Button_None->Handle());
    f.FocusControl(f.List_Cats);
    f.List_Cats->SetItemIndex(2);
    wintest::PressKey(f.List_Cats->Handle(), VK_INSERT);
    afterNone.push_back(f.List_Cats->GetItemIndex() == 3);
    wintest::Click(f.Button_OK->Handle());
  });
  form->ShowModal();
  EXPECT_EQ(first, "_None_");
  EXPECT_EQ(shown.size(), 16u);
  EXPECT_FALSE(shown[1]);
  EXPECT_TRUE(shown[0] && shown[2]);
  EXPECT_EQ(afterInvertTwice, shown);
  EXPECT_EQ(afterNone, std::vector<bool>{true}) << "Insert moves on";
  std::vector<bool> expected(16, false);
  expected[2] = true;
  EXPECT_EQ(Flags(), expected);
}

TEST_F(CatSelectTest, CancelKeepsEveryFlag) {
  const std::vector<bool> before = Flags();
  std::unique_ptr<TForm_Categories> form(classlib::NewForm<TForm_Categories>(nullptr));
  WhenFormShows<TForm_Categories>([&](TForm_Categories& f) {
    wintest::Click(f.Button_None->Handle());
    wintest::PressKey(f.Handle(), VK_ESCAPE);
  });
  form->ShowModal();
  EXPECT_EQ(Flags(), before);
  EXPECT_FALSE(form->OKPressed);
}

}  // namespace
}  // namespace dialora
