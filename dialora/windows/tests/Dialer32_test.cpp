// The dialer against the scripted modem: the bytes of the initialisation and
// dial commands, replies split over reads, busy and no-carrier lines, a
// silent modem that ends in a bounded wait, a port held by another program,
// and the hang-up.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <classlib/Forms.h>

#include "Dialer32.h"
#include "fakemodem.h"
#include "wintest.h"

namespace dialora {
namespace {

using namespace std::chrono_literals;
using classlib::TObject;

class DialerTest : public testing::Test {
 protected:
  void SetUp() override {
    modem = wintest::FakeModemFromEnvironment();
    ASSERT_EQ(modem.error, "");
    ASSERT_EQ(modem.port.rfind("COM", 0), 0u);
    dialer.SetComm(&comm);
    dialer.SetComPort(static_cast<TComPort>(std::stoi(modem.port.substr(3)) - 1));
    dialer.SettleDelay = 0;
    dialer.ReplyTimeout = 3000;
    auto note = [this](const char* what) { return [this, what](TObject*) { events.push_back(what); }; };
    dialer.OnDial = note("dial");
    dialer.OnBusy = note("busy");
    dialer.OnOKReceived = note("ok");
    dialer.OnNoCarrierReceived = note("no carrier");
    dialer.OnNoDialTone = note("no dial tone");
    dialer.OnHangUp = note("hang up");
    dialer.OnHangUpDone = note("hung up");
    dialer.OnDialError = [this](TObject*, const std::string& text) { events.push_back("error: " + text); };
  }
  void TearDown() override { dialer.ClosePort(); }

  bool Saw(const std::string& what) {
    return wintest::PumpUntil([&] { return std::find(events.begin(), events.end(), what) != events.end(); }, 10s);
  }
  std::string Log() { return wintest::FakeModemLog(modem); }

  wintest::FakeModemPort modem;
  TComm comm{nullptr};
  TDialer dialer{nullptr};
  std::vector<std::string> events;
};

TEST_F(DialerTest, InitialisesTheModemThenDialsTheTemplateAndTheNumber) {
  dialer.SetInitStr("ATZ");
  dialer.Method = dmPulse;
  dialer.Volume = svLow;
  dialer.WaitForTone = true;
  dialer.SetNumberToDial("5550000");
  dialer.Dial();
  EXPECT_TRUE(dialer.Active());
  EXPECT_TRUE(comm.IsOpen());
  EXPECT_EQ(comm.GetBaudRate(), br38400);
  EXPECT_TRUE(Saw("ok"));
  // The modem logs what it read before it answers; the line feed after a
  // command's carriage return may come into the log a little later.
  EXPECT_TRUE(wintest::PumpUntil([&] { return Log().find("ATZ\r\nATX4L1DP,5550000\r\n") != std::string::npos; }, 10s))
      << Log();
  EXPECT_EQ(events.front(), "ok") << "the dial waits for the modem's answer to the initialisation";

  events.clear();
  dialer.HangUp(true);
  EXPECT_FALSE(comm.IsOpen());
  EXPECT_FALSE(dialer.Active());
  EXPECT_EQ(events, (std::vector<std::string>{"hang up", "ok", "hung up"}));
  EXPECT_NE(Log().find("ATH\r\n"), std::string::npos);
}

TEST_F(DialerTest, RepliesAreClassifiedOnceWhateverChunksTheyCameIn) {
  struct Case {
    const char* number;
    const char* event;
  } cases[] = {{"5552222", "busy"}, {"5551111", "busy"}, {"5553333", "no carrier"}, {"5554444", "no dial tone"}};
  for (const auto& c : cases) {
    events.clear();
    dialer.SetNumberToDial(c.number);
    dialer.Dial();
    EXPECT_TRUE(Saw(c.event)) << c.number;
    wintest::PumpUntil([] { return false; }, 400ms);
    EXPECT_EQ(std::count(events.begin(), events.end(), c.event), 1) << c.number;
    dialer.ClosePort();
  }
}

TEST_F(DialerTest, ASilentModemEndsTheDialWithinItsTime) {
  const std::size_t before = Log().size();
  dialer.SetInitStr("ATS7=1");
  dialer.SetNumberToDial("5550000");
  const auto start = std::chrono::steady_clock::now();
  dialer.Dial();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 8s);
  EXPECT_EQ(events, (std::vector<std::string>{"error: The modem does not answer"}));
  EXPECT_FALSE(comm.IsOpen());
  EXPECT_FALSE(dialer.Active());
  EXPECT_EQ(Log().substr(before), "ATS7=1\r\n") << "no number is dialled";
}

// A port that another program holds: the device refuses to open.
class THeldComm : public TComm {
 public:
  using TComm::TComm;

 protected:
  void OpenDevice() override { RaiseCommError(sOpenError, ERROR_ACCESS_DENIED); }
};

TEST_F(DialerTest, APortThatDoesNotOpenIsReportedUnavailable) {
  THeldComm held(nullptr);
  dialer.SetComm(&held);
  dialer.SetNumberToDial("5550000");
  dialer.Dial();
  EXPECT_EQ(events, (std::vector<std::string>{"error: " + modem.port + " Unavailable"}));
  EXPECT_FALSE(dialer.Active());
  dialer.SetComm(&comm);
}

TEST_F(DialerTest, TestPortOpensThePortAndSendsACommand) {
  const int index = std::stoi(modem.port.substr(3)) - 1;
  EXPECT_TRUE(dialer.TestPort(index));
  EXPECT_NE(Log().find("AT\r\n"), std::string::npos);
}

}  // namespace
}  // namespace dialora
