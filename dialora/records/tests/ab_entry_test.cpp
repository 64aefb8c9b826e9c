#include "ab_entry.h"

#include <gtest/gtest.h>

#include "records_testing.h"

namespace dialora {
namespace {

TEntry* NewEntry(const std::string& first, const std::string& last) {
  auto* entry = new TEntry;
  entry->Text[fiFirstName] = first;
  entry->Text[fiLastName] = last;
  return entry;
}

TEST(Entry, NewEntryDefaults) {
  TEntry entry;
  EXPECT_FALSE(entry.HasBirthday);
  EXPECT_FALSE(entry.HasAnniversary);
  EXPECT_GT(entry.Birthday, 0);
  EXPECT_TRUE(entry.Shown);
  EXPECT_EQ(entry.CategoryID, 0);
  EXPECT_EQ(entry.Memo.Count(), 0);
  EXPECT_TRUE(entry.QuickFields.Empty());
}

TEST(Entry, DisplayNames) {
  struct Case {
    const char *first, *last, *nick, *company;
    int displayBy;
    bool firstFirst;
    const char* expected;
  } cases[] = {
      {"Ann", "Lee", "", "", 0, true, "Ann Lee"},
      {"Ann", "Lee", "", "", 0, false, "Lee Ann"},
      {"", "", "", "Acme", 0, true, "Acme"},
      {"", "", "Bo", "Acme", 0, true, "Bo"},
      {"", "Lee", "", "", 0, true, "Lee"},
      {"Ann", "Lee", "Bo", "Acme", 1, true, "Bo"},
      {"Ann", "Lee", "", "Acme", 1, true, "Ann Lee"},
      {"", "", "  ", "Acme", 1, true, ""},  // blanks count as a nickname
      {"Ann", "Lee", "Bo", "Acme", 2, true, "Acme"},
      {"", "", "Bo", "", 2, true, "Bo"},
      {"Ann", "Lee", "Bo", "Acme", 3, true, ""},
      // Blanks go from the ends of the whole name only.
      {" Ann ", " Lee ", "", "", 0, true, "Ann   Lee"},
      {"\tAnn", "Lee\t", "", "", 0, false, "Lee\t \tAnn"},
      {"  ", " ", " Bo ", "Acme", 0, true, "Bo"},
      {"", "", "", " Acme ", 1, true, "Acme"},
  };
  for (const auto& c : cases) {
    TEntry entry;
    entry.Text[fiFirstName] = c.first;
    entry.Text[fiLastName] = c.last;
    entry.Text[fiNickname] = c.nick;
    entry.Text[fiCompany] = c.company;
    entry.DisplayBy = std::uint8_t(c.displayBy);
    EXPECT_EQ(entry.GetDisplayName(c.firstFirst), c.expected)
        << c.first << "/" << c.last << "/" << c.nick << "/" << c.company << " by " << c.displayBy;
  }
}

TEST(Entry, RealNameIgnoresDisplayBy) {
  TEntry entry;
  entry.Text[fiFirstName] = "Ann";
  entry.Text[fiLastName] = "Lee";
  entry.Text[fiCompany] = "Acme";
  entry.DisplayBy = 2;
  EXPECT_EQ(entry.GetRealName(), "Ann Lee");
  EXPECT_EQ(entry.DisplayBy, 2);
}

TEST(Entry, FieldsByIndex) {
  TEntry entry;
  entry.SetField(fiCompany, "Acme");
  entry.SetField(fiMemo, "one\r\ntwo");
  entry.SetField(fiCustom1 + 2, "c3");
  entry.SetField(fiCategory, "7");
  entry.SetField(fiFile, "ignored");
  EXPECT_EQ(entry.GetField(fiCompany), "Acme");
  EXPECT_EQ(entry.Memo.Count(), 2);
  EXPECT_EQ(entry.GetField(fiMemo), "one\r\ntwo\r\n");
  EXPECT_EQ(entry.Custom[2], "c3");
  EXPECT_EQ(entry.GetField(fiCategory), "7");
  EXPECT_EQ(entry.LinkedFile, "");
  EXPECT_THROW(entry.SetField(fiCategory, "x"), classlib::EConvertError);
  const classlib::TDateTime before = entry.Birthday;
  entry.SetField(fiBirthday, "not a date");
  EXPECT_EQ(entry.Birthday, before);
  EXPECT_EQ(entry.GetField(40), "");
}

TEST(Entry, FieldTextAsTheMainWindowShowsIt) {
  TEntry entry;
  entry.Text[fiHomePhone] = "555";
  entry.CategoryID = 7;
  entry.Birthday = classlib::EncodeDate(1970, 2, 28);
  entry.Memo.Add("m");
  entry.LinkedFile = "card.txt";
  EXPECT_EQ(entry.GetFieldText("HP"), "555");
  EXPECT_EQ(entry.GetFieldText("CA"), "Work");
  EXPECT_EQ(entry.GetFieldText("BI"), "");  // no birthday without its flag
  EXPECT_EQ(entry.GetFieldText("ME"), "m\r\n");
  EXPECT_EQ(entry.GetFieldText("AF"), "card.txt");
  EXPECT_EQ(entry.GetFieldText("hp"), "");
  entry.HasBirthday = true;
  const bool wasLong = DateIsLong;
  DateIsLong = false;
  EXPECT_EQ(entry.GetFieldText("BI"), classlib::DateToStr(entry.Birthday));
  DateIsLong = true;
  EXPECT_EQ(entry.GetFieldText("BI"), classlib::FormatDateTime("dddddd", entry.Birthday));
  DateIsLong = wasLong;
  // By display name the dates show in the long form, flag or not.
  EXPECT_EQ(entry.GetFieldByName("Anniversary"), classlib::FormatDateTime("dddddd", entry.Anniversary));
  EXPECT_EQ(entry.GetFieldByName("Category"), "Work");
  EXPECT_EQ(entry.GetFieldByName("Home phone"), "555");
  EXPECT_EQ(entry.GetFieldByName("nothing"), "");
}

TEST(Entry, AssignCopiesTheAddressNotTheMarks) {
  TEntry source;
  source.Text[fiFirstName] = "Ann";
  source.Memo.Add("m");
  source.Custom[4] = "c";
  source.Bold = true;
  source.Locked = true;
  source.LinkName = "link";
  source.QuickFields.Include(fiHomePhone);
  TEntry target;
  target.Memo.Add("old");
  target.Assign(&source);
  target.Assign(nullptr);
  EXPECT_EQ(target.Text[fiFirstName], "Ann");
  EXPECT_EQ(target.Memo.Count(), 1);
  EXPECT_EQ(target.Memo[0], "m");
  EXPECT_EQ(target.Custom[4], "c");
  EXPECT_TRUE(target.Bold);
  EXPECT_FALSE(target.Locked);
  EXPECT_EQ(target.LinkName, "");
  EXPECT_TRUE(target.QuickFields.Empty());
}

TEST(EntryList, NewListDefaults) {
  TEntryList list;
  EXPECT_EQ(list.FieldOrder, DefaultFieldOrder);
  EXPECT_EQ(list.GetCustomFieldNames(), "Custom 1|Custom 2|Custom 3|Custom 4|Custom 5");
  EXPECT_EQ(list.QuickDial.MaxCount, 10);
  EXPECT_FALSE(list.IsModified);
}

TEST(EntryList, CustomFieldNames) {
  TEntryList list;
  list.SetCustomFieldNames("Pet|Car");
  EXPECT_EQ(list.GetCustomFieldNames(), "Pet|Car|Custom 3|Custom 4|Custom 5");
  list.SetCustomFieldName(5, "none");
  list.SetCustomFieldName(4, "a|b");
  EXPECT_EQ(list.CustomFieldNames[4], "a|b");
  TEntryList copy;
  copy.SetCustomFieldNames(list.GetCustomFieldNames());
  EXPECT_EQ(copy.CustomFieldNames, list.CustomFieldNames);
}

TEST(EntryList, ValidateFieldOrder) {
  testing::TMessageRecorder messages;
  TEntryList list;
  for (const char* bad : {"NFN", "", "NF-L"}) {
    list.FieldOrder = bad;
    EXPECT_FALSE(list.ValidateFieldOrder()) << bad;
    EXPECT_EQ(list.FieldOrder, DefaultFieldOrder);
  }
  ASSERT_EQ(messages.Texts.size(), 3u);
  EXPECT_EQ(messages.Texts[0], "WARNING: FieldSet integrity breech; compensated.");
  list.FieldOrder = "ZZnf12";  // pairs are not checked against the codes
  EXPECT_TRUE(list.ValidateFieldOrder());
}

TEST(EntryList, SetModifiedAsksAndTells) {
  TEntryList list;
  int changes = 0;
  bool allow = false;
  list.OnChanging = [&](classlib::TObject*, bool& ok) { ok = allow; };
  list.OnChange = [&](classlib::TObject*) { ++changes; };
  list.SetModified(true);
  EXPECT_FALSE(list.IsModified);
  EXPECT_EQ(changes, 1);
  allow = true;
  list.SetModified(true);
  EXPECT_TRUE(list.IsModified);
  list.SetModified(true);
  EXPECT_EQ(changes, 2);
}

TEST(EntryList, EncryptionFlags) {
  TEntryList list;
  list.SetEncrypted(true);
  EXPECT_EQ(list.EncryptMethod, 1);
  list.SetEncryptMethod(2);
  list.SetEncrypted(true);
  EXPECT_EQ(list.EncryptMethod, 2);
  list.SetEncrypted(false);
  EXPECT_EQ(list.EncryptMethod, 0);
  EXPECT_TRUE(list.IsModified);
}

TEST(EntryList, AddAndDeleteEntries) {
  TEntryList list;
  EXPECT_EQ(list.AddEntry(nullptr), -1);
  EXPECT_EQ(list.AddEntry(NewEntry("a", "")), 0);
  EXPECT_TRUE(list.IsModified);
  EXPECT_EQ(list.GetEntry(1), nullptr);
  list.IsModified = false;
  EXPECT_THROW(list.DeleteEntry(3), classlib::EListError);
  EXPECT_TRUE(list.IsModified);
  list.DeleteEntry(0);
  EXPECT_EQ(list.Count(), 0);
}

TEST(QuickLists, RebuildKeepsTenSortedAndDropsOtherFields) {
  TEntryList list;
  for (int i = 0; i < 11; ++i) {
    TEntry* entry = NewEntry("", std::string(1, char('k' - i)));
    entry->QuickFields.Include(fiHomePhone);
    list.AddEntry(entry);
  }
  TEntry* mail = NewEntry("Mail", "");
  mail->QuickFields.Include(fiURL);
  mail->QuickFields.Include(fiCompany);
  list.AddEntry(mail);
  list.RebuildQuickLists();
  ASSERT_EQ(list.QuickDial.Count(), 10);
  EXPECT_EQ(list.QuickDial.GetItem(0)->Entry->Text[fiLastName], "b");  // "a" came eleventh
  EXPECT_EQ(list.QuickDial.GetItem(9)->Entry->Text[fiLastName], "k");
  EXPECT_TRUE(list.GetEntry(10)->QuickFields.Contains(fiHomePhone));  // kept without an item
  ASSERT_EQ(list.QuickEmail.Count(), 1);
  EXPECT_EQ(list.QuickEmail.GetItem(0)->Field, fiURL);
  EXPECT_FALSE(mail->QuickFields.Contains(fiCompany));
  EXPECT_EQ(list.QuickDial.GetItem(10), nullptr);
}

// An entry that goes, by DeleteEntry or by being freed, takes its quick-list
// items with it: nothing may point at the freed entry.
TEST(QuickLists, DeletingAnEntryRemovesItsItems) {
  TEntryList list;
  TEntry* keep = NewEntry("Keep", "");
  TEntry* gone = NewEntry("Gone", "");
  TEntry* freed = NewEntry("Freed", "");
  for (TEntry* e : {keep, gone, freed}) {
    e->QuickFields.Include(fiHomePhone);
    e->QuickFields.Include(fiHomeEmail);
    list.AddEntry(e);
  }
  list.RebuildQuickLists();
  ASSERT_EQ(list.QuickDial.Count(), 3);
  list.DeleteEntry(1);
  delete freed;
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetEntry(0), keep);
  for (auto* quick : {&list.QuickDial, &list.QuickEmail}) {
    ASSERT_EQ(quick->Count(), 1);
    EXPECT_EQ(quick->GetItem(0)->Entry, keep);
  }
}

TEST(EntryList, ClearKeepsNameOrderAndCustomNames) {
  TEntryList list;
  list.FileName = "book.dlr";
  list.FieldOrder = "NFNL";
  list.SetCustomFieldName(0, "Pet");
  list.Comment = "c";
  list.EntryTally = 5;
  list.AddEntry(NewEntry("a", ""));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.FileName, "book.dlr");
  EXPECT_EQ(list.FieldOrder, "NFNL");
  EXPECT_EQ(list.CustomFieldNames[0], "Pet");
  EXPECT_EQ(list.Comment, "");
  EXPECT_EQ(list.EntryTally, 0);
  EXPECT_FALSE(list.IsModified);
}

}  // namespace
}  // namespace dialora
