// Centred lines, print fields and the printer-fault dialogue of the
// conversion's exception report.
#include "utilities/conversion_report.h"

#include "frame/program_context.h"
#include "frame/screen_services.h"

namespace pb {

namespace {

// Formats lines for the exception report and guards its printing. GuardedPrint repeats a group of
// writes until it succeeds or the operator gives up, while EndReportQuietly tries one last write
// and closes the output.
constexpr int kProblemRow = 21;
constexpr int kKeysRow = 22;

void ClearRows(ProgramContext& ctx, int from, int to) {
  for (int row = from; row <= to; ++row) ctx.screen.Write(row, 1, kBlankLine, ctx.currentAttribute);
}

}  // namespace

std::string CentredReportLine(std::string_view text) {
  const int gap = kConversionReportWidth - static_cast<int>(text.size());
  int blanks = 0;
  if (gap > 0) {
    blanks = gap / 2;
    // A text of 7 leaves 123, half is 61.5, so 61 becomes 62; a text of 5 leaves 125, and 62.5
    // stays at 62.
    if (gap % 2 == 1 && blanks % 2 == 1) ++blanks;  // x.5 goes to the even neighbour
  }
  return std::string(static_cast<size_t>(blanks), ' ') + std::string(text);
}

bool GuardedPrint(ProgramContext& ctx, PrintRun& run, int lastClearedRow,
                  const std::function<void(PrintOutput&)>& writes) {
  for (;;) {
    try {
      if (!run.output) throw RunTimeError(kBadFileNumber, "no print output is open");
      // After a fault the whole group runs again, so writes must bear being called more than once.
      writes(*run.output);
      return true;
    } catch (const RunTimeError& error) {
      if (!IsPrinterFault(error.number())) throw;
    }
    SetNormalColours(ctx);
    ctx.screen.Write(kProblemRow, 1, kPrinterProblemText, ctx.currentAttribute);
    ctx.screen.Write(kKeysRow, 1, kPrinterProblemKeys, ctx.currentAttribute);
    WaitForEnterOrEscape(ctx);
    SetNormalColours(ctx);
    // The prompt is cleared for either key, before Esc is acted on.
    ClearRows(ctx, kProblemRow, lastClearedRow);
    if (ctx.keyText == kEscKey) return false;
  }
}

void EndReportQuietly(ProgramContext& ctx, PrintRun& run, const std::string& lastText) {
  if (run.output) {
    try {
      run.output->Write(lastText);
    } catch (const RunTimeError& error) {
      // Any other error leaves here, before the output is closed.
      if (!IsPrinterFault(error.number())) throw;
    }
  }
  ClosePrintOutput(ctx, run);
}

std::string ReportField(std::string_view text, size_t width) {
  std::string field(text.substr(0, std::min(text.size(), width)));
  field.resize(width, ' ');
  return field;
}

}  // namespace pb
