// ScopeGuard: runs a clean-up when the scope it lives in ends, by return or by
// exception, so that a routine states its clean-up once. Dismiss() keeps the
// clean-up from running (for a clean-up that only a failure needs).
#pragma once

#include <utility>

namespace pb {

template <class CleanUp>
class ScopeGuard {
 public:
  explicit ScopeGuard(CleanUp cleanUp) : cleanUp_(std::move(cleanUp)) {}
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;
  ~ScopeGuard() {
    if (active_) cleanUp_();
  }

  void Dismiss() { active_ = false; }

 private:
  CleanUp cleanUp_;
  bool active_ = true;
};

}  // namespace pb
