// The file-manager call and the key helper.
#include "data/file_manager_call.h"

#include "platform/files/data_path.h"
#include "platform/run_time_error.h"

namespace pb {

// Runs one file-manager operation and turns a non-zero errorCode into an exception, so
// lastSearchKey changes only after a search without error. A non-zero status alone is not raised;
// the caller has to test it.
void CallFileManager(FileManager& manager, FileManagerCall& call, std::string& lastSearchKey) {
  manager.Call(call);
  if (call.errorCode != 0) {
    FileContext context{call.status, call.secondaryStatus, call.operation, call.fileName};
    throw RunTimeError(call.errorCode, call.fileName, std::move(context));
  }
  if (call.operation == kSearchNext) lastSearchKey = call.keyValue;
}

void UpperCaseKey(FileManagerCall& call) {
  call.keyValue = UpperAscii(call.keyValue);
}

}  // namespace pb
