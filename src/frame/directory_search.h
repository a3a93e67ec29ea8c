// The directory search of the operating system (find first, find next) on
// Linux: the files of one directory whose names match a DOS name pattern.
//
// A pattern is "dataPath + name" as the programs build it; the name may hold
// "*" (any run of characters) and "?" (one character) in its name part and
// in its extension, which are matched separately as DOS does ("PBLOG*.DAT"
// finds PBLOGABC.DAT, "*.*" also finds names without an extension); a name
// without "." is searched as name + ".*", and a character 0 ends it. Names
// are compared without regard to case and come back upper case, without the
// directory, in name order.
//
// The search block stands for the disk transfer area that DOS keeps between
// the two calls: FindFirstFile fills it, FindNextFile goes on from it. A
// block that FindFirstFile did not fill ends the search at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pb {

// The attribute bits of a found entry and of the search mask.
enum FileAttribute : uint8_t {
  kAttributeHidden = 0x02,     // Linux: a name starting with "."
  kAttributeSystem = 0x04,     // never set on Linux
  kAttributeDirectory = 0x10,  // listed only when the mask asks for it
  kAttributeArchive = 0x20,    // every plain file
};

struct FileSearchBlock {
  struct Entry {
    std::string name;
    uint8_t attribute = 0;
  };
  bool filled = false;
  std::vector<Entry> entries;
  size_t next = 0;
};

struct FoundFile {
  std::string name;  // empty: no (further) file
  uint8_t attribute = 0;
};

// Starts the search; plain files always take part, hidden and directory
// entries when `attributeMask` holds their bits.
FoundFile FindFirstFile(std::string_view pattern, uint8_t attributeMask, FileSearchBlock& block);

// The next file of the search the block holds.
FoundFile FindNextFile(FileSearchBlock& block);

// True when `name` matches the DOS name pattern (see above).
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

}  // namespace pb
