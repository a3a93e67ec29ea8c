// Escaping of record bytes for the escaped text form.
#include "data/escaped_record_text.h"

#include <cstdio>
#include <cstdlib>

namespace pb {

// Turns record bytes into one line of printable text and back. Unescaping does not put back the
// trailing blanks that escaping drops, so whoever needs the full record must pad the result to the
// record length.
std::string EscapeRecord(std::string_view record) {
  std::string out;
  out.reserve(record.size());
  for (size_t i = 0; i < record.size(); ++i) {
    // As a signed char, byte E9 would be negative and print as FFFFFFE9, too long for buf.
    const unsigned char c = static_cast<unsigned char>(record[i]);
    if (c == '\\') {
      out += "\\\\";
    } else if (c < 32 || c > 126 || (i == 0 && (c == '#' || c == '@'))) {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  // Trailing blanks are implied.
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

bool UnescapeRecord(std::string_view line, std::string& out) {
  out.clear();
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\') {
      out += line[i];
      continue;
    }
    if (i + 1 < line.size() && line[i + 1] == '\\') {
      out += '\\';
      ++i;
      continue;
    }
    // Three characters must follow the backslash, so i + 3 has to lie inside the line.
    if (i + 3 >= line.size() || line[i + 1] != 'x') return false;
    const std::string hex(line.substr(i + 2, 2));
    char* end = nullptr;
    const long v = std::strtol(hex.c_str(), &end, 16);
    if (hex.size() != 2 || *end != 0) return false;
    out += static_cast<char>(v);
    i += 3;
  }
  return true;
}

}  // namespace pb
