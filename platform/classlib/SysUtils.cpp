#include "classlib/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <limits>
#include <mutex>
#include <optional>
#include <random>

#include "classlib/os.h"

namespace classlib {

namespace {

// Characters are compared and classified as unsigned: cp1252 letters above
// 127 would otherwise count as "below blank".
inline unsigned char U(char c) { return static_cast<unsigned char>(c); }

inline char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

inline int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

TFormatSettings GetLocaleFormatSettings() { return os::LocaleSettings(); }

// ---------------------------------------------------------------------------
// Errors

Exception::Exception(std::string_view fmt, std::initializer_list<TVarRec> args)
    : Message(Format(fmt, args)) {}

void Abort() { throw EAbort(); }

std::string SysErrorMessage(unsigned errorCode) { return os::ErrorMessage(errorCode); }

unsigned GetLastOSError() { return os::LastError(); }

void RaiseLastOSError() { RaiseLastOSError(GetLastOSError()); }

void RaiseLastOSError(unsigned errorCode) {
  if (errorCode == 0) throw EOSError(SUnkOSError, 0u);
  throw EOSError(Format(SOSError, {errorCode, SysErrorMessage(errorCode)}), errorCode);
}

// ---------------------------------------------------------------------------
// Strings

std::string Copy(std::string_view s, int index, int count) {
  if (index < 1) index = 1;
  const int len = Length(s);
  if (index > len || count <= 0) return {};
  count = std::min(count, len - index + 1);
  return std::string(s.substr(index - 1, count));
}

int Pos(std::string_view sub, std::string_view s) { return PosEx(sub, s, 1); }

int PosEx(std::string_view sub, std::string_view s, int offset) {
  if (sub.empty() || offset < 1 || offset > Length(s)) return 0;
  const auto at = s.find(sub, offset - 1);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

void Delete(std::string& s, int index, int count) {
  const int len = Length(s);
  if (index < 1 || index > len || count <= 0) return;
  s.erase(index - 1, std::min(count, len - index + 1));
}

void Insert(std::string_view sub, std::string& s, int index) {
  if (index < 1) index = 1;
  if (index > Length(s)) index = Length(s) + 1;
  s.insert(index - 1, sub);
}

std::string StringOfChar(char c, int count) { return count > 0 ? std::string(count, c) : std::string(); }

std::string Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

std::string TrimLeft(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && U(s[i]) <= ' ') ++i;
  return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && U(s[n - 1]) <= ' ') --n;
  return std::string(s.substr(0, n));
}

std::string UpperCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = AsciiUpper(c);
  return r;
}

std::string LowerCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = AsciiLower(c);
  return r;
}

std::string AnsiUpperCase(std::string_view s) { return os::AnsiUpper(s); }
std::string AnsiLowerCase(std::string_view s) { return os::AnsiLower(s); }

int CompareStr(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return U(a[i]) - U(b[i]);
  return Sign(static_cast<int>(a.size()) - static_cast<int>(b.size()));
}

int CompareText(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char ca = U(AsciiUpper(a[i])), cb = U(AsciiUpper(b[i]));
    if (ca != cb) return ca - cb;
  }
  return Sign(static_cast<int>(a.size()) - static_cast<int>(b.size()));
}

bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

int AnsiCompareStr(std::string_view a, std::string_view b) { return os::AnsiCompare(a, b, false); }
int AnsiCompareText(std::string_view a, std::string_view b) { return os::AnsiCompare(a, b, true); }
std::string AnsiSortKey(std::string_view s, bool ignoreCase) { return os::AnsiSortKey(s, ignoreCase); }
bool AnsiSameStr(std::string_view a, std::string_view b) { return a == b; }
bool AnsiSameText(std::string_view a, std::string_view b) { return AnsiCompareText(a, b) == 0; }

bool AnsiStartsText(std::string_view sub, std::string_view text) {
  return sub.size() <= text.size() && AnsiCompareText(sub, text.substr(0, sub.size())) == 0;
}

bool AnsiStartsStr(std::string_view sub, std::string_view text) { return text.starts_with(sub); }

int AnsiPos(std::string_view sub, std::string_view s) { return Pos(sub, s); }

bool AnsiContainsStr(std::string_view text, std::string_view sub) {
  return sub.empty() || text.find(sub) != std::string_view::npos;
}

bool AnsiContainsText(std::string_view text, std::string_view sub) {
  return AnsiContainsStr(AnsiUpperCase(text), AnsiUpperCase(sub));
}

std::string QuotedStr(std::string_view s) { return AnsiQuotedStr(s, '\''); }

std::string AnsiQuotedStr(std::string_view s, char quote) {
  std::string r;
  r.reserve(s.size() + 2);
  r += quote;
  for (char c : s) {
    r += c;
    if (c == quote) r += quote;
  }
  r += quote;
  return r;
}

std::string AnsiExtractQuotedStr(std::string_view& src, char quote) {
  if (src.empty() || src[0] != quote) return {};
  std::string r;
  size_t i = 1;
  while (i < src.size()) {
    if (src[i] == quote) {
      if (i + 1 < src.size() && src[i + 1] == quote) {
        r += quote;
        i += 2;
        continue;
      }
      ++i;  // the closing quote
      src.remove_prefix(i);
      return r;
    }
    r += src[i++];
  }
  src.remove_prefix(src.size());
  return r;
}

std::string AnsiDequotedStr(std::string_view s, char quote) {
  std::string_view rest = s;
  std::string r = AnsiExtractQuotedStr(rest, quote);
  if (rest.size() == s.size() || !rest.empty()) return std::string(s);
  return r;
}

std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          TReplaceFlags flags) {
  if (oldPattern.empty()) return std::string(s);
  const bool ignoreCase = flags & rfIgnoreCase;
  // Case folding keeps every character in place, so positions found in the
  // folded text are positions in the original.
  const std::string folded = ignoreCase ? AnsiUpperCase(s) : std::string();
  const std::string foldedPattern = ignoreCase ? AnsiUpperCase(oldPattern) : std::string();
  const std::string_view hay = ignoreCase ? std::string_view(folded) : s;
  const std::string_view needle = ignoreCase ? std::string_view(foldedPattern) : oldPattern;
  std::string r;
  size_t from = 0;
  while (true) {
    const size_t at = hay.find(needle, from);
    if (at == std::string_view::npos) break;
    r.append(s.substr(from, at - from));
    r.append(newPattern);
    from = at + needle.size();
    if (!(flags & rfReplaceAll)) break;
  }
  r.append(s.substr(from));
  return r;
}

int LastDelimiter(std::string_view delimiters, std::string_view s) {
  const auto at = s.find_last_of(delimiters);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool IsDelimiter(std::string_view delimiters, std::string_view s, int index) {
  if (index < 1 || index > Length(s)) return false;
  return delimiters.find(s[index - 1]) != std::string_view::npos;
}

// ---------------------------------------------------------------------------
// Integers

namespace {

std::string Hex(std::uint64_t v, int digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string r;
  do {
    r += kDigits[v & 15];
    v >>= 4;
  } while (v);
  if (digits > 64) digits = 64;
  while (Length(r) < digits) r += '0';
  std::reverse(r.begin(), r.end());
  return r;
}

}  // namespace

std::string IntToHex(int value, int digits) { return Hex(static_cast<std::uint32_t>(value), digits); }
std::string IntToHex(std::int64_t value, int digits) { return Hex(static_cast<std::uint64_t>(value), digits); }

namespace {

// The digits of an integer text: blanks, sign, "$"/"0x" prefix. `limit` is the
// largest magnitude allowed for a decimal number of the sign; hexadecimal
// numbers may use the whole unsigned range of the type (`hexLimit`).
bool ParseInteger(std::string_view s, std::uint64_t posLimit, std::uint64_t negLimit, std::uint64_t hexLimit,
                  std::int64_t& out) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  bool hex = false;
  if (i < s.size() && s[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i >= s.size()) return false;
  std::uint64_t v = 0;
  const std::uint64_t limit = hex ? hexLimit : (negative ? negLimit : posLimit);
  for (; i < s.size(); ++i) {
    const char c = s[i];
    unsigned d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    const unsigned base = hex ? 16 : 10;
    if (v > (limit - d) / base) return false;
    v = v * base + d;
  }
  // Two's complement by hand: the hexadecimal bit pattern, then the sign.
  std::uint64_t bits = negative ? (~v + 1) : v;
  out = static_cast<std::int64_t>(bits);
  return true;
}

}  // namespace

bool TryStrToInt(std::string_view s, int& value) {
  std::int64_t v;
  if (!ParseInteger(s, 2147483647u, 2147483648u, 0xFFFFFFFFu, v)) return false;
  value = static_cast<int>(static_cast<std::uint32_t>(v));
  return true;
}

bool TryStrToInt64(std::string_view s, std::int64_t& value) {
  return ParseInteger(s, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()),
                      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1,
                      std::numeric_limits<std::uint64_t>::max(), value);
}

int StrToInt(std::string_view s) {
  int v;
  if (!TryStrToInt(s, v)) throw EConvertError(SInvalidInteger, {s});
  return v;
}

std::int64_t StrToInt64(std::string_view s) {
  std::int64_t v;
  if (!TryStrToInt64(s, v)) throw EConvertError(SInvalidInteger, {s});
  return v;
}

int StrToIntDef(std::string_view s, int def) {
  int v;
  return TryStrToInt(s, v) ? v : def;
}

std::int64_t StrToInt64Def(std::string_view s, std::int64_t def) {
  std::int64_t v;
  return TryStrToInt64(s, v) ? v : def;
}

THandle FileOpen(const std::string& fileName, unsigned mode) { return os::FileOpen(fileName, mode); }
THandle FileCreate(const std::string& fileName, unsigned shareMode) { return os::FileCreate(fileName, shareMode); }
int FileRead(THandle handle, void* buffer, int count) { return os::FileRead(handle, buffer, count); }
int FileWrite(THandle handle, const void* buffer, int count) { return os::FileWrite(handle, buffer, count); }
std::int64_t FileSeek(THandle handle, std::int64_t offset, int origin) { return os::FileSeek(handle, offset, origin); }
bool FileTruncate(THandle handle) { return os::FileTruncate(handle); }
bool FileFlush(THandle handle) { return os::FileFlush(handle); }
void FileClose(THandle handle) { os::FileClose(handle); }

namespace {

std::mutex g_randomMutex;
std::mt19937& Generator() {
  static std::mt19937 generator(0);
  return generator;
}

}  // namespace

void Randomize() {
  SetRandSeed(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void SetRandSeed(std::uint32_t seed) {
  std::lock_guard<std::mutex> lock(g_randomMutex);
  Generator().seed(seed);
}

int Random(int range) {
  if (range <= 0) return 0;
  std::lock_guard<std::mutex> lock(g_randomMutex);
  return std::uniform_int_distribution<int>(0, range - 1)(Generator());
}

double Random() {
  std::lock_guard<std::mutex> lock(g_randomMutex);
  return std::generate_canonical<double, 53>(Generator());
}

std::int64_t Round(double value) { return static_cast<std::int64_t>(std::nearbyint(value)); }
std::int64_t Trunc(double value) { return static_cast<std::int64_t>(std::trunc(value)); }

namespace {
std::optional<TWin32Version>& VersionOverride() {
  static std::optional<TWin32Version> v;
  return v;
}
}  // namespace

TWin32Version Win32Version() {
  if (VersionOverride()) return *VersionOverride();
  static const TWin32Version system = os::SystemVersion();
  return system;
}

void SetWin32Version(const TWin32Version* version) {
  if (version)
    VersionOverride() = *version;
  else
    VersionOverride().reset();
}

}  // namespace classlib
