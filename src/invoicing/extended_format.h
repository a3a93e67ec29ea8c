// The "EXTENDED" text variant of an invoice format.
//
// The file starts with "EXTENDED"; every later line may add a fixed text
// ("$" rr text), move the order-number caption ("!O" rr cc text) or value
// ("!o" rr cc), or place the attention lines ("!A" r1 c1 r2 c2); other lines
// are ignored. Rows and columns are two digits each.
#pragma once

#include <string_view>

#include "invoicing/invoice_layout.h"

namespace pb {

// True when the file's first 8 bytes are "EXTENDED".
bool IsExtendedFormat(std::string_view file);

// Applies the lines after the first to a built-in layout and marks it extended.
void ApplyExtendedFormat(std::string_view file, InvoiceLayout& layout);

}  // namespace pb
