// The program entry shared by every executable.
#include "frame/run_program_main.h"

#include <cstdio>
#include <exception>
#include <optional>

#include "frame/frame_runner.h"

namespace pb {

namespace {

// The program object outlives the context (main made it first), and what the
// run made of the program's (its data context, its work files) refers to the
// context. Closing every file still open while both live leaves nothing that
// would reach the context once it is gone.
void CloseFilesLeftOpen(ProgramContext& ctx) {
  try {
    ctx.openFiles.CloseAll(ctx.block);
  } catch (...) {
    // The program is over; a close that fails has nobody left to tell.
  }
}

}  // namespace

int RunProgramMain(Program& program, int argc, char** argv) {
  std::unique_ptr<Environment> env = StartEnvironment(argc, argv);
  int status = 0;
  FrameResult result;
  std::optional<ProgramContext> ctx;
  try {
    ctx.emplace(*env);
    result = RunFrame(program, *ctx);
  } catch (const std::exception& e) {
    status = 1;
    if (env->renderer) env->renderer->Suspend();
    std::fprintf(stderr, "%s: %s\n", env->programName.c_str(), e.what());
  }
  if (ctx) CloseFilesLeftOpen(*ctx);
  if (status == 0 && env->renderer) {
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
