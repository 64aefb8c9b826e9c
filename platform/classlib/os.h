// The class library's window onto the operating system: the few things the
// portable code cannot compute itself. os_win32.cpp implements it over the
// Windows API (A functions, user locale), os_posix.cpp over POSIX for the
// native and fuzz builds. Internal to the layer; programs use SysUtils.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "classlib/SysUtils.h"

namespace classlib::os {

// Case folding and comparison of cp1252 text in the user locale.
std::string AnsiUpper(std::string_view s);
std::string AnsiLower(std::string_view s);
// < 0, 0, > 0 like CompareStringA.
int AnsiCompare(std::string_view a, std::string_view b, bool ignoreCase);

unsigned LastError();
std::string ErrorMessage(unsigned code);

TFormatSettings LocaleSettings();

THandle FileOpen(const std::string& fileName, unsigned mode);
THandle FileCreate(const std::string& fileName, unsigned shareMode);
int FileRead(THandle handle, void* buffer, int count);
int FileWrite(THandle handle, const void* buffer, int count);
std::int64_t FileSeek(THandle handle, std::int64_t offset, int origin);
bool FileTruncate(THandle handle);
void FileClose(THandle handle);

// A resource's bytes in a loaded module; false when the module has none of
// that name and type. `type` is a number (below 65536) or points to a name.
bool FindResourceData(THandle instance, const std::string& name, std::uintptr_t type, const void*& data,
                      std::size_t& size);
THandle MainInstance();

}  // namespace classlib::os
