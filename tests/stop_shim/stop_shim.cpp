// A preloaded library for tests that stop a program with SIGKILL at an exact
// point: PB_STOP_AT="PROGRAM:CALL:TEXT:N" kills the program PROGRAM (its
// executable's name) when it is about to make the N-th call CALL ("write",
// for write and pwrite, or "rename") on a path that contains TEXT. The call
// is not made. Without PB_STOP_AT, or in other programs, every call passes.
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

struct StopPoint {
  bool parsed = false;
  bool active = false;
  char call[16] = {};
  char text[256] = {};
  long n = 0;
  long seen = 0;
};

StopPoint& Point() {
  static StopPoint point;
  if (point.parsed) return point;
  point.parsed = true;
  const char* setting = getenv("PB_STOP_AT");
  if (setting == nullptr) return point;
  char program[64] = {};
  if (sscanf(setting, "%63[^:]:%15[^:]:%255[^:]:%ld", program, point.call, point.text, &point.n) !=
      4) {
    return point;
  }
  point.active = strcmp(program, program_invocation_short_name) == 0;
  return point;
}

void StopAt(const char* call, const char* path) {
  StopPoint& p = Point();
  if (!p.active || strcmp(p.call, call) != 0 || path == nullptr ||
      strstr(path, p.text) == nullptr) {
    return;
  }
  if (++p.seen == p.n) kill(getpid(), SIGKILL);
}

void StopAtDescriptor(int fd) {
  StopPoint& p = Point();
  if (!p.active || strcmp(p.call, "write") != 0) return;
  const int saved = errno;
  char link[64];
  char path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t got = readlink(link, path, sizeof path - 1);
  errno = saved;
  if (got <= 0) return;
  path[got] = '\0';
  StopAt("write", path);
}

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int rename(const char* from, const char* to) {
  static auto next = Next<int (*)(const char*, const char*)>("rename");
  StopAt("rename", from);
  StopAt("rename", to);
  return next(from, to);
}

ssize_t write(int fd, const void* data, size_t size) {
  static auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
  StopAtDescriptor(fd);
  return next(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t at) {
  static auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  StopAtDescriptor(fd);
  return next(fd, data, size, at);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off_t at) {
  static auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
  StopAtDescriptor(fd);
  return next(fd, data, size, at);
}

}  // extern "C"
