// Number and text helpers of the format file reader.
#include "invoicing/format_text.h"

#include <limits>

namespace pb {

std::optional<int> FormatWholeNumber(std::string_view text) {
  constexpr long long kMost = std::numeric_limits<int>::max();
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i] - '0');
    // The check runs after every digit, so value stays far below the long long limit however many
    // digits follow. 2147483647 is accepted; 2147483648 gives nullopt, with a minus sign too.
    if (value > kMost) return std::nullopt;
    ++i;
  }
  return static_cast<int>(negative ? -value : value);
}

std::string RemoveEnclosingQuotes(std::string_view text) {
  if (!text.empty() && text.front() == '"') text.remove_prefix(1);
  if (!text.empty() && text.back() == '"') text.remove_suffix(1);
  return std::string(text);
}

// Cuts at the first four commas only, so later commas stay in the text. For "1,2,x" two numbers
// are read, then status becomes 1 and hasText stays false.
FormatItem ParseFormatItem(std::string_view record) {
  FormatItem item;
  size_t pos = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t comma = record.find(',', pos);
    if (comma == std::string_view::npos) {
      item.status = 1;
      return item;
    }
    const std::optional<int> number = FormatWholeNumber(record.substr(pos, comma - pos));
    // A number that does not fit is stored as 0 and reading goes on, so numbersFit must be checked
    // before the numbers are used.
    if (!number) item.numbersFit = false;
    item.numbers[i] = number.value_or(0);
    item.numbersRead = i + 1;
    pos = comma + 1;
  }
  std::string text(record.substr(pos));
  if (text.find('"') != std::string::npos) {
    text = TrimBlanks(text);
    while (!text.empty() && (text.front() == '"' || text.back() == '"')) {
      if (text.front() == '"') text.erase(0, 1);
      // The first erase can empty a text that was a single quote, hence the second empty test.
      if (!text.empty() && text.back() == '"') text.pop_back();
    }
  }
  item.hasText = true;
  item.text = std::move(text);
  return item;
}

}  // namespace pb
