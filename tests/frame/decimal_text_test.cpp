/*
 * Checks decimal arithmetic on text in two ways: a table of chosen operands with their exact
 * result texts, and 100000 random pairs compared with a second calculation in long double. Both go
 * through CalculateDecimalString() and compare whole strings, so sign, leading zero, number of
 * decimals and the OVERFLOW text all count. The second calculation accepts just operands with a
 * decimal point, which the random generator supplies; blanks, missing points and malformed text
 * are left to the table.
 */
#include "frame/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace pb {
namespace {

constexpr DecimalOperation kMul = DecimalOperation::kMultiply;
constexpr DecimalOperation kAdd = DecimalOperation::kAdd;
constexpr DecimalOperation kSub = DecimalOperation::kSubtract;

struct Case {
  const char* first;
  const char* second;
  DecimalOperation operation;
  int resultDecimals;
  const char* expected;
};

TEST(DecimalText, CalculateDecimalString) {
  const Case cases[] = {
      // operands with blanks, leading zeros, missing points, different lengths
      {"  100.00", " .5", kMul, 2, "50.00"},
      {"12.5", "3", kAdd, 2, "15.50"},
      {"", "", kAdd, 2, "0.00"},
      {".", "007", kAdd, 2, "7.00"},
      {"0012.50   ", "        0.00", kAdd, 2, "12.50"},
      {"1.5", "0.125", kAdd, 2, "1.63"},  // 1.625 rounded up
      {"25.00", "-1.0", kMul, 2, "-25.00"},
      // carries into new digits
      {"999.99", "0.01", kAdd, 2, "1000.00"},
      {"9.995", "0", kAdd, 2, "10.00"},
      {"0.995", "0", kAdd, 2, "1.00"},
      // subtraction is first minus second; negative results
      {"3", "12.5", kSub, 2, "-9.50"},
      {"12.5", "3", kSub, 2, "9.50"},
      {"-5.25", "-5.25", kSub, 2, "0.00"},
      {"-1.50", "0.25", kAdd, 2, "-1.25"},
      // rounding half away from zero, on the decimal digits themselves
      {"1.005", "1", kMul, 2, "1.01"},
      {"-1.005", "1", kMul, 2, "-1.01"},
      {"1.0049", "1", kMul, 2, "1.00"},
      {"0.004", "1", kMul, 2, "0.00"},
      {"-0.004", "1", kMul, 2, "0.00"},  // a zero carries no sign
      {"0.333", "3", kMul, 2, "1.00"},   // 0.999 -> 1.00
      // other result decimals
      {"15.5", "0", kAdd, 0, "16"},
      {"-2.5", "0", kAdd, 0, "-3"},
      {"2.4", "", kAdd, 0, "2"},
      {"1.5", "1.5", kMul, 4, "2.2500"},
      {".05", ".1", kMul, 3, "0.005"},
      // text that is not a number counts as zero
      {"OVERFLOW", "5.00", kAdd, 2, "5.00"},
      {"1,234.00", "1", kAdd, 2, "1.00"},
      {"1.2.3", "1", kAdd, 2, "1.00"},
      {"-", "1", kAdd, 2, "1.00"},
      // the limit of 1E16 on the scaled result (here hundredths)
      {"100000000000000.00", "0", kAdd, 2, "100000000000000.00"},
      {"99999999999999.99", "0", kAdd, 2, "99999999999999.99"},  // exact beyond 2^53
      {"100000000000000.01", "0", kAdd, 2, "OVERFLOW"},
      {"-100000000000000.01", "0", kAdd, 2, "OVERFLOW"},
      {"99999999999.99", "1000000.00", kMul, 2, "OVERFLOW"},
      // signs, points and lengths where the integer reading hands over to the general one
      {"+5", "-.5", kAdd, 2, "4.50"},
      {"5.", "2", kMul, 0, "10"},
      {"-00.50", "2", kMul, 2, "-1.00"},
      {"   .", "-0", kSub, 1, "0.0"},
      {"1234567890.5", "0.000001", kAdd, 2, "1234567890.50"},  // aligned to 16 digits
      {"1234567890123456789", "0", kAdd, 2, "OVERFLOW"},       // 19 digits
  };
  // EXPECT lets the remaining cases run after a mismatch, and the message names the operands
  // because the line number is the same for all.
  for (const Case& c : cases) {
    EXPECT_EQ(CalculateDecimalString(c.first, c.second, c.operation, c.resultDecimals), c.expected)
        << "'" << c.first << "' op " << static_cast<int>(c.operation) << " '" << c.second << "' to "
        << c.resultDecimals;
  }
}

// Extended-precision oracle for well-formed operands "[-]digits.digits":
// the scaled whole numbers computed in long double, rounded half away from
// zero and cut to the wanted decimals.
std::string ExtendedOracle(const std::string& first, const std::string& second,
                           DecimalOperation operation, int resultDecimals) {
  // Takes out the point and reports the digits behind it: 12.50 becomes 1250 with 2 decimals. The
  // operand must contain a point.
  auto scaled = [](std::string t, int& decimals) {
    const size_t point = t.find('.');
    decimals = static_cast<int>(t.size() - point - 1);
    t.erase(point, 1);
    return t;
  };
  int da = 0, db = 0;
  std::string a = scaled(first, da), b = scaled(second, db);
  int decimals = da + db;
  // Sums need a common scale: 1.5 and 0.125 become 1500 and 0125 with 3 decimals. A product needs
  // none, as its decimals simply add up.
  if (operation != kMul) {
    for (; da < db; ++da) a += '0';
    for (; db < da; ++db) b += '0';
    decimals = da;
  }
  // Odd whole numbers between 2^53 and the limit of 1e16 need 54 bits, one more than a double has,
  // hence long double.
  const long double x = std::strtold(a.c_str(), nullptr), y = std::strtold(b.c_str(), nullptr);
  long double v = operation == kMul ? x * y : operation == kAdd ? x + y : x - y;
  if (decimals > resultDecimals) {
    // Half a unit of the last wanted place, with the sign of the value. For 1.625 to 2 decimals it
    // is 5: 1625 + 5 = 1630, and cutting the last digit leaves 1.63.
    const long double addend = 5 * std::pow(10.0L, decimals - resultDecimals - 1);
    v += v >= 0 ? addend : -addend;
  }
  // The limit applies to the number at its full scale, before surplus decimals are cut. A product
  // with 8 decimals thus overflows above 100000000, while exactly 1e16 still passes.
  if (std::fabs(v) > 1e16L) return "OVERFLOW";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0Lf", std::fabs(v));
  // The appended zeros make sure that enough digits follow the point, and `count` is the number of
  // digits behind it. 1630 with 3 decimals, 2 wanted, becomes 163000 with count 5: whole part 1,
  // then 63.
  std::string digits = std::string(buf) + std::string(static_cast<size_t>(resultDecimals), '0');
  const size_t count = static_cast<size_t>(decimals + resultDecimals);
  // Small values need zeros in front: 5 with 3 decimals, 3 wanted, gives 5000, then 005000, an
  // empty whole part and 0.005.
  if (digits.size() < count) digits.insert(0, count - digits.size(), '0');
  std::string whole = digits.substr(0, digits.size() - count);
  std::string out = (whole.empty() ? "0" : whole);
  if (resultDecimals > 0) out += "." + digits.substr(whole.size(), resultDecimals);
  // The sign is added last and only if a digit other than 0 is left: -0.004 to 2 decimals stays
  // 0.00.
  if (v < 0 && out.find_first_of("123456789") != std::string::npos) out = "-" + out;
  return out;
}

TEST(DecimalText, AgreesWithExtendedPrecisionOnRandomAmounts) {
  // The fixed seed repeats the same amounts in each run, so a failure can be reproduced.
  std::mt19937_64 random(13);
  auto amount = [&random] {
    // Up to 12 digits before the point and up to 4 behind it, so that sums and products fall on
    // both sides of the overflow limit. With no digits in front a 0 is written.
    const int whole = static_cast<int>(random() % 13), fraction = static_cast<int>(random() % 5);
    std::string t = random() % 3 == 0 ? "-" : "";
    for (int i = 0; i < whole; ++i) t += static_cast<char>('0' + random() % 10);
    if (whole == 0) t += '0';
    t += '.';
    for (int i = 0; i < fraction; ++i) t += static_cast<char>('0' + random() % 10);
    return t;
  };
  int failures = 0;
  for (int i = 0; i < 100000; ++i) {
    const std::string a = amount(), b = amount();
    // Relies on the three operations having the values 1 to 3.
    const DecimalOperation operation = static_cast<DecimalOperation>(1 + random() % 3);
    const int decimals = static_cast<int>(random() % 5);
    const std::string got = CalculateDecimalString(a, b, operation, decimals);
    const std::string want = ExtendedOracle(a, b, operation, decimals);
    // Every mismatch is counted, but only the first ten are printed; the check after the loop
    // reports the total.
    if (got != want && ++failures <= 10) {
      ADD_FAILURE() << a << " op " << static_cast<int>(operation) << " " << b << " to " << decimals
                    << ": " << got << " expected " << want;
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace pb
