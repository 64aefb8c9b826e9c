#include <gtest/gtest.h>

#include "BirthdayTesting.h"

namespace {

std::string Person(const std::string& name, const std::string& date, const std::string& event = "Birthday") {
  return "<person><name>" + name + "</name><event>" + event + "</event><date>" + date + "</date></person>";
}

std::string Doc(const std::string& content, const std::string& extra = "") {
  return "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\n<birthdayfile><version>v</version>" + extra +
         "<content>" + content + "</content></birthdayfile>";
}

struct Parsed {
  CBirthdayFile file;
  std::vector<CPromptRequest> prompts;
};

std::unique_ptr<Parsed> Parse(const std::string& text) {
  bdtest::ScopedNow now(2026, 6, 15);
  auto out = std::make_unique<Parsed>();
  CPromptScript script;
  out->file.ParseFile(CString(text));
  out->prompts = script.Requests();
  return out;
}

std::string ManyPersons(int n) {
  std::string content;
  for (int i = 0; i < n; ++i) content += Person("p" + std::to_string(i), "1.1.2000");
  return content;
}

}  // namespace

TEST(ParseFileTest, AFileWithoutABirthdayElementGivesNoPersonsAndNoMessage) {
  for (const std::string& text : {std::string(), std::string("  \t "),
                                 std::string("<other><person><name>x</name></person>"
                                             "<settings><shownext>5</shownext></settings></other>"),
                                 std::string("plain text"), std::string("<birthdayfile/>")}) {
    SCOPED_TRACE(text);
    auto p = Parse(text);
    EXPECT_EQ(p->file.LastIndex, -1);
    EXPECT_EQ(p->file.ShowNext, 30);
    EXPECT_EQ(p->file.ShowLast, 10);
    EXPECT_TRUE(p->prompts.empty());
  }
}

TEST(ParseFileTest, ReadsPersonsFileInformationAndSettings) {
  auto p = Parse(Doc(Person(" Anna ", "1.2.1980", "Wedding") + Person("Ben", "24.12.??"),
                     "<fileversion>1.0</fileversion><author>A &amp; B</author><title>T</title>"
                     "<generator>G</generator><settings><shownext>0</shownext><showlast>365</showlast>"
                     "<alwaysontop>1</alwaysontop><magnetborder>1</magnetborder></settings>"));
  const CBirthdayFile& f = p->file;
  ASSERT_EQ(f.LastIndex, 1);
  EXPECT_EQ(f.Persons[0].Name, " Anna ");
  EXPECT_EQ(f.Persons[0].Event, "Wedding");
  EXPECT_EQ(f.Persons[0].DateText, "01.02.1980");
  EXPECT_EQ(f.Persons[1].YearText, "??");
  EXPECT_EQ(f.Persons[1].DateText, "24.12.????");
  EXPECT_EQ(f.Persons[1].AgeNext, 1);
  EXPECT_EQ(f.Persons[1].DaysUntil, 192);
  EXPECT_EQ(f.Version, "v");
  EXPECT_EQ(f.FileVersion, "1.0");
  EXPECT_EQ(f.Author, "A & B");
  EXPECT_EQ(f.Title, "T");
  EXPECT_EQ(f.Generator, "G");
  EXPECT_EQ(f.ShowNext, 0);
  EXPECT_EQ(f.ShowLast, 365);
  EXPECT_TRUE(f.AlwaysOnTop);
  EXPECT_TRUE(f.MagnetBorder);
  EXPECT_TRUE(p->prompts.empty());
  EXPECT_FALSE(f.ReadIncomplete);
}

TEST(ParseFileTest, SettingsOutOfRangeLeaveTheMembersAlone) {
  auto p = Parse(Doc("", "<settings><shownext>400</shownext><showlast>-1</showlast>"
                         "<alwaysontop>2</alwaysontop><magnetborder>x</magnetborder></settings>"));
  EXPECT_EQ(p->file.ShowNext, 30);
  EXPECT_EQ(p->file.ShowLast, 10);
  EXPECT_FALSE(p->file.AlwaysOnTop);
  // A text without a number reads as 0, which is in range.
  EXPECT_FALSE(p->file.MagnetBorder);
  auto q = Parse(Doc("", "<settings><shownext> 12 days</shownext><showlast>99999999999</showlast></settings>"));
  EXPECT_EQ(q->file.ShowNext, 12);
  EXPECT_EQ(q->file.ShowLast, 10);
}

TEST(ParseFileTest, SelfClosingAndUnknownTagsSetNothing) {
  auto p = Parse(Doc("<person><name>A</name><event/><date>1.1.2000</date></person>"
                     "<person id=\"7\"><Name>x</Name><name>B</name><event /><unknown>u</unknown>"
                     "<date>2.2.2000</date></person><person/><other><name>z</name></other>",
                     "<unknown><version>w</version></unknown>"));
  const CBirthdayFile& f = p->file;
  ASSERT_EQ(f.LastIndex, 1);
  EXPECT_EQ(f.Persons[0].Event, "Birthday");
  EXPECT_EQ(f.Persons[1].Name, "B");
  EXPECT_EQ(f.Persons[1].Event, "Birthday");
  // The version inside the unknown element is still a tag of the file.
  EXPECT_EQ(f.Version, "w");
}

TEST(ParseFileTest, KeepsLatin1BytesAndEscapedReferences) {
  auto p = Parse(Doc(Person("J\xFCrgen \xA9\x80\xFF", "1.1.2000") + Person("a&amp;lt;b &quot;x&apos;", "2.1.2000")));
  EXPECT_EQ(p->file.Persons[0].Name, "J\xFCrgen \xA9\x80\xFF");
  EXPECT_EQ(p->file.Persons[1].Name, "a&lt;b \"x'");
}

TEST(ParseFileTest, ASecondBirthdayElementAddsItsPersons) {
  auto p = Parse(Doc(Person("A", "1.1.2000")) + Doc(Person("B", "2.1.2000"), "<title>second</title>"));
  ASSERT_EQ(p->file.LastIndex, 1);
  EXPECT_EQ(p->file.Persons[1].Name, "B");
  EXPECT_EQ(p->file.Title, "second");
  EXPECT_FALSE(p->file.ReadIncomplete);
}

// A value is taken once, up to its closing tag: tags inside it are text.
// Reading stays linear however the tags nest.
TEST(ParseFileTest, TagsInsideAValueAreText) {
  std::string nested;
  for (int i = 0; i < 100000; ++i) nested += "<name>1.1.1 <date>1.1.1 ";
  auto p = Parse(Doc("<person><name>" + nested + "</name><date>1.1.1 " + nested + "</date></person>" + Person("B", "1.1.2000")));
  ASSERT_EQ(p->file.LastIndex, 1);
  EXPECT_EQ(p->file.Persons[0].Name.GetLength(), static_cast<int>(nested.size()));
  EXPECT_EQ(p->file.Persons[0].Day, 1);
  EXPECT_EQ(p->file.Persons[1].Name, "B");
  EXPECT_FALSE(p->file.ReadIncomplete);
}

TEST(ParseFileTest, ATruncatedFileKeepsWhatWasReadAndIsNotWritable) {
  const std::string whole = Doc(Person("A", "1.1.2000") + Person("B", "2.1.2000"));
  const std::string cut = whole.substr(0, whole.find("<date>2.1"));
  auto p = Parse(cut);
  ASSERT_EQ(p->file.LastIndex, 1);
  EXPECT_EQ(p->file.Persons[0].DaysUntil, 200);
  EXPECT_EQ(p->file.Persons[1].Name, "B");
  EXPECT_EQ(p->file.Persons[1].DaysUntil, kNoOccurrence);
  EXPECT_TRUE(p->prompts.empty());
  EXPECT_TRUE(p->file.ReadIncomplete);
  // Every cut of a file is read without harm.
  for (size_t n = 0; n < whole.size(); ++n) Parse(whole.substr(0, n));
}

TEST(ParseFileTest, AValueWithoutClosingTagEndsTheScanQuietly) {
  auto p = Parse("<birthdayfile><content><person><name>A</name><date>1.1.2000</date></person>"
                 "<person><name>B");
  EXPECT_EQ(p->file.LastIndex, 1);
  EXPECT_TRUE(p->file.ScanEnded);
  EXPECT_TRUE(p->prompts.empty());
}

TEST(ParseFileTest, The501stPersonBringsOneMessageAndSettingsAreStillRead) {
  auto p = Parse(Doc(ManyPersons(503)) + "<birthdayfile><content>" + ManyPersons(2) +
                 "</content></birthdayfile>");
  EXPECT_EQ(p->file.LastIndex, kMaxPersons - 1);
  ASSERT_EQ(p->prompts.size(), 1u);
  CString want;
  want.LoadString(122);
  EXPECT_EQ(p->prompts[0].Text, want);
  EXPECT_EQ(p->prompts[0].Caption, "TQ birthday reminder");
  EXPECT_EQ(p->prompts[0].Style, PromptIconStop);
  EXPECT_EQ(p->prompts[0].Owner, PromptOwner::None);
  EXPECT_TRUE(p->file.ReadIncomplete);
  EXPECT_EQ(p->file.IncompleteMessage, 122u);

  const std::string settings = "<settings><shownext>99</shownext></settings>";
  std::string text = Doc(ManyPersons(501));
  text.insert(text.find("</birthdayfile>"), settings);
  auto q = Parse(text);
  EXPECT_EQ(q->file.LastIndex, kMaxPersons - 1);
  EXPECT_EQ(q->file.ShowNext, 99);
  EXPECT_EQ(q->file.Persons[499].Name, "p499");
  EXPECT_EQ(q->prompts.size(), 1u);
}

TEST(ParseFileTest, AFileVersionAboveOneBringsOneWarning) {
  const struct {
    const char* version;
    size_t warnings;
  } cases[] = {{"1.5", 1}, {"1.0", 0}, {"1", 0}, {"2", 1}, {" 1.01beta", 1}, {"x", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    auto p = Parse(Doc(Person("A", "1.1.2000"), std::string("<fileversion>") + c.version + "</fileversion>"));
    ASSERT_EQ(p->prompts.size(), c.warnings);
    EXPECT_EQ(p->file.LastIndex, 0);
    if (c.warnings == 0) continue;
    CString want;
    want.LoadString(124);
    EXPECT_EQ(p->prompts[0].Text, want);
    EXPECT_EQ(p->prompts[0].Caption, "Warnung");
    EXPECT_EQ(p->prompts[0].Style, PromptIconExclamation);
    EXPECT_EQ(p->prompts[0].Owner, PromptOwner::MainWindow);
  }
}

TEST(ParseFileTest, ABadDateStopsWithAMessageAndTheEarlierPersonsAreComputed) {
  auto p = Parse(Doc(Person("A", "16.6.2000") + Person("bad", "1.2") + Person("C", "1.1.2000")));
  const CBirthdayFile& f = p->file;
  ASSERT_EQ(f.LastIndex, 1);
  EXPECT_TRUE(f.ParseFailed);
  EXPECT_EQ(f.ErrorPosition, "StringToTime");
  EXPECT_EQ(f.Persons[0].DaysUntil, 1);
  EXPECT_EQ(f.Persons[1].DateText, "");
  EXPECT_EQ(f.Persons[1].DaysUntil, kNoOccurrence);
  ASSERT_EQ(p->prompts.size(), 1u);
  CString want;
  want.LoadString(108);
  EXPECT_EQ(p->prompts[0].Text, want + "\n\nPosition:\tStringToTime");
  EXPECT_EQ(p->prompts[0].Style, PromptIconStop);
  EXPECT_TRUE(f.ReadIncomplete);
}

// A person without a date has no place in the list: it stops the read like
// a bad date, so the file is not written over with it.
TEST(ParseFileTest, APersonWithoutADateStopsTheReadLikeABadDate) {
  const std::string dateless[] = {
      "<person><name>none</name><event>E</event></person>",
      "<person><name>none</name><date/></person>",
      "<person><name>none</name><date></date></person>",
      "<person></person>",
  };
  for (const std::string& person : dateless) {
    SCOPED_TRACE(person);
    auto p = Parse(Doc(Person("A", "16.6.2000") + person + Person("C", "1.1.2000")));
    const CBirthdayFile& f = p->file;
    ASSERT_EQ(f.LastIndex, 1);
    EXPECT_TRUE(f.ParseFailed);
    EXPECT_EQ(f.ErrorPosition, "StringToTime");
    EXPECT_EQ(f.Persons[0].DaysUntil, 1);
    EXPECT_EQ(f.Persons[1].DaysUntil, kNoOccurrence);
    ASSERT_EQ(p->prompts.size(), 1u);
    CString want;
    want.LoadString(108);
    EXPECT_EQ(p->prompts[0].Text, want + "\n\nPosition:\tStringToTime");
    EXPECT_TRUE(f.ReadIncomplete);
  }
}

TEST(AppendPersonTest, NothingIsAddedBeyondThe500th) {
  CBirthdayFile file;
  for (int i = 0; i < kMaxPersons; ++i) ASSERT_NE(file.AppendPerson(), nullptr);
  EXPECT_EQ(file.AppendPerson(), nullptr);
  EXPECT_EQ(file.LastIndex, kMaxPersons - 1);
}

TEST(ResetFileTest, EmptiesEverythingButTheFallbackAndTheMarks) {
  CBirthdayFile file;
  bdtest::AddPerson(file, "A", "E", "1.1.2000").Selected = true;
  file.FallbackPath = "fallback";
  file.Title = "t";
  file.ShowNext = 1;
  file.ReadIncomplete = true;
  file.ResetFile();
  EXPECT_EQ(file.LastIndex, -1);
  EXPECT_EQ(file.Persons[0].Name, "");
  EXPECT_EQ(file.Persons[0].YearText, "0");
  EXPECT_TRUE(file.Persons[0].Selected);
  EXPECT_EQ(file.FallbackPath, "fallback");
  EXPECT_EQ(file.Title, "");
  EXPECT_EQ(file.FileVersion, "1");
  EXPECT_EQ(file.ShowNext, 30);
  EXPECT_EQ(file.ScanMark, -1);
  EXPECT_FALSE(file.ReadIncomplete);
}

TEST(LoadFileTest, ReadsBytesJoinsLinesAndStripsCarriageReturns) {
  const std::string path = bdtest::TempPath("load.bdf");
  bdtest::WriteBytes(path, "<birthdayfile>\r\n <content>\r\n  <person>\r\n   <name>Anna\x1A\r\n  Maria\rX</name>\n"
                           "   <date>1.2.1980</date>\r\n  </person>\r\n </content>\r\n</birthdayfile>\r\n");
  CBirthdayFile file;
  file.Path = path.c_str();
  CPromptScript script;
  file.LoadFile();
  ASSERT_EQ(file.LastIndex, 0);
  EXPECT_EQ(file.Persons[0].Name, "Anna\x1A  Maria\rX");
  EXPECT_EQ(file.Persons[0].DateText, "01.02.1980");
  EXPECT_TRUE(script.Requests().empty());
  EXPECT_FALSE(file.ReadIncomplete);
  std::remove(path.c_str());
}

TEST(LoadFileTest, AFileThatDoesNotOpenIsReportedAndTheFallbackReturns) {
  CBirthdayFile file;
  bdtest::AddPerson(file, "kept", "", "1.1.2000");
  const std::string missing = bdtest::TempPath("missing.bdf");
  file.Path = missing.c_str();
  file.FallbackPath = "previous.bdf";
  CPromptScript script;
  file.LoadFile();
  ASSERT_EQ(script.Requests().size(), 1u);
  CString want;
  want.LoadString(106);
  EXPECT_EQ(script.Requests()[0].Text, want + "\n" + missing.c_str());
  EXPECT_EQ(script.Requests()[0].Style, PromptIconStop);
  EXPECT_EQ(file.Path, "previous.bdf");
  EXPECT_EQ(file.LastIndex, 0);
  EXPECT_EQ(file.Persons[0].Name, "kept");
}

// A file that was not read whole must not be written over: the persons that
// were not read would be gone.
TEST(WriteTextTest, RefusesToWriteOverAFileThatWasNotReadWhole) {
  const struct {
    const char* what;
    std::string text;
    unsigned message;
  } cases[] = {
      {"cut at 500", Doc(ManyPersons(501)), 122},
      {"bad date", Doc(Person("A", "1.1.2000") + Person("B", "99.1.2000") + Person("C", "1.1.2000")), 108},
      {"no date", Doc(Person("A", "1.1.2000") + "<person><name>B</name></person>" + Person("C", "1.1.2000")), 108},
      {"truncated", Doc(ManyPersons(3)).substr(0, 200), 108},
      {"not a birthday file", "<html><body>mine</body></html>", 108},
  };
  const std::string path = bdtest::TempPath("refuse.bdf");
  const std::string other = bdtest::TempPath("refuse_other.bdf");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bdtest::WriteBytes(path, c.text);
    CBirthdayFile file;
    file.Path = path.c_str();
    CPromptScript script;
    file.LoadFile();
    script.Clear();
    file.ComposeText(false, ComposeKind::BirthdayFile);
    EXPECT_FALSE(file.WriteText(file.Path));
    EXPECT_EQ(bdtest::ReadBytes(path), c.text);
    ASSERT_EQ(script.Requests().size(), 1u);
    CString want;
    want.LoadString(c.message);
    if (c.message == 108) want += path.c_str();
    EXPECT_EQ(script.Requests()[0].Text, want);
    EXPECT_EQ(script.Requests()[0].Style, PromptIconStop);
    // Another file takes what was read, and reads back whole: the person a
    // read stopped at is left out.
    EXPECT_TRUE(file.WriteText(other.c_str()));
    CBirthdayFile back;
    back.Path = other.c_str();
    back.LoadFile();
    EXPECT_FALSE(back.ReadIncomplete);
    EXPECT_EQ(script.Requests().size(), 1u);
    int readable = 0;
    for (int i = 0; i <= file.LastIndex; ++i) {
      const CPerson& person = file.Persons[static_cast<size_t>(i)];
      if (person.DateText.IsEmpty()) continue;
      ASSERT_LE(readable, back.LastIndex);
      EXPECT_EQ(back.Persons[static_cast<size_t>(readable)].Name, person.Name);
      ++readable;
    }
    EXPECT_EQ(back.LastIndex + 1, readable);
    // A copy, as the edit dialog holds, refuses too.
    CBirthdayFile copy = file;
    EXPECT_FALSE(copy.WriteText(file.Path));
  }
  std::remove(path.c_str());
  std::remove(other.c_str());
}

TEST(WriteTextTest, AFailedWriteIsReportedWithOrWithoutThePath) {
  CBirthdayFile file;
  file.Text = "x";
  const std::string path = bdtest::TempPath("no_such_folder/out.bdf");
  int dialog = 0;
  CPromptScript script;
  EXPECT_FALSE(file.WriteText(path.c_str(), PromptOwner::Window, &dialog, true));
  EXPECT_FALSE(file.WriteText(path.c_str(), PromptOwner::None, nullptr, false));
  ASSERT_EQ(script.Requests().size(), 2u);
  CString want;
  want.LoadString(106);
  EXPECT_EQ(script.Requests()[0].Text, want + path.c_str());
  EXPECT_EQ(script.Requests()[0].Window, &dialog);
  EXPECT_EQ(script.Requests()[1].Text, want);
}
