// ProcessMasterFile: every charge of PBMASTER once, in key order. For each
// charge the rules of its kind decide whether it is accrued (and with which
// amount and accounts), whether it is carried into the next month's master
// PBEOMMAS, and whether it keeps its job open; time charges also go to the
// time-history interface. PBMASTER itself is never changed.
//
// A charge whose billing category is not on file is not accrued: the values
// the category lookup left would belong to another category.
#include <algorithm>

#include "data/data_file_table.h"
#include "data/numeric_text.h"
#include "data/record_number_write.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "data/records/month_end_records.h"
#include "frame/decimal_text.h"
#include "frame/money_text.h"
#include "frame/page_heading.h"
#include "frame/program_context.h"
#include "frame/screen_services.h"
#include "monthend/journal_posting.h"
#include "monthend/month_end_files.h"
#include "monthend/month_end_passes.h"
#include "monthend/month_end_periods.h"

namespace pb {

namespace {

constexpr int kTitleRow = 6;
constexpr int kJobRow = 15;
constexpr int kJobLabelColumn = 25;
// Record numbers are given out without gaps, so a block is one unbroken run: 600 carried charges
// go out as 256 from record 1, 256 from 257 and 88 from 513.
constexpr size_t kMasterBlockRecords = 256;  // carried charges written to PBEOMMAS at a time

// The reference is to the one shared PBMASTER buffer, which the next read overwrites; codes that
// must outlast a read are copied first, as StartBatch does.
Record& Charge(MonthEndRun& run) {
  return run.data.buffer(DataFileId::kCharge);
}
const Record& Category(MonthEndRun& run) {
  return run.data.buffer(DataFileId::kBillingCategory);
}
const Record& Control(MonthEndRun& run) {
  return run.data.buffer(DataFileId::kControl);
}

char StatusLetter(const Record& charge) {
  return charge.View(charge::billingStatus)[0];
}

bool IsOneOf(char c, std::string_view letters) {
  return letters.find(c) != std::string_view::npos;
}

std::string AccrualPeriod(const Record& charge) {
  return charge.Get(charge::accrualYear) + charge.Get(charge::accrualMonth);
}

// The status that decides the accrual: a deleted charge that was accrued
// goes by the status it had.
char AccrualStatus(const Record& charge) {
  const char status = StatusLetter(charge);
  if (status == billing_status::kDeleted && charge.View(charge::accrualFlag) == "Y") {
    return charge.View(charge::deletedStatus)[0];
  }
  return status;
}

// A deleted charge whose accrual belongs to an earlier period.
bool DeletedEarlier(MonthEndRun& run) {
  const Record& charge = Charge(run);
  // An equal period does not count as earlier: with currentPeriod 2404, a deleted charge accrued
  // in 2403 qualifies, one accrued in 2404 does not.
  return StatusLetter(charge) == billing_status::kDeleted &&
         AccrualPeriod(charge) < run.currentPeriod;
}

// A percentage text as the rate it stands for ("50" gives "0.5").
const std::string& RateOfPercent(MonthEndRun& run, std::string_view percent) {
  // The conversion is repeated only when the percentage text differs from the last one. The result
  // refers to run.rateText, so a call with another percentage changes it under a caller that kept
  // the reference.
  if (run.rateText.empty() || run.ratePercent != percent) {
    run.ratePercent = percent;
    run.rateText = NumberText(NumericValue(percent) / 100);
  }
  return run.rateText;
}

// The exception for a charge on a missing or finished job.
void ReportJobState(MonthEndRun& run) {
  const JobWalk& walk = run.walk;
  // A missing job is tested first and reported even for a deleted charge; the closed and finally
  // billed states are reported only for charges that are not deleted.
  if (!walk.jobOnFile) {
    PrintExceptionLine(run, kReasonJobNotOnFile, ExceptionForm::kCharge);
    return;
  }
  if (StatusLetter(Charge(run)) == billing_status::kDeleted) return;
  if (walk.jobStatus == job_status::kClosed) {
    PrintExceptionLine(run, kReasonJobClosed, ExceptionForm::kCharge);
  } else if (walk.jobStatus == job_status::kFinallyBilled) {
    PrintExceptionLine(run, kReasonNotBilled, ExceptionForm::kCharge);
  }
}

void WriteTimeTransaction(MonthEndRun& run) {
  const Record& charge = Charge(run);
  TransactionInterfaceRecord t;
  namespace ti = transaction_interface;
  namespace tc = charge::time;
  if (!charge.IsBlank(tc::fromClientCode)) {
    t.Set(ti::clientCode, charge.View(tc::fromClientCode));
    t.Set(ti::jobNumber, charge.View(tc::fromJobNumber));
    t.Set(ti::billingCategory, charge.View(tc::fromBillingCategory));
  } else {
    t.Set(ti::clientCode, charge.View(charge::clientCode));
    t.Set(ti::jobNumber, charge.View(charge::jobNumber));
    t.Set(ti::billingCategory, charge.View(charge::billingCategory));
  }
  t.Set(ti::employeeCode, charge.View(tc::employeeCode));
  t.Set(ti::hours, charge.View(tc::hours));
  char status = StatusLetter(charge);
  // The order matters: a deleted charge first gets back the status it had, then a speculative job
  // overrides whatever was found, so its time goes over as cancelled.
  if (status == billing_status::kDeleted) status = charge.View(charge::deletedStatus)[0];
  if (run.walk.jobStatus == job_status::kSpeculative) status = billing_status::kCancelled;
  t.Set(ti::status, std::string(1, status));
  t.Set(ti::costAmount, charge.View(tc::costAmount));
  t.Set(ti::billingAmount, charge.View(tc::billingAmount));
  t.Set(ti::processedFlag, "N");
  // Only gathered here; ProcessMasterFile writes the whole list after the last charge, so a run
  // stopped by Esc before that adds none of it.
  run.timeTransactions.push_back(t.bytes());
}

void AccrueTime(MonthEndRun& run) {
  const Record& category = Category(run);
  const std::string amount =
      CalculateDecimalString(Charge(run).View(charge::time::billingAmount),
                             RateOfPercent(run, category.View(billing_category::accrualPercent)),
                             DecimalOperation::kMultiply, 2);
  AddAccrualPair(run, category.View(billing_category::ledgerAccount),
                 category.View(billing_category::accrualOffsetAccount), amount);
}

// Expenses and purchases: the amount at the category's percentage (100 % for
// a cancelled charge, against the control record's account for cancellations).
void AccrueAmount(MonthEndRun& run, Field amountField, Field cancelledAccountField) {
  const Record& category = Category(run);
  const bool cancelled = StatusLetter(Charge(run)) == billing_status::kCancelled;
  const std::string rate =
      cancelled ? "1.00" : RateOfPercent(run, category.View(billing_category::accrualPercent));
  std::string amount =
      CalculateDecimalString(Charge(run).View(amountField), rate, DecimalOperation::kMultiply, 2);
  std::string second = category.Get(billing_category::accrualOffsetAccount);
  // With 200.00 at 50 percent, an ordinary charge posts 100.00 against the category's offset
  // account; a cancelled one posts 200.00 against the control record's account, or nothing when
  // that account is blank.
  if (cancelled) {
    second = Control(run).Get(cancelledAccountField);
    if (IsBlank(second)) amount = "0.00";
  }
  const double value = NumericValue(amount);
  // The amount has two decimals, so this band of half a cent around zero stops just the zero
  // amounts; negative amounts still post.
  if (value < -0.005 || value > 0.005) {
    AddAccrualPair(run, category.View(billing_category::ledgerAccount), second, amount);
  }
}

void AccruePurchase(MonthEndRun& run) {
  AccrueAmount(run, charge::purchase::amount, control::cancelledPurchaseAccount);
  if (StatusLetter(Charge(run)) == billing_status::kCancelled) return;
  const Record& category = Category(run);
  const std::string markup = CalculateDecimalString(
      Charge(run).View(charge::purchase::markupAmount),
      RateOfPercent(run, category.View(billing_category::markupAccrualPercent)),
      DecimalOperation::kMultiply, 2);
  AddAccrualPair(run, category.View(billing_category::markupLedgerAccount),
                 category.View(billing_category::markupOffsetAccount), markup);
}

void ProcessTimeCharge(MonthEndRun& run) {
  run.kindText = "Time";
  Record& charge = Charge(run);
  // keep is false on the early return and true wherever the charge gets written at the end; for
  // speculative jobs ProcessCharge relies on this to know whether the charge still has to be
  // carried.
  run.keep = false;
  if (DeletedEarlier(run)) return;
  run.keep = true;
  const std::string item = charge.Get(charge::time::workYear) + charge.Get(charge::time::workMonth);
  const bool deleted = StatusLetter(charge) == billing_status::kDeleted;
  // Work dated after the period is carried as it is: with currentPeriod 2404, an item of 2405 is
  // neither accrued nor handed to time history yet. A deleted charge goes through whatever its
  // work month.
  if (item <= run.currentPeriod || deleted) {
    const char status = AccrualStatus(charge);
    const std::string category(charge.View(charge::billingCategory));
    // Time accrues for two status letters only, fewer than expenses and purchases accept. Both
    // ends of the control record's category range are included.
    if (run.walk.jobStatus != job_status::kSpeculative && IsOneOf(status, "BH") &&
        category >= Control(run).Get(control::timeCategoryLow) &&
        category <= Control(run).Get(control::timeCategoryHigh) && run.categoryFound) {
      AccrueTime(run);
    }
    ReportJobState(run);
    // The flag says the charge reached time history, so it is set only when the transaction was
    // written: set by a run that writes none, the charge would never be handed over later.
    if (charge.View(charge::time::timeHistoryFlag) != "Y" && FeedsTimeHistory(run)) {
      WriteTimeTransaction(run);
      charge.Set(charge::time::timeHistoryFlag, "Y");
    }
  }
  WriteNewMaster(run);
}

void ProcessExpenseOrPurchase(MonthEndRun& run, bool purchase) {
  run.kindText = purchase ? "Outside Purchase" : "Miscellaneous Expense";
  const Record& charge = Charge(run);
  run.keep = true;
  // A charge deleted in an earlier period skips the accrual and the job check but is still
  // carried, whereas ProcessTimeCharge returns without writing such a charge.
  if (!DeletedEarlier(run)) {
    const std::string item =
        charge.Get(charge::expense::periodYear) + charge.Get(charge::expense::periodMonth);
    if (item <= run.currentPeriod || StatusLetter(charge) == billing_status::kDeleted) {
      if (IsOneOf(AccrualStatus(charge), "BHCbhc")) {
        if (run.categoryFound) {
          if (purchase) {
            AccruePurchase(run);
          } else {
            AccrueAmount(run, charge::expense::amount, control::cancelledExpenseAccount);
          }
        }
        ReportJobState(run);
      }
    }
  }
  WriteNewMaster(run);
}

// The last two digits of a four-digit year, then the month.
std::string RetainerPeriod(const Record& charge, Field year, Field month) {
  const std::string y = charge.Get(year);
  // Year 2024 and month 03 give 2403, the form of currentPeriod. The year must hold at least two
  // characters, or substr throws.
  return y.substr(2, 2) + charge.Get(month);
}

void ProcessRetainer(MonthEndRun& run) {
  run.kindText = "Retainer";
  Record& charge = Charge(run);
  JobWalk& walk = run.walk;
  namespace r = charge::retainer;
  const std::string start = RetainerPeriod(charge, r::startYear, r::startMonth);
  const std::string end = RetainerPeriod(charge, r::endYear, r::endMonth);
  // Retainers of a closed job are left out of the next master. A job that is not on file does not
  // count as closed, so its retainer is carried and, while it runs, reported.
  const bool closedJob = walk.jobOnFile && walk.jobStatus == job_status::kClosed;
  run.keep = !closedJob;
  if (start <= run.currentPeriod && end >= run.currentPeriod) {
    if (!walk.jobOnFile) {
      ReportJobState(run);
    } else if (!closedJob) {
      // A retainer from 2401 to 2412 gets here when currentPeriod is 2412: its line is printed and
      // the flag turns to Y, so it no longer holds the job. In 2406 the flag is set to N below and
      // the job stays open. A mid-month run does not save the flag.
      if (end == run.currentPeriod && charge.View(r::retainerBilledFlag) == "N") {
        PrintExceptionLine(run, kReasonJobClosed, ExceptionForm::kCharge, kRetainerEndsText);
        charge.Set(r::retainerBilledFlag, "Y");
      }
      if (end > run.currentPeriod) charge.Set(r::retainerBilledFlag, "N");
      const bool unbilled = charge.View(r::retainerBilledFlag) == "N";
      if (unbilled) walk.decision = kStaysOpen;
      if (walk.jobStatus == job_status::kFinallyBilled && unbilled) {
        PrintExceptionLine(run, kReasonActiveRetainer, ExceptionForm::kCharge);
      }
    }
  } else if (end >= run.currentPeriod) {
    // What is left here is a retainer that starts after this period; it still keeps its job from
    // being closed.
    walk.decision = kStaysOpen;
  }
  if (run.keep) WriteNewMaster(run);
}

void ProcessAdvanceBilling(MonthEndRun& run) {
  run.kindText = "Advance Billing";
  const Record& charge = Charge(run);
  run.keep = true;
  if (!DeletedEarlier(run)) {
    const std::string item =
        charge.Get(charge::advance::billedYear) + charge.Get(charge::advance::billedMonth);
    if (item <= run.currentPeriod && !run.walk.jobOnFile) {
      PrintExceptionLine(run, kReasonJobNotOnFile, ExceptionForm::kCharge);
    }
  }
  WriteNewMaster(run);
}

void ProcessOtherCharge(MonthEndRun& run) {
  run.kindText = " ";
  run.keep = run.walk.jobStatus != job_status::kClosed;
  if (run.keep) WriteNewMaster(run);
}

// The kind text of a quote or apply-to-quote charge.
std::string QuoteKindText(const Record& charge) {
  const auto type = ChargeTypeFromText(charge.View(charge::recordType));
  // Other types leave the switch, so a retainer with the Q flag becomes Other Quote. A charge that
  // is no quote record and has no Q flag gets the plain name of its kind.
  if (IsQuoteRecord(charge.bytes()) && type) {
    switch (*type) {
      case ChargeType::kTime:
        return "Time Quote";
      case ChargeType::kMiscellaneousExpense:
        return "Misc. Expense Quote";
      case ChargeType::kOutsidePurchase:
        return "Outside Purchase Quote";
      default:
        break;
    }
  }
  if (charge.View(charge::quoteFlag) == "Q") return "Other Quote";
  if (!type) return " ";
  switch (*type) {
    case ChargeType::kTime:
      return "Time";
    case ChargeType::kMiscellaneousExpense:
      return "Miscellaneous Expense";
    case ChargeType::kOutsidePurchase:
      return "Outside Purchase";
    case ChargeType::kRetainer:
      return "Retainer";
    case ChargeType::kAdvanceBilling:
      return "Advance Billing";
    default:
      return " ";
  }
}

void ProcessCharge(MonthEndRun& run) {
  Record& charge = Charge(run);
  JobWalk& walk = run.walk;
  run.carried = false;
  const char status = StatusLetter(charge);
  if (charge.View(charge::quoteFlag) == "Q" || status == billing_status::kApplyToQuote) {
    if (charge.View(charge::chargeOrigin) == "2" && status == 'd') run.quoteSeen = true;
    run.kindText = QuoteKindText(charge);
    run.keep = true;
    // The test must come before the decision is overwritten: the line is printed only when the job
    // was about to be deleted.
    if (walk.decision == kDeleteJob) {
      PrintExceptionLine(run, kReasonQuoteNotFinal, ExceptionForm::kCharge);
    }
    walk.decision = kStaysOpen;
    WriteNewMaster(run);
  } else {
    run.quoteSeen = false;
    const auto type = ChargeTypeFromText(charge.View(charge::recordType));
    // On a speculative job only time gets its own processing, which accrues nothing there but can
    // still feed time history. keep tells whether ProcessTimeCharge already wrote the charge, so
    // each one is carried exactly once.
    if (walk.jobStatus == job_status::kSpeculative) {
      run.keep = false;
      if (type == ChargeType::kTime) ProcessTimeCharge(run);
      if (!run.keep) WriteNewMaster(run);
    } else if (type) {
      switch (*type) {
        case ChargeType::kTime:
          ProcessTimeCharge(run);
          break;
        case ChargeType::kMiscellaneousExpense:
          ProcessExpenseOrPurchase(run, false);
          break;
        case ChargeType::kOutsidePurchase:
          ProcessExpenseOrPurchase(run, true);
          break;
        case ChargeType::kRetainer:
          ProcessRetainer(run);
          break;
        case ChargeType::kAdvanceBilling:
          ProcessAdvanceBilling(run);
          break;
        case ChargeType::kHistory:
        case ChargeType::kEstimate:
          ProcessOtherCharge(run);
          break;
      }
    }
  }
  // WriteNewMaster sets carried, so a charge dropped on the way does not hold its job here. The
  // letter is the charge's own status, not the one a deleted charge had before.
  if (run.carried && IsOneOf(status, "BHCbhc")) walk.decision = kStaysOpen;
}

void StartBatch(MonthEndRun& run) {
  run.batchClientCode = Charge(run).Get(charge::clientCode);
  run.batchJobNumber = Charge(run).Get(charge::jobNumber);
}

}  // namespace

void ShowMonthEndStep(ProgramContext& ctx, const std::string& text) {
  ClearScreen(ctx);
  DrawProgramScreen(ctx);
  SetNormalColours(ctx);
  ctx.screen.Write(kTitleRow, 1, CentreText(text, 0, 80), ctx.currentAttribute);
}

void PrintExceptionLine(MonthEndRun& run, int reason, ExceptionForm form, std::string_view text) {
  const ExceptionDecision d = DecideExceptionLine(reason, form, run.exceptionOptions());
  const Record& charge = Charge(run);
  const std::string chargeJob = charge.Get(charge::clientCode) + charge.Get(charge::jobNumber);
  // The effects on the job come before the write test, so a line that is not written can still
  // keep the job open or mark it held.
  if (d.keepJobOpen) run.walk.decision = kStaysOpen;
  if (d.holdJob) run.walk.heldJob = chargeJob;
  if (!d.write) return;
  ExceptionSubject subject;
  subject.kindText = run.kindText;
  // Lines about a job take their codes from the PBEOMJOB buffer, because the charge buffer need
  // not belong to that job, for instance once the last charge has been read.
  const bool aboutJob = form == ExceptionForm::kJob || d.reason == kReasonJobClosedByMonthEnd ||
                        d.reason == kReasonJobDeletedByMonthEnd;
  if (aboutJob) {
    const Record& job = run.data.buffer(DataFileId::kMonthEndJob);
    subject.clientCode = job.Get(job::clientCode);
    subject.jobNumber = job.Get(job::jobNumber);
  } else {
    subject.clientCode = charge.Get(charge::clientCode);
    subject.jobNumber = charge.Get(charge::jobNumber);
    subject.billingCategory = charge.Get(charge::billingCategory);
    subject.serialNumber = charge.Get(charge::serialNumber);
  }
  run.report.WriteExceptionLine(ExceptionLineText(d.reason, form, subject, text));
}

void FlushNewMaster(MonthEndRun& run) {
  if (run.pendingMasterCount == 0) return;
  // A block's texts are kept for the next block (their room is reused).
  run.pendingMaster.resize(run.pendingMasterCount);
  // The list must be cut to the count before this call: after a full block, the entries past the
  // count are old charges that would be written again.
  WriteDataFileRecords(run.data, DataFileId::kNextMonthCharge, run.pendingMasterRecord,
                       run.pendingMaster);
  run.pendingMasterRecord += static_cast<int32_t>(run.pendingMasterCount);
  run.pendingMasterCount = 0;
}

void WriteNewMaster(MonthEndRun& run) {
  run.carried = true;
  // A number is taken and carried is set even mid-month, when nothing is written, because the job
  // decisions depend on carried in both kinds of run.
  const int32_t number = run.nextMasterRecord++;
  if (!run.endOfMonth) return;
  Record& next = run.data.buffer(DataFileId::kNextMonthCharge);
  next.Assign(Charge(run).bytes());
  next.Set(charge::accrualFlag, "N");
  next.Set(charge::postingState, "1");
  if (run.pendingMasterCount == 0) run.pendingMasterRecord = number;
  if (run.pendingMasterCount < run.pendingMaster.size()) {
    run.pendingMaster[run.pendingMasterCount].assign(next.bytes());
  } else {
    run.pendingMaster.push_back(next.bytes());
  }
  if (++run.pendingMasterCount >= kMasterBlockRecords) FlushNewMaster(run);
}

namespace {

// The pass posts journal lines of the current period and, at the end of a
// month, of the following one (the journal's key begins with the period):
// with the lines of those periods read beforehand, a line not among them is
// not on file, and the posting need not look for it there.
void LoadJournalPeriods(MonthEndRun& run) {
  std::vector<YearMonth> periods = {{run.currentYear, run.currentMonth}};
  if (run.endOfMonth) periods.push_back(FollowingPeriod(run.currentYear, run.currentMonth));
  Record& line = run.data.buffer(DataFileId::kJournalLine);
  for (const YearMonth& period : periods) {
    line.Assign(std::string(static_cast<size_t>(kJournalLineRecordLength), '\0'));
    line.Set(journal_line::periodYear, period.year);
    line.Set(journal_line::periodMonth, period.month);
    run.journalLines.Load(run, [&period](const Record& r) {
      return r.View(journal_line::periodYear) == period.year &&
             r.View(journal_line::periodMonth) == period.month;
    });
  }
  // Comes after the loads: set earlier, a line of a period still unread would be taken as not on
  // file.
  run.journalLines.SetLoadedWhole();
}

}  // namespace

void ProcessMasterFile(MonthEndRun& run) {
  ReversePriorAccruals(run);
  if (run.abort) return;
  LoadJournalPeriods(run);
  ProgramContext& ctx = run.ctx;
  ShowMonthEndStep(ctx, "Processing Production Billing Master file.");
  // The total is a 16-bit number, so a master of 50000 records is given as 32767. The loop below
  // does not depend on it.
  run.progress.total = static_cast<int16_t>(std::min<int32_t>(run.masterRecordCount, 32767));
  StartProgressDisplay(ctx, run.progress);
  SetNormalColours(ctx);
  ctx.screen.Write(kJobRow, 1, std::string(79, ' '), ctx.currentAttribute);
  ctx.screen.Write(kJobRow, kJobLabelColumn, "Job number:", ctx.currentAttribute);

  StartJobWalk(run);
  int16_t status = CallMonthEndFile(run, DataFileId::kCharge, kReadFirst);
  StartBatch(run);
  run.quoteSeen = false;
  while (status == kStatusDone) {
    // The job break comes first because ProcessCharge reads the job's state and decision from
    // run.walk, and these must belong to this charge's job.
    ProcessJobBreak(run);
    ProcessCharge(run);
    status = CallMonthEndFile(run, DataFileId::kCharge, kReadNext);
    // The next charge is already in the buffer when a change of job is noticed; the accruals
    // merged here are those of the job before it. At end of file the last job is merged after the
    // loop.
    if (status == kStatusDone && (Charge(run).View(charge::clientCode) != run.batchClientCode ||
                                  Charge(run).View(charge::jobNumber) != run.batchJobNumber)) {
      MergeAccruals(run);
      run.journalLines.Settle();
      StartBatch(run);
    }
    if (EscapePressed(ctx)) {
      // Leaves at once with gathered blocks unwritten; CloseMonthEndFiles removes the work files
      // when abort is set.
      run.abort = true;
      return;
    }
  }
  run.walk.advanced = false;
  // No further charge comes to trigger a job break for the last job, so its decision is carried
  // out here.
  if (run.walk.decision == kCloseJob || run.walk.decision == kDeleteJob) CloseOrDeleteJob(run);
  MergeAccruals(run);
  if (run.closeJobs() || run.deleteJobs()) ProcessRemainingJobs(run);
  // What is still held in memory goes out from here on; without these calls the last part-filled
  // block and the gathered lines would be missing from the files the follow-up takes over.
  FlushNewMaster(run);
  run.journalLines.Flush(run);
  run.ledgerInterface.Flush(run);
  AddDataFileRecords(run.data, DataFileId::kMonthEndTransaction, run.timeTransactions);
  run.timeTransactions.clear();
}

}  // namespace pb
