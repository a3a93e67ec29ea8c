// The print-command sink: the command is started with posix_spawnp (no shell)
// with a pipe as its standard input and /dev/null as its output; every other
// file of the program stays closed to it. Writes go through the pipe without
// blocking; a write that cannot proceed within the timeout is a device
// timeout, a command that went away (EPIPE) a device fault. SIGPIPE is held
// back around each write so the program gets the error instead of the signal.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/file_descriptor.h"
#include "platform/printer/print_sink.h"
#include "platform/run_time_error.h"

extern char** environ;

namespace pb {
namespace {

// Holds SIGPIPE back while it lives and discards one raised meanwhile.
class HeldSigpipe {
 public:
  HeldSigpipe() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~HeldSigpipe() {
    const timespec zero{};
    while (sigtimedwait(&pipe_, nullptr, &zero) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }

 private:
  sigset_t pipe_;
  sigset_t old_;
};

class CommandSink : public PrintSink {
 public:
  CommandSink(pid_t pid, FileDescriptor fd, std::string program, int timeoutSeconds)
      : pid_(pid),
        fd_(std::move(fd)),
        program_(std::move(program)),
        timeoutMs_(timeoutSeconds * 1000) {}
  ~CommandSink() override {
    std::string ignored;
    if (pid_ > 0) Finish(ignored);
  }

  int Put(std::string_view bytes, std::string& detail) override {
    HeldSigpipe held;
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_.Get(), bytes.data(), bytes.size());
      if (n > 0) {
        bytes.remove_prefix(static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EAGAIN) {
        pollfd p{fd_.Get(), POLLOUT, 0};
        const int ready = ::poll(&p, 1, timeoutMs_);
        if (ready == 0) {
          timedOut_ = true;
          detail = program_ + ": not accepting output";
          return kDeviceTimeout;
        }
        continue;  // writable, or an error that the next write reports
      }
      detail = program_ + ": " + std::strerror(errno);
      return kDeviceFault;
    }
    timedOut_ = false;
    return 0;
  }

  // Ends the input and waits for the command. A command still stuck after a
  // timeout is stopped, as the job is lost anyway.
  int Finish(std::string& detail) override {
    fd_.Reset();
    if (timedOut_) ::kill(pid_, SIGTERM);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = 0;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return 0;
    detail =
        program_ + (WIFEXITED(status) ? ": ended with status " + std::to_string(WEXITSTATUS(status))
                                      : ": ended by signal " + std::to_string(WTERMSIG(status)));
    return kDeviceFault;
  }

 private:
  pid_t pid_;
  FileDescriptor fd_;  // the write end of the command's input
  std::string program_;
  int timeoutMs_;
  bool timedOut_ = false;
};

}  // namespace

std::unique_ptr<PrintSink> OpenCommandSink(const std::vector<std::string>& command,
                                           int timeoutSeconds, int& error, std::string& detail) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    error = kDeviceFault;
    detail = std::string("pipe: ") + std::strerror(errno);
    return nullptr;
  }
  FileDescriptor readEnd(fds[0]);
  FileDescriptor writeEnd(fds[1]);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, readEnd.Get(), STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  readEnd.Reset();
  if (spawned != 0) {
    error = kDeviceFault;
    detail = command[0] + ": " + std::strerror(spawned);
    return nullptr;
  }
  ::fcntl(writeEnd.Get(), F_SETFL, ::fcntl(writeEnd.Get(), F_GETFL) | O_NONBLOCK);
  return std::make_unique<CommandSink>(pid, std::move(writeEnd), command[0], timeoutSeconds);
}

}  // namespace pb
