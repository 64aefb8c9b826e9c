// The Windows side of a test run by modemport.py: which COM port leads to the
// fake modem, and what the modem received.
#pragma once

#include <string>

namespace wintest {

struct FakeModemPort {
  std::string port;     // "COM1"
  std::string device;   // "\\\\.\\COM1", for CreateFile
  std::string logPath;  // the modem's log, as this side reaches it
  // Empty when the port is usable; otherwise why not (not run by modemport.py).
  std::string error;
};

FakeModemPort FakeModemFromEnvironment();

// Every byte the modem received so far.
std::string FakeModemLog(const FakeModemPort& modem);

}  // namespace wintest
