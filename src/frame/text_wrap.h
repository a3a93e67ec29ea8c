// WrapText: a text split into lines of at most a given width, broken at
// blanks. The report programs wrap their (expanded) descriptions with it, the
// error window its lines.
//
// Per line: leading blanks are dropped; a text of at most W characters is the
// last line; otherwise the line breaks after the last character that is
// followed by a blank within the first W + 1, or, when there is none, after W
// characters with "-" added (the word goes on on the next line). A text that
// needs more than N lines has the rest appended, after one blank, to line N,
// and `overflowed` is set (the callers' "W = 0").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pb {

struct WrappedText {
  std::vector<std::string> lines;
  bool overflowed = false;
};

// maxLines N >= 0, width W >= 1 (std::invalid_argument otherwise).
WrappedText WrapText(std::string_view text, int maxLines, int width);

}  // namespace pb
