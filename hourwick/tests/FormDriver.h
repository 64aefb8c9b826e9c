// Runs a step on a form of the class library once it shows: the way a test
// answers a modal form (the project dialog, the settings dialog) from inside
// the form's own modal loop.
#pragma once

#include <functional>

#include "formanswer.h"

namespace hourwick {

// Once a form of class F is showing, runs `step` on it (once).
template <class F>
void WhenFormShows(std::function<void(F&)> step) {
  wintest::AnswerNextForm<F>(std::move(step));
}

}  // namespace hourwick
