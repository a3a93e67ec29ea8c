// Default hooks of Program.
#include "frame/program.h"

#include "frame/program_context.h"

namespace pb {

std::string Program::ChooseNextProgram(ProgramContext& ctx) {
  return ctx.block.callerProgram;
}

}  // namespace pb
