// JobSummaryTotals: what the job summary adds up for one job, and the rules
// by which each row of the job adds to it.
//
// Every row of a job (a charge, or an estimate of the estimating module) adds
// to one section (Retainer, Production, Time, Miscellaneous, Advance) and one
// row of that section, in the columns H (hours), A (amount) and C (cost).
// Which row depends on the record type and billing status, the billing
// category (compared with the ranges of the control record as three-character
// texts) and the thru date. Amounts billed now are also offered to the taxes
// through the ChargeTaxes callback with the flag set they are taxed by.
// Job-To-Date is never accumulated: ComputeJobTotals works it out as Current
// + Previous, together with the job totals below the sections.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "data/record.h"
#include "review/job_taxes.h"
#include "review/review_options.h"

namespace pb {

enum SummarySection : int { kRetainer, kProduction, kTime, kMiscellaneous, kAdvance };
inline constexpr int kSectionCount = 5;

enum SummaryRow : int {
  kCurrentRow,
  kPreviousRow,
  kJobToDateRow,
  kEstimatePBRow,
  kEstimateESTRow,
  kOpenRow,
  kHeldRow,
  kCancelledRow,
  kFinishedServiceRow,
  kNonBillingRow,
  kSpeculatoryRow,
};
inline constexpr int kSummaryRowCount = 11;

// The job totals below the sections.
enum TotalRow : int {
  kCurrentTotal,
  kPreviousTotal,
  kJobToDateTotal,
  kAdvanceTotal,
  kEstimatePBTotal,
  kEstimateESTTotal,
  kOpenTotal,
  kHeldTotal,
  kCancelledTotal,
  kFinishedServicesTotal,
  kNonBillingTotal,
  kSpeculatoryTotal,
};
inline constexpr int kTotalRowCount = 12;

struct Cell {
  double h = 0;
  double a = 0;
  double c = 0;
};

struct JobSummaryTotals {
  std::array<std::array<Cell, kSummaryRowCount>, kSectionCount> cells{};
  std::array<bool, kSectionCount> hasSection{};
  std::array<Cell, kTotalRowCount> totals{};
  JobTaxes taxes;
  bool estimateWarning = false;

  Cell& at(SummarySection s, SummaryRow r) {
    return cells[static_cast<size_t>(s)][static_cast<size_t>(r)];
  }
  const Cell& at(SummarySection s, SummaryRow r) const {
    return cells[static_cast<size_t>(s)][static_cast<size_t>(r)];
  }
  Cell& total(TotalRow r) { return totals[static_cast<size_t>(r)]; }
  const Cell& total(TotalRow r) const { return totals[static_cast<size_t>(r)]; }
};

// The categories and periods the rows are judged by.
struct SummaryRules {
  std::string retainerCategory;
  std::string timeLow, timeHigh;
  std::string finishedServiceLow, finishedServiceHigh;
  std::string expenseLow, expenseHigh;
  std::string purchaseLow, purchaseHigh;
  std::string advanceCategory;
  std::string currentPeriod;  // the control record's YYYYMM
  std::string thruDateKey;    // YYMMDD
  std::string thruPeriod;     // YYMM
};

// The rules from the control record (PBCONTRL) and the options.
SummaryRules SummaryRulesFrom(const Record& control, const ReviewOptions& options);

// Which of the billing category's tax-flag sets taxes an amount.
enum class TaxFlagSet {
  kFirst,   // every taxable amount but the markup of outside purchases
  kSecond,  // the markup of outside purchases
};
using ChargeTaxes = std::function<void(double amount, TaxFlagSet set)>;

// HandleJobRow: adds the row (a charge-record text) to the totals. A record
// type outside 1-7, or a billing status a type does not know, raises
// run-time error 244.
void AddJobRow(const Record& row, const SummaryRules& rules, JobSummaryTotals& totals,
               const ChargeTaxes& addTaxes);

// The sections' Job-To-Date cells and the job totals before taxes.
void ComputeJobTotals(JobSummaryTotals& totals);

// The job's taxes into the totals (after SUB-TOTALS, before JOB TOTALS).
void AddTaxesToTotals(JobSummaryTotals& totals);

}  // namespace pb
