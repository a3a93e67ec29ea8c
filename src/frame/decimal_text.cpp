// Decimal-string arithmetic. Each operand becomes a whole number and a count
// of decimals; addition and subtraction first give both the same count by
// appending zeros, multiplication adds the counts. The rounding addend is
// applied to the whole-number result, which is then written as digits and cut
// to the wanted decimals.
#include "frame/decimal_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace pb {
namespace {

// The operands' whole numbers and their products are kept exact as far as a
// 64-bit mantissa reaches (x86 extended precision); a platform with a
// narrower long double would round long amounts.
static_assert(std::numeric_limits<long double>::digits >= 64,
              "decimal-string arithmetic needs a long double with a 64-bit mantissa");

struct ScaledNumber {
  std::string text;  // sign and digits with the point, after normalising
  int decimals = 0;
};

ScaledNumber Normalise(std::string_view operand) {
  size_t begin = 0;
  while (begin < operand.size() && (operand[begin] == ' ' || operand[begin] == '0')) ++begin;
  size_t end = operand.size();
  while (end > begin && operand[end - 1] == ' ') --end;
  const std::string_view kept = operand.substr(begin, end - begin);
  ScaledNumber n;
  n.text = kept.empty() || kept == "." ? std::string_view("0") : kept;
  size_t point = n.text.find('.');
  if (point == std::string::npos) {
    n.text += '.';
    point = n.text.size() - 1;
  }
  n.decimals = static_cast<int>(n.text.size() - point - 1);
  return n;
}

// The operand's digits without the point, as a whole number; 0 when the text
// is not a sign followed by digits.
long double WholeValue(const ScaledNumber& n) {
  std::string digits = n.text;
  digits.erase(digits.find('.'), 1);
  size_t i = 0;
  if (i < digits.size() && (digits[i] == '-' || digits[i] == '+')) ++i;
  if (i == digits.size()) return 0;
  for (size_t j = i; j < digits.size(); ++j) {
    if (digits[j] < '0' || digits[j] > '9') return 0;
  }
  return std::strtold(digits.c_str(), nullptr);
}

}  // namespace

std::string CalculateDecimalString(std::string_view first, std::string_view second,
                                   DecimalOperation operation, int resultDecimals) {
  ScaledNumber a = Normalise(first);
  ScaledNumber b = Normalise(second);
  int decimals = 0;
  if (operation == DecimalOperation::kMultiply) {
    decimals = a.decimals + b.decimals;
  } else {
    while (a.decimals < b.decimals) a.text += '0', ++a.decimals;
    while (b.decimals < a.decimals) b.text += '0', ++b.decimals;
    decimals = a.decimals;
  }
  const long double x = WholeValue(a);
  const long double y = WholeValue(b);
  long double value = operation == DecimalOperation::kMultiply ? x * y
                      : operation == DecimalOperation::kAdd    ? x + y
                                                               : x - y;
  if (decimals > resultDecimals) {
    const long double addend = 5 * std::pow(10.0L, decimals - resultDecimals - 1);
    value += value >= 0 ? addend : -addend;
  }
  if (!std::isfinite(value) || std::fabs(value) > 1e16L) return std::string(kDecimalOverflow);

  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0Lf", std::fabs(value));
  std::string text = buf;
  text.append(static_cast<size_t>(resultDecimals), '0');
  const size_t count = static_cast<size_t>(decimals + resultDecimals);
  if (text.size() < count) text.insert(0, count - text.size(), '0');
  const size_t point = text.size() - count;
  text.insert(point, 1, '.');
  text.resize(point + 1 + static_cast<size_t>(resultDecimals));
  if (text.front() == '.') text.insert(0, 1, '0');
  if (text.back() == '.') text.pop_back();
  if (value < 0 && text.find_first_of("123456789") != std::string::npos) text.insert(0, 1, '-');
  return text;
}

}  // namespace pb
