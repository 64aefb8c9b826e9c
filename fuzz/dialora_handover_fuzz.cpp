// Handed-over command lines, find histories and field targets from arbitrary
// bytes: another copy of the program, the settings file or a book may hold
// anything, and the parsers must never crash or read out of range.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ab_EntryDef.h"
#include "ab_FieldActions.h"
#include "ab_HandOver.h"
#include "ab_Search.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dialora;
  const std::string text(reinterpret_cast<const char*>(data), size);
  HandOverBookName(text);
  SplitFindHistory(text);
  for (int field : {fiHomeEmail, fiURL, fiFile}) LaunchTarget(field, text);
  // A name the parameters accept must come out as exactly one quoted argument.
  if (const auto parameters = PortModuleParameters(text, false, true); parameters && !text.empty()) {
    if (parameters->compare(0, text.size() + 2, "\"" + text + "\"") != 0) __builtin_trap();
  }
  ContainsPattern(text, text.substr(0, size / 2), true);
  return 0;
}
