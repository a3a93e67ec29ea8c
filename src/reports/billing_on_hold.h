// KTPAUSED: billing on hold. For every job of JOB with held charges (status
// "H"), its held purchases and expenses, held services (time), the markup of
// held outside purchases, their total and the total aged into four columns by
// each charge's date, with grand totals. 126 columns, 60 lines a page.
#pragma once

#include <array>

#include "reports/report_frame.h"

namespace pb {

class BillingOnHoldReport : public ManagementReport {
 public:
  BillingOnHoldReport() : ManagementReport(ReportProgram::kBillingOnHold) {}

  void PrintPageHeading(ProgramContext& ctx) override;

 protected:
  std::string ProgramTitle() const override { return "Print Billing On Hold Report"; }
  void ReadReportOptions(ProgramContext& ctx, const std::string& options) override;
  void RunReport(ProgramContext& ctx) override;

 private:
  // purchases, services, markup, total, then the four aging columns.
  using Amounts = std::array<double, 8>;

  void ListHeldJob(ProgramContext& ctx);

  PageHeading heading_;
  long today_ = 0;
  int page_ = 0;
  int linesUsed_ = 0;
  Amounts grand_{};
  bool jobPrinted_ = false;
  std::string lastClientName_;
};

}  // namespace pb
