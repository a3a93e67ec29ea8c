// KTDRAFTS's hooks of the review frame: formats and files, the category and
// job breaks, the page heading and the job header.
#include "review/ktdrafts.h"

#include "data/data_file_table.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "data/records/shared_records.h"
#include "data/shorthand_file.h"
#include "frame/money_text.h"
#include "frame/operator_profile.h"
#include "frame/print_mask.h"
#include "frame/program_context.h"
#include "review/job_header.h"
#include "review/review_taxes.h"
#include "review/worksheet_layout.h"

namespace pb {

using namespace worksheet;

namespace {

// The page heading's own lines: page start, heading, company, blank line.
constexpr int kHeadingLines = 5;

}  // namespace

Ktdrafts::Ktdrafts() : ReviewReport(ReviewKind::kWorksheet, kWorksheetProgram, kWorksheetTitle) {}

// Printing and counting go together here; a line sent through PrintLine alone must be added to
// linesUsed by the caller.
void Ktdrafts::Print(ProgramContext& ctx, const std::string& line) {
  PrintLine(ctx, line);
  ++page.linesUsed;
}

void Ktdrafts::Fit(ProgramContext& ctx, int lines) {
  page.blockLines = lines;
  FitOnPage(ctx);
}

// Date and time are taken here and not per page, so the page headings that follow share one time
// stamp.
void Ktdrafts::SetUpReportFormats(ProgramContext& ctx) {
  page.pageNumber = 0;
  page.blockLines = 1;
  page.pageLength = kReportPageLength;
  const std::tm now = ctx.env.clock->Now();
  reportDate_ = ReviewReportDate(now);
  reportTime_ = ReviewReportTime(now);
  companyText_ = ReviewCompanyText(ctx.block.profile);
  dateOrder_ = ctx.profile.dateOrder;
}

// Each open flag is set only after its open call has returned, so CloseProgramFiles does not close
// a file whose open raised an error.
void Ktdrafts::AfterFilesOpened(ProgramContext& ctx) {
  DataContext& data = this->data();
  data.call.operation = kOpen;
  data.call.keyNumber = 0;
  CallDataFile(data, DataFileId::kShorthand);
  shorthandOpen_ = true;
  LoadShorthandMarker(data);
  rates_ = ReadTaxRates(data);
  data.call.operation = kOpen;
  data.call.recordLength = kQuoteEntryLength;
  ManageQuoteList(ctx, quotes_, data.call);
  quotesOpen_ = true;
  // The first record of PBCONTRL is the control record, and its buffer serves the run. Without it
  // the run stops here, before a job is printed.
  data.call.operation = kReadFirst;
  data.call.keyNumber = 0;
  CallDataFile(data, DataFileId::kControl);
  if (data.call.status != kStatusDone) throw RunTimeError(kControlRecordMissing, "PBCONTRL");
}

// The flags are cleared before the close calls, so a close that raises an error is not tried again
// if this runs a second time.
void Ktdrafts::CloseProgramFiles(ProgramContext& ctx) {
  DataContext& data = this->data();
  if (quotesOpen_) {
    quotesOpen_ = false;
    data.call.operation = kClose;
    ManageQuoteList(ctx, quotes_, data.call);
  }
  if (shorthandOpen_ && data.file(DataFileId::kShorthand).fileState > 0) {
    shorthandOpen_ = false;
    data.call.operation = kClose;
    CallDataFile(data, DataFileId::kShorthand);
    data.file(DataFileId::kShorthand).fileState = 0;
  }
}

// The break comes first because it prints the totals of the category that has ended; processing
// the row before it would add the new charge to the old category.
void Ktdrafts::HandleJobRow(ProgramContext& ctx) {
  CheckCategoryBreak(ctx);
  ProcessCharge(ctx);
}

// At the start of a job the frame calls this only to remember the job; at
// its end, with character 255 in the JOB buffer's client code, the changed
// job key closes the last category and prints the job's totals and trailer.
void Ktdrafts::FlushJobSections(ProgramContext& ctx) {
  CheckCategoryBreak(ctx);
}

// Takes the key from the job buffer and the category from the charge buffer, so both must already
// hold the row being started. Clearing printedCategory_ means that no header counts as printed for
// the new category.
void Ktdrafts::Remember() {
  const Record& job = data().buffer(DataFileId::kJob);
  rememberedJob_ = job.Get(job::clientCode) + job.Get(job::jobNumber);
  rememberedCategory_ = data().buffer(DataFileId::kCharge).Get(charge::billingCategory);
  remembered_ = true;
  cat_.timeCategory = false;
  printedCategory_.clear();
}

// The first call after ResetJobTotals only remembers, as there is nothing to close yet. The job
// key is compared before the category, so two jobs in a row with the same category still break.
// Remembering the changed key at the end keeps a repeated call from printing the totals twice.
void Ktdrafts::CheckCategoryBreak(ProgramContext& ctx) {
  if (!remembered_) {
    Remember();
    lastJobKey = rememberedJob_;
    return;
  }
  const Record& job = data().buffer(DataFileId::kJob);
  const std::string jobKey = job.Get(job::clientCode) + job.Get(job::jobNumber);
  if (jobKey != rememberedJob_) {
    PrintCategoryTotals(ctx);
    PrintJobTotals(ctx);
    PrintJobTrailer(ctx);
    Remember();
  } else if (data().buffer(DataFileId::kCharge).View(charge::billingCategory) !=
             rememberedCategory_) {
    PrintCategoryTotals(ctx);
    Remember();
  }
}

// With remembered_ off, the next job's first row prints no totals for the job before it. Page
// number 0 makes the next heading page 1, the one that carries the job header.
void Ktdrafts::ResetJobTotals(ProgramContext& ctx) {
  ResetCategoryTotals(ctx);
  job_ = WorksheetJob{};
  remembered_ = false;
  printedCategory_.clear();
  printingTrailer_ = false;
  page.pageNumber = 0;
  page.blockLines = 1;
}

// The heading lines go through PrintLine, so linesUsed is set outright after them; the job header
// and column lines that follow go through Print and count themselves.
void Ktdrafts::PrintPageHeading(ProgramContext& ctx) {
  if (page.pageNumber > 0) PrintText(ctx, run.pageEndText);
  PrintLine(ctx, run.normalPrintText);
  ++page.pageNumber;
  PrintLine(ctx, FormatPrintMask(detailForm() ? kDetailHeadingMask : kSummaryHeadingMask,
                                 {reportDate_, reportTime_, reviewedClient(), reviewedJob(),
                                  options().thruDate, page.pageNumber}));
  // The company text from column 40 - (its length \ 2).
  const int column = 40 - static_cast<int>(companyText_.size()) / 2;
  // A 20-character name gives column 30, so the line is padded to 29 characters and the name
  // starts in the 30th. The arithmetic is signed: a 90-character name gives column -5 and simply
  // gets no padding.
  std::string company = kCompanyLineStart;
  if (static_cast<int>(company.size()) < column - 1) company.resize(column - 1, ' ');
  PrintLine(ctx, company + companyText_);
  PrintLine(ctx, " ");
  page.linesUsed = kHeadingLines;
  // The new page holds no category header yet, so the one printed on the page before must not
  // count.
  printedCategory_.clear();
  if (page.pageNumber == 1) PrintJobHeader(ctx);
  // Trailer pages hold no charge columns, so they end their heading here.
  if (printingTrailer_) return;
  if (detailForm()) {
    for (const std::string& line : {kDetailColumns1, kDetailColumns2, kDetailColumns3}) {
      Print(ctx, line);
    }
  } else {
    for (const std::string& line : {kSummaryColumns1, kSummaryColumns2}) Print(ctx, line);
  }
}

void Ktdrafts::PrintJobHeader(ProgramContext& ctx) {
  for (const std::string& line :
       JobHeaderLines(data().buffer(DataFileId::kJob), data().buffer(DataFileId::kClient))) {
    Print(ctx, line);
  }
  Print(ctx, " ");
}

}  // namespace pb
