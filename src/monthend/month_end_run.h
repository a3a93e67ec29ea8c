// MonthEndRun: everything the second pass of month end shares between its
// steps (the reversal, the master pass, the job walk, the accrual table and
// the posting), in one object passed by reference.
//
// The values of the run come from the prefixed option string and the control
// record (SetUpPeriods); the job walk's state follows PBEOMJOB alongside the
// charges. The time-history records of the run go to PBTRINTN, the run's copy
// of PBTRINT, which reaches the live file only in the follow-up's take-over;
// they and the postings are written in one go when the pass ends.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/data_context.h"
#include "frame/progress_display.h"
#include "monthend/accrual_table.h"
#include "monthend/exception_report.h"
#include "monthend/posting_cache.h"

namespace pb {

// The month-end decision of a job.
inline constexpr char kStaysOpen = 'O';
inline constexpr char kCloseJob = 'C';
inline constexpr char kDeleteJob = 'D';

// The job that the walk through PBEOMJOB stands on beside the charges.
struct JobWalk {
  std::string currentJob;       // client + job (8 characters); empty before the first charge
  char decision = kStaysOpen;   // monthEndDecision of the current job
  bool jobOnFile = false;       // the current job is the record PBEOMJOB stands on
  char jobStatus = ' ';         // its status; blank when it is not on file
  bool standing = false;        // the last read of PBEOMJOB found a job
  bool advanced = false;        // a deletion positioned PBEOMJOB on the following job
  std::string heldJob;          // never closed or deleted
  std::string lastReportedJob;  // last job given the "Closed job" line
};

struct MonthEndRun {
  MonthEndRun(ProgramContext& c, DataContext& d) : ctx(c), data(d) {}

  ProgramContext& ctx;
  DataContext& data;

  // The prefixed option string: run kind, close jobs, delete jobs, sort file.
  std::string options;
  bool endOfMonth = true;
  bool closeJobs() const { return options.size() > 1 && options[1] == 'Y'; }
  bool deleteJobs() const { return options.size() > 2 && options[2] == 'Y'; }
  ExceptionOptions exceptionOptions() const { return {endOfMonth, closeJobs(), deleteJobs()}; }

  // Periods (SetUpPeriods).
  std::string currentYear;    // control record's year, last two digits
  std::string currentMonth;   // control record's month
  std::string currentPeriod;  // year then month
  std::string periodText;     // month "-" four-digit year
  std::string closingCutoff;
  std::string deletionCutoff;
  int retentionMonths = 0;

  bool abort = false;

  // Accruals of the current batch (one client and job).
  AccrualTable table;
  std::string batchClientCode;
  std::string batchJobNumber;

  MonthEndExceptionReport report;
  ProgressDisplay progress;
  JobWalk walk;

  // The master pass's current charge.
  std::string kindText;
  bool keep = false;
  bool carried = false;
  bool categoryFound = false;
  bool quoteSeen = false;

  int32_t nextMasterRecord = 1;  // PBEOMMAS record number of the next carried charge
  // Carried charges not yet written to PBEOMMAS, numbered from
  // pendingMasterRecord on. PBEOMMAS belongs to the run (nothing reads it
  // before the follow-up takes it over, and a stopped run deletes it), so
  // the pass writes them in blocks.
  std::vector<std::string> pendingMaster;  // the first pendingMasterCount are kept charges
  size_t pendingMasterCount = 0;
  int32_t pendingMasterRecord = 1;
  // What the pass posts and adds, written when it ends (see posting_cache.h).
  PostingCache journalLines{DataFileId::kJournalLine, 24};         // account to reference
  PostingCache ledgerInterface{DataFileId::kLedgerInterface, 11};  // account, year, month
  std::vector<std::string> timeTransactions;                       // PBTRINTN records of the run
  std::map<std::string, std::string, std::less<>> categories;      // BILLCAT records found, by code
  std::string lastCategoryCode;  // looked up for the charge before
  bool categoryLookedUp = false;
  // The accrual percentage met last and the rate it stands for: the charges
  // of a job come category by category.
  std::string ratePercent;
  std::string rateText;
  int32_t journalRecordCount = 0;
  int32_t masterRecordCount = 0;
};

// The access routine of a month-end file with the operation set: status.
int16_t CallMonthEndFile(MonthEndRun& run, DataFileId id, int16_t operation);

// True when a key is waiting and it is Esc (any other key waiting is dropped).
bool EscapePressed(ProgramContext& ctx);

}  // namespace pb
