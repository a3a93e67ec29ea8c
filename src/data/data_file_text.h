// Keyed data files to and from text: the loader and dumper behind the data
// tool pbdata and the demo data directory that pbsuite builds.
//
// Text forms of a file's records, one record per line:
// - named (the default for a file with a record layout): each line is the
//   named-field form of record_text.h (`clientCode=A001 name="..."`), which
//   may start with '@'; a line `deleted` stands for a deleted record (all
//   zero bytes);
// - escaped: each line is the record's bytes in the escaped form of
//   escaped_record_text.h; a line starting with '@' is a named-field line and
//   `deleted` a deleted record here too;
// - raw: the records' bytes one after the other, no lines.
// In both line forms empty lines and lines starting with '#' are skipped.
//
// Dumping in record order writes every record of the data part, deleted ones
// included, so loading the dump into a newly created file gives back the same
// bytes; dumping by a key writes the records in that key's order.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/record_layout.h"

namespace pb {

enum class RecordTextForm { kNamed, kEscaped, kRaw };

inline constexpr std::string_view kDeletedRecordLine = "deleted";

// The records of `text` for a file of `recordLength` bytes; `layout` may be
// null (no named lines then). False with every line that cannot be read, its
// number and the reason, in `why`. `lines`, when given, receives the text line
// of each record (for raw text its record number).
bool RecordsFromText(const RecordLayout* layout, int recordLength, std::string_view text,
                     RecordTextForm form, std::vector<std::string>& records, std::string& why,
                     std::vector<int>* lines = nullptr);

// One record as a line (without the line end) or, for kRaw, as its bytes.
std::string RecordToText(const RecordLayout* layout, std::string_view record, RecordTextForm form);

// The layout for a file's named form, or null when it has none.
const RecordLayout* LayoutForText(const std::string& fileName);

// Makes CVIDX in `dir` from the readable dictionary text (dictionary_text.h).
bool CreateDictionary(const std::string& dir, std::string_view dictionaryText, size_t& added,
                      std::string& why);

// Creates (or empties) the keyed file `name` from its CVIDX entry.
bool CreateDataFile(const std::string& dir, const std::string& name, std::string& why);

// Adds the records of `text` to the file, all or none: every line that cannot
// be read or whose unique key repeats (another line's or a record's in the
// file) is named in `why`, and then nothing is written.
bool LoadDataFile(const std::string& dir, const std::string& name, std::string_view text,
                  RecordTextForm form, size_t& added, std::string& why);

// Writes the file's records: key < 0 in record order (deleted ones included),
// else in the order of that key.
bool DumpDataFile(const std::string& dir, const std::string& name, int key, RecordTextForm form,
                  std::ostream& out, std::string& why);

// A whole data directory: CVIDX from the dictionary text, then each named
// file created and loaded from its named-field text.
struct DataFileText {
  std::string name;  // data-file name, e.g. "CLIENT"
  std::string text;
};
bool BuildDataDirectory(const std::string& dir, std::string_view dictionaryText,
                        const std::vector<DataFileText>& files, std::string& why);

}  // namespace pb
