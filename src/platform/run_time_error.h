// RunTimeError: every failure of a program, raised where it happens and caught
// in the one place of the frame that runs the program's error hook, the error
// window and the exit chain.
//
// A run-time error carries its number and, when it came from a file call, the
// file context that the error window shows. Numbers raised by the operating
// environment follow the classic run-time numbering (see EnvironmentError).
#pragma once

#include <stdexcept>
#include <string>

namespace pb {

// Numbers for failures that come from the machine rather than from the programs.
// kOutOfMemory and kInternalError stand for C++ exceptions that reach the
// frame (std::bad_alloc, and any other exception): the frame turns them into
// run-time errors of these numbers.
enum EnvironmentError : int {
  kOutOfMemory = 7,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kInternalError = 51,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kDeviceIOError = 57,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadRecordNumber = 63,
  kBadFileName = 64,
  kPermissionDenied = 70,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

// Numbers raised by the shared code of the system.
enum FrameErrorCode : int {
  kHandleTableFailed = 111,
  kIndexDefinitionMissing = 244,
  kNotStartedFromMenu = 245,
  kNoFreeFileNumber = 246,
  kLockFailed = 249,
  kUnsupportedFileOperation = 252,
};

// The file-manager variables of the last file call, shown by the error window.
struct FileContext {
  int status = 0;
  int secondaryStatus = 0;
  int operation = 0;
  std::string fileName;
};

class RunTimeError : public std::runtime_error {
 public:
  explicit RunTimeError(int number, std::string detail = {}, FileContext file = {})
      : std::runtime_error("run-time error " + std::to_string(number) +
                           (detail.empty() ? "" : ": " + detail)),
        number_(number),
        detail_(std::move(detail)),
        file_(std::move(file)) {}

  int number() const { return number_; }
  const std::string& detail() const { return detail_; }
  const FileContext& file() const { return file_; }

 private:
  int number_;
  std::string detail_;
  FileContext file_;
};

// Maps an errno value of a failed system call to the run-time error number.
int RunTimeNumberForErrno(int err);

// A short description of a run-time error number for the error window.
std::string DescribeRunTimeError(int number);

}  // namespace pb
