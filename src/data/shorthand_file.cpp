// The lead-in and the code look-up over PBSHAND.
#include "data/shorthand_file.h"

#include "data/data_file_table.h"
#include "data/records/shared_records.h"

namespace pb {

// Reads shorthand records through the shared call block and the PBSHAND buffer of the DataContext,
// so each read replaces the operation, key number, status and record left there by the one before.
void LoadShorthandMarker(DataContext& data) {
  data.call.operation = kReadFirst;
  data.call.keyNumber = 0;
  CallDataFile(data, DataFileId::kShorthand);
  if (data.call.status != kStatusDone) {
    data.shorthandLeadIn.reset();
    return;
  }
  data.shorthandLeadIn = data.buffer(DataFileId::kShorthand).View(shorthand::shorthandText)[0];
}

ShorthandLookup ShorthandFileLookup(DataContext& data) {
  // The function holds a reference to data, which must therefore outlive it.
  return [&data](std::string_view code) -> std::optional<std::string> {
    Record& record = data.buffer(DataFileId::kShorthand);
    record.Set(shorthand::shorthandCode, code);
    data.call.operation = kReadByKey;
    data.call.keyNumber = 0;
    CallDataFile(data, DataFileId::kShorthand);
    if (data.call.status != kStatusDone) return std::nullopt;
    return record.Get(shorthand::shorthandText);
  };
}

}  // namespace pb
