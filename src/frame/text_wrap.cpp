// Word wrapping at blanks.
#include "frame/text_wrap.h"

#include <stdexcept>

namespace pb {

// Takes one line per pass off the front of the text, after its leading blanks, until nothing is
// left or the lines run out. "ab cdef" at width 4 gives "ab" and "cdef".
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
    // Counted only when text is left, so blanks at the end never cause an overflow. With maxLines
    // 0 just the flag is set.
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
      // The hyphen comes on top of the width: "abcdef" at width 4 gives "abcd-" and "ef".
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

}  // namespace pb
