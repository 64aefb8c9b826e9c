// Helpers for tests that drive real windows under Wine.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace wintest {

// Dispatches this thread's messages until `done` holds or `timeout` passes;
// returns whether it held.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Dispatches what is queued now, then returns.
void PumpPending();

// A top-level or child window of this process with the given class and/or
// caption (an empty string matches any).
HWND FindProcessWindow(const std::string& className, const std::string& caption);

// The text of a window, read with WM_GETTEXT.
std::string WindowText(HWND wnd);

}  // namespace wintest
