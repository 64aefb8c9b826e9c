#include "fakemodem.h"

#include <cstdlib>

#include "wintest.h"

namespace wintest {

FakeModemPort FakeModemFromEnvironment() {
  FakeModemPort m;
  const char* dir = getenv("SUITE_MODEM_DIR");
  const char* log = getenv("SUITE_MODEM_LOG");
  if (!dir || !log) {
    m.error = "SUITE_MODEM_DIR and SUITE_MODEM_LOG are not set: run the test through modemport.py";
    return m;
  }
  std::string port = ReadWholeFile(HostPathToWindows(std::string(dir) + "/port"));
  while (!port.empty() && (port.back() == '\n' || port.back() == '\r')) port.pop_back();
  if (port.empty()) {
    m.error = std::string("no COM port was mapped (") + dir + "/port is missing)";
    return m;
  }
  m.port = port;
  m.device = "\\\\.\\" + port;
  m.logPath = HostPathToWindows(log);
  return m;
}

std::string FakeModemLog(const FakeModemPort& modem) { return ReadWholeFile(modem.logPath); }

}  // namespace wintest
