// Open, close, read and write of a plain file of fixed-length records.
#include "utilities/fixed_record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "frame/program_context.h"
#include "frame/screen_services.h"
#include "platform/files/data_file_mode.h"
#include "platform/files/data_path.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {

[[noreturn]] void RaiseErrno(int err, const std::string& path) {
  throw RunTimeError(RunTimeNumberForErrno(err), path);
}

}  // namespace

FixedRecordFile::~FixedRecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

void FixedRecordFile::Open(ProgramContext& ctx, const std::string& path, int length, Mode mode) {
  if (length <= 0) throw RunTimeError(kBadFileMode, path);
  path_ = ResolvePath(path);
  ctx.workNumber = 1;
  ReserveFileNumber(ctx);
  fileNumber_ = ctx.workNumber;
  fd_ = mode == Mode::kCreateEmpty
            ? CreateDataDirectoryFile(path_, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC,
                                      ctx.env.dataFileMode)
                  .Release()
            : ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd_ < 0) {
    const int err = errno;
    ctx.block.fileNumberInUse[fileNumber_] = 0;
    fileNumber_ = 0;
    RaiseErrno(err, path_);
  }
  length_ = length;
  FixedRecordFile* const self = this;
  ctx.openFiles.Add(fileNumber_, [self] {
    if (self->fd_ >= 0) ::close(self->fd_);
    self->fd_ = -1;
    self->fileNumber_ = 0;
  });
}

void FixedRecordFile::Close(ProgramContext& ctx) {
  if (fd_ < 0) return;
  const int16_t number = fileNumber_;
  ::close(fd_);
  fd_ = -1;
  fileNumber_ = 0;
  ctx.openFiles.Remove(number);
  if (number > 0 && number < kFileNumberCount) ctx.block.fileNumberInUse[number] = 0;
}

int64_t FixedRecordFile::sizeInBytes() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) RaiseErrno(errno, path_);
  return st.st_size;
}

int32_t FixedRecordFile::wholeRecords() const {
  return static_cast<int32_t>(sizeInBytes() / length_);
}

std::string FixedRecordFile::Read(int32_t n) const {
  if (n < 1) throw RunTimeError(kBadRecordNumber, path_);
  std::string record(static_cast<size_t>(length_), '\0');
  const off_t at = static_cast<off_t>(n - 1) * length_;
  size_t done = 0;
  while (done < record.size()) {
    const ssize_t got =
        ::pread(fd_, record.data() + done, record.size() - done, at + static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      RaiseErrno(errno, path_);
    }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return record;
}

void FixedRecordFile::Write(int32_t n, const std::string& record) {
  if (n < 1) throw RunTimeError(kBadRecordNumber, path_);
  std::string bytes = record;
  bytes.resize(static_cast<size_t>(length_), ' ');
  const off_t at = static_cast<off_t>(n - 1) * length_;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        ::pwrite(fd_, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      RaiseErrno(errno, path_);
    }
    done += static_cast<size_t>(put);
  }
}

}  // namespace pb
