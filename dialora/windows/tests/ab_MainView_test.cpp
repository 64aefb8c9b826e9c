// The main window's look and tool bars in this process: the buttons'
// pictures and drop-downs, the redial command after a call, the settings'
// fonts and colours on the views, the options dialog's changes reaching the
// window and the settings file, and the splitter's width kept for the next
// start.
#include <gtest/gtest.h>

#include <filesystem>

#include <classlib/IniFiles.h>
#include <classlib/SysUtils.h>

#include "ab_Chest.h"
#include "ab_FieldActions.h"
#include "ab_Main.h"
#include "MainWindowSetUp.h"
#include "gen_misc.h"
#include "wintest.h"
#include "BookFixture.h"
#include "FormStep.h"

namespace dialora {
namespace {

using namespace classlib;


// The menu loop's window of this thread, once it shows.
BOOL CALLBACK FindMenuWindow(HWND wnd, LPARAM found) {
  if (!IsWindowVisible(wnd) || wintest::WindowClass(wnd) != "#32768") return TRUE;
  *reinterpret_cast<HWND*>(found) = wnd;
  return FALSE;
}
// Keys for the drop-down menu once it shows; a menu that never shows ends the
// wait after two seconds.
std::vector<UINT>* g_menuKeys = nullptr;
int g_menuTicks = 0;
void CALLBACK MenuTick(HWND, UINT, UINT_PTR id, DWORD) {
  HWND menu = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindMenuWindow, reinterpret_cast<LPARAM>(&menu));
  if (menu) {
    KillTimer(nullptr, id);
    for (UINT key : *g_menuKeys) PostMessageA(menu, WM_KEYDOWN, key, 0);
  } else if (++g_menuTicks > 60) {
    KillTimer(nullptr, id);
    EndMenu();
  }
}

class MainView : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing::PrepareMainWindowSuite();
  }

  void SetUp() override {
    folder = testing::FreshProgramFolder("dlrview");
    MainArguments = [this] { return args; };
    book = folder + "book.dlr";
    ASSERT_TRUE(testing::WriteFixtureBook(book, false));
    args = {book};
  }
  void TearDown() override {
    delete form;
    form = nullptr;
    InitFieldTables();
    LocTabs = FactoryLocTabs;
    LocLabels = FactoryLocLabels;
    std::filesystem::remove_all(folder);
  }

  // Positions go to the ".mru" file beside the settings, not to the
  // registry that parallel tests share.
  void WriteSettings(const std::string& text) {
    TStringList lines;
    lines.SetText("[ABOptions]\r\nNoRegistry=1\r\nTipOfTheDay=0\r\n" + text);
    lines.SaveToFile(folder + "dialora.ini");
  }
  void Make() {
    form = testing::ShowMainWindow();
  }
  void Remake() {
    form->Close();
    wintest::PumpPending();
    delete form;
    form = nullptr;
    Make();
  }
  TTreeExNode* NodeWithText(const std::string& text) {
    for (TTreeExNode* node = form->TV->Items().GetFirstNode(); node; node = node->GetNext())
      if (node->Text() == text) return node;
    return nullptr;
  }
  template <class T>
  T* Named(const std::string& name) {
    return dynamic_cast<T*>(form->FindComponent(name));
  }
  static std::vector<std::string> Captions(TMenuItem* menu) {
    std::vector<std::string> captions;
    for (int i = 0; i < menu->Count(); ++i) captions.push_back(menu->Items(i)->GetCaption());
    return captions;
  }

  std::string folder, book;
  std::vector<std::string> args;
  TPromptScript script;
  TForm_Main* form = nullptr;
};

// Every button of the main bar shows its picture, the quick buttons their
// captions beside it; the drop-down buttons carry their menus.
TEST_F(MainView, MainToolBarButtonsShowTheirPicturesAndHints) {
  WriteSettings("");
  Make();
  struct Case {
    const char* name;
    const char* caption;
    const char* hint;
    TPopupMenu* TForm_Main::*menu;
  };
  const Case cases[] = {
      {"TB_New", "", "Creates a new addressbook file", nullptr},
      {"TB_Open", "", "Opens an existing addressbook file", &TForm_Main::PopupMenu_MRU},
      {"TB_Save", "", "Saves current addressbook file", nullptr},
      {"TB_Properties", "", "Opens the File properties dialog box", nullptr},
      {"TB_EntryAdd", "", "Creates a new address", nullptr},
      {"TB_EntryEdit", "", "Edits current address", nullptr},
      {"TB_EntryDelete", "", "Removes current address", nullptr},
      {"TB_Dial", "", "Opens the Action dialog box (dial a phone number, send email...)", nullptr},
      {"TB_Redial", "", nullptr, nullptr},
      {"TB_QuickDial", "QD", "Open Quick Dial box or click arrow to select item", &TForm_Main::QDMenu},
      {"TB_QuickEmail", "QE", "Open Quick Email box or click arrow to select item", &TForm_Main::QEMenu},
      {"TB_Find", "", "Searches for text in address entries", nullptr},
      {"TB_FindNext", "", "Repeats last Search command", nullptr},
      {"TB_Options", "", "Opens the Options dialog box to adjust program configuration", nullptr},
      {"TB_Exit", "", "Exits the program", nullptr},
      {"TB_Copy", "", "Copy account info to clipboard", nullptr},
  };
  int buttons = 0;
  for (int i = 0; i < form->ToolBar_Main->ControlCount(); ++i)
    if (dynamic_cast<TToolbarButton*>(form->ToolBar_Main->Controls(i))) ++buttons;
  EXPECT_EQ(buttons, int(std::size(cases)));
  for (const Case& c : cases) {
    auto* button = Named<TToolbarButton>(c.name);
    ASSERT_NE(button, nullptr) << c.name;
    EXPECT_EQ(button->GetParent(), form->ToolBar_Main) << c.name;
    EXPECT_EQ(button->GetCaption(), c.caption) << c.name;
    if (c.hint) EXPECT_EQ(button->GetHint(), c.hint) << c.name;
    ASSERT_NE(button->Glyph(), nullptr) << c.name;
    EXPECT_EQ(button->Glyph()->GetWidth(), 16) << c.name;
    EXPECT_EQ(button->Glyph()->GetHeight(), 16) << c.name;
    EXPECT_EQ(button->GetDropdownMenu(), c.menu ? form->*c.menu : nullptr) << c.name;
    if (c.menu) EXPECT_TRUE(button->GetDropdownCombo()) << c.name << ": the arrow drops, the button clicks";
  }
  // The index bar keeps its letters: the letter buttons go by their caption.
  ASSERT_NE(Named<TToolbarButton>("IdxBtn_0"), nullptr);
  EXPECT_EQ(Named<TToolbarButton>("IdxBtn_0")->GetCaption(), "@");
}

// Open's arrow lists the recent books and opens the one chosen; with none
// yet it opens a book as the button does.
TEST_F(MainView, OpenDropDownListsTheRecentBooks) {
  const std::string other = folder + "other.dlr";
  ASSERT_TRUE(testing::WriteFixtureBook(other, true));
  WriteSettings("AutoSave=0\r\nMRUUse=1\r\nMRUCount=5\r\n");
  args = {};
  Make();
  bool show = true, remove = true;
  script.AnswerFiles({book});
  form->TB_OpenDropdown(form->TB_Open, show, remove);
  EXPECT_FALSE(show);
  EXPECT_EQ(form->GetCaption(), "Dialora 1.2 - book.dlr");
  ASSERT_EQ(form->OpenAddressBook(other), 0);

  show = true;
  form->TB_OpenDropdown(form->TB_Open, show, remove);
  EXPECT_TRUE(show);
  TMenuItem* items = form->PopupMenu_MRU->Items();
  TMenuItem* bookItem = nullptr;
  for (int i = 0; i < items->Count(); ++i)
    if (AnsiLowerCase(items->Items(i)->GetCaption()).find("book.dlr") != std::string::npos) bookItem = items->Items(i);
  ASSERT_NE(bookItem, nullptr) << "the menu holds the books opened";
  bookItem->Click();
  wintest::PumpPending();
  EXPECT_EQ(form->GetCaption(), "Dialora 1.2 - book.dlr");
  EXPECT_EQ(script.Unexpected, 0);
}

// The quick buttons' arrows list the book's quick items from 0, and an item
// dials its number; adding an item shows in the menu at once.
TEST_F(MainView, QuickDialDropDownListsAndDialsTheQuickItems) {
  {
    TEntryList list;
    ASSERT_EQ(list.LoadFromFile(book), 0);
    TEntry* ann = list.GetEntry(0);
    ASSERT_TRUE(AddQuickItem(list, list.QuickDial, ann, fiHomePhone));
    ann->Text[fiHomeEmail] = "ann@example.org";
    ASSERT_TRUE(AddQuickItem(list, list.QuickEmail, ann, fiHomeEmail));
    ASSERT_EQ(list.SaveToFile(book), 0);
  }
  WriteSettings("AutoSave=0\r\nConfirmUserAction=0\r\n[ModemOptions]\r\nEnabled=1\r\n");
  Make();
  std::vector<std::string> dialled;
  form->AddressActions().OnDial = [&](const std::string& number, const std::string& name) {
    dialled.push_back(number + "|" + name);
  };
  EXPECT_EQ(Captions(form->QDMenu->Items()),
            (std::vector<std::string>{"Quick Dial Items", "-", "&0 Ann Archer: " + FieldNames[fiHomePhone]}));
  EXPECT_EQ(Captions(form->QEMenu->Items()),
            (std::vector<std::string>{"Quick Email Items", "-", "&0 Ann Archer: " + FieldNames[fiHomeEmail]}));
  EXPECT_EQ(form->QDMenu->Items()->Items(2)->Hint, "Dial: 555-1234");
  // A press on the button's arrow opens the menu; its quick item dials.
  TToolbarButton* button = form->TB_QuickDial;
  const POINT arrow{button->GetLeft() + button->GetWidth() - 4, button->GetTop() + button->GetHeight() / 2};
  std::vector<UINT> keys{VK_DOWN, VK_DOWN, VK_RETURN};
  g_menuKeys = &keys;
  g_menuTicks = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, MenuTick);
  SendMessageA(form->ToolBar_Main->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(arrow.x, arrow.y));
  KillTimer(nullptr, timer);
  SendMessageA(form->ToolBar_Main->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(arrow.x, arrow.y));
  wintest::PumpUntil([&] { return !dialled.empty(); }, std::chrono::seconds(3));
  EXPECT_EQ(dialled, (std::vector<std::string>{"555-1234|Ann Archer"}));

  // A new book brings empty lists: no item of the old one stays behind.
  form->NewAddressBook();
  EXPECT_EQ(form->QDMenu->Items()->Count(), 2);
  EXPECT_EQ(form->QEMenu->Items()->Count(), 2);
  EXPECT_EQ(script.Unexpected, 0);
}

// Redial is off until a number was dialled, then names it in its hint; a
// number kept in the settings is there from the start.
TEST_F(MainView, RedialFollowsTheLastNumberDialled) {
  WriteSettings("[ModemOptions]\r\nEnabled=1\r\n");
  Make();
  EXPECT_FALSE(form->MMRedial->GetEnabled());
  EXPECT_FALSE(form->TB_Redial->GetEnabled());
  EXPECT_EQ(form->MMRedial->Hint, "Redial inactive");
  EXPECT_EQ(form->TB_Redial->GetHint(), "Redial inactive");

  std::vector<std::string> dialled;
  form->AddressActions().OnDial = [&](const std::string& number, const std::string&) { dialled.push_back(number); };
  form->AddressActions().DialNumber("555-1234", "Ann Archer");
  EXPECT_TRUE(form->MMRedial->GetEnabled());
  EXPECT_TRUE(form->TB_Redial->GetEnabled());
  EXPECT_EQ(form->MMRedial->Hint, "Redial number: 555-1234 (Ann Archer)");
  EXPECT_EQ(form->TB_Redial->GetHint(), "Redial number: 555-1234 (Ann Archer)");
  form->MMRedialClick(nullptr);
  EXPECT_EQ(dialled, (std::vector<std::string>{"555-1234", "555-1234"}));

  Remake();
  EXPECT_TRUE(form->TB_Redial->GetEnabled());
  EXPECT_EQ(form->TB_Redial->GetHint(), "Redial number: 555-1234 (Ann Archer)");
}

// The four chrome sections and the view settings of the file reach the
// controls they name.
TEST_F(MainView, ChromeAndViewSettingsReachTheirControls) {
  WriteSettings(
      "LVGridlines=1\r\nLVFullRowSelect=0\r\nToolbarFlat=0\r\nTabsAreButtons=1\r\nTVShowHint=1\r\nTVSortType=0\r\n"
      "[Chrome_Main]\r\nBGColor=clYellow\r\nFontColor=clNavy\r\nFontName=\"Courier New\"\r\nFontSize=12\r\n"
      "FontStyle=\"italic\"\r\n"
      "[Chrome_Memo]\r\nBGColor=clAqua\r\nFontColor=clMaroon\r\nFontName=\"Arial\"\r\nFontSize=11\r\nFontWrap=0\r\n"
      "[Chrome_Tabs]\r\nBGColor=clLime\r\nBGHiColor=clSilver\r\nFontWrap=0\r\n"
      "[Chrome_Labels]\r\nFontColor=clPurple\r\nFontName=\"Arial\"\r\nFontSize=10\r\n");
  Make();
  EXPECT_TRUE(form->LV->GetGridLines());
  EXPECT_FALSE(form->LV->GetRowSelect());
  EXPECT_EQ(form->LV->Font()->GetName(), "Courier New");
  EXPECT_EQ(form->LV->Font()->GetSize(), 12);
  EXPECT_EQ(form->LV->Font()->GetColor(), clNavy);
  EXPECT_EQ(form->LV->GetColor(), clYellow);
  TFont* treeFont = static_cast<TWinControl*>(form->TV)->Font();
  EXPECT_EQ(treeFont->GetName(), "Courier New");
  EXPECT_TRUE(treeFont->GetStyle().Contains(fsItalic));
  EXPECT_EQ(form->TV->GetColor(), clYellow);
  EXPECT_EQ(form->TV->ColorUnfocusedSelected, clInfoBk);
  EXPECT_TRUE(form->TV->GetShowHint());
  EXPECT_EQ(form->TV->GetSortType(), stNone);
  for (TMemo* memo : {form->Memo_LV, form->Entry_Memo}) {
    EXPECT_EQ(memo->GetColor(), clAqua) << memo->GetName();
    EXPECT_EQ(memo->Font()->GetName(), "Arial") << memo->GetName();
    EXPECT_EQ(memo->Font()->GetSize(), 11) << memo->GetName();
    EXPECT_EQ(memo->Font()->GetColor(), clMaroon) << memo->GetName();
    EXPECT_FALSE(memo->GetWordWrap()) << memo->GetName();
  }
  EXPECT_EQ(form->Pages->GetColor(), clLime);
  EXPECT_EQ(form->Pages->GetTabInactiveColor(), clSilver);
  EXPECT_FALSE(form->Pages->GetMultiLine());
  EXPECT_TRUE(form->Pages->GetButtonStyle());
  for (const auto& label : form->ValueLabels) {
    EXPECT_EQ(label.Value->Font()->GetColor(), clPurple) << label.Value->GetName();
    EXPECT_EQ(label.Value->Font()->GetName(), "Arial") << label.Value->GetName();
    EXPECT_EQ(label.Caption->Font()->GetSize(), 10) << label.Caption->GetName();
  }
  for (TToolbar* bar : {form->ToolBar_Main, form->ToolBar_IDX})
    for (int i = 0; i < bar->ControlCount(); ++i)
      if (auto* button = dynamic_cast<TToolbarButton*>(bar->Controls(i)))
        EXPECT_FALSE(button->GetFlat()) << button->GetName();

  form->ABOptions.ToolbarFlat = true;
  form->ABOptions.TVSortType = 1;
  form->ApplyOptions();
  EXPECT_TRUE(Named<TToolbarButton>("TB_Copy")->GetFlat());
  EXPECT_TRUE(Named<TToolbarButton>("IdxBtn_A")->GetFlat());
  EXPECT_EQ(form->TV->GetSortType(), stText);
}

// The values stand 8 pixels after the widest caption of all pages, also
// when a language file makes one caption long.
TEST_F(MainView, TabbedValuesStandAfterTheWidestCaption) {
  auto check = [&](const char* when) {
    int right = 0;
    for (const auto& label : form->ValueLabels)
      right = std::max(right, label.Caption->GetLeft() + label.Caption->GetWidth());
    for (const auto& label : form->ValueLabels) {
      EXPECT_EQ(label.Value->GetLeft(), right + 8) << when << ": " << label.Value->GetName();
      EXPECT_LT(label.Caption->GetLeft() + label.Caption->GetWidth(), label.Value->GetLeft()) << when;
    }
    return right;
  };
  WriteSettings("");
  Make();
  const int factory = check("factory texts");
  delete form;
  form = nullptr;

  TStringList lng;
  lng.SetText("[Field names]\r\n" + FieldKeyNames[fiOfficeFax] + "=\"The office's fax number, &if any\"\r\n");
  lng.SaveToFile(folder + "long.lng");
  WriteSettings("LanguageFileUse=1\r\nLanguageFile=\"long.lng\"\r\n");
  Make();
  ASSERT_TRUE(form->LanguageApplied);
  EXPECT_GT(check("a long caption"), factory);
}

// With TVFontUpdate on, a new tree font reaches the bold addresses too and
// they stay bold; with it off they keep the font they were made with.
TEST_F(MainView, ANewTreeFontReachesBoldNodesWhenSoSet) {
  struct Case {
    bool update;
    std::string expected;
  };
  for (const Case& c : {Case{true, "Arial"}, Case{false, "MS Sans Serif"}}) {
    WriteSettings(std::string("TVFontUpdate=") + (c.update ? "1" : "0") + "\r\n");
    Make();
    TTreeExNode* bob = NodeWithText("bob Brown");
    ASSERT_NE(bob, nullptr);
    ASSERT_TRUE(bob->HasOwnFont());
    const std::string before = bob->Font().Name;
    EXPECT_EQ(before, "MS Sans Serif");
    form->Chrome_Main.FontName = "Arial";
    form->OptionsChanged = true;
    form->ApplyOptions();
    EXPECT_EQ(bob->Font().Name, c.expected) << "update " << c.update;
    EXPECT_EQ(bob->Font().Style & 1, 1) << "the address stays bold";
    EXPECT_EQ(NodeWithText("Ann Archer")->Font().Name, "Arial") << "a plain node follows the tree";
    delete form;
    form = nullptr;
  }
}

// The options dialog's changes are in the window and in the settings file
// as soon as it closes with OK.
TEST_F(MainView, OptionsDialogChangesReachTheWindowAndTheFile) {
  WriteSettings("LVGridlines=0\r\nToolbarFlat=1\r\n[Chrome_Memo]\r\nFontWrap=1\r\n");
  Make();
  script.AnswerColor(clYellow);
  testing_forms::WhenFormShows<TForm_Options>([](TForm_Options& f) {
    // The list's selection pumps messages: the step must not start again
    // inside itself.
    auto started = std::make_shared<bool>(false);
    testing_forms::UntilDone([&f, started] {
      if (*started) return true;
      if (!f.Pages->GetVisible()) return false;
      *started = true;
      for (TCheckBox* box : {f.checkbox_LVGridlines, f.checkbox_ToolbarFlat, f.CheckBox_MemoWrap,
                             f.CheckBox_TabsAreButtons})
        wintest::Click(box->Handle());
      f.Pages->SetActivePage(f.Page_Chrome);
      wintest::SelectListItem(f.Combo_ChromeItem->Handle(), "Main display background");
      wintest::Click(f.BTN_Color->Handle());
      wintest::Click(f.Button_OK->Handle());
      return true;
    });
  });
  form->MMOptionsClick(nullptr);
  wintest::PumpPending();
  EXPECT_EQ(script.Unexpected, 0);
  EXPECT_TRUE(form->LV->GetGridLines());
  EXPECT_FALSE(Named<TToolbarButton>("TB_New")->GetFlat());
  EXPECT_FALSE(form->Memo_LV->GetWordWrap());
  EXPECT_TRUE(form->Pages->GetButtonStyle());
  EXPECT_EQ(form->TV->GetColor(), clYellow);
  EXPECT_EQ(form->LV->GetColor(), clYellow);
  TIniFile ini(folder + "dialora.ini");
  EXPECT_EQ(ini.ReadString("ABOptions", "LVGridlines", ""), "1");
  EXPECT_EQ(ini.ReadString("ABOptions", "ToolbarFlat", ""), "0");
  EXPECT_EQ(ini.ReadString("ABOptions", "TabsAreButtons", ""), "1");
  EXPECT_EQ(ini.ReadString("Chrome_Memo", "FontWrap", ""), "0");
  EXPECT_EQ(StringToColor(ini.ReadString("Chrome_Main", "BGColor", "")), clYellow);
}

// A hot key and the grey index buttons chosen in the options work at once;
// a hot key switched off is given back.
TEST_F(MainView, HotKeyAndIndexButtonsFollowTheOptionsAtOnce) {
  WriteSettings("HotKeyActivate=0\r\nGrayIndexBtns=0\r\n");
  Make();
  ASSERT_FALSE(form->HotKeyRegistered);
  EXPECT_TRUE(Named<TToolbarButton>("IdxBtn_Q")->GetEnabled());
  form->ABOptions.HotKeyActivate = true;
  form->ABOptions.HotKey = ShortCut(VK_F11, TShiftState{ssShift, ssCtrl});
  form->ABOptions.GrayIndexBtns = true;
  form->ApplyOptions();
  EXPECT_TRUE(form->HotKeyRegistered);
  EXPECT_EQ(form->TMRestore->GetCaption(), "&Restore (" + ShortCutToText(form->ABOptions.HotKey) + ")");
  EXPECT_FALSE(Named<TToolbarButton>("IdxBtn_Q")->GetEnabled()) << "no address under Q";
  EXPECT_TRUE(Named<TToolbarButton>("IdxBtn_A")->GetEnabled());
  // The key is free again once switched off: another window may take it.
  form->ABOptions.HotKeyActivate = false;
  form->ApplyOptions();
  EXPECT_FALSE(form->HotKeyRegistered);
  EXPECT_EQ(form->TMRestore->GetCaption(), "&Restore");
  EXPECT_TRUE(RegisterHotKey(nullptr, 7, MOD_SHIFT | MOD_CONTROL, VK_F11));
  UnregisterHotKey(nullptr, 7);
}

// Dragging the splitter widens the tree's panel and the category filter
// with it; the width is there again at the next start.
TEST_F(MainView, TheSplitterWidthIsKeptForTheNextStart) {
  WriteSettings("");
  Make();
  TControl* combo = form->CategoryCombo();
  ASSERT_NE(combo, nullptr);
  const int before = form->Panel_TV->GetWidth();
  TSplitter* splitter = form->Splitter_Main;
  const int x = splitter->GetLeft() + 1, y = splitter->GetTop() + splitter->GetHeight() / 2;
  SendMessageA(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(form->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 60, y));
  SendMessageA(form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x + 60, y));
  wintest::PumpPending();
  ASSERT_EQ(form->Panel_TV->GetWidth(), before + 60);
  EXPECT_EQ(combo->GetWidth(), splitter->GetLeft() - 5);
  Remake();
  EXPECT_EQ(form->Panel_TV->GetWidth(), before + 60);
}

}  // namespace
}  // namespace dialora
