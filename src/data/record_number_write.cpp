// The write by record number through the file's own state words.
#include "data/record_number_write.h"

#include "data/data_file_table.h"
#include "platform/run_time_error.h"

namespace pb {

void WriteDataFileRecord(DataContext& data, DataFileId id, int32_t n) {
  const DataFileSpec& entry = DataFileSpecFor(id);
  FileManagerCall& call = data.call;
  if (IsModuleMissing(data, entry.module)) {
    call.status = kStatusDone;
    return;
  }
  KeyedFile& file = data.file(id);
  std::string record = file.buffer.bytes();
  call.fileName = std::string(entry.fileName);
  call.fileSlot = file.fileSlot;
  call.fileState = file.fileState;
  call.record = &record;
  data.manager().WriteRecordNumber(call, n);
  call.record = nullptr;
  if (call.errorCode != 0) {
    FileContext context{call.status, call.secondaryStatus, call.operation, call.fileName};
    throw RunTimeError(call.errorCode, call.fileName, std::move(context));
  }
}

}  // namespace pb
