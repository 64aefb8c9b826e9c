// The find dialog in its real window: filled from the settings with the
// history, the buttons and the whole-words box following the pattern and the
// boxes, the field choice, what "Find", Enter and Esc hand back, and the
// position kept in the store the caller names.
#include <gtest/gtest.h>

#include <string>

#include <classlib/Forms.h>
#include <classlib/SysUtils.h>

#include "FormStep.h"
#include "ab_EntryDef.h"
#include "ab_Find.h"
#include "ab_Search.h"
#include "gen_misc.h"
#include "ab_FormStore.h"
#include "wintest.h"

namespace dialora {
namespace {

using testing_forms::WhenFormShows;

HWND EditOf(classlib::TComboBox* combo) { return GetWindow(combo->Handle(), GW_CHILD); }

void SetPattern(TForm_Find& f, const std::string& text) {
  SetWindowTextA(EditOf(f.Combo_Text), "");
  SendMessageA(f.Combo_Text->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(EditOf(f.Combo_Text)), EN_CHANGE),
               reinterpret_cast<LPARAM>(EditOf(f.Combo_Text)));
  wintest::TypeText(EditOf(f.Combo_Text), text);
}

std::string TempIni() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  return std::string(temp) + "find_" + std::to_string(GetCurrentProcessId()) + ".mru";
}

TFindOptions Stored() {
  TFindOptions o;
  o.Text = "abc";
  o.History = "\"abc\"|\"d e\"|\"x\"";
  o.HistoryMaxCnt = 2;
  o.Wrap = true;
  o.AllFields = false;
  return o;
}

TEST(FindDialog, ShowsTheSettingsAndFollowsThePatternAndTheBoxes) {
  std::unique_ptr<TForm_Find> form(classlib::NewForm<TForm_Find>(nullptr));
  form->FindOptions = Stored();
  std::string offered;
  form->OnChooseFields = [&](std::string& fields) {
    offered = fields;
    fields = "NFNLnoCO";
    return true;
  };
  struct States {
    bool find, whole, fields, categories;
  };
  std::vector<States> seen;
  std::vector<std::string> items;
  std::string text;
  bool wrap = false, allFields = true, focused = false;
  WhenFormShows<TForm_Find>([&](TForm_Find& f) {
    auto note = [&] {
      seen.push_back({f.Button_Find->GetEnabled(), f.CheckBox_WholeWordsOnly->GetEnabled(),
                      f.Button_Fields->GetEnabled(), f.Button_Categories->GetEnabled()});
    };
    for (int i = 0; i < f.Combo_Text->Items()->Count(); ++i) items.push_back(f.Combo_Text->Items()->Strings(i));
    text = f.Combo_Text->GetText();
    wrap = f.CheckBox_Wrap->GetChecked();
    allFields = f.CheckBox_AllFields->GetChecked();
    focused = f.GetActiveControl() == f.Combo_Text;
    note();                      // "abc"
    SetPattern(f, "ab1");
    note();                      // not letters only
    SetPattern(f, "");
    note();                      // nothing to find
    wintest::Click(f.CheckBox_AllFields->Handle());
    wintest::Click(f.CheckBox_AllCategories->Handle());
    note();                      // all fields on, all categories off
    wintest::Click(f.CheckBox_AllFields->Handle());
    wintest::Click(f.Button_Fields->Handle());
    SetPattern(f, "new one");
    wintest::Click(f.CheckBox_MatchCase->Handle());
    wintest::Click(f.Button_Find->Handle());
  });
  form->ShowModal();
  EXPECT_EQ(items, (std::vector<std::string>{"abc", "d e", "x"}));
  EXPECT_EQ(text, "abc");
  EXPECT_TRUE(wrap);
  EXPECT_FALSE(allFields);
  EXPECT_TRUE(focused) << "the pattern takes the focus";
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen[0].find && seen[0].whole && seen[0].fields && !seen[0].categories);
  EXPECT_TRUE(seen[1].find && !seen[1].whole);
  EXPECT_TRUE(!seen[2].find && !seen[2].whole);
  EXPECT_TRUE(!seen[3].fields && seen[3].categories == false) << "no category choice given: nothing to open";
  EXPECT_EQ(offered, DefaultFieldOrder) << "an empty choice starts from the default order";

  ASSERT_TRUE(form->OKPressed);
  const TFindOptions& o = form->FindOptions;
  EXPECT_EQ(o.Text, "new one");
  EXPECT_TRUE(o.MatchCase);
  EXPECT_TRUE(o.Wrap);
  EXPECT_FALSE(o.AllFields);
  EXPECT_FALSE(o.AllCategories);
  EXPECT_FALSE(o.WholeWordsOnly);
  EXPECT_EQ(o.FieldSet, "NFNLnoCO");
  EXPECT_EQ(o.History, "\"new one\"|\"abc\"|\"d e\"") << "the newest first, then HistoryMaxCnt older ones";
}

TEST(FindDialog, EnterFindsOnlyWithAPatternAndEscChangesNothing) {
  struct Case {
    const char* pattern;
    UINT key;
    bool closed, ok;
  } cases[] = {{"", VK_RETURN, false, false}, {"bob", VK_RETURN, true, true}, {"bob", VK_ESCAPE, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + (c.key == VK_RETURN ? " Enter" : " Esc"));
    std::unique_ptr<TForm_Find> form(classlib::NewForm<TForm_Find>(nullptr));
    form->FindOptions = Stored();
    bool stillOpen = false;
    WhenFormShows<TForm_Find>([&](TForm_Find& f) {
      SetPattern(f, c.pattern);
      wintest::PressKey(EditOf(f.Combo_Text), c.key);
      wintest::PumpPending();
      stillOpen = f.ModalResult == classlib::mrNone;
      if (stillOpen) wintest::Click(f.Button_Cancel->Handle());
    });
    form->ShowModal();
    EXPECT_EQ(!stillOpen, c.closed);
    EXPECT_EQ(form->OKPressed, c.ok);
    if (c.ok) {
      EXPECT_EQ(form->FindOptions.Text, c.pattern);
    } else {
      EXPECT_EQ(form->FindOptions.Text, "abc");
      EXPECT_EQ(form->FindOptions.History, Stored().History);
    }
  }
}

TEST(FindDialog, KeepsItsPositionInTheGivenStore) {
  const std::string ini = TempIni();
  DeleteFileA(ini.c_str());
  std::unique_ptr<TForm_Find> form(classlib::NewForm<TForm_Find>(nullptr));
  UsePlacementStore(form->FormPlacement, ini, false);
  WhenFormShows<TForm_Find>([](TForm_Find& f) { wintest::Click(f.Button_Cancel->Handle()); });
  form->ShowModal();
  form.reset();
  const std::string stored = wintest::ReadWholeFile(ini);
  EXPECT_NE(stored.find("[FindDlg]"), std::string::npos) << stored;
  DeleteFileA(ini.c_str());
}

}  // namespace
}  // namespace dialora

namespace dialora {
namespace {

TEST(FindCommand, FindsFromTheDialogThenAgainAndOpensTheDialogAfterAFailedNewSearch) {
  TEntryList book;
  TSearchList tree;
  for (const char* name : {"Anna", "Bob", "Hanna"}) {
    auto* entry = new TEntry;
    entry->Text[fiFirstName] = name;
    book.AddEntry(entry);
    tree.Nodes.push_back({entry});
  }
  TFindOptions options;
  TFindCommand command(options, tree);
  std::vector<std::string> messages;
  TMessageHandler previous = SetMessageHandler([&](const std::string& text, TMessageKind, TMessageButtons) {
    messages.push_back(text);
    return TMessageAnswer::OK;
  });
  int dialogs = 0;
  auto answer = [&](const char* pattern, bool fromTop = false) {
    WhenFormShows<TForm_Find>([&dialogs, pattern, fromTop](TForm_Find& f) {
      ++dialogs;
      SetPattern(f, pattern);
      if (fromTop) wintest::Click(f.CheckBox_EntireScope->Handle());
      wintest::Click(f.Button_Find->Handle());
    });
  };
  answer("nna");
  command.FindAgain();  // nothing searched yet: the dialog
  EXPECT_EQ(tree.Selected, 0);
  command.FindAgain();
  EXPECT_EQ(tree.Selected, 2);
  command.FindAgain();
  EXPECT_EQ(messages, std::vector<std::string>{"Pattern not found: \"nna\""});
  EXPECT_EQ(dialogs, 1);

  answer("zzz");
  command.FindEntry();
  EXPECT_EQ(messages.back(), "Pattern not found: \"zzz\"");
  answer("bob", true);
  command.FindAgain();  // the new search found nothing: the dialog again
  EXPECT_EQ(dialogs, 3);
  EXPECT_EQ(tree.Selected, 1);
  EXPECT_EQ(options.History, "\"bob\"|\"zzz\"|\"nna\"");
  SetMessageHandler(std::move(previous));
}

}  // namespace
}  // namespace dialora
