// The fields of an index dictionary (CVIDX) record that the index-definition
// builder reads, by position. Kept apart so that it can give way to the shared
// record layout of the dictionary.
#pragma once

#include <string>
#include <string_view>

namespace pb::index_dictionary {

inline constexpr int kRecordLength = 379;
inline constexpr int kFileNameWidth = 8;
inline constexpr int kSegmentEntries = 80;

// dictionaryFileName (1-8).
inline void SetFileName(std::string& record, std::string_view name) {
  record.resize(kRecordLength, ' ');
  std::string field(name.substr(0, kFileNameWidth));
  field.resize(kFileNameWidth, ' ');
  record.replace(0, kFileNameWidth, field);
}
inline std::string_view FileName(std::string_view record) {
  return record.substr(0, 8);
}
// dictionaryRecordLength (9-12), decimal text.
inline std::string_view RecordLength(std::string_view record) {
  return record.substr(8, 4);
}
// duplicatesFlag (13).
inline char DuplicatesFlag(std::string_view record) {
  return record.size() > 12 ? record[12] : ' ';
}
// keySegmentTable (40-359): entry i (0-based) of 4 characters.
inline std::string_view SegmentEntry(std::string_view record, int i) {
  return record.substr(39 + 4 * i, 4);
}

}  // namespace pb::index_dictionary
