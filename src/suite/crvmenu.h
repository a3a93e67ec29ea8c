// CRVMENU: the stand-in for the suite's menu. It lists the entries of the
// menu table, fills the hand-over block for the one the operator chooses and
// starts it; Esc, once confirmed, ends the session.
//
// Keys: the key of an entry starts it; the cursor keys move the highlight and
// Enter starts the highlighted entry. The menu remembers the last entry
// chosen in its slot of the block. After an error (a program that cannot be
// started) its exit starts the menu afresh.
#pragma once

#include "frame/program.h"

namespace pb {

inline const std::string kMenuTitle = "Production Billing Menu";
inline const std::string kLeaveSuitePrompt = "End the production billing session";

class Crvmenu : public Program {
 public:
  Crvmenu() : Program(ExitChainKind::kOwnExit) {}

  // The launcher starts the menu; it needs no run mode.
  bool RequiresRunMode() const override { return false; }

  void ProgramMain(ProgramContext& ctx) override;
  void LeaveByOwnExit(ProgramContext& ctx) override;
};

}  // namespace pb
