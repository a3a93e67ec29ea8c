// pbsuite: from the suite configuration to a running menu, and back.
#include "suite/launcher.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "frame/frame_signals.h"
#include "platform/files/data_file_mode.h"
#include "platform/files/takeover_journal.h"
#include "platform/process/block_file.h"
#include "platform/process/program_starter.h"
#include "platform/process/session.h"
#include "platform/run_time_error.h"
#include "platform/terminal/terminal_restore.h"
#include "platform/terminal/virtual_screen.h"
#include "suite/demo_data.h"
#include "suite/operator_choice.h"
#include "suite/operator_profile.h"

namespace pb {
namespace {

// Starts the suite from a configuration file and stays behind as the parent until the chain of
// programs ends. RunLauncher loads and checks the configuration, settles the operator and the data
// directory, finishes a pending take-over, and only then creates the session directory and the
// hand-over block. RunChain forks a child that becomes the menu with that block, waits for it,
// restores the terminal and turns its end into an exit status. The session directory is removed
// after that.
constexpr int16_t kTrue = -1;  // the suite's TRUE

int16_t Flag(bool on) {
  return on ? kTrue : 0;
}

// The status 2 stands apart from the 1 that RunLauncher returns for a configuration or start-up
// error.
int Usage() {
  std::fprintf(stderr, "usage: pbsuite [-o OPERATOR] [CONFIGURATION]\n");
  return 2;
}

// The program a process runs (its name as started); "the suite" when it
// cannot be told.
std::string ProcessName(pid_t pid) {
  // A process that has ended but is not yet reaped still has this entry. If it cannot be opened,
  // getline leaves name empty and the general wording is used.
  std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(in, name);
  return name.empty() ? "the suite" : name;
}

// Starts CRVMENU in a child and waits for the chain of programs that follows.
int RunChain(const HandoverBlock& block, const std::string& session) {
  termios saved{};
  // The settings are saved before the fork, while no program has changed them; tty is false when
  // input is not a terminal, and then nothing is restored.
  const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
  // Output still in the buffers would be duplicated by fork and could be written twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    std::perror("pbsuite: fork");
    return 1;
  }
  if (child == 0) {
    try {
      ExecProgramStarter(session, nullptr).ChainToProgram(kMenuProgram, block, VirtualScreen());
    } catch (const RunTimeError& e) {
      std::fprintf(stderr, "pbsuite: cannot start %s: %s (%s)\n", kMenuProgram,
                   DescribeRunTimeError(e.number()).c_str(), e.what());
    }
    // Reached when the start failed. _exit skips the exit handlers and buffers inherited from the
    // launcher, which are the parent's to run and flush.
    _exit(1);
  }
  // The programs read the keyboard raw; a signal meant for them must not end
  // the launcher before it has put the terminal back.
  // A hang-up ends the program; the launcher stays to clean up after it.
  struct sigaction ignore {
  }, oldInt{}, oldQuit{}, oldHup{};
  // An ignored signal stays ignored across exec, so this comes after the fork; set earlier, the
  // programs would start with these signals ignored.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  sigaction(SIGHUP, &ignore, &oldHup);
  // The program that ended is named while the child can still be looked at.
  siginfo_t info{};
  // WNOWAIT reports the end but leaves the child unreaped, so its /proc entry remains until
  // waitpid below collects it. A wait broken by a signal is repeated.
  while (waitid(P_PID, child, &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
  const std::string program = ProcessName(child);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  sigaction(SIGHUP, &oldHup, nullptr);
  if (WIFSIGNALED(status)) {
    // It had no chance to give the terminal back.
    if (tty) RestoreTerminal(STDIN_FILENO, saved);
    std::fprintf(stderr, "pbsuite: %s\n", DescribeEnd(program, status).c_str());
    // Follows the shell's convention: a program ended by signal 15 gives 143.
    return 128 + WTERMSIG(status);
  }
  if (tty) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  if (code != 0) std::fprintf(stderr, "pbsuite: %s\n", DescribeEnd(program, status).c_str());
  return code;
}

}  // namespace

// Takes the raw status from waitpid, not an exit code. A KTBILLS that exits with 3 reads "KTBILLS
// ended with exit status 3", unless the code is kCannotRecoverExitStatus, which has its own
// wording.
std::string DescribeEnd(const std::string& program, int status) {
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    return program + " ended on signal " + std::to_string(sig) + " (" + strsignal(sig) +
           "); the terminal was put back";
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  if (code == 0) return program + " ended normally";
  if (code == kCannotRecoverExitStatus) {
    return program + " could not recover from errors (exit status " + std::to_string(code) + ")";
  }
  return program + " ended with exit status " + std::to_string(code);
}

HandoverBlock BuildLaunchBlock(const SuiteConfig& config, const OperatorConfig& op,
                               const std::string& sessionDir, const std::string& binDir) {
  HandoverBlock b;
  b.runMode = "1";
  b.programName = kMenuProgram;
  b.callerProgram = kMenuProgram;
  b.printerErrorText = config.printerErrorText;
  b.dataPath = config.dataDirectory;
  b.billingFilesInstalled = Flag(config.billingFiles);
  b.profitReportingInstalled = Flag(config.profitReporting);
  b.ledgerInterfaceInstalled = Flag(config.ledgerInterface);
  b.receivablesInstalled = Flag(config.receivables);
  b.timeHistoryInstalled = Flag(config.timeHistory);
  b.cursorStartLine = static_cast<int16_t>(op.cursorStartLine);
  b.cursorStopLine = static_cast<int16_t>(op.cursorStopLine);
  b.entryForeground = static_cast<int16_t>(op.entry.foreground);
  b.entryBackground = static_cast<int16_t>(op.entry.background);
  b.profile = BuildOperatorProfile(op);
  b.formFeedCode = config.formFeedCode;
  b.compressedPrintCode = config.compressedPrintCode;
  b.normalPrintCode = config.normalPrintCode;
  b.windowForeground = static_cast<int16_t>(op.window.foreground);
  b.windowBackground = static_cast<int16_t>(op.window.background);
  b.normalForeground = static_cast<int16_t>(op.normal.foreground);
  b.normalBackground = static_cast<int16_t>(op.normal.background);
  b.fieldForeground = static_cast<int16_t>(op.field.foreground);
  b.fieldBackground = static_cast<int16_t>(op.field.background);
  b.suite[kSlotPrinterTarget] = config.printerTarget;
  b.suite[kSlotSessionDirectory] = sessionDir;
  b.suite[kSlotBinDirectory] = binDir;
  b.suite[kSlotSuiteConfig] = config.path;
  b.suite[kSlotDataFileMode] = FileModeText(config.fileMode);
  return b;
}

std::string PrepareSession(const SuiteConfig& config, const OperatorConfig& op,
                           const std::string& sessionDir, const std::string& binDir) {
  const std::string file = SessionFile(sessionDir, kBlockFileName);
  WriteBlockFile(file, BuildLaunchBlock(config, op, sessionDir, binDir));
  return file;
}

int RunLauncher(int argc, char** argv, const std::string& sourceDir) {
  std::string operatorCode, configPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An -o without a value after it fails this test and ends in Usage, as does a second
    // configuration name or an unknown option. When -o is repeated, the last operator code counts.
    if (arg == "-o" && i + 1 < argc) {
      operatorCode = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && configPath.empty()) {
      configPath = arg;
    } else {
      return Usage();
    }
  }
  const std::string binDir = ExecutableDirectory();
  if (configPath.empty()) configPath = FindDefaultSuiteConfig(binDir, sourceDir);
  if (configPath.empty()) {
    std::fprintf(stderr, "pbsuite: no demo/suite.conf found; name the configuration file\n");
    return Usage();
  }
  try {
    SuiteConfig config = LoadSuiteConfig(configPath);
    CheckConfigurationProtected(config);
    const OperatorConfig& op = ChooseOperator(config, operatorCode, CurrentAccountName());
    // The demo directory is prepared only when the configuration names none; the check below reads
    // config.dataDirectory again, so it must be filled in by then.
    if (std::string why; config.dataDirectory.empty() && !EnsureDemoDataDirectory(config, why)) {
      throw SuiteConfigError(why);
    }
    struct stat st {};
    if (stat(config.dataDirectory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      throw SuiteConfigError("the data directory " + config.dataDirectory + " does not exist");
    }
    // Comes before the menu is started, so that no program of this run opens the data files in the
    // middle of a take-over.
    if (std::string why; !FinishTakeOver(config.dataDirectory, why)) throw SuiteConfigError(why);
    const std::string session = CreateSessionDirectory();
    HandoverBlock block = BuildLaunchBlock(config, op, session, binDir);
    const int status = RunChain(block, session);
    RemoveSessionDirectory(session);
    return status;
  } catch (const SuiteConfigError& e) {
    std::fprintf(stderr, "pbsuite: %s\n", e.what());
  } catch (const RunTimeError& e) {
    std::fprintf(stderr, "pbsuite: %s\n", e.what());
  }
  // Both handlers print their message and fall through to here.
  return 1;
}

}  // namespace pb
