// KVODISPL: the stand-in for the suite's report viewer. It shows the report
// file dataPath + "REPORT." + operator code (the printer codes of the block
// stripped) until the operator presses Esc, then starts nextProgram, or the
// caller (the menu) when none is named.
//
// After an error (an operator code that cannot name a file, a program that
// cannot be started) its exit starts the program that was to follow; if
// that fails too, the menu.
#pragma once

#include "frame/program.h"

namespace pb {

class Kvodispl : public Program {
 public:
  Kvodispl() : Program(ExitChainKind::kOwnExit) {}

  void ProgramMain(ProgramContext& ctx) override;
  void LeaveByOwnExit(ProgramContext& ctx) override;

 private:
  int exitPasses_ = 0;
};

}  // namespace pb
