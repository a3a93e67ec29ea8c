// The launcher: signs an operator on and starts the suite's menu.
//
// BuildLaunchBlock fills the hand-over block that CRVMENU receives from the
// suite configuration and the chosen operator. PrepareSession writes it into
// a session directory (a test harness uses it, adding headless.conf, to start
// a chain headless). RunLauncher is the pbsuite program: it reads the
// configuration, creates the private session directory, and starts CRVMENU
// in a child process whose chain of programs it waits for; when the chain
// ends it puts the terminal back as it found it (wholly when the last
// program died on a signal and could not do so itself), says in one line
// which program ended how unless the suite ended normally, and removes the
// session directory.
#pragma once

#include <string>

#include "platform/process/handover_block.h"
#include "suite/suite_config.h"

namespace pb {

inline constexpr char kMenuProgram[] = "CRVMENU";

HandoverBlock BuildLaunchBlock(const SuiteConfig& config, const OperatorConfig& op,
                               const std::string& sessionDir, const std::string& binDir);

// "KTRECAP ended on signal 9 (Killed); ...", "... could not recover from
// errors (exit status 3)", "... ended with exit status 1": the launcher's
// line for a program that ended with the wait status `status`.
std::string DescribeEnd(const std::string& program, int status);

// Writes the launch block into sessionDir and returns the block file's path.
std::string PrepareSession(const SuiteConfig& config, const OperatorConfig& op,
                           const std::string& sessionDir, const std::string& binDir);

// pbsuite [-o OPERATOR] [CONFIG]: returns the exit status of the suite.
// Without CONFIG it uses FindDefaultSuiteConfig (sourceDir: the source tree
// the launcher was built from).
int RunLauncher(int argc, char** argv, const std::string& sourceDir);

}  // namespace pb
