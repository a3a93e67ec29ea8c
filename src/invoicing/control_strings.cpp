// Decoding of control texts: blanks out, quoted characters rewritten as their
// decimal codes, then the text read as runs of digits each ended by one
// separator character.
#include "invoicing/control_strings.h"

namespace pb {

namespace {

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
      if (value < 100000) value = value * 10 + (t[i] - '0');
      ++i;
    }
    if (i < t.size()) ++i;  // the separator ends the run
    if (value < 256) result += static_cast<char>(value);
  }
  return result;
}

void DecodeControlStrings(LayoutCodes& codes, bool plainOutput, PlaceholderTable& table) {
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
  if (plainOutput) {
    for (std::string& s : table.strings) s.clear();
    codes.linePrefix.clear();
    codes.controlStrings[5].clear();
  }
}

std::string ExpandPlaceholders(std::string_view row, const PlaceholderTable& table) {
  std::string out;
  out.reserve(row.size());
  for (char c : row) {
    bool replaced = false;
    for (size_t k = 0; k < kPlaceholderBytes.size(); ++k) {
      if (static_cast<unsigned char>(c) == kPlaceholderBytes[k]) {
        out += table.strings[k];
        replaced = true;
        break;
      }
    }
    if (!replaced) out += c;
  }
  return out;
}

}  // namespace pb
