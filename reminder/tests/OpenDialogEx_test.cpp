// The open dialog's record by system, and the hint window's shadow.
#include "OpenDialogEx.h"

#include <gtest/gtest.h>

#include <commdlg.h>

#include "HintShadow.h"

namespace reminder {
namespace {

using namespace classlib;

struct VersionCase {
  TWin32Version version;
  bool extended;
  bool shadow;
};

const VersionCase kVersions[] = {
    {{VER_PLATFORM_WINDOWS_, 4, 10, 2222, ""}, false, false},  // 98
    {{VER_PLATFORM_WINDOWS_, 4, 90, 3000, ""}, true, false},   // ME
    {{VER_PLATFORM_NT_, 4, 0, 1381, ""}, false, false},
    {{VER_PLATFORM_NT_, 5, 0, 2195, ""}, true, false},
    {{VER_PLATFORM_NT_, 5, 1, 2600, ""}, true, true},
    {{VER_PLATFORM_NT_, 6, 1, 7601, ""}, true, true},
};

struct VersionScope {
  explicit VersionScope(const TWin32Version& v) { SetWin32Version(&v); }
  ~VersionScope() { SetWin32Version(nullptr); }
};

TEST(OpenDialogEx, TheLargerRecordOnlyWhereTheSystemKnowsIt) {
  TOpenDialogEx dialog(nullptr);
  for (bool places : {true, false}) {
    dialog.ShowPlacesBar = places;
    for (const VersionCase& c : kVersions) {
      VersionScope scope(c.version);
      OPENFILENAMEA ofn{};
      ofn.lStructSize = sizeof ofn;
      ofn.FlagsEx = 0xFF;
      dialog.PrepareDialogRecord(ofn);
      EXPECT_EQ(ofn.lStructSize, c.extended ? 88u : 76u) << c.version.Major << "." << c.version.Minor;
      EXPECT_EQ(ofn.FlagsEx, c.extended && !places ? static_cast<DWORD>(OFN_EX_NOPLACESBAR) : 0u);
    }
  }
}

class TVisibleHint : public TShadowedHintWindow {
 public:
  using TShadowedHintWindow::TShadowedHintWindow;
  using TShadowedHintWindow::CreateParams;
};

TEST(ShadowedHintWindow, CastsAShadowFromXPOn) {
  TVisibleHint hint(nullptr);
  for (const VersionCase& c : kVersions) {
    VersionScope scope(c.version);
    TCreateParams params;
    hint.CreateParams(params);
    EXPECT_EQ((params.WindowClass.style & CS_DROPSHADOW) != 0, c.shadow) << c.version.Major << "." << c.version.Minor;
  }
}

TEST(ShadowedHintWindow, BecomesTheApplicationsHintWindow) {
  InstallShadowedHints();
  ASSERT_TRUE(Application->HintWindowClass);
  THintWindow* hint = Application->HintWindowClass(nullptr);
  EXPECT_NE(dynamic_cast<TShadowedHintWindow*>(hint), nullptr);
  delete hint;
  Application->HintWindowClass = nullptr;
}

}  // namespace
}  // namespace reminder
