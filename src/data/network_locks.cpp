// Lock and unlock through the run-time lock services.
#include "data/network_locks.h"

#include "frame/file_locks.h"
#include "frame/frame_constants.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {
// Locks and unlocks the file named in the current call. Both locking forms go through LockFile,
// which keeps the result in call.status and throws unless it is 0, so a normal return means status
// 0.
const std::string kLockName;  // no routine of the system sets it
}

void LockFileForReading(DataContext& data) {
  LockFile(data, true);
}

void LockFileForWriting(DataContext& data) {
  LockFile(data, false);
}

void LockFile(DataContext& data, bool lockMode) {
  FileManagerCall& call = data.call;
  call.status = 0;
  call.status = static_cast<int16_t>(AcquireFileLock(lockMode ? kTrue : kFalse, call.networkMode,
                                                     data.ctx.fileLocks, kLockName, call.fileName));
  if (call.status != 0) {
    throw RunTimeError(
        kLockFailed, call.fileName,
        FileContext{call.status, call.secondaryStatus, call.operation, call.fileName});
  }
}

void UnlockFile(DataContext& data) {
  // The release reads networkMode and fileName from the call again, so neither should change while
  // the lock is held.
  ReleaseFileLock(data.call.networkMode, data.ctx.fileLocks, data.call.fileName, kLockName);
}

}  // namespace pb
