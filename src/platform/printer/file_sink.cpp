// Print sinks that write files: the printer file, a report file, and the job
// files of a spool directory. Each write goes straight to the file with
// write(2), so a failure belongs to the statement that caused it.
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/printer/print_sink.h"
#include "platform/run_time_error.h"

namespace pb {
namespace {

int PrinterErrorForErrno(int err) {
  return err == ENOSPC || err == EDQUOT ? kOutOfPaper : kDeviceFault;
}

std::string JobPath(const std::string& directory, long number, const char* suffix) {
  char name[32];
  std::snprintf(name, sizeof name, "LPT1-%06ld%s", number, suffix);
  return directory + name;
}

class FileSink : public PrintSink {
 public:
  FileSink(int fd, std::string path, bool printer)
      : fd_(fd), path_(std::move(path)), printer_(printer) {}
  ~FileSink() override {
    if (fd_ >= 0) ::close(fd_);
  }

  int Put(std::string_view bytes, std::string& detail) override {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return Failure(errno, detail);
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
  }

  int Finish(std::string& detail) override {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) return Failure(errno, detail);
    return 0;
  }

 protected:
  int Failure(int err, std::string& detail) const {
    detail = path_ + ": " + std::strerror(err);
    return printer_ ? PrinterErrorForErrno(err) : RunTimeNumberForErrno(err);
  }

  int fd_;
  std::string path_;
  bool printer_;
};

// A job file of a spool directory: written as LPT1-NNNNNN.TMP and renamed to
// LPT1-NNNNNN.PRN (never over an existing job) when it is complete.
class SpoolSink : public FileSink {
 public:
  SpoolSink(int fd, std::string directory, std::string tmpPath, long number)
      : FileSink(fd, std::move(tmpPath), true), directory_(std::move(directory)), number_(number) {}
  ~SpoolSink() override {
    if (fd_ >= 0) Deliver();
  }

  int Finish(std::string& detail) override {
    const int closed = FileSink::Finish(detail);
    const int delivered = Deliver();
    if (delivered != 0 && closed == 0) return Failure(delivered, detail);
    return closed;
  }

 private:
  // Returns 0 or the errno of the failed rename.
  int Deliver() {
    if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    }
    for (long n = number_;; ++n) {
      const std::string target = JobPath(directory_, n, ".PRN");
      if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
      }
      if (errno != EEXIST) return errno;
    }
  }

  std::string directory_;
  long number_;
};

// One more than the highest job number among LPT1-NNNNNN.PRN and .TMP.
long NextJobNumber(const std::string& directory) {
  long highest = 0;
  if (DIR* d = ::opendir(directory.c_str())) {
    while (dirent* e = ::readdir(d)) {
      long n = 0;
      char suffix[8] = {};
      if (std::sscanf(e->d_name, "LPT1-%6ld.%3s", &n, suffix) == 2 && n > highest) highest = n;
    }
    ::closedir(d);
  }
  return highest + 1;
}

}  // namespace

std::unique_ptr<PrintSink> OpenFileSink(const std::string& path, bool printer, int& error,
                                        std::string& detail) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (printer ? O_APPEND : O_TRUNC);
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    error = printer ? kDeviceFault : RunTimeNumberForErrno(errno);
    detail = path + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<FileSink>(fd, path, printer);
}

std::unique_ptr<PrintSink> OpenSpoolSink(const std::string& directory, int& error,
                                         std::string& detail) {
  std::string dir = directory;
  if (dir.back() != '/') dir += '/';
  for (long n = NextJobNumber(dir);; ++n) {
    const std::string tmp = JobPath(dir, n, ".TMP");
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return std::make_unique<SpoolSink>(fd, dir, tmp, n);
    if (errno != EEXIST) {
      error = kDeviceFault;
      detail = tmp + ": " + std::strerror(errno);
      return nullptr;
    }
  }
}

}  // namespace pb
