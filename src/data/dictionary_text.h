// The readable form of the index dictionary (demo/cvidx.txt) and its turning
// into CVIDX records.
//
// One entry per line: NAME LENGTH DUPLICATES KEY [KEY ...], where DUPLICATES
// is Y or N and each KEY is its segments as position:length joined by '+'
// ("1:4+5:4" = bytes 1-4 then 5-8). '#' starts a comment.
#pragma once

#include <string>
#include <vector>

namespace pb {

// Parses the text; on error returns false with the line number in `why`.
bool DictionaryRecordsFromText(const std::string& text, std::vector<std::string>& records,
                               std::string& why);

// The dictionary's own definition: 379-byte records keyed by the name (1-8).
std::string DictionaryOfDictionary();

}  // namespace pb
