// LeaveAfterError: the exit chain, as one table of passes per kind of program.
//
// A counted chain adds 1 to the pass counter and runs the row of that pass
// (the last row stands for every later pass); an uncounted chain runs its one
// row every time. Each row is a list of steps; a hand-over that succeeds ends
// the program, one that fails raises a run-time error that the recovery trap
// catches, after which the next pass runs.
#pragma once

#include <string>
#include <vector>

#include "frame/program.h"

namespace pb {

class ProgramContext;

inline const std::string kMenuProgram = "CRVMENU";
inline const std::string kCannotRecoverMessage =
    "*** CANNOT RECOVER FROM ERRORS.  RETURNING TO DOS. ***";

enum class ExitStep {
  kCloseAllFiles,       // the program's CloseAllFiles hook
  kCloseEveryOpenFile,  // close whatever is still open
  kNextIsCaller,        // nextProgram := callerProgram
  kChooseNextProgram,   // the hook, for its clearing of options and work files
  kMarkRunAbandoned,    // the hook (KTCLOSE)
  kOwnExit,             // the program's or form engine's own exit
  kHandToCaller,        // ChainToProgram(callerProgram)
  kHandToNext,          // ChainToProgram(nextProgram)
  kHandToMenu,          // ChainToProgram("CRVMENU")
  kFinalMessage,        // the final message at the cursor, then the program ends
};

struct ExitChainRule {
  ExitChainKind kind;
  bool counted;
  std::vector<std::vector<ExitStep>> passes;  // pass 1, pass 2, ...; last repeats
};

const ExitChainRule& ExitChainRuleFor(ExitChainKind kind);

// One pass of the program's exit chain.
void LeaveAfterError(Program& program, ProgramContext& ctx);

}  // namespace pb
