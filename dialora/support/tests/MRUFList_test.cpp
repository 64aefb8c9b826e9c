// The recent-files list: its order and limit, the menu items it makes in the
// file menu and the popup menu, clicks, obsolete entries and its storage.
#include <gtest/gtest.h>

#include <memory>

#include <classlib/FormResource.h>
#include <classlib/Menus.h>
#include <classlib/Registry.h>
#include <classlib/SysUtils.h>
#include <classlib/TypInfo.h>

#include "MRUFList.h"
#include "wintest.h"

namespace dialora {
namespace {

using namespace classlib;
using Texts = std::vector<std::string>;

Texts Captions(TMenuItem* parent) {
  Texts texts;
  for (int i = 0; i < parent->Count(); ++i) texts.push_back(parent->Items(i)->GetCaption());
  return texts;
}

class MRUTest : public ::testing::Test {
 protected:
  void SetUp() override {
    menu = std::make_unique<TMainMenu>(nullptr);
    file = new TMenuItem(menu.get());
    file->SetCaption("&File");
    menu->Items()->Add(file);
    for (const char* caption : {"&Open", "-", "E&xit"}) {
      auto* item = new TMenuItem(menu.get());
      item->SetCaption(caption);
      file->Add(item);
    }
    marker = file->Items(1);
    popup = std::make_unique<TPopupMenu>(nullptr);
    list = std::make_unique<TMRUFileList>(nullptr);
    list->AutoSave = false;
    list->SetMaxCaptionWidth(0);
    list->SetFileMenu(marker);
    list->SetPopupMenu(popup.get());
  }
  void TearDown() override {
    list.reset();
    popup.reset();
    menu.reset();
  }
  // The key of this test in the registry.
  std::string Key() const {
    return "Software\\DialoraTest\\" + std::to_string(GetCurrentProcessId()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }

  std::unique_ptr<TMainMenu> menu;
  std::unique_ptr<TPopupMenu> popup;
  std::unique_ptr<TMRUFileList> list;
  TMenuItem* file = nullptr;
  TMenuItem* marker = nullptr;
};

TEST_F(MRUTest, ItemsStandBeforeTheMarkerAndInThePopup) {
  list->AddItem("C:\\a.dlr");
  list->AddItem("C:\\b.dlr");
  EXPECT_EQ(Captions(file), (Texts{"&Open", "-", "&1 C:\\b.dlr", "&2 C:\\a.dlr", "-", "&Clear MRU List",
                                   "&Remove Obsolete", "-", "E&xit"}));
  EXPECT_EQ(Captions(popup->Items()), (Texts{"&1 C:\\b.dlr", "&2 C:\\a.dlr"}));
  auto* second = dynamic_cast<TMRUMenuItem*>(file->Items(3));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->ItemNumber, 2);
  EXPECT_EQ(second->FullCaption, "&2 C:\\a.dlr");
  EXPECT_EQ(second->OwnerList, list.get());

  list->SetUseSubmenu(true);
  list->SetSubmenuName("Recent Files");
  list->ShowClearItem = false;
  list->ShowRemoveObsolete = false;
  list->SetInsertSeparator(false);
  EXPECT_EQ(Captions(file), (Texts{"&Open", "Recent Files", "-", "E&xit"}));
  EXPECT_EQ(Captions(file->Items(1)), (Texts{"&1 C:\\b.dlr", "&2 C:\\a.dlr"}));

  list->ClearAllItems();
  EXPECT_EQ(Captions(file), (Texts{"&Open", "-", "E&xit"}));
  EXPECT_TRUE(Captions(popup->Items()).empty());
}

TEST_F(MRUTest, OrderAndLimit) {
  for (const char* name : {"1.dlr", "2.dlr", "3.dlr", "4.dlr", "5.dlr"}) list->AddItem(name);
  list->AddItem("6.dlr");  // the bottom entry goes
  EXPECT_EQ(list->Items().Count(), 5);
  EXPECT_EQ(list->Items()[0], "6.dlr");
  EXPECT_EQ(list->Items()[4], "2.dlr");
  list->AddItem("4.DLR");  // moves as first written, without a duplicate
  EXPECT_EQ(list->Items()[0], "4.dlr");
  EXPECT_EQ(list->Items().Count(), 5);
  list->SetMaximum(2);
  EXPECT_EQ(list->Items().Count(), 2);
  EXPECT_EQ(Captions(popup->Items()), (Texts{"&1 4.dlr", "&2 6.dlr"}));

  list->AddToTop = false;
  list->AddItem("7.dlr");  // at the bottom; the top goes
  EXPECT_EQ(Captions(popup->Items()), (Texts{"&1 6.dlr", "&2 7.dlr"}));
}

// Opening the book at the top again leaves the menus' items as they are
// (rebuilding them rebuilds the menu bar); once they are gone, or the name
// moves, they are made again.
TEST_F(MRUTest, TheNameAlreadyAtTheTopLeavesTheMenusAlone) {
  for (const char* name : {"b.dlr", "a.dlr"}) list->AddItem(name);
  popup->Items()->Items(0)->Tag = 7;  // marks the item made first
  list->AddItem("A.DLR");
  EXPECT_EQ(popup->Items()->Items(0)->Tag, 7);
  EXPECT_EQ(Captions(popup->Items()), (Texts{"&1 a.dlr", "&2 b.dlr"}));
  delete popup->Items()->Items(1);
  list->AddItem("a.dlr");
  EXPECT_EQ(Captions(popup->Items()), (Texts{"&1 a.dlr", "&2 b.dlr"}));
  list->AddItem("b.dlr");
  EXPECT_EQ(Captions(popup->Items()), (Texts{"&1 b.dlr", "&2 a.dlr"}));

  list->AddToTop = false;
  popup->Items()->Items(0)->Tag = 7;
  list->AddItem("a.dlr");  // the last place is its place now
  EXPECT_EQ(popup->Items()->Items(0)->Tag, 7);
}

TEST_F(MRUTest, AcceleratorsRunOutAfterTheThirtySixth) {
  list->SetMaximum(40);
  for (int i = 37; i >= 1; --i) list->AddItem("f" + std::to_string(i));
  const Texts captions = Captions(popup->Items());
  ASSERT_EQ(captions.size(), 37u);
  EXPECT_EQ(captions[8], "&9 f9");
  EXPECT_EQ(captions[9], "&0 f10");
  EXPECT_EQ(captions[10], "&A f11");
  EXPECT_EQ(captions[35], "&Z f36");
  EXPECT_EQ(captions[36], "f37");
}

TEST_F(MRUTest, CaptionsByDisplayKind) {
  const std::string book = "C:\\Books\\Friends.dlr";
  list->AddItem(book);
  // A new kind shows at once, on the same entries, in the menu the user sees.
  list->SetMRUDisplay(mdFileNameExt);
  EXPECT_EQ(Captions(popup->Items()), (Texts{"Friends.dlr"}));
  char shown[64] = "";
  GetMenuStringA(popup->Handle(), 0, shown, sizeof shown, MF_BYPOSITION);
  EXPECT_EQ(std::string(shown), "Friends.dlr");
  list->SetMRUDisplay(mdFileNameOnly);
  EXPECT_EQ(Captions(popup->Items()), (Texts{"Friends"}));
  list->OnGetDisplayName = [](TObject*, const std::string& name, std::string& display) {
    display = "[" + display + "|" + name + "]";
  };
  list->SetMRUDisplay(mdCustom);
  list->AddItem(book);
  EXPECT_EQ(Captions(popup->Items()), (Texts{"[&1 C:\\Books\\Friends.dlr|C:\\Books\\Friends.dlr]"}));
  list->SetMRUDisplay(mdFullPath);
  list->SetMaxCaptionWidth(20);  // a rebuild: shortened in the menu font, the name kept
  const std::string shortened = Captions(popup->Items())[0];
  EXPECT_EQ(shortened.rfind("&1 ", 0), 0u);
  EXPECT_NE(shortened.find("...\\Friends.dlr"), std::string::npos) << shortened;
}

TEST_F(MRUTest, ClicksAreReportedAfterTheMenuLetsGo) {
  list->AddItem("a.dlr");
  list->AddItem("b.dlr");
  std::vector<std::string> clicked;
  list->OnMRUItemClick = [&](TObject*, const std::string& name) { clicked.push_back(name); };
  popup->Items()->Items(1)->Click();  // frees nothing yet
  EXPECT_TRUE(clicked.empty());
  wintest::PumpPending();
  EXPECT_EQ(clicked, (Texts{"a.dlr"}));
  EXPECT_EQ(Captions(popup->Items()), (Texts{"&1 b.dlr"}));

  list->OnMRUItemClick = nullptr;  // without a handler the entry is simply removed
  popup->Items()->Items(0)->Click();
  wintest::PumpPending();
  EXPECT_EQ(list->Items().Count(), 0);

  list->RemoveOnClick = false;
  list->OnMRUItemClick = [&](TObject*, const std::string& name) { clicked.push_back(name); };
  list->AddItem("c.dlr");
  file->Items(2)->Click();
  wintest::PumpPending();
  EXPECT_EQ(clicked.back(), "c.dlr");
  EXPECT_EQ(list->Items().Count(), 1);
}

// A list costs the program's start no window: its own comes with the
// first click, and goes with the list.
TEST(MRUWindow, ComesWithTheFirstClickAndGoesWithTheList) {
  const size_t before = wintest::ThreadWindows().size();
  TPopupMenu popup(nullptr);
  auto list = std::make_unique<TMRUFileList>(nullptr);
  list->AutoSave = false;
  list->SetPopupMenu(&popup);
  list->AddItem("a.dlr");
  EXPECT_EQ(wintest::ThreadWindows().size(), before);
  std::vector<std::string> clicked;
  list->OnMRUItemClick = [&](TObject*, const std::string& name) { clicked.push_back(name); };
  popup.Items()->Items(0)->Click();
  EXPECT_EQ(wintest::ThreadWindows().size(), before + 1);
  wintest::PumpPending();
  EXPECT_EQ(clicked, (Texts{"a.dlr"}));
  list.reset();
  EXPECT_EQ(wintest::ThreadWindows().size(), before);
}

TEST_F(MRUTest, TheCommandsClearAndRemoveObsoleteEntries) {
  const std::string existing = ExpandFileName("mru_exists_" + std::to_string(GetCurrentProcessId()) + ".dlr");
  TStringList().SaveToFile(existing);
  list->AddItem(existing);
  list->AddItem(ExtractFilePath(existing) + "no such folder\\gone.dlr");
  file->Items(6)->Click();  // remove obsolete
  wintest::PumpPending();
  ASSERT_EQ(list->Items().Count(), 1);
  EXPECT_EQ(list->Items()[0], existing);
  list->OnRemoveObsolete = [](TObject*, const std::string&, bool& remove) { remove = true; };
  list->RemoveObsoleteItems();
  EXPECT_EQ(list->Items().Count(), 0);
  list->AddItem("x.dlr");
  file->Items(4)->Click();  // clear
  wintest::PumpPending();
  EXPECT_EQ(list->Items().Count(), 0);
  EXPECT_EQ(Captions(file), (Texts{"&Open", "-", "E&xit"}));
  DeleteFile(existing);
}

TEST_F(MRUTest, RegistryStorageKeepsTheOrderPastTenEntries) {
  auto stored = std::make_unique<TMRUFileList>(nullptr);
  stored->UseRegistry = true;
  stored->AutoSave = false;
  stored->SetAutoSaveName(Key());
  EXPECT_EQ(stored->GetAutoSaveName(), "\\" + Key());
  stored->SetAutoSaveKey("MRU");
  stored->SetMaximum(12);
  for (int i = 12; i >= 1; --i) stored->AddItem("book" + std::to_string(i) + ".dlr");
  stored->AutoSave = true;
  stored.reset();  // saved when it goes

  TRegistry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\" + Key() + "\\MRU"));
  EXPECT_EQ(reg.ReadString("F0"), "book1.dlr");
  EXPECT_EQ(reg.ReadString("F11"), "book12.dlr");

  auto loaded = std::make_unique<TMRUFileList>(nullptr);
  loaded->UseRegistry = true;
  loaded->SetMaximum(12);
  loaded->SetAutoSaveName(Key());
  loaded->SetAutoSaveKey("MRU");  // reloads with AutoSave
  ASSERT_EQ(loaded->Items().Count(), 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(loaded->Items()[i], "book" + std::to_string(i + 1) + ".dlr");

  // Changing the display kind keeps what was added since the save.
  loaded->AddItem("new.dlr");
  loaded->SetMRUDisplay(mdFileNameExt);
  ASSERT_EQ(loaded->Items().Count(), 12);
  EXPECT_EQ(loaded->Items()[0], "new.dlr");
  EXPECT_EQ(loaded->Items()[1], "book1.dlr");
  loaded->AutoSave = false;
}

// A form resource may carry the read-only version text; writing it changes nothing.
TEST_F(MRUTest, VersionIsPublishedReadOnly) {
  RegisterClass(TMRUFileList::StaticClass());
  TComponent root(nullptr);
  ReadComponentText(&root, "TComponent Root {\n  TMRUFileList MRU {\n    AutoSave = False\n    Version = \"old\"\n  }\n}\n");
  auto* mru = dynamic_cast<TMRUFileList*>(root.FindComponent("MRU"));
  ASSERT_NE(nullptr, mru);
  EXPECT_EQ("TMRUFileList v2.65", GetStrProp(mru, "Version"));
}

TEST_F(MRUTest, IniStorage) {
  const std::string ini = ExpandFileName("mru_test_" + std::to_string(GetCurrentProcessId()) + ".ini");
  {
    TMRUFileList stored(nullptr);
    stored.AutoSave = false;
    stored.SetAutoSaveName(ini);
    stored.SetAutoSaveKey("Recent");
    stored.AddItem("a.dlr");
    stored.AddItem("b.dlr");
    stored.AddItem("c.dlr");
    stored.SaveToStorage();
  }
  TMRUFileList loaded(nullptr);
  loaded.AutoSave = false;
  loaded.SetAutoSaveName(ini);
  loaded.SetAutoSaveKey("Recent");
  loaded.LoadFromStorage();
  ASSERT_EQ(loaded.Items().Count(), 3);
  EXPECT_EQ(loaded.Items()[0], "c.dlr");  // F0 is the top entry
  DeleteFile(ini);
}

TEST(MRUValues, KeepValuesOnlyOrdersByNumber) {
  TStringList lines;
  lines.SetText("F0=a\r\nF1=b\r\nF10=k\r\nF2=c=d\r\nOther=z\r\n");
  KeepValuesOnly(lines);
  EXPECT_EQ(lines.GetText(), "a\r\nb\r\nc=d\r\nk\r\nz\r\n");
}

}  // namespace
}  // namespace dialora
