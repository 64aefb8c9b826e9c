// One action on the marked addresses of a small book: each action gives the
// expected saved book, byte for byte; deleting keeps the locked ones and never
// skips the address after a deleted one; the marks are all cleared and the
// status names the action and the count.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <classlib/SysUtils.h>

#include "ab_CategoryObj.h"
#include "ab_Info.h"
#include "ab_Modify.h"
#include "records_testing.h"

namespace dialora {
namespace {

using dialora::testing::ReadBytes;
using dialora::testing::TFixedClock;
using dialora::testing::TScratchFolder;

// Ann is locked; Cy is shown by his nickname and has a link; Dot is bold and
// on the quick-dial list. Each has a note.
void FillBook(TEntryList& book) {
  struct Person {
    const char *first, *last, *nick, *note, *link;
    bool locked, bold;
  };
  const Person people[] = {
      {"Ann", "Archer", "", "first", "", true, false},
      {"Bea", "Bell", "", "second", "", false, false},
      {"Cy", "Cole", "Cyc", "third", "Zed", false, false},
      {"Dot", "Dunn", "", "fourth", "", false, true},
  };
  for (const Person& p : people) {
    auto* entry = new TEntry;
    entry->Text[fiFirstName] = p.first;
    entry->Text[fiLastName] = p.last;
    entry->Text[fiNickname] = p.nick;
    entry->Text[fiNote] = p.note;
    entry->Text[fiHomePhone] = "555";
    entry->LinkName = p.link;
    entry->Locked = p.locked;
    entry->Bold = p.bold;
    book.AddEntry(entry);
  }
  book.GetEntry(2)->DisplayBy = 1;
  book.GetEntry(3)->QuickFields.Include(fiHomePhone);
  book.RebuildQuickLists();
}

// The saved book as its header and one block of lines per address.
struct TBookLines {
  std::vector<std::string> Header;
  std::vector<std::vector<std::string>> Entries;
  std::string Bytes() const {
    std::string bytes;
    for (const std::string& line : Header) bytes += line + "\r\n";
    for (const auto& entry : Entries)
      for (const std::string& line : entry) bytes += line + "\r\n";
    return bytes + "%%\r\n";
  }
};

TBookLines Split(const std::string& bytes) {
  TBookLines book;
  classlib::TStringList lines;
  lines.SetText(bytes);
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string line = lines[i];
    if (line == "%%") break;
    if (line == "%") book.Entries.emplace_back();
    (book.Entries.empty() ? book.Header : book.Entries.back()).push_back(line);
  }
  return book;
}

// The line's key: up to its "=", or the header's two characters.
std::string KeyOf(const std::string& line) {
  const std::size_t eq = line.find('=');
  return eq == std::string::npos ? line.substr(0, 2) : line.substr(0, eq + 1);
}

struct Case {
  const char* name;
  std::uint8_t action;
  std::vector<int> marked;  // book indexes
  // The lines that change: the address's index (-1 the header) and the line
  // that takes the place of the one with the same key.
  std::vector<std::pair<int, std::string>> changed;
  std::vector<int> gone;  // addresses no longer in the book
  int done;
};

class BookModify : public ::testing::Test {
 protected:
  std::string Saved(TEntryList& book) {
    book.SaveToFile(folder.File("book.dlr"));
    return ReadBytes(folder.File("book.dlr"));
  }
  TScratchFolder folder{"modify"};
  TFixedClock clock{classlib::EncodeDate(2026, 12, 27) + 0.5};
};

TEST_F(BookModify, EachActionGivesTheExpectedSavedBook) {
  const Case cases[] = {
      {"lock", gaLock, {1, 2}, {{1, "XZ=1"}, {2, "XZ=1"}}, {}, 2},
      {"unlock", gaUnlock, {0, 1}, {{0, "XZ=0"}}, {}, 2},
      {"bold on", gaBoldOn, {0, 3}, {{0, "XO=1"}}, {}, 2},
      {"bold off", gaBoldOff, {2, 3}, {{3, "XO=0"}}, {}, 2},
      {"category", gaCategory, {0, 2}, {{0, "CA=7"}, {2, "CA=7"}}, {}, 2},
      {"display by", gaDisplayBy, {1, 2}, {{1, "XB=2"}, {2, "XB=2"}}, {}, 2},
      {"note", gaNote, {0, 3}, {{0, "NO=Call back"}, {3, "NO=Call back"}}, {}, 2},
      // Bea and Cy stand side by side: both go, the locked Ann stays.
      {"delete", gaDelete, {0, 1, 2}, {{-1, "#*2"}}, {1, 2}, 2},
      {"delete all", gaDelete, {0, 1, 2, 3}, {{-1, "#*1"}}, {1, 2, 3}, 3},
      {"nothing marked", gaDelete, {}, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEntryList book;
    FillBook(book);
    TBookLines expected = Split(Saved(book));
    for (const auto& [index, line] : c.changed) {
      auto& lines = index < 0 ? expected.Header : expected.Entries[index];
      for (std::string& old : lines)
        if (KeyOf(old) == KeyOf(line)) old = line;
    }
    for (auto it = c.gone.rbegin(); it != c.gone.rend(); ++it) expected.Entries.erase(expected.Entries.begin() + *it);

    book.SetModified(false);
    for (int index : c.marked) book.GetEntry(index)->ActionMark = ActionMarked;
    TBookModify modify(book);
    modify.Action = c.action;
    modify.CategoryID = CategoryIDOfName("Work");
    modify.DisplayBy = 2;
    modify.Note = "  Call back \t";
    modify.Perform();

    EXPECT_EQ(modify.Done, c.done);
    EXPECT_EQ(modify.Marked, static_cast<int>(c.marked.size()));
    for (int i = 0; i < book.Count(); ++i) EXPECT_EQ(book.GetEntry(i)->ActionMark, 0) << i;
    EXPECT_EQ(book.IsModified, c.action == gaDelete && c.done > 0)
        << "the book itself marks only deletions; the main window marks the rest";
    EXPECT_EQ(Saved(book), expected.Bytes());
    EXPECT_EQ(modify.StatusText(), classlib::Format("Performed action [%s] on %d addresses",
                                                    {GlobalActionNames[c.action], c.done}));
  }
}

TEST_F(BookModify, DeletingTellsTheTreeFirstKeepsLockedOnesAndEmptiesTheQuickLists) {
  TEntryList book;
  FillBook(book);
  ASSERT_EQ(book.QuickDial.Count(), 1);
  for (int i = 0; i < book.Count(); ++i) book.GetEntry(i)->ActionMark = ActionMarked;
  std::vector<std::string> deleting;
  TBookModify modify(book);
  modify.Action = gaDelete;
  modify.OnDeleting = [&](TEntry* entry) {
    // Still in the book when the tree lets go of it.
    EXPECT_GE(book.IndexOf(entry), 0);
    deleting.push_back(entry->Text[fiFirstName]);
  };
  modify.OnChanged = [](TEntry*) { ADD_FAILURE() << "a deletion changes no address"; };
  modify.Perform();
  std::sort(deleting.begin(), deleting.end());
  EXPECT_EQ(deleting, (std::vector<std::string>{"Bea", "Cy", "Dot"}));
  EXPECT_TRUE(modify.LockedKept);
  ASSERT_EQ(book.Count(), 1);
  EXPECT_EQ(book.GetEntry(0)->Text[fiFirstName], "Ann");
  EXPECT_EQ(book.QuickDial.Count(), 0) << "Dot's quick-dial item went with her";

  // No locked address among the marked ones: nothing to tell.
  book.GetEntry(0)->Locked = false;
  book.GetEntry(0)->ActionMark = ActionMarked;
  modify.Perform();
  EXPECT_FALSE(modify.LockedKept);
  EXPECT_EQ(book.Count(), 0);
}

TEST_F(BookModify, ChangesTellTheTreeOfEachMarkedAddressAndTheNoneCategoryIsTheFirst) {
  TEntryList book;
  FillBook(book);
  book.GetEntry(1)->CategoryID = CategoryIDOfName("Work");
  book.GetEntry(1)->ActionMark = ActionMarked;
  book.GetEntry(3)->ActionMark = ActionMarked;
  std::vector<std::string> changed;
  TBookModify modify(book);
  modify.Action = gaCategory;
  modify.CategoryID = CategoryIDOfName("None");
  modify.OnChanged = [&](TEntry* entry) { changed.push_back(entry->Text[fiFirstName]); };
  modify.Perform();
  EXPECT_EQ(modify.CategoryID, 0);
  EXPECT_EQ(changed, (std::vector<std::string>{"Bea", "Dot"}));
  EXPECT_EQ(book.GetEntry(1)->CategoryID, 0);
  EXPECT_EQ(CategoryIDOfName("Personal"), 1);

  // A mark the dialog did not set is not the user's check.
  book.GetEntry(0)->ActionMark = 1;
  changed.clear();
  modify.Perform();
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(modify.StatusText(), "Performed action [Change category] on 0 addresses");
}

}  // namespace
}  // namespace dialora
