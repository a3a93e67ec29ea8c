// Report page headings: the two lines at the top of every report page.
//
// Line 1 is a print mask (see print_mask.h): from the left margin a 7- and a
// 5-character text field for the run date and time, the title centred when it
// fits between them and the page number, and "Page ####" at the right end.
// The report fills it for each page with FormatPrintMask(line1, {date, time,
// page}). Line 2 holds the two-character system code at the left margin and
// the company name centred. Both lines are exactly `width` characters.
// The title becomes part of the mask, so it must hold no mask characters
// ("\", "!", "#", "_"); the report titles are plain words.
#pragma once

#include <string>
#include <string_view>

namespace pb {

struct PageHeading {
  std::string line1;  // a print mask: date, time and page fields
  std::string line2;  // printed as it stands
};

// leftMargin counts from 1. The title is left out of line 1 unless it ends at
// least 10 characters before the line's end and starts at least 16 after the
// margin; the company name is left out of line 2 unless it ends before the
// last column and starts more than 3 after the margin. companyName is changed
// in place: every character 0 becomes a blank, then it is trimmed.
// Throws std::invalid_argument when the width leaves no room for the fields
// (width < leftMargin + 22) or leftMargin < 1.
PageHeading BuildPageHeading(std::string_view title, int leftMargin, std::string_view systemCode,
                             std::string& companyName, int width);

// A line of (width - from) blanks with the text centred on a line of `width`
// columns and cut at the line's end; the text itself when it is too long to
// centre in `width`.
std::string CentreText(std::string_view text, int from, int width);

}  // namespace pb
