// Runs a step from inside a modal loop once a condition holds: the way the
// reminder's tests answer a dialog or drive a menu that the code under test
// opens and waits for.
#pragma once

#include <functional>

#include "classlib/Forms.h"
#include "classlib/WinApi.h"

namespace reminder::testing {

namespace detail {
struct PendingStep {
  std::function<bool()> ready;
  std::function<void()> step;
};
inline PendingStep& Pending() {
  static PendingStep pending;
  return pending;
}
inline void CALLBACK StepTimer(HWND, UINT, UINT_PTR id, DWORD) {
  PendingStep& p = Pending();
  if (!p.step || !p.ready()) return;
  KillTimer(nullptr, id);
  // Cleared before it runs: the step may arm the next one.
  const std::function<void()> step = std::move(p.step);
  p = {};
  step();
}
}  // namespace detail

// Once `ready` holds (checked every 20 ms by a thread timer, which modal
// loops dispatch), runs `step` once.
inline void WhenReady(std::function<bool()> ready, std::function<void()> step) {
  detail::Pending() = {std::move(ready), std::move(step)};
  SetTimer(nullptr, 0, 20, detail::StepTimer);
}

// The form of class T that shows now, if any.
template <class T>
T* ShowingForm() {
  for (int i = 0; i < classlib::Screen->FormCount(); ++i)
    if (auto* f = dynamic_cast<T*>(classlib::Screen->Forms(i)); f && f->Showing()) return f;
  return nullptr;
}

}  // namespace reminder::testing
