// KTVOIDS: the cancelled billing list. Employee by employee (EMPLOYEE in code
// order), the jobs the employee is responsible for (JOB key 1), and of each
// job the time, expense and outside-purchase charges cancelled (status "C",
// or "D" with "C" at position 174) in the current period of PBCONTRL or
// before it and not yet posted, with amounts, cancel reasons, an employee
// total and a grand total. 132 columns; pages are filled with the review
// reports' page-fit routine (a new page when 5 more lines do not fit in 60).
#pragma once

#include "frame/page_fit.h"
#include "reports/report_frame.h"

namespace pb {

class CancelledBillingReport : public ManagementReport {
 public:
  CancelledBillingReport() : ManagementReport(ReportProgram::kCancelledBilling) {}

  void PrintPageHeading(ProgramContext& ctx) override;

 protected:
  void PrepareProgram(ProgramContext& ctx) override;
  std::string ProgramTitle() const override {
    return "Print Cancelled Billing List for " + periodText_;
  }
  void ReadReportOptions(ProgramContext& ctx, const std::string& options) override;
  void RunReport(ProgramContext& ctx) override;

 private:
  void ListEmployeeCancellations(ProgramContext& ctx);
  void PrintCancelledCharge(ProgramContext& ctx, int type, const std::string& dateText,
                            double amount);
  void FitOnPage(ProgramContext& ctx) { pb::FitOnPage(ctx, *this, page_); }

  std::string currentPeriod_ = "9999";
  std::string periodText_ = "ALL PERIODS";
  bool descriptions_ = false;
  int dateOrder_ = 0;
  PageHeading heading_;
  std::string periodLine_;
  PageState page_;
  double employeeTotal_ = 0;
  double grandTotal_ = 0;
};

}  // namespace pb
