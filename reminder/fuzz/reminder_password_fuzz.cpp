// Feeds arbitrary text to the reader of the stored password value (ours or
// an earlier version's scrambled form), which the options file can hold in
// any state a hand or a damaged disk left it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ReminderPassword.h"

using namespace reminder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string value(reinterpret_cast<const char*>(bytes), size);
  std::string legacy;
  const TStoredPassword kind = ClassifyStoredPassword(value);
  if (DecodeLegacyPassword(value, legacy) && legacy.size() > 255) __builtin_trap();
  // The hash is costly; the fuzzer checks the readers, not the iterations.
  if (kind == TStoredPassword::Legacy && !VerifyPassword(value, legacy)) __builtin_trap();
  if (kind == TStoredPassword::Damaged && VerifyPassword(value, "")) __builtin_trap();
  return 0;
}
