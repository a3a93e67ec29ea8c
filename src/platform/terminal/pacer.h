// Pacer: lets an action through at most once per interval.
//
// A long run changes the screen and looks at the keyboard far more often
// than anyone can see or type: after every printed line, every counted
// transaction. The frame presents a run's screen through a pacer of
// kRunPresentIntervalMs, so a run presents at most about 20 times a second
// and what the operator sees is never older than that; the terminal's
// keyboard asks the terminal for a waiting key through a pacer of a few
// milliseconds. Due() is true when the interval has passed since the last
// action it let through, or after Reset(). The time source is injectable for
// tests.
#pragma once

#include <time.h>

#include <chrono>
#include <functional>

namespace pb {

inline constexpr int kRunPresentIntervalMs = 50;

class Pacer {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using TimeSource = std::function<TimePoint()>;

  explicit Pacer(int intervalMs, TimeSource now = CoarseNow)
      : interval_(intervalMs), now_(std::move(now)) {}

  // The monotonic clock (steady_clock's) read at the kernel's tick, a few
  // milliseconds: a fraction of the cost of the exact reading, for a check
  // made after every printed line, and fine enough for these intervals.
  static TimePoint CoarseNow() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return TimePoint(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec)));
  }

  // True when the action is due; it then counts as done now.
  bool Due() {
    const TimePoint now = now_();
    if (started_ && now - last_ < interval_) return false;
    started_ = true;
    last_ = now;
    return true;
  }

  // The next Due() is true whatever the time.
  void Reset() { started_ = false; }

 private:
  std::chrono::milliseconds interval_;
  TimeSource now_;
  TimePoint last_{};
  bool started_ = false;
};

}  // namespace pb
