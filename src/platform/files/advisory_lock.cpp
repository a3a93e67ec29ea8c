// Open-file-description locks (F_OFD_SETLK), polled with a short sleep until
// the bounded wait runs out.
#include "platform/files/advisory_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace pb {

namespace {
// Makes one attempt that never blocks; LockFile repeats it with growing pauses, and errno carries
// the reason for a refusal between the two.
bool TryLock(int fd, short type) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  // Length 0 reaches to the end of the file, however far it grows.
  fl.l_len = 0;
  return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}
}  // namespace

bool LockFile(int fd, LockKind kind, std::chrono::milliseconds wait) {
  const short type = kind == LockKind::kShared ? F_RDLCK : F_WRLCK;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  auto pause = std::chrono::microseconds(200);
  for (;;) {
    if (TryLock(fd, type)) return true;
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) return false;
    // Checked after an attempt, so a wait of 0 still tries once.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
    // Doubles from 200 microseconds and stops at 25.6 milliseconds.
    if (pause < std::chrono::milliseconds(20)) pause *= 2;
  }
}

void UnlockFile(int fd) {
  struct flock fl {};
  fl.l_type = F_UNLCK;
  fl.l_whence = SEEK_SET;
  fcntl(fd, F_OFD_SETLK, &fl);
}

}  // namespace pb
