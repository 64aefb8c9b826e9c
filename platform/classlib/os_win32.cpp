// The OS layer over the Windows API: the user locale, CharUpperA and
// CompareStringA, FormatMessageA.
#include <algorithm>
#include <vector>

#include "classlib/WinApi.h"
#include "classlib/os.h"

namespace classlib::os {

std::string AnsiUpper(std::string_view s) {
  std::string r(s);
  if (!r.empty()) CharUpperBuffA(r.data(), static_cast<DWORD>(r.size()));
  return r;
}

std::string AnsiLower(std::string_view s) {
  std::string r(s);
  if (!r.empty()) CharLowerBuffA(r.data(), static_cast<DWORD>(r.size()));
  return r;
}

int AnsiCompare(std::string_view a, std::string_view b, bool ignoreCase) {
  const int r = CompareStringA(LOCALE_USER_DEFAULT, ignoreCase ? NORM_IGNORECASE : 0, a.data(),
                               static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()));
  return r - CSTR_EQUAL;
}

std::string AnsiSortKey(std::string_view s, bool ignoreCase) {
  // The same locale and flags as the compare above: the system orders keys
  // exactly as it compares their texts. The key ends in a zero byte, which
  // stays out of it.
  const DWORD flags = LCMAP_SORTKEY | (ignoreCase ? NORM_IGNORECASE : 0);
  const int length = static_cast<int>(s.size());
  std::string key(s.size() * 4 + 16, '\0');
  int n = LCMapStringA(LOCALE_USER_DEFAULT, flags, s.data(), length, key.data(), static_cast<int>(key.size()));
  if (n == 0) {
    n = LCMapStringA(LOCALE_USER_DEFAULT, flags, s.data(), length, nullptr, 0);
    key.assign(static_cast<std::size_t>(std::max(n, 0)), '\0');
    if (n > 0) n = LCMapStringA(LOCALE_USER_DEFAULT, flags, s.data(), length, key.data(), n);
  }
  key.resize(static_cast<std::size_t>(n > 0 ? n - 1 : 0));
  return key;
}

unsigned LastError() { return GetLastError(); }

std::string ErrorMessage(unsigned code) {
  char* buffer = nullptr;
  const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ARGUMENT_ARRAY,
                                 nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::string r;
  if (n && buffer) r.assign(buffer, n);
  if (buffer) LocalFree(buffer);
  while (!r.empty() && (r.back() == '\r' || r.back() == '\n' || r.back() == ' ')) r.pop_back();
  return r;
}

namespace {

std::string LocaleString(LCTYPE type, const char* fallback) {
  char buf[256];
  const int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buf, sizeof buf);
  return n > 1 ? std::string(buf, n - 1) : std::string(fallback);
}

char LocaleChar(LCTYPE type, char fallback) {
  const std::string s = LocaleString(type, "");
  return s.empty() ? fallback : s[0];
}

int LocaleInt(LCTYPE type, int fallback) {
  const std::string s = LocaleString(type, "");
  int v = 0;
  return TryStrToInt(s, v) ? v : fallback;
}

// The locale writes its time formats in its own letters ("h:mm:ss tt", "HH:mm:ss");
// in the class library's letters "tt" is the long time and AM/PM is "AMPM".
std::string TimeFormatFromLocale(const std::string& locale) {
  std::string r;
  for (size_t i = 0; i < locale.size(); ++i) {
    const char c = locale[i];
    if (c == '\'') {
      const size_t end = locale.find('\'', i + 1);
      const size_t stop = end == std::string::npos ? locale.size() : end + 1;
      r.append(locale, i, stop - i);
      i = stop - 1;
    } else if (c == 't') {
      while (i + 1 < locale.size() && locale[i + 1] == 't') ++i;
      r += "AMPM";
    } else {
      r += c;
    }
  }
  return r;
}

}  // namespace

TFormatSettings LocaleSettings() {
  TFormatSettings fs;
  fs.CurrencyString = LocaleString(LOCALE_SCURRENCY, "$");
  fs.CurrencyFormat = static_cast<std::uint8_t>(LocaleInt(LOCALE_ICURRENCY, 0));
  fs.NegCurrFormat = static_cast<std::uint8_t>(LocaleInt(LOCALE_INEGCURR, 0));
  fs.ThousandSeparator = LocaleChar(LOCALE_STHOUSAND, ',');
  fs.DecimalSeparator = LocaleChar(LOCALE_SDECIMAL, '.');
  fs.CurrencyDecimals = static_cast<std::uint8_t>(LocaleInt(LOCALE_ICURRDIGITS, 2));
  fs.DateSeparator = LocaleChar(LOCALE_SDATE, '/');
  fs.TimeSeparator = LocaleChar(LOCALE_STIME, ':');
  fs.ListSeparator = LocaleChar(LOCALE_SLIST, ',');
  fs.ShortDateFormat = LocaleString(LOCALE_SSHORTDATE, "M/d/yyyy");
  fs.LongDateFormat = LocaleString(LOCALE_SLONGDATE, "dddd, MMMM d, yyyy");
  fs.TimeAMString = LocaleString(LOCALE_S1159, "AM");
  fs.TimePMString = LocaleString(LOCALE_S2359, "PM");
  fs.LongTimeFormat = TimeFormatFromLocale(LocaleString(LOCALE_STIMEFORMAT, "h:mm:ss tt"));
  // The short time is the long time without its seconds.
  std::string shortTime = fs.LongTimeFormat;
  for (const char* seconds : {":ss", ":s"}) {
    const size_t at = shortTime.find(seconds);
    if (at != std::string::npos) {
      shortTime.erase(at, std::char_traits<char>::length(seconds));
      break;
    }
  }
  fs.ShortTimeFormat = shortTime;
  for (int i = 0; i < 12; ++i) {
    fs.ShortMonthNames[i] = LocaleString(LOCALE_SABBREVMONTHNAME1 + i, fs.ShortMonthNames[i].c_str());
    fs.LongMonthNames[i] = LocaleString(LOCALE_SMONTHNAME1 + i, fs.LongMonthNames[i].c_str());
  }
  // The locale counts days from Monday (LOCALE_SDAYNAME1); the class library from Sunday.
  for (int i = 0; i < 7; ++i) {
    const int locale = (i + 6) % 7;
    fs.ShortDayNames[i] = LocaleString(LOCALE_SABBREVDAYNAME1 + locale, fs.ShortDayNames[i].c_str());
    fs.LongDayNames[i] = LocaleString(LOCALE_SDAYNAME1 + locale, fs.LongDayNames[i].c_str());
  }
  return fs;
}

namespace {

HANDLE H(THandle handle) { return reinterpret_cast<HANDLE>(handle); }

DWORD ShareMode(unsigned mode) {
  switch (mode & 0xF0) {
    case fmShareDenyWrite: return FILE_SHARE_READ;
    case fmShareDenyRead: return FILE_SHARE_WRITE;
    case fmShareDenyNone: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default: return 0;  // compatibility and exclusive
  }
}

}  // namespace

THandle FileOpen(const std::string& fileName, unsigned mode) {
  static const DWORD kAccess[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
  const unsigned access = mode & 3;
  if (access > 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return InvalidHandle;
  }
  const HANDLE h = CreateFileA(fileName.c_str(), kAccess[access], ShareMode(mode), nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  return reinterpret_cast<THandle>(h);
}

THandle FileCreate(const std::string& fileName, unsigned shareMode) {
  const HANDLE h = CreateFileA(fileName.c_str(), GENERIC_READ | GENERIC_WRITE, ShareMode(shareMode), nullptr,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return reinterpret_cast<THandle>(h);
}

int FileRead(THandle handle, void* buffer, int count) {
  DWORD n = 0;
  if (count < 0 || !ReadFile(H(handle), buffer, static_cast<DWORD>(count), &n, nullptr)) return -1;
  return static_cast<int>(n);
}

int FileWrite(THandle handle, const void* buffer, int count) {
  DWORD n = 0;
  if (count < 0 || !WriteFile(H(handle), buffer, static_cast<DWORD>(count), &n, nullptr)) return -1;
  return static_cast<int>(n);
}

std::int64_t FileSeek(THandle handle, std::int64_t offset, int origin) {
  static const DWORD kMethod[] = {FILE_BEGIN, FILE_CURRENT, FILE_END};
  if (origin < 0 || origin > 2) return -1;
  LARGE_INTEGER to, now;
  to.QuadPart = offset;
  if (!SetFilePointerEx(H(handle), to, &now, kMethod[origin])) return -1;
  return now.QuadPart;
}

bool FileTruncate(THandle handle) { return SetEndOfFile(H(handle)) != 0; }
bool FileFlush(THandle handle) { return FlushFileBuffers(H(handle)) != 0; }

void FileClose(THandle handle) {
  if (handle != InvalidHandle) CloseHandle(H(handle));
}

bool FindResourceData(THandle instance, const std::string& name, std::uintptr_t type, const void*& data,
                      std::size_t& size) {
  const HMODULE module = reinterpret_cast<HMODULE>(instance);
  const HRSRC info = FindResourceA(module, name.c_str(), reinterpret_cast<LPCSTR>(type));
  if (!info) return false;
  const HGLOBAL global = LoadResource(module, info);
  if (!global) return false;
  data = LockResource(global);
  size = SizeofResource(module, info);
  return data != nullptr;
}

THandle MainInstance() { return reinterpret_cast<THandle>(GetModuleHandleA(nullptr)); }

namespace {

LocalTimeParts Parts(const SYSTEMTIME& st) {
  LocalTimeParts t;
  t.Year = st.wYear;
  t.Month = st.wMonth;
  t.Day = st.wDay;
  t.Hour = st.wHour;
  t.Minute = st.wMinute;
  t.Second = st.wSecond;
  t.Millisecond = st.wMilliseconds;
  return t;
}

// File times are kept in UTC; the class library shows them in local time.
LocalTimeParts LocalParts(const FILETIME& utc) {
  FILETIME local;
  SYSTEMTIME st{};
  FileTimeToLocalFileTime(&utc, &local);
  FileTimeToSystemTime(&local, &st);
  return Parts(st);
}

std::int64_t Size64(DWORD high, DWORD low) { return (static_cast<std::int64_t>(high) << 32) | low; }

int Attributes(DWORD attr) { return static_cast<int>(attr & 0x3F); }

}  // namespace

LocalTimeParts LocalTime() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return Parts(st);
}

int FileAttributes(const std::string& path) {
  const DWORD attr = GetFileAttributesA(path.c_str());
  return attr == INVALID_FILE_ATTRIBUTES ? -1 : Attributes(attr);
}

bool MakeDir(const std::string& dir) { return CreateDirectoryA(dir.c_str(), nullptr) != 0; }
bool RemoveDir(const std::string& dir) { return RemoveDirectoryA(dir.c_str()) != 0; }
bool Delete(const std::string& fileName) { return DeleteFileA(fileName.c_str()) != 0; }
bool Rename(const std::string& oldName, const std::string& newName) {
  return MoveFileA(oldName.c_str(), newName.c_str()) != 0;
}
bool Replace(const std::string& oldName, const std::string& newName) {
  return MoveFileExA(oldName.c_str(), newName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

std::string CurrentDir() {
  char buf[MAX_PATH + 1];
  const DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
  if (n == 0) return {};
  if (n < sizeof buf) return std::string(buf, n);
  std::vector<char> big(n + 1);
  const DWORD m = GetCurrentDirectoryA(n + 1, big.data());
  return std::string(big.data(), m);
}

bool ChangeDir(const std::string& dir) { return SetCurrentDirectoryA(dir.c_str()) != 0; }

std::string FullPathName(const std::string& path) {
  char buf[MAX_PATH + 1];
  char* filePart = nullptr;
  const DWORD n = GetFullPathNameA(path.c_str(), sizeof buf, buf, &filePart);
  if (n == 0) return path;
  if (n < sizeof buf) return std::string(buf, n);
  std::vector<char> big(n + 1);
  const DWORD m = GetFullPathNameA(path.c_str(), n + 1, big.data(), &filePart);
  return std::string(big.data(), m);
}

std::string ShortPathName(const std::string& path) {
  char buf[MAX_PATH + 1];
  const DWORD n = GetShortPathNameA(path.c_str(), buf, sizeof buf);
  if (n == 0 || n >= sizeof buf) return {};
  return std::string(buf, n);
}

bool FileInfo(const std::string& path, LocalTimeParts& modified, std::int64_t& size) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
  modified = LocalParts(data.ftLastWriteTime);
  size = Size64(data.nFileSizeHigh, data.nFileSizeLow);
  return true;
}

struct FindState {
  HANDLE handle = INVALID_HANDLE_VALUE;
  ~FindState() {
    if (handle != INVALID_HANDLE_VALUE) ::FindClose(handle);
  }
};

namespace {

void Fill(const WIN32_FIND_DATAA& d, FindEntry& entry) {
  entry.Name = d.cFileName;
  entry.AlternateName = d.cAlternateFileName;
  entry.Attr = Attributes(d.dwFileAttributes);
  entry.Size = Size64(d.nFileSizeHigh, d.nFileSizeLow);
  entry.Modified = LocalParts(d.ftLastWriteTime);
}

}  // namespace

int FindFirst(const std::string& path, std::shared_ptr<FindState>& state, FindEntry& entry) {
  WIN32_FIND_DATAA d;
  const HANDLE h = FindFirstFileA(path.c_str(), &d);
  if (h == INVALID_HANDLE_VALUE) return static_cast<int>(GetLastError());
  auto s = std::make_shared<FindState>();
  s->handle = h;
  Fill(d, entry);
  state = std::move(s);
  return 0;
}

int FindNext(FindState& state, FindEntry& entry) {
  WIN32_FIND_DATAA d;
  if (!FindNextFileA(state.handle, &d)) return static_cast<int>(GetLastError());
  Fill(d, entry);
  return 0;
}

std::string CommandLine() { return GetCommandLineA(); }

std::string ModulePath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD n = GetModuleFileNameA(nullptr, path.data(), DWORD(path.size()));
    if (n == 0) return {};
    if (n < path.size()) return path.substr(0, n);
    path.resize(path.size() * 2);
  }
}

TWin32Version SystemVersion() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  TWin32Version v;
  if (!GetVersionExA(&info)) return v;
  v.Platform = static_cast<int>(info.dwPlatformId);
  v.Major = static_cast<int>(info.dwMajorVersion);
  v.Minor = static_cast<int>(info.dwMinorVersion);
  // The 9x family keeps its build in the low word only.
  v.Build = static_cast<int>(v.Platform == VER_PLATFORM_WINDOWS_ ? LOWORD(info.dwBuildNumber) : info.dwBuildNumber);
  v.CSDVersion = info.szCSDVersion;
  return v;
}

}  // namespace classlib::os
