// TestReport (test-only program PBTESTRP): a report program of ten lines that
// prints under print-run control and ends as the report programs do, so that
// the print run and the report chain through the suite's programs can be
// tried end to end before the real reports exist.
//
// Options: position 1 "S" prints to the screen (the report file), anything
// else to the printer. Each page starts with the page heading; a page holds
// PageLines() lines. Next program: batch mode or a run abandoned in the exit
// chain clears the options and returns to the caller; Esc hands the options
// back (character 255 in front) to KVOROPTS; a screen run goes to KVODISPL
// with KVOROPTS to follow; a printed run clears the options and returns.
#pragma once

#include <string>

#include "frame/print_run.h"
#include "frame/program.h"

namespace pb::test {

inline const std::string kTestReportTitle = "Print Test Report";
inline const std::string kTestReportHeading = "TEST REPORT";
inline constexpr int kTestReportLines = 10;
inline constexpr int kTestReportWidth = 80;

// The text of detail line n (1-based).
std::string TestReportLine(int n);

class TestReport : public Program {
 public:
  TestReport() : Program(ExitChainKind::kReportProgram) {}

  void ProgramMain(ProgramContext& ctx) override;
  void OnRunTimeError(ProgramContext& ctx, const RunTimeError& error) override;
  void CloseAllFiles(ProgramContext& ctx) override;
  std::string ChooseNextProgram(ProgramContext& ctx) override;
  void PrintPageHeading(ProgramContext& ctx) override;

 private:
  PrintRun run_;
  bool toScreen_ = false;
  int page_ = 0;
};

}  // namespace pb::test
