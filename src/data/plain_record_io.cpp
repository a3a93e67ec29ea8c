// Plain record files by number, under file numbers of the hand-over block.
#include "data/plain_record_io.h"

#include <unistd.h>

#include <cerrno>

#include "data/network_locks.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "platform/files/data_path.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {

// Carries out one operation on a plain record file: the constructor settles the name and buffer,
// the methods find the open file through call.fileState, and the destructor unlocks. An open file
// is known in three places that OpenFile and CloseFile keep in step: data.plainFiles,
// ctx.openFiles and the block's fileNumberInUse marks. Outcomes such as a missing or changed
// record come back in call.status, while system errors are thrown through Fail. GetRecord and
// PutRecord leave file.recordCopy behind, and RecheckRecord later compares the file with it.
[[noreturn]] void Fail(const FileManagerCall& call, int err) {
  throw RunTimeError(RunTimeNumberForErrno(err), call.fileName,
                     FileContext{call.status, call.secondaryStatus, call.operation, call.fileName});
}

}  // namespace

PlainOperation::PlainOperation(DataContext& d, PlainFile& f)
    : data(d), call(d.call), file(f), buffer(f.buffer.bytes()), length(f.requestedLength) {
  call.fileName = file.fileName;
  ResolveFileName(call.fileName, data.ctx.profile.operatorCode);
  // Without an open file the buffer keeps the size it had in the file's Record; otherwise resize
  // pads a short one or cuts a long one.
  if (call.fileState > 0) buffer.resize(static_cast<size_t>(length), ' ');
}

PlainOperation::~PlainOperation() {
  UnlockFile(data);
}

std::string PlainOperation::Path() const {
  return ResolveInDirectory(data.ctx.block.dataPath, call.fileName);
}

RecordNumberFile& PlainOperation::OpenedFile() const {
  auto it = data.plainFiles.find(call.fileState);
  if (it == data.plainFiles.end()) {
    throw RunTimeError(
        kBadFileNumber, call.fileName,
        FileContext{call.status, call.secondaryStatus, call.operation, call.fileName});
  }
  // The map entry outlives this operation and may still carry another operation's length, so the
  // length is set on every access.
  it->second.SetLength(length);
  return it->second;
}

int64_t PlainOperation::OpenFile() {
  ProgramContext& ctx = data.ctx;
  ctx.workNumber = 1;
  ReserveFileNumber(ctx);
  const int16_t number = ctx.workNumber;
  RecordNumberFile opened;
  int64_t size = 0;
  int err = opened.Open(Path(), length, true, false, ctx.env.dataFileMode);
  if (err == 0) err = opened.SizeInBytes(size);
  if (err != 0) {
    // The number is given back before the throw; plainFiles, openFiles and fileState have not been
    // touched yet.
    ctx.block.fileNumberInUse[number] = 0;
    Fail(call, err);
  }
  data.plainFiles[number] = std::move(opened);
  // The callback captures the map and the number, not this object, because it can run after this
  // operation has ended.
  ctx.openFiles.Add(number, [&plain = data.plainFiles, number] { plain.erase(number); });
  call.fileState = number;
  return size;
}

void PlainOperation::CloseFile() {
  const int16_t number = call.fileState;
  data.plainFiles.erase(number);
  data.ctx.openFiles.Remove(number);
  // fileState may be 0 or out of range here; erasing an absent map key does nothing, but the array
  // index needs the check.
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
  int64_t size = 0;
  if (const int err = OpenedFile().SizeInBytes(size)) Fail(call, err);
  // With a size of 250 and a length of 100 the total is 2; the last 50 bytes are not counted.
  recordTotal = static_cast<int32_t>(size / length);
}

bool PlainOperation::ReadRaw(int32_t n, std::string& out) {
  // A number below 1 is answered before OpenedFile, so it raises no error even when no file is
  // open.
  if (n < 1) return false;
  bool whole = false;
  if (const int err = OpenedFile().Read(n, out, whole)) Fail(call, err);
  return whole;  // beyond the last whole record: none
}

void PlainOperation::GetRecord() {
  // A status left by an earlier step stands, and the buffer and copy stay untouched.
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
  // Callers may leave the buffer at another length; the write and the kept copy must both be
  // exactly one record long.
  buffer.resize(static_cast<size_t>(length), ' ');
  if (const int err = OpenedFile().Write(call.recordCount, buffer)) Fail(call, err);
  file.recordCopy = buffer;
}

void PlainOperation::RecheckRecord(int32_t n) {
  call.status = kStatusDone;
  if (call.networkMode == 0) return;
  std::string now;
  // A record that has vanished becomes an empty text. It differs from a non-empty copy and gives
  // the changed status, but the buffer is then left alone.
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
