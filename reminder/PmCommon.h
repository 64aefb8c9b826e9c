// System values and small routines of the reminder's popup menus: the menu
// show delay, flat menus, keyboard cues, menu sounds, the work area of a
// point, caption widths and message removal.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "PmLayout.h"
#include "classlib/Graphics.h"

namespace reminder {

// The system's menu settings. Each is read from the system unless a test
// has set it.
struct TPmSystemSettings {
  std::optional<bool> MenuAnimation, MenuFade, FlatMenus, KeyboardCues;
  std::optional<int> MenuShowDelay;
};
TPmSystemSettings& PmSettingsOverride();

int GetMenuShowDelay();
bool AreFlatMenusEnabled();
bool AreKeyboardCuesEnabled();
bool IsMenuAnimationEnabled();
bool IsMenuFadeEnabled();
bool IsWindowsXP();

// Whether the user's sound scheme gives the event (such as "MenuPopup") a sound.
bool IsMenuSoundEnabled(const std::string& name);
// Menu sounds go through this seam: by default the system alias, played
// asynchronously, without a default sound, not stopping one that plays.
using TPmSoundHandler = std::function<void(const std::string& alias)>;
TPmSoundHandler SetPmSoundHandler(TPmSoundHandler handler);
void PlayMenuSound(const std::string& alias);

// The work area (or the whole area) of the monitor nearest to a point or a
// rectangle.
TPmRect PmMonitorArea(POINT p, bool workArea);
TPmRect PmMonitorArea(const RECT& r, bool workArea);

// The width of a caption as drawn (without its "&" marks).
int PmCaptionWidth(classlib::TCanvas* canvas, const std::string& caption);

// Removes pending messages of the range; a quit met on the way is posted again.
void PmRemoveMessages(UINT first, UINT last);

TPmRect ToPmRect(const RECT& r);
RECT ToRECT(const TPmRect& r);

}  // namespace reminder
