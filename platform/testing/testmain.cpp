// The main of the Windows tests: GoogleTest's, with a watch for dialogs that
// nobody answers. Such a dialog would hold its test until ctest's time-out,
// with no word of why; instead it is cancelled and the test fails, naming it.
// SUITE_DIALOG_TIMEOUT gives the seconds a dialog may wait (0: for ever).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "wintest.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const char* env = getenv("SUITE_DIALOG_TIMEOUT");
  const int seconds = env ? atoi(env) : 30;
  std::unique_ptr<wintest::DialogWatchdog> watchdog;
  if (seconds > 0) {
    watchdog = std::make_unique<wintest::DialogWatchdog>(
        std::chrono::seconds(seconds), [seconds](const wintest::DialogSeen& d) {
          std::string texts;
          for (const auto& t : d.texts) texts += " \"" + t + "\"";
          ADD_FAILURE() << "cancelled a dialog nobody answered in " << seconds << " s: \"" << d.caption << "\""
                        << texts;
        });
  }
  return RUN_ALL_TESTS();
}
