// Decimal-string arithmetic: the only arithmetic on money that goes to the
// general ledger.
//
// Amounts are decimal texts ("  100.00", "-1.005", ""). CalculateDecimalString
// multiplies, adds or subtracts two of them and rounds the result half away
// from zero to a fixed number of decimals. The operands are aligned on their
// decimal points and computed as whole numbers in extended precision (at
// least 64 bits of mantissa), so every result up to the 1E16 limit, counted
// in units of its last decimal, is exact to the digit.
//
// Operands: leading blanks and "0"s and trailing blanks are ignored; an empty
// operand, ".", or a text that is not a number (e.g. "OVERFLOW") counts as 0.
// A number is an optional sign, digits and at most one ".".
//
// Result: plain digits with exactly `resultDecimals` decimals after a "." (no
// point when it is 0), a "0" before a leading point, "-" in front of a
// negative result. A result that rounds to zero carries no sign ("0.00", not
// "-0.00"). When the result, counted in units of its last decimal before the
// rounding cut (e.g. ten-thousandths for a product of two 2-decimal amounts),
// exceeds 1E16, the result is kDecimalOverflow.
#pragma once

#include <string>
#include <string_view>

namespace pb {

enum class DecimalOperation : int {
  kMultiply = 1,
  kAdd = 2,
  kSubtract = 3,  // first minus second
};

inline constexpr std::string_view kDecimalOverflow = "OVERFLOW";

std::string CalculateDecimalString(std::string_view first, std::string_view second,
                                   DecimalOperation operation, int resultDecimals);

}  // namespace pb
