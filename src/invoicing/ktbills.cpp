// PrintInvoices and its steps: options, the duplicates question, the seven
// data files, the print run, the printed-successfully question and the
// hand-over.
#include "invoicing/ktbills.h"

#include "data/data_file_table.h"
#include "data/file_manager_call.h"
#include "data/records/category_control_records.h"
#include "data/shorthand_file.h"
#include "frame/dos_services.h"
#include "frame/file_handles.h"
#include "frame/option_string.h"
#include "frame/program_context.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "invoicing/default_format.h"
#include "invoicing/format_text.h"
#include "invoicing/invoice_data_source.h"
#include "invoicing/invoice_print_run.h"
#include "invoicing/invoice_screen.h"

namespace pb {

namespace {

// ProgramMain takes the options out of the hand-over block, opens the files, prints, asks whether
// the printout succeeded, closes everything and chains to the next program. The steps share one
// DataContext, whose single call block holds the outcome of the latest file call, and the control
// record's buffer, which OpenInvoiceFiles fills and RunInvoices reads without another read. What
// is needed after the files close, such as the options and copy names, is therefore kept in
// members.
const std::string kOptionsProgram = "KVOROPTS";
const std::string kViewerProgram = "KVODISPL";
constexpr int kInvoiceLineWidth = 255;
constexpr int kHandleCount = 40;
constexpr int kQuestionTone = 1200;
constexpr int kQuestionToneMilliseconds = 38;  // 0.7 ticks of the 18.2 Hz clock

// The seven files, in the order they are opened.
constexpr DataFileId kInvoiceFiles[] = {
    DataFileId::kInvoiceDetail,   DataFileId::kJobText, DataFileId::kClient,    DataFileId::kJob,
    DataFileId::kInvoiceCategory, DataFileId::kControl, DataFileId::kShorthand,
};

// The outcome is left in data.call.status, which the next call overwrites, so a caller that cares
// must test it straight away.
void Call(DataContext& data, DataFileId id, int16_t operation) {
  data.call.operation = operation;
  data.call.keyNumber = 0;
  CallDataFile(data, id);
}

// Waits for "Y" or "N" in either case and answers it in upper case.
std::string WaitForYesOrNo(ProgramContext& ctx) {
  for (;;) {
    std::string key = ReadKeystroke(ctx);
    if (key == "y" || key == "Y") return "Y";
    if (key == "n" || key == "N") return "N";
  }
}

class RunPrinter : public InvoicePrinter {
 public:
  RunPrinter(ProgramContext& ctx, PrintRun& run) : ctx_(ctx), run_(run) {}
  // The pb:: qualifier is needed: inside the class the plain name finds this one-argument member,
  // which hides the free function.
  void PrintLine(std::string_view text) override { pb::PrintLine(ctx_, run_, text); }

 private:
  ProgramContext& ctx_;
  PrintRun& run_;
};

}  // namespace

void Ktbills::ProgramMain(ProgramContext& ctx) {
  HandoverBlock& block = ctx.block;
  data_ = std::make_unique<DataContext>(ctx);
  // The file manager's start-up call comes before any file is opened.
  data_->call.operation = kStartUp;
  CallFileManager(data_->manager(), data_->call, data_->lastSearchKey);

  // Options are read, and the duplicates question is asked, while the block still holds the option
  // string and menu choice; both are cleared just below. The copy in savedOptions_ is what
  // NextProgram later builds the next copy's options from.
  options_ = ReadInvoiceOptions(block.reportOptions, block.menuChoice);
  if (options_.duplicates > 1 && options_.copyNumber != 0) ConfirmDuplicates(ctx);
  block.menuChoice.clear();
  savedOptions_ = block.reportOptions;
  block.reportOptions.clear();

  block.programName = kInvoiceProgram;
  block.programTitle = kInvoiceProgramTitle;
  block.nextProgram = block.callerProgram;

  DrawProgramScreen(ctx);
  OpenInvoiceFiles(ctx);
  RunInvoices(ctx);
  ConfirmInvoicesPrinted(ctx);
  CloseAllFiles(ctx);
  ctx.ChainToProgram(NextProgram(ctx));
}

// Runs before OpenInvoiceFiles, so it opens and closes the control file itself. A failed read
// blanks the buffer, which gives an empty name and skips the question, just as an unnamed copy
// does.
void Ktbills::ConfirmDuplicates(ProgramContext& ctx) {
  Call(*data_, DataFileId::kControl, kOpen);
  Record& control = data_->buffer(DataFileId::kControl);
  Call(*data_, DataFileId::kControl, kReadFirst);
  if (data_->call.status != kStatusDone) control.Blank();
  const std::string name = TrimBlanks(control.View(control::CopyName(options_.copyNumber)));
  Call(*data_, DataFileId::kControl, kClose);
  if (name.empty()) return;

  DrawProgramScreen(ctx);
  SetNormalColours(ctx);
  ctx.env.sound->Tone(kQuestionTone, kQuestionToneMilliseconds);
  ctx.screen.Write(12, 1,
                   "Do you really want to print " + std::to_string(options_.duplicates) +
                       " duplicate copies of " + name + "? (Y/N) ",
                   ctx.currentAttribute);
  if (WaitForYesOrNo(ctx) == "N") {
    HandBackOptions(ctx.block);
    ctx.block.nextProgram = kInvoiceProgram;
    ctx.ChainToProgram(kOptionsProgram);
  }
  DrawProgramScreen(ctx);
}

// On failure the buffer is blanked, so callers that ignore the result see empty fields instead of
// leftovers from an earlier read.
bool Ktbills::ReadControlRecord() {
  Call(*data_, DataFileId::kControl, kReadFirst);
  if (data_->call.status == kStatusDone) return true;
  data_->buffer(DataFileId::kControl).Blank();
  return false;
}

void Ktbills::OpenInvoiceFiles(ProgramContext& ctx) {
  // The handle table is enlarged before the first of the seven files is opened; CloseAllFiles
  // resets it with 0 after the last one is closed.
  if (SetFileHandleCount(ctx, kHandleCount) != 0) throw RunTimeError(kHandleTableFailed);
  for (DataFileId id : kInvoiceFiles) Call(*data_, id, kOpen);
  ReadControlRecord();
  const Record& control = data_->buffer(DataFileId::kControl);
  // Copy n is stored at index n - 1, so copy 3 is copyNames_[2]. NextProgram needs these names
  // after the control file has been closed.
  for (int n = 1; n <= kInvoiceCopyCount; ++n)
    copyNames_[n - 1] = TrimBlanks(control.View(control::CopyName(n)));
  LoadShorthandMarker(*data_);
}

void Ktbills::RunInvoices(ProgramContext& ctx) {
  const Record& control = data_->buffer(DataFileId::kControl);
  InvoiceRunSettings settings;
  settings.fromText = options_.fromText;
  settings.thruText = options_.thruText;
  settings.reprint = options_.reprint;
  settings.copyNumber = options_.copyNumber;
  // Copy number 0 means no copy and would index before the array.
  if (options_.copyNumber != 0) settings.copyName = copyNames_[options_.copyNumber - 1];
  settings.printerOutput = !options_.screen;
  LayoutSources& s = settings.sources;
  s.dataDirectory = ctx.block.dataPath;
  s.letterheadPath = LetterheadPath(s.dataDirectory);  // a directory read at most, once a run
  s.hoursTotalCaption = control.Get(control::hoursTotalCaption);
  s.discountText = control.Get(control::discountText);
  s.remarkText = control.Get(control::remarkText);
  s.title = control.Get(control::invoiceTitle);
  s.normalPrintCode = ctx.block.normalPrintCode;
  s.compressedPrintCode = ctx.block.compressedPrintCode;
  s.formFeedCode = ctx.block.formFeedCode;
  s.plainOutput = options_.plain;
  settings.invoiceMonth = control.Get(control::invoiceRunMonth);
  settings.invoiceDay = control.Get(control::invoiceRunDay);
  settings.invoiceYear = control.Get(control::invoiceRunYear);
  settings.markupCaption = control.Get(control::markupCaption);

  // The output has to exist before its line width can be set, and both come before the first
  // printed line.
  OpenPrintOutput(ctx, run_, options_.screen);
  run_.output->SetLineWidth(kInvoiceLineWidth);
  ShowPrintPrompt(ctx);

  InvoiceDataSource source(*data_);
  RunPrinter printer(ctx, run_);
  InvoiceScreen screen(ctx, run_, options_.screen);
  PlaceholderTable placeholders;
  // The same screen object is passed twice, once as the keyboard control and once as the format
  // loader's monitor.
  const InvoiceRunResult result =
      PrintInvoiceRun(source, printer, screen, screen, settings, placeholders);
  stopped_ = result.stopped;
}

// Screen output and a stopped run leave the pending run untouched, as does an unreadable or
// already blank one.
void Ktbills::ConfirmInvoicesPrinted(ProgramContext& ctx) {
  if (stopped_ || options_.screen) return;
  if (!ReadControlRecord()) return;
  if (data_->buffer(DataFileId::kControl).IsBlank(control::pendingInvoiceRun)) return;
  // The invoices go to the printer before the operator is asked about them:
  // a spooled or piped job is only handed on when its output is closed.
  if (ctx.profile.networkMode == 1) {
    NetworkPrintCapture(1, [&] { ClosePrintOutput(ctx, run_); });
  }
  // After a network capture this is the second close, and CloseAllFiles makes another, so
  // ClosePrintOutput has to accept an output that is already closed.
  ClosePrintOutput(ctx, run_);

  DrawProgramScreen(ctx);
  SetNormalColours(ctx);
  // Keys pressed during printing must not answer the question, since a stray "Y" would clear the
  // pending run.
  FlushKeyboard(ctx);
  Cursor& cursor = ctx.screen.cursor();
  ctx.screen.Write(10, 1, kPrintedQuestion, ctx.currentAttribute);
  cursor.row = 10;
  // The question has 44 characters and starts in column 1, so the cursor waits in column 45, where
  // the answer is then written.
  cursor.column = static_cast<int>(kPrintedQuestion.size()) + 1;
  cursor.visible = true;
  const std::string answer = WaitForYesOrNo(ctx);
  cursor.visible = false;
  ctx.screen.WriteAtCursor(answer, ctx.currentAttribute);
  if (answer != "Y") return;
  // Read again: the question may have waited long, and the record is
  // written back as it stands now.
  if (!ReadControlRecord()) return;
  data_->buffer(DataFileId::kControl).Set(control::pendingInvoiceRun, "");
  Call(*data_, DataFileId::kControl, kRewriteRecord);
}

// Because names are stored from index 0, copyNames_[copy] is the name of the following copy: after
// copy 2 it reads index 2, the name of copy 3, and passes 3 to OptionsForCopy. The upper bound
// keeps the last copy from reading past the array. An empty name ends the chain even if a later
// copy has one, and copy number 0 goes straight to the caller.
std::string Ktbills::NextProgram(ProgramContext& ctx) {
  HandoverBlock& block = ctx.block;
  if (options_.screen) return kViewerProgram;
  const int copy = options_.copyNumber;
  if (copy >= 1 && copy < kInvoiceCopyCount && !copyNames_[copy].empty()) {
    block.reportOptions = kOptionsHandedBack + OptionsForCopy(savedOptions_, copy + 1);
    block.runMode = "2";
    block.nextProgram = kInvoiceProgram;
    return kOptionsProgram;
  }
  return block.callerProgram;
}

void Ktbills::OnRunTimeError(ProgramContext& ctx, const RunTimeError& error) {
  HandlePrinterFault(ctx, error);
}

// Usable at any stage of the program: data_ is still null before ProgramMain creates it, and the
// fileState test closes just the files that are open, so a partly finished opening or a repeated
// call does no extra closes.
void Ktbills::CloseAllFiles(ProgramContext& ctx) {
  if (data_) {
    for (DataFileId id : kInvoiceFiles) {
      if (data_->file(id).fileState > 0) Call(*data_, id, kClose);
    }
  }
  ClosePrintOutput(ctx, run_);
  SetFileHandleCount(ctx, 0);
}

}  // namespace pb
