// FileManagerCall: the sixteen variables through which every program talks to
// the keyed file manager, and the operation and status codes they carry.
//
// The caller fills fileName, operation, keyNumber and the state words of its
// file, points `record` at the file's record buffer (the key fields are set
// there before a keyed read) and, for CreateFile, `indexDefinition` at the
// 256-byte definition area of the hand-over block. The manager answers in
// status, errorCode, recordCount and the buffer. recordCount is wider than the
// classic 16 bits so that record numbers of large files stay exact.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/isam/index_definition_block.h"

namespace pb {

enum FileOperation : int16_t {
  kStartUp = -1,
  kOpen = 0,
  kClose = 1,
  kAddRecord = 2,
  kRewriteRecord = 3,
  kDeleteRecord = 4,
  kReadByKey = 5,
  kReadNext = 6,
  kReadPrevious = 7,
  kReadFromKey = 9,
  kReadFirst = 12,
  kReadLast = 13,
  kCreateFile = 14,
  kGetBookmark = 22,
  kReadBookmark = 23,
  kStartSearch = 26,
  kSearchNext = 27,
  kReattachFile = 28,
};

enum FileStatus : int16_t {
  kStatusDone = 0,
  kStatusEndOrNotFound = 1,
  kStatusDuplicateKey = 5,
  kStatusRecordChanged = 80,
};

struct FileManagerCall {
  std::string fileName;
  int16_t operation = 0;
  int16_t fileSlot = 0;
  int16_t fileState = 0;
  int16_t keyNumber = 0;
  int16_t status = 0;
  int16_t secondaryStatus = 0;
  int16_t errorCode = 0;
  int16_t networkMode = 0;
  int16_t networkContext = 0;
  int16_t bufferFileNumber = 0;
  int32_t recordCount = 0;
  int16_t recordLength = 0;
  int16_t word14 = 0;
  std::string keyValue;
  std::string text16;

  // The record buffer of the file being called (not owned).
  std::string* record = nullptr;
  // The definition read by CreateFile (not owned).
  const IndexDefinitionBlock* indexDefinition = nullptr;
};

}  // namespace pb
