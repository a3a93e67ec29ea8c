// The form programs' main routine and exit.
#include "forms/form_program.h"

#include "frame/program_context.h"

namespace pb {

void FormProgram::Start(ProgramContext& ctx) {
  if (!data_) data_ = std::make_unique<DataContext>(ctx);
  // The engine keeps references to the data context, to form_ and to this object as its hooks, so
  // the context has to exist before the engine is made.
  if (!engine_) engine_ = std::make_unique<FormEngine>(ctx, *data_, form_, *this);
}

void FormProgram::ProgramMain(ProgramContext& ctx) {
  Start(ctx);
  engine_->RunFormProgram();
}

void FormProgram::LeaveByOwnExit(ProgramContext& ctx) {
  // An engine, once made, may have files open, which its exit closes.
  if (engine_) {
    engine_->RunFormExit();
    return;
  }
  ctx.block.nextProgram = ctx.block.callerProgram;
  if (ctx.block.nextProgram.empty()) return;
  ctx.ChainToProgram(ctx.block.nextProgram);
}

}  // namespace pb
