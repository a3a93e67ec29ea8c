// Printer control strings of a format and the placeholder bytes that stand for them.
//
// A format file holds its printer codes as text: decimal byte values joined by
// any non-digit ("27,69", "27+69"), with characters in double quotes standing
// for their own codes (27+"AB" is 27, 65, 66). Printed rows and field codes
// refer to the decoded strings through placeholder bytes: 1 to 5 for control
// strings 1 to 5, 6 for control string 6 and 14 for the line prefix. The
// placeholder table is kept for the whole run: it holds the strings of the
// format file decoded last (the built-in layout leaves it alone).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "invoicing/invoice_layout.h"

namespace pb {

inline constexpr std::array<unsigned char, 7> kPlaceholderBytes = {1, 2, 3, 4, 5, 6, 14};

struct PlaceholderTable {
  // Strings for the placeholder bytes, in the order of kPlaceholderBytes.
  std::array<std::string, 7> strings;
};

// Decodes one control text to bytes (blanks ignored; numbers of 256 and more
// give nothing; a run without digits gives byte 0).
std::string DecodeControlString(std::string_view text);

// Decodes the line prefix, control string 6, control strings 1 to 5 and the
// page-end string of a format file in place (an empty result other than the
// line prefix takes the decoded line prefix) and makes them the placeholder
// table. In plain mode the table, the line prefix and control string 6 are then
// emptied; the page-end string stays.
void DecodeControlStrings(LayoutCodes& codes, bool plainOutput, PlaceholderTable& table);

// Replaces every placeholder byte of row by its string.
std::string ExpandPlaceholders(std::string row, const PlaceholderTable& table);

}  // namespace pb
