// Shorthand texts from PBSHAND for ExpandShorthand (shorthand_text.h).
//
// LoadShorthandMarker reads PBSHAND's first record (ReadFirst, key 0) through
// its access routine: the lead-in character is the first character of its
// text, none when the file has no record. ShorthandFileLookup reads a code by
// key (ReadByKey, key 0) and answers the record's text as stored, nullopt when
// the code is not on file. PBSHAND must be open.
#pragma once

#include "data/data_context.h"
#include "data/shorthand_text.h"

namespace pb {

// Sets data.shorthandLeadIn.
void LoadShorthandMarker(DataContext& data);

ShorthandLookup ShorthandFileLookup(DataContext& data);

}  // namespace pb
