// The context's hand-over and leave operations.
#include "frame/program_context.h"

#include "platform/files/data_path.h"

namespace pb {

ProgramContext::ProgramContext(Environment& environment)
    : env(environment),
      block(environment.block),
      screen(environment.screen),
      fileLocks(environment.block.dataPath, environment.dataFileMode) {}

void ProgramContext::ChainToProgram(const std::string& name) {
  if (!IsProgramName(name)) throw RunTimeError(kBadFileName, "program \"" + name + "\"");
  // The last state of a run, as the operator is to see it until the next
  // program draws the screen again.
  PresentHeldBack(*this);
  env.starter->ChainToProgram(name, block, screen);
  throw HandedOver{name};
}

void ProgramContext::EndProgram() {
  throw ProgramEnded{};
}

void ProgramContext::ResumeAtLeaveAfterError() {
  throw LeaveAfterErrorSignal{};
}

}  // namespace pb
