// Reading numbers and texts out of the records of a format file.
//
// A field record holds four numbers, each followed by a comma, and a text; the
// other records hold one text or one number. Numbers are whole numbers read
// from the start of their text: leading blanks, an optional sign and digits;
// whatever follows the digits is ignored, and a text without digits reads as 0.
// A number whose digits do not fit a whole-number field (more than 2^31 - 1 in
// size) is no number: the format holding it is corrupt.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "frame/string_helpers.h"

namespace pb {

// The whole number of text; nullopt when it does not fit its field.
std::optional<int> FormatWholeNumber(std::string_view text);

struct FormatItem {
  std::array<int, 4> numbers{};
  int numbersRead = 0;     // numbers found before a missing comma
  bool numbersFit = true;  // false when a number read does not fit its field
  bool hasText = false;    // false when the record has fewer than four commas
  std::string text;
  int status = 0;  // 1: fewer than four commas
};

// Splits a field record. A text that contains a double quote is trimmed of
// blanks at both ends and loses the quotes at its start and end until neither
// end is a quote.
FormatItem ParseFormatItem(std::string_view record);

// Removes one double quote at the start and one at the end, where present.
std::string RemoveEnclosingQuotes(std::string_view text);

}  // namespace pb
