// The ordinary decimal reading of a numeric text.
#include "data/numeric_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace pb {

// Reads a number from record text by copying the accepted characters into a clean string and
// converting that at the end; RoundedValue builds on the result.
double NumericValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool digits = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    number += text[i++];
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      number += text[i++];
      digits = true;
    }
  }
  // A lone sign or point ends here, so number is not empty when its first character is tested
  // below.
  if (!digits) return 0.0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool exponent_digits = false;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      exponent += text[j++];
      exponent_digits = true;
    }
    // An exponent mark without digits is dropped: "3E" reads as 3, while "1.5D2" becomes 1.5e2, or
    // 150.
    if (exponent_digits) number += exponent;
  }
  // from_chars, unlike strtod, ignores the locale (a terminal program may set one).
  if (number[0] == '+') number.erase(0, 1);
  double value = 0.0;
  // Out of range, from_chars leaves value untouched, so "1E999" reads as 0.
  std::from_chars(number.data(), number.data() + number.size(), value);
  return value;
}

long RoundedValue(std::string_view text) {
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  return static_cast<long>(std::nearbyint(NumericValue(text)));
}

}  // namespace pb
