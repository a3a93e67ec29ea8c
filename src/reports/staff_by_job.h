// KTSTAFFJ: employee time by job. For each client and employee the selected
// time charges of each job with a job total and an employee total, read from
// PBMASTER by key 2 (time charges by client, employee, job); every job total
// is posted to the work file PBTBJ? (keyed on client name, client code and
// job number; the postings are kept in memory and written when the charges
// are done), which is then read back for the second part, "Total  All
// Employees": each job once with the hours of all employees, client totals
// and the total of all clients. 79 columns, 60 lines a page.
#pragma once

#include "data/records/report_work_records.h"
#include "frame/print_mask.h"
#include "reports/job_total_postings.h"
#include "reports/report_frame.h"
#include "reports/staff_selection.h"

namespace pb {

class StaffByJobReport : public ManagementReport {
 public:
  StaffByJobReport();

  void PrintPageHeading(ProgramContext& ctx) override;

 protected:
  std::string ProgramTitle() const override { return "Print Employee Time by Job Report"; }
  void ReadReportOptions(ProgramContext& ctx, const std::string& options) override;
  void RunReport(ProgramContext& ctx) override;

 private:
  void OpenReportFiles(ProgramContext& ctx);
  void CallChargeFile(int16_t operation);
  void PrintTimeDetail(ProgramContext& ctx, const ChargeNames& names);
  void CheckGroupBreaks(ProgramContext& ctx, const ChargeNames& names);
  void PrintJobTotal(ProgramContext& ctx);
  void PostJobTotal();
  void PrintEmployeeTotal(ProgramContext& ctx);
  void PrintEmployeeJobHeading(ProgramContext& ctx, const ChargeNames& names);
  void CheckPageSpace(ProgramContext& ctx, int lines);
  void PrintAllEmployeeTotals(ProgramContext& ctx);
  void PrintClientTotal(ProgramContext& ctx);
  void PrintAllClientsTotal(ProgramContext& ctx);
  void PrintTotalLine(ProgramContext& ctx, const std::string& label, const std::string& name,
                      double hours);

  StaffSelection selection_;
  ChargeNameLookUp lookUp_;
  PrintMask detailMask_;  // the lines of every charge and job, read once
  PrintMask jobTotalMask_;
  int dateOrder_ = 0;
  PageHeading heading_;
  std::string allEmployeesLine_;
  int page_ = 0;
  int linesUsed_ = 0;

  bool printedCharge_ = false;
  double jobHours_ = 0;
  double employeeHours_ = 0;
  std::string groupClient_, groupEmployee_, groupJob_;
  std::string rememberedClientJob_;  // the job of the next job total line
  std::string headingClientName_, headingEmployeeName_, lastHeadingEmployee_;
  TimeByJobWorkRecord prepared_;  // the work record of the job being printed
  JobTotalPostings postings_;     // written to PBTBJ? before it is read back

  bool allEmployeesPart_ = false;
  double clientHours_ = 0;
  double allClientsHours_ = 0;
  std::string previousName_;
};

}  // namespace pb
