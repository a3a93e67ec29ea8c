// KTRECAP: the job summary report ("Print Production Job Summary Reports").
//
// For every job the review frame selects, KTRECAP adds up the job's charges
// and estimates by section (job_summary_totals.h), and when the job ends
// prints the five charge sections, the SUB-TOTALS with the job's taxes when
// it has any (job_taxes.h), and the JOB TOTALS (job_summary_layout.h). Started
// from the menu entry with menuChoice "5" it prints the JOB/COST.SUMMARY
// variant with a cost column. Pages hold 60 lines; every page starts with
// the report heading and the column heading, a job's first page also with
// the job header.
#pragma once

#include <string>

#include "review/job_summary_layout.h"
#include "review/job_summary_totals.h"
#include "review/job_taxes.h"
#include "review/review_frame.h"

namespace pb {

inline const std::string kJobSummaryProgram = "KTRECAP";
inline const std::string kJobSummaryTitle = "Print Production Job Summary Reports";

class Ktrecap : public ReviewReport {
 public:
  Ktrecap();

  void PrintPageHeading(ProgramContext& ctx) override;

 protected:
  void SetUpReportFormats(ProgramContext& ctx) override;
  void AfterFilesOpened(ProgramContext& ctx) override;
  void HandleJobRow(ProgramContext& ctx) override;
  void FlushJobSections(ProgramContext& ctx) override;
  void ResetJobTotals(ProgramContext& ctx) override;

 private:
  void AddChargeTaxes(double amount, TaxFlagSet set);
  void PrintBlock(ProgramContext& ctx, const BlockLines& lines);
  void PrintJobHeader(ProgramContext& ctx);
  void PrintSubTotals(ProgramContext& ctx);
  void PrintJobTotals(ProgramContext& ctx);

  JobSummaryTotals totals_;
  TaxRates rates_{};
  SummaryRules rules_;
  bool rulesRead_ = false;
  std::string pageStartText_;
  std::string reportDate_;
  std::string reportTime_;
  std::string systemCode_;
  std::string companyName_;
};

}  // namespace pb
