// Shorthand expansion and word wrapping.
#include "data/shorthand_text.h"

#include <algorithm>
#include <stdexcept>

#include "platform/files/data_path.h"

namespace pb {

WrappedText WrapText(std::string_view text, int maxLines, int width) {
  if (maxLines < 0 || width < 1) throw std::invalid_argument("WrapText: bad line count or width");
  const std::size_t w = static_cast<std::size_t>(width);
  WrappedText out;
  int count = 0;
  while (true) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) break;
    text.remove_prefix(first);

    const bool fits = text.size() <= w;
    std::size_t k = w;
    if (!fits) {
      while (k > 0 && text[k] != ' ') --k;  // text[k] is the character after the first k
    }
    if (++count > maxLines) {
      if (!out.lines.empty()) {
        out.lines.back() += ' ';
        out.lines.back().append(text);
      }
      out.overflowed = true;
      break;
    }
    if (fits) {
      out.lines.emplace_back(text);
      break;
    }
    if (k == 0) {  // no blank to break at: cut the word
      std::string line(text.substr(0, w));
      if (text[w] != ' ') line += '-';
      out.lines.push_back(std::move(line));
      text.remove_prefix(w);
    } else {
      out.lines.emplace_back(text.substr(0, k));
      text.remove_prefix(k);
    }
  }
  return out;
}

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
      if (text != code) out.expanded = true;
      out.text += text;
    } else {
      out.text += *leadIn;
      out.text += code;
    }
    from = std::min(description.size(), at + 3);
  }
  out.text.append(description.substr(from));
  return out;
}

ExpandedDescription ExpandShorthand(std::string_view description, int maxLines, int width,
                                    std::optional<char> leadIn, const ShorthandLookup& lookup) {
  ExpandedText expanded = ExpandShorthandCodes(description, leadIn, lookup);
  WrappedText wrapped = WrapText(expanded.text, maxLines, width);
  return ExpandedDescription{std::move(wrapped.lines), wrapped.overflowed, expanded.expanded};
}

}  // namespace pb
