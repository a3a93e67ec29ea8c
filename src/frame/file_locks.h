// The run-time lock services: AcquireFileLock and ReleaseFileLock.
//
// On a network (networkMode 1) a file is locked for the duration of one
// operation through a lock file beside it in the data directory
// (fileName + ".LCK"), shared before reads and exclusive before anything
// else, with a bounded wait for a lock another operator holds. A lock file
// is made with the data directory's file mode, so that operators on other
// login accounts in the data directory's group can lock it too. Locking a
// separate file works whether or not the data file exists yet and whatever
// mode it was opened in. With networkMode 0 both services do nothing and the
// status is 0. FileLocks is the network context that keeps the lock files
// open between acquire and release.
#pragma once

#include <chrono>
#include <map>
#include <string>

#include "platform/files/advisory_lock.h"
#include "platform/files/data_file_mode.h"
#include "platform/files/file_descriptor.h"

namespace pb {

class FileLocks {
 public:
  FileLocks(const std::string& dataPath, const DataFileMode& fileMode)
      : dataPath_(dataPath), fileMode_(fileMode) {}
  FileLocks(const FileLocks&) = delete;
  FileLocks& operator=(const FileLocks&) = delete;

  std::chrono::milliseconds wait = kDefaultLockWait;

  // Status 0: the lock is held. 1: refused within the wait or the lock file
  // could not be opened.
  int Acquire(bool forReading, const std::string& fileName);
  void Release(const std::string& fileName);
  bool Holds(const std::string& fileName) const { return held_.count(fileName) != 0; }

 private:
  const std::string& dataPath_;
  const DataFileMode& fileMode_;
  std::map<std::string, FileDescriptor> held_;  // file name -> its lock file
};

// readFlag is TRUE before reads and FALSE before any other operation. The
// lock name is passed through; no routine of the system sets it.
int AcquireFileLock(int readFlag, int networkMode, FileLocks& networkContext,
                    const std::string& lockName, const std::string& fileName);

void ReleaseFileLock(int networkMode, FileLocks& networkContext, const std::string& fileName,
                     const std::string& lockName);

}  // namespace pb
