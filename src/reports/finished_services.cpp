// KTDONE's run: the scan of the charge master, the groups and their lines.
//
// A charge that belongs to no group (outside the category range, or a time
// charge not billed, or any other type) closes the open group; so does a
// charge of another client, job or category. The last group is closed
// explicitly at the end of the file.
#include "reports/finished_services.h"

#include <cmath>

#include "data/data_file_table.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "frame/print_mask.h"
#include "frame/program_context.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"

namespace pb {

namespace {

// Condenses the charge master into one line per group of neighbouring charges with the same
// client, job and category, showing billed hours, average rate, amount and estimate. RunReport
// takes the category range from the control record, reads the charges from its low end and hands
// each one, classed by Classify, to CollectFinishedService. That method keeps one group open in
// the group and sum members and calls CloseGroup when a charge does not fit it. A group is
// therefore printed when the next charge is already in the buffer, so the printing works from the
// saved group values.
constexpr int kPageLength = 60;
constexpr int kWidth = 129;

const std::string kTitle = "FINISHED  SERVICES";
const std::string kColumnHeading =
    "Client Name & Job Description                 Clnt Job# Billing Category            Hours    "
    "Rate    Amount   Estimate";
const std::string kDashLine =
    "--------------------------------------------- ---- ---- ------------------------- -------- "
    "------- --------- ---------";
const std::string kClientNameMask = "\\                                           \\";
const std::string kGroupMask =
    "       \\                                    \\ \\  \\-\\  \\ \\                       \\ "
    "#####.## "
    "####.## ######.## ######.##";

}  // namespace

void FinishedServicesReport::ReadReportOptions(ProgramContext&, const std::string& options) {
  toScreen_ = options[0] == 'S';
}

// The range is tested first and includes both ends. Codes are compared as text, so "100" comes
// before "20". A time charge needs status "B", while an estimate counts whatever its status. The
// cast is there because data() is not const; the record is just read.
FinishedServicesReport::Kind FinishedServicesReport::Classify() const {
  const Record& charge =
      const_cast<FinishedServicesReport*>(this)->data().buffer(DataFileId::kCharge);
  const std::string category = charge.Get(charge::billingCategory);
  if (category < categoryLow_ || category > categoryHigh_) return Kind::kNone;
  const std::string_view type = charge.View(charge::recordType);
  if (type == "1" && charge.View(charge::billingStatus) == "B") return Kind::kBilledTime;
  if (type == "7") return Kind::kEstimate;
  return Kind::kNone;
}

void FinishedServicesReport::RunReport(ProgramContext& ctx) {
  CallFile(DataFileId::kCharge, kOpen);
  LoadPrinterCodes(ctx, run_);
  CallFile(DataFileId::kBillingCategory, kOpen);
  CallFile(DataFileId::kClient, kOpen);
  CallFile(DataFileId::kJob, kOpen);
  CallFile(DataFileId::kControl, kOpen);
  CallFile(DataFileId::kControl, kReadFirst);
  const Record& control = data().buffer(DataFileId::kControl);
  // Both limits have to be set before the scan, since the start key and Classify use them.
  categoryLow_ = control.Get(control::finishedServiceCategoryLow);
  categoryHigh_ = control.Get(control::finishedServiceCategoryHigh);
  OpenOutput(ctx);

  page_ = 0;
  heading_ = BuildHeading(ctx, kTitle, "PB", kWidth);
  PrepareRunTexts(ctx);
  SetNormalColours(ctx);
  DisplayMessage(ctx, 11, "Checking job number ");
  PrintPageHeading(ctx);
  ShowPrintPrompt(ctx);

  Record& charge = data().buffer(DataFileId::kCharge);
  // Blanking first leaves no old values in the rest of the record, so the scan starts from the low
  // category alone.
  BlankBuffer(DataFileId::kCharge);
  charge.Set(charge::billingCategory, categoryLow_);
  stopRun_ = false;
  // Printing a group reads other files through the same call block. The status tested here is
  // still that of the charge file, because the next charge is read just before the test. The loop
  // has no upper limit: charges above the range are left to Classify.
  for (CallFile(DataFileId::kCharge, kReadFromKey); data().call.status == kStatusDone && !stopRun_;
       CallFile(DataFileId::kCharge, kReadNext)) {
    DisplayMessage(ctx, 13,
                   "  " + charge.Get(charge::clientCode) + "-" + charge.Get(charge::jobNumber));
    if (!PollDuringRun(ctx)) break;
    CollectFinishedService(ctx, Classify());
  }

  PrintTerminatedLine(ctx, true);
  // With terminated_ set, neither the last group nor the empty-report line is printed; a group
  // still open then may be summed in part only.
  if (!terminated_) {
    if (billedTimeCount_ > 0) {
      if (groupOpen_) CloseGroup(ctx);
    } else {
      Print(ctx, "");
      Print(ctx, kEmptyReportLine);
    }
  }
  PrintEndOfReport(ctx);
  CloseAllFiles(ctx);
}

// Copies the key out of the buffer because the record there will be another one when the group is
// printed. The sums are not touched: they are 0 from the start or from CloseGroup.
void FinishedServicesReport::OpenGroup() {
  const Record& charge = data().buffer(DataFileId::kCharge);
  groupOpen_ = true;
  groupClient_ = charge.Get(charge::clientCode);
  groupJob_ = charge.Get(charge::jobNumber);
  groupCategory_ = charge.Get(charge::billingCategory);
}

// Takes one charge into the groups. With 2 hours and 3 hours for job 1 and then a charge for job
// 2, the third call prints job 1 with 5 hours, opens job 2 and goes on to add the charge to it.
void FinishedServicesReport::CollectFinishedService(ProgramContext& ctx, Kind kind) {
  const Record& charge = data().buffer(DataFileId::kCharge);
  const bool member = kind != Kind::kNone;
  if (member && !groupOpen_) OpenGroup();
  if (groupOpen_) {
    const bool differs = !member || charge.Get(charge::clientCode) != groupClient_ ||
                         charge.Get(charge::jobNumber) != groupJob_ ||
                         charge.Get(charge::billingCategory) != groupCategory_;
    if (differs) {
      CloseGroup(ctx);
      // A charge that is no member has done its work by closing the group. A member falls through
      // and is added to the group opened for it.
      if (!member) return;
      OpenGroup();
    }
  }
  if (kind == Kind::kBilledTime) {
    hours_ += charge.GetNumber(charge::time::hours);
    amount_ += charge.GetNumber(charge::time::billingAmount);
    ++billedTimeCount_;
  } else if (kind == Kind::kEstimate) {
    // Set and not added: of several estimates in a group the last one read is printed.
    estimate_ = charge.GetNumber(charge::estimate::estimateAmount);
  }
}

// Prints the open group when its hours or estimate are not 0, then closes it.
void FinishedServicesReport::CloseGroup(ProgramContext& ctx) {
  if (hours_ != 0 || estimate_ != 0) PrintFinishedServiceLine(ctx);
  // The reset has to follow the printing, which uses these sums, and OpenGroup relies on finding
  // them at 0.
  groupOpen_ = false;
  hours_ = 0;
  amount_ = 0;
  estimate_ = 0;
}

// Fetches the client, category and job texts by the saved group key, then prints the line. The
// charge buffer is left alone, so CollectFinishedService can still use the charge that closed the
// group.
void FinishedServicesReport::PrintFinishedServiceLine(ProgramContext& ctx) {
  DataContext& d = data();
  Record& client = d.buffer(DataFileId::kClient);
  client.Set(client::clientCode, groupClient_);
  CallFile(DataFileId::kClient, kReadByKey);
  Record& category = d.buffer(DataFileId::kBillingCategory);
  category.Set(billing_category::categoryCode, groupCategory_);
  CallFile(DataFileId::kBillingCategory, kReadByKey);
  Record& job = d.buffer(DataFileId::kJob);
  job.Set(job::clientCode, groupClient_);
  job.Set(job::jobNumber, groupJob_);
  CallFile(DataFileId::kJob, kReadByKey);

  if (kPageLength < 1 + linesUsed_) {
    PrintTerminatedLine(ctx, true);
    PrintPageHeading(ctx);
  }
  const std::string clientName = client.Get(client::name);
  if (clientNamePrinted_ && clientName != lastClientName_) Print(ctx, "");
  // The 8 is the count PrintPageHeading leaves, so it means that nothing has been printed below
  // the heading yet. The client name is then repeated on a following page. Both numbers have to be
  // changed together.
  if (clientName != lastClientName_ || !clientNamePrinted_ || (page_ > 1 && linesUsed_ == 8)) {
    Print(ctx, FormatPrintMask(kClientNameMask, {clientName}));
    lastClientName_ = clientName;
    clientNamePrinted_ = true;
    linesUsed_ += 2;
  }
  double hours = hours_;
  // Sums of doubles can leave a residue, as 0.1 + 0.2 - 0.3 gives about 5.6e-17. Dividing by that
  // would print an enormous rate, so such hours count as 0 and the rate becomes 0.
  if (std::fabs(hours) < 0.001) hours = 0;
  // An average over the group, shown without a sign: 450.00 for 6 hours gives 75.00, and so does
  // -450.00.
  const double rate = hours != 0 ? std::fabs(amount_ / hours) : 0;
  Print(ctx, FormatPrintMask(kGroupMask, {job.View(job::title), groupClient_, groupJob_,
                                          category.View(billing_category::description), hours, rate,
                                          amount_, estimate_}) +
                 " " + std::string(12, '_'));
  ++linesUsed_;
}

void FinishedServicesReport::PrintPageHeading(ProgramContext& ctx) {
  PrintWidePageTop(ctx, heading_, page_);
  Print(ctx, "");
  Print(ctx, "");
  Print(ctx, kColumnHeading);
  Print(ctx, kDashLine);
  linesUsed_ = 8;
}

}  // namespace pb
