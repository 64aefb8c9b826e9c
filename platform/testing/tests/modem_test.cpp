// A round trip through the fake modem on a pseudo-terminal COM port; run by
// modemport.py with modem_replies.txt.
#include <gtest/gtest.h>

#include <chrono>

#include "fakemodem.h"
#include "wintest.h"

namespace {

class ModemTest : public testing::Test {
 protected:
  void SetUp() override {
    modem = wintest::FakeModemFromEnvironment();
    ASSERT_EQ(modem.error, "");
    port = CreateFileA(modem.device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(port, INVALID_HANDLE_VALUE) << modem.device << ": error " << GetLastError();
    COMMTIMEOUTS t{};
    t.ReadIntervalTimeout = 20;
    t.ReadTotalTimeoutConstant = 100;
    t.WriteTotalTimeoutConstant = 2000;
    ASSERT_TRUE(SetCommTimeouts(port, &t));
  }
  void TearDown() override {
    if (port != INVALID_HANDLE_VALUE) CloseHandle(port);
  }

  void Send(const std::string& text) {
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(port, text.data(), static_cast<DWORD>(text.size()), &n, nullptr));
    ASSERT_EQ(n, text.size());
  }

  // What the modem says until `until` arrives or the time is up.
  std::string ReadUntil(const std::string& until) {
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (got.find(until) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      char buf[256];
      DWORD n = 0;
      if (!ReadFile(port, buf, sizeof buf, &n, nullptr)) break;
      got.append(buf, n);
    }
    return got;
  }

  wintest::FakeModemPort modem;
  HANDLE port = INVALID_HANDLE_VALUE;
};

}  // namespace

TEST_F(ModemTest, AnswersAtWithOkAndLogsWhatItReceived) {
  Send("AT\r");
  EXPECT_EQ(ReadUntil("OK\r\n"), "\r\nOK\r\n");
  EXPECT_NE(wintest::FakeModemLog(modem).find("AT\r"), std::string::npos);
}

TEST_F(ModemTest, FollowsItsScriptOfReplies) {
  // The first dial finds the line busy, the second connects after a delay.
  Send("ATDT5551234\r");
  EXPECT_EQ(ReadUntil("BUSY\r\n"), "\r\nBUSY\r\n");
  Send("ATDT5551234\r");
  EXPECT_EQ(ReadUntil("CONNECT 9600\r\n"), "\r\nCONNECT 9600\r\n");
  Send("ATH0\r");
  EXPECT_EQ(ReadUntil("NO CARRIER\r\n"), "\r\nNO CARRIER\r\n");
  // What no rule matches gets ERROR.
  Send("XYZ\r");
  EXPECT_EQ(ReadUntil("ERROR\r\n"), "\r\nERROR\r\n");
  const std::string log = wintest::FakeModemLog(modem);
  EXPECT_NE(log.find("ATDT5551234\rATDT5551234\rATH0\rXYZ\r"), std::string::npos) << log;
}
