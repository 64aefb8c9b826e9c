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

}  // namespace classlib::os
