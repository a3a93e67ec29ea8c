// The pre-check's steps: the billing state (approved jobs, starting invoice
// number, unconfirmed earlier run, bill-thru date), the warnings about the
// approved jobs and the profit-reporting date, and the copy list.
#include "invoicing/ktprechk.h"

#include <vector>

#include "data/billing_options.h"
#include "data/copy_list.h"
#include "data/data_context.h"
#include "data/data_file_table.h"
#include "data/numeric_text.h"
#include "data/records/category_control_records.h"
#include "data/records/shared_records.h"
#include "frame/dos_services.h"
#include "frame/program_context.h"
#include "frame/screen_services.h"
#include "platform/scope_guard.h"

namespace pb {

namespace {

// Sound of the warnings: 600 Hz for half a clock tick (a tick is 55 ms).
constexpr int kWarningFrequency = 600;
constexpr int kHalfTickMilliseconds = 27;

// Blinking black on blue, the colour of the danger warning.
constexpr uint8_t kDangerAttribute = 0x80 | Attribute(0, 1);

constexpr int kAnswerBufferLength = 40;  // room for answers longer than five places

class PrecheckRun {
 public:
  PrecheckRun(ProgramContext& ctx, const bool& errorTrapped)
      : ctx_(ctx), block_(ctx.block), data_(ctx), errorTrapped_(errorTrapped) {}

  void Run();

 private:
  // Runs one step; false when a run-time error was trapped inside it (the
  // error window has been shown by then).
  template <class Statement>
  bool Step(Statement&& statement) {
    ctx_.Retryable(statement);
    return !errorTrapped_;
  }

  void CheckBillingState();
  void CountApprovedJobs();
  void CheckStartingInvoiceNumber();
  void AskStartingInvoiceNumber(bool recordExists);
  void CheckPendingInvoiceRun();
  void CheckBillThruDate();
  void WarnApprovedJobs();
  void WarnProfitReportingDate();
  void WriteBillingCopyList();
  void ClearCheckArea();

  // ShowMessageAtCursor of text at column 1 of row.
  void ShowAt(int row, const std::string& text) {
    ctx_.screen.cursor().row = row;
    ctx_.screen.cursor().column = 1;
    ctx_.messageText = text;
    ShowMessageAtCursor(ctx_);
  }
  // Lines printed one below the other from column 1 of row.
  void PrintLines(int row, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      ctx_.screen.Write(row, 1, line, ctx_.currentAttribute);
      ctx_.screen.cursor().row = row;
      ctx_.screen.cursor().column = 1 + static_cast<int>(line.size());
      ++row;
    }
  }
  void WarningSound() { ctx_.env.sound->Tone(kWarningFrequency, kHalfTickMilliseconds); }
  bool Waited() {
    FlushKeyboard(ctx_);
    WaitForEnterOrEscape(ctx_);
    return ctx_.keyText == kEscKey;
  }
  void HandOverTo(const std::string& program) { ctx_.ChainToProgram(program); }

  ProgramContext& ctx_;
  HandoverBlock& block_;
  DataContext data_;
  const bool& errorTrapped_;
  BillingRunOptions options_;
  int32_t approvedJobCount_ = 0;
  double billThruMonths_ = 0;
  double currentPeriodMonths_ = 0;
  bool abortRun_ = false;
  std::string chainTarget_;
};

void PrecheckRun::Run() {
  block_.programName = kPrecheckProgram;
  block_.programTitle = kPrecheckTitle;
  block_.nextProgram = block_.callerProgram;
  chainTarget_ = block_.callerProgram;

  options_ = ReadBillingRunOptions(block_.reportOptions, block_.menuChoice);
  billThruMonths_ =
      NumericValue(options_.billThruDate.year) * 12 + NumericValue(options_.billThruDate.month);
  if (options_.previewRun) {
    block_.programTitle = kPreviewTitle;
    DrawProgramScreen(ctx_);
  }

  if (!Step([this] { CheckBillingState(); }) || abortRun_) {
    block_.reportOptions = " ";
    HandOverTo(block_.callerProgram);
  }
  bool ok = Step([this] { WarnApprovedJobs(); });
  if (ok && !abortRun_ && block_.profitReportingInstalled != 0) {
    ok = Step([this] { WarnProfitReportingDate(); });
  }
  if (ok && !abortRun_) ok = Step([this] { WriteBillingCopyList(); });
  ClearCheckArea();
  if (!ok) {
    block_.nextProgram = block_.callerProgram;
    chainTarget_ = block_.callerProgram;
  }
  if (chainTarget_ != block_.callerProgram) {
    Step([this] { HandOverTo(chainTarget_); });
    // The copy program could not be started: back to the caller instead.
    block_.nextProgram = block_.callerProgram;
  }
  HandOverTo(block_.callerProgram);
}

void PrecheckRun::CheckBillingState() {
  CountApprovedJobs();
  CheckStartingInvoiceNumber();
  CheckPendingInvoiceRun();
  CheckBillThruDate();
}

void PrecheckRun::CountApprovedJobs() {
  data_.call.recordCount = 0;
  CallDataFile(data_, DataFileId::kApprovedJob, kOpen);
  approvedJobCount_ = data_.call.recordCount;
  CallDataFile(data_, DataFileId::kApprovedJob, kReadFirst);
  if (data_.call.status != kStatusDone) approvedJobCount_ = 0;
  CallDataFile(data_, DataFileId::kApprovedJob, kClose);
}

void PrecheckRun::CheckStartingInvoiceNumber() {
  Record& parameter = data_.buffer(DataFileId::kParameter);
  CallDataFile(data_, DataFileId::kParameter, kOpen);
  CallDataFile(data_, DataFileId::kParameter, kReadFirst);
  const bool recordExists = data_.call.status == kStatusDone;
  if (!recordExists) parameter.Blank();
  if (NeedsStartingInvoiceNumber(parameter.View(parameter::startingInvoiceNumber))) {
    AskStartingInvoiceNumber(recordExists);
  }
  CallDataFile(data_, DataFileId::kParameter, kClose);
}

void PrecheckRun::AskStartingInvoiceNumber(bool recordExists) {
  ShowAt(8, "Enter your Starting Invoice number and press return or");
  ShowAt(10, "just press return to use default number of 1000.");
  const std::string prompt = "Starting invoice number? ";
  std::string answer = "0";
  while (answer == "0") {
    ctx_.screen.Write(12, 1, kBlankLine, ctx_.currentAttribute);
    ctx_.screen.Write(12, 1, prompt, ctx_.currentAttribute);
    Cursor& cursor = ctx_.screen.cursor();
    cursor.row = 12;
    cursor.column = 1 + static_cast<int>(prompt.size());
    cursor.visible = true;
    answer = ReadDosLine(ctx_, kAnswerBufferLength);
    cursor.visible = false;
    if (answer.size() > 5) {
      answer = "0";
    } else if (answer.empty()) {
      answer = kDefaultInvoiceNumber;
    } else if (!IsUsableInvoiceNumber(answer)) {
      answer = "0";
    }
  }
  ShowAt(14, "The starting invoice number will be " + answer);
  data_.buffer(DataFileId::kParameter).Set(parameter::startingInvoiceNumber, answer);
  CallDataFile(data_, DataFileId::kParameter, recordExists ? kRewriteRecord : kAddRecord);
  if (data_.call.status != kStatusDone) {
    // Another workstation changed CVPARM meanwhile: the number is not stored
    // and the run must not go on without it.
    abortRun_ = true;
    ctx_.messageText = "The starting invoice number could not be stored.  Press Enter or Esc.";
    ShowMessageAndWait(ctx_);
  }
  ClearCheckArea();
}

void PrecheckRun::CheckPendingInvoiceRun() {
  Record& control = data_.buffer(DataFileId::kControl);
  CallDataFile(data_, DataFileId::kControl, kOpen);
  control.Blank();
  CallDataFile(data_, DataFileId::kControl, kReadFirst);
  if (!control.IsBlank(control::pendingInvoiceRun)) {
    WarningSound();
    ShowAt(12, "Invoice selected " + control.GetTrimmed(control::pendingInvoiceRun) + "  has not ");
    ShowAt(13, "successfully printed. Select the option to Reprint Invoices from the menu.");
    ShowAt(14, options_.previewRun ? "Press Esc for the menu."
                                   : "Press Esc for the menu or Return if you want continue.");
    if (Waited() || options_.previewRun) {
      abortRun_ = true;
    } else {
      ctx_.env.sound->Beep();
      ShowAt(16, "If you continue you can not reprint the UNPRINTED INVOICES !");
      ShowAt(17, "Press ESC for the menu or Return to contuine.");
      if (Waited()) {
        abortRun_ = true;
      } else {
        ctx_.currentAttribute = kDangerAttribute;
        ctx_.env.sound->Beep();
        ShowAt(19, "* * * D A N G E R * * *");
        ctx_.env.sound->Beep();
        ShowAt(20, "Press ESC unless advised otherwised.!!!");
        ctx_.env.sound->Beep();
        FlushKeyboard(ctx_);
        if (Waited()) abortRun_ = true;
      }
    }
  }
  const std::string year = control.Get(control::currentYear);
  currentPeriodMonths_ =
      NumericValue(year.substr(2, 2)) * 12 + NumericValue(control.View(control::currentMonth));
  CallDataFile(data_, DataFileId::kControl, kClose);
  ClearCheckArea();
}

void PrecheckRun::CheckBillThruDate() {
  // Runs even when an earlier check refused the run.
  if (billThruMonths_ - currentPeriodMonths_ <= 1) return;
  abortRun_ = true;
  ctx_.env.sound->Beep();
  ShowAt(15, "The bill thru date is greater than the current period plus one month.");
  ShowAt(16, " Press ESC to return to the menu.");
  Waited();
  ClearCheckArea();
}

void PrecheckRun::WarnApprovedJobs() {
  abortRun_ = false;
  if (approvedJobCount_ == 0 && !options_.billAllJobs) {
    ctx_.currentAttribute = Attribute(0, 15);
    WarningSound();
    PrintLines(12, {" Warning: You just selected the option to bill 'APPROVED' jobs but no jobs",
                    "          have been approved for billing.  Press <ESC> for the menu.      "});
    ctx_.currentAttribute = Attribute(7, 0);
    Waited();
    abortRun_ = true;
  } else if (approvedJobCount_ > 0 && options_.billAllJobs) {
    ctx_.currentAttribute = Attribute(0, 15);
    WarningSound();
    PrintLines(12, {" Warning: Specific jobs have been approved for billing and you have   ",
                    "          selected the option to bill 'ALL' jobs .  Press <Enter> to  ",
                    "          continue with billing ALL jobs or <ESC> to return to the    ",
                    "          menu.                                                       "});
    ctx_.currentAttribute = Attribute(7, 0);
    abortRun_ = Waited();
  }
}

void PrecheckRun::WarnProfitReportingDate() {
  const OptionDate& profit = options_.profitReportingDate;
  const OptionDate& thru = options_.billThruDate;
  if (profit.year + profit.month >= thru.year + thru.month) return;
  for (int row = 6; row <= 23; ++row) ctx_.screen.Write(row, 1, kBlankLine, ctx_.currentAttribute);
  ctx_.currentAttribute = Attribute(0, 15);
  PrintLines(
      12, {"Warning: Profit Reporting date is prior to the cutoff date " +
               ShownDate(ctx_.profile.dateOrder, thru.month, thru.day, thru.year, '-') + "      ",
           "         Press <ESC> to change dates or <ENTER> to continue with billing."});
  ctx_.currentAttribute = Attribute(7, 0);
  abortRun_ = Waited();
}

void PrecheckRun::WriteBillingCopyList() {
  ctx_.workNumber = 1;
  ReserveFileNumber(ctx_);
  const int fileNumber = ctx_.workNumber;
  InstalledModules modules;
  modules.receivables = block_.receivablesInstalled != 0;
  modules.profitReporting = block_.profitReportingInstalled != 0;
  modules.ledgerInterface = block_.ledgerInterfaceInstalled != 0;
  {
    ScopeGuard freeNumber([&] { block_.fileNumberInUse[fileNumber] = 0; });
    WriteCopyList(block_.dataPath, ctx_.profile.operatorCode, CopyListWriter::kBillingPreCheck,
                  modules, ctx_.env.dataFileMode);
  }
  block_.nextProgram = kBillingExtractProgram;
  chainTarget_ = kCopyProgramName;
}

void PrecheckRun::ClearCheckArea() {
  for (int row = 6; row <= 20; ++row) ctx_.screen.Write(row, 1, kBlankLine, ctx_.currentAttribute);
}

}  // namespace

void Ktprechk::ProgramMain(ProgramContext& ctx) {
  errorTrapped_ = false;
  PrecheckRun run(ctx, errorTrapped_);
  run.Run();
}

void Ktprechk::OnRunTimeError(ProgramContext& /*ctx*/, const RunTimeError& /*error*/) {
  errorTrapped_ = true;
}

}  // namespace pb
