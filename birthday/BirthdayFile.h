// The birthday file: at most 500 persons with their dates and events, the
// file information and two display settings; reading the XML file with the
// program's own forward-only tag scanner, the dates around today, and the
// three texts the program writes (its own file, an HTML page, a CSV table).
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "afx.h"

constexpr int kMaxPersons = 500;
// The caption of every message box of the birthday reminder but the two
// format-version warnings.
inline constexpr const char* kBirthdayCaption = "TQ birthday reminder";
// DaysUntil and DaysSince of a person without a readable date: beyond every
// look-ahead and look-back setting, so that such a person is never shown as
// an event of today.
constexpr int kNoOccurrence = 9999;

struct CPerson {
  CString Name;
  int Day = 0;
  int Month = 0;
  CString YearText = "0";
  CString DateText;
  CString Event;
  int AgeNext = 0;
  int DaysUntil = 0;
  int DaysSince = 0;
  bool Selected = false;

  // Back to an empty record; `Selected` belongs to the selection dialog and
  // stays.
  void Empty();
  bool HasDate() const;
  // The year the date stands for: a year written with one or two digits is
  // one of the 1900s ("85" is 1985), one with three digits is 1000 later
  // ("985" is 1985); the file keeps them padded with zeros ("0085"). An
  // open year reads as 0.
  int FullYear() const;
  // The date is one a new read of the file gives back unchanged: only such
  // a person is written, offered for import or merged.
  bool HasReadableDate() const;
  bool operator==(const CPerson&) const = default;
};

enum class ComposeKind { BirthdayFile, Html, Csv };

class CBirthdayFile {
 public:
  CString Version;
  CString FileVersion = "1";
  CString Author;
  CString Generator;
  CString Text;
  CString MessageText;
  int LastIndex = -1;
  int TextLength = 0;
  bool ParseFailed = false;
  bool ScanEnded = false;
  bool AlwaysOnTop = false;
  bool MagnetBorder = false;
  CString ErrorPosition;
  int ShowNext = 30;
  int ShowLast = 10;
  std::array<CPerson, kMaxPersons> Persons;
  CString FallbackPath;
  CString Title;
  int ScanMark = -1;
  CString Path;

  // Set when the last parse could not take the whole file: cut at 500
  // persons, stopped at a bad date, ended inside the birthday element, or a
  // text with content but no birthday element. Writing over the file it came
  // from (`IncompleteSource`, set by LoadFile) would lose what was not read,
  // so WriteText refuses that, with the message in `IncompleteMessage`.
  bool ReadIncomplete = false;
  unsigned IncompleteMessage = 0;
  CString IncompleteSource;

  void ResetFile();
  void ClearPersons();
  // Reads and parses the file named by `Path`; when it cannot be opened,
  // says so and puts `FallbackPath` into `Path`.
  void LoadFile();
  void ParseFile(const CString& text);
  void CalcOccurrences();
  void CalcOccurrence(int index);
  void SortPersons();
  void ComposeText(bool selectedOnly, ComposeKind kind);

  // The one way to add a person: the next empty record, or nullptr (and
  // nothing changed) when 500 persons are in use.
  CPerson* AppendPerson();

  // ---- import of other formats (BirthdayImport.cpp)
  // Reads the file by its extension: the own format, Jarig (.jdb),
  // myBirthdayReminder (.txt), Anniversary (.dat) or CSV; true when there
  // is a result to show. Every message is shown here.
  bool ImportFile(const CString& path);
  CString ReadWholeFile(const CString& path);
  // The lines of `Text`, trimmed, blank ones left out.
  void SplitLines(std::vector<CString>& lines) const;
  static void SplitFields(std::vector<CString>& fields, const CString& separator, const CString& text);
  // Each appends one person, or nothing when its date could not be read
  // back from the file it would be saved in (a day or month out of range),
  // or when 500 persons are in use.
  bool AddPerson(const CString& name, const CString& event, const CString& dateText);
  bool AddPersonYearNumber(const CString& name, const CString& event, int day, int month, int year, int openYear);
  bool AddPersonYearText(const CString& name, const CString& event, int day, int month, const CString& year,
                         int openYear);
  static CString BuildDate(int day, int month, const CString& year, int openYear);
  static CString FileDate(const CString& path);

  // Writes `Text` to `path` with CR LF line ends through a temporary file
  // that then replaces the target. Refuses to write over the file an
  // incomplete read came from. Every failure is shown (string 106, followed
  // by the path when `pathInMessage`) in a stop box of the given owner;
  // true when written.
  bool WriteText(const CString& path, PromptOwner owner = PromptOwner::None, void* window = nullptr,
                 bool pathInMessage = true);

 private:
  void CalcOccurrenceOn(CPerson& person, int year, int month, int day);
  void ShowStop(const CString& text, PromptOwner owner = PromptOwner::None, void* window = nullptr);
  CString ComposeBirthdayFile(bool selectedOnly) const;
  CString ComposeHtml(bool selectedOnly);
  CString ComposeCsv(bool selectedOnly, char separator) const;
  bool ImportJarig(const std::vector<CString>& lines, const CString& path);
  bool ImportMyBirthdayReminder(const std::vector<CString>& lines, const CString& path);
  bool ImportAnniversary(const std::vector<CString>& lines, const CString& path);
  bool ImportCsv(const std::vector<CString>& lines, const CString& path);
  CPerson* AppendImported();
  bool m_limitShown = false;
  friend class CBirthdayParser;
};

// What the CSV import asks of the user: the columns of the name's parts,
// the event and the date, the date's order and whether records without a
// date count. Asked through a replaceable function (the options dialog in
// the program); without one, CSV is not imported.
struct CCsvImportOptions {
  CString FileName;
  std::vector<CString> SourceLines;
  int NameColumn1 = 0, NameColumn2 = -1, NameColumn3 = -1, EventColumn = -1, DateColumn = 0;
  CString FixedEvent;
  CString DateFormat;
  bool IncludeUndated = false;
};
using CsvOptionsAsker = std::function<bool(CCsvImportOptions& options)>;
CsvOptionsAsker SetCsvOptionsAsker(CsvOptionsAsker asker);

// Reads a date text "day.month.year" into `person`, adjusting the text to
// two-digit day and month and a four-character year. A bad date sets
// `failed` and `errorPosition` and leaves `DateText` as it was.
void StringToTime(CPerson& person, CString& dateText, bool& failed, CString& errorPosition);

CString EscapeXml(const CString& text);
CString UnescapeXml(const CString& text);

// The number at the start of `text` as the scanner reads element values:
// blanks skipped, an optional sign, the digits; 0 without a number. Values
// beyond the int range are clamped.
int LeadingInt(const std::string& text);
double LeadingDecimal(const std::string& text);
