#include "BirthdayFile.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Days since 1 January 1970 of a civil date; a day beyond the month's end
// runs on into the next month (31 April is 1 May), as the occurrences
// expect.
int64_t CivilDays(int year, int month, int day) {
  const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t mp = (month + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + (day - 1);
}

// Where the digits of a number at the start of `text` begin: behind leading
// blanks and an optional sign.
size_t NumberStart(const std::string& text, bool& negative) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  return i;
}

}  // namespace

int LeadingInt(const std::string& text) {
  bool negative;
  size_t i = NumberStart(text, negative);
  int64_t value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<int64_t>(INT_MAX) + 1) value = static_cast<int64_t>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  return static_cast<int>(value < INT_MIN ? INT_MIN : value);
}

double LeadingDecimal(const std::string& text) {
  bool negative;
  size_t i = NumberStart(text, negative);
  double value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) value = value * 10 + (text[i] - '0');
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && IsDigit(text[i]); ++i, scale /= 10) value += (text[i] - '0') * scale;
  }
  return negative ? -value : value;
}

void CPerson::Empty() {
  const bool selected = Selected;
  *this = CPerson();
  Selected = selected;
}

bool CPerson::HasDate() const { return Day >= 1 && Day <= 31 && Month >= 1 && Month <= 12 && !DateText.IsEmpty(); }

int CPerson::FullYear() const {
  if (YearText.Right(1) == "?") return 0;
  const int year = LeadingInt(YearText.Str());
  if (year < 0) return year;
  return year < 100 ? year + 1900 : year < 1000 ? year + 1000 : year;
}

bool CPerson::HasReadableDate() const {
  if (!HasDate()) return false;
  // What a new read of the written date gives back must be this person's;
  // the reader takes the date element's text as it stands, unescaped.
  CPerson read;
  CString text(EscapeXml(DateText));
  bool failed = false;
  CString position;
  StringToTime(read, text, failed, position);
  return !failed && read.Day == Day && read.Month == Month && text == DateText;
}

void CBirthdayFile::ResetFile() {
  for (CPerson& person : Persons) person.Empty();
  Author.Empty();
  Text.Empty();
  Generator.Empty();
  MessageText.Empty();
  Title.Empty();
  Version.Empty();
  Path.Empty();
  ErrorPosition.Empty();
  FileVersion = "1";
  LastIndex = -1;
  ScanMark = -1;
  TextLength = 0;
  ParseFailed = ScanEnded = AlwaysOnTop = MagnetBorder = false;
  ShowLast = 10;
  ShowNext = 30;
  ReadIncomplete = false;
  IncompleteMessage = 0;
  IncompleteSource.Empty();
}

void CBirthdayFile::ClearPersons() {
  for (int i = 0; i <= LastIndex && i < kMaxPersons; ++i) Persons[static_cast<size_t>(i)].Empty();
}

CPerson* CBirthdayFile::AppendPerson() {
  if (LastIndex + 1 >= kMaxPersons) return nullptr;
  ++LastIndex;
  return &Persons[static_cast<size_t>(LastIndex)];
}

void CBirthdayFile::ShowStop(const CString& text, PromptOwner owner, void* window) {
  AfxShowPrompt(text, kBirthdayCaption, PromptIconStop, owner, window);
}

void CBirthdayFile::LoadFile() {
  CStdioFile file;
  if (!file.Open(Path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText)) {
    MessageText.LoadString(106);
    ShowStop(MessageText + "\n" + Path);
    Path = FallbackPath;
    return;
  }
  // A value broken over two lines comes back as one run of text: the lines
  // are joined without a separator.
  CString joined, line;
  while (file.ReadString(line)) joined += line;
  file.Close();
  ParseFile(joined);
  if (ReadIncomplete) IncompleteSource = Path;
}

// ---------------------------------------------------------------------------
// Dates

void StringToTime(CPerson& person, CString& dateText, bool& failed, CString& errorPosition) {
  auto fail = [&] {
    failed = true;
    errorPosition = "StringToTime";
  };
  int first = dateText.Find('.');
  if (first < 0) {
    person.Day = 0;
    fail();
    return;
  }
  person.Day = LeadingInt(dateText.Left(first).Str());
  if (first == 1) {
    dateText.Insert(0, '0');
    first = 2;
  }
  person.Month = LeadingInt(dateText.Mid(first + 1).Str());
  int second = dateText.Find('.', first + 1);
  // Without a second point, or with nothing behind it, there is no year to
  // read: a bad date, not a guess.
  if (second < 0 || second + 1 >= dateText.GetLength()) {
    fail();
    return;
  }
  if (second == 4) {
    dateText.Insert(3, '0');
    second = 5;
  }
  person.YearText = dateText.Mid(second + 1);
  if (dateText.Right(1) == "?") {
    int marks = 0;
    while (marks < 4 && dateText.GetAt(dateText.GetLength() - 1 - marks) == '?') ++marks;
    dateText += CString('?', 4 - marks);
  } else if (person.YearText.GetLength() < 4) {
    // A short year is padded to four characters; the person's year is then
    // read from what the file holds, so that it stays the same across a save
    // and a new read.
    dateText.Insert(second + 1, CString('0', 4 - person.YearText.GetLength()));
    person.YearText = dateText.Mid(second + 1);
  }
  if (person.Month >= 1 && person.Month <= 12 && person.Day >= 1 && person.Day <= 31)
    person.DateText = dateText;
  else
    fail();
}

void CBirthdayFile::CalcOccurrences() {
  const CTime now = CTime::GetCurrentTime();
  const int year = now.GetYear(), month = now.GetMonth(), day = now.GetDay();
  for (int i = 0; i <= LastIndex && i < kMaxPersons; ++i)
    CalcOccurrenceOn(Persons[static_cast<size_t>(i)], year, month, day);
}

void CBirthdayFile::CalcOccurrence(int index) {
  if (index < 0 || index > LastIndex || index >= kMaxPersons) return;
  const CTime now = CTime::GetCurrentTime();
  CalcOccurrenceOn(Persons[static_cast<size_t>(index)], now.GetYear(), now.GetMonth(), now.GetDay());
}

// Days are counted between calendar dates, never as elapsed seconds, so that
// a day of 23 or 25 hours (a change of daylight-saving time) counts as one.
void CBirthdayFile::CalcOccurrenceOn(CPerson& person, int year, int month, int day) {
  if (person.Event.IsEmpty()) person.Event = "Birthday";
  if (!person.HasDate()) {
    person.AgeNext = 0;
    person.DaysUntil = person.DaysSince = kNoOccurrence;
    return;
  }
  // A date that does not exist in a year (29 February in a common year,
  // 31 April, 30 February) falls on the day it runs on to; next and last are
  // picked by where it falls, so that the counts stay between 0 and 366 and
  // the person is an event of today on that day.
  const int64_t today = CivilDays(year, month, day);
  const int next = CivilDays(year, person.Month, person.Day) >= today ? year : year + 1;
  const int last = next - 1;
  person.AgeNext =
      person.YearText.Right(1) == "?" ? 1 : static_cast<int>(int64_t{next} - person.FullYear());
  person.DaysUntil = static_cast<int>(CivilDays(next, person.Month, person.Day) - today);
  person.DaysSince = static_cast<int>(today - CivilDays(last, person.Month, person.Day));
}

void CBirthdayFile::SortPersons() {
  auto before = [](const CPerson& a, const CPerson& b) {
    if (a.Month != b.Month) return a.Month < b.Month;
    if (a.Day != b.Day) return a.Day < b.Day;
    // The later year (the younger person) first; open years read as 0.
    return a.FullYear() > b.FullYear();
  };
  const int n = std::min(LastIndex + 1, kMaxPersons);
  if (n > 1) std::stable_sort(Persons.begin(), Persons.begin() + n, before);
}

// ---------------------------------------------------------------------------
// Escapes

CString EscapeXml(const CString& text) {
  std::string out;
  out.reserve(text.Str().size());
  for (char c : text.Str()) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return CString(std::move(out));
}

CString UnescapeXml(const CString& text) {
  static const struct {
    std::string_view reference;
    char ch;
  } kReferences[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  const std::string& s = text.Str();
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    bool decoded = false;
    if (s[i] == '&') {
      for (const auto& r : kReferences) {
        if (s.compare(i, r.reference.size(), r.reference) == 0) {
          out += r.ch;
          i += r.reference.size();
          decoded = true;
          break;
        }
      }
    }
    if (!decoded) out += s[i++];
  }
  return CString(std::move(out));
}

// ---------------------------------------------------------------------------
// Parsing

// The forward-only tag scanner over a file's joined text. It never looks
// behind `ScanMark`, so every tag is passed once and every value is taken
// once: reading stays linear in the size of the file.
class CBirthdayParser {
 public:
  explicit CBirthdayParser(CBirthdayFile& file)
      : f(file), t(file.Text.Str()), len(std::min(static_cast<size_t>(file.TextLength), t.size())) {}

  void Run();

 private:
  std::string TagName(size_t p);
  char TagKind(size_t p) const;
  size_t SkipTag(size_t p);
  // The text from `pos` up to the closing tag of `name`; the scan goes on at
  // that closing tag, so tags inside a value are not read as tags and no
  // text is taken twice.
  std::string ElementText(size_t& pos, const std::string& name);

  // Reads tags from `pos` until the closing tag `closing` (none: until the
  // scan stops), calling `onOpen` with each opening tag's name with `pos`
  // behind it; `onOpen` returns false to leave this level. True when the
  // closing tag was reached.
  template <class OnOpen>
  bool Walk(size_t& pos, const char* closing, OnOpen onOpen);

  void ReadBirthdayFile(size_t& pos);
  void ReadContent(size_t& pos);
  void ReadPerson(size_t& pos, CPerson& person);
  void ReadSettings(size_t& pos);
  void WarnFileVersion();

  CBirthdayFile& f;
  const std::string& t;
  size_t len;
  bool limitShown = false;
  bool rootSeen = false;
};

std::string CBirthdayParser::TagName(size_t p) {
  const size_t lt = t.find('<', p);
  if (lt == std::string::npos || lt + 1 >= len) {
    f.ScanEnded = true;
    return {};
  }
  size_t start = lt + 1;
  if (t[start] == '/' || t[start] == '?') ++start;
  const size_t end = start + 1 < len ? t.find_first_of(" >", start + 1) : std::string::npos;
  if (end == std::string::npos || end >= len) {
    f.ScanEnded = true;
    return {};
  }
  return t.substr(start, end - start);
}

char CBirthdayParser::TagKind(size_t p) const {
  const size_t lt = t.find('<', p);
  if (lt == std::string::npos) return '\0';
  const size_t gt = t.find('>', lt);
  if (gt == std::string::npos || gt >= len) return '\0';
  if (gt > lt + 1 && t[gt - 1] == '/') return '/';
  return t[lt + 1];
}

size_t CBirthdayParser::SkipTag(size_t p) {
  const size_t lt = t.find('<', p);
  const size_t gt = lt == std::string::npos ? lt : t.find('>', lt);
  if (gt == std::string::npos || gt >= len || static_cast<int64_t>(lt) < f.ScanMark) {
    f.ScanEnded = true;
    return 0;
  }
  f.ScanMark = static_cast<int>(gt + 1);
  return gt + 1;
}

std::string CBirthdayParser::ElementText(size_t& pos, const std::string& name) {
  const size_t at = t.find("</" + name, pos);
  if (at == std::string::npos || at + name.size() + 2 > len) {
    f.ScanEnded = true;
    return {};
  }
  std::string text = t.substr(pos, at - pos);
  pos = at;
  return text;
}

template <class OnOpen>
bool CBirthdayParser::Walk(size_t& pos, const char* closing, OnOpen onOpen) {
  while (!f.ScanEnded && !f.ParseFailed && pos < len) {
    const std::string name = TagName(pos);
    if (name.empty()) return false;
    const bool opens = TagKind(pos) != '/';
    const size_t next = SkipTag(pos);
    if (next == 0) return false;
    pos = next;
    if (!opens) {
      if (closing && name == closing) return true;
      continue;
    }
    if (!onOpen(name)) return false;
  }
  return false;
}

void CBirthdayParser::Run() {
  size_t pos = 0;
  Walk(pos, nullptr, [&](const std::string& name) {
    if (name == "birthdayfile") ReadBirthdayFile(pos);
    return true;
  });
  const bool hasContent = std::any_of(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(len),
                                      [](char c) { return !IsBlank(c); });
  if (!rootSeen && hasContent && !f.ReadIncomplete) {
    f.ReadIncomplete = true;
    f.IncompleteMessage = 108;
  }
}

void CBirthdayParser::ReadBirthdayFile(size_t& pos) {
  rootSeen = true;
  const bool closed = Walk(pos, "birthdayfile", [&](const std::string& name) {
    CString* info = name == "version"       ? &f.Version
                    : name == "fileversion" ? &f.FileVersion
                    : name == "author"      ? &f.Author
                    : name == "title"       ? &f.Title
                    : name == "generator"   ? &f.Generator
                                            : nullptr;
    if (info) {
      *info = UnescapeXml(CString(ElementText(pos, name)));
      if (info == &f.FileVersion && LeadingDecimal(f.FileVersion.Str()) > 1.0) WarnFileVersion();
    } else if (name == "content") {
      ReadContent(pos);
    } else if (name == "settings") {
      ReadSettings(pos);
    }
    return true;
  });
  // Reading that ended inside the element left part of the file unread.
  if (!closed && !f.ReadIncomplete) {
    f.ReadIncomplete = true;
    f.IncompleteMessage = 108;
  }
}

void CBirthdayParser::ReadContent(size_t& pos) {
  Walk(pos, "content", [&](const std::string& name) {
    if (name != "person") return true;
    CPerson* person = f.AppendPerson();
    if (!person) {
      if (!limitShown) {
        f.MessageText.LoadString(122);
        f.ShowStop(f.MessageText);
        limitShown = true;
      }
      // The rest of the content is passed over as tags of the file element;
      // settings behind it are still read.
      f.ReadIncomplete = true;
      f.IncompleteMessage = 122;
      return false;
    }
    ReadPerson(pos, *person);
    return true;
  });
}

void CBirthdayParser::ReadPerson(size_t& pos, CPerson& person) {
  const bool closed = Walk(pos, "person", [&](const std::string& name) {
    if (name == "name") {
      person.Name = UnescapeXml(CString(ElementText(pos, name)));
    } else if (name == "event") {
      person.Event = UnescapeXml(CString(ElementText(pos, name)));
    } else if (name == "date") {
      CString date(ElementText(pos, name));
      if (!f.ScanEnded) StringToTime(person, date, f.ParseFailed, f.ErrorPosition);
    }
    return true;
  });
  // A whole person without a date element, or with an empty one, has no
  // place in the list and could not be written back: it is a bad date like
  // any other. A person the text ends in is a truncated read's.
  if (closed && !f.ParseFailed && !person.HasDate()) {
    f.ParseFailed = true;
    f.ErrorPosition = "StringToTime";
  }
}

void CBirthdayParser::ReadSettings(size_t& pos) {
  Walk(pos, "settings", [&](const std::string& name) {
    if (name == "shownext" || name == "showlast") {
      const int days = LeadingInt(ElementText(pos, name));
      if (days >= 0 && days <= 365) (name == "shownext" ? f.ShowNext : f.ShowLast) = days;
    } else if (name == "alwaysontop" || name == "magnetborder") {
      const int flag = LeadingInt(ElementText(pos, name));
      if (flag == 0 || flag == 1) (name == "alwaysontop" ? f.AlwaysOnTop : f.MagnetBorder) = flag == 1;
    }
    return true;
  });
}

void CBirthdayParser::WarnFileVersion() {
  f.MessageText.LoadString(124);
  AfxShowPrompt(f.MessageText, "Warnung", PromptIconExclamation, PromptOwner::MainWindow);
}

void CBirthdayFile::ParseFile(const CString& text) {
  ClearPersons();
  LastIndex = -1;
  ErrorPosition.Empty();
  ParseFailed = ScanEnded = false;
  ScanMark = 0;
  Text = text;
  TextLength = Text.GetLength();
  ReadIncomplete = false;
  IncompleteMessage = 0;
  IncompleteSource.Empty();

  CBirthdayParser(*this).Run();

  if (ParseFailed) {
    MessageText.LoadString(108);
    ShowStop(MessageText + "\n\nPosition:\t" + ErrorPosition);
    ReadIncomplete = true;
    IncompleteMessage = 108;
  }
  // Also after a bad date: the persons read before it get their counts, and
  // the one that failed gets none that any view shows as today.
  CalcOccurrences();
}
