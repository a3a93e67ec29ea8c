// Small string helpers that every layer above the platform shares: blanks
// trimmed from a text, and the two-digit texts of dates and periods.
//
// The trims return a new string, so a result never refers into a temporary.
// TrimBlanks and TrimTrailingBlanks remove blanks (' ') only, as the record
// fields are padded; TrimWhiteSpace also removes tabs and carriage returns,
// for the lines of the text files an operator may have edited.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace pb {

// text without blanks at both ends.
inline std::string TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The length of text without the blanks at its end. Looks at eight bytes at a
// time: a printed row is mostly blanks to its full width.
inline size_t LengthWithoutTrailingBlanks(std::string_view text) {
  constexpr char kEight[] = "        ";
  size_t end = text.size();
  while (end >= 8 && std::memcmp(text.data() + end - 8, kEight, 8) == 0) end -= 8;
  while (end > 0 && text[end - 1] == ' ') --end;
  return end;
}

// text without blanks at its end.
inline std::string TrimTrailingBlanks(std::string_view text) {
  return std::string(text.substr(0, LengthWithoutTrailingBlanks(text)));
}

// text without blanks, tabs and carriage returns at both ends.
inline std::string TrimWhiteSpace(std::string_view text) {
  constexpr std::string_view kWhite = " \t\r";
  const size_t first = text.find_first_not_of(kWhite);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kWhite) - first + 1));
}

// The last two decimal digits of value, with a leading zero ("07"); a
// negative value counts down from 100 (-1 gives "99").
inline std::string TwoDigits(long value) {
  const long n = ((value % 100) + 100) % 100;
  return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace pb
