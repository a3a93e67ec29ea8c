// KVOCOPY2: the stand-in for the suite's copy program. It reads the operator's
// copy list ("KVOCOPY." + operatorCode in the data directory), copies each
// source file to its target inside the data directory and starts nextProgram
// (the caller when none is named) with the hand-over block as it came.
//
// Each copy is written under a temporary name, flushed and renamed over the
// target, so a target is either its old file or a whole copy. An index part
// (a name ending ".IDX") is copied as a consistent snapshot of the index, a
// data part keeps its modification time, so a pair copied line by line opens
// as a matching pair. The number of each line is not used.
//
// A list that cannot be read, that holds a malformed line or a name with a
// directory part is refused as a whole before anything is copied. When the
// list is refused or a copy fails, the program says so, waits for a key and
// returns to the caller instead of starting nextProgram.
#pragma once

#include "frame/program.h"

namespace pb {

inline const std::string kCopyProgram = "KVOCOPY2";
inline const std::string kCopyTitle = "Copy Data Files";
inline const std::string kCopyFailedMessage =
    "Not every file could be copied.  Press any key to return.";

class Kvocopy2 : public Program {
 public:
  Kvocopy2() : Program(ExitChainKind::kOwnExit) {}

  void ProgramMain(ProgramContext& ctx) override;
  void LeaveByOwnExit(ProgramContext& ctx) override;
};

}  // namespace pb
