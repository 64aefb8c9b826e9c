// The import of other birthday formats into a birthday file: the own XML
// file, the line formats of three other programs, and CSV with the columns
// the user chooses.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>

#include "BirthdayFile.h"
#include "CsvReader.h"

namespace {

std::mutex g_askerLock;
CsvOptionsAsker& Asker() {
  static CsvOptionsAsker asker;
  return asker;
}

CString Lower(CString text) {
  text.MakeLower();
  return text;
}

int Number(const CString& text) { return LeadingInt(text.Str()); }

void Stop(unsigned id, const CString& more = CString(), unsigned icon = PromptIconStop,
          PromptOwner owner = PromptOwner::MainWindow) {
  CString text;
  text.LoadString(id);
  AfxShowPrompt(text + more, kBirthdayCaption, icon, owner);
}

}  // namespace

CsvOptionsAsker SetCsvOptionsAsker(CsvOptionsAsker asker) {
  std::lock_guard<std::mutex> hold(g_askerLock);
  std::swap(Asker(), asker);
  return asker;
}

CString CBirthdayFile::ReadWholeFile(const CString& path) {
  CStdioFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText)) {
    Stop(106, "\n" + path, PromptIconStop, PromptOwner::None);
    return CString();
  }
  CString whole, line;
  while (file.ReadString(line)) whole += line + "\n";
  return whole;
}

void CBirthdayFile::SplitLines(std::vector<CString>& lines) const {
  int start = 0;
  while (start <= Text.GetLength()) {
    int end = Text.Find('\n', start);
    if (end < 0) end = Text.GetLength();
    CString line = Text.Mid(start, end - start);
    line.Trim();
    if (!line.IsEmpty()) lines.push_back(line);
    start = end + 1;
  }
}

void CBirthdayFile::SplitFields(std::vector<CString>& fields, const CString& separator, const CString& text) {
  fields.clear();
  if (separator.IsEmpty()) {
    fields.push_back(text);
    return;
  }
  int start = 0;
  for (int at = text.Find(separator); at >= 0; at = text.Find(separator, start)) {
    fields.push_back(text.Mid(start, at - start));
    start = at + separator.GetLength();
  }
  fields.push_back(text.Mid(start));
}

CString CBirthdayFile::BuildDate(int day, int month, const CString& year, int openYear) {
  CString date;
  date.Format("%02d.%02d.", day, month);
  const int number = Number(year);
  if (year == "????" || number == openYear) return date + "????";
  if (number < 10) return date + "000" + year;
  if (number < 100) return date + "00" + year;
  if (number < 1000) return date + "0" + year;
  return date + year;
}

CString CBirthdayFile::FileDate(const CString& path) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(path.Str(), error);
  if (error) return CString();
  // The file system's time, in universal time, carried over to the system
  // clock by the two clocks' distance now.
  const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      written - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
  const std::time_t t = std::chrono::system_clock::to_time_t(system);
  std::tm utc{};
#ifdef _WIN32
  gmtime_s(&utc, &t);
#else
  gmtime_r(&t, &utc);
#endif
  CString year;
  year.Format("%d", utc.tm_year + 1900);
  return BuildDate(utc.tm_mday, utc.tm_mon + 1, year, -1);
}

// The next record for an importer; at 500 the limit is told once and the
// rest of the file is not taken.
CPerson* CBirthdayFile::AppendImported() {
  CPerson* person = AppendPerson();
  if (!person && !m_limitShown) {
    m_limitShown = true;
    Stop(122);
  }
  return person;
}

bool CBirthdayFile::AddPerson(const CString& name, const CString& event, const CString& dateText) {
  // A date the file reader would refuse would make the saved file
  // unreadable: such a person is left out.
  CPerson probe;
  CString date = dateText;
  bool failed = false;
  CString position;
  StringToTime(probe, date, failed, position);
  if (failed) return false;
  CPerson* person = AppendImported();
  if (!person) return false;
  person->Name = name;
  person->Event = event;
  person->DateText = dateText;
  date = dateText;
  StringToTime(*person, date, failed, position);
  return true;
}

bool CBirthdayFile::AddPersonYearText(const CString& name, const CString& event, int day, int month,
                                      const CString& year, int openYear) {
  if (day < 1 || day > 31 || month < 1 || month > 12) return false;
  CPerson* person = AppendImported();
  if (!person) return false;
  person->Name = name;
  person->Event = event;
  person->Day = day;
  person->Month = month;
  person->DateText = BuildDate(day, month, year, openYear);
  person->YearText = person->DateText.Right(4) == "????" ? CString("????") : year;
  return true;
}

bool CBirthdayFile::AddPersonYearNumber(const CString& name, const CString& event, int day, int month, int year,
                                        int openYear) {
  CString text;
  text.Format("%d", year);
  return AddPersonYearText(name, event, day, month, text, openYear);
}

bool CBirthdayFile::ImportFile(const CString& path) {
  m_limitShown = false;
  const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  const int dot = path.ReverseFind('.');
  const CString extension = dot > slash ? Lower(path.Mid(dot + 1)) : CString();
  Text = ReadWholeFile(path);
  if (extension == "bdf") {
    ParseFile(Text);
    return true;
  }
  std::vector<CString> lines;
  SplitLines(lines);
  if (extension == "jdb") return ImportJarig(lines, path);
  if (extension == "txt") return ImportMyBirthdayReminder(lines, path);
  if (extension == "dat") return ImportAnniversary(lines, path);
  if (extension == "csv") return ImportCsv(lines, path);
  Stop(155, CString(), PromptIconExclamation);
  return false;
}

bool CBirthdayFile::ImportJarig(const std::vector<CString>& lines, const CString& path) {
  std::vector<CString> fields;
  for (const CString& line : lines) {
    if (line.Left(1) == "!") continue;
    SplitFields(fields, ";", line);
    if (fields.size() != 4) continue;
    AddPersonYearNumber(fields[2], "Birthday", Number(fields[1]), Number(fields[0]), Number(fields[3]), -1);
  }
  Author = Generator = "Jarig";
  Title = "Birthdays";
  Version = FileDate(path);
  return true;
}

bool CBirthdayFile::ImportMyBirthdayReminder(const std::vector<CString>& lines, const CString& path) {
  // The first line is the format's mark, its parts separated by ":".
  std::vector<CString> fields;
  if (!lines.empty()) SplitFields(fields, ":", lines[0]);
  if (fields.empty() || fields[0] != "BirthdayReminder") {
    Stop(145);
    return false;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) SplitFields(fields, "|", lines[i]);
    if (fields.size() == 4) AddPerson(fields[0], "Birthday", fields[1]);
  }
  Author = Generator = "myBirthdayReminder";
  Title = "Birthdays";
  Version = FileDate(path);
  return true;
}

bool CBirthdayFile::ImportAnniversary(const std::vector<CString>& lines, const CString& path) {
  if (lines.empty() || lines[0] != "[***CALENDAR***]") {
    Stop(146);
    return false;
  }
  bool custom = false;
  for (const CString& line : lines) {
    if (line == "[***CALENDAR***]" || line == "[***CUSTOM***]") {
      custom = line == "[***CUSTOM***]";
      continue;
    }
    const int day = Number(line.Mid(0, 2)), month = Number(line.Mid(3, 2));
    CString year = line.Mid(6, 4);
    const CString text = line.Mid(11);
    if (custom) {
      if (year == "8888") year = "????";
      AddPersonYearText(text, "Birthday", day, month, year, 8888);
    } else {
      if (year == "0000") year = "????";
      AddPersonYearText("World", text, day, month, year, 0);
    }
  }
  Author = Generator = "Anniversary";
  Title = "Anniversaries";
  Version = FileDate(path);
  return true;
}

bool CBirthdayFile::ImportCsv(const std::vector<CString>& lines, const CString& path) {
  CCsvReader reader;
  reader.Lines = lines;
  if (!reader.Prepare()) {
    Stop(154);
    return false;
  }
  const bool withinLimit = reader.ReadFirst();
  if (reader.Fields.empty()) {
    Stop(154);
    return false;
  }
  if (!withinLimit) return false;

  CCsvImportOptions options;
  options.FileName = path;
  options.SourceLines = lines;
  CsvOptionsAsker asker;
  {
    std::lock_guard<std::mutex> hold(g_askerLock);
    asker = Asker();
  }
  if (!asker || !asker(options)) return false;

  const CString& format = options.DateFormat;
  const int d = format.Find('D'), m = format.Find('M'), y = format.Find('Y');
  CString rest = format;
  rest.Replace("D", "");
  rest.Replace("M", "");
  rest.Replace("Y", "");
  const char separator = rest.IsEmpty() ? '.' : rest[0];
  // The order of the three parts: which one is the day, the month, the year.
  int order[3] = {d, m, y};
  auto rank = [&](int which) {
    int r = 0;
    for (int other : order)
      if (other >= 0 && other < order[which]) ++r;
    return r;
  };
  const int dayPart = rank(0), monthPart = rank(1), yearPart = rank(2);

  reader.Prepare();
  reader.CurrentLine = -1;
  auto field = [&](int column) {
    return column >= 0 && column < static_cast<int>(reader.Fields.size()) ? reader.Fields[static_cast<size_t>(column)]
                                                                         : CString();
  };
  while (reader.ReadNext()) {
    if (reader.Fields.empty()) continue;
    CString name = field(options.NameColumn1);
    if (options.NameColumn2 >= 0) {
      name += " " + field(options.NameColumn2);
      if (options.NameColumn3 >= 0) name += " " + field(options.NameColumn3);
    }
    name.Trim();
    const CString event = options.FixedEvent.IsEmpty() ? field(options.EventColumn) : options.FixedEvent;
    const CString date = field(options.DateColumn);
    const int first = date.Find(separator);
    const int second = first < 0 ? -1 : date.Find(separator, first + 1);
    CString parts[3];
    if (first >= 0) {
      parts[0] = date.Left(first);
      parts[1] = second < 0 ? date.Mid(first + 1) : date.Mid(first + 1, second - first - 1);
      parts[2] = second < 0 ? CString() : date.Mid(second + 1);
    } else {
      parts[0] = date;
    }
    int day = Number(parts[dayPart]), month = Number(parts[monthPart]);
    CString year = parts[yearPart];
    // A day or month the calendar lacks counts as no date, as a missing
    // one does: saved, it would make the file unreadable.
    if (day < 1 || day > 31 || month < 1 || month > 12) {
      if (!options.IncludeUndated) continue;
      day = month = 1;
      year = "????";
    }
    AddPersonYearText(name, event, day, month, year, 0);
  }
  Author = path;
  Title = "CSV data";
  Version = "1.0";
  return true;
}
