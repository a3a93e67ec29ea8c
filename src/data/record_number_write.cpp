// The direct write of a keyed file's buffer by record number.
#include "data/record_number_write.h"

#include "data/data_file_table.h"
#include "platform/run_time_error.h"

namespace pb {

void WriteDataFileRecord(DataContext& data, DataFileId id, int32_t n) {
  KeyedFile& file = data.file(id);
  FileManagerCall& call = data.call;
  call.fileName = std::string(DataFileSpecFor(id).fileName);
  call.fileSlot = file.fileSlot;
  call.fileState = file.fileState;
  std::string record = file.buffer.bytes();
  call.record = &record;
  data.manager().WriteRecordNumber(call, n);
  call.record = nullptr;
  if (call.errorCode != 0) {
    FileContext context{call.status, call.secondaryStatus, kRewriteRecord, call.fileName};
    throw RunTimeError(call.errorCode, call.fileName, std::move(context));
  }
}

}  // namespace pb
