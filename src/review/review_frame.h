// ReviewReport: the report frame that the job summary KTRECAP and the billing
// worksheet KTDRAFTS share.
//
// The frame reads the options, opens the files and the print output, walks
// JOB from the start of the selected range (client/job order, or account-
// executive order), decides for each job whether it is reported, merges the
// job's charges with its estimates (job_rows.h) and hands every row to the
// program's HandleJobRow with the row in the PBMASTER buffer. A job starts on
// a new page with its own page numbering; at its end the frame puts character
// 255 into the JOB buffer's client code and calls FlushJobSections, which
// sees the changed key and prints the job's sections and totals, then
// ResetJobTotals, then the normal-print and form-feed codes. At the end of the
// run it prints the closing lines and hands over to KVOROPTS, KVODISPL or the
// caller (ChooseNextProgram).
//
// Printer faults (24, 25, 27) do not retry the failed line: the operator's
// Enter after the installation's printer message closes every file and
// starts the program again at the interrupted job (review_restart.h), so the
// new run prints that job again from its first page and every later job of
// the range once; Esc leaves through the exit chain.
//
// A program derives from ReviewReport and supplies the hooks below; its
// hooks print through PrintLine/PrintText, check the page with FitOnPage and
// keep the page state in `page`.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "data/data_context.h"
#include "frame/page_fit.h"
#include "frame/print_run.h"
#include "frame/program.h"
#include "review/job_rows.h"
#include "review/review_options.h"
#include "review/review_restart.h"

namespace pb {

inline const std::string kOptionsProgramName = "KVOROPTS";
inline const std::string kViewerProgramName = "KVODISPL";
inline const std::string kLastPageLine = "This is the last page for all jobs.";
inline const std::string kPrinterRestartLine =
    "Printing interrupted by printer problem.  Printing restarted with last job.";
inline const std::string kLookingAtJob = " Looking at Client & Job ";
inline const std::string kWorkingOnJob = " Working on Client & Job ";

// The report date: day, three-letter month, two-digit year and a blank
// ("05MAR24 "); the report time: HH:MM.
std::string ReviewReportDate(const std::tm& now);
std::string ReviewReportTime(const std::tm& now);

class ReviewReport : public Program {
 public:
  ReviewReport(ReviewKind kind, std::string programName, std::string programTitle);
  ~ReviewReport() override;

  // PrintJobSummaries / the worksheet's entry: options, run, hand-over.
  void ProgramMain(ProgramContext& ctx) final;
  // RestartAfterPrinterError.
  void OnRunTimeError(ProgramContext& ctx, const RunTimeError& error) final;
  void CloseAllFiles(ProgramContext& ctx) final;
  std::string ChooseNextProgram(ProgramContext& ctx) final;

 protected:
  // The program's hooks.
  virtual void SetUpReportFormats(ProgramContext& ctx) = 0;
  // Runs once every file is open (both read the tax rates).
  virtual void AfterFilesOpened(ProgramContext& /*ctx*/) {}
  // Closes the files the program opened itself (KTDRAFTS: PBSHAND and its
  // quote work file); CloseAllFiles runs it before it closes the frame's.
  virtual void CloseProgramFiles(ProgramContext& /*ctx*/) {}
  virtual void HandleJobRow(ProgramContext& ctx) = 0;
  virtual void FlushJobSections(ProgramContext& ctx) = 0;
  virtual void ResetJobTotals(ProgramContext& ctx) = 0;
  // PrintPageHeading is Program's hook.

  // Services for the hooks.
  void PrintLine(ProgramContext& ctx, const std::string& text);
  void PrintText(ProgramContext& ctx, const std::string& text);
  void FitOnPage(ProgramContext& ctx) { pb::FitOnPage(ctx, *this, page); }
  DataContext& data() { return *data_; }
  const ReviewOptions& options() const { return options_; }
  bool estimatingInstalled() const { return estimatingInstalled_; }
  // The client code and job number of the job being printed (kept when the
  // job begins: the JOB buffer's client code is overwritten at its end).
  const std::string& reviewedClient() const { return reviewedClient_; }
  const std::string& reviewedJob() const { return reviewedJob_; }

  PageState page;
  PrintRun run;
  std::string lastJobKey;  // the last job key printed; empty until the first job

 private:
  void ParseOptions(ProgramContext& ctx);
  void RunJobReview(ProgramContext& ctx);
  void OpenReviewFiles(ProgramContext& ctx);
  void OpenFile(DataFileId id);
  void ReadJobRecord(int16_t operation);
  void ShowJobStatusLine(ProgramContext& ctx, const std::string& text);
  bool SelectJob(ProgramContext& ctx);
  bool IsJobApproved();
  bool PrepareJobRows(ProgramContext& ctx);
  bool IsRowOfJob(ProgramContext& ctx);
  void StopRun();
  void ReviewJob(ProgramContext& ctx);
  void FinishJob(ProgramContext& ctx);
  void FinishReport(ProgramContext& ctx);
  void BlankRangesAndHandBack(ProgramContext& ctx);
  void WriteRestartJob(ProgramContext& ctx);

  ReviewKind kind_;
  std::string programName_;
  std::string programTitle_;
  std::unique_ptr<DataContext> data_;
  std::unique_ptr<JobRowMerge> rows_;
  ReviewOptions options_;
  bool optionsParsed_ = false;
  bool estimatingInstalled_ = false;
  bool keepGoing_ = true;
  bool moreJobs_ = true;
  bool jobHasRow_ = false;
  std::string reviewedClient_;
  std::string reviewedJob_;
  std::string reviewedAccountExecutive_;
  std::optional<ReviewRestart> restart_;  // where a restarted run begins
  std::string rangeStart_;                // the options' range start as given
};

}  // namespace pb
