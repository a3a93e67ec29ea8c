// Index definitions from the dictionary.
#include "data/index_definition.h"

#include <cmath>
#include <cstdlib>

#include "data/data_file_table.h"
#include "data/dictionary_text.h"
#include "data/file_manager_call.h"
#include "data/index_dictionary_fields.h"
#include "data/records/shared_records.h"
#include "platform/files/data_path.h"
#include "platform/files/whole_file.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {

// A dictionary number: decimal text rounded to an integer, blank reads 0.
int Number(std::string_view text) {
  std::string s(text);
  return static_cast<int>(std::lround(std::strtod(s.c_str(), nullptr)));
}

}  // namespace

bool IndexDefinitionFromEntry(const std::string& entry, IndexDefinitionBlock& out) {
  namespace d = index_dictionary;
  std::string record = entry;
  record.resize(d::kRecordLength, ' ');
  IndexDefinitionBlock b{};
  b[49] = 176;
  b[50] = 1;
  b[253] = 2;
  b[254] = 253;
  const int length = Number(d::RecordLength(record));
  b[51] = static_cast<uint8_t>(length & 0xff);
  b[52] = static_cast<uint8_t>((length >> 8) & 0xff);
  b[53] = d::DuplicatesFlag(record) == 'Y' ? 0 : 1;
  int at = 54;  // 0-based offset of position 55
  int entry_i = 0;
  int keys = 0;
  int largest = 0;
  while (entry_i < d::kSegmentEntries) {
    const int n = Number(d::SegmentEntry(record, entry_i++));
    if (n <= 0) break;
    if (at + 1 + 3 * n > 253 || entry_i + 2 * n > d::kSegmentEntries) break;
    ++keys;
    b[at++] = static_cast<uint8_t>(n);
    int keyLength = 0;
    for (int s = 0; s < n; ++s) {
      const int position = Number(d::SegmentEntry(record, entry_i++));
      const int segLength = Number(d::SegmentEntry(record, entry_i++));
      b[at++] = static_cast<uint8_t>(position & 0xff);
      b[at++] = static_cast<uint8_t>((position >> 8) & 0xff);
      b[at++] = static_cast<uint8_t>(segLength);
      keyLength += segLength;
    }
    if (keyLength > largest) largest = keyLength;
  }
  if (keys == 0 || largest == 0) return false;
  ++largest;
  b[5] = static_cast<uint8_t>(largest & 0xff);
  b[6] = static_cast<uint8_t>((largest >> 8) & 0xff);
  out = b;
  return true;
}

void BuildIndexDefinition(FileManager& manager, FileManagerCall& dictionary,
                          const std::string& fileName, IndexDefinitionBlock& area) {
  std::string localBuffer;
  if (!dictionary.record) dictionary.record = &localBuffer;
  index_dictionary::SetFileName(*dictionary.record, fileName);
  dictionary.operation = kReadByKey;
  dictionary.keyNumber = 0;
  std::string lastSearchKey;
  CallFileManager(manager, dictionary, lastSearchKey);
  const std::string entry = *dictionary.record;
  if (dictionary.record == &localBuffer) dictionary.record = nullptr;
  IndexDefinitionBlock block{};
  if (dictionary.status != 0 || !IndexDefinitionFromEntry(entry, block)) {
    throw RunTimeError(kIndexDefinitionMissing, fileName,
                       FileContext{dictionary.status, dictionary.secondaryStatus,
                                   dictionary.operation, dictionary.fileName});
  }
  area = block;
}

void BuildIndexDefinition(DataContext& data, const std::string& fileName) {
  FileManagerCall& call = data.call;
  Record& entry = data.buffer(DataFileId::kIndexDictionary);
  entry.Set(index_dictionary::dictionaryFileName, fileName);
  call.operation = kReadByKey;
  call.keyNumber = 0;
  CallDataFile(data, DataFileId::kIndexDictionary);
  IndexDefinitionBlock block{};
  if (call.status != 0 || !IndexDefinitionFromEntry(entry.bytes(), block)) {
    throw RunTimeError(
        kIndexDefinitionMissing, fileName,
        FileContext{call.status, call.secondaryStatus, call.operation, call.fileName});
  }
  data.ctx.block.indexDefinition = block;
}

bool LookUpIndexDefinition(const std::string& dataPath, const std::string& fileName,
                           IndexDefinitionBlock& block) {
  // The dictionary's own definition is known here, so CVIDX can always be
  // checked and rebuilt, whatever became of its index part.
  if (UpperAscii(fileName) == "CVIDX") {
    return IndexDefinitionFromEntry(DictionaryOfDictionary(), block);
  }
  // The entry is read from the dictionary's data part, which is the truth:
  // no index part is needed, and the dictionary is not opened a second time
  // in a process that has it open already (the index engine's locks would
  // not survive that).
  const std::optional<std::string> bytes = ReadWholeFile(ResolveInDirectory(dataPath, "CVIDX.DAT"));
  if (!bytes) return false;
  namespace d = index_dictionary;
  const auto find = [&](const std::string& name) {
    std::string wanted;
    d::SetFileName(wanted, name);
    const std::string_view key = d::FileName(wanted);
    const std::string_view all = *bytes;
    for (size_t at = 0; at + d::kRecordLength <= all.size(); at += d::kRecordLength) {
      const std::string_view entry = all.substr(at, d::kRecordLength);
      if (d::FileName(entry) == key) return IndexDefinitionFromEntry(std::string(entry), block);
    }
    return false;
  };
  // An operator's own file (PBLOGADM) is listed with '?' in place of the code.
  return find(fileName) ||
         (fileName.size() > 3 && find(fileName.substr(0, fileName.size() - 3) + "?"));
}

}  // namespace pb
