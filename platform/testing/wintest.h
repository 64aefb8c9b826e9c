// Helpers for tests that drive real windows under Wine.
//
// Input goes in as the messages a user's clicks and keys would produce. For
// this thread's windows they go through the pump hook, TranslateMessage and
// DispatchMessage at once, so that nothing (another program taking the focus)
// comes between a press and its release; other threads' windows get them
// posted. A modal dialog or message box that the input opens is answered by a
// DialogAnswer armed beforehand.
//
// The focus belongs to whichever test on the shared desktop took it last:
// tests assert what a click or key did, not where the focus went.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "winheaders.h"

namespace wintest {

using Ms = std::chrono::milliseconds;

// Dispatches this thread's messages until `done` holds or `timeout` passes;
// returns whether it held.
bool PumpUntil(const std::function<bool()>& done, Ms timeout = std::chrono::seconds(10));

// Dispatches what is queued now, then returns.
void PumpPending();

// While it lives, every message the pumps above take is offered first to
// `hook` (this thread only), which returns true when it handled it: what a
// program's own loop does with accelerators or modeless dialogs, e.g.
// [&](MSG& m) { return TranslateAcceleratorA(wnd, accel, &m) != 0; }.
class ScopedPumpHook {
 public:
  explicit ScopedPumpHook(std::function<bool(MSG&)> hook);
  ~ScopedPumpHook();
  ScopedPumpHook(const ScopedPumpHook&) = delete;
  ScopedPumpHook& operator=(const ScopedPumpHook&) = delete;

 private:
  std::function<bool(MSG&)> previous_;
};

// A top-level or child window of this process with the given class and/or
// caption (an empty string matches any). Dialogs and message boxes are
// top-level windows of class "#32770".
HWND FindProcessWindow(const std::string& className, const std::string& caption);

// The same, waiting (and pumping) until such a window is visible.
HWND WaitForWindow(const std::string& className, const std::string& caption,
                   Ms timeout = std::chrono::seconds(10));

// The text of a window, read with WM_GETTEXT.
std::string WindowText(HWND wnd);

// The class name of a window.
std::string WindowClass(HWND wnd);
// The system class a window is built on: for the class library's windows the
// one it names in its "ClasslibSystemClass" property (a TComboBox is a
// ComboBox), for others the window's own class.
std::string SystemClass(HWND wnd);

// The direct children of a window, in z-order.
std::vector<HWND> ChildWindows(HWND parent);

// The top-level windows of the calling thread, hidden ones too: what a
// component made (or left) behind the user's back. The system's input
// method window, which comes with a thread's first window, is not counted.
std::vector<HWND> ThreadWindows();

// ---- input ---------------------------------------------------------------

// Presses a button the way a click does (BM_CLICK). For a button of this
// thread it returns when the click has been handled, which includes any modal
// loop it opens; a button of another thread or process gets it posted (wait
// for its effect).
void Click(HWND button);

// A left click (down and up) at a point of the window's client area.
void ClickAt(HWND wnd, POINT client);
void DoubleClickAt(HWND wnd, POINT client);

// Types text into a window as WM_CHAR messages, one a byte (ANSI).
void TypeText(HWND wnd, const std::string& text);

// Modifier keys held while a key is pressed. They are set in this thread's
// keyboard state for the length of the press, so GetKeyState sees them in
// windows of this thread (only there).
enum Modifiers : unsigned { kNoModifier = 0, kShift = 1, kControl = 2, kAlt = 4 };

// Presses and releases a virtual key on a window: WM_KEYDOWN and WM_KEYUP (or
// the WM_SYS* pair with Alt) with the scan code, extended and transition bits
// that a keyboard gives; TranslateMessage adds the WM_CHAR.
void PressKey(HWND wnd, UINT vk, unsigned modifiers = kNoModifier);

// The lParam of a key message for `vk`, as a keyboard makes it.
LPARAM KeyLParam(UINT vk, bool up, bool alt);

// Selects an item of a list box, combo box (either with the notification a
// user's choice sends its parent, posted when the parent is another thread's),
// list view or tree view, in this process or another. Returns false when the index is out of range or the control is of
// another kind.
bool SelectListItem(HWND control, int index);

// Selects the first item whose text is `text`; false when there is none.
bool SelectListItem(HWND control, const std::string& text);

// ---- menus ---------------------------------------------------------------

// An item of a window's menu bar, found by the captions along its path
// ({"File", "Save as..."}), compared without '&' and without the shortcut
// after a tab. Windows of this process only.
struct MenuItem {
  bool found = false;
  bool enabled = false, checked = false;
  UINT id = 0;
};

// The item as the user would see it on opening the menus: WM_INITMENU and
// WM_INITMENUPOPUP go to the window first, so that it can update them.
MenuItem FindMenuItem(HWND wnd, const std::vector<std::string>& path);

// Chooses the item as a click on it does (WM_COMMAND with its id); false when
// it is missing or disabled.
bool ChooseMenuItem(HWND wnd, const std::vector<std::string>& path);

// ---- modal dialogs -------------------------------------------------------

// What a dialog showed when it was answered.
struct DialogSeen {
  HWND wnd = nullptr;
  std::string caption;
  std::vector<std::string> texts;    // the static texts, in z-order (the message of a message box)
  std::vector<std::string> buttons;  // the buttons' captions, in z-order
  int pressed = 0;                   // the button pressed (0: the callback closed it)
};

// Which dialog to answer, and how. `fill` runs on the dialog before the button
// is pressed, to type into its controls; `button` 0 leaves closing to `fill`.
// `pid` names the process whose dialogs count (0: this one); another
// process's dialog has its button press posted, and the answer comes while
// this thread pumps (DialogAnswer::Wait, PumpUntil) or from Watch::kThread.
struct DialogAnswerSpec {
  std::function<bool(HWND)> match;
  int button = IDOK;
  std::function<void(HWND)> fill;
  DWORD pid = 0;
};

// How the dialog is watched for: a timer of this thread, which fires inside
// the dialog's own modal loop (the usual case: the test thread opens it), or
// a thread of its own, for dialogs opened while this thread waits elsewhere.
enum class Watch { kTimer, kThread };

// Answers the next dialog (class "#32770") that matches, once.
// Several armed answers are used in the order they were armed. Destroying it
// disarms it.
class DialogAnswer {
 public:
  struct State;
  DialogAnswer(DialogAnswerSpec spec, Watch watch);
  DialogAnswer(DialogAnswer&&) noexcept;
  DialogAnswer& operator=(DialogAnswer&&) noexcept;
  ~DialogAnswer();

  bool Answered() const;
  // Waits (pumping this thread's messages) until the dialog was answered.
  bool Wait(Ms timeout = std::chrono::seconds(10)) const;
  DialogSeen Seen() const;

 private:
  std::shared_ptr<State> state_;
};

// Answers the next dialog with this caption (empty: any) by pressing `button`.
DialogAnswer AnswerNextDialog(const std::string& caption, int button = IDOK,
                              Watch watch = Watch::kTimer);
// Answers the next dialog with this caption: `fill` fills its controls, then
// `button` is pressed (0: `fill` closes it itself).
DialogAnswer AnswerNextDialog(const std::string& caption, std::function<void(HWND)> fill,
                              int button = IDOK, Watch watch = Watch::kTimer);
DialogAnswer AnswerNextDialog(DialogAnswerSpec spec, Watch watch = Watch::kTimer);
// Answers the next dialog of another process (a program under test).
DialogAnswer AnswerNextDialogOf(DWORD pid, const std::string& caption, int button = IDOK,
                                Watch watch = Watch::kTimer);

// Cancels the dialogs of this process that stay on screen longer than
// `after` (nobody answers them: a test would hang) and reports each one
// after cancelling it. The Windows tests' main keeps one for the whole run.
class DialogWatchdog {
 public:
  DialogWatchdog(Ms after, std::function<void(const DialogSeen&)> report);
  ~DialogWatchdog();
  DialogWatchdog(const DialogWatchdog&) = delete;
  DialogWatchdog& operator=(const DialogWatchdog&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// ---- files ---------------------------------------------------------------

// The Windows form of a host (Unix) path: under Wine, what the host path is
// reached by; elsewhere the path as it stands.
std::string HostPathToWindows(const std::string& hostPath);

// The contents of a file, or empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace wintest
