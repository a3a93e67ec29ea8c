// The paced and the immediate present of the context's screen.
#include "frame/run_presentation.h"

#include "frame/program_context.h"

namespace pb {

void PresentDuringRun(ProgramContext& ctx) {
  std::optional<Pacer>& pacer = ctx.presentation.pacer;
  if (!pacer && ctx.env.renderer) {
    const int interval = ctx.env.renderer->runPresentIntervalMs();
    if (interval > 0) pacer.emplace(interval);
  }
  if (!pacer || pacer->Due()) {
    PresentScreen(ctx);
  } else {
    ctx.presentation.pending = true;
  }
}

void PresentScreen(ProgramContext& ctx) {
  ctx.presentation.pending = false;
  if (ctx.env.renderer) ctx.env.renderer->Present(ctx.screen);
}

void PresentHeldBack(ProgramContext& ctx) {
  if (ctx.presentation.pending) PresentScreen(ctx);
}

}  // namespace pb
