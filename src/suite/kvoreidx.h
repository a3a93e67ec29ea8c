// KVOREIDX: the stand-in for the suite's re-index program. It rebuilds the
// index parts of the data files named in a re-index list from their data
// parts, shows each file on the screen as it goes, writes KVOREIDX.LOG in the
// data directory (each file, the records indexed, repeated unique keys) and
// starts nextProgram (the caller when none is named) with the run mode as it
// came.
//
// With run mode "AUTO" (KTCLASS3, KTVERIFY) it runs unattended on the list
// named in nextProgramFile. Started otherwise (from the menu) it shows what it
// is going to rebuild, the named list or every data file of the index
// dictionary, and waits for Enter (rebuild) or Esc (back, nothing rebuilt);
// at the end it waits for a key. After an error its exit returns to the
// caller.
#pragma once

#include "frame/program.h"

namespace pb {

inline const std::string kReindexProgram = "KVOREIDX";
inline const std::string kReindexTitle = "Rebuild Data File Indexes";
inline const std::string kUnattendedRunMode = "AUTO";

class Kvoreidx : public Program {
 public:
  Kvoreidx() : Program(ExitChainKind::kOwnExit) {}

  void ProgramMain(ProgramContext& ctx) override;
  void LeaveByOwnExit(ProgramContext& ctx) override;
};

}  // namespace pb
