// The address-book file: a text file of CR LF lines, a header block and one
// block of code=value lines per entry. Reader and writer of TEntryList.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>

#include "ab_entry.h"
#include "gen_misc.h"

namespace dialora {

using namespace classlib;

namespace {

constexpr const char* MagicLine = "#!DLRAB 1.1";
constexpr const char* BookVersion = "1.1";

// The book keeps its dates in one form whatever the user's locale; the reader
// and writer pass these settings explicitly, so the user's own formats are
// never touched.
const TFormatSettings& BookFormats() {
  static const TFormatSettings formats = [] {
    TFormatSettings s = FormatSettings;
    s.DateSeparator = '-';
    s.TimeSeparator = ':';
    s.ShortDateFormat = "dd-MM-yyyy";
    s.LongDateFormat = "d MMMM yyyy";
    s.LongTimeFormat = "HH:mm:ss";
    return s;
  }();
  return formats;
}

// Field index of a two-letter code, -1 for none; built once, so that an entry
// line costs one table look-up.
class TCodeTable {
 public:
  TCodeTable() {
    std::memset(FIndex, -1, sizeof FIndex);
    for (int i = 0; i < FieldCount; ++i) FIndex[Key(FieldCodes[i][0], FieldCodes[i][1])] = std::int8_t(i);
  }
  int Find(char a, char b) const { return FIndex[Key(a, b)]; }

 private:
  static unsigned Key(char a, char b) {
    return unsigned(static_cast<unsigned char>(a)) << 8 | static_cast<unsigned char>(b);
  }
  std::int8_t FIndex[65536];
};

const TCodeTable& Codes() {
  static const TCodeTable table;
  return table;
}

// --- Writing -----------------------------------------------------------------

// The index of the first CR or LF from `at`, or the size.
std::size_t FindBreak(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] != '\r' && text[at] != '\n') ++at;
  return at;
}

// Gathers the file's bytes and hands them to the stream in large pieces.
class TBookOutput {
 public:
  explicit TBookOutput(TStream& stream) : FStream(stream) { FBuffer.reserve(BufferSize + 4096); }

  void Line(std::string_view key, std::string_view value) {
    FBuffer += key;
    // A line break inside a value would start a new line of the file (and
    // could forge keys or an end mark): each run of CR and LF becomes a blank.
    for (std::size_t at = 0; at < value.size();) {
      const std::size_t brk = FindBreak(value, at);
      FBuffer.append(value.data() + at, brk - at);
      if (brk == value.size()) break;
      FBuffer += ' ';
      for (at = brk; at < value.size() && (value[at] == '\r' || value[at] == '\n');) ++at;
    }
    FBuffer += "\r\n";
    if (FBuffer.size() >= BufferSize) Flush();
  }

  void Flush() {
    if (!FBuffer.empty()) FStream.WriteBuffer(FBuffer.data(), int(FBuffer.size()));
    FBuffer.clear();
  }

 private:
  static constexpr std::size_t BufferSize = 1 << 18;
  TStream& FStream;
  std::string FBuffer;
};

const char* Bool(bool value) { return value ? "1" : "0"; }

// "NF=" ... "AF=": the start of each field's line.
const std::array<std::string, FieldCount>& LineKeys() {
  static const std::array<std::string, FieldCount> keys = [] {
    std::array<std::string, FieldCount> k;
    for (int i = 0; i < FieldCount; ++i) k[i] = FieldCodes[i] + "=";
    return k;
  }();
  return keys;
}

void WriteEntry(TBookOutput& out, const TEntry& entry) {
  const TFormatSettings& formats = BookFormats();
  const auto& keys = LineKeys();
  out.Line("%", "");
  for (int field = 0; field < TextFieldCount; ++field)
    if (!entry.Text[field].empty()) out.Line(keys[field], entry.Text[field].View());
  for (int i = 0; i < entry.Memo.Count(); ++i) {
    // A memo line that holds line breaks of its own goes out as several lines.
    const std::string line = entry.Memo[i];
    for (std::size_t at = 0;;) {
      const std::size_t brk = FindBreak(line, at);
      out.Line("ME=", std::string_view(line).substr(at, brk - at));
      if (brk == line.size()) break;
      at = brk + (line[brk] == '\r' && brk + 1 < line.size() && line[brk + 1] == '\n' ? 2 : 1);
    }
  }
  for (int i = 0; i < CustomFieldCount; ++i)
    if (!entry.Custom[i].empty()) out.Line(keys[fiCustom1 + i], entry.Custom[i].View());
  out.Line("CA=", IntToStr(entry.CategoryID));
  if (entry.HasBirthday) out.Line("BI=", FormatDateTime("dd-MM-yyyy", entry.Birthday, formats));
  if (entry.HasAnniversary)
    out.Line("AN=", FormatDateTime("dd-MM-yyyy", entry.Anniversary, formats));
  if (!entry.LinkedFile.empty()) out.Line("AF=", entry.LinkedFile.View());
  if (!entry.QuickFields.Empty()) out.Line("XQ=", FieldSetToStr(entry.QuickFields, false));
  out.Line("XD=", Bool(entry.ExtraFlag));
  if (entry.Checked) out.Line("XT=", "1");
  if (!entry.LinkName.empty()) out.Line("XL=", entry.LinkName.View());
  out.Line("XB=", IntToStr(entry.DisplayBy));
  out.Line("XZ=", Bool(entry.Locked));
  out.Line("XO=", Bool(entry.Bold));
}

// --- Reading -------------------------------------------------------------------

// The lines of the file's bytes; CR LF, LF and CR all end a line. The next
// CR and the next LF are each found by a block search and kept until the
// cursor passes them: a byte-by-byte scan for either would cost more than
// everything else the reader does with a line.
class TLineCursor {
 public:
  explicit TLineCursor(std::string_view bytes) : FBytes(bytes) {}
  bool Next(std::string_view& line) {
    if (FAt >= FBytes.size()) return false;
    if (FNextCR == NotYet || FNextCR < FAt) FNextCR = Find('\r');
    if (FNextLF == NotYet || FNextLF < FAt) FNextLF = Find('\n');
    const std::size_t end = std::min(FNextCR, FNextLF);
    line = FBytes.substr(FAt, end - FAt);
    FAt = end;
    if (end < FBytes.size()) FAt += FBytes[end] == '\r' && end + 1 < FBytes.size() && FBytes[end + 1] == '\n' ? 2 : 1;
    return true;
  }

 private:
  std::size_t Find(char c) const {
    const void* hit = std::memchr(FBytes.data() + FAt, c, FBytes.size() - FAt);
    return hit ? std::size_t(static_cast<const char*>(hit) - FBytes.data()) : FBytes.size();
  }
  static constexpr std::size_t NotYet = std::string_view::npos;
  std::string_view FBytes;
  std::size_t FAt = 0;
  std::size_t FNextCR = NotYet, FNextLF = NotYet;  // the size when there is none
};

// A date as the writer puts it, "dd-MM-yyyy", read without the general
// scanner; anything else (or no such day) is left to the scanner, whose
// answer then stands.
bool TryBookDate(std::string_view text, TDateTime& value, const TFormatSettings& formats) {
  auto digits = [&](std::size_t at, std::size_t count, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  int day = 0, month = 0, year = 0;
  if (text.size() == 10 && text[2] == '-' && text[5] == '-' && digits(0, 2, day) && digits(3, 2, month) &&
      digits(6, 4, year) && TryEncodeDate(year, month, day, value))
    return true;
  return TryStrToDate(text, value, formats);
}

std::string ReadFileBytes(const std::string& name) {
  TFileStream file(name, fmOpenRead | fmShareDenyWrite);
  std::string bytes(std::size_t(file.Size()), '\0');
  if (!bytes.empty()) file.ReadBuffer(bytes.data(), int(bytes.size()));
  return bytes;
}

class TLoadFailure : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace

// --- TEntryList: writer ----------------------------------------------------------

int TEntryList::SaveEncrypted() { return -1; }

int TEntryList::SaveToFile(const std::string& fileName) {
  if (ReadOnly) throw Exception("Cannot save: address book is read-only.");
  Modified = Now();
  const std::string name = fileName.empty() ? FileName : fileName;
  if (name.empty()) return -1;
  if (Encrypted) return SaveEncrypted();

  // The book goes to a temporary file beside the old one, which it replaces
  // only when every byte is written and flushed: a failed save leaves the old
  // book whole.
  std::unique_ptr<TSafeFileStream> file;
  try {
    file = std::make_unique<TSafeFileStream>(name);
  } catch (const EFCreateError&) {
    const std::string reason = SysErrorMessage(GetLastOSError());
    ShowRecordsMessage("Error saving address book (1) " + name + "\r" + reason, TMessageKind::Error,
                       TMessageButtons::OK);
    return 1;
  }
  try {
    const TFormatSettings& formats = BookFormats();
    TBookOutput out(*file);
    out.Line(MagicLine, "");
    out.Line("# This is an automatically generated file. Do not edit!", "");
    out.Line("#C", FormatDateTime("dd-MM-yyyy HH:mm:ss", Created, formats));
    out.Line("#M", FormatDateTime("dd-MM-yyyy HH:mm:ss", Modified, formats));
    out.Line("#@", FieldOrder);
    out.Line("#*", IntToStr(Count()));
    out.Line("#?", Comment);
    out.Line("#=", AreaCode);
    out.Line("#F", GetCustomFieldNames());
    out.Line("#&", IntToStr(EntryTally));
    for (int i = 0; i < Count(); ++i) WriteEntry(out, *GetEntry(i));
    out.Line("%%", "");
    out.Flush();
    file->Commit();
  } catch (const EFCreateError&) {
    // Written whole but unable to take the book's name: to the user that is
    // a file that could not be created, and the old book stays as it was.
    const std::string reason = SysErrorMessage(GetLastOSError());
    file.reset();
    ShowRecordsMessage("Error saving address book (1) " + name + "\r" + reason, TMessageKind::Error,
                       TMessageButtons::OK);
    return 1;
  } catch (const Exception& e) {
    // A short write says only that it was short; the system knows why.
    const std::string reason = e.Message == SWriteError ? SysErrorMessage(GetLastOSError()) : e.Message;
    file.reset();
    ShowRecordsMessage("Error saving address book (2) " + name + "\r" + reason, TMessageKind::Error,
                       TMessageButtons::OK);
    return 2;
  }
  IsModified = false;
  return 0;
}

// --- TEntryList: reader -----------------------------------------------------------

int TEntryList::LoadFromFile(const std::string& fileName) {
  Warnings.Clear();
  const std::string name = fileName.empty() ? FileName : fileName;
  if (FileName.empty()) FileName = name;
  if (!FileExists(name)) {
    IsModified = false;
    ShowRecordsMessage("Error opening address book file (1): \r" + name + "\rFile not found.",
                       TMessageKind::Error, TMessageButtons::OK);
    return -1;
  }
  return ReadBook(name, [&] { return ReadFileBytes(name); });
}

int TEntryList::LoadFromBytes(const std::string& bytes, const std::string& name) {
  Warnings.Clear();
  if (FileName.empty()) FileName = name;
  return ReadBook(name, [&] { return bytes; });
}

int TEntryList::ReadBook(const std::string& name, const std::function<std::string()>& readBytes) {
  Clear();
  const TFormatSettings& formats = BookFormats();
  int warningNo = 0;
  auto warn = [&](const char* pattern, std::string_view value) {
    Warnings.Add(Format(pattern, {++warningNo, std::string(value)}));
  };
  int result = 2;
  int expected = 0;
  bool failed = false;
  std::string failure;
  TEntry* entry = nullptr;
  try {
    // The entries' texts point into these bytes; each entry keeps them.
    const auto shared = std::make_shared<const std::string>(readBytes());
    const std::string& bytes = *shared;
    const TDateTime now = Now();
    if (bytes.empty()) throw TLoadFailure("File is empty.");
    // Room for the entries up front: one entry per six lines, about.
    SetCapacity(int(std::min<std::size_t>(bytes.size() / 120 + 16, 1 << 24)));

    // Magic word and version.
    TLineCursor cursor(bytes);
    std::string_view line0, line1;
    cursor.Next(line0);
    const bool hasLine1 = cursor.Next(line1);
    std::size_t magic = line0.find("DLRAB");
    std::string_view magicLine = line0;
    if (magic == std::string_view::npos) magic = line0.find("DLRPK");
    if (magic == std::string_view::npos && hasLine1) {
      magic = line1.find("DLRPK");
      magicLine = line1;
    }
    const char* badHeader = "Not a valid Dialora address book: Incorrect file header.";
    if (magic == std::string_view::npos) throw TLoadFailure(badHeader);
    const std::size_t versionAt = magic + 6;
    if (versionAt + 3 > magicLine.size()) throw TLoadFailure(badHeader);
    const char major = magicLine[versionAt];
    const char minor = magicLine[versionAt + 2];
    if (major > '1' || major < '0') {
      throw TLoadFailure(Format(
          "This file was created with a version of Dialora later than the version you are "
          "using. Expected version ID: \"%s\" This file version ID: \"%s\"  You need the "
          "latest version of Dialora to open this file.",
          {std::string(BookVersion), std::string{major, '.', minor}}));
    }
    if (minor > '1') {
      switch (ShowRecordsMessage(
          "This file was created with a version of Dialora newer than the version you are "
          "using. The file can be opened, but some information can be lost or incorrectly "
          "interpreted. As a safety measure, the file should be opened in Read-Only mode. "
          "Would you like to open the file as Read-Only?",
          TMessageKind::Warning, TMessageButtons::YesNoCancel)) {
        case TMessageAnswer::Yes: ReadOnly = true; break;
        case TMessageAnswer::No: break;
        default: result = -5; break;
      }
    }
    const bool version10 = major == '1' && minor == '0';

    if (result != -5) {
      const TCodeTable& codes = Codes();
      bool inEntries = false;
      bool ended = false;
      TLineCursor lines(bytes);
      std::string_view line;
      while (!ended && lines.Next(line)) {
        if (line.empty()) continue;
        if (line[0] == '#') {
          if (inEntries || line.size() <= 2) continue;
          const char key = line[1] >= 'a' && line[1] <= 'z' ? char(line[1] - 32) : line[1];
          const std::string value = Trim(line.substr(2));
          switch (key) {
            case 'C':
            case 'M': {
              TDateTime& stamp = key == 'C' ? Created : Modified;
              if (!TryStrToDateTime(value, stamp, formats)) {
                stamp = Now();
                warn("(%-2d) Cannot convert \"%s\" to DateTime", value);
              }
              break;
            }
            case '@':
              FieldOrder = version10 ? value + "C0C1C2C3C4" : value;
              break;
            case '*':
              if (!TryStrToInt(value, expected)) {
                expected = 0;
                warn("(%-2d) Cannot convert \"%s\" to Integer", value);
              }
              break;
            case '?': Comment = value; break;
            case '=': AreaCode = value; break;
            case 'F': SetCustomFieldNames(value); break;
            case '&':
              EntryTally = StrToIntDef(value, 0);
              if (EntryTally < 0) EntryTally = 0;
              break;
            default: break;
          }
          continue;
        }
        if (line == "%" || line == "%%") {
          inEntries = true;
          if (entry) {
            AddEntryLoaded(entry);
            entry = nullptr;
          }
          if (line == "%%")
            ended = true;
          else {
            entry = new TEntry(now);
            entry->FBytes = shared;
          }
          continue;
        }
        // An entry line: two-letter code, "=", value. Lines before the first
        // entry have nowhere to go and are passed over.
        if (line.size() <= 3 || line[2] != '=' || !entry) continue;
        const std::string_view value = line.substr(3);
        const int field = codes.Find(line[0], line[1]);
        if (field >= 0 && field < TextFieldCount) {
          entry->Text[field].SetView(value);
        } else if (field >= fiCustom1 && field <= fiCustom5) {
          entry->Custom[field - fiCustom1].SetView(value);
        } else if (field == fiMemo) {
          entry->Memo.Add(std::string(value));
        } else if (field == fiFile) {
          entry->LinkedFile.SetView(value);
        } else if (field == fiCategory) {
          int id = 0;
          if (!TryStrToInt(value, id)) {
            id = 0;
            warn("(%-2d) Cannot convert \"%s\" to Integer", value);
          }
          entry->CategoryID = id < 0 ? 0 : id;
        } else if (field == fiBirthday || field == fiAnniversary) {
          const bool birthday = field == fiBirthday;
          bool& has = birthday ? entry->HasBirthday : entry->HasAnniversary;
          has = TryBookDate(value, birthday ? entry->Birthday : entry->Anniversary, formats);
          if (!has)
            warn(birthday ? "(%-2d) Cannot convert \"%s\" to DateTime (Birthdate)"
                          : "(%-2d) Cannot convert \"%s\" to DateTime (Anniversary)",
                 value);
        } else if (line[0] == 'X') {
          switch (line[1]) {
            case 'Q': entry->QuickFields = StrToFieldSet(std::string(value)); break;
            case 'D': entry->ExtraFlag = value == "1"; break;
            case 'T': entry->Checked = value == "1"; break;
            case 'Z': entry->Locked = value == "1"; break;
            case 'O': entry->Bold = value == "1"; break;
            case 'L': entry->LinkName.SetView(value); break;
            case 'B': {
              const int by = StrToIntDef(value, 0);
              entry->DisplayBy = std::uint8_t(by >= 0 && by <= 2 ? by : 0);
              break;
            }
            default: break;
          }
        }
      }
      result = 0;
    }
  } catch (const Exception& e) {
    failed = true;
    failure = e.Message;
  } catch (const std::exception& e) {
    failed = true;
    failure = e.what();
  }
  // An entry still open when the lines end without "%%" is not part of the book.
  delete entry;

  if (Warnings.Count() > 0) {
    Warnings.Add("ShortDateFormat on Open : \"" + formats.ShortDateFormat + "\"");
    Warnings.Add("LongDateFormat on Open  : \"" + formats.LongDateFormat + "\"");
  }
  IsModified = false;
  if (EntryTally < 1) EntryTally = Count();

  if (failed) {
    ShowRecordsMessage("Error loading address book (3) " + FileName + "\r" + failure,
                       TMessageKind::Error, TMessageButtons::OK);
    return 2;
  }
  if (result != 0) return result;

  ValidateFieldOrder();
  if (Count() != expected)
    Warnings.Add("Possible error while loading the file:\rGot " + IntToStr(Count()) +
                 " entries for " + IntToStr(expected) + " expected.");
  if (Warnings.Count() > 0)
    Warnings.Insert(0, IntToStr(Warnings.Count()) + " WARNINGS generated while loading " + name);
  RebuildQuickLists();
  return 0;
}

}  // namespace dialora
