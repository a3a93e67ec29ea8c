// TestProgram: a program whose main routine and error hook are given by the
// test, and which logs every frame hook the exit chain calls.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/program.h"
#include "frame/program_context.h"

namespace pb::test {

class TestProgram : public Program {
 public:
  explicit TestProgram(ExitChainKind kind) : Program(kind) {}

  std::function<void(ProgramContext&)> main;
  std::function<void(ProgramContext&, const RunTimeError&)> onError;
  std::function<void(ProgramContext&)> ownExit;
  std::function<void(ProgramContext&)> close;  // runs in CloseAllFiles
  std::vector<std::string> log;  // "main", "error 53", "close", "choose", "abandon", "own"

  void ProgramMain(ProgramContext& ctx) override {
    log.push_back("main");
    if (main) main(ctx);
  }
  void OnRunTimeError(ProgramContext& ctx, const RunTimeError& error) override {
    log.push_back("error " + std::to_string(error.number()));
    if (onError) onError(ctx, error);
  }
  void CloseAllFiles(ProgramContext& ctx) override {
    log.push_back("close");
    if (close) close(ctx);
  }
  std::string ChooseNextProgram(ProgramContext& ctx) override {
    log.push_back("choose");
    return Program::ChooseNextProgram(ctx);
  }
  void MarkRunAbandoned(ProgramContext&) override { log.push_back("abandon"); }
  void LeaveByOwnExit(ProgramContext& ctx) override {
    log.push_back("own");
    if (ownExit) ownExit(ctx);
  }
};

}  // namespace pb::test
