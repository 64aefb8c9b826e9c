// The import of other formats: the choice by extension, the three line
// formats, the CSV reader and the CSV import with its options.
#include <gtest/gtest.h>

#include <filesystem>

#include "BirthdayFile.h"
#include "BirthdayTesting.h"
#include "CsvReader.h"

namespace {

struct Imported {
  bool result = false;
  CBirthdayFile file;
  std::vector<CPromptRequest> prompts;
};

Imported Import(const std::string& name, const std::string& contents) {
  const std::string path = bdtest::TempPath(name);
  bdtest::WriteBytes(path, contents);
  Imported out;
  CPromptScript script;
  out.file.ResetFile();
  out.result = out.file.ImportFile(path.c_str());
  out.prompts = script.Requests();
  std::remove(path.c_str());
  return out;
}

std::vector<std::vector<CString>> People(const CBirthdayFile& file) {
  std::vector<std::vector<CString>> people;
  for (int i = 0; i <= file.LastIndex; ++i) {
    const CPerson& p = file.Persons[static_cast<size_t>(i)];
    people.push_back({p.Name, p.Event, p.DateText, p.YearText});
  }
  return people;
}

TEST(BirthdayImportTest, TheExtensionChoosesTheReader) {
  const auto unknown = Import("list.xyz", "x");
  EXPECT_FALSE(unknown.result);
  ASSERT_EQ(unknown.prompts.size(), 1u);
  EXPECT_EQ(unknown.prompts[0].Text, "Don't know which type of file it is!");
  EXPECT_EQ(unknown.prompts[0].Owner, PromptOwner::MainWindow);

  const auto own = Import("own.BDF", "<birthdayfile><content><person><name>Anna</name><date>1.2.1980</date>"
                                     "</person></content></birthdayfile>");
  EXPECT_TRUE(own.result);
  EXPECT_EQ(People(own.file), (std::vector<std::vector<CString>>{{"Anna", "Birthday", "01.02.1980", "1980"}}));
}

// A file that does not open is said so, and its reader goes on with no
// text; a name whose only point lies in a folder has no extension; more
// than 500 persons bring one message and the first 500.
TEST(BirthdayImportTest, MissingFilesNamesWithoutExtensionAndTheLimit) {
  {
    CBirthdayFile file;
    CPromptScript script;
    const std::string missing = bdtest::TempPath("no_such.jdb");
    EXPECT_TRUE(file.ImportFile(missing.c_str()));
    EXPECT_EQ(file.LastIndex, -1);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].Text, "Can't open file\nFile:\n\n" + CString(missing.c_str()));
  }
  {
    CBirthdayFile file;
    CPromptScript script;
    const std::string folder = bdtest::TempPath("in.folder");
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/list";
    bdtest::WriteBytes(path, "12;24;Anna;1980\n");
    EXPECT_FALSE(file.ImportFile(path.c_str()));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].Text, "Don't know which type of file it is!");
    std::filesystem::remove_all(folder);
  }
  std::string many;
  for (int i = 0; i < 600; ++i) many += "1;2;P" + std::to_string(i) + ";1980\n";
  const auto full = Import("many.jdb", many);
  EXPECT_TRUE(full.result);
  EXPECT_EQ(full.file.LastIndex, kMaxPersons - 1);
  EXPECT_EQ(full.file.Persons[kMaxPersons - 1].Name, "P499");
  ASSERT_EQ(full.prompts.size(), 1u);
  EXPECT_EQ(full.prompts[0].Text, "There are too much persons defined.\nTQ birthday reminder can't open all.");
  // Lines too short for a date give no person and no harm.
  const auto shortLines = Import("short.dat", "[***CALENDAR***]\n01\n01.05\n[***CUSTOM***]\n24.12.1\nx\n");
  EXPECT_TRUE(shortLines.result);
  for (const auto& p : People(shortLines.file)) EXPECT_FALSE(p[2].IsEmpty()) << p[0].GetString();
}

TEST(BirthdayImportTest, ReadsTheLineFormatsOfOtherPrograms) {
  const auto jarig = Import("Birthdays.JDB", "!comment\n12;24;Anna;1980\n12;24;Anna\n 3;7;Bert;85 \n13;40;Bad;1990\n");
  EXPECT_TRUE(jarig.result);
  EXPECT_EQ(People(jarig.file), (std::vector<std::vector<CString>>{{"Anna", "Birthday", "24.12.1980", "1980"},
                                                                   {"Bert", "Birthday", "07.03.0085", "85"}}))
      << "a month of 13 is left out: saved, it would make the file unreadable";
  EXPECT_EQ(jarig.file.Author, "Jarig");
  EXPECT_EQ(jarig.file.Version.GetLength(), 10);

  const auto my = Import("my.txt", "BirthdayReminder:1.0\nAnna|24.12.1980|x|y\nBert|1.13.1980|x|y\nCarl|5.6.70|x\n");
  EXPECT_TRUE(my.result);
  EXPECT_EQ(People(my.file), (std::vector<std::vector<CString>>{{"Anna", "Birthday", "24.12.1980", "1980"}}));
  const auto notMine = Import("other.txt", "Something:1.0\nAnna|24.12.1980|x|y\n");
  EXPECT_FALSE(notMine.result);
  EXPECT_EQ(notMine.prompts.at(0).Text, "This file seems not to be a myBirthdayReminder file.\nNo data imported.");

  const auto anniversary =
      Import("cal.dat", "[***CALENDAR***]\n01.05.0000 Labour Day\n[***CUSTOM***]\n24.12.8888 Anna\n03.04.1970 Bert\n");
  EXPECT_TRUE(anniversary.result);
  EXPECT_EQ(People(anniversary.file),
            (std::vector<std::vector<CString>>{{"World", "Labour Day", "01.05.????", "????"},
                                               {"Anna", "Birthday", "24.12.????", "????"},
                                               {"Bert", "Birthday", "03.04.1970", "1970"}}));
  EXPECT_FALSE(Import("cal2.dat", "[***CUSTOM***]\n24.12.8888 Anna\n").result);
}

TEST(CsvReaderTest, SeparatorsQuotesAndFieldsOverSeveralLines) {
  CCsvReader reader;
  const struct {
    const char* line;
    char separator;
  } separators[] = {{"a,b;c,d", ','}, {"a;b;c,d", ';'}, {"a,b;c", '\t'}};
  for (const auto& c : separators) {
    reader.Lines = {c.line};
    EXPECT_EQ(reader.DetectSeparator(0), c.separator) << c.line;
  }
  reader.Lines = {"\"Smith, Anna\",\"say \"\"hi\"\" twice\",24.12.1980", "\"one", "two\",x", "last,"};
  ASSERT_TRUE(reader.Prepare());
  ASSERT_TRUE(reader.ReadFirst());
  EXPECT_EQ(reader.Fields, (std::vector<CString>{"Smith, Anna", "say \"hi\" twice", "24.12.1980"}));
  ASSERT_TRUE(reader.ReadNext());
  EXPECT_EQ(reader.Fields, (std::vector<CString>{"onetwo", "x"}));
  EXPECT_EQ(reader.CurrentLine, 2);
  ASSERT_TRUE(reader.ReadNext());
  EXPECT_EQ(reader.Fields, (std::vector<CString>{"last", ""}));
  EXPECT_FALSE(reader.ReadNext());
}

TEST(BirthdayImportTest, CsvTakesTheChosenColumnsAndDateOrder) {
  const struct {
    const char* format;
    const char* date;
    bool includeUndated;
    std::vector<std::vector<CString>> expected;
  } cases[] = {
      {"MM/DD/YYYY", "12/24/1980", false, {{"Anna Smith", "Birthday", "24.12.1980", "1980"}}},
      {"YYYY-MM-DD", "1980-12-24", false, {{"Anna Smith", "Birthday", "24.12.1980", "1980"}}},
      {"DD.MM.YYYY", "0.0.00", false, {}},
      {"DD.MM.YYYY", "0.0.00", true, {{"Anna Smith", "Birthday", "01.01.????", "????"}}},
      {"DD.MM.YYYY", "45.12.1980", false, {}},
  };
  for (const auto& c : cases) {
    CCsvImportOptions seen;
    const CsvOptionsAsker previous = SetCsvOptionsAsker([&](CCsvImportOptions& o) {
      seen = o;
      o.NameColumn1 = 0;
      o.NameColumn2 = 1;
      o.EventColumn = -1;
      o.FixedEvent = "Birthday";
      o.DateColumn = 2;
      o.DateFormat = c.format;
      o.IncludeUndated = c.includeUndated;
      return true;
    });
    // Without a header line, so that only the person's line is read.
    const auto csv = Import("list.csv", std::string("Anna;Smith;") + c.date + "\n");
    SetCsvOptionsAsker(previous);
    EXPECT_TRUE(csv.result) << c.format;
    EXPECT_EQ(People(csv.file), c.expected) << c.format << " " << c.date;
    EXPECT_EQ(seen.SourceLines.size(), 1u);
    EXPECT_EQ(csv.file.Title, "CSV data");
  }
  const auto empty = Import("empty.csv", "\n \n");
  EXPECT_FALSE(empty.result);
  EXPECT_EQ(empty.prompts.at(0).Text, "No CSV data found!");
  const CsvOptionsAsker previous = SetCsvOptionsAsker([](CCsvImportOptions&) { return false; });
  EXPECT_FALSE(Import("cancel.csv", "a;b\n").result) << "the options cancelled";
  SetCsvOptionsAsker(previous);
}

TEST(CsvReaderTest, AFieldLimitEndsTheRecordWithoutAMessage) {
  CCsvReader reader;
  std::string wide;
  for (int i = 0; i < 1200; ++i) wide += "x;";
  reader.Lines = {CString(wide.c_str()), "a;b"};
  ASSERT_TRUE(reader.Prepare());
  EXPECT_FALSE(reader.ReadRecord(0));
  EXPECT_LE(reader.Fields.size(), 1000u);
}

TEST(CsvReaderTest, TheDateColumnSuggestsItsFormat) {
  const struct {
    std::vector<CString> lines;
    std::vector<CString> entries;
    int selected;
    bool uncertain, noDates;
  } cases[] = {
      {{"Name;Date", "A;24.12.1980", "B;01.02.1975"}, {"DD.MM.YYYY"}, 0, false, false},
      {{"A;01.02.1975"}, {"DD.MM.YYYY", "MM.DD.YYYY"}, 0, true, false},
      {{"A;01/02/1975"}, {"DD/MM/YYYY", "MM/DD/YYYY"}, 1, true, false},
      // Nothing date-like: no order to offer, and nothing can be loaded.
      {{"A;Anna", "B;Bert"}, {}, -1, false, true},
      {{"A;19801224"}, {}, -1, false, true},
      {{"A;1975-02-01"}, {"YYYY-MM-DD", "YYYY-DD-MM"}, 0, true, false},
  };
  for (const auto& c : cases) {
    CCsvReader reader;
    reader.Lines = c.lines;
    const CDateFormatGuess guess = DetectDateFormat(reader, 1);
    EXPECT_EQ(guess.Entries, c.entries) << c.lines.back().GetString();
    EXPECT_EQ(guess.Selected, c.selected) << c.lines.back().GetString();
    EXPECT_EQ(guess.Uncertain, c.uncertain) << c.lines.back().GetString();
    EXPECT_EQ(guess.NoDates, c.noDates) << c.lines.back().GetString();
  }
}

}  // namespace
