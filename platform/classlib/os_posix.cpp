// The OS layer natively: cp1252 folding by table, the C library's errors,
// fixed United States format settings.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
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

void FileClose(THandle handle) {
  if (handle != InvalidHandle) ::close(static_cast<int>(handle));
}

bool FindResourceData(THandle, const std::string&, std::uintptr_t, const void*&, std::size_t&) { return false; }

THandle MainInstance() { return 0; }

}  // namespace classlib::os
