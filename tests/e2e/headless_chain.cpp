// The wrapper scripts, the session files and the run of a chain.
#include "e2e/headless_chain.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "frame/fake_devices.h"
#include "platform/process/block_file.h"
#include "platform/process/session.h"
#include "platform/terminal/headless_renderer.h"
#include "support/run_program.h"

namespace pb::test {

// Runs a chain of programs without a terminal, inside a temporary directory with session, bin and
// data areas. The bin directory holds shell wrappers, not the programs: each one saves the block
// it was given, logs its name and then runs the real program or ends the chain. Tests register
// wrappers with Pass and Stop, adjust the public block, call Run, and then read the saved blocks,
// logs and files.
HeadlessChain::HeadlessChain(std::string realBin, const std::string& keys, const std::string& clock)
    : realBin_(std::move(realBin)),
      session_(dir_.path()),
      bin_(dir_.path() + "/bin"),
      dataPath_(dir_.path() + "/data/") {
  std::filesystem::create_directories(bin_);
  std::filesystem::create_directories(dataPath_);
  WriteFile(session_, kKeyScriptFileName, keys);
  WriteFile(session_, kHeadlessSettingsFileName, "clock=" + clock + "\n");
  block.runMode = "M";
  block.callerProgram = "CRVMENU";
  block.profile = TestProfile("ABC");
  // The name is padded to the 30 bytes it replaces, so the offsets after it, such as 297 below,
  // stay where they are.
  block.profile.replace(129, 30, "Test Agency Ltd.              ");
  block.profile.replace(297, 2, "PB");
  block.dataPath = dataPath_;
  block.printerErrorText = "Printer not ready.  Press <Enter> to retry, <Esc> to cancel.";
  block.formFeedCode = "\f";
  block.normalPrintCode = "\x12";
  block.suite[kSlotSessionDirectory] = session_;
  block.suite[kSlotBinDirectory] = bin_;
}

// The session directory is taken from the path of the block file, the script's first argument. The
// number of lines already logged is the index of this hand-over, so the first block becomes
// handover-0.blk. The block is copied before the body runs, which keeps it as it was received.
void HeadlessChain::Wrapper(const std::string& name, const std::string& body) {
  const std::string path = bin_ + "/" + name;
  std::ofstream(path) << "#!/bin/sh\n"
                      << "d=$(dirname \"$1\")\n"
                      << "n=0; [ -f \"$d/handovers.log\" ] && n=$(wc -l < \"$d/handovers.log\")\n"
                      << "cp \"$1\" \"$d/handover-$((n)).blk\"\n"
                      << "echo " << name << " >> \"$d/handovers.log\"\n"
                      << body << "\n";
  chmod(path.c_str(), 0700);
}

// The exec replaces the shell, so the exit status or a kill is that of the program itself. A
// non-empty real runs another binary under the logged name.
void HeadlessChain::Pass(const std::string& name, const std::string& real) {
  Wrapper(name, "exec \"" + realBin_ + "/" + (real.empty() ? name : real) + "\" \"$@\"");
}

void HeadlessChain::Stop(const std::string& name) {
  Wrapper(name, "exit 0");
}

// Neither the log nor the saved blocks are cleared, so a second Run on the same object continues
// the numbering.
int HeadlessChain::Run(const std::string& first, const char* stopAt) {
  const std::string blockFile = pb::SessionFile(session_, kBlockFileName);
  WriteBlockFile(blockFile, block);
  if (stopAt) {
    // The value has the form program:operation:file:count, as in KTPULL2:write:PBINVDET:3. Child
    // processes inherit both variables, and they are unset afterwards so that the next Run is not
    // stopped too.
    setenv("PB_STOP_AT", stopAt, 1);
    setenv("LD_PRELOAD", PB_STOP_SHIM, 1);
  }
  const int status = RunProgram(bin_ + "/" + first, blockFile);
  unsetenv("LD_PRELOAD");
  unsetenv("PB_STOP_AT");
  return status;
}

void HeadlessChain::NewKeys(const std::string& keys) {
  WriteFile(session_, kKeyScriptFileName, keys);
  // Without this the next run would go on from the old position instead of the first new key.
  // Removing a file that does not exist is no error.
  std::filesystem::remove(pb::SessionFile(session_, kKeyPositionFileName));
}

std::string HeadlessChain::TerminalCommand(const std::string& first) {
  // The headless settings are not written again, so this object is no longer set up for Run
  // afterwards.
  std::filesystem::remove(pb::SessionFile(session_, kHeadlessSettingsFileName));
  const std::string blockFile = pb::SessionFile(session_, kBlockFileName);
  WriteBlockFile(blockFile, block);
  return bin_ + "/" + first + " " + blockFile;
}

std::vector<std::string> HeadlessChain::Handovers() const {
  std::vector<std::string> names;
  std::istringstream in(SessionFile("handovers.log"));
  for (std::string line; std::getline(in, line);) {
    // SessionFile returns this text when there is no log yet, which must give an empty list.
    if (line != "<missing>") names.push_back(line);
  }
  return names;
}

// Counts from 0 in step with Handovers(), so BlockAt(n) is the block that the program
// Handovers()[n] received.
HandoverBlock HeadlessChain::BlockAt(size_t n) const {
  const auto b = ReadBlockFile(pb::SessionFile(session_, "handover-" + std::to_string(n) + ".blk"));
  if (!b) throw std::runtime_error("no block for hand-over " + std::to_string(n));
  return *b;
}

std::string HeadlessChain::SessionFile(const std::string& name) const {
  return ReadWholeFile(pb::SessionFile(session_, name)).value_or("<missing>");
}

std::string HeadlessChain::DataFile(const std::string& name) const {
  return ReadWholeFile(dataPath_ + name).value_or("<missing>");
}

std::vector<std::string> HeadlessChain::LastScreen() const {
  return DumpTextRows(SessionFile("screen.txt"));
}

}  // namespace pb::test
