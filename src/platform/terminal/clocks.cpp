// System clock and the fixed test clock.
#include "platform/terminal/clocks.h"

#include <cstdio>
#include <string>

namespace pb {

// Reads the local time, converting it again only when the second has changed, and parses the text
// of a fixed clock.
std::tm SystemClock::Now() {
  const std::time_t t = std::time(nullptr);
  if (t != second_) {
    localtime_r(&t, &time_);
    second_ = t;
  }
  return time_;
}

std::optional<std::tm> ParseClockText(std::string_view text) {
  const std::string s(text);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, used = 0;
  // %n is not counted in n: a bare date gives n 3 and used 10, a full text 6 and 19. Trailing
  // characters leave used short of the size.
  const int n = std::sscanf(s.c_str(), "%4d-%2d-%2d%n %2d:%2d:%2d%n", &y, &mo, &d, &used, &h, &mi,
                            &sec, &used);
  if ((n != 3 && n != 6) || used != static_cast<int>(s.size())) return std::nullopt;
  if (y < 1900 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || sec > 59 || h < 0 || mi < 0 ||
      sec < 0) {
    return std::nullopt;
  }
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = sec;
  tm.tm_isdst = -1;
  std::tm check = tm;
  // timegm normalises its copy, so 2001-02-30 turns into 2 March and the changed day exposes it.
  if (timegm(&check) == -1 || check.tm_mday != d || check.tm_mon != mo - 1) return std::nullopt;
  tm.tm_wday = check.tm_wday;
  tm.tm_yday = check.tm_yday;
  tm.tm_isdst = 0;
  return tm;
}

}  // namespace pb
