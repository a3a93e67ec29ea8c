// ManagementReport: the skeleton that the six management reports (KTSTAFFJ,
// KTSTAFFD, KTVOIDS, KTLOGLST, KTDONE, KTPAUSED) share.
//
// ProgramMain runs the same sequence for each: nextProgram := the caller, the
// program's own preparation, its title and screen, run mode "2", its options,
// the report run (files, output, layout, record loop, closing lines, files
// closed), then the choice of the next program and the hand-over. Each
// program supplies its title, how it reads its options and its report run;
// the frame supplies the shared routines of a run: the polling between
// records, the terminated and end-of-report lines, the selecting message,
// the description lines, the run date and time texts, the printer-fault
// retry, the closing of every file and the table of next programs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_context.h"
#include "frame/page_heading.h"
#include "frame/print_run.h"
#include "frame/program.h"

namespace pb {

inline const std::string kOptionsProgram = "KVOROPTS";
inline const std::string kViewerProgram = "KVODISPL";
inline const std::string kSelectingMessage = " SELECTING RECORDS TO PRINT ";

// Which of the six reports a program is: decides its row of the next-program
// table and which shared steps it takes.
enum class ReportProgram {
  kStaffByJob,        // KTSTAFFJ
  kStaffByDate,       // KTSTAFFD
  kCancelledBilling,  // KTVOIDS
  kEntryLogList,      // KTLOGLST
  kFinishedServices,  // KTDONE
  kBillingOnHold,     // KTPAUSED
};

// The options' default text of positions 1-35 (KTSTAFFJ, KTSTAFFD): a printed
// run with exactly these options returns to the caller. Dates are compared as
// two-digit YYMMDD text, so the default range runs from 01/01/00 to 12/31/99,
// every two-digit year (a range from 1980 would select nothing after 1999).
inline const std::string kStaffByJobDefaults = "N      010100123199                ";
inline const std::string kStaffByDateDefaults = "N      010100123199    0000    9999";

// The description of a charge as the reports print it: the first line goes on
// the detail line, the further ones under it with the continuation mask.
struct DescriptionLines {
  std::vector<std::string> lines;
  std::string first() const { return lines.empty() ? std::string() : lines.front(); }
};

class ManagementReport : public Program {
 public:
  explicit ManagementReport(ReportProgram which)
      : Program(ExitChainKind::kReportProgram), which_(which) {}

  void ProgramMain(ProgramContext& ctx) final;
  void OnRunTimeError(ProgramContext& ctx, const RunTimeError& error) override;
  void CloseAllFiles(ProgramContext& ctx) final;
  std::string ChooseNextProgram(ProgramContext& ctx) final;

 protected:
  // Step 2 of the run sequence (KTVOIDS reads its period there).
  virtual void PrepareProgram(ProgramContext& /*ctx*/) {}
  virtual std::string ProgramTitle() const = 0;
  // Reads the options (the block's reportOptions, padded with blanks) and
  // sets toScreen_.
  virtual void ReadReportOptions(ProgramContext& ctx, const std::string& options) = 0;
  // The report run, from the opening of the files to CloseAllFiles.
  virtual void RunReport(ProgramContext& ctx) = 0;

  // The data files, made at the start of ProgramMain.
  DataContext& data() { return *data_; }

  // Calls the file's access routine with `operation` and `keyNumber`; an Open
  // also puts the file on the list that CloseAllFiles closes.
  int16_t CallFile(DataFileId id, int16_t operation, int16_t keyNumber = 0);
  // Blanks the file's record buffer.
  void BlankBuffer(DataFileId id);
  // SetFileHandleCount(40); error 111 when refused.
  void EnlargeHandleTable(ProgramContext& ctx);
  // Creates `id` from the index dictionary entry `dictionaryName` (CVIDX must
  // be open); error 99 when the file manager refuses.
  void CreateWorkFile(DataFileId id, const std::string& dictionaryName);

  // OpenPrintOutput for the chosen output, then the printer codes.
  void OpenOutput(ProgramContext& ctx);
  void Print(ProgramContext& ctx, const std::string& line) { PrintLine(ctx, run_, line); }
  void PrintWithoutEnd(ProgramContext& ctx, const std::string& text) { PrintText(ctx, run_, text); }

  // Before a record: clears the skip flag and polls the keys; Esc sets
  // terminated and stopRun. True when the record is to be handled.
  bool PollDuringRun(ProgramContext& ctx);
  // When terminated: the terminated line without a line end (after an empty
  // line when asked).
  void PrintTerminatedLine(ProgramContext& ctx, bool emptyLineFirst = false);
  // The normal print code and the form feed, then a line end.
  void PrintEndOfReport(ProgramContext& ctx);
  void ShowSelectingMessage(ProgramContext& ctx);

  // The run date (e.g. "05MAR87 ") and time ("HH:MM") from the clock, and
  // the heading lines for the report's title and width (margin 1; the system
  // code given, the company name of the profile).
  void PrepareRunTexts(ProgramContext& ctx);
  PageHeading BuildHeading(ProgramContext& ctx, std::string_view title, std::string_view systemCode,
                           int width);
  // Heading line 1 with the date, time and page filled in.
  std::string HeadingLine1(const PageHeading& heading, int page) const;
  // The top of a new wide page: the page-end code before all but the first
  // page, the wide print code, `page` counted up, the heading's two lines.
  void PrintWidePageTop(ProgramContext& ctx, const PageHeading& heading, int& page);

  // The description in `field` of `record`: its text as one line, or with
  // `expand` the text expanded into at most 10 lines of 25 characters; when
  // it did not fit, the last line ends in "+" after its first 24 characters.
  DescriptionLines PrepareDescription(const Record& record, Field field, bool expand);
  // Lines 2.. of the description, each after `fitOne` (the page check for one
  // line), printed with the continuation mask and counted in `linesUsed`.
  void PrintDescriptionLines(ProgramContext& ctx, const DescriptionLines& description,
                             std::string_view continuationMask, const std::function<void()>& fitOne,
                             int& linesUsed);

  // Opens PBSHAND and reads its shorthand lead-in.
  void OpenShorthand();
  // The opening of the employee time reports: the enlarged handle table,
  // PBMASTER by `chargeKey` (the shared file name then set back to the
  // output's), the printer codes, and BILLCAT, CLIENT, JOB and EMPLOYEE that
  // the charge names come from.
  void OpenChargeAndNameFiles(ProgramContext& ctx, int16_t chargeKey);

  // Reads the client of the job in JOB's buffer by key, then PBMASTER from
  // the job's first charge (buffer blanked, client code and job number set).
  void ReadJobClientAndFirstCharge();
  // PBMASTER's buffer holds a charge of the job in JOB's buffer.
  bool ChargeIsOfJob();
  // ExpandShorthand through PBSHAND.
  std::vector<std::string> ExpandThroughShorthand(std::string_view text, int maxLines, int width,
                                                  bool* overflowed = nullptr);

  PrintRun run_;
  bool toScreen_ = false;
  bool stopRun_ = false;
  bool terminated_ = false;
  bool skip_ = false;
  std::string runDateText_;
  std::string runTimeText_;

 private:
  void ClearReportOptions(ProgramContext& ctx);
  bool OptionsAreDefault(const ProgramContext& ctx) const;

  ReportProgram which_;
  std::unique_ptr<DataContext> data_;
  std::vector<DataFileId> openFiles_;
  bool handleTableEnlarged_ = false;
};

}  // namespace pb
