// Period arithmetic of month end. A period is a four-character text, two-
// digit year then two-digit month ("9103" is March 1991), compared as text.
//
// SubtractMonths counts two-digit years below 80 as a hundred later (so 05
// follows 99) and writes the result as its last four digits: 0502 minus 12
// months is 0402, 9103 minus 3 months is 9012. FollowingPeriod is the month
// after a year and month, 99-12 being followed by 00-01.
#pragma once

#include <string>
#include <string_view>

namespace pb {

struct YearMonth {
  std::string year;   // two digits
  std::string month;  // two digits
};

// The period `months` months before `period` (year then month, four characters).
std::string SubtractMonths(std::string_view period, int months);

// The month after year and month (two digits each).
YearMonth FollowingPeriod(std::string_view year, std::string_view month);

}  // namespace pb
