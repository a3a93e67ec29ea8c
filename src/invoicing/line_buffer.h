// The 250-character row buffer of an invoice row and insertion into it.
#pragma once

#include <string>
#include <string_view>

namespace pb {

inline constexpr int kInvoiceRowWidth = 250;

// Sets line to 250 blanks.
void ClearLineBuffer(std::string& line);

// Inserts text so that it starts at the 1-based column, moving the rest of the
// line right; a line shorter than column - 1 is first padded with blanks. A
// column of 0 or less changes nothing.
void InsertAtColumn(std::string_view text, std::string& line, int column);

}  // namespace pb
