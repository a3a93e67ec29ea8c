// MonthEndExceptionReport: the print file of every charge or job that needs
// the operator's attention after month end, and of every job that month end
// closes or deletes.
//
// The file is dataPath + "PBEMX" + operatorCode + ".RPT", opened for appending
// (the lines of an earlier run stay in front), lines ended by CR LF, no form
// feeds: each page of 61 lines starts with the heading block (the two heading
// lines, the period line, an empty line, the column heading and the rule
// line). The run ends it with "$$END " and the period text.
//
// The texts of the lines are built by the functions below, so that the rules
// that decide whether a line is written (DecideExceptionLine) and what it
// says can be checked apart from the file.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "frame/page_heading.h"
#include "platform/files/data_file_mode.h"

namespace pb {

class ProgramContext;

// The reason codes of the report.
enum ExceptionReason : int {
  kReasonUnknown = 0,
  kReasonJobNotOnFile = 1,
  kReasonJobClosed = 2,
  kReasonClosedUnapplied = 3,
  kReasonLedgerAccount = 4,
  kReasonBilledQuote = 5,
  kReasonNotBilled = 6,
  kReasonUnappliedOpen = 7,
  kReasonActiveRetainer = 8,
  kReasonRecentlyUpdated = 9,
  kReasonJobClosedByMonthEnd = 10,
  kReasonJobDeletedByMonthEnd = 11,
  kReasonQuoteNotFinal = 12,
};

// The texts, exactly as printed (0 to 12).
std::string_view ExceptionReasonText(int reason);

// The text of the line that reports a retainer ending this month that has
// not been billed for it (a reason-2 line with a wording of its own, since
// the job is not closed).
inline constexpr std::string_view kRetainerEndsText =
    "This retainer ends this month and has not been billed for it.";

inline constexpr std::string_view kClosedJobKindText = "Closed job";

// What a line is about: a charge of the master pass, or a job of PBEOMJOB
// without a charge.
enum class ExceptionForm { kCharge, kJob };

// The fields a line shows.
struct ExceptionSubject {
  std::string clientCode;
  std::string jobNumber;
  std::string billingCategory;  // charge form only
  std::string serialNumber;     // charge form only
  std::string kindText;         // the "Record Type" column
};

// The options of the run that decide the lines: end of month or mid-month,
// option 2 (close jobs) and option 3 (delete jobs).
struct ExceptionOptions {
  bool endOfMonth = false;
  bool closeJobs = false;
  bool deleteJobs = false;
};

struct ExceptionDecision {
  int reason = 0;            // after out-of-range reasons became 0
  bool write = false;        // the line is written
  bool keepJobOpen = false;  // the job's month-end decision becomes "O"
  bool holdJob = false;      // the job becomes the held job
};

ExceptionDecision DecideExceptionLine(int reason, ExceptionForm form,
                                      const ExceptionOptions& options);

// The line for a decided reason (reasons 3 and 7 are never produced, so
// their amount picture is printed as it stands). `text` replaces the
// reason's text when not empty.
std::string ExceptionLineText(int reason, ExceptionForm form, const ExceptionSubject& subject,
                              std::string_view text = {});

inline constexpr std::string_view kExceptionColumnHeading =
    " Clnt Job  Cat. Serial #        Record Type          Explanation";
std::string ExceptionRuleLine();
// 60 blanks, "For " and the period text (e.g. 03-1991).
std::string ExceptionPeriodLine(std::string_view periodText);

inline constexpr int kExceptionPageLength = 61;
inline const std::string kExceptionReportTitle = "END OF MONTH EXCEPTION REPORT";

// The date of the heading: day, three-letter month, two-digit year (15MAR91).
std::string ExceptionHeadingDate(int year, int month, int day);

class MonthEndExceptionReport {
 public:
  MonthEndExceptionReport() = default;
  ~MonthEndExceptionReport();
  MonthEndExceptionReport(const MonthEndExceptionReport&) = delete;
  MonthEndExceptionReport& operator=(const MonthEndExceptionReport&) = delete;

  // StartExceptionReport: the heading of the run (company name from the
  // profile, today's date and time from the clock).
  void Start(ProgramContext& ctx, std::string periodText);

  // Opens the file for appending (a new file gets fileMode); RunTimeError
  // when it cannot be opened.
  void Open(const std::string& path, const DataFileMode& fileMode);
  bool isOpen() const { return file_ != nullptr; }

  // Writes one line, with the heading block first when the page is full or
  // nothing was written yet.
  void WriteExceptionLine(const std::string& line);

  // "$$END " + the period text, then the file is closed.
  void Finish();
  // Closes without the end line (after a failure).
  void Close();

  int linesWritten() const { return linesWritten_; }
  int pageNumber() const { return pageNumber_; }

 private:
  void WriteRaw(const std::string& line);
  void WriteHeading();

  std::FILE* file_ = nullptr;
  std::string path_;
  PageHeading heading_;
  std::string date_;
  std::string time_;
  std::string periodText_;
  int pageNumber_ = 0;
  int lineCounter_ = 0;
  int linesWritten_ = 0;
};

}  // namespace pb
