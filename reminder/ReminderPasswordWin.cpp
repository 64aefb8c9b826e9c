#include "ReminderPasswordWin.h"

#include <windows.h>
#include <wincrypt.h>

#include "classlib/SysUtils.h"

namespace reminder {

void SystemRandomBytes(std::uint8_t* buffer, std::size_t size) {
  HCRYPTPROV provider = 0;
  if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT | CRYPT_SILENT))
    throw classlib::Exception("The system's random source cannot be opened");
  const BOOL ok = CryptGenRandom(provider, static_cast<DWORD>(size), buffer);
  CryptReleaseContext(provider, 0);
  if (!ok) throw classlib::Exception("The system's random source gave no data");
}

}  // namespace reminder
