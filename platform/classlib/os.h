// The class library's window onto the operating system: the few things the
// portable code cannot compute itself. os_win32.cpp implements it over the
// Windows API (A functions, user locale), os_posix.cpp over POSIX for the
// native and fuzz builds. Internal to the layer; programs use SysUtils.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "classlib/SysUtils.h"

namespace classlib::os {

// Case folding and comparison of cp1252 text in the user locale.
std::string AnsiUpper(std::string_view s);
std::string AnsiLower(std::string_view s);
// < 0, 0, > 0 like CompareStringA.
int AnsiCompare(std::string_view a, std::string_view b, bool ignoreCase);
// Bytes that order as AnsiCompare orders the texts (byte by byte, unsigned).
std::string AnsiSortKey(std::string_view s, bool ignoreCase);

unsigned LastError();
std::string ErrorMessage(unsigned code);

TFormatSettings LocaleSettings();

THandle FileOpen(const std::string& fileName, unsigned mode);
THandle FileCreate(const std::string& fileName, unsigned shareMode);
int FileRead(THandle handle, void* buffer, int count);
int FileWrite(THandle handle, const void* buffer, int count);
std::int64_t FileSeek(THandle handle, std::int64_t offset, int origin);
bool FileTruncate(THandle handle);
bool FileFlush(THandle handle);
void FileClose(THandle handle);

// A resource's bytes in a loaded module; false when the module has none of
// that name and type. `type` is a number (below 65536) or points to a name.
bool FindResourceData(THandle instance, const std::string& name, std::uintptr_t type, const void*& data,
                      std::size_t& size);
THandle MainInstance();

struct LocalTimeParts {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};
LocalTimeParts LocalTime();

// fa* attributes, or -1 when the path does not exist.
int FileAttributes(const std::string& path);
bool MakeDir(const std::string& dir);
bool RemoveDir(const std::string& dir);
bool Delete(const std::string& fileName);
// Fails when the new name exists.
bool Rename(const std::string& oldName, const std::string& newName);
// Puts oldName in newName's place in one step, replacing a file there.
bool Replace(const std::string& oldName, const std::string& newName);
std::string CurrentDir();
bool ChangeDir(const std::string& dir);
std::string FullPathName(const std::string& path);
std::string ShortPathName(const std::string& path);
// Last write time in local time, and size.
bool FileInfo(const std::string& path, LocalTimeParts& modified, std::int64_t& size);

struct FindEntry {
  std::string Name;
  std::string AlternateName;
  int Attr = 0;
  std::int64_t Size = 0;
  LocalTimeParts Modified;
};
// 0 and the first entry matching the pattern of `path`, or the system's
// error (2 none, 3 no such folder). FindNext: 0 or 18 at the end.
int FindFirst(const std::string& path, std::shared_ptr<FindState>& state, FindEntry& entry);
int FindNext(FindState& state, FindEntry& entry);

// The command line as the system gives it (argument 0 as typed).
std::string CommandLine();
// The running program's full path, wherever and however it was started.
std::string ModulePath();

TWin32Version SystemVersion();

}  // namespace classlib::os
