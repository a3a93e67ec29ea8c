// HeadlessChain: a headless session in a scratch directory for tests that run
// real chains of programs, with every hand-over recorded.
//
// The programs are started from a bin directory of small wrapper scripts, one
// per program the chain may start (the block names it in kSlotBinDirectory,
// so every hand-over goes through it). A wrapper notes the program's name in
// handovers.log, keeps a copy of the block it was started with
// (handover-N.blk, N counted from 0), and then either runs the real program
// (Pass) or ends at once with status 0 (Stop), which ends the chain there.
// Run() starts the first program with the block and waits for the chain;
// TerminalCommand() prepares the same chain for a real terminal (tmux).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/process/handover_block.h"
#include "support/scratch_dir.h"

namespace pb::test {

class HeadlessChain {
 public:
  // realBin: the build's bin directory; keys: the key script; clock:
  // "YYYY-MM-DD HH:MM:SS".
  HeadlessChain(std::string realBin, const std::string& keys,
                const std::string& clock = "2024-03-05 10:30:00");

  // The program `name` runs `real` (a program of the build's bin directory).
  void Pass(const std::string& name, const std::string& real = {});
  // The chain ends when it hands over to `name`.
  void Stop(const std::string& name);

  // Writes the block and runs `first` (through its wrapper); the exit status
  // of the chain's last program (-1 when it ended on a signal). With stopAt,
  // the chain runs under the stop shim (tests/stop_shim), which kills the
  // program at that point ("PROGRAM:CALL:TEXT:N").
  int Run(const std::string& first, const char* stopAt = nullptr);

  // A new key script for the next Run, read from its start.
  void NewKeys(const std::string& keys);

  // For a run on a real terminal: drops headless.conf, writes the block and
  // gives the command line that starts `first`.
  std::string TerminalCommand(const std::string& first);

  // The programs started, in order, and the block each was started with.
  std::vector<std::string> Handovers() const;
  HandoverBlock BlockAt(size_t n) const;

  // A file of the session or data directory; "<missing>" when absent.
  std::string SessionFile(const std::string& name) const;
  std::string DataFile(const std::string& name) const;
  // The text rows of the last screen (screen.txt).
  std::vector<std::string> LastScreen() const;

  const std::string& dataPath() const { return dataPath_; }

  HandoverBlock block;  // as the launcher and the menu leave it; edit before Run

 private:
  void Wrapper(const std::string& name, const std::string& body);

  std::string realBin_;
  ScratchDir dir_;
  std::string session_;
  std::string bin_;
  std::string dataPath_;
};

}  // namespace pb::test
