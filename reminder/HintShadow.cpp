#include "HintShadow.h"

namespace reminder {

using namespace classlib;

void TShadowedHintWindow::CreateParams(TCreateParams& params) {
  THintWindow::CreateParams(params);
  // The class style exists from XP on; older systems refuse the class.
  const TWin32Version v = Win32Version();
  if (v.Platform == VER_PLATFORM_NT_ && v.AtLeast(5, 1)) params.WindowClass.style |= CS_DROPSHADOW;
}

void InstallShadowedHints() {
  Application->HintWindowClass = [](TComponent* owner) -> THintWindow* { return new TShadowedHintWindow(owner); };
}

CLASSLIB_DESCRIBE(TShadowedHintWindow, c) {}

}  // namespace reminder
