// KTPAUSED's run: the jobs in key order, each job's charges, the aging.
#include "reports/billing_on_hold.h"

#include <ctime>

#include "data/data_file_table.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "frame/print_mask.h"
#include "frame/program_context.h"
#include "reports/billing_aging.h"

namespace pb {

namespace {

// Goes through the job file, adds up the held charges of a job in eight amounts and prints a
// client line and a job line when there are any. RunReport opens the files, prints the first
// heading and drives the loop; ListHeldJob reads on through the job's charges and adds its amounts
// to grand_, from which the closing totals are printed. File calls report through one shared
// data().call, so its status must be tested before another call replaces it. linesUsed_ ties
// ListHeldJob to PrintPageHeading, which resets it.
constexpr int kPageLength = 60;
// The client line, the job line and a blank line.
constexpr int kLinesPerJob = 3;
constexpr int kWidth = 129;

const std::string kTitle = "BILLING ON HOLD";
const std::string kColumnHeading =
    "  Client & Job                  Purchases    Services      Markup        Total   0-30 Days  "
    "31-60 Days  61-90 Days     Over 90";
const std::string kDashLine =
    "  --------------------------- ----------- ----------- ----------- ------------ ----------- "
    "----------- ----------- -----------";
const std::string kClientNameMask = "  \\                         \\";
const std::string kJobMask =
    "   \\                        \\ ########.## ########.## ########.##  ########.## ########.## "
    "########.## ########.## ########.##";
const std::string kGrandTotalMask =
    "  Grand Totals                ########.## ########.## ########.##  ########.## ########.## "
    "########.## ########.## ########.##";

// The job's position 208 "D": its held time adds nothing.
constexpr char kTimeNotBilled = 'D';

}  // namespace

void BillingOnHoldReport::ReadReportOptions(ProgramContext&, const std::string& options) {
  toScreen_ = options[0] == 'S';
}

void BillingOnHoldReport::RunReport(ProgramContext& ctx) {
  CallFile(DataFileId::kJob, kOpen);
  data().call.fileName = run_.outputName;
  LoadPrinterCodes(ctx, run_);
  CallFile(DataFileId::kClient, kOpen);
  CallFile(DataFileId::kCharge, kOpen);
  OpenOutput(ctx);

  const std::tm now = ctx.env.clock->Now();
  // tm_mon counts from 0 and tm_year from 1900: 2024 arrives as 124, and 124 % 100 = 24 is the
  // two-digit year DayNumber takes.
  today_ = DayNumber(now.tm_mon + 1, now.tm_mday, now.tm_year % 100);
  page_ = 0;
  grand_ = {};
  // Must be built before PrintPageHeading, which prints from it.
  heading_ = BuildHeading(ctx, kTitle, "PB", kWidth);
  PrepareRunTexts(ctx);

  ShowSelectingMessage(ctx);
  PrintPageHeading(ctx);
  ShowPrintPrompt(ctx);

  stopRun_ = false;
  CallFile(DataFileId::kJob, kReadFirst);
  data().call.fileName = run_.outputName;
  while (data().call.status == kStatusDone && !stopRun_) {
    if (!PollDuringRun(ctx)) break;
    ReadJobClientAndFirstCharge();
    // ListHeldJob expects the job's first charge to be in the buffer already, so a job without
    // charges must not reach it.
    if (data().call.status == kStatusDone && ChargeIsOfJob()) ListHeldJob(ctx);
    CallFile(DataFileId::kJob, kReadNext);
    data().call.fileName = run_.outputName;
  }

  PrintTerminatedLine(ctx);
  if (!terminated_) {
    if (jobPrinted_) {
      Print(ctx, "");
      Print(ctx, kDashLine);
      Print(ctx, FormatPrintMask(kGrandTotalMask, {grand_[0], grand_[1], grand_[2], grand_[3],
                                                   grand_[4], grand_[5], grand_[6], grand_[7]}));
    } else {
      Print(ctx, kEmptyReportLine);
    }
  }
  PrintEndOfReport(ctx);
  CloseAllFiles(ctx);
}

void BillingOnHoldReport::ListHeldJob(ProgramContext& ctx) {
  // With 9 lines used by the heading, the seventeenth job starts at 57 and fills the page to 60;
  // the next one finds 3 + 60 above 60 and begins a new page.
  if (kPageLength < kLinesPerJob + linesUsed_) {
    PrintTerminatedLine(ctx);
    PrintPageHeading(ctx);
  }
  const Record& job = data().buffer(DataFileId::kJob);
  const Record& charge = data().buffer(DataFileId::kCharge);
  Amounts a{};
  bool held = false;
  // Columns 1-4 land in a[4] to a[7]. The date is read through the time fields for expenses and
  // purchases too.
  auto age = [&](double amount) {
    const long day = DayNumber(static_cast<int>(charge.GetNumber(charge::time::workMonth)),
                               static_cast<int>(charge.GetNumber(charge::time::workDay)),
                               static_cast<int>(charge.GetNumber(charge::time::workYear)));
    a[3 + ComputeAgingBucket(today_, day)] += amount;
  };
  do {
    const bool isHeld = charge.View(charge::billingStatus) == "H";
    const std::string_view type = charge.View(charge::recordType);
    if (isHeld && type == "1") {
      // Such a job still counts as held and is listed, with 0 for its time.
      const double amount = job.View(job::billTimeBy)[0] == kTimeNotBilled
                                ? 0
                                : charge.GetNumber(charge::time::billingAmount);
      a[1] += amount;
      age(amount);
      held = true;
    } else if (isHeld && type == "2") {
      const double amount = charge.GetNumber(charge::expense::amount);
      a[0] += amount;
      age(amount);
      held = true;
    } else if (isHeld && type == "3") {
      const double amount = charge.GetNumber(charge::purchase::amount);
      const double markup = charge.GetNumber(charge::purchase::markupAmount);
      a[0] += amount;
      a[2] += markup;
      // Aged together with its markup, so that the four aging columns add up to the total in a[3]:
      // 100 with a markup of 15, 45 days old, adds 100 to a[0], 15 to a[2] and 115 to a[5].
      age(amount + markup);
      held = true;
    }
    // The charge reference shows the buffer this call fills, so the next turn works on the new
    // record.
    CallFile(DataFileId::kCharge, kReadNext);
  } while (data().call.status == kStatusDone && ChargeIsOfJob());
  // Nothing has been added to grand_ yet, so leaving here keeps the job out of the totals.
  if (!held) return;

  a[3] = a[0] + a[1] + a[2];
  const std::string clientName = data().buffer(DataFileId::kClient).Get(client::name);
  Print(ctx, FormatPrintMask(kClientNameMask, {clientName}));
  Print(ctx, FormatPrintMask(
                 kJobMask, {job.View(job::title), a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]}));
  Print(ctx, "");
  linesUsed_ += kLinesPerJob;
  lastClientName_ = clientName;
  jobPrinted_ = true;
  for (size_t i = 0; i < grand_.size(); ++i) grand_[i] += a[i];
}

void BillingOnHoldReport::PrintPageHeading(ProgramContext& ctx) {
  PrintWidePageTop(ctx, heading_, page_);
  for (int i = 0; i < 4; ++i) Print(ctx, "");
  Print(ctx, kColumnHeading);
  Print(ctx, kDashLine);
  // Restarts the count that decides the page break; a change to the heading's lines must change
  // this number too.
  linesUsed_ = 9;
}

}  // namespace pb
