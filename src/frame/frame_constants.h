// The constants every program shares: truth values, key texts, the blank line
// that clears a row without touching column 80, the function-key texts and
// the form engine's help lines.
#pragma once

#include <array>
#include <string>

namespace pb {

// Truth values as the programs store them; any non-zero value tests true.
inline constexpr int kTrue = -1;
inline constexpr int kFalse = 0;

inline const std::string kEscKey = "\x1b";
inline const std::string kEnterKey = "\r";

// 79 blanks: clears a screen row up to column 79.
inline const std::string kBlankLine(79, ' ');

// The last screen row that programs write their work into.
inline constexpr int kLastWorkRow = 24;

inline const std::string kFormHelpText =
    "<F9>=Completed   <F10>=Duplicate   <Esc>=Exit   <?>=Help   <PgUp>/<PgDn>";
inline const std::string kFormHelpChoiceText =
    "Press <1> for general information or <2> for field information.";

// Key text of function key Fn (n = 1..10): character 0, then code 58 + n.
inline std::string FunctionKeyText(int n) {
  return std::string(1, '\0') + static_cast<char>(58 + n);
}

using FunctionKeyCodes = std::array<std::string, 10>;

// Entry 0 holds F1, entry 9 holds F10.
inline FunctionKeyCodes MakeFunctionKeyCodes() {
  FunctionKeyCodes codes;
  for (int n = 1; n <= 10; ++n) codes[n - 1] = FunctionKeyText(n);
  return codes;
}

}  // namespace pb
