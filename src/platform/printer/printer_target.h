// The printer destination: where the output of "LPT1:" goes on this machine.
//
// The suite configuration gives it as a text (the hand-over block carries it
// in the kSlotPrinterTarget slot):
//   ""                        the file LPT1.PRN in the data directory
//   "file:PATH"               every job is appended to the file PATH
//   "dir:PATH"                a spool directory: each job becomes a file of
//                             its own, LPT1-NNNNNN.PRN (numbered upwards),
//                             written as LPT1-NNNNNN.TMP and renamed when the
//                             job is complete
//   "command:PROGRAM ARG..."  a print command, started without a shell (PATH
//                             search for PROGRAM, arguments split at blanks,
//                             no quoting), that receives the job on its
//                             standard input and ends when the job is closed;
//                             its own output goes to /dev/null
// A relative PATH is taken from the data directory. Options may follow, each
// after a ";":
//   "timeout=SECONDS"  how long a write may wait for the print command to
//                      accept the job before it is a device timeout
//                      (default 30)
//   "fault=ERR@N"      test hook: run-time error ERR (24, 25 or 27) on the
//                      N-th write of every job; may be given more than once
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pb {

// A printer fault raised instead of the n-th write (counted from 1) of a job.
struct InjectedFault {
  int writeNumber = 0;
  int errorNumber = 0;
};

struct PrinterTarget {
  enum class Kind { kFile, kSpoolDirectory, kCommand };
  Kind kind = Kind::kFile;
  std::string path;                  // file or spool directory
  std::vector<std::string> command;  // program and arguments
  int timeoutSeconds = 30;
  std::vector<InjectedFault> faults;
};

// Reads a destination text (forms above). Throws RunTimeError(kBadFileName)
// for a text of none of these forms.
PrinterTarget ParsePrinterTarget(std::string_view setting, std::string_view dataPath);

}  // namespace pb
