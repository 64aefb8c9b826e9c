// Merging another book file: each action with and without the locked box
// gives the expected book and log; the refused files, an empty file, two
// incoming duplicates of one address, and the count and modified flag.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <classlib/SysUtils.h>

#include "ab_Info.h"
#include "ab_Merge.h"
#include "records_testing.h"

namespace dialora {
namespace {

using dialora::testing::ReadBytes;
using dialora::testing::TMessageRecorder;
using dialora::testing::TScratchFolder;

struct Person {
  const char *first, *last, *phone, *mobile, *note, *file;
  bool locked, bold;
};

TEntry* NewEntry(const Person& p) {
  auto* entry = new TEntry;
  entry->Text[fiFirstName] = p.first;
  entry->Text[fiLastName] = p.last;
  entry->Text[fiHomePhone] = p.phone;
  entry->Text[fiMobile] = p.mobile;
  entry->Text[fiNote] = p.note;
  entry->LinkedFile = p.file;
  entry->Locked = p.locked;
  entry->Bold = p.bold;
  return entry;
}

void Fill(TEntryList& book, const std::vector<Person>& people) {
  for (const auto& p : people) book.AddEntry(NewEntry(p));
}

// One line per address: name, home phone, mobile, note, file, locked, bold.
std::vector<std::string> Rows(const TEntryList& book) {
  std::vector<std::string> rows;
  for (int i = 0; i < book.Count(); ++i) {
    const TEntry* e = book.GetEntry(i);
    rows.push_back(e->GetRealName() + "|" + e->Text[fiHomePhone] + "|" + e->Text[fiMobile] + "|" +
                   e->Text[fiNote] + "|" + e->LinkedFile + "|" + (e->Locked ? "L" : "-") + (e->Bold ? "B" : "-"));
  }
  return rows;
}

class MergeTest : public ::testing::Test {
 protected:
  // A folder of its own per run: the native and the Wine runs share no folder, parallel runs neither.
  MergeTest() : folder("merge_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())) {}
  // The open book, and the other file written beside it.
  void Prepare(const std::vector<Person>& mine, const std::vector<Person>& theirs) {
    book.Clear();
    Fill(book, mine);
    book.FileName = folder.File("mine.dlr");
    book.SaveToFile();
    book.SetModified(false);
    TEntryList other;
    Fill(other, theirs);
    otherName = folder.File("theirs.dlr");
    other.SaveToFile(otherName);
  }
  std::string LogFile() const { return folder.File("mergelog.txt"); }

  TScratchFolder folder;
  TEntryList book;
  std::string otherName;
};

const std::vector<Person> Mine = {
    {"Anna", "Berg", "111", "", "", "", false, false},
    {"Bob", "Cole", "", "", "keep", "", true, false},
};
const std::vector<Person> Theirs = {
    {"anna", "berg", "999", "222", "", "c:\\a.txt", false, true},
    {"Bob", "Cole", "333", "", "", "", false, true},
    {"Dora", "New", "444", "", "", "", false, false},
};

TEST_F(MergeTest, EachActionWithAndWithoutTheLockedBoxGivesTheExpectedBookAndLog) {
  struct Case {
    std::uint8_t action;
    bool updateLocked;
    std::vector<std::string> rows;
    std::vector<std::string> log;
    int count;
  } cases[] = {
      {maSkip, false,
       {"Anna Berg|111||||--", "Bob Cole|||keep||L-", "Dora New|444||||--"},
       {"S: anna berg", "S: Bob Cole"}, 1},
      {maSkip, true,
       {"Anna Berg|111||||--", "Bob Cole|||keep||L-", "Dora New|444||||--"},
       {"S: anna berg", "S: Bob Cole"}, 1},
      {maAdd, false,
       {"Anna Berg|111||||--", "Bob Cole|||keep||L-", "anna berg|999|222||c:\\a.txt|-B", "Bob Cole|333||||-B",
        "Dora New|444||||--"},
       {"A: anna berg", "A: Bob Cole"}, 3},
      {maReplace, false,
       {"anna berg|999|222||c:\\a.txt|-B", "Bob Cole|||keep||L-", "Bob Cole|333||||-B", "Dora New|444||||--"},
       {"R: anna berg"}, 3},
      {maReplace, true,
       {"anna berg|999|222||c:\\a.txt|-B", "Bob Cole|333||||-B", "Dora New|444||||--"},
       {"R: anna berg", "R: Bob Cole"}, 3},
      {maUpdate, false,
       {"Anna Berg|111|222||c:\\a.txt|-B", "Bob Cole|||keep||L-", "Bob Cole|333||||-B", "Dora New|444||||--"},
       {"F: anna berg"}, 3},
      {maUpdate, true,
       {"Anna Berg|111|222||c:\\a.txt|-B", "Bob Cole|333||keep||-B", "Dora New|444||||--"},
       {"F: anna berg", "F: Bob Cole"}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(MergeActionNames[c.action]) + (c.updateLocked ? ", locked too" : ""));
    Prepare(Mine, Theirs);
    std::remove(LogFile().c_str());
    TMessageRecorder messages;
    TBookMerge merge(book);
    merge.Action = c.action;
    merge.UpdateLocked = c.updateLocked;
    merge.LogFolder = folder.File("");
    std::vector<std::string> added;
    merge.OnEntryAdded = [&](TEntry* e) { added.push_back(e->GetRealName()); };
    merge.Merge(otherName);

    // What was merged is what a reload of the saved book shows.
    book.SaveToFile();
    TEntryList saved;
    saved.LoadFromFile(book.FileName);
    EXPECT_EQ(Rows(saved), c.rows);
    EXPECT_EQ(merge.Count, c.count);
    EXPECT_EQ(merge.StatusText(), "Finished merging " + std::to_string(c.count) + " addresses.");
    EXPECT_EQ(static_cast<int>(added.size()), static_cast<int>(c.rows.size()) - 2) << "each new address gets its nodes";

    std::string log = "Results of merging duplicate addresses from file: " + otherName +
                      "\r\nS = skipped; A = added, R = replaced; F = filled in\r\n" + std::string(53, '-') + "\r\n";
    for (const auto& line : c.log) log += line + "\r\n";
    EXPECT_EQ(ReadBytes(LogFile()), log);
    ASSERT_EQ(messages.Texts.size(), 1u);
    EXPECT_EQ(messages.Texts[0], std::to_string(c.log.size()) +
                                     " duplicate addresses were found. See file \"mergelog.txt\" for information."
                                     "\r\rMerge action was: " +
                                     MergeActionNames[c.action]);
  }
}

TEST_F(MergeTest, OnlyReplacedAddressesStillMarkTheBookModified) {
  Prepare(Mine, {{"ANNA", "BERG", "5", "", "", "", false, false}});
  TMessageRecorder messages;
  TBookMerge merge(book);
  merge.Action = maReplace;
  merge.LogFolder = folder.File("");
  merge.Merge(otherName);
  EXPECT_EQ(book.Count(), 2);
  EXPECT_EQ(book.GetEntry(0)->Text[fiHomePhone], "5");
  EXPECT_TRUE(book.IsModified);
}

TEST_F(MergeTest, TwoIncomingAddressesOfOneNameAreBothMatchedAgainstTheBook) {
  Prepare(Mine, {{"Anna", "Berg", "1", "", "", "", false, false}, {"anna", "BERG", "2", "", "", "", false, false}});
  TMessageRecorder messages;
  TBookMerge merge(book);
  merge.Action = maReplace;
  merge.LogFolder = folder.File("");
  merge.Merge(otherName);
  EXPECT_EQ(book.Count(), 2) << "neither is added: both replace the book's address";
  EXPECT_EQ(book.GetEntry(0)->Text[fiHomePhone], "2");
  EXPECT_EQ(merge.Log.Count(), 5);
}

TEST_F(MergeTest, RefusedAndEmptyFilesLeaveTheBookAndWriteNoLog) {
  Prepare(Mine, {});
  EXPECT_EQ(TBookMerge::CheckFileName(folder.File("none.dlr"), book.FileName),
            "File does not exist: " + folder.File("none.dlr"));
#ifdef _WIN32
  const std::string ownName = folder.File("MINE.DLR");  // the same file to Windows
#else
  const std::string ownName = folder.File("mine.dlr");
#endif
  EXPECT_EQ(TBookMerge::CheckFileName(ownName, book.FileName), "Cannot merge file with itself");
  EXPECT_EQ(TBookMerge::CheckFileName(otherName, book.FileName), "");

  // A file without addresses, and one that is no book at all.
  dialora::testing::WriteBytes(folder.File("junk.dlr"), "not a book\r\n");
  for (const std::string& name : {otherName, folder.File("junk.dlr")}) {
    SCOPED_TRACE(name);
    TMessageRecorder messages;
    TBookMerge merge(book);
    merge.Action = maAdd;
    merge.LogFolder = folder.File("");
    merge.Merge(name);
    EXPECT_EQ(Rows(book).size(), 2u);
    EXPECT_FALSE(book.IsModified);
    EXPECT_EQ(merge.Count, 0);
    ASSERT_FALSE(messages.Texts.empty());
    EXPECT_EQ(messages.Texts.back(), "No addresses found in " + name);
    EXPECT_FALSE(classlib::FileExists(LogFile()));
  }
}

}  // namespace
}  // namespace dialora
