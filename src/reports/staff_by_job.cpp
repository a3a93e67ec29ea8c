// KTSTAFFJ's run: opening, the charge loop with its group breaks, the work
// file of job totals and the all-employees part.
#include "reports/staff_by_job.h"

#include <cmath>

#include "data/data_file_table.h"
#include "data/records/charge_record.h"
#include "frame/print_mask.h"
#include "frame/program_context.h"
#include "frame/string_helpers.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {

// Scans the time charges in client, employee, job order and prints each selected one, with totals
// wherever the group changes. PrintTimeDetail adds up the hours and keeps prepared_ current;
// CheckGroupBreaks closes the old group before a new charge is counted. Job totals other than zero
// also go to postings_, which RunReport writes to the work file after the scan and
// PrintAllEmployeeTotals reads back for the second part. The charge buffer, data().call and
// linesUsed_ are shared by these steps, so the order of calls matters.
constexpr int kPageLength = 60;
constexpr int kReserve = 3;
constexpr int kWidth = 77;
constexpr int16_t kChargeKey = 2;  // time charges by client, employee, job

const std::string kTitle = "EMPLOYEE TIME BY JOB";
const std::string kAllEmployees = "Total  All Employees";
const std::string kGrandTotalLabel = "***  Grand   Total  *** ";
const std::string kColumnHeading =
    " Date      Billing Category            Description                        Hours";
const std::string kDashLine =
    " --------  --------------------------  -------------------------       --------";
const std::string kDetailMask =
    " \\      \\  \\                        \\  \\                       \\       #####.##";
const std::string kContinuationMask =
    "                                       \\                       \\";
const std::string kJobTotalMask =
    "                                      Total Job \\  \\-\\  \\             ######.##";
const std::string kTotalMask =
    "                   \\                      \\\\                       \\ #######.##";
const std::string kSummaryHeading =
    " Clnt  Job            Description                                         Hours";
const std::string kSummaryDashLine =
    " ---- ----            -----------------------------------             ---------";
const std::string kSummaryMask =
    " \\  \\-\\  \\            \\                                 \\             ######.##";
const std::string kSummaryContinuationMask =
    "                      \\                                 \\";
const std::string kRuleLine = " " + std::string(78, '-');

}  // namespace

StaffByJobReport::StaffByJobReport()
    : ManagementReport(ReportProgram::kStaffByJob),
      detailMask_(kDetailMask),
      jobTotalMask_(kJobTotalMask) {}

void StaffByJobReport::ReadReportOptions(ProgramContext& ctx, const std::string& options) {
  dateOrder_ = ctx.profile.dateOrder;
  selection_ = FromStaffByJobOptions(options, dateOrder_);
  toScreen_ = selection_.toScreen;
}

void StaffByJobReport::CallChargeFile(int16_t operation) {
  CallFile(DataFileId::kCharge, operation, kChargeKey);
  data().call.fileName = run_.outputName;
}

void StaffByJobReport::OpenReportFiles(ProgramContext& ctx) {
  OpenChargeAndNameFiles(ctx, kChargeKey);
  CallFile(DataFileId::kIndexDictionary, kOpen);
  // Created anew at every run, so it starts empty.
  CreateWorkFile(DataFileId::kTimeByJobWork, "PBTBJ?");
  if (!postings_.UseDefinition(data().ctx.block.indexDefinition)) {
    throw RunTimeError(kIndexDefinitionMissing, "PBTBJ?: no key to post the job totals by");
  }
  CallFile(DataFileId::kIndexDictionary, kClose);
  CallFile(DataFileId::kTimeByJobWork, kClose);
  CallFile(DataFileId::kTimeByJobWork, kOpen);
  OpenShorthand();
}

void StaffByJobReport::RunReport(ProgramContext& ctx) {
  OpenReportFiles(ctx);
  OpenOutput(ctx);
  page_ = 0;
  heading_ = BuildHeading(ctx, kTitle, "PB", kWidth);
  allEmployeesLine_ = CentreText(kAllEmployees, 1, kWidth);
  PrepareRunTexts(ctx);
  ShowSelectingMessage(ctx);
  ShowPrintPrompt(ctx);

  Record& charge = data().buffer(DataFileId::kCharge);
  // Blanking first keeps leftovers of an earlier record out of the start key. The date goes in by
  // parts: a start date of "990315" sets year 99, month 03 and day 15.
  BlankBuffer(DataFileId::kCharge);
  charge.Set(charge::clientCode, selection_.clientFrom);
  charge.Set(charge::jobNumber, selection_.jobFrom);
  charge.Set(charge::time::employeeCode, selection_.employeeFrom);
  charge.Set(charge::time::workYear, selection_.startDate.substr(0, 2));
  charge.Set(charge::time::workMonth, selection_.startDate.substr(2, 2));
  charge.Set(charge::time::workDay, selection_.startDate.substr(4, 2));
  charge.Set(charge::recordType, "1");
  CallChargeFile(kReadFromKey);
  stopRun_ = false;
  while (data().call.status == kStatusDone && !stopRun_) {
    if (PollDuringRun(ctx) && charge.View(charge::quoteFlag) != "Q") {
      // The client leads the key, so passing its upper bound ends the scan. Employees and jobs
      // start over within each client; a value outside their ranges only skips the charge, in
      // IsTimeChargeSelected.
      if (charge.Get(charge::clientCode) > selection_.clientThru) {
        stopRun_ = true;
        break;
      }
      if (IsTimeChargeSelected(selection_, charge)) {
        const ChargeNames names = lookUp_.LookUp(data(), dateOrder_, run_.outputName);
        PrintTimeDetail(ctx, names);
      }
    }
    if (stopRun_) break;
    // The loop condition tests the status that all file calls share, and the look-ups overwrite
    // it, so this read has to be the last file call of the pass.
    CallChargeFile(kReadNext);
  }

  if (terminated_) {
    postings_.Write(data());
    PrintTerminatedLine(ctx, true);
  } else if (printedCharge_) {
    // No further charge comes to trigger the last group's break, so it is closed here.
    // PrintJobTotal also posts that last job and therefore has to run before postings_.Write.
    PrintJobTotal(ctx);
    PrintEmployeeTotal(ctx);
    postings_.Write(data());
    PrintAllEmployeeTotals(ctx);
  } else {
    PrintPageHeading(ctx);
    Print(ctx, kEmptyReportLine);
  }
  PrintEndOfReport(ctx);
  CloseAllFiles(ctx);
}

void StaffByJobReport::PrintTimeDetail(ProgramContext& ctx, const ChargeNames& names) {
  const Record& charge = data().buffer(DataFileId::kCharge);
  if (!printedCharge_) {
    printedCharge_ = true;
    groupClient_ = charge.Get(charge::clientCode);
    groupEmployee_ = charge.Get(charge::time::employeeCode);
    groupJob_ = charge.Get(charge::jobNumber);
    headingEmployeeName_ = names.employeeName;
    headingClientName_ = names.clientName;
    PrintPageHeading(ctx);
    PrintEmployeeJobHeading(ctx, names);
    rememberedClientJob_ = groupClient_ + groupJob_;
  } else {
    CheckGroupBreaks(ctx, names);
  }
  const double hours = charge.GetNumber(charge::time::hours);
  CheckPageSpace(ctx, 1);
  const DescriptionLines description =
      PrepareDescription(charge, charge::time::description, selection_.descriptions);
  Print(ctx, detailMask_.Format(
                 {names.dateText, names.categoryDescription, description.first(), hours}));
  ++linesUsed_;
  if (selection_.descriptions) {
    PrintDescriptionLines(
        ctx, description, kContinuationMask, [&] { CheckPageSpace(ctx, 1); }, linesUsed_);
  }
  // Added only after the break check, so the hours of a charge that opens a new group stay out of
  // the totals of the old one.
  jobHours_ += hours;
  employeeHours_ += hours;

  // prepared_ is refilled with the running total at each charge. Charges of 2.5 and 1.5 hours on
  // one job leave 2.5 and then 4.0 in it, and the next break posts the 4.0 under the finished job.
  prepared_.Set(time_by_job::clientName, names.clientName);
  prepared_.Set(time_by_job::clientCode, charge.View(charge::clientCode));
  prepared_.Set(time_by_job::jobNumber, charge.View(charge::jobNumber));
  prepared_.Set(time_by_job::jobTitle, names.jobTitle.substr(0, 35));
  prepared_.Set(time_by_job::jobDescription, names.jobSecondTitle.substr(0, 35));
  prepared_.SetBinaryDouble(time_by_job::jobHours, jobHours_);
}

// The tests go from the outermost group to the innermost, since a new client or employee ends the
// current job even when the job number stays the same. In each branch the totals come before the
// headings of the new group.
void StaffByJobReport::CheckGroupBreaks(ProgramContext& ctx, const ChargeNames& names) {
  const Record& charge = data().buffer(DataFileId::kCharge);
  const std::string client = charge.Get(charge::clientCode);
  const std::string employee = charge.Get(charge::time::employeeCode);
  const std::string job = charge.Get(charge::jobNumber);
  if (client != groupClient_) {
    groupClient_ = client;
    groupEmployee_ = employee;
    groupJob_ = job;
    PrintJobTotal(ctx);
    PrintEmployeeTotal(ctx);
    // Changed only after the totals: they may start a new page through CheckPageSpace, and that
    // page still belongs to the old client.
    headingClientName_ = names.clientName;
    PrintPageHeading(ctx);
    headingEmployeeName_ = names.employeeName;
    PrintEmployeeJobHeading(ctx, names);
    rememberedClientJob_ = client + job;
  } else if (employee != groupEmployee_) {
    groupEmployee_ = employee;
    groupJob_ = job;
    // This name can change ahead of the totals because PrintEmployeeTotal prints
    // lastHeadingEmployee_, which keeps the old name until the next employee heading.
    headingEmployeeName_ = names.employeeName;
    PrintJobTotal(ctx);
    PrintEmployeeTotal(ctx);
    PrintPageHeading(ctx);
    headingClientName_ = names.clientName;
    PrintEmployeeJobHeading(ctx, names);
    rememberedClientJob_ = client + job;
  } else if (job != groupJob_) {
    groupJob_ = job;
    PrintJobTotal(ctx);
    PrintEmployeeJobHeading(ctx, names);
    // The next total line names this job also when the job before it had
    // no total line.
    rememberedClientJob_ = client + job;
  }
}

void StaffByJobReport::PrintJobTotal(ProgramContext& ctx) {
  // A total of zero prints nothing and posts nothing, so a job whose charges cancel out, such as
  // 2.0 and -2.0, adds no record for the second part either.
  if (jobHours_ == 0) return;
  CheckPageSpace(ctx, 4);
  Print(ctx, " ");
  Print(ctx, jobTotalMask_.Format({rememberedClientJob_.substr(0, 4),
                                   rememberedClientJob_.substr(4, 4), jobHours_}));
  Print(ctx, " ");
  Print(ctx, " ");
  linesUsed_ += 4;
  jobHours_ = 0;
  const Record& charge = data().buffer(DataFileId::kCharge);
  // At a group break the buffer already holds the charge of the next job, so this names the job
  // that follows. prepared_ still describes the finished one with its hours, although jobHours_ is
  // zero by now.
  rememberedClientJob_ = charge.Get(charge::clientCode) + charge.Get(charge::jobNumber);
  PostJobTotal();
}

void StaffByJobReport::PostJobTotal() {
  postings_.Post(prepared_);
}

void StaffByJobReport::PrintTotalLine(ProgramContext& ctx, const std::string& label,
                                      const std::string& name, double hours) {
  Print(ctx, FormatPrintMask(kTotalMask, {label, name, hours}));
}

void StaffByJobReport::PrintEmployeeTotal(ProgramContext& ctx) {
  if (employeeHours_ == 0) return;
  CheckPageSpace(ctx, 5);
  Print(ctx, "");
  Print(ctx, kRuleLine);
  PrintTotalLine(ctx, kGrandTotalLabel, lastHeadingEmployee_, employeeHours_);
  Print(ctx, kRuleLine);
  linesUsed_ += 5;
  employeeHours_ = 0;
}

void StaffByJobReport::PrintEmployeeJobHeading(ProgramContext& ctx, const ChargeNames& names) {
  const Record& charge = data().buffer(DataFileId::kCharge);
  Print(ctx, " Employee : " + headingEmployeeName_);
  Print(ctx, " Job      : " + charge.Get(charge::clientCode) + "-" + charge.Get(charge::jobNumber) +
                 "  " + names.jobTitle);
  Print(ctx, std::string(24, ' ') + names.jobSecondTitle);
  Print(ctx, "");
  Print(ctx, kColumnHeading);
  Print(ctx, kDashLine);
  linesUsed_ += 6;
  lastHeadingEmployee_ = headingEmployeeName_;
}

void StaffByJobReport::CheckPageSpace(ProgramContext& ctx, int lines) {
  // For one line, 56 used lines give 1 + 56 + 3 = 60 and the page goes on; 57 give 61 and a new
  // page starts. Callers ask before they print and add their own lines afterwards, because
  // PrintPageHeading sets linesUsed_ anew.
  if (kPageLength < lines + linesUsed_ + kReserve) {
    PrintTerminatedLine(ctx, true);
    PrintPageHeading(ctx);
  }
}

void StaffByJobReport::PrintPageHeading(ProgramContext& ctx) {
  Print(ctx, run_.normalPrintText);
  if (page_ > 0) PrintWithoutEnd(ctx, run_.pageEndText);
  ++page_;
  Print(ctx, HeadingLine1(heading_, page_));
  Print(ctx, heading_.line2);
  if (allEmployeesPart_) Print(ctx, allEmployeesLine_);
  Print(ctx, " ");
  Print(ctx, selection_.dateRangeText + "  " + selection_.employeeRangeText + "  " +
                 selection_.jobRangeText);
  const std::string caption = TrimTrailingBlanks("Client : " + headingClientName_);
  // Centres the caption around column 41: 20 characters give column 31, so 30 blanks go before it.
  // Above 80 characters column - 1 drops below zero, and std::max keeps it from turning into a
  // huge size_t.
  const int column =
      static_cast<int>(std::nearbyint(41.0 - static_cast<double>(caption.size()) / 2.0));
  Print(ctx, std::string(static_cast<size_t>(std::max(column - 1, 0)), ' ') + caption);
  Print(ctx, " ");
  linesUsed_ = 6;
  if (allEmployeesPart_) {
    Print(ctx, kSummaryHeading);
    Print(ctx, kSummaryDashLine);
    linesUsed_ += 3;
  }
}

void StaffByJobReport::PrintAllEmployeeTotals(ProgramContext& ctx) {
  // Set before any heading of this part is printed, since PrintPageHeading adds the part's title
  // and the summary columns by this flag.
  allEmployeesPart_ = true;
  clientHours_ = 0;
  allClientsHours_ = 0;
  previousName_.clear();
  Record& work = data().buffer(DataFileId::kTimeByJobWork);
  BlankBuffer(DataFileId::kTimeByJobWork);
  for (CallFile(DataFileId::kTimeByJobWork, kReadFromKey); data().call.status == kStatusDone;
       CallFile(DataFileId::kTimeByJobWork, kReadNext)) {
    const std::string name = work.Get(time_by_job::clientName);
    // Groups go by client name alone, so client codes with equal names share one total.
    // previousName_ is still empty at the first client, which keeps a total from being printed
    // ahead of it.
    if (name != previousName_) {
      headingClientName_ = name;
      if (!previousName_.empty()) PrintClientTotal(ctx);
      PrintPageHeading(ctx);
      previousName_ = name;
    }
    if (kPageLength < 3 + linesUsed_ + kReserve) PrintPageHeading(ctx);
    const double hours = work.GetBinaryDouble(time_by_job::jobHours);
    clientHours_ += hours;
    Print(ctx, FormatPrintMask(kSummaryMask, {work.View(time_by_job::clientCode),
                                              work.View(time_by_job::jobNumber),
                                              work.View(time_by_job::jobTitle), hours}));
    Print(ctx, FormatPrintMask(kSummaryContinuationMask, {work.View(time_by_job::jobDescription)}));
    Print(ctx, "");
    linesUsed_ += 3;
  }
  // The only poll of this part comes after the jobs are printed; a termination leaves out the last
  // client's total and the grand total.
  PollDuringRun(ctx);
  if (terminated_) {
    PrintTerminatedLine(ctx, true);
    return;
  }
  PrintClientTotal(ctx);
  PrintAllClientsTotal(ctx);
}

void StaffByJobReport::PrintClientTotal(ProgramContext& ctx) {
  Print(ctx, "");
  Print(ctx, kRuleLine);
  PrintTotalLine(ctx, kGrandTotalLabel, previousName_, clientHours_);
  Print(ctx, kRuleLine);
  // The grand total grows only here, so the last client's total has to be printed before
  // PrintAllClientsTotal.
  allClientsHours_ += clientHours_;
  clientHours_ = 0;
}

void StaffByJobReport::PrintAllClientsTotal(ProgramContext& ctx) {
  Print(ctx, "");
  Print(ctx, "");
  Print(ctx, "");
  Print(ctx, kRuleLine);
  PrintTotalLine(ctx, "***  Grand Total", "All Clients**", allClientsHours_);
  Print(ctx, kRuleLine);
  PrintTerminatedLine(ctx, true);
}

}  // namespace pb
