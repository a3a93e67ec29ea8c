// KTCLASS2's warning screen, its three rewrite passes and its exits.
#include "utilities/ktclass2.h"

#include <algorithm>
#include <climits>

#include "data/data_file_routines.h"
#include "data/record_number_write.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "data/records/conversion_records.h"
#include "frame/program_context.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "utilities/ktclass_marker.h"

namespace pb {

namespace {

constexpr int kStatusRow = 5;
constexpr int kLastPrinterRow = 22;
constexpr int kLastConvertedCategory = 979;
const std::string kRateLabel = "Client Rate file";
const std::string kMasterLabel = "Production Master file";
const std::string kCategoryLabel = "Billing Category file";

const std::vector<std::string> kFileList = {
    "   - Production Billing master        - Job Estimating classifications",
    "   - Billing categories               - Job Estimating control",
    "   - Client billing rates             - Job Estimating estimates",
    "   - Prod. to Time History interface  - Job Estimating revisions",
    "   - Time History master              - Job Estimating history",
    "   - Time adjustments                 - Job Estimating averages",
    "   - A/P production invoices          - Job Estimating audits",
    "   - A/P purchase orders              - Job Estimating vendor est.",
    "   - Job Trafficking tasks",
    "   - Job Trafficking control",
};

const std::vector<std::string> kClosingText = {
    "When the update is successfully completed, all of these files will ",
    "contain the new billing categories. If any file has a billing category",
    "that was not in your billing category file, that record will print on",
    "on the Change Billing Category Exception Report. If an error occurs",
    "then you must restore your data and restart.",
};

// The progress display counts in 16 bits, so the total is held between 0 and 32767: 40000 records
// give 32767, and a negative count gives 0.
int16_t ProgressTotal(int32_t count) {
  return static_cast<int16_t>(std::clamp<int32_t>(count, 0, INT16_MAX));
}

// Closing a file that is not open is skipped, which lets CloseConversionFiles run after an open
// that failed halfway and a second time after a normal close.
void CloseIfOpen(DataContext& data, DataFileId id) {
  if (data.file(id).fileState > 0) CallDataFile(data, id, kClose);
}

}  // namespace

void Ktclass2::ProgramMain(ProgramContext& ctx) {
  HandoverBlock& block = ctx.block;
  block.programName = "KTCLASS2";
  block.programTitle = kConversionTitle;
  block.nextProgram = block.callerProgram;
  if (const auto marker = ReadConversionMarker(block.dataPath)) {
    ShowConversionRefusal(ctx, *marker, kRefusalPrompt);
    WaitForAnyKey(ctx);
    // ChainToProgram does not come back: ReturnToCaller, declared noreturn, ends with it. The code
    // below therefore runs without a marker from an earlier run.
    ctx.ChainToProgram(block.callerProgram);
  }
  if (!ShowWarningScreen(ctx)) ctx.ChainToProgram(block.callerProgram);
  // From here on the files change: a stop leaves the marker to say so.
  WriteConversionMarker(block.dataPath, StepMarker("KTCLASS2", false), ctx.env.dataFileMode);
  // ReturnToCaller takes the marker away again on the strength of this flag, provided that no
  // record was written.
  markerWritten_ = true;
  RunConversion(ctx);
  if (escPressed_) ReturnToCaller(ctx);
  // The marker is changed over after RunConversion has written its last records and closed the
  // files, so it does not announce step 3 while changes of step 2 are still waiting.
  WriteConversionMarker(block.dataPath, StepMarker(kConversionStep3, true), ctx.env.dataFileMode);
  ctx.ChainToProgram(kConversionStep3);
}

bool Ktclass2::ShowWarningScreen(ProgramContext& ctx) {
  DrawProgramScreen(ctx);
  SetNormalColours(ctx);
  const uint8_t normal = ctx.currentAttribute;
  int row = 4;
  const std::string before = "*** Please have the printer ready until ";
  ctx.screen.Write(row, 1, before, normal);
  ctx.screen.Write(row, 1 + static_cast<int>(before.size()), " all ", Attribute(0, 7));
  // The offset of 5 is the length of " all ", which is written in its own colours between the two
  // normal parts of the line.
  ctx.screen.Write(row, 1 + static_cast<int>(before.size()) + 5, " files are updated. ***", normal);
  row += 2;
  ctx.screen.Write(row++, 1, "Billing category change will update the following files:", normal);
  for (const std::string& line : kFileList) ctx.screen.Write(row++, 1, line, normal);
  ++row;
  for (const std::string& line : kClosingText) ctx.screen.Write(row++, 1, line, normal);
  ctx.messageText = "Press <F9> to begin the update.  Press <Esc> to return to the menu.";
  ClearAndShowMessage(ctx);
  const std::string f9 = FunctionKeyText(9);
  // The loop waits for one of the two keys the message names; other keys do nothing.
  for (;;) {
    const std::string key = ReadKeystroke(ctx);
    if (key == f9) return true;
    if (key == kEscKey) return false;
  }
}

// The map is loaded first because the three passes look up their categories in it. Esc is noted in
// escPressed_ and tested between the steps, so a stop still reaches the closing of the files. The
// report is then left open for ReturnToCaller to end.
void Ktclass2::RunConversion(ProgramContext& ctx) {
  OpenConversionFiles(ctx);
  LoadCategoryMap(ctx);
  if (!escPressed_) {
    StartPass(ctx, kRateLabel, rateRecords_);
    RewriteRates(ctx);
  }
  if (!escPressed_) {
    StartPass(ctx, kMasterLabel, masterRecords_);
    RewriteMaster(ctx);
  }
  StartPass(ctx, kCategoryLabel, categoryRecords_);
  if (!escPressed_) RewriteCategories(ctx);
  // One more poll notices an Esc pressed after the last record, while the run can still be left as
  // stopped instead of going on to step 3.
  if (!escPressed_) TestForEscape(ctx);
  // Each pass ends with a flush, so no record is waiting in writeBehind_ when its file is closed.
  CloseConversionFiles(ctx);
  if (escPressed_) return;
  PrintReport(ctx, {CentredReportLine(" ")});
  PrintReport(ctx, {report_.normalPrintText + " "});
  ClosePrintOutput(ctx, report_);
  ctx.env.sound->Tone(1200, 1);
  DrawProgramScreen(ctx);
  SetNormalColours(ctx);
  DisplayMessage(ctx, 7, "All files in the Production Billing module have been updated.");
  DisplayMessage(ctx, 9, "Next, we'll update the billing category numbers in other files.");
}

void Ktclass2::OpenConversionFiles(ProgramContext& ctx) {
  data_ = std::make_unique<DataContext>(ctx);
  DataContext& data = *data_;
  DrawProgramScreen(ctx);
  ctx.currentAttribute = static_cast<uint8_t>(Attribute(0, 7) | 0x80);
  DisplayMessage(ctx, kStatusRow, "***Opening files*****");
  SetNormalColours(ctx);

  data.call.operation = kOpen;
  OpenCategoryMapFile(data);
  // The calls share one data.call block, so each count is saved before the next open overwrites
  // it. The counts become the totals of the progress display.
  mapRecords_ = data.call.recordCount;
  CallDataFile(data, DataFileId::kRate, kOpen);
  rateRecords_ = data.call.recordCount;
  CallDataFile(data, DataFileId::kCharge, kOpen);
  masterRecords_ = data.call.recordCount;
  CallDataFile(data, DataFileId::kBillingCategory, kOpen);
  categoryRecords_ = data.call.recordCount;

  OpenPrintOutput(ctx, report_, false);
  LoadPrinterCodes(ctx, report_);
  // The printer code is sent without a line end, so that switching to wide print does not use up a
  // line of the page.
  PrintReport(ctx, {report_.widePrintText}, true);
  PrintReport(ctx, {CentredReportLine(" ")});
  PrintReport(ctx, {CentredReportLine(" ***Change Billing Category Exception Report***   " +
                                      CurrentTimeText(ctx))});
  PrintReport(ctx, {CentredReportLine(" ")});
}

void Ktclass2::LoadCategoryMap(ProgramContext& ctx) {
  DataContext& data = *data_;
  progress_.total = ProgressTotal(mapRecords_ + 999);
  StartProgressDisplay(ctx, progress_);
  data.call.operation = kReadFirst;
  OpenCategoryMapFile(data);
  while (data.call.status == kStatusDone && !escPressed_) {
    // A record that the map does not take ends the loading, like the end of the file.
    if (!map_.AddRecord(data.categoryMap.buffer.bytes())) break;
    TestForEscape(ctx);
    data.call.operation = kReadNext;
    OpenCategoryMapFile(data);
  }
}

void Ktclass2::StartPass(ProgramContext& ctx, const std::string& label, int32_t total) {
  SetNormalColours(ctx);
  // The row is blanked first because the labels differ in length: "Billing Category file" is one
  // character shorter than the "Production Master file" shown before it, and part of the old text
  // could stay.
  ctx.screen.Write(kStatusRow, 1, kBlankLine, ctx.currentAttribute);
  DisplayMessage(ctx, kStatusRow, "Updating records in the " + label);
  progress_.total = ProgressTotal(total);
  StartProgressDisplay(ctx, progress_);
}

void Ktclass2::RewriteRates(ProgramContext& ctx) {
  DataContext& data = *data_;
  // This is a reference to the buffer that each read fills, so setting a field changes the record
  // that is then written.
  Record& rate = data.buffer(DataFileId::kRate);
  // After an Esc the loop step still reads one more record, but the condition fails before that
  // record is changed or written.
  for (CallDataFile(data, DataFileId::kRate, kReadFirst);
       data.call.status == kStatusDone && !escPressed_;
       CallDataFile(data, DataFileId::kRate, kReadNext)) {
    // The record number is taken straight after the read, because it names the place the record
    // goes back to and a later file call may change data.call.
    const int32_t number = data.call.recordCount;
    // A blank category is left blank and gets no default, though the record is still written back.
    if (!rate.IsBlank(rate::billingCategory)) {
      if (const ModuleMapRow* row =
              map_.Find(static_cast<int>(rate.GetRounded(rate::billingCategory)))) {
        rate.Set(rate::billingCategory, row->newCategoryText);
      } else {
        // The old category is read before the field is overwritten, since the report shows both. A
        // rate without a map entry takes the first category of range type 2, whatever its old
        // number was.
        const std::string old = rate.Get(rate::billingCategory);
        const std::string replacement = CategoryText(map_.FirstOfRangeType(2));
        rate.Set(rate::billingCategory, replacement);
        PrintReport(ctx, ModuleExceptionEntry(kRateLabel, old, replacement, rate.bytes()));
      }
    }
    writeBehind_.Write(data, DataFileId::kRate, number);
    // This is set as soon as a record is handed over, even if it still waits in writeBehind_:
    // ReturnToCaller flushes before it decides about the marker, so the record will have reached
    // the file.
    anyWritten_ = true;
    TestForEscape(ctx);
  }
  // The flush also runs after an Esc, so that the records already converted are written before the
  // next pass or the close.
  writeBehind_.Flush(data);
}

void Ktclass2::RewriteMaster(ProgramContext& ctx) {
  DataContext& data = *data_;
  Record& charge = data.buffer(DataFileId::kCharge);
  for (CallDataFile(data, DataFileId::kCharge, kReadFirst);
       data.call.status == kStatusDone && !escPressed_;
       CallDataFile(data, DataFileId::kCharge, kReadNext)) {
    const int32_t number = data.call.recordCount;
    const long category = charge.GetRounded(charge::billingCategory);
    // Categories from 980 up keep their number: 979 is looked up in the map, while a charge with
    // 980 is neither changed nor written.
    if (category < 980) {
      if (const ModuleMapRow* row = map_.Find(static_cast<int>(category))) {
        charge.Set(charge::billingCategory, row->newCategoryText);
      } else {
        const std::string old = charge.Get(charge::billingCategory);
        // Unlike a rate, a charge gets a default that depends on the record: its type and history
        // hours choose the range, and the first category of that range replaces the old one.
        const int type = DefaultRangeType(charge.View(charge::recordType),
                                          charge.GetNumber(charge::history::historyHours));
        const std::string replacement = CategoryText(map_.FirstOfRangeType(type));
        charge.Set(charge::billingCategory, replacement);
        PrintReport(ctx, ModuleExceptionEntry(kMasterLabel, old, replacement, charge.bytes()));
      }
      writeBehind_.Write(data, DataFileId::kCharge, number);
      anyWritten_ = true;
    }
    TestForEscape(ctx);
  }
  writeBehind_.Flush(data);
}

// The field rewritten here is the code the reading goes by. Records go back at their record number
// in the data part and the index keeps the old codes, so read-next follows the old order and does
// not meet a renumbered record again further on.
void Ktclass2::RewriteCategories(ProgramContext& ctx) {
  DataContext& data = *data_;
  Record& category = data.buffer(DataFileId::kBillingCategory);
  for (CallDataFile(data, DataFileId::kBillingCategory, kReadFirst);
       data.call.status == kStatusDone && !escPressed_ &&
       category.GetRounded(billing_category::categoryCode) < 980;
       CallDataFile(data, DataFileId::kBillingCategory, kReadNext)) {
    const int32_t number = data.call.recordCount;
    const long code = category.GetRounded(billing_category::categoryCode);
    // A code without a map entry stays as it is and is not reported.
    if (const ModuleMapRow* row = map_.Find(static_cast<int>(code))) {
      category.Set(billing_category::categoryCode, row->newCategoryText);
    }
    writeBehind_.Write(data, DataFileId::kBillingCategory, number);
    anyWritten_ = true;
    TestForEscape(ctx);
  }
  writeBehind_.Flush(data);
}

// Called once per record, so it also moves the progress display on. Poll does not wait for a key;
// an Esc only sets the flag, and the loops test it after the record in hand has been dealt with.
void Ktclass2::TestForEscape(ProgramContext& ctx) {
  CountProgress(ctx, progress_);
  const std::optional<std::string> key = ctx.env.keyboard->Poll();
  if (key && *key == kEscKey) escPressed_ = true;
}

void Ktclass2::PrintReport(ProgramContext& ctx, const std::vector<std::string>& lines,
                           bool lastWithoutLineEnd) {
  // The records before the one in hand are in their file, should the
  // operator end the run at a printer fault.
  if (data_) writeBehind_.Flush(*data_);
  const bool printed = GuardedPrint(ctx, report_, kLastPrinterRow, [&](PrintOutput& out) {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lastWithoutLineEnd && i + 1 == lines.size()) {
        out.Write(lines[i]);
      } else {
        out.WriteLine(lines[i]);
      }
    }
  });
  if (!printed) ctx.ResumeAtLeaveAfterError();
}

void Ktclass2::CloseConversionFiles(ProgramContext& ctx) {
  // There is no data context yet when the program is left before OpenConversionFiles.
  if (!data_) return;
  DataContext& data = *data_;
  // The category map is not reached through CallDataFile, so its own file number tells whether it
  // is open.
  if (data.categoryMap.fileNumber != 0) {
    data.call.operation = kClose;
    OpenCategoryMapFile(data);
  }
  CloseIfOpen(data, DataFileId::kRate);
  CloseIfOpen(data, DataFileId::kCharge);
  CloseIfOpen(data, DataFileId::kBillingCategory);
  (void)ctx;
}

void Ktclass2::ReturnToCaller(ProgramContext& ctx) {
  // Waiting records must be written while their files are still open, and before the marker is
  // judged below.
  if (data_) writeBehind_.Flush(*data_);
  CloseConversionFiles(ctx);
  // Stopped before any record was written: nothing is to be restored.
  if (markerWritten_ && !anyWritten_) RemoveConversionMarker(ctx.block.dataPath);
  markerWritten_ = false;
  EndReportQuietly(ctx, report_, report_.normalPrintText + report_.pageEndText);
  ctx.ChainToProgram(ctx.block.callerProgram);
}

// An error is treated like an Esc, so the run counts as stopped, and control goes back to the
// caller when LeaveByOwnExit follows.
void Ktclass2::OnRunTimeError(ProgramContext& ctx, const RunTimeError& /*error*/) {
  escPressed_ = true;
  ctx.block.nextProgram = ctx.block.callerProgram;
}

void Ktclass2::LeaveByOwnExit(ProgramContext& ctx) {
  ReturnToCaller(ctx);
}

}  // namespace pb
