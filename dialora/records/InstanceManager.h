// One running copy of the address book per user session: the first copy owns
// a hidden window that receives command lines; a later copy hands its own
// command line to that window and ends. Windows only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <classlib/WinApi.h>

namespace dialora {

inline constexpr char InstanceMutexName[] = "Dialora10";
inline constexpr char InstanceWindowClass[] = "TInstanceManager";
inline constexpr char InstanceWindowTitle[] = "Dialora10";
// dwData of the hand-over record.
inline constexpr std::uint32_t InstanceHandOverTag = 0x11CB;
// How long a later copy waits for the copy that holds the mutex.
inline constexpr DWORD InstanceWaitMs = 5000;

// The receiving side: the last command line handed over, its tag, and what
// runs when one arrives (the main window sets it, and clears it when it goes).
// The sender is told the hand-over was taken only when the handler ran to its
// end; its exception goes to the application's handler.
extern std::string HandOverText;
extern std::uint32_t HandOverTag;
extern std::function<void()> HandOverHandler;

// Runs first in WinMain, before the application's windows exist. A later copy
// either ends inside (see TInstanceEnd) or returns to go on as a copy of its
// own. Raises EOSError when the class, the window or the first copy's window
// is missing. A copy whose mutex cannot be had, or whose first copy runs as
// another user, goes on as a copy of its own.
void InitInstanceManager();
// The end of the unit: the hidden window goes, the received text is emptied.
void DoneInstanceManager();

// "SingleInstance" of section "ABOptions" in the settings file named after
// the program (its path with ".ini", lower-cased); true by default.
bool CheckSingleInstanceOption();

LRESULT CALLBACK InstanceWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The hidden window of this copy, nullptr in a later copy.
HWND InstanceWindow();

// Why a later copy ends during start-up. The default ends the process at once
// with exit code 0; tests install their own.
enum class TInstanceEnd { HandedOver, WaitFailed };
using TInstanceEndProc = void (*)(TInstanceEnd reason);
TInstanceEndProc SetInstanceEndProc(TInstanceEndProc proc);

}  // namespace dialora
