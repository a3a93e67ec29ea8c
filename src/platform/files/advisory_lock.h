// AdvisoryLock: a shared or exclusive lock on a whole file, held by one open
// file description (so closing another descriptor of the same file in the same
// process does not drop it), taken with a bounded wait.
//
// Used by the run-time lock services and by the file managers when the
// operator's profile says the data directory is shared.
#pragma once

#include <chrono>

namespace pb {

enum class LockKind { kShared, kExclusive };

// Takes the lock on the open descriptor fd, retrying until `wait` has passed.
// Returns true when the lock is held.
bool LockFile(int fd, LockKind kind, std::chrono::milliseconds wait);

// Releases a lock taken by LockFile on fd.
void UnlockFile(int fd);

// The default bounded wait for a lock held by another operator.
inline constexpr std::chrono::milliseconds kDefaultLockWait{5000};

}  // namespace pb
