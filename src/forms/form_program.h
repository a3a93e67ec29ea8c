// FormProgram: the base of the form programs that run the whole record
// maintenance (KTMOVE, KTFLAGS, KTCLASS1). A program derives from it, hands
// its FormDefinition to the constructor and overrides the ProgramHooks it
// needs; the frame runs ProgramMain (RunFormProgram) and, after a trapped
// error, the engine's exit through LeaveByOwnExit.
//
// The data context and the engine are made when the program starts; hooks
// reach them through engine.data and the engine itself.
#pragma once

#include <memory>

#include "data/data_context.h"
#include "forms/form_definition.h"
#include "forms/form_engine.h"
#include "forms/program_hooks.h"
#include "frame/program.h"

namespace pb {

class FormProgram : public Program, public ProgramHooks {
 public:
  explicit FormProgram(FormDefinition form)
      : Program(ExitChainKind::kFormEngine), form_(std::move(form)) {}

  void ProgramMain(ProgramContext& ctx) override;

  // The engine's exit. Before the engine exists (an error at start-up) the
  // program hands over to its caller, or ends when there is none.
  void LeaveByOwnExit(ProgramContext& ctx) override;

  // Null until the program started.
  FormEngine* engine() { return engine_.get(); }
  DataContext* data() { return data_.get(); }
  const FormDefinition& form() const { return form_; }

 private:
  void Start(ProgramContext& ctx);

  FormDefinition form_;
  std::unique_ptr<DataContext> data_;
  std::unique_ptr<FormEngine> engine_;
};

}  // namespace pb
