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
  const std::function<bool()> step = PendingStep();
  if (step && step()) KillTimer(nullptr, id);
}

// Runs `step` on every tick until it answers true: for steps that wait for
// what the form does after a click has returned.
inline void UntilDone(std::function<bool()> step) {
  PendingStep() = [step] {
    if (!step()) return false;
    PendingStep() = nullptr;
    return true;
  };
  SetTimer(nullptr, 0, 20, StepTimer);
}

template <class F>
void WhenFormShows(std::function<void(F&)> step) {
  PendingStep() = [step] {
    for (int i = 0; i < classlib::Screen->FormCount(); ++i) {
      auto* form = dynamic_cast<F*>(classlib::Screen->Forms(i));
      if (form && form->Showing()) {
        PendingStep() = nullptr;
        step(*form);
        return true;
      }
    }
    return false;
  };
  SetTimer(nullptr, 0, 20, StepTimer);
}

}  // namespace dialora::testing_forms
