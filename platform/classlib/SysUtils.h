// Text, numbers, Format, dates, errors, files and paths of the class library.
//
// Text is std::string holding single-byte ANSI (code page 1252) characters.
// The string routines keep the class library's 1-based positions, so that an
// algorithm reads the same here as where it was designed. This header includes
// no Windows header; what must come from the system goes through the layer's
// small OS layer (os.h), implemented once for Win32 and once for POSIX.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "classlib/SysConst.h"

namespace classlib {

// ---------------------------------------------------------------------------
// Format arguments
//
// One element of a Format argument list, tagged with the kind of the value,
// so that Format can refuse a directive whose argument has another kind
// instead of reading it as something it is not. Only the kinds below convert;
// anything else (an enumeration, a class) does not compile.
class TVarRec {
 public:
  enum class Kind : unsigned char { Integer, Int64, Boolean, Char, Extended, String, Pointer };

  TVarRec(bool v) : kind_(Kind::Boolean), int_(v) {}
  TVarRec(char v) : kind_(Kind::Char), int_(static_cast<unsigned char>(v)) {}
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
  TVarRec(T v) : kind_(sizeof(T) > 4 ? Kind::Int64 : Kind::Integer), int_(static_cast<std::int64_t>(v)) {}
  template <class T>
    requires std::is_floating_point_v<T>
  TVarRec(T v) : kind_(Kind::Extended), float_(static_cast<double>(v)) {}
  TVarRec(const std::string& v) : kind_(Kind::String), str_(v) {}
  TVarRec(std::string_view v) : kind_(Kind::String), str_(v) {}
  TVarRec(const char* v) : kind_(Kind::String), str_(v ? std::string_view(v) : std::string_view()) {}
  TVarRec(char* v) : TVarRec(static_cast<const char*>(v)) {}
  TVarRec(std::nullptr_t) : kind_(Kind::Pointer), ptr_(nullptr) {}
  template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>)
  TVarRec(T* v) : kind_(Kind::Pointer), ptr_(const_cast<void*>(static_cast<const volatile void*>(v))) {}

  Kind kind() const { return kind_; }
  std::int64_t AsInt64() const { return int_; }
  double AsFloat() const { return float_; }
  std::string_view AsString() const { return str_; }
  const void* AsPointer() const { return ptr_; }

 private:
  Kind kind_;
  std::int64_t int_ = 0;
  double float_ = 0;
  std::string_view str_;
  const void* ptr_ = nullptr;
};

using TVarRecs = std::span<const TVarRec>;

// ---------------------------------------------------------------------------
// Format settings
//
// A value type: every routine that depends on them also takes them
// explicitly. `FormatSettings` is the process-wide default, read from the
// user locale at start (fixed United States defaults where there is no
// Windows locale). Day names start with Sunday.
struct TFormatSettings {
  std::string CurrencyString = "$";
  std::uint8_t CurrencyFormat = 0;  // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
  std::uint8_t NegCurrFormat = 0;   // 0 "($1)" ... 15 "(1 $)", as the locale's INEGCURR
  char ThousandSeparator = ',';
  char DecimalSeparator = '.';
  std::uint8_t CurrencyDecimals = 2;
  char DateSeparator = '/';
  char TimeSeparator = ':';
  char ListSeparator = ',';
  std::string ShortDateFormat = "M/d/yyyy";
  std::string LongDateFormat = "dddd, MMMM d, yyyy";
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  std::string ShortTimeFormat = "h:mm AMPM";
  std::string LongTimeFormat = "h:mm:ss AMPM";
  std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> LongMonthNames{"January", "February", "March",     "April",
                                             "May",     "June",     "July",      "August",
                                             "September", "October", "November", "December"};
  std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
  // Two-digit years read within this many years before or after the current year.
  int TwoDigitYearCenturyWindow = 50;
};

// The user locale's settings (GetLocaleInfoA on Windows), or the defaults.
TFormatSettings GetLocaleFormatSettings();

inline TFormatSettings FormatSettings = GetLocaleFormatSettings();

// ---------------------------------------------------------------------------
// Errors

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : Message(std::move(message)) {}
  // The CreateFmt form: the message is Format(fmt, args).
  Exception(std::string_view fmt, std::initializer_list<TVarRec> args);

  const char* what() const noexcept override { return Message.c_str(); }

  std::string Message;
  int HelpContext = 0;
};

// The silent exception: the application's handler drops it without a message.
class EAbort : public Exception {
 public:
  using Exception::Exception;
  EAbort() : Exception(SOperationAborted) {}
};
[[noreturn]] void Abort();

class EConvertError : public Exception {
 public:
  using Exception::Exception;
};
class EListError : public Exception {
 public:
  using Exception::Exception;
};
class EStringListError : public EListError {
 public:
  using EListError::EListError;
};
class EInOutError : public Exception {
 public:
  using Exception::Exception;
  EInOutError(std::string message, int errorCode) : Exception(std::move(message)), ErrorCode(errorCode) {}
  int ErrorCode = 0;
};
class EStreamError : public Exception {
 public:
  using Exception::Exception;
};
class EFileStreamError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EFOpenError : public EFileStreamError {
 public:
  using EFileStreamError::EFileStreamError;
};
class EFCreateError : public EFileStreamError {
 public:
  using EFileStreamError::EFileStreamError;
};
class EFilerError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EReadError : public EFilerError {
 public:
  using EFilerError::EFilerError;
};
class EWriteError : public EFilerError {
 public:
  using EFilerError::EFilerError;
};
class EOSError : public Exception {
 public:
  using Exception::Exception;
  EOSError(std::string message, unsigned errorCode) : Exception(std::move(message)), ErrorCode(errorCode) {}
  unsigned ErrorCode = 0;
};
class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
};
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};
class EInvalidGraphicOperation : public Exception {
 public:
  using Exception::Exception;
};
class ERegistryException : public Exception {
 public:
  using Exception::Exception;
};

// The system's text for an error code (FormatMessageA; strerror natively),
// without the trailing line break.
std::string SysErrorMessage(unsigned errorCode);
// The calling thread's last system error (GetLastError; errno natively).
unsigned GetLastOSError();
// Raises EOSError with the code and the system's text; with code 0,
// "A call to an OS function failed".
[[noreturn]] void RaiseLastOSError();
[[noreturn]] void RaiseLastOSError(unsigned errorCode);

// ---------------------------------------------------------------------------
// Strings, 1-based

inline int Length(std::string_view s) { return static_cast<int>(s.size()); }
// Up to `count` characters from position `index` (1-based); out-of-range
// parts give less or nothing, never an error.
std::string Copy(std::string_view s, int index, int count);
// Position of the first `sub` in `s` (1-based), 0 when absent or `sub` empty.
int Pos(std::string_view sub, std::string_view s);
int PosEx(std::string_view sub, std::string_view s, int offset = 1);
void Delete(std::string& s, int index, int count);
void Insert(std::string_view sub, std::string& s, int index);
std::string StringOfChar(char c, int count);

// Removes every character up to and including the blank (control characters too).
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// A-Z / a-z only.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Locale-aware (CharUpperA/CharLowerA).
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);

// Ordinal comparisons; CompareText folds A-Z only. Results < 0, 0, > 0.
int CompareStr(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
// Locale-aware comparisons (CompareStringA with the user locale).
int AnsiCompareStr(std::string_view a, std::string_view b);
int AnsiCompareText(std::string_view a, std::string_view b);
// A text's sort key: keys compared as unsigned bytes (std::string's own
// order) order as AnsiCompareStr (AnsiCompareText when ignoring case) orders
// the texts. For sorting many texts: one key each instead of a locale compare
// at every comparison.
std::string AnsiSortKey(std::string_view s, bool ignoreCase = false);
bool AnsiSameStr(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);
// Whether `text` starts with `sub`, ignoring case, locale-aware.
bool AnsiStartsText(std::string_view sub, std::string_view text);
bool AnsiStartsStr(std::string_view sub, std::string_view text);
// Case-sensitive substring search, 1-based, 0 when absent.
int AnsiPos(std::string_view sub, std::string_view s);
bool AnsiContainsStr(std::string_view text, std::string_view sub);
bool AnsiContainsText(std::string_view text, std::string_view sub);

// 'text' with every ' doubled.
std::string QuotedStr(std::string_view s);
std::string AnsiQuotedStr(std::string_view s, char quote);
// When `src` starts with `quote`: the quoted text with doubled quotes made
// single, and `src` moved past the closing quote (to its end when there is
// none). Otherwise empty, with `src` unchanged.
std::string AnsiExtractQuotedStr(std::string_view& src, char quote);
// The text without its quotes when it is quoted, else the text itself.
std::string AnsiDequotedStr(std::string_view s, char quote);

enum TReplaceFlags : unsigned { rfNone = 0, rfReplaceAll = 1, rfIgnoreCase = 2 };
constexpr TReplaceFlags operator|(TReplaceFlags a, TReplaceFlags b) {
  return static_cast<TReplaceFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          TReplaceFlags flags);

// 1-based position of the last character of `s` that is one of `delimiters`, 0 when none.
int LastDelimiter(std::string_view delimiters, std::string_view s);
bool IsDelimiter(std::string_view delimiters, std::string_view s, int index);

// ---------------------------------------------------------------------------
// Integers

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
std::string IntToStr(T value) {
  return std::to_string(value);
}
// Upper-case hexadecimal with at least `digits` digits; a negative int shows
// its 32-bit pattern.
std::string IntToHex(int value, int digits);
std::string IntToHex(std::int64_t value, int digits);

// Decimal, or hexadecimal after "$" or "0x"; leading blanks and a sign are
// allowed, nothing after the number. Outside the 32-bit range (hexadecimal:
// up to FFFFFFFF, read as its bit pattern) it is no integer.
bool TryStrToInt(std::string_view s, int& value);
bool TryStrToInt64(std::string_view s, std::int64_t& value);
// Raises EConvertError "'s' is not a valid integer value".
int StrToInt(std::string_view s);
std::int64_t StrToInt64(std::string_view s);
int StrToIntDef(std::string_view s, int def);
std::int64_t StrToInt64Def(std::string_view s, std::int64_t def);

// Pseudo-random numbers: Random(range) in 0 .. range-1 (0 for a range below
// 1), Random() in [0, 1). Randomize seeds from the clock; SetRandSeed gives
// a repeatable sequence.
void Randomize();
void SetRandSeed(std::uint32_t seed);
int Random(int range);
double Random();

// Half to even, as std::nearbyint does in the default rounding mode.
std::int64_t Round(double value);
std::int64_t Trunc(double value);

// ---------------------------------------------------------------------------
// Floating point
//
// Digits come from the exact binary value, rounded half to even, so the
// Windows and the native build give the same texts.

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// `precision` significant digits (1..18). ffGeneral: the shortest text,
// scientific when the exponent exceeds the precision or the value is below
// 0.00001, with at least `digits` exponent digits (0..4). ffExponent:
// "-d.dddE+ddd". ffFixed/ffNumber/ffCurrency: `digits` decimals (0..18), with
// thousands separators for ffNumber and the currency layout for ffCurrency;
// scientific when the integer part has more digits than `precision`.
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& settings = FormatSettings);
// ffGeneral with 15 digits.
std::string FloatToStr(double value, const TFormatSettings& settings = FormatSettings);
// The class library's picture format: sections "positive;negative;zero",
// "0" and "#" digit places, "." the decimal point, "," anywhere for
// thousands separators, "E+"/"E-" (either case) scientific, quoted literals.
std::string FormatFloat(std::string_view format, double value, const TFormatSettings& settings = FormatSettings);

// Blanks around, a sign, digits with the settings' decimal separator, an
// optional exponent. Raises EConvertError "'s' is not a valid floating point value".
bool TryStrToFloat(std::string_view s, double& value, const TFormatSettings& settings = FormatSettings);
double StrToFloat(std::string_view s, const TFormatSettings& settings = FormatSettings);
double StrToFloatDef(std::string_view s, double def, const TFormatSettings& settings = FormatSettings);

// ---------------------------------------------------------------------------
// Format
//
// The class library's directives: "%" [index ":"] ["-"] [width] ["." prec] type,
// with width, precision and index as numbers or "*" (taken from the next
// argument, which must be an integer) and type one of d u x e f g n m p s
// (either case). A missing argument, or one of another kind than its
// directive takes, raises EConvertError; no directive reads past the list.
std::string FormatBuf(std::string_view fmt, TVarRecs args, const TFormatSettings& settings);
inline std::string Format(std::string_view fmt, std::initializer_list<TVarRec> args,
                          const TFormatSettings& settings) {
  return FormatBuf(fmt, TVarRecs(args.begin(), args.size()), settings);
}
inline std::string Format(std::string_view fmt, std::initializer_list<TVarRec> args) {
  return Format(fmt, args, FormatSettings);
}
template <class... A>
std::string Format(std::string_view fmt, const A&... args) {
  const TVarRec list[] = {TVarRec(args)..., TVarRec(0)};
  return FormatBuf(fmt, TVarRecs(list, sizeof...(A)), FormatSettings);
}

// ---------------------------------------------------------------------------
// Dates and times
//
// TDateTime counts days since 30 December 1899; the fraction is the time of
// day. Before that date the whole part is negative and the fraction still
// counts forward from midnight (-1.25 is 29 December 1899, 06:00).

using TDateTime = double;

inline constexpr int HoursPerDay = 24;
inline constexpr int MinsPerDay = 24 * 60;
inline constexpr int SecsPerDay = 24 * 60 * 60;
inline constexpr int MSecsPerDay = SecsPerDay * 1000;
// Days from 1 January 0001 to 30 December 1899, plus one.
inline constexpr int DateDelta = 693594;

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
int DaysInMonth(TDateTime value);

bool TryEncodeDate(int year, int month, int day, TDateTime& value);
// Raises EConvertError "Invalid argument to date encode".
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& value);
// Raises EConvertError "Invalid argument to time encode".
TDateTime EncodeTime(int hour, int min, int sec, int msec);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value);
// The same day `months` months later (or earlier), cut to the end of a
// shorter month; the time of day stays.
TDateTime IncMonth(TDateTime value, int months = 1);

// The local wall-clock time, to the millisecond (GetLocalTime), unless a
// test replaced the clock.
TDateTime Now();
TDateTime Date();
TDateTime Time();
// Replaces the clock behind Now, Date and Time; an empty function restores
// the system's clock.
void SetClock(std::function<TDateTime()> clock);

// The class library's format letters, without regard to case: c, d dd ddd
// dddd ddddd dddddd, m mm mmm mmmm (minutes right after h or hh), yy yyyy,
// h hh, n nn, s ss, z zzz, t tt, am/pm a/p ampm (which make h a 12-hour
// clock), "/" and ":" for the separators, and literals in quotes.
std::string FormatDateTime(std::string_view format, TDateTime value,
                           const TFormatSettings& settings = FormatSettings);
// The short date, the long time, and both ("c").
std::string DateToStr(TDateTime value, const TFormatSettings& settings = FormatSettings);
std::string TimeToStr(TDateTime value, const TFormatSettings& settings = FormatSettings);
std::string DateTimeToStr(TDateTime value, const TFormatSettings& settings = FormatSettings);

// Numbers separated by the date separator, in the order of the short date
// format; without a year, the current year; a year of one or two digits
// within TwoDigitYearCenturyWindow of the current year. Blanks around are
// allowed. A text that is no date, or a date that does not exist, raises
// EConvertError.
bool TryStrToDate(std::string_view s, TDateTime& value, const TFormatSettings& settings = FormatSettings);
TDateTime StrToDate(std::string_view s, const TFormatSettings& settings = FormatSettings);
// h[:n[:s[.z]]] with the time separator, optionally followed by the AM or PM
// text (or "AM"/"PM"); an hour alone needs the AM/PM text.
bool TryStrToTime(std::string_view s, TDateTime& value, const TFormatSettings& settings = FormatSettings);
TDateTime StrToTime(std::string_view s, const TFormatSettings& settings = FormatSettings);
// A date, a time, or a date followed by a time.
bool TryStrToDateTime(std::string_view s, TDateTime& value, const TFormatSettings& settings = FormatSettings);
TDateTime StrToDateTime(std::string_view s, const TFormatSettings& settings = FormatSettings);

// File times in the DOS form of FileAge and TSearchRec::Time (local time, two-second steps).
TDateTime FileDateToDateTime(int fileDate);
// 0 for a time before 1980 or after 2107.
int DateTimeToFileDate(TDateTime value);

// ---------------------------------------------------------------------------
// File handles

// A file handle as the system gives it (a Windows HANDLE, a POSIX descriptor).
using THandle = std::intptr_t;
inline constexpr THandle InvalidHandle = -1;

inline constexpr unsigned fmCreate = 0xFF00;
inline constexpr unsigned fmOpenRead = 0x0000;
inline constexpr unsigned fmOpenWrite = 0x0001;
inline constexpr unsigned fmOpenReadWrite = 0x0002;
inline constexpr unsigned fmShareCompat = 0x0000;
inline constexpr unsigned fmShareExclusive = 0x0010;
inline constexpr unsigned fmShareDenyWrite = 0x0020;
inline constexpr unsigned fmShareDenyRead = 0x0030;
inline constexpr unsigned fmShareDenyNone = 0x0040;

// An existing file, opened with an fmOpen* access and an fmShare* mode
// (compatibility counts as exclusive); InvalidHandle on failure, with the
// reason in GetLastOSError. Natively the share mode is not enforced.
THandle FileOpen(const std::string& fileName, unsigned mode);
// A new or emptied file for reading and writing.
THandle FileCreate(const std::string& fileName, unsigned shareMode = fmShareExclusive);
// Bytes transferred, or -1.
int FileRead(THandle handle, void* buffer, int count);
int FileWrite(THandle handle, const void* buffer, int count);
// origin 0 from the start, 1 from the position, 2 from the end; the new
// position, or -1.
std::int64_t FileSeek(THandle handle, std::int64_t offset, int origin);
// Cuts or extends the file at the current position.
bool FileTruncate(THandle handle);
// Writes what the system still holds of the file to the disk.
bool FileFlush(THandle handle);
void FileClose(THandle handle);

// ---------------------------------------------------------------------------
// Files and paths
//
// Paths use the backslash; "/" counts as a delimiter too, so the same code
// reads a native path in the native build. PathDelim is what the layer adds.

#ifdef _WIN32
inline constexpr char PathDelim = '\\';
#else
inline constexpr char PathDelim = '/';
#endif
inline constexpr const char* PathDelimiters = "\\/";
inline constexpr const char* DriveDelim = ":";

inline constexpr int faReadOnly = 0x01;
inline constexpr int faHidden = 0x02;
inline constexpr int faSysFile = 0x04;
inline constexpr int faVolumeID = 0x08;
inline constexpr int faDirectory = 0x10;
inline constexpr int faArchive = 0x20;
inline constexpr int faAnyFile = 0x3F;

bool FileExists(const std::string& fileName);
bool DirectoryExists(const std::string& dir);
bool CreateDir(const std::string& dir);
bool RemoveDir(const std::string& dir);
// Creates every missing level; false when one cannot be made.
bool ForceDirectories(const std::string& dir);
bool DeleteFile(const std::string& fileName);
// Fails when the new name exists.
bool RenameFile(const std::string& oldName, const std::string& newName);
// Moves oldName into newName's place in one step, replacing a file of that
// name: a reader finds the old file or the new one, never neither. The last
// step of a save that first wrote a temporary file.
bool ReplaceFile(const std::string& oldName, const std::string& newName);
std::string GetCurrentDir();
bool SetCurrentDir(const std::string& dir);

// "C:\dir\" of "C:\dir\name.ext"; ExtractFileDir without the final delimiter
// (except at a root); the name "name.ext"; the extension ".ext" (empty when none).
std::string ExtractFilePath(std::string_view fileName);
std::string ExtractFileDir(std::string_view fileName);
std::string ExtractFileName(std::string_view fileName);
std::string ExtractFileExt(std::string_view fileName);
// "C:" or "\\server\share"; empty when the name has no drive.
std::string ExtractFileDrive(std::string_view fileName);
std::string ChangeFileExt(std::string_view fileName, std::string_view extension);
// The full path (GetFullPathNameA); "." and ".." resolved.
std::string ExpandFileName(const std::string& fileName);
// The 8.3 form of an existing path (natively the path itself).
std::string ExtractShortPathName(const std::string& fileName);
std::string IncludeTrailingBackslash(std::string_view s);
std::string ExcludeTrailingBackslash(std::string_view s);
inline std::string IncludeTrailingPathDelimiter(std::string_view s) { return IncludeTrailingBackslash(s); }
inline std::string ExcludeTrailingPathDelimiter(std::string_view s) { return ExcludeTrailingBackslash(s); }

// The file's last write time as a DOS file date in local time, -1 when it
// does not exist.
int FileAge(const std::string& fileName);
// The same as a TDateTime, to the millisecond.
bool FileAge(const std::string& fileName, TDateTime& value);
// fa* attributes, -1 when the file does not exist.
int FileGetAttr(const std::string& fileName);
std::int64_t FileSizeByName(const std::string& fileName);

namespace os {
struct FindState;
}

struct TSearchRec {
  int Time = 0;  // DOS file date, local time
  std::int64_t Size = 0;
  int Attr = 0;
  std::string Name;
  int ExcludeAttr = 0;
  std::string AlternateName;  // the 8.3 name where the system keeps one
  std::shared_ptr<os::FindState> FindHandle;
};

// Files matching `path` (a folder and a pattern with * and ?) whose
// attributes are within `attr`: hidden, system and directory entries only
// when asked for. 0 when one was found, else the system's error (2: none,
// 18: no more).
int FindFirst(const std::string& path, int attr, TSearchRec& rec);
int FindNext(TSearchRec& rec);
void FindClose(TSearchRec& rec);

// The program's arguments; 0 is the program's full path (from the module,
// not from the command line, which may name it by a bare or relative name).
// Blanks separate arguments, double quotes group them and are removed.
int ParamCount();
std::string ParamStr(int index);
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The running system's version as GetVersionExA gives it. Code that branches
// on old systems reads it here, so that tests can set another one.
constexpr int VER_PLATFORM_WIN32S_ = 0, VER_PLATFORM_WINDOWS_ = 1, VER_PLATFORM_NT_ = 2;
struct TWin32Version {
  int Platform = VER_PLATFORM_NT_;
  int Major = 5;
  int Minor = 1;
  int Build = 0;
  std::string CSDVersion;
  // Major.Minor at least the given one.
  bool AtLeast(int major, int minor) const { return Major > major || (Major == major && Minor >= minor); }
};
TWin32Version Win32Version();
// Replaces the version Win32Version answers; nullptr gives back the system's.
void SetWin32Version(const TWin32Version* version);

}  // namespace classlib
