// The invoice date in one of the eight date styles of a layout.
//
// The caller prepares the month text for the style (a month name for A to D,
// the two-digit month number for E to H); this routine only joins the parts.
#pragma once

#include <string>
#include <string_view>

namespace pb {

// E: m/d/y, F: m-d-y, G: d/m/y, H: d-m-y; A to D and any other style:
// month + " " + day + ", " + century + year.
std::string FormatInvoiceDate(char style, std::string_view month, std::string_view day,
                              std::string_view century, std::string_view year);

}  // namespace pb
