// Format strings come from string tables and language modules: whatever
// they hold, Format and its relatives must give a text or raise
// EConvertError, never read past their arguments or crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "classlib/SysUtils.h"

using namespace classlib;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const int value = 7;
  // An argument list refers to its strings; they must outlive it.
  static const std::string str = "x";
  const TVarRec args[] = {42, "text", 3.5, 'c', std::int64_t{-1}, &value, -12345.678, str};
  const TFormatSettings settings;
  try {
    FormatBuf(text, args, settings);
  } catch (const EConvertError&) {
  }
  // The same text as the other pictures the layer reads from resources.
  FormatFloat(text, -1234.5678, settings);
  FormatFloat(text, 0.0, settings);
  FormatDateTime(text, 38418.587, settings);
  TDateTime dt;
  TryStrToDateTime(text, dt, settings);
  double f;
  TryStrToFloat(text, f, settings);
  int i;
  TryStrToInt(text, i);
  return 0;
}
