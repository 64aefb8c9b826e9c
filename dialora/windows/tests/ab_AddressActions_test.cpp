// The field actions run as the main window runs them, with the shell, the
// dial window and the questions replaced: what reaches the shell for each
// field, a linked program asked for first, shell errors, the dialer switched
// off, redial, the action dialog's choice, and the quick lists end to end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <classlib/Forms.h>

#include "FormStep.h"
#include "ab_AddressActions.h"
#include "ab_EntryDef.h"
#include "ab_QuickDial.h"
#include "ab_AddQI.h"
#include "ab_Action.h"
#include "ab_ShellOpen.h"
#include "gen_misc.h"
#include "wintest.h"

namespace dialora {
namespace {

using testing_forms::WhenFormShows;

class Harness {
 public:
  Harness() : actions(options) {
    previousShell_ = SetShellOpen([this](const std::string& target) {
      Opened.push_back(target);
      return ShellResult;
    });
    previousMessages_ = SetMessageHandler([this](const std::string& text, TMessageKind, TMessageButtons buttons) {
      Messages.push_back(text);
      return buttons == TMessageButtons::OK ? TMessageAnswer::OK : Answer;
    });
    entry = new TEntry;
    entry->Text[fiFirstName] = "Ada";
    entry->Text[fiLastName] = "Lang";
    entry->Text[fiHomePhone] = "111";
    entry->Text[fiOfficePhone] = "222";
    entry->Text[fiHomeEmail] = "ada@home.example";
    entry->Text[fiURL] = "www.x.org/a";
    book.AddEntry(entry);
    options.ConfirmUserAction = false;
    // Names as the user's setting shows them: given name first here.
    previousOrder_ = FirstNameFirst;
    FirstNameFirst = true;
    actions.Book = &book;
    actions.SelectedEntry = [this] { return entry; };
    actions.OnDial = [this](const std::string& number, const std::string& name) { Dialled.push_back(number + "|" + name); };
    actions.OnQuickListChanged = [this](TQuickKind) { ++MenuRebuilds; };
  }
  ~Harness() {
    SetShellOpen(std::move(previousShell_));
    SetMessageHandler(std::move(previousMessages_));
    FirstNameFirst = previousOrder_;
  }
  TABOptions options;
  TAddressActions actions;
  TEntryList book;
  TEntry* entry;
  std::vector<std::string> Opened, Messages, Dialled;
  int ShellResult = 42;
  int MenuRebuilds = 0;
  TMessageAnswer Answer = TMessageAnswer::No;

 private:
  TShellOpen previousShell_;
  TMessageHandler previousMessages_;
  bool previousOrder_ = false;
};

TEST(AddressActions, EachFieldReachesTheShellAsItsOneTarget) {
  struct Case {
    int field;
    const char* value;
    std::vector<std::string> opened;
    std::vector<std::string> messages;
  } cases[] = {
      {fiURL, "www.x.org/a", {"http://www.x.org/a"}, {}},
      {fiURL, "www.x.org", {}, {"Don't know how to handle URL:www.x.org"}},
      {fiURL, "http://u@h/", {"http://u@h/"}, {}},
      {fiHomeEmail, "a@b.c", {"mailto:a@b.c"}, {}},
      {fiHomeEmail, "a@b.c?bcc=x@y", {"mailto:a@b.c%3Fbcc%3Dx@y"}, {}},
      {fiFile, "c:\\notes\\plan.txt", {"c:\\notes\\plan.txt"}, {}},
      {fiFile, "c:\\tools\\setup.exe", {},
       {"The linked file runs a program or script:\rc:\\tools\\setup.exe\r\rStart it?"}},
      {fiOfficeEmail, "", {}, {"Cannot launch URL or send email: no URL data."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Harness h;
    if (c.field == fiFile) h.entry->LinkedFile = c.value;
    else h.entry->Text[c.field] = c.value;
    h.actions.LaunchURL(h.entry, c.field);
    EXPECT_EQ(h.Opened, c.opened);
    EXPECT_EQ(h.Messages, c.messages);
  }
}

TEST(AddressActions, ALinkedProgramStartsOnlyAfterYesAndAShellErrorIsShown) {
  Harness h;
  h.entry->LinkedFile = "c:\\tools\\setup.exe";
  h.Answer = TMessageAnswer::Yes;
  h.options.MinimizeOnLaunchURL = true;
  int minimised = 0;
  h.actions.OnMinimize = [&] { ++minimised; };
  h.actions.PerformAction(nullptr, acLocalFile);
  EXPECT_EQ(h.Opened, std::vector<std::string>{"c:\\tools\\setup.exe"});
  EXPECT_EQ(minimised, 1);

  h.ShellResult = 2;
  h.actions.LaunchURL(nullptr, -1, "www.x.org/b");
  ASSERT_EQ(h.Messages.size(), 2u);
  EXPECT_EQ(h.Messages[1], "Error 2 executing URL or opening file: \"" + ShellErrorText(2) + "\"");
  EXPECT_EQ(minimised, 1) << "no minimising after a failure";
}

TEST(AddressActions, DialingRedialAndTheDialerSwitchedOff) {
  Harness h;
  h.actions.RedialLastNumber();
  EXPECT_EQ(h.Messages, std::vector<std::string>{"No previous phone number to redial."});
  h.actions.PerformAction(nullptr, acCallOffice);
  EXPECT_EQ(h.Dialled, std::vector<std::string>{"222|Ada Lang"});
  EXPECT_EQ(h.options.LastCallNumber, "222");
  EXPECT_EQ(h.actions.RedialHint(), "Redial number: 222 (Ada Lang)");
  h.actions.RedialLastNumber();
  EXPECT_EQ(h.Dialled.size(), 2u);

  h.actions.DialerDisabled = true;
  h.actions.PerformAction(nullptr, acCallHome);
  EXPECT_EQ(h.Messages.back().substr(0, 33), "Cannot dial: Dialer is disabled.\r");
  EXPECT_EQ(h.options.LastCallNumber, "222") << "the last number stays as it was";
  EXPECT_EQ(h.Dialled.size(), 2u);
}

TEST(AddressActions, TheFieldListAndTheValueLabelsActAfterTheQuestion) {
  Harness h;
  h.options.ConfirmUserAction = true;
  h.actions.ActivateListItem(FieldNames[fiHomeFax], "555");
  EXPECT_EQ(h.Messages, std::vector<std::string>{"No action is defined for this field (" + FieldNames[fiHomeFax] + ")"});
  h.actions.ActivateListItem(FieldNames[fiHomePhone], "111");
  EXPECT_EQ(h.Messages.back(), ConfirmActionText(acCallHome, "111"));
  EXPECT_TRUE(h.Dialled.empty()) << "No to the question";
  h.Answer = TMessageAnswer::Yes;
  h.actions.ActivateListItem(FieldNames[fiHomePhone], "111");
  h.actions.ActivateHotLabel(2, "Label_Pager", "999");
  EXPECT_EQ(h.Dialled, (std::vector<std::string>{"111|Ada Lang", "999|"})) << "the pager's caption is the number";
  h.actions.ActivateHotLabel(5, "Label_URL", "www.x.org/a");
  EXPECT_EQ(h.Opened, std::vector<std::string>{"http://www.x.org/a"});
}

TEST(AddressActions, AskingChoosesWithTheActionDialogAndCancelDoesNothing) {
  for (const bool accept : {true, false}) {
    Harness h;
    h.options.DefaultUserAction = acEmailHome;
    int checked = -1;
    WhenFormShows<TForm_Action>([&](TForm_Action& f) {
      checked = f.RadioButton_EmailHome->GetChecked() ? acEmailHome : -1;
      wintest::Click(f.RadioButton_CallHome->Handle());
      wintest::Click(accept ? f.Button_OK->Handle() : f.Button_Cancel->Handle());
    });
    h.actions.PerformAction(nullptr, acNone);
    EXPECT_EQ(checked, acEmailHome) << "the default action is the asked one";
    EXPECT_EQ(h.Dialled, accept ? std::vector<std::string>{"111|Ada Lang"} : std::vector<std::string>{});
    EXPECT_TRUE(h.Opened.empty());
  }
}

TEST(AddressActions, QuickListsAddShowAndRemoveAndTheirMenusFollow) {
  Harness h;
  h.actions.ShowQuickList(TQuickKind::Dial);
  EXPECT_EQ(h.Messages, std::vector<std::string>{"Quick Dial list is empty."});

  std::vector<std::string> offered;
  WhenFormShows<TForm_QuickItemAdd>([&](TForm_QuickItemAdd& f) {
    for (int i = 0; i < f.Combo_Action->Items()->Count(); ++i) offered.push_back(f.Combo_Action->Items()->Strings(i));
    wintest::SelectListItem(f.Combo_Action->Handle(), 1);
    wintest::Click(f.Button_OK->Handle());
  });
  h.book.SetModified(false);
  h.actions.AddToQuickList(TQuickKind::Dial);
  EXPECT_EQ(offered, (std::vector<std::string>{FieldNames[fiHomePhone], FieldNames[fiOfficePhone]}));
  ASSERT_EQ(h.book.QuickDial.Count(), 1);
  EXPECT_EQ(h.book.QuickDial.GetItem(0)->Field, fiOfficePhone);
  EXPECT_TRUE(h.entry->QuickFields.Contains(fiOfficePhone));
  EXPECT_TRUE(h.book.IsModified);
  EXPECT_EQ(h.MenuRebuilds, 1);

  // The menu keeps its heading and separator and lists the item from 0.
  classlib::TPopupMenu menu(nullptr);
  for (const char* caption : {"Quick Dial Items", "-", "old"}) {
    auto* item = new classlib::TMenuItem(&menu);
    item->SetCaption(caption);
    menu.Items()->Add(item);
  }
  h.actions.BuildQuickMenu(menu.Items(), TQuickKind::Dial);
  ASSERT_EQ(menu.Items()->Count(), 3);
  EXPECT_EQ(menu.Items()->Items(2)->GetCaption(), "&0 Ada Lang: " + FieldNames[fiOfficePhone]);
  EXPECT_EQ(menu.Items()->Items(2)->Hint, "Dial: 222");
  menu.Items()->Items(2)->Click();
  EXPECT_EQ(h.Dialled, std::vector<std::string>{"222|Ada Lang"});

  WhenFormShows<TForm_QuickDial>([](TForm_QuickDial& f) { wintest::Click(f.BitBtn1->Handle()); });
  h.actions.ShowQuickList(TQuickKind::Dial);
  EXPECT_EQ(h.Dialled.size(), 2u);

  h.Answer = TMessageAnswer::Yes;
  WhenFormShows<TForm_QuickDial>([](TForm_QuickDial& f) { wintest::Click(f.BitBtn1->Handle()); });
  h.actions.RemoveFromQuickList(TQuickKind::Dial);
  EXPECT_EQ(h.book.QuickDial.Count(), 0);
  EXPECT_FALSE(h.entry->QuickFields.Contains(fiOfficePhone));
  EXPECT_EQ(h.MenuRebuilds, 2);
  h.actions.BuildQuickMenu(menu.Items(), TQuickKind::Dial);
  EXPECT_EQ(menu.Items()->Count(), 2);

  // With no e-mail left to offer the entry is explained, not the dialog shown.
  h.entry->QuickFields.Include(fiHomeEmail);
  h.actions.AddToQuickList(TQuickKind::Email);
  EXPECT_EQ(h.Messages.back(), QuickListFullText(*h.entry));
}

}  // namespace
}  // namespace dialora
