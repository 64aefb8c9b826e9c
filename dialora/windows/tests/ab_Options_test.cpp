#include <gtest/gtest.h>

#include "FormStep.h"
#include "ab_Options.h"
#include "wintest.h"

namespace dialora {
namespace {

TEST(Options, Opens) {
  TABOptions p;
  TModemOptions m;
  TChromes ch;
  TOptionsSettings s{p, m, ch};
  testing_forms::WhenFormShows<TForm_Options>([&](TForm_Options& f) { wintest::PressKey(f.Handle(), VK_ESCAPE); });
  EXPECT_FALSE(ShowOptionsDialog(nullptr, s));
}

}  // namespace
}  // namespace dialora
