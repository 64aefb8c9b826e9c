// What each field action hands to the shell or says instead, the labels'
// actions, and the quick lists' offers, menus and changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ab_EntryDef.h"
#include "ab_FieldActions.h"

namespace dialora {
namespace {

TEST(FieldActions, EachTargetGoesToTheShellAsOneSafeArgumentOrIsRefused) {
  struct Case {
    int field;
    const char* text;
    TLaunchTarget::TKind kind;
    const char* target;  // or the message when refused
  } cases[] = {
      {fiURL, "www.x.org/a", TLaunchTarget::Open, "http://www.x.org/a"},
      {fiURL, "www.x.org", TLaunchTarget::Refused, "Don't know how to handle URL:www.x.org"},
      {fiURL, "HTTP://u@h/", TLaunchTarget::Open, "HTTP://u@h/"},
      {fiURL, "https://x.org/?a=1&b=2", TLaunchTarget::Open, "https://x.org/?a=1&b=2"},
      {fiURL, "ftp://files.x.org/pub", TLaunchTarget::Open, "ftp://files.x.org/pub"},
      {fiURL, "http://x.org/\" --new", TLaunchTarget::Refused, "Don't know how to handle URL:http://x.org/\" --new"},
      {fiURL, "http://x.org/a b", TLaunchTarget::Refused, "Don't know how to handle URL:http://x.org/a b"},
      {fiHomeEmail, "a@b.c", TLaunchTarget::Open, "mailto:a@b.c"},
      {fiOfficeEmail, " a@b.c ", TLaunchTarget::Open, "mailto:a@b.c"},
      {fiHomeEmail, "a@b.c?cc=d@e.f&body=x", TLaunchTarget::Open, "mailto:a@b.c%3Fcc%3Dd@e.f%26body%3Dx"},
      {fiHomeEmail, "a b@c.d", TLaunchTarget::Open, "mailto:a%20b@c.d"},
      {fiHomeEmail, "a@b.c\r\nBcc: x@y", TLaunchTarget::Open, "mailto:a@b.c%0D%0ABcc%3A%20x@y"},
      {fiHomeEmail, "file:///c:/x", TLaunchTarget::Refused, "Don't know how to handle URL:file:///c:/x"},
      {fiHomeEmail, "", TLaunchTarget::Refused, "Cannot launch URL or send email: no URL data."},
      {fiFile, "c:\\notes\\plan.txt", TLaunchTarget::Open, "c:\\notes\\plan.txt"},
      {fiFile, "http://looks.like/a.txt", TLaunchTarget::Open, "http://looks.like/a.txt"},
      {fiFile, "c:\\tools\\setup.exe", TLaunchTarget::AskFirst, "c:\\tools\\setup.exe"},
      {fiFile, "c:\\x\\run.VBS", TLaunchTarget::AskFirst, "c:\\x\\run.VBS"},
      {fiFile, "c:\\x\\link.lnk", TLaunchTarget::AskFirst, "c:\\x\\link.lnk"},
      {fiFile, "\\\\server\\share\\a.txt", TLaunchTarget::AskFirst, "\\\\server\\share\\a.txt"},
      {fiFile, "notepad", TLaunchTarget::AskFirst, "notepad"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TLaunchTarget t = LaunchTarget(c.field, c.text);
    EXPECT_EQ(t.Kind, c.kind);
    EXPECT_EQ(t.Kind == TLaunchTarget::Refused ? t.Error : t.Target, c.target);
  }
}

TEST(FieldActions, TheirQuestionsAndTheLabelsActions) {
  EXPECT_EQ(ConfirmActionText(3, "a@b.c"), "OK to perform the following action?\rEmail Home: a@b.c");
  EXPECT_EQ(ConfirmActionText(42, "x"), "OK to perform the following action?\rNothing: x");
  struct Case {
    int tag;
    const char* label;
    int action;
  } cases[] = {{2, "Label_HPhone", 0}, {2, "Label_OPhone", 1}, {2, "Label_Mobile", 2}, {2, "Label_Pager", 7},
               {4, "Label_HEmail", 3}, {4, "Label_OEmail", 4}, {4, "Label_Other", 8},  {5, "Label_URL", 5},
               {7, "Label_AssocFile", 6}, {3, "Label_HFax", 8}, {1, "Label_NameFirst", 8}};
  for (const auto& c : cases) EXPECT_EQ(HotLabelAction(c.tag, c.label), c.action) << c.label;
}

TEST(QuickLists, OfferOnlyFilledFieldsNotYetListedAndNumberTheMenuFromZero) {
  TEntryList book;
  auto* entry = new TEntry;
  entry->Text[fiFirstName] = "Ada";
  entry->Text[fiLastName] = "Lang";
  entry->Text[fiHomePhone] = "111";
  entry->Text[fiOfficePhone] = "222";
  entry->Text[fiPager] = "999";
  entry->Text[fiURL] = "www.x.org/";
  entry->Text[fiOfficeEmail] = "a@b.c";
  book.AddEntry(entry);
  EXPECT_EQ(QuickListOffers(*entry, TQuickKind::Dial), (std::vector<int>{fiHomePhone, fiOfficePhone, fiPager}));
  EXPECT_EQ(QuickListOffers(*entry, TQuickKind::Email), (std::vector<int>{fiOfficeEmail})) << "never the web page";

  book.SetModified(false);
  ASSERT_TRUE(AddQuickItem(book, book.QuickDial, entry, fiPager));
  ASSERT_TRUE(AddQuickItem(book, book.QuickDial, entry, fiHomePhone));
  EXPECT_TRUE(book.IsModified);
  EXPECT_EQ(QuickListOffers(*entry, TQuickKind::Dial), (std::vector<int>{fiOfficePhone}));
  EXPECT_EQ(QuickMenuCaption(0, *book.QuickDial.GetItem(0)), "&0 Ada Lang: " + FieldNames[fiPager]) << "appended, not sorted";
  EXPECT_EQ(QuickMenuHint(*book.QuickDial.GetItem(1), TQuickKind::Dial), "Dial: 111");
  EXPECT_EQ(QuickMenuNumber(QuickMenuCaption(7, *book.QuickDial.GetItem(1))), 7);
  EXPECT_EQ(QuickMenuNumber("Quick Dial Items"), -1);
  EXPECT_EQ(QuickMenuNumber("&x"), -1);

  RemoveQuickItem(book, book.QuickDial, 0);
  EXPECT_EQ(book.QuickDial.Count(), 1);
  EXPECT_FALSE(entry->QuickFields.Contains(fiPager));
  EXPECT_TRUE(entry->QuickFields.Contains(fiHomePhone));
  AddQuickItem(book, book.QuickDial, entry, fiOfficePhone);
  AddQuickItem(book, book.QuickDial, entry, fiPager);
  EXPECT_TRUE(QuickListOffers(*entry, TQuickKind::Dial).empty());
  EXPECT_EQ(QuickListFullText(*entry).substr(0, 12), "Ada Lang:\r\rE");
}

TEST(QuickLists, TheEleventhItemIsRefused) {
  TEntryList book;
  auto* entry = new TEntry;
  entry->Text[fiHomePhone] = "1";
  book.AddEntry(entry);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(AddQuickItem(book, book.QuickDial, entry, fiHomePhone));
  EXPECT_FALSE(AddQuickItem(book, book.QuickDial, entry, fiHomePhone));
  EXPECT_EQ(book.QuickDial.Count(), 10);
}

}  // namespace
}  // namespace dialora
