// FileOperation and FileStatus: the operation and result codes of every file
// call, shared by the keyed file manager, the system's own record-number and
// single-record managers, and the frame's error window.
#pragma once

namespace pb {

enum FileOperation : int {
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

enum FileStatus : int {
  kDone = 0,
  kEndOrNotFound = 1,
  kDuplicateKey = 5,
  kRecordChanged = 80,
};

}  // namespace pb
