#include <gtest/gtest.h>

#include "BirthdayTesting.h"

namespace {

// The set that tests/golden/make_golden.py writes out by hand: the five XML
// references, a name that holds the characters of "&lt;", blanks at both
// ends, open years, three persons on one day, an empty event, a Latin-1
// byte. Given unsorted, as the composer sorts.
void FillSmallSet(CBirthdayFile& file) {
  file.Version = "2.1 <beta>";
  file.FileVersion = "1";
  file.Author = "Jo & Co";
  file.Title = "Family 'n' friends";
  file.ShowLast = 7;
  file.ShowNext = 45;
  bdtest::AddPerson(file, "Tom & \"Jerry\" <Cat's>", "Friend", "3.7.1975");
  bdtest::AddPerson(file, "a&lt;b", "Colleague", "24.12.??");
  bdtest::AddPerson(file, "Open", "Wedding", "1.2.????");
  bdtest::AddPerson(file, " Anna ", "", "1.2.1980");
  bdtest::AddPerson(file, "B\xE4rbel", "Birthday", "01.02.1970");
}

std::string Golden(const char* name) { return bdtest::ReadBytes(bdtest::SourceFile(std::string("tests/golden/") + name)); }

// Composes, writes to disk as the program does, and returns the bytes.
std::string Written(CBirthdayFile& file, ComposeKind kind, bool selectedOnly = false) {
  file.ComposeText(selectedOnly, kind);
  const std::string path = bdtest::TempPath("written.out");
  EXPECT_TRUE(file.WriteText(path.c_str()));
  std::string bytes = bdtest::ReadBytes(path);
  std::remove(path.c_str());
  return bytes;
}

}  // namespace

TEST(ComposeTextTest, WritesTheOwnFormatByteForByte) {
  CBirthdayFile file;
  FillSmallSet(file);
  EXPECT_EQ(Written(file, ComposeKind::BirthdayFile), Golden("small.bdf"));
}

TEST(ComposeTextTest, WhatWasWrittenReadsBackAsTheSamePersons) {
  CBirthdayFile file;
  FillSmallSet(file);
  const std::string path = bdtest::TempPath("roundtrip.bdf");
  file.ComposeText(false, ComposeKind::BirthdayFile);
  ASSERT_TRUE(file.WriteText(path.c_str()));

  bdtest::ScopedNow now(2026, 6, 15);
  CBirthdayFile back;
  back.Path = path.c_str();
  CPromptScript script;
  back.LoadFile();
  EXPECT_TRUE(script.Requests().empty());
  ASSERT_EQ(back.LastIndex, file.LastIndex);
  file.CalcOccurrences();
  for (size_t i = 0; i <= static_cast<size_t>(file.LastIndex); ++i) {
    const CPerson& a = file.Persons[i];
    const CPerson& b = back.Persons[i];
    SCOPED_TRACE(a.Name.Str());
    EXPECT_EQ(b.Name, a.Name);
    EXPECT_EQ(b.Event, a.Event);
    EXPECT_EQ(b.DateText, a.DateText);
    EXPECT_EQ(b.Day, a.Day);
    EXPECT_EQ(b.Month, a.Month);
    // An open year is stored as "????" whatever number of marks it was
    // given with.
    EXPECT_EQ(b.YearText, a.YearText.Right(1) == "?" ? CString("????") : a.YearText);
    EXPECT_EQ(b.AgeNext, a.AgeNext);
    EXPECT_EQ(b.DaysUntil, a.DaysUntil);
    EXPECT_EQ(b.DaysSince, a.DaysSince);
  }
  EXPECT_EQ(back.Persons[0].Event, "Birthday");
  EXPECT_EQ(back.Persons[4].Name, "a&lt;b");
  EXPECT_EQ(back.Version, file.Version);
  EXPECT_EQ(back.Author, file.Author);
  EXPECT_EQ(back.Title, file.Title);
  EXPECT_EQ(back.Generator, "Nightloom Birthday Reminder");
  EXPECT_EQ(back.ShowLast, 7);
  EXPECT_EQ(back.ShowNext, 45);
  // Writing what was read gives the same bytes again, the filled-in event
  // aside.
  std::string again = Written(back, ComposeKind::BirthdayFile);
  const std::string filled = "<event>Birthday</event>";
  std::string golden = Golden("small.bdf");
  golden.replace(golden.find("<event></event>"), 15, filled);
  EXPECT_EQ(again, golden);
  std::remove(path.c_str());
}

// A person whose date a new read could not take back would stop that read
// at its place: no text the program writes holds one.
TEST(ComposeTextTest, APersonWithoutAReadableDateIsNotWritten) {
  const struct {
    const char* what;
    int day, month;
    const char* dateText;
  } cases[] = {
      {"no date at all", 0, 0, ""},
      {"a read stopped at it", 2, 1, ""},
      {"a date text that reads as another day", 24, 12, "01.02.1980"},
      {"a date text that does not read", 1, 2, "01.02"},
      {"a date text the escapes change", 1, 2, "01.02.19&8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CBirthdayFile file;
    bdtest::AddPerson(file, "Anna", "", "15.6.1980");
    CPerson* odd = file.AppendPerson();
    odd->Name = "odd";
    odd->Day = c.day;
    odd->Month = c.month;
    odd->DateText = c.dateText;
    bdtest::AddPerson(file, "Bert", "", "16.6.1980");
    for (ComposeKind kind : {ComposeKind::Html, ComposeKind::BirthdayFile}) {
      file.ComposeText(false, kind);
      EXPECT_EQ(file.Text.Find("odd"), -1);
    }
    CBirthdayFile back;
    CPromptScript script;
    back.ParseFile(file.Text);
    EXPECT_TRUE(script.Requests().empty());
    EXPECT_FALSE(back.ReadIncomplete);
    ASSERT_EQ(back.LastIndex, 1);
    EXPECT_EQ(back.Persons[0].Name, "Anna");
    EXPECT_EQ(back.Persons[1].Name, "Bert");
  }
}

TEST(ComposeTextTest, WritesTheHtmlPageInTheInterfaceLanguage) {
  const struct {
    unsigned ui;
    const char* golden;
  } cases[] = {{0x0409, "small_en.htm"}, {0x0407, "small_de.htm"}};
  for (const auto& c : cases) {
    bdtest::ScopedUILanguage ui(c.ui);
    CBirthdayFile file;
    FillSmallSet(file);
    EXPECT_EQ(Written(file, ComposeKind::Html), Golden(c.golden)) << c.golden;
  }
}

TEST(ComposeTextTest, HostileFieldsAreEscapedEverywhereInHtml) {
  const char* hostile = "\"><script>alert('x')</script>&amp;";
  for (unsigned ui : {0x0409u, 0x0407u}) {
    bdtest::ScopedUILanguage language(ui);
    CBirthdayFile file;
    file.Title = hostile;
    file.Author = hostile;
    file.Version = hostile;
    bdtest::AddPerson(file, hostile, hostile, "1.1.2000");
    file.ComposeText(false, ComposeKind::Html);
    const std::string& html = file.Text.Str();
    EXPECT_EQ(html.find("<script"), std::string::npos);
    const std::string escaped = EscapeXml(hostile).Str();
    EXPECT_NE(html.find("<meta name=\"author\" content=\"" + escaped + "\"/>"), std::string::npos);
    EXPECT_EQ(escaped, "&quot;&gt;&lt;script&gt;alert(&apos;x&apos;)&lt;/script&gt;&amp;amp;");
    size_t count = 0;
    for (size_t at = html.find(escaped); at != std::string::npos; at = html.find(escaped, at + 1)) ++count;
    EXPECT_EQ(count, 7u);  // title twice, author twice, version, name, event
    EXPECT_NE(html.find(ui == 0x0407 ? "<th>Ereignis</th>" : "<th>Event</th>"), std::string::npos);
  }
}

TEST(ComposeTextTest, WritesCsvWithTheSeparatorTheUserChose) {
  const struct {
    int answer;
    const char* golden;
  } cases[] = {{PromptAnswerOk, "small_comma.csv"}, {PromptAnswerCancel, "small_semicolon.csv"}};
  for (const auto& c : cases) {
    CBirthdayFile file;
    FillSmallSet(file);
    CPromptScript script({c.answer});
    EXPECT_EQ(Written(file, ComposeKind::Csv), Golden(c.golden)) << c.golden;
    ASSERT_EQ(script.Requests().size(), 1u);
    CString want;
    want.LoadString(152);
    EXPECT_EQ(script.Requests()[0].Text, want);
    EXPECT_EQ(script.Requests()[0].Caption, "TQ birthday reminder");
    EXPECT_EQ(script.Requests()[0].Style, PromptOkCancel | PromptIconQuestion);
    EXPECT_EQ(script.Requests()[0].Owner, PromptOwner::MainWindow);
  }
}

TEST(ComposeTextTest, TakesOnlyTheSelectedPersonsWhenAsked) {
  CBirthdayFile file;
  bdtest::AddPerson(file, "out", "", "1.1.2000");
  bdtest::AddPerson(file, "in", "", "2.1.2000").Selected = true;
  CPromptScript script({PromptAnswerOk});
  file.ComposeText(true, ComposeKind::Csv);
  EXPECT_EQ(file.Text, "\"Name\",\"Event\",\"Date\"\n\"in\",\"\",\"02.01.2000\"\n");
  file.ComposeText(false, ComposeKind::BirthdayFile);
  EXPECT_NE(file.Text.Find("<name>out</name>"), -1);
}

TEST(XmlEscapeTest, EscapedTextComesBackUnchanged) {
  for (const char* text : {"", "plain", "&<>\"'", "&amp;", "&lt;", "a&&b;", "&quot", "x&", "&#60;&nbsp;"}) {
    EXPECT_EQ(UnescapeXml(EscapeXml(text)), text) << text;
  }
  EXPECT_EQ(UnescapeXml("&amp;lt;"), "&lt;");
  EXPECT_EQ(UnescapeXml("&lt;&gt;&quot;&apos;&amp;"), "<>\"'&");
  EXPECT_EQ(UnescapeXml("&nbsp;&#60;&"), "&nbsp;&#60;&");
}
