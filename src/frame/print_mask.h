// Print masks: the one formatter that fills report lines from a mask and a
// list of values, for every program.
//
// A mask is a text of literal characters and fields:
//   "\" n blanks "\"  a text field of n + 2 characters: the text is cut, or
//                     padded with blanks on the right, to that width.
//   "!"               a text field of one character: the first character of
//                     the text (a blank for an empty text).
//   "#"               a digit position of a number field. A number field is a
//                     run of "#" and "," followed by an optional "." and more
//                     "#" (it may also start with "." followed by "#"). Its
//                     width is its length; a "," anywhere left of the point
//                     asks for a separator between every three digits and
//                     counts as a digit position. The number is rounded to the
//                     decimals shown and right-aligned; a negative number's
//                     "-" takes a digit position; a value below 1 gets a "0"
//                     before the point when there is room for it.
//   "_"               the next character is printed as it stands ("_" as the
//                     last character prints itself).
// Every other character is printed unchanged; in particular "$", "*", "+",
// "-", "%" and "&" are plain characters here (no mask of the system uses them
// as number-field decorations unescaped).
//
// Rounding: a number is first written to 15 significant decimal digits (what a
// double holds reliably), and that decimal text is rounded half away from zero
// to the field's decimals. So 2.675 in "#.##" gives "2.68" and -0.125 in
// "#.##" gives "-0.13", although neither is exactly halfway in binary. A value
// that rounds to zero prints without a sign.
//
// Overflow: a number that needs more digit positions than its field has
// prints as "%" followed by the whole number (sign, digits, separators when
// asked, point and decimals), as wide as it needs to be.
//
// Values fill the fields from left to right. When the values run out, the
// output stops just before the first field without a value (the literal text
// before it is printed). More values than fields, or a number given to a text
// field or a text to a number field, is a fault of the calling program and
// throws std::invalid_argument.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pb {

// One value for a mask field: a text or a number. Holds a view of the text,
// so a list of values must not outlive the texts it names (a braced list in
// the call is fine).
class MaskValue {
 public:
  MaskValue(std::string_view text) : text_(text), isNumber_(false) {}
  MaskValue(const char* text) : text_(text), isNumber_(false) {}
  MaskValue(const std::string& text) : text_(text), isNumber_(false) {}
  template <typename T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, bool>)
      MaskValue(T number)
      : number_(static_cast<double>(number)), isNumber_(true) {}
  MaskValue(char) = delete;
  MaskValue(bool) = delete;

  bool isNumber() const { return isNumber_; }
  std::string_view text() const { return text_; }
  double number() const { return number_; }

 private:
  std::string_view text_;
  double number_ = 0;
  bool isNumber_;
};

// A mask read once into its literal texts and fields, so that a program
// printing many lines with one mask does not read the mask again for each.
class PrintMask {
 public:
  explicit PrintMask(std::string_view mask);

  // Fills the mask's fields with the values in order (rules above).
  std::string Format(std::span<const MaskValue> values) const;
  std::string Format(std::initializer_list<MaskValue> values) const {
    return Format(std::span<const MaskValue>(values.begin(), values.size()));
  }

 private:
  enum class Kind : unsigned char { kLiteral, kText, kCharacter, kNumber };
  struct Piece {
    Kind kind;
    int begin = 0;  // kLiteral: where its text starts in literals_
    int width = 0;  // kLiteral: its length; kText: the field width;
                    // kNumber: digit positions before the point
    int decimals = 0;
    bool point = false;
    bool thousands = false;
  };
  std::string literals_;
  std::vector<Piece> pieces_;
  size_t size_ = 0;  // the mask's length, what a full line is about
};

// The same for a mask read at the call.
std::string FormatPrintMask(std::string_view mask, std::span<const MaskValue> values);
std::string FormatPrintMask(std::string_view mask, std::initializer_list<MaskValue> values);

}  // namespace pb
