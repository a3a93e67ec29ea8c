// Parsing of the dictionary text.
#include "data/dictionary_text.h"

#include <cstdio>
#include <sstream>

#include "data/index_dictionary_fields.h"

namespace pb {

namespace {

// Right-aligned in four characters: 128 gives " 128". Callers must stay within 9999, as a fifth
// digit would shift everything after it in the record.
std::string Number4(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%4d", v);
  return buf;
}

}  // namespace

bool DictionaryRecordsFromText(const std::string& text, std::vector<std::string>& records,
                               std::string& why) {
  namespace d = index_dictionary;
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    // A comment may start anywhere in the line; what is left may be empty and is then skipped,
    // though still counted.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string name, dup;
    int length = 0;
    if (!(words >> name)) continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    // The name is limited to 8 characters because the record length follows at offset 8.
    if (!(words >> length >> dup) || length <= 0 || length > 9999 || (dup != "Y" && dup != "N") ||
        name.size() > 8) {
      why = where + "expected NAME LENGTH Y|N KEY...";
      return false;
    }
    std::string record(d::kRecordLength, ' ');
    d::SetFileName(record, name);
    record.replace(8, 4, Number4(length));
    record[12] = dup[0];
    std::vector<int> table;
    std::string key;
    while (words >> key) {
      std::vector<int> segments;
      std::istringstream parts(key);
      std::string part;
      while (std::getline(parts, part, '+')) {
        int position = 0, width = 0;
        // Positions count from 1, so a segment ends at position + width - 1: with length 128,
        // 121:8 just fits and 122:8 is refused.
        if (std::sscanf(part.c_str(), "%d:%d", &position, &width) != 2 || position < 1 ||
            width < 1 || position + width - 1 > length) {
          why = where + "bad segment \"" + part + "\"";
          return false;
        }
        segments.push_back(position);
        segments.push_back(width);
      }
      // Each key is stored as its segment count followed by position and width pairs: 1:8+20:4
      // becomes 2, 1, 8, 20, 4.
      table.push_back(static_cast<int>(segments.size() / 2));
      table.insert(table.end(), segments.begin(), segments.end());
    }
    // The limit counts table entries, not segments, so that example uses five. It must hold before
    // the entries are written at fixed offsets below.
    if (table.empty() || table.size() > static_cast<size_t>(d::kSegmentEntries)) {
      why = where + (table.empty() ? "no key" : "too many segments");
      return false;
    }
    for (size_t i = 0; i < table.size(); ++i) record.replace(39 + 4 * i, 4, Number4(table[i]));
    records.push_back(record);
  }
  return true;
}

std::string DictionaryOfDictionary() {
  std::string record(index_dictionary::kRecordLength, ' ');
  index_dictionary::SetFileName(record, "CVIDX");
  record.replace(8, 4, Number4(index_dictionary::kRecordLength));
  record[12] = 'N';
  // One key of one segment, at position 1 and 8 wide, which is the file name.
  record.replace(39, 12, Number4(1) + Number4(1) + Number4(8));
  return record;
}

}  // namespace pb
