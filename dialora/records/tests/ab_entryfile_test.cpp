// The address-book file: golden bytes, round trips, and a table of fixture
// files with the result code, key fields and warnings each must give.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "ab_entry.h"
#include "records_testing.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#endif

namespace dialora {
namespace {

using classlib::EncodeDate;
using classlib::EncodeTime;
using testing::ReadBytes;
using testing::WriteBytes;

const classlib::TDateTime FixedNow = EncodeDate(2026, 12, 27) + EncodeTime(13, 45, 7, 0);

class BookFile : public ::testing::Test {
 protected:
  testing::TFixedClock clock{FixedNow};
  testing::TMessageRecorder messages;
  testing::TScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEntry* FullEntry() {
  auto* e = new TEntry;
  for (int f = 0; f < TextFieldCount; ++f) e->Text[f] = "v" + FieldCodes[f] + " x";
  e->Memo.Add("first line");
  e->Memo.Add("  indented");
  e->Memo.Add("last = line");
  for (int i = 0; i < CustomFieldCount; ++i) e->Custom[i] = "custom " + std::to_string(i);
  e->CategoryID = 12;
  e->HasBirthday = true;
  e->Birthday = EncodeDate(1970, 2, 28);
  e->HasAnniversary = true;
  e->Anniversary = EncodeDate(2001, 12, 1);
  e->LinkedFile = "C:\\docs\\card.txt";
  e->QuickFields.Include(fiHomePhone);
  e->QuickFields.Include(fiURL);
  e->ExtraFlag = true;
  e->Checked = true;
  e->LinkName = "Second name";
  e->DisplayBy = 2;
  e->Locked = true;
  e->Bold = true;
  return e;
}

TEST_F(BookFile, OneEntryBookIsTheGoldenFile) {
  TEntryList book;
  auto* entry = new TEntry;
  entry->Text[fiFirstName] = "Ann";
  book.AddEntry(entry);
  const std::string name = folder.File("one.dlr");
  ASSERT_EQ(book.SaveToFile(name), 0);
  EXPECT_FALSE(book.IsModified);
  EXPECT_EQ(book.FileName, "");  // saving does not rename the book
  EXPECT_EQ(ReadBytes(name), ReadBytes(std::string(GOLDEN_DIR) + "/one_entry.dlr"));
  EXPECT_TRUE(messages.Texts.empty());
}

TEST_F(BookFile, FullEntrySurvivesWriteReadWrite) {
  TEntryList book;
  book.Comment = "My book";
  book.AreaCode = "030";
  book.EntryTally = 42;
  book.SetCustomFieldNames("Pet|Car|Boat|Shoe|Hat");
  book.AddEntry(FullEntry());
  auto* second = new TEntry;
  second->Text[fiCompany] = "Acme";
  book.AddEntry(second);
  const std::string first = folder.File("a.dlr"), again = folder.File("b.dlr");
  ASSERT_EQ(book.SaveToFile(first), 0);

  TEntryList read;
  ASSERT_EQ(read.LoadFromFile(first), 0);
  EXPECT_EQ(read.Warnings.Count(), 0);
  EXPECT_EQ(read.FileName, first);
  ASSERT_EQ(read.Count(), 2);
  const TEntry& e = *read.GetEntry(0);
  const TEntry& original = *book.GetEntry(0);
  EXPECT_EQ(e.Text, original.Text);
  EXPECT_EQ(e.Custom, original.Custom);
  ASSERT_EQ(e.Memo.Count(), 3);
  EXPECT_EQ(e.Memo[1], "  indented");
  EXPECT_EQ(e.CategoryID, 12);
  EXPECT_TRUE(e.HasBirthday);
  EXPECT_EQ(e.Birthday, original.Birthday);
  EXPECT_EQ(e.Anniversary, original.Anniversary);
  EXPECT_EQ(e.LinkedFile, original.LinkedFile);
  EXPECT_EQ(e.QuickFields, original.QuickFields);
  EXPECT_TRUE(e.ExtraFlag && e.Checked && e.Locked && e.Bold);
  EXPECT_EQ(e.LinkName, "Second name");
  EXPECT_EQ(e.DisplayBy, 2);
  EXPECT_EQ(read.Comment, "My book");
  EXPECT_EQ(read.AreaCode, "030");
  EXPECT_EQ(read.EntryTally, 42);
  EXPECT_EQ(read.CustomFieldNames[4], "Hat");
  EXPECT_EQ(read.Created, FixedNow);
  ASSERT_EQ(read.QuickDial.Count(), 1);
  ASSERT_EQ(read.QuickEmail.Count(), 1);
  EXPECT_EQ(read.QuickEmail.GetItem(0)->Entry, read.GetEntry(0));

  ASSERT_EQ(read.SaveToFile(again), 0);
  EXPECT_EQ(ReadBytes(again), ReadBytes(first));
}

TEST_F(BookFile, EmptyBookAndMemoLines) {
  TEntryList book;
  const std::string name = folder.File("empty.dlr");
  ASSERT_EQ(book.SaveToFile(name), 0);
  const std::string bytes = ReadBytes(name);
  EXPECT_EQ(bytes.substr(bytes.size() - 9), "#&0\r\n%%\r\n");
  EXPECT_NE(bytes.find("#*0\r\n"), std::string::npos);

  auto* entry = new TEntry;
  entry->Memo.Add("one");
  entry->Memo.Add("");
  entry->Memo.Add("three");
  book.AddEntry(entry);
  ASSERT_EQ(book.SaveToFile(name), 0);
  EXPECT_NE(ReadBytes(name).find("ME=one\r\nME=\r\nME=three\r\n"), std::string::npos);
  TEntryList read;
  ASSERT_EQ(read.LoadFromFile(name), 0);
  ASSERT_EQ(read.GetEntry(0)->Memo.Count(), 2);
  EXPECT_EQ(read.GetEntry(0)->Memo[1], "three");
}

// No value can carry a line break into the file: it would start a line of
// its own, forge keys, or end the book early with "%%".
TEST_F(BookFile, LineBreaksInValuesCannotInjectLines) {
  TEntryList book;
  book.Comment = "two\r\nlines";
  book.SetCustomFieldNames("Pet|Car");
  book.CustomFieldNames[2] = "x\n#*99";
  auto* entry = new TEntry;
  entry->Text[fiFirstName] = "Eve\r\n%%\r\nNF=Mallory";
  entry->Text[fiNote] = "a\r\rb\n\nc";
  entry->LinkName = "l\ri";
  entry->Memo.Add("memo\r\nXZ=1");
  book.AddEntry(entry);
  auto* after = new TEntry;
  after->Text[fiFirstName] = "Bob";
  book.AddEntry(after);
  const std::string name = folder.File("inject.dlr");
  ASSERT_EQ(book.SaveToFile(name), 0);
  const std::string bytes = ReadBytes(name);
  EXPECT_NE(bytes.find("\r\nNF=Eve %% NF=Mallory\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nNO=a b c\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n#?two lines\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nME=memo\r\nME=XZ=1\r\n"), std::string::npos);

  TEntryList read;
  ASSERT_EQ(read.LoadFromFile(name), 0);
  EXPECT_EQ(read.Warnings.Count(), 0);
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.GetEntry(1)->Text[fiFirstName], "Bob");
  EXPECT_FALSE(read.GetEntry(0)->Locked);
  EXPECT_EQ(read.GetEntry(0)->LinkName, "l i");
  EXPECT_EQ(read.CustomFieldNames[2], "x #*99");
}

TEST_F(BookFile, CustomFieldNamesWithQuotesAndBarsReadBack) {
  TEntryList book;
  book.CustomFieldNames = {"Size|Colour", "The \"best\"", "\"", "plain", ""};
  const std::string name = folder.File("names.dlr");
  ASSERT_EQ(book.SaveToFile(name), 0);
  EXPECT_NE(ReadBytes(name).find("\r\n#F\"Size|Colour\"|\"The \"\"best\"\"\"|\"\"\"\"|plain|\r\n"),
            std::string::npos);
  TEntryList read;
  ASSERT_EQ(read.LoadFromFile(name), 0);
  EXPECT_EQ(read.CustomFieldNames, book.CustomFieldNames);
}

TEST_F(BookFile, WritesNothingForReadOnlyEncryptedOrNamelessBooks) {
  const std::string name = folder.File("kept.dlr");
  WriteBytes(name, "old bytes");
  TEntryList book;
  book.ReadOnly = true;
  try {
    book.SaveToFile(name);
    ADD_FAILURE() << "no exception";
  } catch (const classlib::Exception& e) {
    EXPECT_EQ(e.Message, "Cannot save: address book is read-only.");
  }
  book.ReadOnly = false;
  book.SetEncrypted(true);
  EXPECT_EQ(book.SaveToFile(name), -1);
  EXPECT_EQ(book.SaveEncrypted(), -1);
  EXPECT_EQ(ReadBytes(name), "old bytes");
  TEntryList nameless;
  EXPECT_EQ(nameless.SaveToFile(), -1);
  EXPECT_TRUE(messages.Texts.empty());
}

TEST_F(BookFile, UncreatableFileReportsOne) {
  TEntryList book;
  const std::string name = folder.File("missing") + "/sub/book.dlr";
  EXPECT_EQ(book.SaveToFile(name), 1);
  ASSERT_EQ(messages.Texts.size(), 1u);
  EXPECT_EQ(messages.Texts[0].rfind("Error saving address book (1) " + name + "\r", 0), 0u)
      << messages.Texts[0];
  EXPECT_GT(messages.Texts[0].size(), ("Error saving address book (1) " + name + "\r").size());
}

// A book written whole that cannot take its name (a folder stands there)
// reports the file as not created, and leaves nothing of its own behind.
TEST_F(BookFile, AFailedReplaceReportsOneAndKeepsWhatStood) {
  const std::string name = folder.File("taken.dlr");
  std::filesystem::create_directories(std::filesystem::path(name) / "inside");
  TEntryList book;
  book.AddEntry(FullEntry());
  EXPECT_EQ(book.SaveToFile(name), 1);
  ASSERT_EQ(messages.Texts.size(), 1u);
  EXPECT_EQ(messages.Texts[0].rfind("Error saving address book (1) " + name + "\r", 0), 0u)
      << messages.Texts[0];
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(name) / "inside"));
  EXPECT_FALSE(classlib::FileExists(name + ".~tmp"));
  EXPECT_TRUE(book.IsModified);
}

#ifndef _WIN32
// A write that fails half-way (here: the file-size limit) reports 2 and leaves
// the old book as it was, with no partial file beside it.
TEST_F(BookFile, FailedWriteLeavesTheOldBookWhole) {
  const std::string name = folder.File("big.dlr");
  WriteBytes(name, "old book");
  TEntryList book;
  for (int i = 0; i < 2000; ++i) book.AddEntry(FullEntry());
  signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 100000;
  setrlimit(RLIMIT_FSIZE, &small);
  const int result = book.SaveToFile(name);
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(result, 2);
  ASSERT_EQ(messages.Texts.size(), 1u);
  EXPECT_EQ(messages.Texts[0].rfind("Error saving address book (2) " + name + "\r", 0), 0u);
  EXPECT_EQ(ReadBytes(name), "old book");
  EXPECT_TRUE(book.IsModified);
  int files = 0;
  for ([[maybe_unused]] auto& f : std::filesystem::directory_iterator(folder.Path())) ++files;
  EXPECT_EQ(files, 1);
}
#endif

// --- Fixtures ------------------------------------------------------------------

struct Fixture {
  const char* name;
  std::string bytes;  // empty name below means "no file at all"
  int result;
  std::vector<std::string> warnings;  // "{file}" stands for the file's name
  std::function<void(const TEntryList&)> check;
  TMessageAnswer answer = TMessageAnswer::No;
  std::vector<std::string> messages = {};
};

const std::string Header = "#!DLRAB 1.1\r\n# This is an automatically generated file. Do not edit!\r\n";
const std::string OneEntry = "%\r\nNF=Ann\r\nCA=0\r\n%%\r\n";
const std::string FormatLines[2] = {"ShortDateFormat on Open : \"dd-MM-yyyy\"",
                                    "LongDateFormat on Open  : \"d MMMM yyyy\""};
const std::string NewerMinorQuestion =
    "This file was created with a version of Dialora newer than the version you are using. "
    "The file can be opened, but some information can be lost or incorrectly interpreted. As a "
    "safety measure, the file should be opened in Read-Only mode. Would you like to open the "
    "file as Read-Only?";
const std::string BadHeader = "Not a valid Dialora address book: Incorrect file header.";

std::string Loading(const std::string& why) { return "Error loading address book (3) {file}\r" + why; }

std::vector<Fixture> Fixtures() {
  auto ann = [](const TEntryList& b) {
    ASSERT_EQ(b.Count(), 1);
    EXPECT_EQ(b.GetEntry(0)->Text[fiFirstName], "Ann");
  };
  auto none = [](const TEntryList& b) { EXPECT_EQ(b.Count(), 0); };
  return {
      {"version 1.1", Header + "#*1\r\n" + OneEntry, 0, {},
       [&](const TEntryList& b) { ann(b); EXPECT_FALSE(b.ReadOnly); }},
      {"older magic in line 0, version 1.0", "#!DLRPK 1.0\r\n#@NFNL\r\n#*1\r\n" + OneEntry, 0, {},
       [&](const TEntryList& b) { ann(b); EXPECT_EQ(b.FieldOrder, "NFNLC0C1C2C3C4"); }},
      {"older magic in line 1", "Dialora book\r\n#!DLRPK 1.1\r\n#@NFNL\r\n#*1\r\n" + OneEntry, 0,
       {}, [&](const TEntryList& b) { ann(b); EXPECT_EQ(b.FieldOrder, "NFNL"); }},
      {"newer minor, answered Yes", "#!DLRAB 1.2\r\n#*1\r\n" + OneEntry, 0, {},
       [&](const TEntryList& b) { ann(b); EXPECT_TRUE(b.ReadOnly); }, TMessageAnswer::Yes,
       {NewerMinorQuestion}},
      {"newer minor, answered No", "#!DLRAB 1.2\r\n#*1\r\n" + OneEntry, 0, {},
       [&](const TEntryList& b) { ann(b); EXPECT_FALSE(b.ReadOnly); }, TMessageAnswer::No,
       {NewerMinorQuestion}},
      {"newer minor, cancelled", "#!DLRAB 1.9\r\n#*1\r\n" + OneEntry, -5, {}, none,
       TMessageAnswer::Cancel, {NewerMinorQuestion}},
      {"newer major", "#!DLRAB 2.0\r\n" + OneEntry, 2, {}, none, TMessageAnswer::No,
       {Loading("This file was created with a version of Dialora later than the version you are "
                "using. Expected version ID: \"1.1\" This file version ID: \"2.0\"  You need the "
                "latest version of Dialora to open this file.")}},
      {"major that is no digit", "#!DLRAB x.1\r\n" + OneEntry, 2, {}, none, TMessageAnswer::No,
       {Loading("This file was created with a version of Dialora later than the version you are "
                "using. Expected version ID: \"1.1\" This file version ID: \"x.1\"  You need the "
                "latest version of Dialora to open this file.")}},
      {"no magic", "#!ADDRESS 1.1\r\n" + OneEntry, 2, {}, none, TMessageAnswer::No,
       {Loading(BadHeader)}},
      {"short version text", "#!DLRAB 1\r\n" + OneEntry, 2, {}, none, TMessageAnswer::No,
       {Loading(BadHeader)}},
      {"magic word at the end of the line", "#!DLRAB", 2, {}, none, TMessageAnswer::No,
       {Loading(BadHeader)}},
      {"empty file", "", 2, {}, none, TMessageAnswer::No, {Loading("File is empty.")}},
      {"missing file", "<none>", -1, {}, none, TMessageAnswer::No,
       {"Error opening address book file (1): \r{file}\rFile not found."}},
      {"bad values",
       Header + "#Cyesterday\r\n#*2\r\n#&-4\r\n"
                "%\r\nNF=Ann\r\nBI=31-02-2000\r\nAN=01-13-2000\r\nCA=x\r\n"
                "%\r\nNF=Bob\r\nCA=-3\r\nXB=7\r\nBI=29-02-2000\r\nCA=99999999999\r\n%%\r\n",
       0,
       {"7 WARNINGS generated while loading {file}",
        "(1 ) Cannot convert \"yesterday\" to DateTime",
        "(2 ) Cannot convert \"31-02-2000\" to DateTime (Birthdate)",
        "(3 ) Cannot convert \"01-13-2000\" to DateTime (Anniversary)",
        "(4 ) Cannot convert \"x\" to Integer", "(5 ) Cannot convert \"99999999999\" to Integer",
        FormatLines[0], FormatLines[1]},
       [](const TEntryList& b) {
         ASSERT_EQ(b.Count(), 2);
         EXPECT_EQ(b.Created, FixedNow);  // now, for the bad stamp
         EXPECT_EQ(b.EntryTally, 2);      // negative tally reads as 0, then the count
         EXPECT_FALSE(b.GetEntry(0)->HasBirthday);
         EXPECT_FALSE(b.GetEntry(0)->HasAnniversary);
         EXPECT_EQ(b.GetEntry(0)->CategoryID, 0);
         EXPECT_EQ(b.GetEntry(1)->CategoryID, 0);
         EXPECT_EQ(b.GetEntry(1)->DisplayBy, 0);
         EXPECT_TRUE(b.GetEntry(1)->HasBirthday);
         EXPECT_EQ(b.GetEntry(1)->Birthday, EncodeDate(2000, 2, 29));
       }},
      {"bad entry count", Header + "#*many\r\n" + OneEntry, 0,
       {"4 WARNINGS generated while loading {file}", "(1 ) Cannot convert \"many\" to Integer",
        FormatLines[0], FormatLines[1],
        "Possible error while loading the file:\rGot 1 entries for 0 expected."},
       ann},
      {"case of codes and header keys",
       Header + "#c01-02-2003 04:05:06\r\n#m 02-02-2003 00:00:00 \r\n#*1\r\n"
                "%\r\nNF=Ann\r\nnf=Bob\r\nXb=2\r\nXB=-1\r\nNL=\r\n%%\r\n",
       0, {},
       [](const TEntryList& b) {
         ASSERT_EQ(b.Count(), 1);
         EXPECT_EQ(b.Created, EncodeDate(2003, 2, 1) + EncodeTime(4, 5, 6, 0));
         EXPECT_EQ(b.Modified, EncodeDate(2003, 2, 2));
         EXPECT_EQ(b.GetEntry(0)->Text[fiFirstName], "Ann");
         EXPECT_EQ(b.GetEntry(0)->DisplayBy, 0);
       }},
      {"lines after the end", Header + "#*1\r\n" + OneEntry + "%\r\nNF=Late\r\n%%\r\n", 0, {}, ann},
      {"missing end mark",
       Header + "#*2\r\n%\r\nNF=Ann\r\n%\r\nNF=Lost\r\n", 0,
       {"1 WARNINGS generated while loading {file}",
        "Possible error while loading the file:\rGot 1 entries for 2 expected."},
       ann},
      {"missing entry count", Header + OneEntry, 0,
       {"1 WARNINGS generated while loading {file}",
        "Possible error while loading the file:\rGot 1 entries for 0 expected."},
       ann},
      {"lines in odd places",
       Header + "NF=Nobody\r\n#\r\n#C\r\n\r\n#*1\r\n%\r\n#?late comment\r\nNF=Ann\r\nX=1\r\n"
                "ME=\r\nME=kept\r\n%%\r\n",
       0, {},
       [](const TEntryList& b) {
         ASSERT_EQ(b.Count(), 1);
         EXPECT_EQ(b.Comment, "");
         EXPECT_EQ(b.GetEntry(0)->Text[fiFirstName], "Ann");
         ASSERT_EQ(b.GetEntry(0)->Memo.Count(), 1);
       }},
      {"LF and CR line breaks", "#!DLRAB 1.1\n#*1\r%\nNF=Ann\rCA=0\n%%", 0, {}, ann},
      {"unknown quick field", Header + "#*1\r\n%\r\nNF=Ann\r\nXQ=HPZZ\r\n%%\r\n", 2, {}, none,
       TMessageAnswer::No, {Loading("Invalid field ID: ZZ")}},
      {"quick field of another kind", Header + "#*1\r\n%\r\nNF=Ann\r\nHP=1\r\nXQ=HPNF\r\n%%\r\n",
       0, {},
       [](const TEntryList& b) {
         ASSERT_EQ(b.QuickDial.Count(), 1);
         EXPECT_FALSE(b.GetEntry(0)->QuickFields.Contains(fiFirstName));
       }},
  };
}

std::string Named(std::string text, const std::string& file) {
  for (std::size_t at; (at = text.find("{file}")) != std::string::npos;) text.replace(at, 6, file);
  return text;
}

TEST_F(BookFile, FixtureTable) {
  int n = 0;
  for (const Fixture& f : Fixtures()) {
    SCOPED_TRACE(f.name);
    const std::string name = folder.File("fixture" + std::to_string(++n) + ".dlr");
    if (f.bytes != "<none>") WriteBytes(name, f.bytes);
    messages.Texts.clear();
    messages.Answer = f.answer;
    TEntryList book;
    book.IsModified = true;
    EXPECT_EQ(book.LoadFromFile(name), f.result);
    EXPECT_FALSE(book.IsModified);
    std::vector<std::string> warnings;
    for (int i = 0; i < book.Warnings.Count(); ++i) warnings.push_back(book.Warnings[i]);
    std::vector<std::string> expected;
    for (const auto& w : f.warnings) expected.push_back(Named(w, name));
    EXPECT_EQ(warnings, expected);
    std::vector<std::string> expectedMessages;
    for (const auto& m : f.messages) expectedMessages.push_back(Named(m, name));
    EXPECT_EQ(messages.Texts, expectedMessages);
    f.check(book);
  }
}

TEST_F(BookFile, FailedLoadKeepsTheUsersDateFormats) {
  const classlib::TFormatSettings before = classlib::FormatSettings;
  for (const Fixture& f : Fixtures()) {
    const std::string name = folder.File("formats.dlr");
    WriteBytes(name, f.bytes);
    messages.Answer = f.answer;
    TEntryList book;
    book.LoadFromFile(name);
    EXPECT_EQ(classlib::FormatSettings.ShortDateFormat, before.ShortDateFormat) << f.name;
    EXPECT_EQ(classlib::FormatSettings.LongDateFormat, before.LongDateFormat) << f.name;
    EXPECT_EQ(classlib::FormatSettings.LongTimeFormat, before.LongTimeFormat) << f.name;
    EXPECT_EQ(classlib::FormatSettings.DateSeparator, before.DateSeparator) << f.name;
    EXPECT_EQ(classlib::FormatSettings.TimeSeparator, before.TimeSeparator) << f.name;
  }
}

TEST_F(BookFile, LoadFromBytesNamesTheBook) {
  TEntryList book;
  ASSERT_EQ(book.LoadFromBytes(Header + "#*1\r\n" + OneEntry, "mem.dlr"), 0);
  EXPECT_EQ(book.FileName, "mem.dlr");
  EXPECT_EQ(book.Count(), 1);
}

// The texts of a read entry stay right however they are used after the read:
// edited, copied to an entry of their own, held while others change, and
// after the book that read them has read another file.
TEST_F(BookFile, ReadTextsOutliveTheBytesTheyWereReadFrom) {
  std::string bytes = Header + "#*2\r\n%\r\nNF=Ann\r\nNL=Lee\r\nAF=C:\\a.txt\r\nXL=Nan\r\nC0=one\r\nCA=0\r\n"
                      "%\r\nNF=Bob\r\nCA=0\r\n%%\r\n";
  auto book = std::make_unique<TEntryList>();
  ASSERT_EQ(book->LoadFromBytes(bytes, "mem.dlr"), 0);
  bytes.assign(bytes.size(), 'x');  // the caller's bytes are not the book's
  TEntry* ann = book->GetEntry(0);
  const std::string& last = ann->Text[fiLastName];
  ann->Text[fiFirstName] = "Anna";
  ann->Text[fiCompany] += "Acme";
  EXPECT_EQ(last, "Lee");
  EXPECT_EQ(ann->GetRealName(), "Anna Lee");
  EXPECT_TRUE(ann->Text[fiNickname].empty());

  TEntry copy;
  copy.Assign(ann);
  copy.LinkName = ann->LinkName;
  book->DeleteEntry(1);
  ASSERT_EQ(book->LoadFromBytes(Header + "#*1\r\n" + OneEntry, "other.dlr"), 0);
  book.reset();
  EXPECT_EQ(copy.Text[fiFirstName], "Anna");
  EXPECT_EQ(copy.Text[fiLastName], "Lee");
  EXPECT_EQ(copy.Text[fiCompany], "Acme");
  EXPECT_EQ(copy.Custom[0], "one");
  EXPECT_EQ(copy.LinkedFile, "C:\\a.txt");
  EXPECT_EQ(copy.LinkName, "Nan");

  // Written back, an edited read entry gives its new text and the rest as read.
  TEntryList again;
  ASSERT_EQ(again.LoadFromBytes(Header + "#*1\r\n%\r\nNF=Ann\r\nNL=Lee\r\nCA=0\r\n%%\r\n", "mem.dlr"), 0);
  again.GetEntry(0)->Text[fiLastName] = "Long enough not to fit in a short string";
  const std::string name = folder.File("edited.dlr");
  ASSERT_EQ(again.SaveToFile(name), 0);
  const std::string written = ReadBytes(name);
  EXPECT_NE(written.find("\r\nNF=Ann\r\nNL=Long enough not to fit in a short string\r\n"), std::string::npos);
}


// CR LF, LF and CR each end a line, in any mix; a last line needs none.
TEST_F(BookFile, EveryKindOfLineEndReadsTheSameBook) {
  const std::string lines[] = {"#!DLRAB 1.1", "#*2", "%", "NF=Ann", "NL=Lee", "ME=one", "ME=two", "CA=0",
                               "%", "NF=Bob", "CA=0", "%%"};
  const struct {
    const char* name;
    std::function<std::string(int)> end;  // the break after line i
  } cases[] = {
      {"CR LF", [](int) { return std::string("\r\n"); }},
      {"LF", [](int) { return std::string("\n"); }},
      {"CR", [](int) { return std::string("\r"); }},
      {"mixed", [](int i) { return std::string(i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r"); }},
      {"LF CR, blank lines between", [](int) { return std::string("\n\r"); }},
  };
  for (const auto& c : cases) {
    std::string bytes;
    for (int i = 0; i < int(std::size(lines)); ++i) bytes += lines[i] + (i + 1 < int(std::size(lines)) ? c.end(i) : "");
    TEntryList book;
    ASSERT_EQ(book.LoadFromBytes(bytes, "mem.dlr"), 0) << c.name;
    ASSERT_EQ(book.Count(), 2) << c.name;
    EXPECT_EQ(book.GetEntry(0)->Text[fiFirstName], "Ann") << c.name;
    EXPECT_EQ(book.GetEntry(0)->Text[fiLastName], "Lee") << c.name;
    EXPECT_EQ(book.GetEntry(0)->Memo.Count(), 2) << c.name;
    EXPECT_EQ(book.GetEntry(0)->Memo[0], "one") << c.name;
    EXPECT_EQ(book.GetEntry(1)->Text[fiFirstName], "Bob") << c.name;
    EXPECT_EQ(book.Warnings.Count(), 0) << c.name;
  }
}

// A text's string, once asked for, is the one every later assignment writes:
// a reference to it reads what the field holds, as a string member would.
TEST_F(BookFile, AReadTextsStringFollowsItsField) {
  TEntryList book;
  ASSERT_EQ(book.LoadFromBytes(Header + "#*1\r\n%\r\nNF=Annabel\r\nCA=0\r\n%%\r\n", "mem.dlr"), 0);
  TFieldText& first = book.GetEntry(0)->Text[fiFirstName];
  const std::string& held = first;
  EXPECT_EQ(held, "Annabel");
  first = std::string_view(held).substr(0, 4);  // a part of itself
  EXPECT_EQ(held, "Anna");
  first = std::string("Bea");
  first += " Lee";
  EXPECT_EQ(held, "Bea Lee");
  first.clear();
  EXPECT_TRUE(held.empty());
  EXPECT_TRUE(first.empty());
  TFieldText copy = first;
  copy = "x";
  EXPECT_EQ(first.View(), "");
  EXPECT_EQ(copy.View(), "x");
}

}  // namespace
}  // namespace dialora
