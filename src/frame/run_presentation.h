// When the screen reaches the operator during a run.
//
// The virtual screen is the truth and costs nothing to change; showing it on
// a terminal costs a draw. A run in progress presents through
// PresentDuringRun, which the context's pacer lets through at most once per
// the renderer's run interval (about 20 times a second on a terminal; the
// headless renderers of tests see every present). PresentScreen shows it at once, before every wait
// for a key; a hand-over shows what a run held back, and the program's entry presents at its end.
#pragma once

#include <optional>

#include "platform/terminal/pacer.h"

namespace pb {

class ProgramContext;

struct RunPresentation {
  // Set at the first present of a run from the renderer's interval (none:
  // every present goes through); a test may set its own.
  std::optional<Pacer> pacer;
  bool pending = false;  // a run's present was held back since the last one
};

// Presents the screen when the pacer says a present is due.
void PresentDuringRun(ProgramContext& ctx);

// Presents the screen now.
void PresentScreen(ProgramContext& ctx);

// Presents the screen when a run's present was held back since the last
// present (before a hand-over: the run's last state is shown).
void PresentHeldBack(ProgramContext& ctx);

}  // namespace pb
