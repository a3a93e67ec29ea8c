// PrintSink: where the bytes of one print job go (a file, a spool file, a
// print command). Used by PrintOutput only.
//
// A sink reports failures as run-time error numbers rather than throwing, so
// that PrintOutput alone decides what is raised and when.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/data_file_mode.h"

namespace pb {

class PrintSink {
 public:
  virtual ~PrintSink() = default;
  // Writes every byte; returns 0, or the error number with `detail` set.
  virtual int Put(std::string_view bytes, std::string& detail) = 0;
  // Ends the job; returns 0, or the error number with `detail` set. Called
  // once; the sink releases everything it holds even when it fails.
  virtual int Finish(std::string& detail) = 0;
};

// A file opened for appending (the printer file) or replaced (a report file);
// a regular file is written in blocks (see file_sink.cpp).
// A printer file's failures are printer faults (27 when the disk is full,
// else 25); a report file's are the file errors of their cause. On failure to
// open: nullptr, with `error` and `detail` set. With a file mode, the file
// gets it (see data_file_mode.h); without, it is made as the umask says.
std::unique_ptr<PrintSink> OpenFileSink(const std::string& path, bool printer,
                                        const std::optional<DataFileMode>& fileMode, int& error,
                                        std::string& detail);

// A new numbered job file in a spool directory, renamed into place by Finish;
// with a file mode, the job file gets it.
std::unique_ptr<PrintSink> OpenSpoolSink(const std::string& directory,
                                         const std::optional<DataFileMode>& fileMode, int& error,
                                         std::string& detail);

// A print command that reads the job on its standard input. A write that
// cannot proceed for timeoutSeconds is a device timeout; a command that went
// away is a device fault, as is a non-zero exit status at Finish.
std::unique_ptr<PrintSink> OpenCommandSink(const std::vector<std::string>& command,
                                           int timeoutSeconds, int& error, std::string& detail);

}  // namespace pb
