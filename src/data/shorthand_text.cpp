// Shorthand expansion and word wrapping.
#include "data/shorthand_text.h"

#include <algorithm>

#include "platform/files/data_path.h"

namespace pb {

// Expands shorthand codes in one pass over the description and then wraps the result. Only the
// description is searched, so a lead-in inside a replacement text is not expanded again.
ExpandedText ExpandShorthandCodes(std::string_view description, std::optional<char> leadIn,
                                  const ShorthandLookup& lookup) {
  ExpandedText out;
  if (!leadIn) {
    out.text = std::string(description);
    return out;
  }
  std::size_t from = 0;
  for (std::size_t at = description.find(*leadIn, from); at != std::string_view::npos;
       at = description.find(*leadIn, from)) {
    out.text.append(description.substr(from, at - from));
    const std::string code = UpperAscii(description.substr(at + 1, 2));
    if (std::optional<std::string> found = lookup(code)) {
      const std::size_t end = found->find_last_not_of(' ');
      const std::string text = end == std::string::npos ? std::string() : found->substr(0, end + 1);
      // A text equal to its code is still put in, but does not count as an expansion.
      if (text != code) out.expanded = true;
      out.text += text;
    } else {
      out.text += *leadIn;
      out.text += code;
    }
    // Goes past the lead-in and two characters: at 6 the search resumes at 9. The limit keeps a
    // cut-off code at the end from making substr throw.
    from = std::min(description.size(), at + 3);
  }
  out.text.append(description.substr(from));
  return out;
}

ExpandedDescription ExpandShorthand(std::string_view description, int maxLines, int width,
                                    std::optional<char> leadIn, const ShorthandLookup& lookup) {
  // Expansion comes first because it changes the lengths that the wrapping works with.
  ExpandedText expanded = ExpandShorthandCodes(description, leadIn, lookup);
  WrappedText wrapped = WrapText(expanded.text, maxLines, width);
  return ExpandedDescription{std::move(wrapped.lines), wrapped.overflowed, expanded.expanded};
}

}  // namespace pb
