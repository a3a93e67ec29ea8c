// The record-number and the single-record file managers.
#include "data/plain_file_managers.h"

#include "data/data_file_routines.h"
#include "data/network_locks.h"
#include "data/plain_record_io.h"
#include "frame/run_time_services.h"
#include "platform/run_time_error.h"
#include "platform/scope_guard.h"

namespace pb {

namespace {

// Carries out operations on plain record files, addressed by record number or holding a single
// record. CallPlainFile loads the file's saved number into the shared call, runs one of the two
// managers on a PlainOperation and stores the file number and current record back. The managers
// switch on call.operation, and their branches that work on the file take its network lock first.
// The outcome is left in call.status and the position in call.recordCount. The open and read
// helpers take no lock themselves, so they must be called with it held.
[[noreturn]] void RejectFileOperation(const FileManagerCall& call) {
  throw RunTimeError(kUnsupportedFileOperation, call.fileName,
                     FileContext{call.status, call.secondaryStatus, call.operation, call.fileName});
}

// Works on a copy of the name, so the zero byte added for the service does not end up in
// call.fileName.
void RegisterOnNetwork(PlainOperation& op) {
  std::string name = op.call.fileName;
  name.push_back('\0');
  RegisterSharedFile(name);
}

// The Open of the record-number manager, without its lock.
void OpenRecordFile(PlainOperation& op) {
  op.OpenFile();
  if (op.call.networkMode == 1) RegisterOnNetwork(op);
  op.BlankBuffer();
  op.call.recordLength = static_cast<int16_t>(op.length);
  op.CountRecords();
  op.call.recordCount = op.recordTotal;
  op.call.status = kStatusDone;
}

// Advances from record number saved. With 10 records, 9 moves to 10 and is done; 10 stays at 10
// with the end status, and the record there is still read.
void ReadNextRecord(PlainOperation& op, int32_t saved) {
  op.call.recordCount = saved;
  op.CountRecords();
  if (op.call.recordCount < op.recordTotal) {
    ++op.call.recordCount;
    op.call.status = kStatusDone;
  } else {
    op.call.status = kStatusEndOrNotFound;
  }
  op.GetRecord();
}

// Walks back from call.recordCount to a record that is not deleted: with 4 and 5 deleted it goes
// from 5 to 3. If record 1 is deleted too, it gives the end status with recordCount at 1.
void SkipDeletedBackward(PlainOperation& op) {
  op.GetRecord();
  while (op.call.status == kStatusDone && op.BufferIsDeleted()) {
    if (op.call.recordCount <= 1) {
      op.call.status = kStatusEndOrNotFound;
      return;
    }
    --op.call.recordCount;
    op.GetRecord();
  }
}

// The ReadLast of the record-number manager, without its lock.
void ReadLastRecord(PlainOperation& op) {
  op.CountRecords();
  op.call.recordCount = op.recordTotal;
  // An empty file ends here without a read, leaving recordCount at 0.
  if (op.recordTotal == 0) {
    op.call.status = kStatusEndOrNotFound;
    return;
  }
  op.call.status = kStatusDone;
  SkipDeletedBackward(op);
}

// saved is the record number kept from the file's previous operation. Rewrite, delete, next and
// previous start from it, whatever the caller left in recordCount; ReadByKey uses the caller's
// value.
void RecordNumberFileManager(PlainOperation& op, int32_t saved) {
  FileManagerCall& call = op.call;
  DataContext& data = op.data;
  switch (call.operation) {
    case kOpen:
      LockFileForWriting(data);
      OpenRecordFile(op);
      break;
    case kClose:
      LockFileForWriting(data);
      if (call.fileState > 0) op.CloseFile();
      call.status = kStatusDone;
      break;
    case kAddRecord: {
      // ReadLastRecord reads into the same buffer, so the new record is set aside and put back
      // before the write.
      const std::string kept = op.buffer;
      LockFileForWriting(data);  // held from finding the place to the write
      ReadLastRecord(op);
      // If 3 is the last record not deleted, the new one goes to 4, even over a deleted record.
      // Any status but done puts it at record 1.
      call.recordCount = call.status == kStatusDone ? call.recordCount + 1 : 1;
      op.buffer = kept;
      op.PutRecord();
      call.status = kStatusDone;
      break;
    }
    case kRewriteRecord:
    case kDeleteRecord:
      call.recordCount = saved;
      LockFileForWriting(data);
      op.RecheckRecord(call.recordCount);
      if (call.status == kStatusDone) {
        // The buffer is zeroed only after the recheck has passed, so a refused delete does not
        // replace its contents with zeros.
        if (call.operation == kDeleteRecord) op.buffer.assign(static_cast<size_t>(op.length), '\0');
        op.PutRecord();
      }
      break;
    case kReadByKey:
      LockFileForReading(data);
      // Set before the read, so that a status set by GetRecord is not overwritten.
      call.status = kStatusDone;
      op.GetRecord();
      break;
    case kReadNext:
      LockFileForReading(data);
      ReadNextRecord(op, saved);
      break;
    case kReadPrevious:
      call.recordCount = saved;
      LockFileForReading(data);
      // At record 1 the position stays, the status says end, and the record is read again.
      if (call.recordCount > 1) {
        --call.recordCount;
        call.status = kStatusDone;
      } else {
        call.status = kStatusEndOrNotFound;
      }
      op.GetRecord();
      break;
    case kReadFirst:
      LockFileForReading(data);
      call.recordCount = 1;
      call.status = kStatusDone;
      op.GetRecord();
      while (call.status == kStatusDone && op.BufferIsDeleted()) {
        // ReadNextRecord sets the end status once the record total is reached, which ends the loop
        // when every record is deleted.
        ReadNextRecord(op, call.recordCount);
      }
      break;
    case kReadLast:
      LockFileForReading(data);
      ReadLastRecord(op);
      break;
    case kCreateFile:
      LockFileForWriting(data);
      OpenRecordFile(op);
      op.CloseFile();
      op.DeleteFile();
      OpenRecordFile(op);
      // Because record 1 is written as deleted, the first AddRecord finds no live record and takes
      // number 1.
      call.recordCount = 1;
      op.buffer.assign(static_cast<size_t>(op.length), '\0');
      op.PutRecord();
      op.BlankBuffer();
      break;
    case kReattachFile:
      call.fileState = op.file.reattachNumber;
      call.recordLength = static_cast<int16_t>(op.length);
      call.status = kStatusDone;
      // With the operation changed to kOpen, CallPlainFile passes Finish the same flag as after a
      // successful open.
      call.operation = kOpen;
      break;
    default:
      RejectFileOperation(call);
  }
}

// The Open of the single-record manager, without its lock.
void OpenSingleRecordFile(PlainOperation& op) {
  const int64_t size = op.OpenFile();
  op.BlankBuffer();
  if (op.call.networkMode == 1 && size == 0) RegisterOnNetwork(op);
  op.call.recordLength = static_cast<int16_t>(op.length);
  op.call.status = kStatusDone;
}

void SingleRecordFileManager(PlainOperation& op) {
  FileManagerCall& call = op.call;
  DataContext& data = op.data;
  // These codes return without an error and leave status as it was; unsupported codes from 0 to 20
  // are rejected below.
  if (call.operation < 0 || call.operation > 20) return;
  switch (call.operation) {
    case kOpen:
      LockFileForWriting(data);
      OpenSingleRecordFile(op);
      break;
    case kClose:
      LockFileForWriting(data);
      // Close reports done even when the file number is not marked in use and nothing is closed.
      call.status = kStatusDone;
      if (op.IsMarkedInUse()) op.CloseFile();
      break;
    case kRewriteRecord:
      LockFileForWriting(data);
      op.RecheckRecord(1);
      if (call.status == kStatusDone) {
        call.recordCount = 1;
        op.PutRecord();
      }
      break;
    case kReadFirst:
      LockFileForReading(data);
      call.status = kStatusDone;
      call.recordCount = 1;
      op.GetRecord();
      break;
    case kCreateFile:
      LockFileForWriting(data);
      OpenSingleRecordFile(op);
      op.CloseFile();
      op.DeleteFile();
      OpenSingleRecordFile(op);
      call.recordCount = 1;
      op.buffer.assign(static_cast<size_t>(op.length), '\0');
      op.PutRecord();
      op.BlankBuffer();
      call.status = kStatusDone;
      break;
    default:
      RejectFileOperation(call);
  }
}

// The routine pattern: the file's state in, the manager, the state out.
template <class Manager>
void CallPlainFile(DataContext& data, PlainFile& file, Manager manager) {
  FileManagerCall& call = data.call;
  call.fileState = file.fileNumber;
  // The guard also runs when the manager throws, so a file number changed before the error is
  // still saved. It is declared before op and so runs after op is destroyed.
  ScopeGuard takeBack([&] { file.fileNumber = call.fileState; });
  PlainOperation op(data, file);
  manager(op, file.currentRecord);
  op.Finish(call.status == kStatusDone &&
            (call.operation == kOpen || call.operation == kCreateFile));
  // Not reached after an exception, so the file then keeps its earlier current record.
  file.currentRecord = call.recordCount;
}

}  // namespace

void CallRecordNumberFile(DataContext& data, PlainFile& file) {
  CallPlainFile(data, file, RecordNumberFileManager);
}

void CallSingleRecordFile(DataContext& data, PlainFile& file) {
  CallPlainFile(data, file, [](PlainOperation& op, int32_t) { SingleRecordFileManager(op); });
}

// Runs whatever operation data.call holds on the category map file; the caller must set it
// beforehand.
void OpenCategoryMapFile(DataContext& data) {
  CallRecordNumberFile(data, data.categoryMap);
}

}  // namespace pb
