// Test-only chain step: reads one key, notes it, and hands over.
//
// It appends "<program>:<key code>" to chain.log in the session directory,
// beeps, writes the key's code on screen row 2 + the number of keys typed,
// opens a descriptor without close-on-exec (the next program must not see
// it), then hands over to the block's nextProgram, moving extraOptions into
// nextProgram for the step after. With no nextProgram it ends. A failed
// hand-over writes the run-time error number to chain.err and ends with 3.
#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "platform/process/environment.h"
#include "platform/process/session.h"
#include "platform/run_time_error.h"

int main(int argc, char** argv) {
  auto env = pb::StartEnvironment(argc, argv);
  const std::string session = env->block.suite[pb::kSlotSessionDirectory];
  const std::string key = env->keyboard->Read();
  std::string code;
  for (unsigned char c : key) code += (code.empty() ? "" : ",") + std::to_string(c);
  std::ofstream(pb::SessionFile(session, "chain.log"), std::ios::app)
      << env->programName << ":" << code << "\n";
  env->sound->Beep();
  int row = 2;
  while (env->screen.CharAt(row, 1) != ' ' && row < 24) ++row;
  env->screen.Write(row, 1, code, pb::Attribute(14, 1));
  env->renderer->Present(env->screen);
  if (open("/dev/null", O_RDONLY) < 0) return 4;

  pb::HandoverBlock block = env->block;
  if (block.nextProgram.empty()) return 0;
  const std::string next = block.nextProgram;
  block.nextProgram = block.extraOptions;
  block.extraOptions.clear();
  try {
    env->starter->ChainToProgram(next, block, env->screen);
  } catch (const pb::RunTimeError& e) {
    std::ofstream(pb::SessionFile(session, "chain.err")) << e.number() << "\n";
    return 3;
  }
  return 5;
}
