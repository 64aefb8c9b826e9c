// The address editor in its real window, driven by keys and clicks: an
// address typed in and saved, the display-by check, dates, categories, the
// title history, the field swaps, the page keys and the page order.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <classlib/Dialogs.h>
#include <classlib/Forms.h>
#include <classlib/SysUtils.h>

#include "FormStep.h"
#include "ab_CategoryObj.h"
#include "ab_EntryForm.h"
#include "wintest.h"

#include <commdlg.h>

namespace dialora {
namespace {

using testing_forms::UntilDone;
using testing_forms::WhenFormShows;

class EntryFormTest : public testing::Test {
 protected:
  void SetUp() override {
    categories = std::make_unique<TCategoryList>();
    CategoryList = categories.get();
    form.reset(classlib::NewForm<TForm_Entry>(nullptr));
    form->FormPlacement->Active = false;
    form->SetFieldLabels();
    // A last name, so that OK passes the display-by check.
    entry.Text[fiLastName] = "Baker";
    form->Entry = &entry;
  }
  void TearDown() override {
    form.reset();
    CategoryList = nullptr;
    LanguageFileApplied = false;
  }
  // Shows the editor and runs `act` in it once it is up.
  void Show(const std::function<void(TForm_Entry&)>& act) {
    WhenFormShows<TForm_Entry>([act](TForm_Entry& f) { act(f); });
    form->ShowModal();
  }
  static void Type(classlib::TWinControl* edit, const std::string& text) {
    SendMessageA(edit->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    wintest::TypeText(edit->Handle(), text);
  }

  std::unique_ptr<TCategoryList> categories;
  TEntry entry;
  std::unique_ptr<TForm_Entry> form;
};

TEST_F(EntryFormTest, AnAddressTypedInAndSavedGivesTheBookLines) {
  auto edited = std::make_unique<TEntry>();
  form->Entry = edited.get();
  Show([](TForm_Entry& f) {
    Type(f.Edit_NameFirst, "Ann");
    Type(f.Edit_NameLast, " Baker ");
    Type(f.Edit_PhoneHome, "555-0101");
    Type(f.Edit_HEmail, "ann@example.org");
    wintest::SelectListItem(f.Combo_Category->Handle(), "Work");
    wintest::Click(f.CheckBox_HasBirthday->Handle());
    f.DT_DateBirth->SetDate(classlib::EncodeDate(1970, 5, 17));
    Type(f.Edit_Cst2, "  loyal  ");
    Type(f.Entry_Memo, "first line\rsecond");
    wintest::PressKey(f.Handle(), '5', wintest::kAlt);
    wintest::Click(f.CheckBox_Locked->Handle());
    wintest::Click(f.Button_OK->Handle());
  });
  ASSERT_TRUE(form->OKPressed);

  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  TEntryList book;
  book.FileName = std::string(temp) + "entryform_" + std::to_string(GetCurrentProcessId()) + ".dcd";
  book.Created = book.Modified = classlib::EncodeDate(2024, 1, 2);
  book.AddEntry(edited.release());
  ASSERT_EQ(book.SaveToFile(), 0);
  std::ifstream in(book.FileName, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  in.close();
  DeleteFileA(book.FileName.c_str());
  const std::string entryLines = bytes.substr(bytes.find("\r\n%\r\n"));
  EXPECT_EQ(entryLines,
            "\r\n%\r\nNF=Ann\r\nNL= Baker \r\nHP=555-0101\r\nHE=ann@example.org\r\nME=first line\r\nME=second\r\n"
            "C1=loyal\r\nCA=" +
                std::to_string(categories->CategoryByName("Work")->ID) +
                "\r\nBI=17-05-1970\r\nXD=0\r\nXB=0\r\nXZ=1\r\nXO=0\r\n%%\r\n");
  EXPECT_EQ(form->GetCaption(), "Address: Ann  Baker ");
}

TEST_F(EntryFormTest, OKIsRefusedWhileTheDisplayByFieldIsBlank) {
  struct Case {
    int by;
    const char *first, *last, *nick, *company;
    bool passes;
    const char* name;
  };
  const Case cases[] = {
      {0, "", "Baker", "", "", true, "By Real Name"},  {0, " ", "  ", "Nick", "Co", false, "By Real Name"},
      {1, "Ann", "", " ", "Co", false, "By Nickname"}, {1, "", "", "Nick", "", true, "By Nickname"},
      {2, "Ann", "Baker", "Nick", "", false, "By Company"}, {2, "", "", "", "Acme", true, "By Company"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.by);
    TEntry e;
    e.Text[fiFirstName] = c.first;
    e.Text[fiLastName] = c.last;
    e.Text[fiNickname] = c.nick;
    e.Text[fiCompany] = c.company;
    e.Text[fiNote] = "kept";
    e.DisplayBy = static_cast<std::uint8_t>(c.by);
    std::unique_ptr<TForm_Entry> f(classlib::NewForm<TForm_Entry>(nullptr));
    f->FormPlacement->Active = false;
    f->Entry = &e;
    classlib::TPromptScript prompts;
    prompts.Answer(classlib::mrOk);
    bool openAfterOK = false;
    TTabExSheet* page = nullptr;
    classlib::TWinControl* focused = nullptr;
    WhenFormShows<TForm_Entry>([&](TForm_Entry& d) {
      Type(d.Edit_Note, "changed");
      wintest::Click(d.Button_OK->Handle());
      if (c.passes) return;
      // The check runs when the modal loop takes the OK; the dialog is
      // looked at once its message has been answered.
      UntilDone([&] {
        if (prompts.Requests.empty()) return false;
        openAfterOK = d.Showing() && d.ModalResult == classlib::mrNone;
        page = d.Pages->GetActivePage();
        focused = d.GetActiveControl();
        wintest::Click(d.Button_Cancel->Handle());
        return true;
      });
    });
    f->ShowModal();
    if (c.passes) {
      EXPECT_TRUE(prompts.Requests.empty());
      EXPECT_EQ(e.Text[fiNote], "changed");
      continue;
    }
    EXPECT_TRUE(openAfterOK);
    ASSERT_EQ(prompts.Requests.size(), 1u);
    EXPECT_EQ(prompts.Requests[0].Text,
              std::string("You indicated that this address should be displayed\r\t") + c.name +
                  "\rbut you have not entered any information in the appropriate field. Please supply the "
                  "information or modify the Display By setting.");
    EXPECT_EQ(prompts.Requests[0].DlgType, classlib::mtError);
    EXPECT_EQ(page, c.by == 2 ? f->Tab_Office : f->Tab_Main);
    EXPECT_EQ(focused, c.by == 0 ? f->Edit_NameLast : c.by == 1 ? f->Edit_NameNick : f->Edit_Company);
    EXPECT_FALSE(f->OKPressed);
    EXPECT_EQ(e.Text[fiNote], "kept") << "the cancelled entry is untouched";
  }
}

TEST_F(EntryFormTest, DatesAndCategoriesOpenAsStoredAndComeBackAsChosen) {
  const classlib::TDateTime oldBirthday = classlib::EncodeDate(1980, 2, 3);
  entry.HasBirthday = false;
  entry.Birthday = oldBirthday;
  entry.HasAnniversary = true;
  entry.Anniversary = classlib::EncodeDate(2001, 9, 8);
  entry.CategoryID = 999;  // not in the list
  entry.LinkedFile = "C:\\docs\\letter.txt";
  bool birthdayChecked = true, birthdayPickerEnabled = true, anniversaryChecked = false;
  double birthdayShown = 0;
  std::string category;
  Show([&](TForm_Entry& f) {
    birthdayChecked = f.CheckBox_HasBirthday->GetChecked();
    birthdayPickerEnabled = f.DT_DateBirth->GetEnabled();
    birthdayShown = f.DT_DateBirth->GetDate();
    anniversaryChecked = f.CheckBox_HasAnniversary->GetChecked();
    category = f.Combo_Category->GetText();
    wintest::Click(f.CheckBox_HasAnniversary->Handle());
    Type(f.Edit_AssocFile, "\"  C:\\docs\\other file.txt  \"");
    wintest::Click(f.Button_OK->Handle());
  });
  EXPECT_FALSE(birthdayChecked);
  EXPECT_FALSE(birthdayPickerEnabled);
  EXPECT_EQ(birthdayShown, static_cast<int>(classlib::Now()));
  EXPECT_TRUE(anniversaryChecked);
  EXPECT_EQ(category, categories->GetCategoryName(0));
  EXPECT_FALSE(entry.HasBirthday);
  EXPECT_EQ(entry.Birthday, oldBirthday) << "a cleared box keeps the old date";
  EXPECT_FALSE(entry.HasAnniversary);
  EXPECT_EQ(entry.CategoryID, 0);
  EXPECT_EQ(entry.LinkedFile, "C:\\docs\\other file.txt");
}

TEST_F(EntryFormTest, ABlankAttachedFileStaysBlank) {
  entry.LinkedFile = "C:\\docs\\letter.txt";
  Show([](TForm_Entry& f) {
    Type(f.Edit_AssocFile, "   ");
    wintest::Click(f.Button_OK->Handle());
  });
  EXPECT_EQ(entry.LinkedFile, "");
}

TEST_F(EntryFormTest, TheTitleHistoryPutsTheNewTitleFirst) {
  struct Case {
    const char* title;
    const char* history;
  };
  const Case cases[] = {{"Sir", "Sir|Dr.|Miss|Mr.|Mrs.|Ms.|Prof."},
                        {"Ms.", "Ms.|Dr.|Miss|Mr.|Mrs.|Prof."},
                        {"", sFactoryTitles}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::unique_ptr<TForm_Entry> f(classlib::NewForm<TForm_Entry>(nullptr));
    f->FormPlacement->Active = false;
    TEntry e;
    e.Text[fiTitle] = "Mr.";
    e.Text[fiLastName] = "Baker";
    f->Entry = &e;
    std::vector<std::string> items;
    std::string shownTitle;
    WhenFormShows<TForm_Entry>([&](TForm_Entry& d) {
      for (int i = 0; i < d.Combo_Title->Items()->Count(); ++i) items.push_back(d.Combo_Title->Items()->Strings(i));
      shownTitle = d.Combo_Title->GetText();
      SendMessageA(d.Combo_Title->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.title));
      wintest::Click(d.Button_OK->Handle());
    });
    f->ShowModal();
    EXPECT_EQ(items, (std::vector<std::string>{"Dr.", "Miss", "Mr.", "Mrs.", "Ms.", "Prof."}));
    EXPECT_EQ(shownTitle, "Mr.");
    EXPECT_EQ(f->TitleHistory, c.history);
    EXPECT_EQ(e.Text[fiTitle], c.title);
  }
}

TEST_F(EntryFormTest, TheHistoryKeepsSixteenTitles) {
  std::string history;
  for (char c = 'a'; c <= 'p'; ++c) history += std::string(history.empty() ? "" : "|") + c;
  form->TitleHistory = history;
  Show([](TForm_Entry& f) {
    SendMessageA(f.Combo_Title->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("new"));
    wintest::Click(f.Button_OK->Handle());
  });
  EXPECT_EQ(form->TitleHistory, "new|a|b|c|d|e|f|g|h|i|j|k|l|m|n|o");
}

TEST_F(EntryFormTest, F2AndF3SwapAlongTheRingsAndRefuseElsewhere) {
  entry.Text[fiFirstName] = "Baker";
  entry.Text[fiLastName] = "Ann";
  entry.Text[fiURL] = "www.example.org";
  entry.Text[fiICQ] = "12345";
  std::string first, last, url, icq, refusal, afterRefusal;
  classlib::TColor refusalColor = 0, swapColor = 0;
  Show([&](TForm_Entry& f) {
    f.FocusControl(f.Edit_NameFirst);
    UntilDone([&] {
      swapColor = f.Edit_NameFirst->GetColor();
      return true;
    });
    wintest::PressKey(f.Edit_NameFirst->Handle(), VK_F2);
    first = f.Edit_NameFirst->GetText();
    last = f.Edit_NameLast->GetText();

    f.Pages->SetActivePage(f.Tab_Contact);
    f.FocusControl(f.Edit_NetICQ);
    wintest::PressKey(f.Edit_NetICQ->Handle(), VK_F3);
    url = f.Edit_NetURL->GetText();
    icq = f.Edit_NetICQ->GetText();

    f.Pages->SetActivePage(f.Tab_Main);
    f.FocusControl(f.Edit_Note);
    UntilDone([&] {
      refusal = f.Label_NoSwap->GetCaption();
      refusalColor = f.Label_NoSwap->Font()->GetColor();
      return true;
    });
    wintest::PressKey(f.Edit_Note->Handle(), VK_F2);
    afterRefusal = f.Label_NoSwap->GetCaption();
    wintest::PressKey(f.Handle(), VK_ESCAPE);
  });
  EXPECT_EQ(swapColor, 65280) << "both edits show lime while the swap is seen";
  EXPECT_EQ(first, "Ann");
  EXPECT_EQ(last, "Baker");
  EXPECT_EQ(url, "12345");
  EXPECT_EQ(icq, "www.example.org");
  EXPECT_EQ(refusal, "Cannot swap here!");
  EXPECT_EQ(refusalColor, classlib::clRed);
  EXPECT_EQ(afterRefusal, "F2/F3 to swap fields");
  EXPECT_FALSE(form->OKPressed);
  EXPECT_EQ(entry.Text[fiFirstName], "Baker") << "Esc keeps the entry as it was";
}

TEST_F(EntryFormTest, AltDigitsShowPagesAndThePageOrderIsRestored) {
  form->TabOrder = "102345";  // contact first, then general
  form->StartPageIndex = 0;
  TTabExSheet *start = nullptr, *seventh = nullptr, *afterAlt8 = nullptr;
  int mainIndex = -1, customIndex = -1;
  Show([&](TForm_Entry& f) {
    start = f.Pages->GetActivePage();
    mainIndex = f.Tab_Main->GetPageIndex();
    customIndex = f.Tab_Custom->GetPageIndex();
    wintest::PressKey(f.Handle(), '7', wintest::kAlt);
    seventh = f.Pages->GetActivePage();
    wintest::PressKey(f.Handle(), '8', wintest::kAlt);
    afterAlt8 = f.Pages->GetActivePage();
    wintest::Click(f.Button_Cancel->Handle());
  });
  EXPECT_EQ(start, form->Tab_Contact);
  EXPECT_EQ(mainIndex, 1);
  EXPECT_EQ(customIndex, 6);
  EXPECT_EQ(seventh, form->Tab_Custom);
  EXPECT_EQ(afterAlt8, form->Tab_Custom);
}

TEST_F(EntryFormTest, ABrokenPageOrderIsIgnored) {
  for (const char* order : {"112345", "12345", "a02345", "0123456x"}) {
    SCOPED_TRACE(order);
    std::unique_ptr<TForm_Entry> f(classlib::NewForm<TForm_Entry>(nullptr));
    f->FormPlacement->Active = false;
    f->TabOrder = order;
    int mainIndex = -1, contactIndex = -1;
    WhenFormShows<TForm_Entry>([&](TForm_Entry& d) {
      mainIndex = d.Tab_Main->GetPageIndex();
      contactIndex = d.Tab_Contact->GetPageIndex();
      wintest::Click(d.Button_Cancel->Handle());
    });
    f->ShowModal();
    EXPECT_EQ(mainIndex, 0);
    EXPECT_EQ(contactIndex, 1);
  }
}

TEST_F(EntryFormTest, TheAttachedFileIsChosenFromExistingFiles) {
  classlib::TPromptScript prompts;
  prompts.AnswerFiles({"C:\\docs\\plan.doc"});
  Show([](TForm_Entry& f) {
    wintest::PressKey(f.Handle(), '5', wintest::kAlt);
    f.Edit_AssocFile->DoClick();
    wintest::Click(f.Button_OK->Handle());
  });
  ASSERT_EQ(prompts.Requests.size(), 1u);
  const classlib::TPromptRequest& dialog = prompts.Requests[0];
  EXPECT_EQ(dialog.Caption, "Select attached file");
  EXPECT_EQ(dialog.Filter,
            "Text files|*.txt|HTML files|*.htm*;*.?htm*|Office documents|*.doc;*.xls;*.mdb|Image files|"
            "*.jpg;*.jpeg;*.gif;*.bmp;*.ico|All files (*.*)|*.*");
  EXPECT_EQ(dialog.Options & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST), DWORD(OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST));
  EXPECT_EQ(entry.LinkedFile, "C:\\docs\\plan.doc");
}

TEST_F(EntryFormTest, ALanguageRenamesTheLabelsAndPages) {
  const TFieldNameTable savedCaptions = FieldCaptions;
  const TLocTabs savedTabs = LocTabs;
  FieldCaptions[fiFirstName] = "&Vorname";
  FieldCaptions[fiCustom1 + 1] = "&Treue";
  LocTabs.Custom = "Eigene";
  std::unique_ptr<TForm_Entry> plain(classlib::NewForm<TForm_Entry>(nullptr));
  plain->SetFieldLabels();
  LanguageFileApplied = true;
  std::unique_ptr<TForm_Entry> translated(classlib::NewForm<TForm_Entry>(nullptr));
  translated->SetFieldLabels();
  auto label = [](TForm_Entry& f, const char* name) {
    return dynamic_cast<classlib::TControl*>(f.FindComponent(name))->GetCaption();
  };
  EXPECT_EQ(label(*plain, "Label_NameFirstL"), "&First name:");
  EXPECT_EQ(plain->Label_Cst2L->GetCaption(), "&Treue:") << "custom captions always";
  EXPECT_EQ(plain->Tab_Custom->GetCaption(), "Custom");
  EXPECT_EQ(label(*translated, "Label_NameFirstL"), "&Vorname:");
  EXPECT_EQ(translated->CheckBox_HasBirthday->GetCaption(), "&Birthday:");
  EXPECT_EQ(translated->Label_LinkNameL->GetCaption(), "&Link name") << "no colon added";
  EXPECT_EQ(translated->Tab_Custom->GetCaption(), "Eigene");
  EXPECT_EQ(translated->Tab_Home->GetCaption(), "Home address");
  FieldCaptions = savedCaptions;
  LocTabs = savedTabs;
}

TEST_F(EntryFormTest, CtrlDAndCtrlTPutTheDateAndTimeIntoTheMemo) {
  std::string memo;
  Show([&](TForm_Entry& f) {
    f.Pages->SetActivePage(f.Tab_Memo);
    f.FocusControl(f.Entry_Memo);
    wintest::PressKey(f.Entry_Memo->Handle(), 'D', wintest::kControl);
    wintest::TypeText(f.Entry_Memo->Handle(), " ");
    wintest::PressKey(f.Entry_Memo->Handle(), 'T', wintest::kControl);
    memo = f.Entry_Memo->GetText();
    wintest::Click(f.Button_Cancel->Handle());
  });
  const std::string date = classlib::FormatDateTime("dddddd", classlib::Now());
  EXPECT_EQ(memo.substr(0, date.size() + 1), date + " ");
  EXPECT_GT(memo.size(), date.size() + 2) << "the time follows";
  EXPECT_TRUE(entry.Memo.Count() == 0) << "cancelled";
}

}  // namespace
}  // namespace dialora
