// The dialer's texts: dial commands, cleaned numbers, area codes, and the
// modem's replies put together and classified.
#include <gtest/gtest.h>

#include "DialText.h"

namespace dialora {
namespace {

TEST(DialText, DialCommandFollowsTheTemplate) {
  struct Case {
    TDialMethod method;
    TSpeakerVolume volume;
    bool wait;
    const char* expected;
  } cases[] = {
      {dmTone, svMedium, false, "ATX4L2DT5551234\r\n"},
      {dmPulse, svLow, true, "ATX4L1DP,5551234\r\n"},
      {dmTone, svSilent, false, "ATX4L0DT5551234\r\n"},
      {dmTone, svHigh, true, "ATX4L3DT,5551234\r\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BuildDialCommand(c.method, c.volume, c.wait, "5551234"), c.expected) << c.expected;
}

TEST(DialText, NumbersLoseTheirAreaCodeAndWhatNoModemTakes) {
  struct Case {
    const char* area;
    const char* number;
    const char* shown;
    const char* dialled;
  } cases[] = {
      // Bracketed area code in front: brackets and code go, the blank stays.
      {"089", "(089) 12 - 34", " 12 - 34", "1234"},
      // A country code in front: nothing is stripped.
      {"089", "+49 (89) 1234-56", "+49 (89) 1234-56", "+4989123456"},
      {"089", "0891234", "1234", "1234"},
      {"", "(089) 1234", "(089) 1234", "0891234"},
      {"089", "", "", ""},
      {"030", "*31#, 12;@>!&/.x", "*31#, 12;@>!&/.x", "*31#,12;@>!&/.x"},
  };
  for (const auto& c : cases) {
    const std::string shown = StripAreaCode(c.area, c.number);
    EXPECT_EQ(shown, c.shown) << c.number;
    EXPECT_EQ(CleanDialNumber(shown), c.dialled) << c.number;
  }
}

TEST(DialText, RepliesAreClassifiedByTheFirstWordThatMatches) {
  struct Case {
    const char* reply;
    TModemReply expected;
  } cases[] = {
      {"\r\nNO DIALTONE\r\n", TModemReply::NoDialTone}, {"\r\nNo Dial Tone\r\n", TModemReply::NoDialTone},
      {"\r\nBUSY\r\n", TModemReply::Busy},              {"\r\nCONNECTED\r\n", TModemReply::Connected},
      {"\r\nNO CARRIER\r\n", TModemReply::NoCarrier},   {"ATZ\r\r\nok\r\n", TModemReply::Ok},
      {"\r\nERROR\r\n", TModemReply::Error},            {"ATX4L2DT123\r\n", TModemReply::None},
      {"BUSY\r\nOK\r\n", TModemReply::Busy},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassifyModemReply(c.reply), c.expected) << c.reply;
}

TEST(DialText, AReplyEndsOnlyWithAChunkThatEndsInALineFeed) {
  TReplyBuffer buffer;
  std::string reply;
  EXPECT_FALSE(buffer.Add("\r\nBU", reply));
  EXPECT_FALSE(buffer.Add("SY\r", reply));
  EXPECT_TRUE(buffer.Add("\n", reply));
  EXPECT_EQ(reply, "\r\nBUSY\r\n");
  EXPECT_EQ(buffer.Pending(), "");
  // Several lines in one go are one reply.
  EXPECT_TRUE(buffer.Add("ATZ\r\r\nOK\r\n", reply));
  EXPECT_EQ(reply, "ATZ\r\r\nOK\r\n");
}

TEST(DialText, AModemThatNeverEndsItsLineCantGrowTheBuffer) {
  TReplyBuffer buffer;
  std::string reply;
  for (int i = 0; i < 1000; ++i) buffer.Add("garbage ", reply);
  EXPECT_LE(buffer.Pending().size(), kShortStringMax);
  EXPECT_TRUE(buffer.Add("BUSY\r\n", reply));
  EXPECT_EQ(ClassifyModemReply(reply), TModemReply::Busy);
}

}  // namespace
}  // namespace dialora
