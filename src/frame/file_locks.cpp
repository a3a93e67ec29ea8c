// Lock files held with open-file-description locks for one operation each.
#include "frame/file_locks.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/files/data_path.h"
#include "platform/run_time_error.h"

namespace pb {

FileLocks::~FileLocks() {
  for (auto& [name, fd] : held_) close(fd);
}

int FileLocks::Acquire(bool forReading, const std::string& fileName) {
  int fd = -1;
  if (auto it = held_.find(fileName); it != held_.end()) {
    fd = it->second;
  } else {
    std::string path;
    try {
      path = ResolveInDirectory(dataPath_, fileName + ".LCK");
    } catch (const RunTimeError&) {
      return 1;
    }
    fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return 1;
  }
  if (!LockFile(fd, forReading ? LockKind::kShared : LockKind::kExclusive, wait)) {
    if (!held_.count(fileName)) close(fd);
    return 1;
  }
  held_[fileName] = fd;
  return 0;
}

void FileLocks::Release(const std::string& fileName) {
  auto it = held_.find(fileName);
  if (it == held_.end()) return;
  UnlockFile(it->second);
  close(it->second);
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
