// LayoutFitsPage: whether the page engine can print a loaded format to its
// end.
//
// A format fits when its page has 1 to 99 rows (the page rows a format file
// holds); its body lies on the page and has at least one row that no fixed
// text or header field takes, so that detail lines can be printed; every row
// it names (fixed texts, header fields, the three rows of the amount-due
// block) lies on the page, 0 meaning "not printed"; and every column lies
// within the row buffer (columns of 0 or less are "not printed"). A format
// that does not fit would print page after page or build rows of any length,
// and counts as corrupt.
#pragma once

#include "invoicing/invoice_layout.h"

namespace pb {

inline constexpr int kMostPageRows = 99;

bool LayoutFitsPage(const InvoiceLayout& layout);

}  // namespace pb
