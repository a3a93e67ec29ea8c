// The one table of run-time error numbers and their descriptions.
#include "platform/run_time_error.h"

#include <cerrno>

namespace pb {

// Translates errno values into run-time error numbers, and those numbers into short texts. The two
// switches are independent, and each has a default, so an unlisted value still gets an answer.
int RunTimeNumberForErrno(int err) {
  switch (err) {
    // A missing directory within a path also reports ENOENT and so gives 53; 76 comes from here
    // only when a part of the path is not a directory.
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case ENOSPC:
    // A used-up quota counts as a full disk, since in both cases there is no room for the data.
    case EDQUOT:
      return kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return kPermissionDenied;
    case ENAMETOOLONG:
    case EINVAL:
      return kBadFileName;
    case EBADF:
      return kBadFileNumber;
    case EIO:
      return kDeviceIOError;
    // Catches the rest, for example EMFILE (too many open files), which becomes 75.
    default:
      return kPathFileAccessError;
  }
}

// Accepts numbers from both enums. The parameter is a plain int, so a compiler does not point out
// an enumerator without a case here.
std::string DescribeRunTimeError(int number) {
  switch (number) {
    case kOutOfMemory:
      return "Out of memory";
    case kDeviceTimeout:
      return "Device timeout";
    case kDeviceFault:
      return "Device fault";
    case kOutOfPaper:
      return "Out of paper";
    case kInternalError:
      return "Internal error";
    case kBadFileNumber:
      return "Bad file name or number";
    case kFileNotFound:
      return "File not found";
    case kBadFileMode:
      return "Bad file mode";
    case kFileAlreadyOpen:
      return "File already open";
    case kDeviceIOError:
      return "Device I/O error";
    case kDiskFull:
      return "Disk full";
    case kInputPastEnd:
      return "Input past end of file";
    case kBadRecordNumber:
      return "Bad record number";
    case kBadFileName:
      return "Bad file name";
    case kPermissionDenied:
      return "Permission denied";
    case kPathFileAccessError:
      return "Path/File access error";
    case kPathNotFound:
      return "Path not found";
    case kHandleTableFailed:
      return "File handle table could not be enlarged";
    case kIndexDefinitionMissing:
      return "Index definition missing or unexpected record";
    case kNotStartedFromMenu:
      return "Program must be started from the menu";
    case kNoFreeFileNumber:
      return "No free file number";
    case kLockFailed:
      return "File lock refused";
    case kUnsupportedFileOperation:
      return "File operation not supported";
    // The text does not include the number, so a caller that wants it shown must add it.
    default:
      return "Run-time error";
  }
}

}  // namespace pb
