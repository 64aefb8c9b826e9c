#include "XPTheme.h"

#include "classlib/WinApi.h"

#include <commctrl.h>

namespace reminder {

void InitXPTheme() { InitCommonControls(); }

}  // namespace reminder
