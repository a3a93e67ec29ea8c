// KTRECAP's hooks of the review frame: formats, tax rates, the row handler,
// the job's output and the page heading with the job header.
#include "review/ktrecap.h"

#include "data/data_file_table.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "data/records/shared_records.h"
#include "frame/money_text.h"
#include "frame/operator_profile.h"
#include "frame/print_mask.h"
#include "frame/program_context.h"
#include "review/job_header.h"
#include "review/review_taxes.h"

namespace pb {

namespace {

constexpr int kSystemCodeFrom = 298, kSystemCodeTo = 299;

// A profile text with every character 0 shown as a blank.
std::string Shown(std::string text) {
  for (char& c : text) {
    if (c == '\0') c = ' ';
  }
  return text;
}

// The caller sets the key field in the file's buffer first and checks data.call.status afterwards;
// nothing is raised here for a record that is not found.
void ReadByKey(DataContext& data, DataFileId id) {
  data.call.operation = kReadByKey;
  data.call.keyNumber = 0;
  CallDataFile(data, id);
}

}  // namespace

Ktrecap::Ktrecap() : ReviewReport(ReviewKind::kJobSummary, kJobSummaryProgram, kJobSummaryTitle) {}

// The date, time and profile texts are prepared once here, and PrintPageHeading reuses them for
// each page.
void Ktrecap::SetUpReportFormats(ProgramContext& ctx) {
  page.pageNumber = 0;
  page.blockLines = 1;
  page.pageLength = kReportPageLength;
  pageStartText_ = run.normalPrintText;
  const std::tm now = ctx.env.clock->Now();
  reportDate_ = ReviewReportDate(now);
  reportTime_ = ReviewReportTime(now);
  systemCode_ = Shown(ProfileText(ctx.block.profile, kSystemCodeFrom, kSystemCodeTo));
  companyName_ = ReviewCompanyText(ctx.block.profile);
}

void Ktrecap::AfterFilesOpened(ProgramContext& /*ctx*/) {
  rates_ = ReadTaxRates(data());
}

// Serves as the callback of AddJobRow, so the charge buffer still holds the row whose amount is
// being taxed.
void Ktrecap::AddChargeTaxes(double amount, TaxFlagSet set) {
  // Read every time; a category missing from BILLCAT reads blank, so it
  // taxes nothing (not the flags of the category read before it).
  Record& category = data().buffer(DataFileId::kBillingCategory);
  category.Blank();
  category.Set(billing_category::categoryCode,
               data().buffer(DataFileId::kCharge).View(charge::billingCategory));
  ReadByKey(data(), DataFileId::kBillingCategory);
  if (data().call.status != kStatusDone) category.Blank();
  // The zero test follows the read, so the category buffer belongs to this charge even when there
  // is nothing to tax.
  if (amount == 0) return;
  const Record& job = data().buffer(DataFileId::kJob);
  const Record& client = data().buffer(DataFileId::kClient);
  AddTaxableAmount(totals_.taxes, amount,
                   ChargeTaxFlags(category, set != TaxFlagSet::kFirst, client, job));
}

// The rules depend on the control record and the options, not on the job, so they are built at the
// first row and kept; ResetJobTotals leaves them alone.
void Ktrecap::HandleJobRow(ProgramContext& /*ctx*/) {
  if (!rulesRead_) {
    rules_ = SummaryRulesFrom(data().buffer(DataFileId::kControl), options());
    rulesRead_ = true;
  }
  AddJobRow(data().buffer(DataFileId::kCharge), rules_, totals_,
            [this](double amount, TaxFlagSet set) { AddChargeTaxes(amount, set); });
}

// The block's size is set before FitOnPage so that the block can be kept together. Its lines are
// counted only afterwards, because a page heading sets linesUsed anew and would lose a count added
// earlier.
void Ktrecap::PrintBlock(ProgramContext& ctx, const BlockLines& lines) {
  if (lines.empty()) return;
  page.blockLines = static_cast<int>(lines.size());
  FitOnPage(ctx);
  for (const std::string& line : lines) PrintLine(ctx, line);
  page.linesUsed += static_cast<int>(lines.size());
}

// Prints only when the job key has changed: the first call stores the key, and calls within the
// same job return at once.
void Ktrecap::FlushJobSections(ProgramContext& ctx) {
  const Record& job = data().buffer(DataFileId::kJob);
  const std::string key = job.Get(job::clientCode) + job.Get(job::jobNumber);
  if (lastJobKey.empty()) lastJobKey = key;
  if (key == lastJobKey) return;
  // Must precede the sections, since their Job-To-Date cells are filled here: Current 100 and
  // Previous 250 give 350.
  ComputeJobTotals(totals_);
  for (SummarySection s : {kRetainer, kProduction, kTime, kMiscellaneous, kAdvance}) {
    PrintBlock(ctx, SectionLines(totals_, s, options().costColumns));
  }
  PrintSubTotals(ctx);
  PrintJobTotals(ctx);
  lastJobKey = key;
}

// The taxes are computed even when no block is printed, because hasTaxes is a result of that
// computation. SUB-TOTALS is printed while the totals are still without taxes; PrintJobTotals adds
// them afterwards.
void Ktrecap::PrintSubTotals(ProgramContext& ctx) {
  Record& tax = data().buffer(DataFileId::kTax);
  ComputeJobTaxes(totals_.taxes, rates_, [&](char letter) -> std::optional<std::string> {
    // The one-letter code is the key of the tax record. A failed read returns nullopt, which
    // ComputeJobTaxes turns into run-time error 99.
    tax.Set(tax::taxCode, std::string(1, letter));
    ReadByKey(data(), DataFileId::kTax);
    if (data().call.status != kStatusDone) return std::nullopt;
    return tax.Get(tax::compoundCodes);
  });
  if (!totals_.taxes.hasTaxes) return;
  PrintBlock(ctx, TotalsBlockLines(totals_, kSubTotalsTitle, false, options().costColumns));
  PrintBlock(ctx, TaxesLines(totals_.taxes, options().costColumns));
}

void Ktrecap::PrintJobTotals(ProgramContext& ctx) {
  // Runs once per job: a second call before ResetJobTotals would start from totals that already
  // include the taxes.
  AddTaxesToTotals(totals_);
  if (!HasJobTotals(totals_)) return;
  PrintBlock(ctx, TotalsBlockLines(totals_, kJobTotalsTitle, true, options().costColumns));
}

// Replacing the whole structure also clears the tax bases, previous taxes and section flags, so
// nothing carries over into the next job. The tax rates stay.
void Ktrecap::ResetJobTotals(ProgramContext& /*ctx*/) {
  totals_ = JobSummaryTotals{};
  page.pageNumber = 0;
  page.blockLines = 1;
}

// PrintLine does not count here, so linesUsed is kept by hand: 4 for the page start, heading,
// company and blank lines, then the job header on page 1, then 2 for the columns. A job header of
// 10 lines gives 4 + 11 + 2 = 17.
void Ktrecap::PrintPageHeading(ProgramContext& ctx) {
  if (page.pageNumber > 0) PrintText(ctx, run.pageEndText);
  PrintLine(ctx, pageStartText_);
  ++page.pageNumber;
  const Record& job = data().buffer(DataFileId::kJob);
  const bool cost = options().costColumns;
  PrintLine(ctx, FormatPrintMask(cost ? kCostHeadingMask : kSummaryHeadingMask,
                                 {reportDate_, reportTime_, job.Get(job::accountExecutiveCode),
                                  reviewedClient(), job.Get(job::jobNumber), options().thruDate,
                                  page.pageNumber}));
  // Centers the name around column 40, counted after the system code: a 20-character name gets 30
  // blanks.
  const size_t indent = 40 - companyName_.size() / 2;
  PrintLine(ctx, systemCode_ + std::string(indent, ' ') + companyName_);
  PrintLine(ctx, " ");
  page.linesUsed = 4;
  if (page.pageNumber == 1) PrintJobHeader(ctx);
  PrintLine(ctx, cost ? kCostColumnHeading : kColumnHeading);
  PrintLine(ctx, cost ? kCostColumnDashes : kColumnDashes);
  page.linesUsed += 2;
}

void Ktrecap::PrintJobHeader(ProgramContext& ctx) {
  const std::vector<std::string> lines =
      JobHeaderLines(data().buffer(DataFileId::kJob), data().buffer(DataFileId::kClient));
  for (const std::string& line : lines) PrintLine(ctx, line);
  PrintLine(ctx, "");
  // The extra 1 is the blank line after the header.
  page.linesUsed += static_cast<int>(lines.size()) + 1;
}

}  // namespace pb
