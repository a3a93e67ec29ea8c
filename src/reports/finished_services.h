// KTDONE: finished services. For each client, job and billing category of
// the control record's finished-service category range, the hours and amount
// of the billed time charges ("1", status "B") beside the job's estimate
// ("7"): one line per group with hours, rate, amount and estimate, grouped
// under the client's name and followed by a ruled blank for notes. Read from
// PBMASTER in key 0 order; 132 columns, 60 lines a page.
#pragma once

#include "reports/report_frame.h"

namespace pb {

class FinishedServicesReport : public ManagementReport {
 public:
  FinishedServicesReport() : ManagementReport(ReportProgram::kFinishedServices) {}

  void PrintPageHeading(ProgramContext& ctx) override;

 protected:
  std::string ProgramTitle() const override { return "Print Finished Services Report"; }
  void ReadReportOptions(ProgramContext& ctx, const std::string& options) override;
  void RunReport(ProgramContext& ctx) override;

 private:
  enum class Kind { kNone, kBilledTime, kEstimate };
  Kind Classify() const;
  void CollectFinishedService(ProgramContext& ctx, Kind kind);
  void OpenGroup();
  void CloseGroup(ProgramContext& ctx);
  void PrintFinishedServiceLine(ProgramContext& ctx);

  std::string categoryLow_, categoryHigh_;
  PageHeading heading_;
  int page_ = 0;
  int linesUsed_ = 0;
  std::string lastClientName_;
  bool clientNamePrinted_ = false;

  bool groupOpen_ = false;
  std::string groupClient_, groupJob_, groupCategory_;
  double hours_ = 0;
  double amount_ = 0;
  double estimate_ = 0;
  int billedTimeCount_ = 0;
};

}  // namespace pb
