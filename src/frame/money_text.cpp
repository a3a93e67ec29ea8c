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
  std::snprintf(buf, sizeof buf, "%.15e", x);  // [-]d.ddddddddddddddde[+-]XX
  const char* p = buf;
  const bool negative = *p == '-';
  if (negative) ++p;
  std::string digits;
  while (*p && *p != 'e') {
    if (*p != '.') digits += *p;
    ++p;
  }
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int before = exponent + 1;  // digits in front of the decimal point
  const int n = static_cast<int>(digits.size());
  std::string out = negative ? "-" : "";
  if (before <= 0) {
    out += "0." + std::string(-before, '0') + digits;
  } else if (before >= n) {
    out += digits + std::string(before - n, '0');
  } else {
    out += digits.substr(0, before) + "." + digits.substr(before);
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
