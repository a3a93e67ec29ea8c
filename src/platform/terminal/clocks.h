// The clocks: the system's local time, and a fixed clock for tests.
//
// A fixed clock shows the date and time it was set to until it is set again,
// so that tests can rely on the start date and the report headings.
#pragma once

#include <ctime>
#include <optional>
#include <string_view>

#include "platform/terminal/devices.h"

namespace pb {

// The local time, converted once per second: the long runs show the time
// at every record they count.
class SystemClock : public Clock {
 public:
  std::tm Now() override;

 private:
  std::time_t second_ = -1;
  std::tm time_{};
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(const std::tm& time) : time_(time) {}
  std::tm Now() override { return time_; }
  void Set(const std::tm& time) { time_ = time; }

 private:
  std::tm time_;
};

// "YYYY-MM-DD HH:MM:SS" (the time part may be left off for midnight) as a
// normalised std::tm with its weekday; none when the text is not a valid date.
std::optional<std::tm> ParseClockText(std::string_view text);

}  // namespace pb
