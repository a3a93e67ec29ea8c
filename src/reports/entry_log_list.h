// KTLOGLST: the data entry verification list of the operator's entry log
// "PBLOG" + operator code. Every entry (added, removed, changed from,
// changed to) in record order, one block per entry on a 132-column page,
// then the net totals by kind of amount ("F" and "D" entries count
// negative). After a printed list the operator is asked whether it printed;
// "Y" empties the log by creating it anew, any other answer keeps it. A list
// to the screen never asks and never empties the log.
#pragma once

#include <array>

#include "data/records/charge_record.h"
#include "reports/report_frame.h"

namespace pb {

inline const std::string kLogPrintedQuestion =
    "Has the Data Entry Verification List printed successfully?";

class EntryLogListReport : public ManagementReport {
 public:
  EntryLogListReport() : ManagementReport(ReportProgram::kEntryLogList) {}

  void PrintPageHeading(ProgramContext& ctx) override;

 protected:
  std::string ProgramTitle() const override { return "Print Data Entry Verification List"; }
  void ReadReportOptions(ProgramContext& ctx, const std::string& options) override;
  void RunReport(ProgramContext& ctx) override;

 private:
  static constexpr int kTotalCount = 15;

  void OpenReportFiles(ProgramContext& ctx);
  void CreateEntryLog();
  void ReadLogRecord(int32_t n);
  void PrintLogEntry(ProgramContext& ctx, int32_t n);
  void PrintTypeLines(ProgramContext& ctx, const std::string& header, int type,
                      const ChargeRecord& c);
  void AddToTotals(int type, const ChargeRecord& c, double sign);
  void PrintNetTotals(ProgramContext& ctx);
  void ConfirmLogPrinted(ProgramContext& ctx);
  std::string DateText(std::string_view year, std::string_view month, std::string_view day) const;

  int dateOrder_ = 0;
  PageHeading heading_;
  int page_ = 0;
  int linesUsed_ = 0;
  int32_t recordCount_ = 0;
  bool printed_ = false;
  std::array<double, kTotalCount> totals_{};
};

}  // namespace pb
