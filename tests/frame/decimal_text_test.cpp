#include "frame/decimal_text.h"

#include <gtest/gtest.h>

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
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalculateDecimalString(c.first, c.second, c.operation, c.resultDecimals), c.expected)
        << "'" << c.first << "' op " << static_cast<int>(c.operation) << " '" << c.second << "' to "
        << c.resultDecimals;
  }
}

}  // namespace
}  // namespace pb
