// Decimal-string arithmetic. Each operand becomes a whole number and a count
// of decimals; addition and subtraction first give both the same count by
// appending zeros, multiplication adds the counts. The rounding addend is
// applied to the whole-number result, which is then written as digits and cut
// to the wanted decimals.
#include "frame/decimal_text.h"

#include <algorithm>
#include <charconv>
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

// The operand's sign and digits without the point; empty when the text is
// not a sign followed by digits (the operand then counts as 0).
std::string WholeDigits(const ScaledNumber& n) {
  std::string digits = n.text;
  digits.erase(digits.find('.'), 1);
  size_t i = 0;
  if (i < digits.size() && (digits[i] == '-' || digits[i] == '+')) ++i;
  if (i == digits.size()) return {};
  for (size_t j = i; j < digits.size(); ++j) {
    if (digits[j] < '0' || digits[j] > '9') return {};
  }
  return digits;
}

long double WholeValue(const std::string& digits) {
  return digits.empty() ? 0 : std::strtold(digits.c_str(), nullptr);
}

// The whole number of up to 18 digits exactly, as an integer; false when it
// has more (the extended-precision path then rounds it as before).
bool ExactWhole(const std::string& digits, long long& value) {
  value = 0;
  if (digits.empty()) return true;
  const bool negative = digits[0] == '-';
  const size_t first = digits[0] == '-' || digits[0] == '+' ? 1 : 0;
  if (digits.size() - first > 18) return false;
  for (size_t i = first; i < digits.size(); ++i) value = value * 10 + (digits[i] - '0');
  if (negative) value = -value;
  return true;
}

// The plain digits of a whole number, as printf's "%.0Lf" writes it.
std::string WholeText(long double magnitude) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0Lf", magnitude);
  return buf;
}

// The rounded scaled result, computed exactly in integers when both
// operands and the rounding addend fit: every such result is below 2^64 in
// magnitude or over the limit either way, where the extended-precision
// computation is exact too, so both give the same digits and the same
// overflow. Returns false when they do not fit.
bool ExactResult(const std::string& a, const std::string& b, DecimalOperation operation,
                 int decimals, int resultDecimals, bool& negative, bool& overflow,
                 std::string& digits) {
  long long x = 0, y = 0;
  if (!ExactWhole(a, x) || !ExactWhole(b, y)) return false;
  if (decimals - resultDecimals > 18) return false;
  __int128 value = operation == DecimalOperation::kMultiply ? static_cast<__int128>(x) * y
                   : operation == DecimalOperation::kAdd    ? static_cast<__int128>(x) + y
                                                            : static_cast<__int128>(x) - y;
  if (decimals > resultDecimals) {
    __int128 addend = 5;
    for (int i = 0; i < decimals - resultDecimals - 1; ++i) addend *= 10;
    value += value >= 0 ? addend : -addend;
  }
  negative = value < 0;
  const __int128 magnitude = negative ? -value : value;
  overflow = magnitude > static_cast<__int128>(10'000'000'000'000'000LL);
  if (overflow) return true;
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<unsigned long long>(magnitude));
  digits.assign(buf, r.ptr);
  return true;
}

// An operand read straight from its text: its whole number (the digits
// without the point) and its count of decimals. False when the text is not
// the plain form [blanks and zeros][sign]digits[.digits][blanks] with at
// most 18 digits: the general path then reads it.
struct PlainOperand {
  long long value = 0;
  int digits = 0;  // as the general path counts them, leading zeros after a sign included
  int decimals = 0;
};

bool ReadPlainOperand(std::string_view text, PlainOperand& out) {
  size_t begin = 0;
  while (begin < text.size() && (text[begin] == ' ' || text[begin] == '0')) ++begin;
  size_t end = text.size();
  while (end > begin && text[end - 1] == ' ') --end;
  out = PlainOperand{};
  if (begin == end || (end - begin == 1 && text[begin] == '.')) return true;  // counts as 0
  size_t i = begin;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  bool point = false;
  for (; i < end; ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      if (++out.digits > 18) return false;
      out.value = out.value * 10 + (c - '0');
      if (point) ++out.decimals;
    } else {
      return false;
    }
  }
  if (out.digits == 0) return false;  // a sign alone, or a sign and a point
  if (negative) out.value = -out.value;
  return true;
}

constexpr long long kPowersOfTen[19] = {1LL,
                                        10LL,
                                        100LL,
                                        1000LL,
                                        10000LL,
                                        100000LL,
                                        1000000LL,
                                        10000000LL,
                                        100000000LL,
                                        1000000000LL,
                                        10000000000LL,
                                        100000000000LL,
                                        1000000000000LL,
                                        10000000000000LL,
                                        100000000000000LL,
                                        1000000000000000LL,
                                        10000000000000000LL,
                                        100000000000000000LL,
                                        1000000000000000000LL};

// The whole computation in integers for plain operands: what the general
// path gives, without building texts on the way. False when it does not
// apply (the general path then runs).
bool PlainResult(std::string_view first, std::string_view second, DecimalOperation operation,
                 int resultDecimals, std::string& result) {
  PlainOperand a, b;
  if (resultDecimals < 0 || resultDecimals > 18 || !ReadPlainOperand(first, a) ||
      !ReadPlainOperand(second, b)) {
    return false;
  }
  int decimals = 0;
  __int128 value = 0;
  if (operation == DecimalOperation::kMultiply) {
    decimals = a.decimals + b.decimals;
    value = static_cast<__int128>(a.value) * b.value;
  } else {
    // Aligned on the point by zeros appended, as the general path does; its
    // exact integers reach 18 digits.
    const int shift = a.decimals > b.decimals ? a.decimals - b.decimals : b.decimals - a.decimals;
    PlainOperand& shorter = a.decimals < b.decimals ? a : b;
    if (shorter.digits + shift > 18 && shorter.digits > 0) return false;
    decimals = std::max(a.decimals, b.decimals);
    const __int128 x =
        static_cast<__int128>(a.value) * kPowersOfTen[a.decimals < b.decimals ? shift : 0];
    const __int128 y =
        static_cast<__int128>(b.value) * kPowersOfTen[b.decimals < a.decimals ? shift : 0];
    value = operation == DecimalOperation::kAdd ? x + y : x - y;
  }
  if (decimals - resultDecimals > 18 || decimals > 36) return false;
  if (decimals > resultDecimals) {
    __int128 addend = 5;
    for (int i = 0; i < decimals - resultDecimals - 1; ++i) addend *= 10;
    value += value >= 0 ? addend : -addend;
  }
  const bool negative = value < 0;
  const __int128 magnitude = negative ? -value : value;
  if (magnitude > static_cast<__int128>(10'000'000'000'000'000LL)) {
    result = kDecimalOverflow;
    return true;
  }
  // magnitude / 10^decimals, cut to resultDecimals decimals.
  unsigned long long whole = static_cast<unsigned long long>(magnitude);
  unsigned long long fraction = 0;
  if (decimals >= resultDecimals) {
    const int cut = decimals - resultDecimals;
    const unsigned long long scaled =
        cut > 18 ? 0 : whole / static_cast<unsigned long long>(kPowersOfTen[cut]);
    if (resultDecimals > 0) {
      fraction = scaled % static_cast<unsigned long long>(kPowersOfTen[resultDecimals]);
      whole = scaled / static_cast<unsigned long long>(kPowersOfTen[resultDecimals]);
    } else {
      whole = scaled;
    }
  } else {
    if (decimals > 18) return false;
    fraction = (whole % static_cast<unsigned long long>(kPowersOfTen[decimals])) *
               static_cast<unsigned long long>(kPowersOfTen[resultDecimals - decimals]);
    whole /= static_cast<unsigned long long>(kPowersOfTen[decimals]);
  }
  char buf[48];
  char* at = buf;
  if (negative && (whole != 0 || fraction != 0)) *at++ = '-';
  at = std::to_chars(at, buf + sizeof buf, whole).ptr;
  if (resultDecimals > 0) {
    *at++ = '.';
    for (int i = resultDecimals - 1; i >= 0; --i) {
      at[i] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    at += resultDecimals;
  }
  result.assign(buf, at);
  return true;
}

}  // namespace

std::string CalculateDecimalString(std::string_view first, std::string_view second,
                                   DecimalOperation operation, int resultDecimals) {
  if (std::string result; PlainResult(first, second, operation, resultDecimals, result)) {
    return result;
  }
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
  const std::string aDigits = WholeDigits(a);
  const std::string bDigits = WholeDigits(b);
  bool negative = false;
  bool overflow = false;
  std::string text;
  if (!ExactResult(aDigits, bDigits, operation, decimals, resultDecimals, negative, overflow,
                   text)) {
    const long double x = WholeValue(aDigits);
    const long double y = WholeValue(bDigits);
    long double value = operation == DecimalOperation::kMultiply ? x * y
                        : operation == DecimalOperation::kAdd    ? x + y
                                                                 : x - y;
    if (decimals > resultDecimals) {
      const long double addend = 5 * std::pow(10.0L, decimals - resultDecimals - 1);
      value += value >= 0 ? addend : -addend;
    }
    overflow = !std::isfinite(value) || std::fabs(value) > 1e16L;
    negative = value < 0;
    if (!overflow) text = WholeText(std::fabs(value));
  }
  if (overflow) return std::string(kDecimalOverflow);

  text.append(static_cast<size_t>(resultDecimals), '0');
  const size_t count = static_cast<size_t>(decimals + resultDecimals);
  if (text.size() < count) text.insert(0, count - text.size(), '0');
  const size_t point = text.size() - count;
  text.insert(point, 1, '.');
  text.resize(point + 1 + static_cast<size_t>(resultDecimals));
  if (text.front() == '.') text.insert(0, 1, '0');
  if (text.back() == '.') text.pop_back();
  if (negative && text.find_first_of("123456789") != std::string::npos) text.insert(0, 1, '-');
  return text;
}

}  // namespace pb
