// Decoding of control texts: blanks out, quoted characters rewritten as their
// decimal codes, then the text read as runs of digits each ended by one
// separator character.
#include "invoicing/control_strings.h"

#include <algorithm>

namespace pb {

namespace {

// Turns printer control texts into raw bytes and later splices those bytes into rows.
// DecodeControlStrings runs DecodeControlString over the codes of a format in place and copies
// results into a PlaceholderTable, which ExpandPlaceholders reads for each row. Decoding must
// happen once per set of codes, since a second pass would read the decoded bytes as text again.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string RewriteQuotedCharacters(const std::string& text) {
  std::string out;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted) {
      out += c;
    } else {
      // Keeps a code apart from digits before it: 27"A" becomes 27+65, not 2765.
      if (!out.empty() && IsDigit(out.back())) out += '+';
      out += std::to_string(static_cast<unsigned char>(c));
    }
  }
  return out;
}

}  // namespace

std::string DecodeControlString(std::string_view text) {
  std::string t;
  for (char c : text) {
    if (c != ' ') t += c;
  }
  if (t.find('"') != std::string::npos) t = RewriteQuotedCharacters(t);

  std::string result;
  size_t i = 0;
  while (i < t.size()) {
    long value = 0;
    while (i < t.size() && IsDigit(t[i])) {
      // Growth stops at 100000, so a long digit run cannot overflow and still ends above 255,
      // where it is dropped.
      if (value < 100000) value = value * 10 + (t[i] - '0');
      ++i;
    }
    // Two separators in a row enclose an empty run: 27,,69 gives the bytes 27, 0 and 69.
    if (i < t.size()) ++i;  // the separator ends the run
    if (value < 256) result += static_cast<char>(value);
  }
  return result;
}

void DecodeControlStrings(LayoutCodes& codes, bool plainOutput, PlaceholderTable& table) {
  // Decoded before the rest, because the lambda below falls back on it.
  codes.linePrefix = DecodeControlString(codes.linePrefix);
  auto decode = [&codes](std::string& s) {
    s = DecodeControlString(s);
    if (s.empty()) s = codes.linePrefix;
  };
  decode(codes.controlStrings[5]);
  for (int i = 0; i < 5; ++i) decode(codes.controlStrings[i]);
  decode(codes.pageEnd);

  for (int i = 0; i < 6; ++i) table.strings[i] = codes.controlStrings[i];
  table.strings[6] = codes.linePrefix;
  // Clearing comes last, so a page-end string that fell back on the prefix keeps it.
  if (plainOutput) {
    for (std::string& s : table.strings) s.clear();
    codes.linePrefix.clear();
    codes.controlStrings[5].clear();
  }
}

std::string ExpandPlaceholders(std::string row, const PlaceholderTable& table) {
  // Placeholder bytes are all below 16: a row without such bytes stays as it is.
  auto placeholder = [](char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 16) return kPlaceholderBytes.size();
    for (size_t k = 0; k < kPlaceholderBytes.size(); ++k) {
      if (b == kPlaceholderBytes[k]) return k;
    }
    return kPlaceholderBytes.size();
  };
  static_assert(*std::max_element(kPlaceholderBytes.begin(), kPlaceholderBytes.end()) < 16);
  size_t first = 0;
  while (first < row.size() && placeholder(row[first]) == kPlaceholderBytes.size()) ++first;
  if (first == row.size()) return row;
  const std::string_view in(row);
  std::string out;
  out.reserve(row.size());
  // End of the input already written. Inserted strings are not scanned, so a placeholder byte
  // inside one is output unchanged.
  size_t copied = 0;
  for (size_t i = first; i < in.size(); ++i) {
    const size_t k = placeholder(in[i]);
    if (k == kPlaceholderBytes.size()) continue;
    out.append(in.substr(copied, i - copied));
    out += table.strings[k];
    copied = i + 1;
  }
  out.append(in.substr(copied));
  return out;
}

}  // namespace pb
