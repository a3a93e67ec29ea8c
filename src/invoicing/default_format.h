// The built-in invoice layout, the letterhead and the continuation layout.
//
// The built-in layout is used when a job names no format, when its format file
// is corrupt, and underneath every "EXTENDED" format. It is built from
// constants, from LETTERHD.TXT in the data directory (up to five lines, centred
// on rows 2 to 6; lines starting with byte 129-132 set the discount text, the
// hours-total caption, the remark text and the title instead) and from the
// control record's texts. Its codes are the hand-over block's printer codes,
// used as they are.
#pragma once

#include <string>
#include <string_view>

#include "invoicing/invoice_layout.h"
#include "invoicing/layout_sources.h"

namespace pb {

// LETTERHD.TXT's path in the data directory (its name in any case).
std::string LetterheadPath(const std::string& dataDirectory);

// Replaces layout by the built-in layout. The letterhead file is read anew.
void BuildDefaultFormat(const LayoutSources& sources, InvoiceLayout& layout);

// The same, with the letterhead given as the file's text (nullopt: no file).
void BuildDefaultFormatFrom(const LayoutSources& sources, const std::string* letterhead,
                            InvoiceLayout& layout);

// Turns a built-in or extended layout into the layout of the continuation
// pages (page 2 on): no title, address or attention lines, the bill-to name,
// invoice number and date on row 9, a page-number caption, and the body and
// column headings 11 and 10 rows higher.
void BuildContinuationLayout(InvoiceLayout& layout);

}  // namespace pb
