// The page-fit routine.
#include "frame/page_fit.h"

#include "frame/program.h"

namespace pb {

void FitOnPage(ProgramContext& ctx, Program& program, const PageState& page) {
  if (NeedsNewPage(page)) program.PrintPageHeading(ctx);
}

}  // namespace pb
