// The walk through PBEOMJOB beside the charges: each job is decided once, on
// the first charge of its own or when the walk passes it, and its decision
// (stay open, close, delete) is carried out when the walk leaves it.
//
// The walk starts before the first job, with no current job, so the first
// job of the file is decided like every other. A job is closed only when it
// is finally billed and completed; deleted only when it was closed up to the
// closing cutoff and last updated before the deletion cutoff. Charges that
// still need billing set the decision back to "O" (the master pass).
#include <algorithm>

#include "data/data_file_table.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "frame/program_context.h"
#include "monthend/month_end_passes.h"

namespace pb {

namespace {

constexpr int kJobRow = 15;
constexpr int kJobColumn = 48;
const std::string kBlankPeriod = "    ";

Record& JobBuffer(MonthEndRun& run) {
  return run.data.buffer(DataFileId::kMonthEndJob);
}

std::string KeyOfJob(const Record& job) {
  return job.Get(job::clientCode) + job.Get(job::jobNumber);
}

// The job's client and job number compared with a key of the same two
// fields, as the texts joined would compare.
int CompareJobKey(const Record& job, std::string_view key) {
  const std::string_view client = job.View(job::clientCode);
  if (const int c = client.compare(key.substr(0, client.size()))) return c;
  return job.View(job::jobNumber).compare(key.substr(std::min(client.size(), key.size())));
}

std::string CompletionPeriod(const Record& job) {
  return job.Get(job::completedYear) + job.Get(job::completedMonth);
}

bool IsCompleted(const Record& job) {
  return CompletionPeriod(job) > kBlankPeriod;
}

char StatusOf(const Record& job) {
  return job.View(job::jobStatus)[0];
}

void ReadNextJob(MonthEndRun& run) {
  run.walk.standing = CallMonthEndFile(run, DataFileId::kMonthEndJob, kReadNext) == kStatusDone;
}

// A finished job, closed long enough ago, is deleted unless it was updated
// recently; then it gets the "Closed job" line.
void DecideClosedJob(MonthEndRun& run, const Record& job, bool reportOnce) {
  const std::string lastUpdate = job.Get(job::lastUpdateYear) + job.Get(job::lastUpdateMonth);
  if (lastUpdate < run.deletionCutoff) {
    run.walk.decision = kDeleteJob;
    return;
  }
  const std::string key = KeyOfJob(job);
  if (reportOnce) {
    if (key == run.walk.lastReportedJob) return;
    run.walk.lastReportedJob = key;
  }
  run.kindText = std::string(kClosedJobKindText);
  PrintExceptionLine(run, kReasonRecentlyUpdated, ExceptionForm::kJob);
}

bool ClosedUpToCutoff(const MonthEndRun& run, const Record& job) {
  return StatusOf(job) == job_status::kClosed && IsCompleted(job) &&
         CompletionPeriod(job) <= run.closingCutoff;
}

// A job that the walk passes without a charge of its own.
void EvaluateJobWithoutCharges(MonthEndRun& run) {
  Record& job = JobBuffer(run);
  JobWalk& walk = run.walk;
  walk.currentJob = KeyOfJob(job);
  walk.jobOnFile = true;
  walk.jobStatus = StatusOf(job);
  walk.decision = kStaysOpen;
  if (StatusOf(job) != job_status::kClosed && IsCompleted(job) &&
      StatusOf(job) == job_status::kFinallyBilled) {
    walk.decision = kCloseJob;
  }
  if (ClosedUpToCutoff(run, job)) DecideClosedJob(run, job, false);
  walk.advanced = false;
  if (walk.decision != kStaysOpen) CloseOrDeleteJob(run);
}

}  // namespace

void StartJobWalk(MonthEndRun& run) {
  run.walk = JobWalk{};
  run.walk.standing = CallMonthEndFile(run, DataFileId::kMonthEndJob, kReadFirst) == kStatusDone;
}

void ProcessJobBreak(MonthEndRun& run) {
  ProgramContext& ctx = run.ctx;
  JobWalk& walk = run.walk;
  const Record& charge = run.data.buffer(DataFileId::kCharge);
  const std::string_view client = charge.View(charge::clientCode);
  const std::string_view number = charge.View(charge::jobNumber);
  std::string chargeJob;
  chargeJob.reserve(client.size() + number.size());
  chargeJob.append(client).append(number);

  CountProgress(ctx, run.progress);
  std::string shown;
  shown.reserve(chargeJob.size() + 1);
  shown.append(client).append(1, '-').append(number);
  ctx.screen.Write(kJobRow, kJobColumn, shown, ctx.currentAttribute);

  const std::string previousJob = walk.currentJob;
  if (walk.currentJob.empty() || chargeJob > walk.currentJob) {
    walk.advanced = false;
    if (!walk.currentJob.empty() && (walk.decision == kCloseJob || walk.decision == kDeleteJob)) {
      CloseOrDeleteJob(run);
    }
    if (!walk.advanced && walk.jobOnFile && walk.standing) ReadNextJob(run);
    walk.decision = kStaysOpen;
  }

  while (walk.standing && CompareJobKey(JobBuffer(run), chargeJob) < 0) {
    EvaluateJobWithoutCharges(run);
    if (!walk.advanced) ReadNextJob(run);
  }

  walk.currentJob = chargeJob;
  walk.jobOnFile = walk.standing && CompareJobKey(JobBuffer(run), chargeJob) == 0;
  walk.jobStatus = walk.jobOnFile ? StatusOf(JobBuffer(run)) : ' ';
  if (!walk.jobOnFile) walk.decision = kStaysOpen;

  if (walk.jobOnFile && chargeJob != previousJob) {
    const Record& job = JobBuffer(run);
    const std::string opened = job.Get(job::openedYear) + job.Get(job::openedMonth);
    walk.decision = kStaysOpen;
    if (opened <= run.currentPeriod) {
      if (IsCompleted(job) && StatusOf(job) == job_status::kFinallyBilled) {
        walk.decision = kCloseJob;
      }
      if (ClosedUpToCutoff(run, job)) DecideClosedJob(run, job, true);
    }
  }

  // BILLCAT is only read during the run: a category found once is kept, and
  // the buffer still holds the category of the charge before.
  Record& category = run.data.buffer(DataFileId::kBillingCategory);
  const std::string_view code = charge.View(charge::billingCategory);
  if (run.categoryLookedUp && code == run.lastCategoryCode) return;
  run.categoryLookedUp = true;
  run.lastCategoryCode = code;
  if (const auto kept = run.categories.find(code); kept != run.categories.end()) {
    category.Assign(kept->second);
    run.categoryFound = true;
    return;
  }
  category.Set(billing_category::categoryCode, code);
  run.categoryFound =
      CallMonthEndFile(run, DataFileId::kBillingCategory, kReadByKey) == kStatusDone;
  if (run.categoryFound) run.categories.emplace(code, category.bytes());
}

void CloseOrDeleteJob(MonthEndRun& run) {
  JobWalk& walk = run.walk;
  if (walk.currentJob == walk.heldJob || !run.endOfMonth || !walk.jobOnFile) {
    walk.decision = kStaysOpen;
    return;
  }
  Record& job = JobBuffer(run);
  bool closedNow = false;
  if (walk.decision == kCloseJob && run.closeJobs()) {
    PrintExceptionLine(run, kReasonJobClosedByMonthEnd, ExceptionForm::kCharge);
    job.Set(job::jobStatus, std::string(1, job_status::kClosed));
    CallMonthEndFile(run, DataFileId::kMonthEndJob, kRewriteRecord);
    closedNow = true;
  }
  if (run.deleteJobs() &&
      (walk.decision == kDeleteJob || (run.retentionMonths == 0 && closedNow))) {
    const std::string copy = job.bytes();
    PrintExceptionLine(run, kReasonJobDeletedByMonthEnd, ExceptionForm::kCharge);
    CallMonthEndFile(run, DataFileId::kMonthEndJob, kDeleteRecord);
    job.Assign(copy);
    walk.standing = CallMonthEndFile(run, DataFileId::kMonthEndJob, kReadFromKey) == kStatusDone;
    walk.advanced = true;
    walk.jobOnFile = false;
  }
  walk.decision = kStaysOpen;
}

void ProcessRemainingJobs(MonthEndRun& run) {
  JobWalk& walk = run.walk;
  if (!walk.advanced && walk.jobOnFile && walk.standing) ReadNextJob(run);
  while (walk.standing) {
    EvaluateJobWithoutCharges(run);
    if (!walk.advanced) ReadNextJob(run);
  }
}

}  // namespace pb
