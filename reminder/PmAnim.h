// The opening animation of the reminder's popup windows: a fade or a slide
// driven by a worker thread that posts steps to the window.
#pragma once

#include "classlib/WinApi.h"

namespace reminder {

// Starts animating `wnd` into view over `duration` ms (any running
// animation stops first). Without the layered-window function a fade slides.
void StartMenuAnimation(HWND wnd, int duration, bool fade, int directions);
// Stops the running animation (of `wnd` only, when given) and shows the
// whole picture.
void StopMenuAnimation(HWND wnd);
bool MenuAnimationRunning(HWND wnd);
// The window's handler of the step message.
void HandleMenuAnimationStep(HWND wnd, WPARAM generation);

}  // namespace reminder
