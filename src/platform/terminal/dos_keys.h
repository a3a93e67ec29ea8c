// DOS key texts: what every program compares a keystroke with.
//
// A plain key is its one character (Enter 13, Esc 27, Backspace 8, Tab 9); an
// extended key is character 0 followed by its scan code. KeyForToken names
// the keys for key scripts: "<F10>", "<Esc>", "<Enter>", "<PgDn>",
// "<Shift-F1>", "<#255>" (the character with code 255).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pb {

enum ScanCode : int {
  kScanShiftTab = 15,
  kScanF1 = 59,  // F1..F10 = 59..68
  kScanHome = 71,
  kScanUp = 72,
  kScanPgUp = 73,
  kScanLeft = 75,
  kScanRight = 77,
  kScanEnd = 79,
  kScanDown = 80,
  kScanPgDn = 81,
  kScanIns = 82,
  kScanDel = 83,
  kScanShiftF1 = 84,  // Shift+F1..Shift+F10 = 84..93
  kScanF11 = 133,
  kScanF12 = 134,
};

// Character 0 followed by the scan code.
inline std::string ExtendedKey(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

// The key text of function key Fn (1 to 10).
inline std::string FunctionKey(int n) {
  return ExtendedKey(kScanF1 - 1 + n);
}

// The key text for a token name without its angle brackets, ignoring case
// ("F10", "Esc", "Shift-F1", "#27", "Lt" for '<'); none for an unknown name.
std::optional<std::string> KeyForToken(std::string_view name);

}  // namespace pb
