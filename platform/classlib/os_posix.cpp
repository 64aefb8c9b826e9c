// The OS layer natively: cp1252 folding by table, the C library's errors,
// fixed United States format settings.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "classlib/os.h"

namespace classlib::os {

namespace {

// cp1252 upper case of one character; the same pairs CharUpperA folds.
unsigned char Upper1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
  }
}

unsigned char Lower1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

}  // namespace

std::string AnsiUpper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(Upper1252(static_cast<unsigned char>(c)));
  return r;
}

std::string AnsiLower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(Lower1252(static_cast<unsigned char>(c)));
  return r;
}

std::string AnsiSortKey(std::string_view s, bool ignoreCase) {
  // Each folded byte as two, the first never zero, so that a zero ends the
  // letters and a shorter text sorts first; then, when case counts, each
  // byte inverted: the lower case (the greater byte) first.
  std::string key;
  key.reserve(s.size() * 3 + 1);
  for (unsigned char c : s) {
    const unsigned char u = Upper1252(c);
    key += static_cast<char>(1 + (u >> 1));
    key += static_cast<char>(u & 1);
  }
  key += '\0';
  if (!ignoreCase)
    for (unsigned char c : s) key += static_cast<char>(255 - c);
  return key;
}

int AnsiCompare(std::string_view a, std::string_view b, bool ignoreCase) {
  // Like the locale compare in spirit: letters first without regard to case,
  // then (when case counts) lower case before upper case.
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char ua = Upper1252(static_cast<unsigned char>(a[i]));
    const unsigned char ub = Upper1252(static_cast<unsigned char>(b[i]));
    if (ua != ub) return ua < ub ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  if (ignoreCase) return 0;
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) > static_cast<unsigned char>(b[i]) ? -1 : 1;
  return 0;
}

unsigned LastError() { return static_cast<unsigned>(errno); }

std::string ErrorMessage(unsigned code) { return std::strerror(static_cast<int>(code)); }

TFormatSettings LocaleSettings() { return TFormatSettings(); }

THandle FileOpen(const std::string& fileName, unsigned mode) {
  static const int kAccess[] = {O_RDONLY, O_WRONLY, O_RDWR};
  const unsigned access = mode & 3;
  if (access > 2) {
    errno = EINVAL;
    return InvalidHandle;
  }
  return ::open(fileName.c_str(), kAccess[access] | O_CLOEXEC);
}

THandle FileCreate(const std::string& fileName, unsigned) {
  return ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

int FileRead(THandle handle, void* buffer, int count) {
  // read() may return less than asked although more is there; a stream's
  // reader counts on "less means the end".
  int done = 0;
  while (done < count) {
    const ssize_t n = ::read(static_cast<int>(handle), static_cast<char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return done ? done : -1;
    if (n == 0) break;
    done += static_cast<int>(n);
  }
  return done;
}

int FileWrite(THandle handle, const void* buffer, int count) {
  int done = 0;
  while (done < count) {
    const ssize_t n = ::write(static_cast<int>(handle), static_cast<const char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return done ? done : -1;
    done += static_cast<int>(n);
  }
  return done;
}

std::int64_t FileSeek(THandle handle, std::int64_t offset, int origin) {
  static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (origin < 0 || origin > 2) return -1;
  return ::lseek(static_cast<int>(handle), static_cast<off_t>(offset), kWhence[origin]);
}

bool FileTruncate(THandle handle) {
  const off_t pos = ::lseek(static_cast<int>(handle), 0, SEEK_CUR);
  return pos >= 0 && ::ftruncate(static_cast<int>(handle), pos) == 0;
}

bool FileFlush(THandle handle) { return ::fsync(static_cast<int>(handle)) == 0; }

void FileClose(THandle handle) {
  if (handle != InvalidHandle) ::close(static_cast<int>(handle));
}

bool FindResourceData(THandle, const std::string&, std::uintptr_t, const void*&, std::size_t&) { return false; }

THandle MainInstance() { return 0; }

namespace {

LocalTimeParts Parts(time_t seconds, int msec) {
  struct tm tm {};
  localtime_r(&seconds, &tm);
  LocalTimeParts t;
  t.Year = tm.tm_year + 1900;
  t.Month = tm.tm_mon + 1;
  t.Day = tm.tm_mday;
  t.Hour = tm.tm_hour;
  t.Minute = tm.tm_min;
  t.Second = std::min(tm.tm_sec, 59);  // a leap second is not a time of the class library
  t.Millisecond = msec;
  return t;
}

int Attributes(const struct stat& st, const std::string& path) {
  int attr = S_ISDIR(st.st_mode) ? faDirectory : faArchive;
  if (access(path.c_str(), W_OK) != 0 && errno == EACCES) attr |= faReadOnly;
  return attr;
}

// Windows wildcards without regard to case: * any run, ? one character;
// "*.*" matches names without a dot too.
bool WildMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") pattern = "*";
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  auto same = [](char a, char b) { return Upper1252(static_cast<unsigned char>(a)) == Upper1252(static_cast<unsigned char>(b)); };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

LocalTimeParts LocalTime() {
  struct timeval tv {};
  gettimeofday(&tv, nullptr);
  return Parts(tv.tv_sec, static_cast<int>(tv.tv_usec / 1000));
}

int FileAttributes(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return -1;
  return Attributes(st, path);
}

bool MakeDir(const std::string& dir) { return ::mkdir(dir.c_str(), 0777) == 0; }
bool RemoveDir(const std::string& dir) { return ::rmdir(dir.c_str()) == 0; }
bool Delete(const std::string& fileName) { return ::unlink(fileName.c_str()) == 0; }

bool Rename(const std::string& oldName, const std::string& newName) {
  struct stat st {};
  if (::lstat(newName.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(oldName.c_str(), newName.c_str()) == 0;
}
bool Replace(const std::string& oldName, const std::string& newName) {
  return ::rename(oldName.c_str(), newName.c_str()) == 0;
}

std::string CurrentDir() {
  std::vector<char> buf(4096);
  while (!::getcwd(buf.data(), buf.size())) {
    if (errno != ERANGE) return {};
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

bool ChangeDir(const std::string& dir) { return ::chdir(dir.c_str()) == 0; }

std::string FullPathName(const std::string& path) {
  std::string full = !path.empty() && path[0] == '/' ? path : CurrentDir() + "/" + path;
  // Resolve "." and ".." by text, as the Windows call does; the path need not exist.
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= full.size()) {
    size_t end = full.find('/', i);
    if (end == std::string::npos) end = full.size();
    const std::string part = full.substr(i, end - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = end + 1;
  }
  std::string r;
  for (const std::string& part : parts) r += "/" + part;
  if (r.empty() || (!full.empty() && full.back() == '/')) r += "/";
  return r;
}

std::string ShortPathName(const std::string& path) { return path; }

bool FileInfo(const std::string& path, LocalTimeParts& modified, std::int64_t& size) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  modified = Parts(st.st_mtim.tv_sec, static_cast<int>(st.st_mtim.tv_nsec / 1000000));
  size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::int64_t>(st.st_size);
  return true;
}

struct FindState {
  DIR* dir = nullptr;
  std::string folder;
  std::string pattern;
  ~FindState() {
    if (dir) closedir(dir);
  }
};

namespace {

int ReadMatching(FindState& state, FindEntry& entry) {
  while (struct dirent* d = readdir(state.dir)) {
    if (!WildMatch(state.pattern, d->d_name)) continue;
    const std::string full = state.folder + d->d_name;
    struct stat st {};
    if (::stat(full.c_str(), &st) != 0) continue;
    entry = FindEntry();
    entry.Name = d->d_name;
    entry.Attr = Attributes(st, full);
    entry.Size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::int64_t>(st.st_size);
    entry.Modified = Parts(st.st_mtim.tv_sec, static_cast<int>(st.st_mtim.tv_nsec / 1000000));
    return 0;
  }
  return 18;
}

}  // namespace

int FindFirst(const std::string& path, std::shared_ptr<FindState>& state, FindEntry& entry) {
  auto s = std::make_shared<FindState>();
  const size_t slash = path.find_last_of("/\\");
  s->folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  s->pattern = slash == std::string::npos ? path : path.substr(slash + 1);
  s->dir = opendir(s->folder.empty() ? "." : s->folder.c_str());
  if (!s->dir) return 3;
  if (ReadMatching(*s, entry) != 0) return 2;
  state = std::move(s);
  return 0;
}

int FindNext(FindState& state, FindEntry& entry) { return ReadMatching(state, entry); }

std::string CommandLine() {
  // The arguments as the process got them, NUL-separated; quoted where they
  // hold blanks so that the common splitter gives them back.
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string line;
  size_t i = 0;
  while (i < raw.size()) {
    size_t end = raw.find('\0', i);
    if (end == std::string::npos) end = raw.size();
    const std::string arg = raw.substr(i, end - i);
    if (!line.empty()) line += ' ';
    line += arg.find_first_of(" \t") == std::string::npos && !arg.empty() ? arg : "\"" + arg + "\"";
    i = end + 1;
  }
  return line;
}

std::string ModulePath() {
  std::string path(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  return n > 0 ? path.substr(0, size_t(n)) : std::string();
}

// Natively there is no Windows: a current NT system stands in for it.
TWin32Version SystemVersion() { return TWin32Version{VER_PLATFORM_NT_, 6, 1, 7601, ""}; }

}  // namespace classlib::os
