// KTVOIDS's run: the period, the employee, job and charge scans, the charge
// lines with their descriptions and cancel reasons, the totals.
#include "reports/cancelled_billing.h"

#include "data/data_file_table.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "data/records/report_work_records.h"
#include "frame/dos_services.h"
#include "frame/money_text.h"
#include "frame/operator_profile.h"
#include "frame/print_mask.h"
#include "frame/program_context.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"

namespace pb {

namespace {

// Lists cancelled charges under the employee who is the job's account executive, with a total per
// employee and a grand total. RunReport walks the employee file, ListEmployeeCancellations the
// jobs of one employee and their charges, and PrintCancelledCharge writes one charge with its
// description and cancel reason. PrepareProgram and ReadReportOptions set the period and the
// options these steps rely on, so they must have run before. The nested scans share one call
// status, which is tested after the read that moves a scan on, and they end early once terminated_
// is set.
constexpr int kPageLength = 60;
constexpr int kReserve = 5;
constexpr int kWidth = 127;

const std::string kTitle = "CANCELLED BILLING REPORT";
const std::string kColumnHeading =
    "Clnt Job# Client               Job Title            Billing Category          Date  Empl  "
    "Description               Hours    Amount";
const std::string kDashLine =
    "---- ---- -------------------- -------------------- ------------------------- ----- ---- "
    "------------------------- ------ ----------";
const std::string kEmployeeNameMask = "\\                       \\";
const std::string kTimeMask =
    "\\  \\ \\  \\ \\                  \\ \\                  \\ \\                       \\ \\   "
    "\\  "
    "\\ \\ \\                       \\ ###.## #######.##";
const std::string kExpenseMask =
    "\\  \\ \\  \\ \\                  \\ \\                  \\ \\                       \\ \\   "
    "\\  "
    "\\ \\ \\                       \\        #######.##";
const std::string kPurchaseMask =
    "\\  \\ \\  \\ \\                  \\ \\                  \\ \\                       \\ \\   "
    "\\      "
    "\\                       \\        #######.##";
const std::string kMarkupMask =
    "                                                   Agency Markup                            "
    "                              #######.##";
// The 89 blanks bring the text under the description column of the charge lines.
const std::string kContinuationMask = std::string(89, ' ') + "\\                       \\";
const std::string kEmployeeTotalMask =
    "                                                                                    Total For "
    "\\                       \\   #######.##";
const std::string kGrandTotalMask =
    "                                                                                             "
    "  Grand Total                #######.##";
const std::string kRuleLine(131, '-');

// The description column is 25 characters wide; cancel reasons are wrapped
// to it so that none of their text is lost.
constexpr int kReasonLines = 10;
// The same width as the text field of kContinuationMask, so the two change together.
constexpr int kReasonWidth = 25;

}  // namespace

void CancelledBillingReport::PrepareProgram(ProgramContext& ctx) {
  // Without a control file every period is listed.
  if (FileExists(ctx.block.dataPath + "PBCONTRL.DAT") != kDosOk) return;
  if (CallFile(DataFileId::kControl, kOpen) == kStatusDone) {
    if (CallFile(DataFileId::kControl, kReadFirst) == kStatusDone) {
      const Record& control = data().buffer(DataFileId::kControl);
      const std::string year = control.Get(control::currentYear);
      const std::string month = control.Get(control::currentMonth);
      // Year "2024" and month "05" give "2405", the form the charges are compared in, while the
      // heading shows "05-2024".
      currentPeriod_ = year.substr(2, 2) + month;
      periodText_ = month + "-" + year;
    }
  }
  // Also reached when the open or the read failed.
  CallFile(DataFileId::kControl, kClose);
}

void CancelledBillingReport::ReadReportOptions(ProgramContext& ctx, const std::string& options) {
  dateOrder_ = ctx.profile.dateOrder;
  descriptions_ = options[0] == 'Y';
  toScreen_ = options[1] == 'S';
}

void CancelledBillingReport::RunReport(ProgramContext& ctx) {
  SetNormalColours(ctx);
  DisplayMessage(ctx, 11, "Working on job number");
  EnlargeHandleTable(ctx);
  CallFile(DataFileId::kEmployee, kOpen);
  CallFile(DataFileId::kJob, kOpen);
  CallFile(DataFileId::kClient, kOpen);
  CallFile(DataFileId::kCharge, kOpen);
  CallFile(DataFileId::kBillingCategory, kOpen);
  LoadPrinterCodes(ctx, run_);
  OpenShorthand();
  OpenOutput(ctx);

  // The page state, the heading and the period line must be ready before the first
  // PrintPageHeading below, which uses all three.
  page_ = PageState{kPageLength, 0, kReserve, 0};
  heading_ = BuildHeading(ctx, kTitle, "PB", kWidth);
  const std::string period = "For Items cancelled in the current period " + periodText_;
  // Centres the text in 132 columns: with a seven-character period it is 49 long and gets (132 -
  // 49) / 2 = 41 blanks. It must not be longer than 132, since the subtraction is unsigned.
  periodLine_ = std::string((132 - period.size()) / 2, ' ') + period;
  PrepareRunTexts(ctx);

  PrintPageHeading(ctx);
  ShowPrintPrompt(ctx);
  grandTotal_ = 0;
  Record& employee = data().buffer(DataFileId::kEmployee);
  // The blank key is the starting point of the employee scan, and the code is tested for blank
  // again after it.
  BlankBuffer(DataFileId::kEmployee);
  stopRun_ = false;
  CallFile(DataFileId::kEmployee, kReadFromKey);
  // The result is not used here; the loops look at terminated_ instead.
  PollDuringRun(ctx);
  while (data().call.status == kStatusDone && !terminated_) {
    ListEmployeeCancellations(ctx);
    if (terminated_) break;
    // Must stay the last file call of the loop: the listing above made calls of its own, and this
    // one sets the status the loop tests.
    CallFile(DataFileId::kEmployee, kReadNext);
  }

  PrintTerminatedLine(ctx);
  Print(ctx, "");
  // Looks at the employee buffer, not at what was listed: an employee without cancelled charges
  // still gets a name line and a total of 0.
  if (IsBlank(employee.View(employee::employeeCode))) Print(ctx, kEmptyReportLine);
  if (!terminated_) Print(ctx, FormatPrintMask(kGrandTotalMask, {grandTotal_}));
  PrintEndOfReport(ctx);
  CloseAllFiles(ctx);
}

void CancelledBillingReport::ListEmployeeCancellations(ProgramContext& ctx) {
  DataContext& d = data();
  if (NeedsNewPage(page_)) {
    PrintTerminatedLine(ctx);
    PrintPageHeading(ctx);
  }
  const Record& employee = d.buffer(DataFileId::kEmployee);
  // Copies, since the code and the name are needed until the end of the job scan, after many other
  // file calls.
  const std::string code = employee.Get(employee::employeeCode);
  const std::string name = employee.Get(employee::employeeName);
  Print(ctx, FormatPrintMask(kEmployeeNameMask, {name}));
  Print(ctx, "");
  page_.linesUsed += 2;
  employeeTotal_ = 0;

  Record& job = d.buffer(DataFileId::kJob);
  Record& charge = d.buffer(DataFileId::kCharge);
  // With client and job number blank, the read through key 1 starts at the front of this
  // employee's jobs. The kReadNext at the end of the loop must use the same key to stay in that
  // order.
  job.Set(job::clientCode, "");
  job.Set(job::jobNumber, "");
  job.Set(job::accountExecutiveCode, code);
  CallFile(DataFileId::kJob, kReadFromKey, 1);
  // The code test ends the scan at the first job of another account executive.
  while (job.View(job::accountExecutiveCode) == code && d.call.status == kStatusDone &&
         !terminated_) {
    ReadJobClientAndFirstCharge();
    while (ChargeIsOfJob() && d.call.status == kStatusDone && !terminated_) {
      const int type = static_cast<int>(charge.GetNumber(charge::recordType));
      Record& category = d.buffer(DataFileId::kBillingCategory);
      category.Set(billing_category::categoryCode, charge.View(charge::billingCategory));
      // The status of this lookup is not tested, and the kReadNext below replaces it, so a
      // category that is not found does not end the charge loop.
      CallFile(DataFileId::kBillingCategory, kReadByKey);
      std::string status = charge.Get(charge::billingStatus);
      // A deleted charge is judged by its deletedStatus instead, so one with "C" there is still
      // listed.
      if (status == "D") status = charge.Get(charge::deletedStatus);
      const bool listed = type >= 1 && type <= 3;
      // Year before month makes string order the order of the periods within a century. Other
      // record types get "9999", which sorts behind the periods.
      std::string period =
          listed ? charge.Get(charge::time::workYear) + charge.Get(charge::time::workMonth)
                 : "9999";
      // Takes an earlier charge in posting state "1" off the list by moving it past the current
      // period. With "2405" as the current period, "2404" in state "1" becomes "9999" and is
      // skipped, "2404" in another state stays, "2405" stays in either state and "2406" is
      // skipped.
      if (period < currentPeriod_ && charge.View(charge::postingState) == "1") period = "9999";
      if (listed && period <= currentPeriod_ && status == "C") {
        // Cut to the five characters of the date column.
        const std::string dateText =
            ShownDate(dateOrder_, charge.View(charge::time::workMonth),
                      charge.View(charge::time::workDay), charge.View(charge::time::workYear))
                .substr(0, 5);
        const double amount = type == 1 ? charge.GetNumber(charge::time::billingAmount)
                                        : charge.GetNumber(charge::expense::amount);
        employeeTotal_ += amount;
        PrintCancelledCharge(ctx, type, dateText, amount);
      }
      // Sets the status the loop tests next, so no other file call belongs between here and the
      // end of the loop.
      CallFile(DataFileId::kCharge, kReadNext);
      SetNormalColours(ctx);
      ctx.screen.Write(13, 35, charge.Get(charge::clientCode) + "-" + charge.Get(charge::jobNumber),
                       ctx.currentAttribute);
      PollDuringRun(ctx);
    }
    if (terminated_) break;
    CallFile(DataFileId::kJob, kReadNext, 1);
  }
  // An employee whose listing was stopped gets no total line and adds nothing to grandTotal_,
  // which RunReport does not print then either.
  if (terminated_) return;
  Print(ctx, "");
  Print(ctx, FormatPrintMask(kEmployeeTotalMask, {name, employeeTotal_}));
  Print(ctx, kRuleLine);
  page_.linesUsed += 3;
  grandTotal_ += employeeTotal_;
}

void CancelledBillingReport::PrintCancelledCharge(ProgramContext& ctx, int type,
                                                  const std::string& dateText, double amount) {
  DataContext& d = data();
  const Record& charge = d.buffer(DataFileId::kCharge);
  // Counted before the page test, so that the test includes the line about to be printed.
  ++page_.linesUsed;
  if (NeedsNewPage(page_)) {
    PrintTerminatedLine(ctx);
    PrintPageHeading(ctx);
  }
  // Purchases (type 3) are read through the expense fields as well.
  const Field descriptionField =
      type == 1 ? charge::time::description : charge::expense::description;
  const Field cancelField = type == 1 ? charge::time::cancelCode : charge::expense::cancelCode;
  const std::string cancelCode = charge.Get(cancelField);
  const DescriptionLines description = PrepareDescription(charge, descriptionField, descriptions_);

  const std::string clientName = d.buffer(DataFileId::kClient).Get(client::name);
  const std::string jobTitle = d.buffer(DataFileId::kJob).Get(job::title);
  const std::string category =
      d.buffer(DataFileId::kBillingCategory).Get(billing_category::description);
  const std::string client = charge.Get(charge::clientCode);
  const std::string job = charge.Get(charge::jobNumber);
  if (type == 1) {
    Print(ctx,
          FormatPrintMask(kTimeMask, {client, job, clientName, jobTitle, category, dateText,
                                      charge.View(charge::time::employeeCode), description.first(),
                                      charge.GetNumber(charge::time::hours), amount}));
  } else if (type == 2) {
    Print(ctx, FormatPrintMask(kExpenseMask, {client, job, clientName, jobTitle, category, dateText,
                                              charge.View(charge::expense::expenseCode),
                                              description.first(), amount}));
  } else {
    Print(ctx, FormatPrintMask(kPurchaseMask, {client, job, clientName, jobTitle, category,
                                               dateText, description.first(), amount}));
    Print(ctx, FormatPrintMask(kMarkupMask, {charge.GetNumber(charge::purchase::markupAmount)}));
    // The markup takes a second line, which the count at the top did not include.
    ++page_.linesUsed;
  }
  if (descriptions_) {
    PrintDescriptionLines(
        ctx, description, kContinuationMask, [&] { FitOnPage(ctx); }, page_.linesUsed);
  }
  if (IsBlank(cancelCode)) return;
  // Without descriptions the bare code is printed on one line; with them it is expanded into the
  // text of the reason below.
  if (!descriptions_) {
    FitOnPage(ctx);
    Print(ctx, FormatPrintMask(kContinuationMask, {"Cancel code: " + cancelCode}));
    ++page_.linesUsed;
    return;
  }
  // Without a shorthand lead-in the reason yields no lines.
  if (!d.shorthandLeadIn) return;
  // The lead-in character in front of the code marks it for the shorthand expansion: lead-in '/'
  // and code "AB" give "Can: /AB".
  const std::string reason = "Can: " + std::string(1, *d.shorthandLeadIn) + cancelCode;
  for (const std::string& line : ExpandThroughShorthand(reason, kReasonLines, kReasonWidth)) {
    // Asked before each line and not once for the whole reason, as a reason can take several lines
    // and the page may end between them.
    FitOnPage(ctx);
    Print(ctx, FormatPrintMask(kContinuationMask, {line}));
    ++page_.linesUsed;
  }
}

void CancelledBillingReport::PrintPageHeading(ProgramContext& ctx) {
  PrintWidePageTop(ctx, heading_, page_.pageNumber);
  Print(ctx, periodLine_);
  Print(ctx, "");
  Print(ctx, "");
  Print(ctx, kColumnHeading);
  Print(ctx, kDashLine);
  // Restarts the line count for the new page. The page tests rest on it, so a change to the
  // heading's lines must change this number too.
  page_.linesUsed = 9;
}

}  // namespace pb
