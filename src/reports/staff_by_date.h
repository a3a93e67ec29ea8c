// KTSTAFFD: employee time by date. On a 132-column page the selected time
// charges of each employee day by day (date, client, job, category, hours,
// description) with a total per day, per employee and a grand total, read
// from PBMASTER by key 1 (charges by employee and work date). 58 lines a page.
#pragma once

#include "frame/print_mask.h"
#include "reports/report_frame.h"
#include "reports/staff_selection.h"

namespace pb {

class StaffByDateReport : public ManagementReport {
 public:
  StaffByDateReport();

  void PrintPageHeading(ProgramContext& ctx) override;

 protected:
  std::string ProgramTitle() const override { return "Print Employee Time By Date Report"; }
  void ReadReportOptions(ProgramContext& ctx, const std::string& options) override;
  void RunReport(ProgramContext& ctx) override;

 private:
  void CallChargeFile(int16_t operation);
  void PrintDateDetail(ProgramContext& ctx);
  void CheckDateBreaks(ProgramContext& ctx, const std::string& employeeCode,
                       const std::string& dateText);
  void PrintDateTotal(ProgramContext& ctx);
  void PrintEmployeeTotal(ProgramContext& ctx);
  void CheckPageSpace(ProgramContext& ctx);

  StaffSelection selection_;
  ChargeNameLookUp lookUp_;
  // The masks of the lines printed for every charge, date and employee, read once.
  PrintMask employeeHeadingMask_;
  PrintMask detailMask_;
  PrintMask dateTotalMask_;
  PrintMask employeeTotalMask_;
  int dateOrder_ = 0;
  PageHeading heading_;
  int page_ = 0;
  int linesUsed_ = 0;
  double dateHours_ = 0;
  double employeeHours_ = 0;
  double grandHours_ = 0;
  std::string previousDate_, previousEmployee_;
  std::string lastHeadingName_;
};

}  // namespace pb
