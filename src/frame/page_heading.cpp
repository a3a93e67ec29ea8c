// Page headings: both lines start as blanks and the parts are written over
// them at their columns, never beyond the line's end.
#include "frame/page_heading.h"

#include <algorithm>
#include <stdexcept>

#include "frame/string_helpers.h"

namespace pb {
namespace {

// Writes text over line from 1-based column `column`, cutting what would
// reach beyond the line's end.
void WriteAt(std::string& line, int column, std::string_view text) {
  const size_t at = static_cast<size_t>(column - 1);
  if (column < 1 || at >= line.size()) return;
  line.replace(at, std::min(text.size(), line.size() - at), text.substr(0, line.size() - at));
}

void TrimCompanyName(std::string& name) {
  for (char& c : name) {
    if (c == '\0') c = ' ';
  }
  name = TrimBlanks(name);
}

}  // namespace

PageHeading BuildPageHeading(std::string_view title, int leftMargin, std::string_view systemCode,
                             std::string& companyName, int width) {
  const int margin = leftMargin;
  if (margin < 1 || width < margin + 22) {
    throw std::invalid_argument("page heading: width too small for the margin");
  }
  PageHeading h;
  h.line1 = std::string(static_cast<size_t>(margin - 1), ' ') + "\\     \\  \\   \\" +
            std::string(static_cast<size_t>(width - margin - 22), ' ') + "Page ####";
  const int titleLength = static_cast<int>(title.size());
  int p = (width - titleLength) / 2 + 1;
  if (p + titleLength <= width - 10 && p >= margin + 16) WriteAt(h.line1, p, title);

  h.line2 = std::string(static_cast<size_t>(width), ' ');
  WriteAt(h.line2, margin, systemCode.substr(0, 2));
  TrimCompanyName(companyName);
  const int nameLength = static_cast<int>(companyName.size());
  p = (width - nameLength) / 2 + 1;
  if (p + nameLength < width && p > margin + 3) WriteAt(h.line2, p, companyName);
  return h;
}

std::string CentreText(std::string_view text, int from, int width) {
  std::string line(static_cast<size_t>(std::max(0, width - from)), ' ');
  const int length = static_cast<int>(text.size());
  const int p = (width - length) / 2 + 1;
  if (p + length > width) return std::string(text);
  WriteAt(line, p, text);
  return line;
}

}  // namespace pb
