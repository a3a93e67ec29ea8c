// The record map of a binary invoice format: from the records of a format
// file (whose trailer has been checked) to the settings of an InvoiceLayout.
//
// Records 1-99 are the fixed texts of page rows 1-99, 100-142 the field
// records, 143-168 texts, switches and codes, 169-234 the class table, 235-239
// the stored summary categories and 240 the page length; an optional
// continuation part follows (99 page rows and ten header field records).
// Codes are left as read: the loader decodes them afterwards.
#pragma once

#include <string_view>

#include "invoicing/invoice_layout.h"

namespace pb {

// Reads records 1-240 into layout, which should be a fresh layout: fixed
// texts, settings, class table, summary categories (those of 997 down to 980
// derived) and the continuation offset. Returns false when a record runs into
// the trailer or a number does not fit its field.
bool ReadBinaryFormat(std::string_view file, InvoiceLayout& layout);

// Replaces the fixed texts and the header field settings (records 100-109)
// by those of the continuation part at layout.continuationOffset. Returns false,
// leaving layout unchanged, when there is no continuation part, a record runs
// into the trailer or a number does not fit its field.
bool ReadContinuationPart(std::string_view file, InvoiceLayout& layout);

// The column fixes of a binary format: continuation columns below 1 follow
// their description column, description columns below 1 become 1 and a missing
// amount column of lines without class takes the class amount column.
void ApplyBinaryColumnFixes(InvoiceLayout& layout);

}  // namespace pb
