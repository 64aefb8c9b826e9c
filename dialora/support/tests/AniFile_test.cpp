// Animated cursors read from files made by tests/fixtures/make_fixtures.py:
// steps, rates, sequences, titles and hot spots; damaged files are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <classlib/Classes.h>
#include <classlib/SysUtils.h>

#include "AniFile.h"
#include "fixtures.h"

namespace dialora {
namespace {

using Bytes = std::vector<std::uint8_t>;

using testing::Fixture;
using testing::WithSequence;

TAniCursor Read(const Bytes& b) {
  TAniCursor c;
  ReadAnimatedCursorBytes(b.data(), b.size(), c);
  return c;
}

TEST(AniFile, ReadsStepsIconsAndInfo) {
  const TAniCursor c = Read(Fixture("four.ani"));
  EXPECT_EQ(c.Title, std::string(255, 'T')) << "cut to 255 characters";
  EXPECT_EQ(c.Creator, "the tests");
  EXPECT_EQ(c.MaxColors, 256);
  EXPECT_EQ(c.Header.Steps, 4u);
  ASSERT_EQ(c.Steps.size(), 4u);
  ASSERT_EQ(c.Icons.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(c.Steps[i].Jiffies, 10u) << "the default rate without a rate chunk";
    EXPECT_EQ(c.Steps[i].Icon, i);
  }
  EXPECT_FALSE(c.Icons[0].IsIcon);
  EXPECT_EQ(c.Icons[0].HotX, 3);
  EXPECT_EQ(c.Icons[0].HotY, 5);
  EXPECT_EQ(c.Icons[0].Data[2], 1) << "a cursor's type reads as an icon's";
  EXPECT_TRUE(c.Icons[3].IsIcon);
  EXPECT_EQ(c.Icons[3].HotX, 8) << "an icon's hot spot is its centre";
  EXPECT_EQ(std::string(c.Icons[3].ChunkId, 4), "icon");
}

TEST(AniFile, SequenceAndRatesChooseTheIcons) {
  const TAniCursor c = Read(Fixture("sequence.ani"));
  // Steps show icons 2, 0, 2; icon 1, which no step shows, gets a step at
  // the end with the default rate.
  struct Want {
    int icon;
    std::uint32_t jiffies;
  };
  const Want want[] = {{2, 12}, {0, 24}, {2, 36}, {1, 6}};
  ASSERT_EQ(c.Steps.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(c.Steps[i].Icon, want[i].icon) << i;
    EXPECT_EQ(c.Steps[i].Jiffies, want[i].jiffies) << i;
  }
  EXPECT_EQ(c.MaxColors, 16);
}

TEST(AniFile, DamagedFilesAreRefused) {
  const Bytes four = Fixture("four.ani");
  auto patched = [&](std::size_t at, std::string bytes) {
    Bytes b = four;
    for (std::size_t i = 0; i < bytes.size(); ++i) b[at + i] = std::uint8_t(bytes[i]);
    return b;
  };
  const std::string text(four.begin(), four.end());
  const std::size_t anih = text.find("anih"), fram = text.find("fram");
  struct Case {
    const char* what;
    Bytes data;
  };
  const Case cases[] = {
      {"no icon attribute", Fixture("notanicon.ani")},
      {"not RIFF", patched(0, "RIFX")},
      {"not ACON", patched(8, "AVI ")},
      {"too short", Bytes(four.begin(), four.begin() + 10)},
      {"no steps", patched(anih + 16, std::string(4, '\0'))},
      {"no icons", Bytes(four.begin(), four.begin() + fram)},
      {"an icon list that is no icon", patched(fram + 12, std::string("\0\0\3\0", 4))},
  };
  for (const Case& c : cases) {
    try {
      Read(c.data);
      ADD_FAILURE() << c.what << " was read";
    } catch (const classlib::EReadError& e) {
      EXPECT_EQ(e.Message, "Stream read error") << c.what;
    }
  }
  // A huge count of frames asks for no more steps than the file holds.
  const TAniCursor many = Read(patched(anih + 12, "\xFF\xFF\xFF\x7F"));
  EXPECT_EQ(many.Steps.size(), 4u);
  // A sequence may repeat an image, but a file cannot ask for steps without end.
  const TAniCursor repeated = Read(WithSequence(four, std::vector<std::uint32_t>(MaxAniSteps - 3, 1)));
  EXPECT_EQ(repeated.Steps.size(), MaxAniSteps) << "the three images no step shows get one each";
  try {
    Read(WithSequence(four, std::vector<std::uint32_t>(250000, 1)));
    ADD_FAILURE() << "a quarter of a million steps were read";
  } catch (const classlib::EReadError& e) {
    EXPECT_EQ(e.Message, "Animated cursor has more than 4096 steps");
  }
  // A chunk that claims all of 4 GB less a byte takes the rest of the file:
  // what stands in its body is no chunk of the cursor.
  {
    Bytes hidden(four.begin(), four.begin() + 12);
    const std::string head("junk\xFF\xFF\xFF\xFF", 8);
    hidden.insert(hidden.end(), head.begin(), head.end());
    hidden.insert(hidden.end(), four.begin() + 12, four.end());
    EXPECT_THROW(Read(hidden), classlib::EReadError);
  }
  // Sizes that run past the end are cut to what is there.
  const TAniCursor cut = Read(patched(4, "\xFF\xFF\xFF\xFF"));
  EXPECT_EQ(cut.Steps.size(), 4u);
}

}  // namespace
}  // namespace dialora
