// Runs a step on a form of the class library once it shows: the way a test
// answers a modal form (the project dialog, the settings dialog) from inside
// the form's own modal loop.
#pragma once

#include <functional>

#include "classlib/Forms.h"

namespace hourwick {

namespace detail {
inline std::function<bool()>& PendingFormStep() {
  static std::function<bool()> step;
  return step;
}
inline void CALLBACK FormStepTimer(HWND, UINT, UINT_PTR id, DWORD) {
  // A copy runs: the step clears the pending one and may arm the next.
  const std::function<bool()> step = PendingFormStep();
  if (step && step()) KillTimer(nullptr, id);
}
}  // namespace detail

// Once a form of class F is showing, runs `step` on it (once).
template <class F>
void WhenFormShows(std::function<void(F&)> step) {
  detail::PendingFormStep() = [step] {
    for (int i = 0; i < classlib::Screen->FormCount(); ++i) {
      auto* form = dynamic_cast<F*>(classlib::Screen->Forms(i));
      if (form && form->Showing()) {
        // Cleared first: the step may open the next form.
        detail::PendingFormStep() = nullptr;
        step(*form);
        return true;
      }
    }
    return false;
  };
  SetTimer(nullptr, 0, 20, detail::FormStepTimer);
}

}  // namespace hourwick
