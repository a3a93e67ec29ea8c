// Day numbers and aging columns.
#include "reports/billing_aging.h"

#include <algorithm>
#include <cmath>

namespace pb {

namespace {
// Reduces dates to day numbers on a 365-day calendar, so that subtracting two of them gives a
// charge's age for its aging column.
constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}  // namespace

long DayNumber(int month, int day, int year) {
  const long fullYear = year > 70 ? 1900 + year : 2000 + year;
  int monthsBefore = month - 1;
  if (monthsBefore > 11 || monthsBefore < 0) monthsBefore = 0;
  long days = 0;
  for (int m = 0; m < monthsBefore; ++m) days += kMonthLengths[m];
  return 365 * fullYear + days + day;
}

int ComputeAgingBucket(long today, long chargeDay) {
  const long age = today - chargeDay;
  // Age 30 gives floor(29 / 30) = 0 and column 1; age 31 gives 1 and column 2.
  const long column = static_cast<long>(std::floor(static_cast<double>(age - 1) / 30.0));
  return static_cast<int>(std::clamp(column, 0L, 3L)) + 1;
}

}  // namespace pb
