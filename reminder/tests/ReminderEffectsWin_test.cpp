// The real effects are only built here: no test plays, starts or exits.
#include "ReminderEffectsWin.h"

#include <gtest/gtest.h>

#include "classlib/SysUtils.h"

namespace reminder {
namespace {

TEST(ReminderEffectsWin, AllAreThere) {
  TWindowsEffects windows;
  TReminderEffects effects = windows.Effects();
  EXPECT_NE(effects.Sound, nullptr);
  EXPECT_NE(effects.Starter, nullptr);
  ASSERT_NE(effects.Exit, nullptr);
  EXPECT_EQ(effects.Exit->LastError(), "");
}

}  // namespace
}  // namespace reminder
