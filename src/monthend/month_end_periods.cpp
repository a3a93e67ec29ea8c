// Month arithmetic on year-then-month periods.
#include "monthend/month_end_periods.h"

#include <cstdio>

#include "data/numeric_text.h"
#include "frame/string_helpers.h"

namespace pb {

namespace {}  // namespace

// Turns a period into a plain count of months, so that a subtraction crosses year ends by itself,
// then splits it back into year and month; the step forward needs just a carry.
std::string SubtractMonths(std::string_view period, int months) {
  long year = static_cast<long>(NumericValue(period.substr(0, 2)));
  const long month =
      static_cast<long>(NumericValue(period.size() > 2 ? period.substr(2, 2) : std::string_view()));
  if (year < 80) year += 100;
  const long total = year * 12 + month - months;
  long result = (total / 12) * 100 + total % 12;
  // 9103 less 3 counts 91 * 12 + 0 = 1092, hence 9100, and 9100 - 88 = 9012.
  if (result % 100 == 0) result -= 88;  // month 0 is month 12 of the year before
  char text[16];
  std::snprintf(text, sizeof text, "%04ld", ((result % 10000) + 10000) % 10000);
  return text;
}

YearMonth FollowingPeriod(std::string_view year, std::string_view month) {
  long y = static_cast<long>(NumericValue(year));
  long m = static_cast<long>(NumericValue(month)) + 1;
  if (m > 12) {
    m = 1;
    ++y;
  }
  return {TwoDigits(y), TwoDigits(m)};
}

}  // namespace pb
