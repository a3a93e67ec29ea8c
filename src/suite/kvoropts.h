// KVOROPTS: the stand-in for the suite's report-options program. It lets the
// operator edit the options of the program that runs next and starts it.
//
// The program to run is the one named in KVOROPTS's slot of the block
// (kSlotOptionsProgram, set by the menu), else nextProgram. The options
// offered are the block's reportOptions: a string handed back (character
// 255 in front) or one left by an earlier run offers those options again, an
// empty one the program's defaults. Accepted: reportOptions := the new
// options (without the 255) and the program is started; the run mode stays
// as it came (never empty, since KVOROPTS itself only runs with one). Esc:
// back to callerProgram (the menu when none is named) with the block
// unchanged. A program without an option layout is refused with a message
// (Enter or Esc returns).
//
// After an error its exit returns to the caller; if that fails too, to the
// menu.
#pragma once

#include "frame/program.h"
#include "platform/process/handover_block.h"

namespace pb {

inline const std::string kNoOptionsMessage = "There are no options for ";

class Kvoropts : public Program {
 public:
  Kvoropts() : Program(ExitChainKind::kOwnExit) {}

  void ProgramMain(ProgramContext& ctx) override;
  void LeaveByOwnExit(ProgramContext& ctx) override;

 private:
  int exitPasses_ = 0;
};

// The program KVOROPTS runs with the options: its slot, else nextProgram.
const std::string& OptionsTarget(const HandoverBlock& block);

}  // namespace pb
