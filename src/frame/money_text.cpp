// NumberText formats through the 16-digit scientific form of the value and
// lays the digits out in fixed point. CentsText follows the formula of the
// money texts and reads the two digits after the leading 1 of t.
//
// Guard in CentsText: t lies in [100, 200) in exact arithmetic, but two
// roundings of the double computation can push it out. When the fraction of
// x + kMoneyAddend is within one unit of the 16th digit below a whole number,
// t rounds to "200" and its digits would read "00" although the whole units
// did not carry (3.00 shown for 2.99...); and when x + kMoneyAddend itself
// rounds up to a whole number, t lands just below 100 and its digits would be
// "9.". The cent digits are clamped to the range the whole units imply:
// "99" above it, "00" below it.
#include "frame/money_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pb {

std::string NumberText(double x) {
  if (x == 0) return "0";
  if (!std::isfinite(x)) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%g", x);
    return buf;
  }
  char buf[40];
  // A whole number below 1E15 has all its digits among the 16 kept: its text
  // is the integer's.
  if (std::fabs(x) < 1e15 && std::floor(x) == x) {
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(x));
    return std::string(buf, r.ptr);
  }
  // [-]d.ddddddddddddddde[+-]XX, correctly rounded as printf's %.15e.
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 15);
  const char* p = buf;
  const bool negative = *p == '-';
  if (negative) ++p;
  char digits[20];
  int n = 0;
  for (; p < r.ptr && *p != 'e'; ++p) {
    if (*p != '.') digits[n++] = *p;
  }
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exponent);
  while (n > 1 && digits[n - 1] == '0') --n;
  const int before = exponent + 1;  // digits in front of the decimal point
  std::string out;
  out.reserve(static_cast<size_t>(n + std::abs(before) + 3));
  if (negative) out += '-';
  if (before <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-before), '0');
    out.append(digits, static_cast<size_t>(n));
  } else if (before >= n) {
    out.append(digits, static_cast<size_t>(n));
    out.append(static_cast<size_t>(before - n), '0');
  } else {
    out.append(digits, static_cast<size_t>(before));
    out += '.';
    out.append(digits + before, static_cast<size_t>(n - before));
  }
  return out;
}

bool IsBlank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

std::string WholeUnitsText(double x) {
  return NumberText(std::floor(x + kMoneyAddend));
}

std::string CentsText(double x) {
  const double t = ((1 + x) + (kMoneyAddend - std::floor(x + kMoneyAddend))) * 100;
  const std::string text = " " + NumberText(t);
  const long whole = std::strtol(text.c_str(), nullptr, 10);
  if (whole < 100) return "00";
  if (whole >= 200) return "99";
  return text.substr(2, 2);
}

std::string MoneyText(double x) {
  const double a = std::fabs(x);
  return (x < 0 ? "-" : "") + WholeUnitsText(a) + "." + CentsText(a);
}

}  // namespace pb
