// The registry of every record layout, by data file.
//
// AllLayouts lists every layout of the system once (the layout test checks
// each; the data tool dumps and loads files through them). LayoutForFile finds
// the layout of a data file by its name, ignoring case: the name as the
// programs give it ("PBMASTER", "CAT2FROM.TMP"), optionally with ".DAT"; a "?"
// in a registered name stands for an operator code of 1 to 3 characters, so
// "PBLOGABC" finds the entry log and "VMEM.ABC" the quote work file. Where a
// file has several layouts (BILLCAT and KTBILLS's shorter view of it) the
// file's full record is returned. The live files that month end copies
// (PBGLJRL, PB2GL, ARUNAPCR) have the layouts of their working copies.
#pragma once

#include <span>
#include <string_view>

#include "data/record_layout.h"

namespace pb {

std::span<const RecordLayout* const> AllLayouts();

// nullptr when no layout belongs to the name.
const RecordLayout* LayoutForFile(std::string_view fileName);

}  // namespace pb
