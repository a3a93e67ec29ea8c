// The worksheet's trailer: the warnings and the inactive note after the job
// totals, and, in the detail form, the advance-billing block, the job's
// billing terms and the approval line at the foot of the job's last page.
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "frame/operator_profile.h"
#include "frame/print_mask.h"
#include "review/job_header.h"
#include "review/ktdrafts.h"
#include "review/worksheet_layout.h"

namespace pb {

using namespace worksheet;

namespace {

// PrintAdvanceBlock prints 9 lines, its last two being the warning or a blank and then a blank;
// the 6 below come on top. A line added to either part must be added here as well, or the trailer
// no longer ends at the foot of the page.
constexpr int kTrailerLinesWithAdvance = 15;
constexpr int kTrailerLines = 6;

// An unlisted letter, a blank included, raises a run-time error instead of printing an empty
// column.
std::string InvoiceMessageText(std::string_view letter) {
  if (letter == "N") return " NONE";
  if (letter == "P") return "PARTIAL";
  if (letter == "F") return " FINAL";
  throw RunTimeError(kIndexDefinitionMissing, "invoice message \"" + std::string(letter) + "\"");
}

std::string TimeBillingText(std::string_view letter) {
  static const struct {
    const char* letter;
    const char* text;
  } kBases[] = {{"B", "BILL CAT. 1"},  {"C", "BILL CAT. 2"},  {"D", "BILL CAT. 3"},
                {"1", "EMPL. RATE 1"}, {"2", "EMPL. RATE 2"}, {"3", "EMPL. RATE 3"},
                {"F", "FIXED RATE"}};
  for (const auto& b : kBases) {
    if (letter == b.letter) return b.text;
  }
  throw RunTimeError(kIndexDefinitionMissing, "time billing basis \"" + std::string(letter) + "\"");
}

// An unknown status gives an empty text and no error, unlike the two lookups above. The texts are
// all 8 characters wide, padded with blanks to sit centred in their column.
std::string JobStatusText(std::string_view letter) {
  static const struct {
    const char* letter;
    const char* text;
  } kTexts[] = {{"I", "INACTIVE"}, {"B", "OPEN/BIL"}, {"H", "OPEN/HLD"},
                {"C", " CLOSED "}, {"S", "  SPEC  "}, {"F", "  FINAL "}};
  for (const auto& t : kTexts) {
    if (letter == t.letter) return t.text;
  }
  return "";
}

}  // namespace

// With an advance of 1000, 400 applied and a bill of 700, 600 less 700 is -100 and shows as 0.
// While advanceWarning is set, a negative balance is returned as it is. PrintJobTotals must have
// run, since it sets both keptBillAmount and the warning.
double Ktdrafts::ComputeAdvanceBalance() const {
  const double beginning = job_.advanceTotal - job_.advanceApplied;
  const double balance = beginning - job_.keptBillAmount;
  return balance < 0 && !job_.advanceWarning ? 0 : balance;
}

void Ktdrafts::PrintAdvanceBlock(ProgramContext& ctx) {
  const double chargesToDate = job_.advanceApplied;
  const double beginning = job_.advanceTotal - chargesToDate;
  Print(ctx, FormatPrintMask(kTrailerDollarMask, {"Advance Billing Amount", job_.advanceTotal}));
  Print(ctx, FormatPrintMask(kTrailerAmountMask, {"Less Charges to Date", chargesToDate}));
  Print(ctx, kTrailerRule);
  Print(ctx, FormatPrintMask(kTrailerDollarMask, {"Beginning Balance", beginning}));
  Print(ctx, FormatPrintMask(kTrailerAmountMask, {"Less Current Billing", job_.keptBillAmount}));
  Print(ctx, kTrailerRule);
  // Computed while the warning flag is still set; clearing the flag earlier would turn a negative
  // balance into 0.
  Print(ctx,
        FormatPrintMask(kTrailerDollarMask, {"Advance Billing Balance", ComputeAdvanceBalance()}));
  if (job_.advanceWarning) {
    Print(ctx, kAdvanceWarningLine);
    job_.advanceWarning = false;
  } else {
    // A blank takes the place of the warning, so the block has the same height either way.
    Print(ctx, "");
  }
  Print(ctx, "");
}

void Ktdrafts::PrintJobTrailer(ProgramContext& ctx) {
  const Record& job = data().buffer(DataFileId::kJob);
  const Record& client = data().buffer(DataFileId::kClient);
  if (job_.bothEstimatesSeen) {
    Fit(ctx, 3);
    for (const std::string& line : kBothEstimatesWarning) Print(ctx, line);
  }
  if (job.View(job::invoiceStatus) == "I") {
    Fit(ctx, 2);
    Print(ctx, "");
    Print(ctx, kInactiveJobLine);
  }
  // The short form has no terms or approval line, only the advance balance when there is an
  // advance.
  if (!detailForm()) {
    if (job_.advanceSeen) {
      Fit(ctx, 2);
      Print(ctx, "");
      Print(ctx, FormatPrintMask(kTrailerDollarMask,
                                 {"Advance Billing Balance", ComputeAdvanceBalance()}));
    }
    return;
  }
  // The trailer ends at the foot of the page.
  const int needed = job_.advanceSeen ? kTrailerLinesWithAdvance : kTrailerLines;
  // Raised before Fit, so that a page break caused there already finds it set, and lowered after
  // the last line.
  printingTrailer_ = true;
  // Fit comes first, then blanks push the trailer down: on a 60-line page with 15 lines needed,
  // blanks are printed until 45 lines are used.
  Fit(ctx, needed);
  while (page.linesUsed < page.pageLength - needed) Print(ctx, "");
  if (job_.advanceSeen) PrintAdvanceBlock(ctx);
  Print(ctx, kTrailerHeading);
  Print(ctx, kTrailerDashes);
  auto date = [&](Field month, Field day, Field year) {
    // Only a date with all three parts blank is left empty; a partly filled one still goes to
    // ShownDate.
    if (job.IsBlank(month) && job.IsBlank(day) && job.IsBlank(year)) return std::string();
    return ShownDate(dateOrder_, job.View(month), job.View(day), job.View(year));
  };
  // The job's own markup wins, and the client's is used only when the job's field is blank.
  const double markup = job.IsBlank(job::markupPercent) ? client.GetNumber(client::markupPercent)
                                                        : job.GetNumber(job::markupPercent);
  // The eight values fill the mask by position, so their order must follow its columns.
  Print(ctx, FormatPrintMask(kTrailerLineMask,
                             {job.Get(job::accountExecutiveCode),
                              job.View(job::printJobToDate) == "Y" ? "YES" : "NO",
                              InvoiceMessageText(job.View(job::invoiceMessage)), markup,
                              JobStatusText(job.View(job::jobStatus)),
                              TimeBillingText(job.View(job::billTimeBy)),
                              date(job::openedMonth, job::openedDay, job::openedYear),
                              date(job::completedMonth, job::completedDay, job::completedYear)}));
  Print(ctx, "");
  Print(ctx, "");
  Print(ctx, kApprovalLine);
  printingTrailer_ = false;
}

}  // namespace pb
