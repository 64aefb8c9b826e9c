// Writes the resource script of the birthday reminder's string table:
//   birthday_rcgen > birthday/BirthdayStrings.rc
#include <cstdio>

#include "BirthdayStrings.h"

int main() {
  const std::string rc = BirthdayStringsRc();
  std::fwrite(rc.data(), 1, rc.size(), stdout);
  return 0;
}
