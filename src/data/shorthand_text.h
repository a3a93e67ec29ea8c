// Shorthand expansion and text wrapping of the descriptions that programs print.
//
// A description may hold shorthand: the lead-in character followed by a
// two-character code that stands for a text of PBSHAND. ExpandShorthand
// replaces each code through a lookup (code -> the record's text, or nullopt
// when there is none) and wraps the result with WrapText into at most N lines
// of the report column's width W. The lookup is a function so that the rules
// are testable without files; the lead-in comes from PBSHAND's first record.
//
// When there is no lead-in (PBSHAND holds no record) the description is
// wrapped as it stands, so that an agency without shorthand texts still sees
// its descriptions.
//
// WrapText (frame/text_wrap.h) tells how the lines are broken.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/text_wrap.h"

namespace pb {

// Code (two characters, upper case) -> the shorthand record's text, as stored.
using ShorthandLookup = std::function<std::optional<std::string>(std::string_view code)>;

struct ExpandedText {
  std::string text;
  bool expanded = false;  // a code was replaced by a text that differs from it
};

// Replaces every lead-in + code: a known code by its text without trailing
// blanks, an unknown one by the lead-in and the code upper-cased.
ExpandedText ExpandShorthandCodes(std::string_view description, std::optional<char> leadIn,
                                  const ShorthandLookup& lookup);

struct ExpandedDescription {
  std::vector<std::string> lines;
  bool overflowed = false;
  bool expanded = false;
};

ExpandedDescription ExpandShorthand(std::string_view description, int maxLines, int width,
                                    std::optional<char> leadIn, const ShorthandLookup& lookup);

}  // namespace pb
