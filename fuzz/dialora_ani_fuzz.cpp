// Animated cursors from arbitrary bytes: the reader must end on every input,
// stay within the data, ask for no more steps than the file could hold, and
// refuse what it cannot read only with its read error.
#include <cstddef>
#include <cstdint>

#include <classlib/SysUtils.h>

#include "AniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dialora;
  TAniCursor cursor;
  try {
    ReadAnimatedCursorBytes(data, size, cursor);
  } catch (const classlib::EReadError&) {
    return 0;
  }
  if (cursor.Steps.empty() || cursor.Steps.size() > size) __builtin_trap();
  for (const TAniStep& s : cursor.Steps)
    if (s.Icon < 0 || static_cast<std::size_t>(s.Icon) >= cursor.Icons.size()) __builtin_trap();
  return 0;
}
