// Number and money texts of every report and screen.
//
// Amounts are doubles. Money is rounded with the addend kMoneyAddend, the
// single-precision value of 0.005 widened to double (0.004999999888241291),
// so an exact half cent is dropped: 1.125 gives 1.12, 2.996 gives 3.00.
#pragma once

#include <string>
#include <string_view>

namespace pb {

inline constexpr double kMoneyAddend = static_cast<double>(0.005f);

// Decimal text of x: "-" in front of negative values, no leading blank;
// fixed-point, rounded to at most 16 significant digits, trailing zeros and
// a bare decimal point dropped (1234, -5, 2.5, 0.25).
std::string NumberText(double x);

// True when s is empty or holds blanks only.
bool IsBlank(std::string_view s);

// NumberText of the whole part of x + kMoneyAddend (x >= 0).
std::string WholeUnitsText(double x);

// The two cent digits of x >= 0: the tens and units digits of
// t = ((1 + x) + (kMoneyAddend - whole part of (x + kMoneyAddend))) * 100.
std::string CentsText(double x);

// "-" when x < 0, then WholeUnitsText and CentsText of |x| joined by ".":
// 1234.50, -0.25, 7.00, -0.00 for -0.001.
std::string MoneyText(double x);

}  // namespace pb
