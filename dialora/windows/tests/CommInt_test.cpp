// The serial port against the scripted modem on a pseudo-terminal COM port:
// bytes both ways, received characters handed to the window thread, the
// errors of a port that is open, missing or no serial device, the line
// settings reaching an open device, and no event after Close.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include <classlib/FormResource.h>
#include <classlib/Forms.h>

#include "CommInt.h"
#include "fakemodem.h"
#include "wintest.h"

namespace dialora {
namespace {

using namespace std::chrono_literals;
using classlib::TObject;

class CommTest : public testing::Test {
 protected:
  void SetUp() override {
    modem = wintest::FakeModemFromEnvironment();
    ASSERT_EQ(modem.error, "");
    comm.SetDeviceName(modem.port);
  }

  // Reads what the handler is told about into `received`.
  void CollectReplies() {
    comm.OnRxChar = [this](TObject*, int count) {
      ++rxEvents;
      std::string buf(static_cast<std::size_t>(count), '\0');
      int n = comm.Read(buf.data(), count);
      if (n > 0) received.append(buf, 0, static_cast<std::size_t>(n));
    };
  }

  void Send(const std::string& text) { ASSERT_EQ(comm.Write(text.data(), static_cast<int>(text.size())), text.size()); }

  DCB State() {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    EXPECT_TRUE(GetCommState(comm.Handle(), &dcb));
    return dcb;
  }

  wintest::FakeModemPort modem;
  TComm comm{nullptr};
  std::string received;
  int rxEvents = 0;
};

TEST_F(CommTest, CommandGoesOutAndTheReplyArrivesAsReceivedCharacters) {
  CollectReplies();
  comm.Open();
  ASSERT_TRUE(comm.IsOpen());
  Send("AT\r");
  EXPECT_TRUE(wintest::PumpUntil([&] { return received.find("OK\r\n") != std::string::npos; }, 10s)) << received;
  EXPECT_EQ(received, "\r\nOK\r\n");
  EXPECT_NE(wintest::FakeModemLog(modem).find("AT\r"), std::string::npos);
  comm.Close();
  EXPECT_FALSE(comm.IsOpen());
  comm.Close();  // closing a closed port does nothing
}

TEST_F(CommTest, AReplySplitOverTwoArrivalsIsReadWhole) {
  CollectReplies();
  comm.Open();
  Send("ATI\r");
  EXPECT_TRUE(wintest::PumpUntil([&] { return received.find("BUSY\r\n") != std::string::npos; }, 10s)) << received;
  EXPECT_EQ(received, "\r\nBUSY\r\n");
}

TEST_F(CommTest, UnhandledCharactersStayInTheDriverAndAnEmptyReadReturnsAtOnce) {
  comm.Open();
  char buf[64];
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(comm.Read(buf, sizeof buf), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);

  Send("AT\r");
  std::string got;
  wintest::PumpUntil(
      [&] {
        int n = comm.Read(buf, sizeof buf);
        if (n > 0) got.append(buf, static_cast<std::size_t>(n));
        return got.find("OK\r\n") != std::string::npos;
      },
      10s);
  EXPECT_EQ(got, "\r\nOK\r\n");
}

TEST_F(CommTest, NoEventReachesTheComponentAfterClose) {
  CollectReplies();
  comm.Open();
  // The reply comes while the window thread doesn't pump: the event thread
  // waits with it until Close, which must drop it.
  Send("AT\r");
  Sleep(800);
  comm.Close();
  wintest::PumpUntil([] { return false; }, 300ms);
  EXPECT_EQ(rxEvents, 0);

  // A reply still on its way when the port closes never arrives either.
  comm.Open();
  Send("ATZ\r");
  comm.Close();
  wintest::PumpUntil([] { return false; }, 1200ms);
  EXPECT_EQ(rxEvents, 0);
  EXPECT_EQ(received, "");
}

TEST_F(CommTest, AHandlerMayCloseThePortAndOpenItAgain) {
  // As a redial does: the reply's handler closes the port and opens it anew.
  int replies = 0;
  comm.OnRxChar = [&](TObject*, int count) {
    std::string buf(static_cast<std::size_t>(count), '\0');
    comm.Read(buf.data(), count);
    received += buf;
    if (received.find("OK\r\n") == std::string::npos) return;
    received.clear();
    if (++replies < 3) {
      comm.Close();
      comm.Open();
      Send("AT\r");
    }
  };
  comm.Open();
  Send("AT\r");
  EXPECT_TRUE(wintest::PumpUntil([&] { return replies == 3; }, 15s)) << replies;
  comm.Close();
}

std::string ErrorOf(const std::function<void()>& action, int* code = nullptr) {
  try {
    action();
  } catch (const ECommError& e) {
    if (code) *code = e.ErrorCode;
    return e.Message;
  }
  return "";
}

TEST_F(CommTest, ErrorsNameWhatWentWrong) {
  comm.Open();
  int code = 0;
  EXPECT_EQ(ErrorOf([&] { comm.Open(); }, &code), "Port already assigned (open) (Error: -1) ");
  EXPECT_EQ(code, -1);
  // Only line settings change while open.
  EXPECT_EQ(ErrorOf([&] { comm.SetDeviceName("COM3"); }), "Port already assigned (open) (Error: -1) ");
  EXPECT_EQ(ErrorOf([&] { comm.SetReadBufSize(100); }), "Port already assigned (open) (Error: -1) ");
  EXPECT_EQ(ErrorOf([&] { comm.SetMonitorEvents({evRxChar}); }), "Port already assigned (open) (Error: -1) ");
  EXPECT_EQ(comm.GetDeviceName(), modem.port);
  comm.Close();

  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string file = std::string(temp) + "comm_test_" + std::to_string(GetCurrentProcessId()) + ".txt";
  std::ofstream(file) << "not a port";
  TComm other(nullptr);
  other.SetDeviceName(file);
  EXPECT_EQ(ErrorOf([&] { other.Open(); }, &code), "Invalid device handle, access denied (Error: -1) ");
  EXPECT_FALSE(other.IsOpen());
  DeleteFileA(file.c_str());

  other.SetDeviceName("\\\\.\\NoSuchDevice");
  const std::string missing = ErrorOf([&] { other.Open(); }, &code);
  EXPECT_EQ(missing.rfind("Error accessing specified device (Error: ", 0), 0u) << missing;
  EXPECT_GT(code, 0);
  EXPECT_FALSE(other.IsOpen());
}

TEST_F(CommTest, WithOnErrorSetTheCodeGoesThereAndNothingIsRaised) {
  std::vector<int> codes;
  comm.OnError = [&](TObject*, int c) { codes.push_back(c); };
  comm.Open();
  EXPECT_NO_THROW(comm.Open());
  EXPECT_TRUE(comm.IsOpen());
  EXPECT_EQ(codes, std::vector<int>{-1});
}

TEST_F(CommTest, LineSettingsReachAnOpenDeviceAtOnce) {
  comm.SetBaudRate(br2400);  // closed: only kept
  EXPECT_EQ(comm.GetBaudRate(), br2400);
  comm.Open();
  EXPECT_EQ(State().BaudRate, 2400u);
  comm.SetBaudRate(br19200);
  EXPECT_EQ(State().BaudRate, 19200u);
  // The pseudo-terminal behind this port keeps no framing of its own (eight
  // data bits, no parity): speed and flow control are what it shows.
  DCB dcb;
  comm.SetFlowControl(fcSoftware);
  dcb = State();
  EXPECT_TRUE(dcb.fOutX);
  EXPECT_TRUE(dcb.fInX);
  comm.SetFlowControl(fcDefault);  // keeps what the driver has
  EXPECT_TRUE(State().fOutX);
  comm.SetFlowControl(fcNone);  // clears every other flag
  dcb = State();
  EXPECT_FALSE(dcb.fOutX);
  EXPECT_FALSE(dcb.fInX);
  EXPECT_FALSE(dcb.fOutxCtsFlow);

  comm.EventChars()->SetXonChar(0x11);
  comm.EventChars()->SetXoffChar(0x13);
  EXPECT_EQ(State().XoffChar, 0x13);
}

class TCommHolder : public classlib::TComponent {
  CLASSLIB_CLASS(TCommHolder, classlib::TComponent)

 public:
  using TComponent::TComponent;
};

}  // namespace
CLASSLIB_DESCRIBE(TCommHolder, c) {}
namespace {

TEST(CommResource, APortComesFromAFormResourceWithItsSettings) {
  TCommHolder holder(nullptr);
  classlib::ReadComponentText(&holder, R"(TCommHolder Holder {
  TComm Comm {
    DeviceName = "COM2"
    BaudRate = br2400
    FlowControl = fcNone
    MonitorEvents = [evRxChar, evError]
    EventChars { EvtChar = 13 }
  }
})");
  auto* comm = dynamic_cast<TComm*>(holder.FindComponent("Comm"));
  ASSERT_NE(comm, nullptr);
  EXPECT_EQ(comm->GetDeviceName(), "COM2");
  EXPECT_EQ(comm->GetBaudRate(), br2400);
  EXPECT_EQ(comm->GetFlowControl(), fcNone);
  EXPECT_TRUE(comm->GetMonitorEvents() == (TCommEventTypes{evRxChar, evError}));
  EXPECT_EQ(comm->EventChars()->GetEvtChar(), '\r');
  EXPECT_EQ(comm->GetReadTimeout(), 1000);
  EXPECT_FALSE(comm->IsOpen());
}

}  // namespace
}  // namespace dialora
