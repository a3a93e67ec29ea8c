// Print sinks that write files: the printer file, a report file, and the job
// files of a spool directory.
//
// A regular file is written in blocks of kWriteBlock bytes, not one write(2)
// per print statement, yet a failure still belongs to the statement that
// causes it. The one failure a write to a regular file reports at once is a
// full disk (or quota); so the sink first sets the disk space aside for the
// bytes it holds (fallocate without changing the file's size, in steps of
// kReserveStep), and takes a statement into the block only when it fits in
// the space set aside. A statement that needs more space asks for it; when
// the disk cannot give it, what is held is written (into its space) and the
// statement is written at once by itself, so the full disk is raised by that
// statement, exactly as without blocks. A file system that cannot set space
// aside, and a device or pipe named as the printer file, get one write per
// statement. A write of the block that fails anyway (an I/O error) is raised
// by the statement at which the block was due, and the bytes not written
// stay held for the retry, which writes them first: nothing is lost or
// doubled. A statement whose Put fails never has its bytes taken.
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/files/data_file_mode.h"
#include "platform/files/file_descriptor.h"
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

constexpr size_t kWriteBlock = 64 * 1024;
constexpr off_t kReserveStep = 1024 * 1024;

class FileSink : public PrintSink {
 public:
  FileSink(FileDescriptor fd, std::string path, bool printer, bool soleWriter)
      : fd_(std::move(fd)), path_(std::move(path)), printer_(printer), soleWriter_(soleWriter) {
    struct stat st {};
    blocks_ = ::fstat(fd_.Get(), &st) == 0 && S_ISREG(st.st_mode);
  }
  ~FileSink() override {
    if (!fd_) return;
    std::string ignored;
    WriteHeld(ignored);
  }

  int Put(std::string_view bytes, std::string& detail) override {
    if (!held_.empty() && held_.size() + bytes.size() > kWriteBlock) {
      if (const int error = WriteHeld(detail); error != 0) return error;
    }
    if (blocks_ && static_cast<off_t>(bytes.size()) > reserved_) {
      if (const int error = WriteHeld(detail); error != 0) return error;
      Reserve(bytes.size());
    }
    if (!blocks_ || static_cast<off_t>(bytes.size()) > reserved_) return WriteAll(bytes, detail);
    held_.append(bytes);
    reserved_ -= static_cast<off_t>(bytes.size());
    return 0;
  }

  int Finish(std::string& detail) override {
    const int written = WriteHeld(detail);
    // Space set aside and not used is given back where no one else writes.
    if (written == 0 && soleWriter_ && reserved_ > 0) {
      if (const off_t end = ::lseek(fd_.Get(), 0, SEEK_CUR); end >= 0) ::ftruncate(fd_.Get(), end);
    }
    if (!fd_.Close() && errno != EINTR && written == 0) return Failure(errno, detail);
    return written;
  }

 protected:
  int Failure(int err, std::string& detail) const {
    detail = path_ + ": " + std::strerror(err);
    return printer_ ? PrinterErrorForErrno(err) : RunTimeNumberForErrno(err);
  }

  // Writes the held bytes; on failure keeps those not written.
  int WriteHeld(std::string& detail) {
    size_t done = 0;
    int error = 0;
    while (done < held_.size()) {
      const ssize_t n = ::write(fd_.Get(), held_.data() + done, held_.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = Failure(errno, detail);
        break;
      }
      done += static_cast<size_t>(n);
    }
    held_.erase(0, done);
    return error;
  }

  int WriteAll(std::string_view bytes, std::string& detail) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_.Get(), bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return Failure(errno, detail);
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
  }

  // Sets space aside after the end of the file for `needed` bytes and a step
  // more. A full disk leaves none; a file system that cannot do it ends the
  // writing in blocks.
  void Reserve(size_t needed) {
    struct stat st {};
    if (::fstat(fd_.Get(), &st) != 0) {
      blocks_ = false;
      return;
    }
    const off_t length = static_cast<off_t>(needed) + kReserveStep;
    if (::fallocate(fd_.Get(), FALLOC_FL_KEEP_SIZE, st.st_size, length) == 0) {
      reserved_ = length;
    } else if (errno == ENOSPC || errno == EDQUOT) {
      reserved_ = 0;
    } else {
      blocks_ = false;
    }
  }

  FileDescriptor fd_;  // closed once the job is finished
  std::string path_;
  bool printer_;
  bool soleWriter_;     // a report or spool file: no other process appends
  bool blocks_;         // written in blocks (a regular file that can set space aside)
  std::string held_;    // bytes taken and not yet written
  off_t reserved_ = 0;  // bytes that may still be taken into the space set aside
};

// A job file of a spool directory: written as LPT1-NNNNNN.TMP and renamed to
// LPT1-NNNNNN.PRN (never over an existing job) when it is complete.
class SpoolSink : public FileSink {
 public:
  SpoolSink(FileDescriptor fd, std::string directory, std::string tmpPath, long number)
      : FileSink(std::move(fd), std::move(tmpPath), true, true),
        directory_(std::move(directory)),
        number_(number) {}
  ~SpoolSink() override {
    if (!fd_) return;
    std::string ignored;
    WriteHeld(ignored);
    Deliver();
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
    fd_.Reset();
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
  const std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(directory.c_str()), ::closedir);
  while (dirent* e = d ? ::readdir(d.get()) : nullptr) {
    long n = 0;
    char suffix[8] = {};
    if (std::sscanf(e->d_name, "LPT1-%6ld.%3s", &n, suffix) == 2 && n > highest) highest = n;
  }
  return highest + 1;
}

// Opens path with flags (which hold O_CREAT); with a file mode, a new file is
// made with it, and an existing one is given it where this account may (the
// printer file is appended to by every operator's jobs).
FileDescriptor OpenOutputFile(const std::string& path, int flags,
                              const std::optional<DataFileMode>& fileMode) {
  if (!fileMode) return FileDescriptor(::open(path.c_str(), flags, 0666));
  FileDescriptor fd = CreateDataDirectoryFile(path, flags, *fileMode);
  if (fd) ApplyDataFileMode(fd.Get(), path, *fileMode);
  return fd;
}

}  // namespace

std::unique_ptr<PrintSink> OpenFileSink(const std::string& path, bool printer,
                                        const std::optional<DataFileMode>& fileMode, int& error,
                                        std::string& detail) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (printer ? O_APPEND : O_TRUNC);
  FileDescriptor fd = OpenOutputFile(path, flags, fileMode);
  if (!fd) {
    error = printer ? kDeviceFault : RunTimeNumberForErrno(errno);
    detail = path + ": " + std::strerror(errno);
    return nullptr;
  }
  // The printer file is appended to by every job; a report file is its
  // program's own.
  return std::make_unique<FileSink>(std::move(fd), path, printer, !printer);
}

std::unique_ptr<PrintSink> OpenSpoolSink(const std::string& directory,
                                         const std::optional<DataFileMode>& fileMode, int& error,
                                         std::string& detail) {
  std::string dir = directory;
  if (dir.back() != '/') dir += '/';
  for (long n = NextJobNumber(dir);; ++n) {
    const std::string tmp = JobPath(dir, n, ".TMP");
    FileDescriptor fd = OpenOutputFile(tmp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, fileMode);
    if (fd) return std::make_unique<SpoolSink>(std::move(fd), dir, tmp, n);
    if (errno != EEXIST) {
      error = kDeviceFault;
      detail = tmp + ": " + std::strerror(errno);
      return nullptr;
    }
  }
}

}  // namespace pb
