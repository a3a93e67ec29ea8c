// The invoice program's own picture editor and the amount pictures of an invoice.
//
// FormatByPicture edits a decimal value text into a picture of "#" digit
// positions with an optional ".", "," (thousands separators), "$" or "$$"
// (currency sign; "$$" floats next to the digits) and a leading "+" or trailing
// "-" / "+" sign position. Decimals beyond the picture are cut off, not
// rounded: values reach it as money texts already rounded to the cent. A value
// whose digits do not fit puts "%" in the leftmost position. This editor is
// distinct from the print masks of the report programs.
#pragma once

#include <string>
#include <string_view>

namespace pb {

inline constexpr int kPictureMaxLength = 20;

// Edits value into picture. Returns 0 and sets output (as long as the picture)
// on success; 1 when the value, 2 when the picture is empty or longer than 20
// characters (output is then left unchanged).
int FormatByPicture(char fill, std::string_view value, std::string_view picture,
                    std::string& output);

// FormatByPicture with a blank fill; the edited text, or empty on failure.
std::string FormatAmountField(std::string_view value, std::string_view picture);

// The three amount pictures of an invoice.
struct AmountPictures {
  std::string amountPicture;     // detail amounts
  std::string totalPicture;      // sub-totals and totals
  std::string amountDuePicture;  // the amount due
};

// Builds the pictures for an 11-character amount field from the layout's
// thousands-separator switch and dollar style (0 to 4; other values act as 0).
// With the built-in layout the amount and total pictures are 13 positions wide,
// otherwise all three are blank-padded on the left to 15.
AmountPictures PrepareAmountPictures(bool thousandsSeparators, int dollarStyle, bool builtInLayout);

}  // namespace pb
