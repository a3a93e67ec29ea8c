// A small company for the job summary tests: a data directory built from
// named-field texts, a hand-over block as KVOROPTS leaves it, and an
// in-process run of KTRECAP (or another review program) with fake devices that keeps the report
// output and the hand-over.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/fake_devices.h"
#include "frame/program.h"
#include "platform/process/handover_block.h"

namespace pb::test {

// The named-field texts of the small company, by data-file name (CVIDX comes
// from the demo dictionary). Tests add or replace lines before Build.
std::map<std::string, std::string> SmallCompany();

// Options as KVOROPTS fills them for KTRECAP: flags, ranges, thru date
// (MMDDYY) and output ("P" or "S").
struct RecapOptions {
  std::string flags = "NNN";
  std::string aeFrom = "   ", aeTo = "   ";
  std::string clientFrom = "    ", jobFrom = "    ", clientTo = "    ", jobTo = "    ";
  std::string thruDate = "033190";
  std::string output = "S";
  std::string Text() const;
};

struct RecapRun {
  std::string report;  // the report file or printer output
  bool handedOver = false;
  std::string nextProgram;  // the program started next
  HandoverBlock block;      // the block it was started with
};

class RecapFixture {
 public:
#ifdef PB_SOURCE_DIR
  // Only the test binaries know where the source tree is.
  RecapFixture() : RecapFixture(std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt") {}
#endif
  explicit RecapFixture(const std::string& dictionaryPath);
  std::map<std::string, std::string> files = SmallCompany();
  std::string dataDir;
  std::string menuChoice;
  std::string printerTarget;           // the printer destination; "" is LPT1.PRN
  std::vector<std::string> keys;       // typed when the program waits
  std::vector<std::string> typeAhead;  // waiting before the run (seen by Poll)
  int16_t batchMode = 0;
  // The program run: KTRECAP unless a test names another review program.
  std::string programName = "KTRECAP";
  std::function<std::unique_ptr<Program>()> makeProgram;

  // Builds the data directory from `files` (once).
  void Build();
  // Runs KTRECAP with the options; the output is read from the report file
  // for "S", else from LPT1.PRN.
  RecapRun Run(const RecapOptions& options);
  // Runs KTRECAP with the block a previous run handed over (a restart).
  RecapRun RunWithBlock(const HandoverBlock& block, bool toScreen);

  HandoverBlock StartBlock(const std::string& options) const;

 private:
  std::string dictionaryPath_;
  bool built_ = false;
};

inline const std::string kColumnHeadingText =
    "Charge Description      Status            Hours          Amount ";

// The output with control bytes shown as \xNN and CR LF as line ends.
std::string Readable(const std::string& output);

// The output's pages: the lines (ended by CR LF) between form feeds.
std::vector<std::vector<std::string>> Pages(const std::string& output);

// Runs the options (a screen run that selects no job) to the screen and to
// the printer, and expects the report that says there is nothing to print.
void ExpectNoRecordsReport(RecapFixture& f, const RecapOptions& screen);

}  // namespace pb::test
