// The machinery that the record-number and single-record managers share: a
// plain file of fixed-length records opened under a file number of the
// hand-over block, read and written by record number, and the steps every
// operation of those managers runs around it.
//
// PlainOperation is one operation of a manager on one file. Its constructor
// runs the managers' opening steps: the file's name and requested length,
// ResolveFileName, the buffer laid over the open file with the requested
// length. Its destructor runs the closing step, UnlockFile, whatever happened.
// The buffer is worked on as text and handed back to the file's Record by
// Finish().
//
// Record numbers count from 1; record n starts at byte (n - 1) x length; the
// record total is the file size divided by the length, rounded down. A
// deleted record is a record of zero bytes. Reading a record outside the file
// gives status 1 (nothing read).
#pragma once

#include <cstdint>
#include <string>

#include "data/data_context.h"

namespace pb {

class PlainOperation {
 public:
  PlainOperation(DataContext& data, PlainFile& file);
  ~PlainOperation();
  PlainOperation(const PlainOperation&) = delete;
  PlainOperation& operator=(const PlainOperation&) = delete;

  DataContext& data;
  FileManagerCall& call;
  PlainFile& file;
  std::string buffer;       // the record buffer, of the requested length
  int length;               // the requested length
  int32_t recordTotal = 0;  // set by CountRecords

  // Opens dataPath + fileName under a newly reserved file number (fileState);
  // the file is created when missing. Returns the file's size in bytes.
  int64_t OpenFile();
  // Closes the file of fileState and clears its in-use mark; fileState := 0.
  void CloseFile();
  // Deletes the file (it need not exist).
  void DeleteFile();
  bool IsMarkedInUse() const;

  void CountRecords();
  // GetRecord: with status 0, reads record recordCount into the buffer and
  // keeps it as the record copy; status 1 when there is no such record.
  void GetRecord();
  // PutRecord: writes the buffer at record recordCount and keeps the copy.
  void PutRecord();
  // Record n as it is in the file now; false when there is none.
  bool ReadRaw(int32_t n, std::string& out);
  // With networkMode not 0: record n read again; when it differs from the
  // record copy, status 80 and the buffer (and copy) hold the record read;
  // otherwise status 0 and the buffer is unchanged. networkMode 0: status 0.
  void RecheckRecord(int32_t n);

  void BlankBuffer() { buffer.assign(static_cast<size_t>(length), ' '); }
  bool BufferIsDeleted() const { return buffer.find_first_not_of('\0') == std::string::npos; }

  // Hands the buffer back to the file's Record (laid out again when asked).
  void Finish(bool layOut);

 private:
  // The open file of fileState, set to this operation's record length.
  RecordNumberFile& OpenedFile() const;
  std::string Path() const;
};

}  // namespace pb
