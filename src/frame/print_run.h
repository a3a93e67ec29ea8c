// Print-run control: how every report program prints. It opens the output
// (the printer "LPT1:" or the report file "REPORT." + operator code that the
// report viewer shows), tells the operator how to suspend or stop the run,
// looks at the keyboard between lines, keeps the printer's control texts,
// and handles the printer's faults for the program's error hook.
//
// A report program keeps one PrintRun for its run. Each print goes through
// PrintText or PrintLine, one retryable statement each: when the printer
// fails, the program's OnRunTimeError calls HandlePrinterFault, which shows
// the installation's printer message; Enter prints the failed statement
// again (whole, so no line is lost or doubled), Esc abandons the run through
// the exit chain. The output's file number is marked in use in the block and
// listed in ctx.openFiles, so the exit chain can always close it;
// ClosePrintOutput (from the program's CloseAllFiles) closes it and clears
// the mark. Closing an output whose device failed never raises the fault
// again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frame/frame_constants.h"
#include "platform/printer/print_output.h"
#include "platform/run_time_error.h"

namespace pb {

class ProgramContext;

inline const std::string kPrintPrompt =
    "Press <F10> to suspend printing.  Press <Esc> to terminate printing.";
inline const std::string kResumePrompt = "Press <F10> to continue printing.";
inline const std::string kTerminatedLine = "*****  PRINTING TERMINATED BY THE OPERATOR *****";
inline const std::string kEmptyReportLine = "***** THERE ARE NO RECORDS TO PRINT *****";

// The print output's line width.
inline constexpr int kReportLineWidth = kPrintLineWidth;

struct PrintRun {
  int16_t channel = 0;  // file number of the open output; 0 when none
  std::string outputName;
  std::unique_ptr<PrintOutput> output;

  // The prompts PollPrintKeys shows; KTVERIFY sets texts of its own.
  std::string printPrompt = kPrintPrompt;
  std::string resumePrompt = kResumePrompt;

  int16_t stopFlag = 0;         // 1 once the operator pressed Esc
  int16_t terminated = kFalse;  // TRUE once the operator pressed Esc

  // The printer texts, from the block by LoadPrinterCodes.
  std::string pageEndText;
  std::string widePrintText;
  std::string normalPrintText;
};

// dataPath + "REPORT." + operatorCode: the report file for the screen.
std::string ReportFileName(const ProgramContext& ctx);

// Opens the report file when toScreen, else "LPT1:", under a file number
// reserved from 1 on (workNumber := 1, ReserveFileNumber). The open is a
// retryable statement: a printer that cannot be reached may be retried.
void OpenPrintOutput(ProgramContext& ctx, PrintRun& run, bool toScreen);

// formFeedCode, compressedPrintCode, normalPrintCode into the run.
void LoadPrinterCodes(ProgramContext& ctx, PrintRun& run);

// The print prompt on row 25, then the keyboard flushed.
void ShowPrintPrompt(ProgramContext& ctx);

enum class PollVariant {
  kReport,  // after the suspension: ShowPrintPrompt
  kVerify,  // after the suspension: the prompt again, the keyboard not flushed
};

// Between lines, with the run's prompts: Esc sets the stop and terminated
// flags; F10 suspends the run until F10 is pressed again (every other key, Esc included, is read
// and ignored meanwhile); any other key, or none, is dropped. The dropped key is returned, for a
// program with a key of its own during printing.
std::optional<std::string> PollPrintKeys(ProgramContext& ctx, PrintRun& run,
                                         PollVariant variant = PollVariant::kReport);

// One print statement each, retried whole after a printer fault.
void PrintText(ProgramContext& ctx, PrintRun& run, const std::string& text);
void PrintLine(ProgramContext& ctx, PrintRun& run, std::string_view text);

// Closes the output (quietly when its device failed), takes it off the open
// files and clears its file-number mark. Nothing to do when none is open.
void ClosePrintOutput(ProgramContext& ctx, PrintRun& run);

// True for the printer faults 24, 25 and 27.
bool IsPrinterFault(int errorNumber);

// The report programs' error hook for printer faults: on the second call of
// a retry clears the flag (the statement is then done again); ignores every
// error but 24, 25 and 27; otherwise shows printerErrorText and waits for
// Enter (print prompt, retry) or Esc (leave through the exit chain).
void HandlePrinterFault(ProgramContext& ctx, const RunTimeError& error,
                        const std::string& printPrompt = kPrintPrompt);

}  // namespace pb
