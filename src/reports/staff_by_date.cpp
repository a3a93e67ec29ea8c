// KTSTAFFD's run: the charge loop with its date and employee breaks.
#include "reports/staff_by_date.h"

#include "data/data_file_table.h"
#include "data/records/charge_record.h"
#include "frame/print_mask.h"
#include "frame/program_context.h"

namespace pb {

namespace {

// Compared with ">", so a line may still start when 58 are used; the page changes at 59.
constexpr int kPageLimit = 58;
// The description column starts at offset 104 and is 25 wide, which ends the line at 129.
constexpr int kWidth = 129;
constexpr int16_t kChargeKey = 1;  // by employee and work date

const std::string kTitle = "EMPLOYEE TIME BY DATE";
const std::string kColumnHeading =
    "        Date    Client                     Job                       Billing Category         "
    "  "
    "Hours   Description";
const std::string kDashLine =
    "      --------  -------------------------  ------------------------- "
    "-------------------------  "
    "------  -------------------------";
const std::string kEmployeeHeadingMask = "      \\                       \\ \\ \\";
const std::string kDetailMask =
    "      \\      \\  \\                        \\ \\                       \\ \\                 "
    "      "
    "\\  ###.##  \\                       \\";
// The 104 blanks put further description lines exactly under the description column of
// kDetailMask.
const std::string kContinuationMask = std::string(104, ' ') + "\\                       \\";
const std::string kDateTotalMask =
    "                                                                            Total For \\      "
    "\\ "
    "####.##*";
const std::string kEmployeeTotalMask =
    "                                                            Total  \\                         "
    "\\ "
    "####.##_*_*";
const std::string kGrandTotalMask =
    "                                                                Grand Total                  "
    "######.##";
const std::string kRuleLine = "  " + std::string(128, '-');
// The heading name after an employee total: no name equals it, so the next
// charge prints an employee heading.
const std::string kNoHeadingName(1, '\0');

}  // namespace

StaffByDateReport::StaffByDateReport()
    : ManagementReport(ReportProgram::kStaffByDate),
      employeeHeadingMask_(kEmployeeHeadingMask),
      detailMask_(kDetailMask),
      dateTotalMask_(kDateTotalMask),
      employeeTotalMask_(kEmployeeTotalMask) {}

// The date order has to be known before the options are read, as their dates are interpreted with
// it; the name lookup uses it again later.
void StaffByDateReport::ReadReportOptions(ProgramContext& ctx, const std::string& options) {
  dateOrder_ = ctx.profile.dateOrder;
  selection_ = FromStaffByDateOptions(options, dateOrder_);
  toScreen_ = selection_.toScreen;
}

// Each call puts the output's name back into the shared call block, so every read of the loop goes
// through here and not straight to CallFile.
void StaffByDateReport::CallChargeFile(int16_t operation) {
  CallFile(DataFileId::kCharge, operation, kChargeKey);
  data().call.fileName = run_.outputName;
}

void StaffByDateReport::RunReport(ProgramContext& ctx) {
  OpenChargeAndNameFiles(ctx, kChargeKey);
  OpenShorthand();
  OpenOutput(ctx);

  page_ = 0;
  heading_ = BuildHeading(ctx, kTitle, "PB", kWidth);
  // Must come before the first PrintPageHeading, whose heading line takes the date and time texts.
  PrepareRunTexts(ctx);
  ShowSelectingMessage(ctx);
  PrintPageHeading(ctx);
  ShowPrintPrompt(ctx);

  Record& charge = data().buffer(DataFileId::kCharge);
  // Builds the starting key: blanks first, then the lower limits of the selection. clientJobFrom
  // holds the client code in its first four characters and the job number in the next four; a
  // startDate of "870305" gives year "87", month "03" and day "05".
  BlankBuffer(DataFileId::kCharge);
  charge.Set(charge::clientCode, selection_.clientJobFrom.substr(0, 4));
  charge.Set(charge::jobNumber, selection_.clientJobFrom.substr(4, 4));
  charge.Set(charge::time::employeeCode, selection_.employeeFrom);
  charge.Set(charge::time::workYear, selection_.startDate.substr(0, 2));
  charge.Set(charge::time::workMonth, selection_.startDate.substr(2, 2));
  charge.Set(charge::time::workDay, selection_.startDate.substr(4, 2));
  stopRun_ = false;
  // The first read positions the file and later ones follow key 1, which brings an employee's
  // charges together in date order; the breaks rely on that. The loop ends on any status other
  // than done, or on Esc. A charge outside the selection is passed over and does not end it.
  for (CallChargeFile(kReadFromKey); data().call.status == kStatusDone && !stopRun_;
       CallChargeFile(kReadNext)) {
    if (!PollDuringRun(ctx)) break;
    if (charge.View(charge::quoteFlag) == "Q") continue;
    PrintDateDetail(ctx);
  }

  // A terminated run prints no totals, since they would cover only part of the selection.
  // lastHeadingName_ is empty until the first employee heading; after an employee total it holds
  // one zero character, so it still counts as printed.
  if (terminated_) {
    PrintTerminatedLine(ctx);
  } else if (lastHeadingName_.empty()) {
    Print(ctx, kEmptyReportLine);
  } else {
    // "x" plays the part of a following employee, which brings out the last date and employee
    // totals before the grand total.
    CheckDateBreaks(ctx, "x", previousDate_);
    Print(ctx, FormatPrintMask(kGrandTotalMask, {grandHours_}) + "***");
  }
  PrintEndOfReport(ctx);
  CloseAllFiles(ctx);
}

void StaffByDateReport::PrintDateDetail(ProgramContext& ctx) {
  const Record& charge = data().buffer(DataFileId::kCharge);
  if (!IsTimeChargeSelected(selection_, charge)) return;
  const ChargeNames names = lookUp_.LookUp(data(), dateOrder_, run_.outputName);
  const std::string employeeCode = charge.Get(charge::time::employeeCode);
  // The first selected charge is compared with itself, so it causes no break.
  if (previousDate_.empty()) {
    previousDate_ = names.dateText;
    previousEmployee_ = employeeCode;
  }
  // Has to come before the new hours are added and before the previous date and employee are
  // replaced, because the totals are printed from those old values.
  CheckDateBreaks(ctx, employeeCode, names.dateText);
  const double hours = charge.GetNumber(charge::time::hours);
  // Checked again after the totals, which may have filled the page.
  CheckPageSpace(ctx);
  previousDate_ = names.dateText;
  previousEmployee_ = employeeCode;
  if (names.employeeName != lastHeadingName_) {
    Print(ctx, employeeHeadingMask_.Format({names.employeeName, employeeCode}));
    Print(ctx, "");
    ++linesUsed_;
    lastHeadingName_ = names.employeeName;
  }
  const DescriptionLines description =
      PrepareDescription(charge, charge::time::description, selection_.descriptions);
  Print(ctx, detailMask_.Format({names.dateText, names.clientName, names.jobTitle.substr(0, 25),
                                 names.categoryDescription, hours, description.first()}));
  ++linesUsed_;
  if (selection_.descriptions) {
    PrintDescriptionLines(
        ctx, description, kContinuationMask, [&] { CheckPageSpace(ctx); }, linesUsed_);
  }
  // The same hours go into three sums: the date's is cleared by its total, the employee's by
  // theirs, and the grand sum runs to the end of the report.
  dateHours_ += hours;
  employeeHours_ += hours;
  grandHours_ += hours;
}

// With 3.00 hours on one date and 2.50 on the next for the same employee, the date change prints
// 3.00; the following employee then brings out 2.50 for the second date and 5.50 for the employee.
void StaffByDateReport::CheckDateBreaks(ProgramContext& ctx, const std::string& employeeCode,
                                        const std::string& dateText) {
  if (employeeCode == previousEmployee_) {
    if (dateText != previousDate_) PrintDateTotal(ctx);
  } else {
    PrintEmployeeTotal(ctx);
  }
}

void StaffByDateReport::PrintDateTotal(ProgramContext& ctx) {
  // A sum of 0 prints nothing, so a second call without new hours has no effect; hours that cancel
  // out, such as 2 and -2, give no total line either.
  if (dateHours_ == 0) return;
  CheckPageSpace(ctx);
  Print(ctx, "");
  Print(ctx, dateTotalMask_.Format({previousDate_, dateHours_}));
  Print(ctx, "");
  linesUsed_ += 3;
  dateHours_ = 0;
}

void StaffByDateReport::PrintEmployeeTotal(ProgramContext& ctx) {
  // A pending date total is printed even when the employee's hours come to
  // 0, so that its hours never pass on to the next employee.
  PrintDateTotal(ctx);
  // Returning here leaves lastHeadingName_ alone; the next heading then depends on the name being
  // different.
  if (employeeHours_ == 0) return;
  CheckPageSpace(ctx);
  Print(ctx, "");
  // Uses lastHeadingName_ as the employee's name, so it must be printed before that is overwritten
  // below.
  Print(ctx, employeeTotalMask_.Format({lastHeadingName_, employeeHours_}));
  linesUsed_ += 3;
  Print(ctx, kRuleLine);
  employeeHours_ = 0;
  lastHeadingName_ = kNoHeadingName;
}

void StaffByDateReport::CheckPageSpace(ProgramContext& ctx) {
  if (linesUsed_ > kPageLimit) PrintPageHeading(ctx);
}

void StaffByDateReport::PrintPageHeading(ProgramContext& ctx) {
  PrintWidePageTop(ctx, heading_, page_);
  Print(ctx, "");
  const std::string selection = selection_.dateRangeText + "  " + selection_.employeeRangeText +
                                "  " + selection_.jobRangeText;
  // Centres the text on column 66: 40 characters give an indent of 46. A text too long for that
  // gives a negative value, which the next line raises to 0.
  const int indent = 66 - static_cast<int>(selection.size()) / 2;
  Print(ctx, std::string(static_cast<size_t>(std::max(indent, 0)), ' ') + selection);
  Print(ctx, "");
  Print(ctx, "");
  Print(ctx, kColumnHeading);
  Print(ctx, kDashLine);
  // Three lines from PrintWidePageTop, counting the one with the print code, and six printed here.
  // Change this number together with the heading.
  linesUsed_ = 9;
}

}  // namespace pb
