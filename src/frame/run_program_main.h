// RunProgramMain: the whole of every program's main function.
//
//   int main(int argc, char** argv) {
//     pb::Ktrecap program;
//     return pb::RunProgramMain(program, argc, argv);
//   }
#pragma once

namespace pb {

class Program;

// Starts the environment from the command line, runs the program through the
// frame and gives the terminal back. Returns the process exit status: 0;
// kCannotRecoverExitStatus when the exit chain gave up (its final message is
// then shown on the operator's own screen once the program's is closed); or
// 1 when the program failed outside the frame's control.
int RunProgramMain(Program& program, int argc, char** argv);

}  // namespace pb
