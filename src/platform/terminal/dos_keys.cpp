// Token names of the DOS keys, for key scripts.
#include "platform/terminal/dos_keys.h"

#include <strings.h>

#include <charconv>

namespace pb {
namespace {

// Turns a key name from a script into the key text a keyboard would deliver. The table of fixed
// names is searched first, then the numbered forms Shift-F, F and #, all without regard to case. A
// name that fits none of them gives no value.
struct NamedKey {
  const char* name;
  int code;  // the character, or the scan code when extended
  bool extended;
};

// F11 and F12 stand here because the numbered F form accepts only 1 to 10.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", 13, false},
    {"Esc", 27, false},
    {"Tab", 9, false},
    {"Backspace", 8, false},
    {"BS", 8, false},
    {"Space", ' ', false},
    {"Lt", '<', false},
    {"Gt", '>', false},
    {"Shift-Tab", kScanShiftTab, true},
    {"Home", kScanHome, true},
    {"Up", kScanUp, true},
    {"PgUp", kScanPgUp, true},
    {"Left", kScanLeft, true},
    {"Right", kScanRight, true},
    {"End", kScanEnd, true},
    {"Down", kScanDown, true},
    {"PgDn", kScanPgDn, true},
    {"Ins", kScanIns, true},
    {"Del", kScanDel, true},
    {"F11", kScanF11, true},
    {"F12", kScanF12, true},
};

// Parses a whole decimal number in [lo, hi].
std::optional<int> Number(std::string_view s, int lo, int hi) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character it cannot use, so p must have reached the end: "5x" is
  // refused.
  if (s.empty() || ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) {
    return std::nullopt;
  }
  return v;
}

// The text must be longer than the prefix, so a lone "F" or "#" does not match.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() > prefix.size() && strncasecmp(s.data(), prefix.data(), prefix.size()) == 0;
}

}  // namespace

std::optional<std::string> KeyForToken(std::string_view name) {
  for (const NamedKey& k : kNamedKeys) {
    // Equal length is required first, or "PgU" would match "PgUp".
    if (name.size() == std::char_traits<char>::length(k.name) &&
        strncasecmp(name.data(), k.name, name.size()) == 0) {
      return k.extended ? ExtendedKey(k.code) : std::string(1, static_cast<char>(k.code));
    }
  }
  if (StartsWithNoCase(name, "Shift-F")) {
    // With Shift+F1 at scan code 84, "Shift-F3" gives 84 - 1 + 3 = 86.
    if (auto n = Number(name.substr(7), 1, 10)) return ExtendedKey(kScanShiftF1 - 1 + *n);
    return std::nullopt;
  }
  if (StartsWithNoCase(name, "F")) {
    if (auto n = Number(name.substr(1), 1, 10)) return FunctionKey(*n);
    return std::nullopt;
  }
  if (StartsWithNoCase(name, "#")) {
    // "#65" gives "A", and "#0" a single zero byte with no scan code after it.
    if (auto n = Number(name.substr(1), 0, 255)) return std::string(1, static_cast<char>(*n));
  }
  return std::nullopt;
}

}  // namespace pb
