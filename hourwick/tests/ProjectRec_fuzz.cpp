// Fuzzes the accounting on records as a data file may hold them: any bytes,
// cut into 132-byte records and counted on at a time taken from the input.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ProjectRec.h"
#include "TimeAccount.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  std::uint32_t when;
  std::memcpy(&when, data, 4);
  data += 4;
  size -= 4;
  // A clock anywhere from 1900 to 9999, to the minute.
  const classlib::TDateTime now = 2 + (when % 2958000) + (when % 1440) / 1440.0;
  classlib::SetClock([now] { return now; });
  hourwick::TTimeAccount account;
  for (; size >= hourwick::ProjectRecSize; data += hourwick::ProjectRecSize, size -= hourwick::ProjectRecSize) {
    std::memcpy(&account.CurrentProject, data, hourwick::ProjectRecSize);
    (void)hourwick::ProjectName(account.CurrentProject);
    account.RollPeriods();
    account.CountMinute();
    for (std::uint8_t mode = 0; mode < 5; ++mode) {
      account.DisplayMode = mode;
      (void)account.ShownMinutes();
    }
  }
  classlib::SetClock(nullptr);
  return 0;
}
