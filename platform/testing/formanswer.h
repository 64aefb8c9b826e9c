// Answers the class library's own modal forms the way DialogAnswer answers
// the system's dialogs: a timer of this thread, which fires inside the
// form's modal loop, finds the first showing form of the class and runs a
// step on it once. Tests of the class-library programs include it; it
// needs the class library, the rest of wintest does not.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

#include "classlib/Forms.h"
#include "wintest.h"

namespace wintest {

namespace detail {
struct FormStep {
  std::function<bool()> tryRun;  // true once it ran
  std::shared_ptr<bool> done;
};
inline std::deque<FormStep>& PendingFormSteps() {
  static std::deque<FormStep> steps;
  return steps;
}
inline void CALLBACK FormStepTimer(HWND, UINT, UINT_PTR id, DWORD) {
  auto& steps = PendingFormSteps();
  if (steps.empty()) {
    KillTimer(nullptr, id);
    return;
  }
  // Taken off first: the step may open the next form and arm its answer.
  FormStep step = steps.front();
  steps.pop_front();
  if (step.tryRun()) {
    *step.done = true;
    if (steps.empty()) KillTimer(nullptr, id);
  } else {
    steps.push_front(step);
  }
}
}  // namespace detail

// Whether an armed form answer has run.
class FormAnswer {
 public:
  explicit FormAnswer(std::shared_ptr<bool> done) : done_(std::move(done)) {}
  bool Answered() const { return *done_; }
  bool Wait(Ms timeout = std::chrono::seconds(10)) const {
    return PumpUntil([this] { return *done_; }, timeout);
  }

 private:
  std::shared_ptr<bool> done_;
};

// Once a form of class F (or derived from it) shows, runs `step` on it,
// once. Several answers run in the order they were armed; `step` may send
// keys and clicks, set ModalResult or arm the answer of the next form.
// `match` picks among the showing forms of the class (by default the first).
template <class F>
FormAnswer AnswerNextForm(std::function<void(F&)> step, std::function<bool(F&)> match = nullptr) {
  auto done = std::make_shared<bool>(false);
  detail::PendingFormSteps().push_back({[step, match] {
                                          for (int i = 0; i < classlib::Screen->FormCount(); ++i) {
                                            auto* form = dynamic_cast<F*>(classlib::Screen->Forms(i));
                                            if (form && form->Showing() && (!match || match(*form))) {
                                              step(*form);
                                              return true;
                                            }
                                          }
                                          return false;
                                        },
                                        done});
  SetTimer(nullptr, 0, 20, detail::FormStepTimer);
  return FormAnswer(done);
}

}  // namespace wintest
