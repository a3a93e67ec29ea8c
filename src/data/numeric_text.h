// Numbers held as decimal text in records.
//
// Records keep numbers and amounts as their decimal text, formatted by
// whichever program wrote them (right or left aligned, with or without leading
// zeros or a decimal point). NumericValue reads such a text the ordinary way:
// leading blanks are skipped, then an optional sign, digits with an optional
// decimal point and an optional exponent (E or D); reading stops at the first
// other character, and a text without digits reads as 0. So "  12.50" gives
// 12.5, "0042" gives 42, "7 cats" gives 7 and "" or "   " give 0.
#pragma once

#include <string_view>

namespace pb {

double NumericValue(std::string_view text);

// NumericValue rounded to the nearest whole number, halves to the even one.
long RoundedValue(std::string_view text);

}  // namespace pb
