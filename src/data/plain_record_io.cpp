// Plain record files by number, under file numbers of the hand-over block.
#include "data/plain_record_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "data/network_locks.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "platform/files/data_file_mode.h"
#include "platform/files/data_path.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {

[[noreturn]] void Fail(const FileManagerCall& call, int err) {
  throw RunTimeError(RunTimeNumberForErrno(err), call.fileName,
                     FileContext{call.status, call.secondaryStatus, call.operation, call.fileName});
}

}  // namespace

PlainOperation::PlainOperation(DataContext& d, PlainFile& f)
    : data(d), call(d.call), file(f), buffer(f.buffer.bytes()), length(f.requestedLength) {
  call.fileName = file.fileName;
  ResolveFileName(call.fileName, data.ctx.profile.operatorCode);
  if (call.fileState > 0) buffer.resize(static_cast<size_t>(length), ' ');
}

PlainOperation::~PlainOperation() {
  UnlockFile(data);
}

std::string PlainOperation::Path() const {
  return ResolveInDirectory(data.ctx.block.dataPath, call.fileName);
}

int PlainOperation::Fd() const {
  auto it = data.plainFiles.find(call.fileState);
  if (it == data.plainFiles.end()) {
    throw RunTimeError(
        kBadFileNumber, call.fileName,
        FileContext{call.status, call.secondaryStatus, call.operation, call.fileName});
  }
  return it->second;
}

int64_t PlainOperation::OpenFile() {
  ProgramContext& ctx = data.ctx;
  ctx.workNumber = 1;
  ReserveFileNumber(ctx);
  const int16_t number = ctx.workNumber;
  const int fd =
      CreateDataDirectoryFile(Path(), O_RDWR | O_CREAT | O_CLOEXEC, ctx.env.dataFileMode).Release();
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    const int err = errno;
    if (fd >= 0) ::close(fd);
    ctx.block.fileNumberInUse[number] = 0;
    Fail(call, err);
  }
  data.plainFiles[number] = fd;
  ctx.openFiles.Add(number, [&plain = data.plainFiles, number] {
    if (auto it = plain.find(number); it != plain.end()) {
      ::close(it->second);
      plain.erase(it);
    }
  });
  call.fileState = number;
  return st.st_size;
}

void PlainOperation::CloseFile() {
  const int16_t number = call.fileState;
  if (auto it = data.plainFiles.find(number); it != data.plainFiles.end()) {
    ::close(it->second);
    data.plainFiles.erase(it);
  }
  data.ctx.openFiles.Remove(number);
  if (number > 0 && number < kFileNumberCount) data.ctx.block.fileNumberInUse[number] = 0;
  call.fileState = 0;
}

void PlainOperation::DeleteFile() {
  if (::unlink(Path().c_str()) != 0 && errno != ENOENT) Fail(call, errno);
}

bool PlainOperation::IsMarkedInUse() const {
  return call.fileState > 0 && call.fileState < kFileNumberCount &&
         data.ctx.block.fileNumberInUse[call.fileState] != 0;
}

void PlainOperation::CountRecords() {
  struct stat st {};
  if (::fstat(Fd(), &st) != 0) Fail(call, errno);
  recordTotal = static_cast<int32_t>(st.st_size / length);
}

bool PlainOperation::ReadRaw(int32_t n, std::string& out) {
  if (n < 1) return false;
  out.assign(static_cast<size_t>(length), '\0');
  const off_t at = static_cast<off_t>(n - 1) * length;
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t got = ::pread(Fd(), out.data() + done, out.size() - done, at + done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail(call, errno);
    if (got == 0) return false;  // beyond the last whole record
    done += static_cast<size_t>(got);
  }
  return true;
}

void PlainOperation::GetRecord() {
  if (call.status != kStatusDone) return;
  std::string record;
  if (!ReadRaw(call.recordCount, record)) {
    call.status = kStatusEndOrNotFound;
    return;
  }
  buffer = record;
  file.recordCopy = record;
}

void PlainOperation::PutRecord() {
  buffer.resize(static_cast<size_t>(length), ' ');
  const off_t at = static_cast<off_t>(call.recordCount - 1) * length;
  size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t put = ::pwrite(Fd(), buffer.data() + done, buffer.size() - done, at + done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) Fail(call, errno);
    done += static_cast<size_t>(put);
  }
  file.recordCopy = buffer;
}

void PlainOperation::RecheckRecord(int32_t n) {
  call.status = kStatusDone;
  if (call.networkMode == 0) return;
  std::string now;
  if (!ReadRaw(n, now)) now.clear();
  if (now != file.recordCopy) {
    call.status = kStatusRecordChanged;
    if (!now.empty()) {
      buffer = now;
      file.recordCopy = now;
    }
  }
}

void PlainOperation::Finish(bool layOut) {
  if (layOut) {
    file.buffer = Record(file.buffer.layout(), buffer);
  } else {
    file.buffer.Assign(buffer);
  }
}

}  // namespace pb
