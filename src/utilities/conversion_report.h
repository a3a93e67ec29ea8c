// The exception report of the category conversion steps (KTCLASS2,
// KTCLASS3): centred lines and prints guarded against printer faults.
//
// The report goes to "LPT1:" while the files are converted. A guarded print
// is a group of writes (one line, or the three lines of an exception entry)
// done directly on the output: when the printer fails, the operator sees
// "Problem with the printer.  Make sure it is on and ready." on row 21 and
// "Press <Enter> to continue or <Esc> to terminate." on row 22; Enter does
// the whole group again from its first write, Esc gives up the report (the
// caller then leaves through its exit). Errors that are not printer faults
// pass on to the error trap.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "frame/print_run.h"

namespace pb {

class ProgramContext;

inline const std::string kConversionTitle = "Convert Billing Categories";

inline const std::string kPrinterProblemText =
    "Problem with the printer.  Make sure it is on and ready.";
inline const std::string kPrinterProblemKeys = "Press <Enter> to continue or <Esc> to terminate.";

// The width the centred lines are centred in.
inline constexpr int kConversionReportWidth = 130;

// The text after (130 - its length) / 2 blanks, the half rounded to the even
// whole number; no blanks for a text of 130 characters or more.
std::string CentredReportLine(std::string_view text);

// Runs `writes` on the open output of `run`; after a printer fault asks the
// operator as above (rows 21 to lastClearedRow are cleared afterwards).
// Returns false when the operator chose Esc.
bool GuardedPrint(ProgramContext& ctx, PrintRun& run, int lastClearedRow,
                  const std::function<void(PrintOutput&)>& writes);

// The report's end on the way out: the texts written, every failure of the
// printer ignored (the run is being abandoned), then the output closed.
void EndReportQuietly(ProgramContext& ctx, PrintRun& run, const std::string& lastText);

// A text cut or padded with blanks to `width` characters (a print field).
std::string ReportField(std::string_view text, size_t width);

}  // namespace pb
