// The program entry shared by every executable.
#include "frame/run_program_main.h"

#include <cstdio>
#include <exception>

#include "frame/frame_runner.h"

namespace pb {

int RunProgramMain(Program& program, int argc, char** argv) {
  std::unique_ptr<Environment> env = StartEnvironment(argc, argv);
  int status = 0;
  FrameResult result;
  try {
    ProgramContext ctx(*env);
    result = RunFrame(program, ctx);
  } catch (const std::exception& e) {
    status = 1;
    if (env->renderer) env->renderer->Suspend();
    std::fprintf(stderr, "%s: %s\n", env->programName.c_str(), e.what());
    return status;
  }
  if (env->renderer) {
    env->renderer->Present(env->screen);
    env->renderer->Suspend();
  }
  if (!result.finalMessage.empty()) {
    // The exit chain gave up: the operator reads why on the own screen, and
    // whoever started the suite learns it from the status.
    if (env->renderer) env->renderer->ShowAfterClose(result.finalMessage);
    status = kCannotRecoverExitStatus;
  }
  return status;
}

}  // namespace pb
