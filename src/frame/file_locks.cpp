// Lock files held with open-file-description locks for one operation each.
#include "frame/file_locks.h"

#include <fcntl.h>

#include "platform/files/data_path.h"
#include "platform/run_time_error.h"

namespace pb {

int FileLocks::Acquire(bool forReading, const std::string& fileName) {
  FileDescriptor opened;
  auto it = held_.find(fileName);
  if (it == held_.end()) {
    std::string path;
    try {
      path = ResolveInDirectory(dataPath_, fileName + ".LCK");
    } catch (const RunTimeError&) {
      return 1;
    }
    opened = CreateDataDirectoryFile(path, O_RDWR | O_CREAT | O_CLOEXEC, fileMode_);
    if (!opened) return 1;
  }
  const int fd = it != held_.end() ? it->second.Get() : opened.Get();
  if (!LockFile(fd, forReading ? LockKind::kShared : LockKind::kExclusive, wait)) return 1;
  if (opened) held_[fileName] = std::move(opened);
  return 0;
}

void FileLocks::Release(const std::string& fileName) {
  auto it = held_.find(fileName);
  if (it == held_.end()) return;
  UnlockFile(it->second.Get());
  held_.erase(it);
}

int AcquireFileLock(int readFlag, int networkMode, FileLocks& networkContext,
                    const std::string& /*lockName*/, const std::string& fileName) {
  if (networkMode != 1) return 0;
  return networkContext.Acquire(readFlag != 0, fileName);
}

void ReleaseFileLock(int networkMode, FileLocks& networkContext, const std::string& fileName,
                     const std::string& /*lockName*/) {
  if (networkMode != 1) return;
  networkContext.Release(fileName);
}

}  // namespace pb
