// The dial window against the scripted modem: the number shown without its
// area code and dialled as digits, a busy line redialled as often as set (or
// not at all with redial off), NO CARRIER closing the window, a silent
// modem ending the call, and modem functions off closing it at once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <classlib/Forms.h>

#include "FormStep.h"
#include "ab_DialForm.h"
#include "fakemodem.h"
#include "wintest.h"

namespace dialora {
namespace {

using namespace std::chrono_literals;

class DialFormTest : public testing::Test {
 protected:
  void SetUp() override {
    modem = wintest::FakeModemFromEnvironment();
    ASSERT_EQ(modem.error, "");
    form.reset(classlib::NewForm<TForm_Dial>(nullptr));
    form->ModemOptions.Enabled = true;
    form->ModemOptions.ComPort = static_cast<TComPort>(std::stoi(modem.port.substr(3)) - 1);
    form->ModemOptions.BusyRedialWait = 0;
    form->Dialer->SettleDelay = 0;
    form->Dialer->ReplyTimeout = 2000;
    form->CallName = "Anna Adams";
    statuses.clear();
    form->OnStatus = [this](const std::string& s) { statuses.push_back(s); };
    before = Log().size();
  }

  std::string Log() { return wintest::FakeModemLog(modem); }
  std::string NewLog() { return Log().substr(before); }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
  }
  bool Saw(const std::string& s) const { return std::find(statuses.begin(), statuses.end(), s) != statuses.end(); }

  wintest::FakeModemPort modem;
  std::unique_ptr<TForm_Dial> form;
  std::vector<std::string> statuses;
  std::size_t before = 0;
};

TEST_F(DialFormTest, ShowsTheLocalNumberDialsItsDigitsAndHangsUpOnTheButton) {
  form->CallNumber = "(030) 123 - 45";
  form->AreaCode = "030";
  std::string shownNumber, shownName;
  testing_forms::WhenFormShows<TForm_Dial>([&](TForm_Dial& f) {
    testing_forms::UntilDone([&] {
      if (!Saw("Modem responded OK.")) return false;
      shownName = f.Label_CallName->GetCaption();
      shownNumber = f.Label_CallNumber->GetCaption();
      wintest::Click(f.Button_Status->Handle());
      return true;
    });
  });
  EXPECT_EQ(form->ShowModal(), classlib::mrOk);
  EXPECT_EQ(shownName, "Anna Adams");
  EXPECT_EQ(shownNumber, " 123 - 45");
  EXPECT_TRUE(wintest::PumpUntil([&] { return NewLog() == "ATX4L2DT12345\r\n"; }, 10s)) << NewLog();
  EXPECT_EQ(statuses.front(), "Dialing...");
  EXPECT_FALSE(form->Comm1->IsOpen());
}

TEST_F(DialFormTest, ABusyLineIsRedialledAsOftenAsSet) {
  struct Case {
    bool redial;
    int count;
    int dials;
  } cases[] = {{true, 3, 4}, {true, 0, 1}, {false, 5, 1}};
  for (const auto& c : cases) {
    SetUp();
    form->ModemOptions.BusyRedial = c.redial;
    form->ModemOptions.BusyRedialCount = c.count;
    form->CallNumber = "555 1111";
    form->ShowModal();  // the finished call closes the window by itself
    EXPECT_EQ(Count(NewLog(), "ATX4L2DT5551111\r\n"), c.dials) << c.redial << " " << c.count;
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "Line is busy."), c.dials);
    for (int i = 1; i <= c.count && c.redial; ++i)
      EXPECT_TRUE(Saw("Redialing (" + std::to_string(i) + " of " + std::to_string(c.count) + ")")) << i;
    EXPECT_TRUE(form->Finished);
    EXPECT_EQ(form->Button_Status->GetCaption(), "&Close");
  }
}

TEST_F(DialFormTest, NoCarrierEndsTheCallAndClosesTheWindow) {
  form->CallNumber = "5553333";
  const auto start = std::chrono::steady_clock::now();
  form->ShowModal();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  EXPECT_TRUE(Saw("No carrier."));
  EXPECT_TRUE(form->Finished);
}

TEST_F(DialFormTest, ASilentModemEndsTheCallWithItsMessage) {
  form->ModemOptions.DialPrefix = "ATS7=1";
  form->CallNumber = "5550000";
  form->ShowModal();
  EXPECT_TRUE(Saw("The modem does not answer"));
  EXPECT_TRUE(wintest::PumpUntil([&] { return NewLog() == "ATS7=1\r\n"; }, 10s)) << NewLog();
}

TEST_F(DialFormTest, ModemFunctionsOffCloseTheWindowAtOnce) {
  form->ModemOptions.Enabled = false;
  form->CallNumber = "5550000";
  form->ShowModal();
  EXPECT_EQ(NewLog(), "");
  EXPECT_TRUE(statuses.empty());
}

}  // namespace
}  // namespace dialora
