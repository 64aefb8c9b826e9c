// Runs a step on a form of the class library once it shows, from inside the
// form's own modal loop: how these tests answer a modal form.
#pragma once

#include <functional>

#include <classlib/Forms.h>

namespace dialora::testing_forms {

inline std::function<bool()>& PendingStep() {
  static std::function<bool()> step;
  return step;
}
inline void CALLBACK StepTimer(HWND, UINT, UINT_PTR id, DWORD) {
  // Off while it runs: a click inside a step pumps messages, and the next
  // tick would run the same step again within it (a box clicked twice).
  std::function<bool()> step = std::move(PendingStep());
  PendingStep() = nullptr;
  if (!step) return;
  if (step()) {
    KillTimer(nullptr, id);
    return;
  }
  // Not done yet: tried again at the next tick, unless it armed another.
  if (!PendingStep()) PendingStep() = std::move(step);
}

// Runs `step` on every tick until it answers true: for steps that wait for
// what the form does after a click has returned.
inline void UntilDone(std::function<bool()> step) {
  PendingStep() = step;
  SetTimer(nullptr, 0, 20, StepTimer);
}

template <class F>
void WhenFormShows(std::function<void(F&)> step) {
  PendingStep() = [step] {
    for (int i = 0; i < classlib::Screen->FormCount(); ++i) {
      auto* form = dynamic_cast<F*>(classlib::Screen->Forms(i));
      if (form && form->Showing()) {
        step(*form);
        return true;
      }
    }
    return false;
  };
  SetTimer(nullptr, 0, 20, StepTimer);
}

}  // namespace dialora::testing_forms
