// The checks of SetFileHandleCount; the enlargement is remembered in the
// program context so that the restore can answer as the programs expect.
#include "frame/file_handles.h"

#include "frame/program_context.h"

namespace pb {

int SetFileHandleCount(ProgramContext& ctx, int count) {
  if (count != 0 && (count < 20 || count > 255)) return 2;
  if (count != 0) {
    ctx.handleTableEnlarged = true;
    return 0;
  }
  return ctx.handleTableEnlarged ? 0 : 3;
}

}  // namespace pb
