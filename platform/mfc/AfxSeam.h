// A replaceable function of the layer (a clock, a string loader, a message
// box provider): tests put their own in place and put the old one back.
#pragma once

#include <mutex>
#include <utility>

template <class F>
class CAfxSeam {
 public:
  // Installs `f` and returns the one it replaces.
  F Set(F f) {
    std::lock_guard<std::mutex> hold(m_lock);
    std::swap(m_f, f);
    return f;
  }
  // A copy, so that the call runs without the lock held.
  F Get() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_f;
  }

 private:
  mutable std::mutex m_lock;
  F m_f;
};
