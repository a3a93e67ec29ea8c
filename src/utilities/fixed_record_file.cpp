// Open, close, read and write of a plain file of fixed-length records.
#include "utilities/fixed_record_file.h"

#include <cerrno>

#include "frame/program_context.h"
#include "frame/screen_services.h"
#include "platform/files/data_path.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {

// The error carries the run-time number that belongs to the errno, and the path as its context.
[[noreturn]] void RaiseErrno(int err, const std::string& path) {
  throw RunTimeError(RunTimeNumberForErrno(err), path);
}

}  // namespace

void FixedRecordFile::Open(ProgramContext& ctx, const std::string& path, int length, Mode mode) {
  if (length <= 0) throw RunTimeError(kBadFileMode, path);
  // The resolved path is stored before the open, so later errors name the file actually used.
  path_ = ResolvePath(path);
  // The search for a free number starts at 1, and the number found comes back in workNumber.
  ctx.workNumber = 1;
  ReserveFileNumber(ctx);
  fileNumber_ = ctx.workNumber;
  const bool create = mode == Mode::kCreateEmpty;
  if (const int err = file_.Open(path_, length, create, create, ctx.env.dataFileMode)) {
    // The file is not yet listed in openFiles and Close does nothing for an unopened file, so the
    // number must be given back here.
    ctx.block.fileNumberInUse[fileNumber_] = 0;
    fileNumber_ = 0;
    RaiseErrno(err, path_);
  }
  FixedRecordFile* const self = this;
  // The list entry holds a bare pointer to this object, so the object must outlive the entry;
  // Close removes it.
  ctx.openFiles.Add(fileNumber_, [self] {
    self->file_.Close();
    self->fileNumber_ = 0;
  });
}

void FixedRecordFile::Close(ProgramContext& ctx) {
  if (!file_.IsOpen()) return;
  // The number is copied first, because fileNumber_ is zeroed before the list entry and the in-use
  // mark are cleared.
  const int16_t number = fileNumber_;
  file_.Close();
  fileNumber_ = 0;
  ctx.openFiles.Remove(number);
  if (number > 0 && number < kFileNumberCount) ctx.block.fileNumberInUse[number] = 0;
}

int64_t FixedRecordFile::sizeInBytes() const {
  int64_t bytes = 0;
  if (const int err = file_.SizeInBytes(bytes)) RaiseErrno(err, path_);
  return bytes;
}

int32_t FixedRecordFile::wholeRecords() const {
  // With length 100, a file of 1050 bytes has 10 whole records; the tail of 50 bytes is not
  // counted.
  return static_cast<int32_t>(sizeInBytes() / file_.length());
}

std::string FixedRecordFile::Read(int32_t n) const {
  if (n < 1) throw RunTimeError(kBadRecordNumber, path_);
  std::string record;
  bool whole = false;
  // A short or missing record is not an error here, so whole is not looked at and the padded text
  // is returned.
  if (const int err = file_.Read(n, record, whole)) RaiseErrno(err, path_);
  return record;
}

void FixedRecordFile::Write(int32_t n, const std::string& record) {
  if (n < 1) throw RunTimeError(kBadRecordNumber, path_);
  if (const int err = file_.Write(n, record)) RaiseErrno(err, path_);
}

void FixedRecordFile::ReadRecords(int32_t n, int32_t count, std::string& out) const {
  if (n < 1) throw RunTimeError(kBadRecordNumber, path_);
  if (const int err = file_.ReadRecords(n, count, out)) RaiseErrno(err, path_);
}

void FixedRecordFile::WriteRecords(int32_t n, const char* data, size_t count) {
  if (n < 1) throw RunTimeError(kBadRecordNumber, path_);
  if (const int err = file_.WriteRecords(n, data, count)) RaiseErrno(err, path_);
}

}  // namespace pb
