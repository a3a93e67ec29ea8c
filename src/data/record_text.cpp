// Dump and parse of the named-field text form.
#include "data/record_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "frame/string_helpers.h"

namespace pb {

namespace {

// Turns a record into one line of name=value pairs and back. Dumping encodes the fields that the
// layout gives for the record's bytes and adds what lies beyond the layout under the tail name.
// Parsing splits the whole line into pairs before it touches a record, then writes common fields,
// overlay fields and tail in that order, because the overlay is chosen from bytes the common
// fields have just set. Malformed input ends in a RecordTextError, so the caller gets no
// half-filled record.
constexpr std::string_view kTailName = "tail";

// A blank (32) fails here although Quote writes it unescaped, because SplitPairs ends an unquoted
// value at the first blank. An equals sign passes, since only the first one after the name
// separates.
bool IsBare(std::string_view v) {
  if (v.empty()) return false;
  for (char c : v) {
    const auto b = static_cast<unsigned char>(c);
    if (b <= 32 || b > 126 || c == '"' || c == '\\') return false;
  }
  return true;
}

std::string Quote(std::string_view v) {
  std::string out = "\"";
  for (char c : v) {
    // Without the cast, bytes above 127 would be negative where char is signed, and would be
    // printed with more than two hex digits.
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 32 || b > 126) {
      // Holds the four characters of \xNN and the terminating null.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

std::string EncodeText(std::string_view v) {
  return IsBare(v) ? std::string(v) : Quote(v);
}

// Tries 1 to 16 significant digits and falls back on 17, which suffice for any finite double. For
// 12.3 the tries are "1e+01", "12" and "12.3", and the third reads back equal.
std::string FormatDouble(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  // Shortest text that reads back to the same double.
  for (int precision = 1; precision < 17; ++precision) {
    char shorter[32];
    std::snprintf(shorter, sizeof shorter, "%.*g", precision, value);
    // When from_chars fails, as on a short form rounded up past the largest double, this stays 0
    // and the comparison rejects that form.
    double back = 0;
    std::from_chars(shorter, shorter + std::char_traits<char>::length(shorter), back);
    // 0.0 and -0.0 compare equal, so the sign is compared as well to keep "-0" distinct.
    if (back == value && std::signbit(back) == std::signbit(value)) return shorter;
  }
  return buffer;
}

std::optional<std::string> EncodeField(const Record& record, const Field& field) {
  std::string_view raw = record.View(field);
  // Comes before the switch, so a binary field of blank bytes is left out too: a 16-bit integer of
  // two bytes 32 is omitted, not written as 8224.
  if (TrimTrailingBlanks(raw).empty()) return std::nullopt;
  switch (field.kind) {
    case FieldKind::kBinaryDouble: {
      const double value = record.GetBinaryDouble(field);
      if (std::isfinite(value)) return FormatDouble(value);
      // Uses the untrimmed bytes, since a trailing byte 32 is part of the binary value here. The
      // quotes tell SetField to copy bytes instead of reading a number.
      return Quote(raw);
    }
    case FieldKind::kBinaryInt16:
      return std::to_string(record.GetBinaryInt16(field));
    case FieldKind::kText:
      break;
  }
  return EncodeText(TrimTrailingBlanks(raw));
}

struct Pair {
  std::string name;
  std::string value;
  // Separates "12" as two raw bytes from 12 as a number when the field is binary.
  bool quoted = false;
};

// Returns -1 for anything but a hex digit; 0 is a valid result, so callers test for >= 0.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Keeps the pairs in line order, duplicates included; names are matched to the layout later, in
// ParseRecord. An empty value is allowed: "a= b=1" gives a with an empty value and b with "1".
std::vector<Pair> SplitPairs(std::string_view line) {
  std::vector<Pair> pairs;
  std::size_t i = 0;
  auto blank = [&](std::size_t at) {
    return line[at] == ' ' || line[at] == '\t' || line[at] == '\r' || line[at] == '\n';
  };
  while (true) {
    while (i < line.size() && blank(i)) ++i;
    if (i >= line.size()) break;
    const std::size_t eq = line.find('=', i);
    if (eq == std::string_view::npos) {
      throw RecordTextError("expected name=value at \"" + std::string(line.substr(i)) + "\"");
    }
    Pair pair;
    pair.name = std::string(line.substr(i, eq - i));
    // The search for '=' can run across blanks into the next pair: "foo bar=1" yields the name
    // "foo bar", which is refused here.
    if (pair.name.empty() || pair.name.find_first_of(" \t\"") != std::string::npos) {
      throw RecordTextError("bad field name \"" + pair.name + "\"");
    }
    i = eq + 1;
    if (i < line.size() && line[i] == '"') {
      pair.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c != '\\') {
          pair.value += c;
          continue;
        }
        // A line that ends in a lone backslash leaves closed false and is reported as unterminated
        // below.
        if (i >= line.size()) break;
        const char e = line[i++];
        if (e == '"' || e == '\\') {
          pair.value += e;
        } else if (e == 'x' && i + 1 < line.size() && HexDigit(line[i]) >= 0 &&
                   HexDigit(line[i + 1]) >= 0) {
          // For \x41 this is 4 * 16 + 1 = 65. Exactly two digits are taken, so a following
          // character that is also a hex digit stays part of the text.
          pair.value += static_cast<char>(HexDigit(line[i]) * 16 + HexDigit(line[i + 1]));
          i += 2;
        } else {
          throw RecordTextError("bad escape in the value of " + pair.name);
        }
      }
      if (!closed) throw RecordTextError("unterminated quoted value of " + pair.name);
      // Refuses a="x"b=1, which would otherwise pass as two pairs.
      if (i < line.size() && !blank(i)) {
        throw RecordTextError("no blank after the quoted value of " + pair.name);
      }
    } else {
      const std::size_t start = i;
      while (i < line.size() && !blank(i)) ++i;
      pair.value = std::string(line.substr(start, i - start));
    }
    pairs.push_back(std::move(pair));
  }
  return pairs;
}

// Only an unquoted value of a binary field is read as a number; a quoted one takes the same
// byte-copying path as text.
void SetField(Record& record, const Field& field, const Pair& pair) {
  if (field.kind != FieldKind::kText && !pair.quoted) {
    const char* first = pair.value.data();
    const char* last = first + pair.value.size();
    if (field.kind == FieldKind::kBinaryDouble) {
      double value = 0;
      auto [end, ec] = std::from_chars(first, last, value);
      if (ec != std::errc() || end != last || pair.value.empty()) {
        throw RecordTextError("field " + pair.name + " needs a number, got \"" + pair.value + "\"");
      }
      record.SetBinaryDouble(field, value);
    } else {
      std::int16_t value = 0;
      auto [end, ec] = std::from_chars(first, last, value);
      // from_chars stops at the first character it can't use, so end != last catches "12abc"; a
      // value such as 40000 sets ec because it doesn't fit in 16 bits.
      if (ec != std::errc() || end != last || pair.value.empty()) {
        throw RecordTextError("field " + pair.name + " needs a 16-bit integer, got \"" +
                              pair.value + "\"");
      }
      record.SetBinaryInt16(field, value);
    }
    return;
  }
  if (pair.value.size() > static_cast<std::size_t>(field.width)) {
    throw RecordTextError("value of " + pair.name + " is " + std::to_string(pair.value.size()) +
                          " characters, the field holds " + std::to_string(field.width));
  }
  record.Set(field, pair.value);
}

}  // namespace

std::string DumpRecord(const Record& record) {
  const RecordLayout& layout = record.layout();
  std::string line;
  auto append = [&](std::string_view name, const std::string& value) {
    // The separator goes before each pair but the first, so a record without any filled field
    // gives an empty line.
    if (!line.empty()) line += ' ';
    line.append(name);
    line += '=';
    line += value;
  };
  for (const Field& field : layout.FieldsFor(record.bytes())) {
    if (auto value = EncodeField(record, field)) append(field.name, *value);
  }
  // Holds only when the layout describes less than the stored record, as with a 101-byte view of
  // 136 bytes.
  if (record.size() > static_cast<std::size_t>(layout.length)) {
    const std::string tail =
        TrimTrailingBlanks(std::string_view(record.bytes()).substr(layout.length));
    if (!tail.empty()) append(kTailName, EncodeText(tail));
  }
  return line;
}

Record ParseRecord(const RecordLayout& layout, std::string_view line) {
  std::vector<Pair> pairs = SplitPairs(line);
  // Holds pointers into pairs, so that vector must not grow or be reordered from here on.
  std::map<std::string, const Pair*, std::less<>> by_name;
  for (const Pair& pair : pairs) {
    if (!by_name.emplace(pair.name, &pair).second) {
      throw RecordTextError("field " + pair.name + " given twice");
    }
  }
  Record record(layout);
  std::map<std::string, bool, std::less<>> used;
  for (const Field& field : layout.common) {
    if (auto it = by_name.find(field.name); it != by_name.end()) {
      SetField(record, field, *it->second);
      used[it->first] = true;
    }
  }
  // Must follow the loop above. Names that fit neither loop stay unmarked in used and are refused
  // at the end.
  if (const Overlay* overlay = layout.OverlayFor(record.bytes())) {
    for (const Field& field : overlay->fields) {
      if (auto it = by_name.find(field.name); it != by_name.end()) {
        SetField(record, field, *it->second);
        used[it->first] = true;
      }
    }
  }
  if (auto it = by_name.find(kTailName); it != by_name.end()) {
    // Zero when the layout covers the whole record, so a tail with any bytes is then refused.
    const std::size_t room = record.size() - static_cast<std::size_t>(layout.length);
    if (it->second->value.size() > room) {
      throw RecordTextError("tail is longer than the " + std::to_string(room) +
                            " bytes beyond the layout");
    }
    // Replaces as many bytes as the tail has, so the record keeps its length and the rest stays
    // blank.
    std::string bytes = record.bytes();
    bytes.replace(static_cast<std::size_t>(layout.length), it->second->value.size(),
                  it->second->value);
    record.Assign(bytes);
    used[it->first] = true;
  }
  // Walks the pairs, not the sorted map, so the error names the first unknown field in line order.
  for (const Pair& pair : pairs) {
    if (!used.count(pair.name)) {
      // The overlay is named because the field may exist under another one, such as expenseCode
      // given for a time charge.
      const Overlay* overlay = layout.OverlayFor(record.bytes());
      throw RecordTextError(
          "no field " + pair.name + " in " + std::string(layout.recordName) +
          (overlay ? " (overlay " + std::string(overlay->name) + ")" : std::string()));
    }
  }
  return record;
}

}  // namespace pb
