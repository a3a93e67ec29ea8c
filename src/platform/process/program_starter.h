// ExecProgramStarter: hands over to the next program by replacing the
// process.
//
// ChainToProgram checks the name (IsProgramName), finds the program only in
// the bin directory (the block's kSlotBinDirectory, else the directory of the
// running executable), marks every file descriptor above 2 close-on-exec (so
// nothing the program held survives, and a failed start still has them),
// writes the block file and the saved screen into the session directory,
// suspends the renderer and execs "<bin dir>/<NAME> <block file>". When the
// start fails it resumes the renderer and throws RunTimeError: 64 for a bad
// name, 53 when the program file does not exist, 76 without a session
// directory, else the number for the errno of the failure.
#pragma once

#include <string>

#include "platform/process/environment.h"

namespace pb {

class ExecProgramStarter : public ProgramStarter {
 public:
  // renderer may be null (the launcher has none).
  ExecProgramStarter(std::string sessionDirectory, Renderer* renderer);
  void ChainToProgram(const std::string& name, const HandoverBlock& block,
                      const VirtualScreen& screen) override;

 private:
  std::string sessionDirectory_;
  Renderer* renderer_;
};

// Marks every descriptor from 3 up close-on-exec.
void MarkDescriptorsCloseOnExec();

}  // namespace pb
