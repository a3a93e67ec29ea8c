// The exception report's texts, its decisions and its file.
#include "monthend/exception_report.h"

#include <fcntl.h>

#include <array>
#include <cstdio>

#include "frame/operator_profile.h"
#include "frame/print_mask.h"
#include "frame/program_context.h"
#include "monthend/accrual_table.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {

// The index is the reason code, so the order must match ExceptionReason and a new code needs its
// text at the same place. ExceptionLineText cuts texts at 77 characters, a width that the text of
// reason 3 fills exactly.
constexpr std::array<std::string_view, 13> kReasonTexts = {
    "Unkown reason",
    "This job does not exist in the job file.",
    "This job is closed.  Billable records should not be under this job.",
    "The job is closed but this record has an unapplied amount of $$#,###,###.##CR",
    "The GL number in this record is not the same one in the billing category",
    "This billable record belongs to a billed quote and will be removed",
    "This job cannot be closed until this record is billed",
    "This job cannot be closed with this unnaplied amount of $$#,###,###.##CR",
    "This job cannot be closed with this active retainer.",
    "This job will not be removed this month because it has been recently updated.",
    "This job has been closed by end of month.",
    "This job has been deleted by end of month.",
    "This job will not be removed until the quote for the job is final.",
};

constexpr std::array<std::string_view, 12> kMonthNames = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

constexpr int kHeadingWidth = 132;
constexpr int kCompanyFrom = 130;
constexpr int kCompanyTo = 159;

// Gives two digits for negative values too: 1991 becomes 91, 5 becomes 05, and -5 becomes 95
// because adding 100 lifts the remainder above zero.
std::string Two(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", ((value % 100) + 100) % 100);
  return text;
}

}  // namespace

std::string_view ExceptionReasonText(int reason) {
  if (reason < 0 || reason >= static_cast<int>(kReasonTexts.size())) reason = 0;
  return kReasonTexts[static_cast<size_t>(reason)];
}

// A reason above the form's highest becomes 0 and is written as unknown, for example 12 on a job
// line. The two checks below add up for reason 9: it is written only at end of month with both
// closeJobs and deleteJobs set. With closeJobs alone, the first check leaves write true and the
// second clears it.
ExceptionDecision DecideExceptionLine(int reason, ExceptionForm form,
                                      const ExceptionOptions& options) {
  const int highest = form == ExceptionForm::kCharge ? 12 : 9;
  ExceptionDecision d;
  d.reason = reason < 0 || reason > highest ? 0 : reason;
  d.write = true;
  const bool charge = form == ExceptionForm::kCharge;
  if (d.reason >= 6 && d.reason <= 9) {
    if (options.endOfMonth && options.closeJobs) {
      d.keepJobOpen = true;
      // Only a charge holds its job; CloseOrDeleteJob leaves the held job as it is, even when
      // closing or deleting was decided.
      d.holdJob = charge;
    } else {
      d.write = false;
    }
  }
  if (d.reason == 9 || (d.reason == 12 && charge)) {
    if (!(options.endOfMonth && options.deleteJobs)) {
      d.write = false;
      d.keepJobOpen = true;
      d.holdJob = charge;
    }
  }
  return d;
}

std::string ExceptionLineText(int reason, ExceptionForm form, const ExceptionSubject& s,
                              std::string_view text) {
  const std::string said(text.empty() ? ExceptionReasonText(reason) : text);
  if (form == ExceptionForm::kCharge && (reason == 10 || reason == 11)) {
    // The 41 blanks replace the category, serial and kind columns with their gaps
    // (1+3+2+8+2+23+2), so the explanation starts at column 52 as in the full layout below.
    return " " + Fitted(s.clientCode, 4) + " " + Fitted(s.jobNumber, 4) + std::string(41, ' ') +
           Fitted(said, 77);
  }
  const bool charge = form == ExceptionForm::kCharge;
  return " " + Fitted(s.clientCode, 4) + " " + Fitted(s.jobNumber, 4) + " " +
         Fitted(charge ? s.billingCategory : "", 3) + "  " +
         Fitted(charge ? s.serialNumber : "", 8) + "  " + Fitted(s.kindText, 23) + "  " +
         Fitted(said, 77);
}

// The dashes repeat the column widths and gaps of ExceptionLineText, so a width changed in one
// must change in the other.
std::string ExceptionRuleLine() {
  return " " + std::string(4, '-') + " " + std::string(4, '-') + " " + std::string(3, '-') + "  " +
         std::string(8, '-') + "  " + std::string(23, '-') + "  " + std::string(77, '-');
}

std::string ExceptionPeriodLine(std::string_view periodText) {
  return std::string(60, ' ') + "For " + std::string(periodText);
}

std::string ExceptionHeadingDate(int year, int month, int day) {
  const std::string_view name =
      month >= 1 && month <= 12 ? kMonthNames[static_cast<size_t>(month - 1)] : "???";
  return Two(day) + std::string(name) + Two(year);
}

MonthEndExceptionReport::~MonthEndExceptionReport() {
  Close();
}

// Prepares the heading and resets the counters without touching the file. The clock is read once,
// so all pages of a run show the same date and time, and linesWritten_ at 0 makes the next
// exception line start with a heading.
void MonthEndExceptionReport::Start(ProgramContext& ctx, std::string periodText) {
  std::string company = ProfileText(ctx.block.profile, kCompanyFrom, kCompanyTo);
  heading_ = BuildPageHeading(kExceptionReportTitle, 1, "PB", company, kHeadingWidth);
  const std::tm now = ctx.env.clock->Now();
  date_ = ExceptionHeadingDate(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
  time_ = Two(now.tm_hour) + ":" + Two(now.tm_min);
  periodText_ = std::move(periodText);
  pageNumber_ = 0;
  lineCounter_ = 0;
  linesWritten_ = 0;
}

void MonthEndExceptionReport::Open(const std::string& path, const DataFileMode& fileMode) {
  Close();
  path_ = path;
  FileDescriptor fd =
      CreateDataDirectoryFile(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, fileMode);
  if (fd) file_ = fdopen(fd.Get(), "ab");
  // Tests both failures at once: no descriptor, or no stream made from it. Release waits until
  // after this test, so that on a throw the descriptor still belongs to fd.
  if (file_ == nullptr) throw RunTimeError(kPathFileAccessError, path);
  fd.Release();  // the stream owns it now
}

void MonthEndExceptionReport::WriteRaw(const std::string& line) {
  if (file_ == nullptr) throw RunTimeError(kBadFileNumber, "the exception report is not open");
  const std::string bytes = line + "\r\n";
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    throw RunTimeError(kDiskFull, path_);
  }
}

void MonthEndExceptionReport::WriteHeading() {
  ++pageNumber_;
  // line1 is a mask that is filled again for each page, because the page number changes.
  WriteRaw(FormatPrintMask(heading_.line1, {date_, time_, pageNumber_}));
  WriteRaw(heading_.line2);
  WriteRaw(ExceptionPeriodLine(periodText_));
  WriteRaw("");
  WriteRaw(std::string(kExceptionColumnHeading));
  WriteRaw(ExceptionRuleLine());
  // Six lines are out, and the counter stands at the number of the next one. With a page length of
  // 61, the counter runs from 7 to 61, so 54 exception lines follow before the next heading.
  lineCounter_ = 7;
}

void MonthEndExceptionReport::WriteExceptionLine(const std::string& line) {
  if (linesWritten_ == 0 || lineCounter_ + 1 > kExceptionPageLength) WriteHeading();
  WriteRaw(line);
  ++lineCounter_;
  ++linesWritten_;
}

void MonthEndExceptionReport::Finish() {
  if (file_ == nullptr) return;
  WriteRaw("$$END " + periodText_);
  // file_ is cleared before fclose, so a throw here cannot lead the destructor to close the same
  // stream twice. The result matters because buffered lines may reach the disk only now.
  std::FILE* f = file_;
  file_ = nullptr;
  if (std::fclose(f) != 0) throw RunTimeError(kDiskFull, path_);
}

// Ignores the result of fclose, since the destructor calls this and must not throw. Repeated calls
// do nothing.
void MonthEndExceptionReport::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace pb
