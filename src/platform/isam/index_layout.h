// IndexLayout: the record length, the duplicates rule and the key segments
// read from a 256-byte index definition block.
//
// The block is the one the index dictionary builds (record length low byte
// first at offset 51, the duplicates byte at 53, then per key a segment count
// followed by 2-byte positions and 1-byte lengths from offset 54). Parse
// refuses a block whose keys do not fit the record, so a broken definition
// never reaches the index engine. A key's text is its segments' bytes in
// order; index entries append the record number so equal keys sort by it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/isam/file_manager_call.h"

namespace pb {

struct KeySegment {
  int position = 0;  // 1-based
  int length = 0;
  bool operator==(const KeySegment&) const = default;
};

struct KeySpec {
  std::vector<KeySegment> segments;
  int length = 0;  // sum of the segment lengths
  bool operator==(const KeySpec&) const = default;
};

// Longest key text the engine accepts (its entries add 4 bytes).
inline constexpr int kMaxKeyLength = 400;

struct IndexLayout {
  int recordLength = 0;
  bool duplicates = false;  // true: every key may repeat
  std::vector<KeySpec> keys;

  bool operator==(const IndexLayout&) const = default;

  // Reads `block`; on failure returns false and says why in `why`.
  static bool Parse(const IndexDefinitionBlock& block, IndexLayout& out, std::string& why);

  // Key 0 is unique unless the file allows duplicates; alternate keys repeat.
  bool IsUnique(int key) const { return key == 0 && !duplicates; }

  // The key text of key `key` of `record` (recordLength bytes).
  void KeyText(int key, const char* record, std::string& out) const;

  // True when `record` carries the key text that starts index entry `entry`.
  bool RecordHasKey(int key, const char* record, std::string_view entry) const;

  // The key text of key `key` built from a caller's buffer of any length:
  // bytes past its end read as blanks.
  void KeyTextFromBuffer(int key, std::string_view buffer, std::string& out) const;
};

// Index entries: key text followed by the record number, big-endian.
void AppendRecordNumber(std::string& entry, uint32_t recordNumber);
uint32_t EntryRecordNumber(std::string_view entry);

}  // namespace pb
