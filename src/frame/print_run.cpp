// The print output's open and close, the prompts and key polling of a print
// run, and the printer-fault dialogue.
#include "frame/print_run.h"

#include "frame/program_context.h"
#include "frame/run_presentation.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"

namespace pb {

namespace {

const std::string kF10 = FunctionKeyText(10);

PrintOutput& OutputOf(PrintRun& run) {
  if (!run.output) throw RunTimeError(kBadFileNumber, "no print output is open");
  return *run.output;
}

void ShowPrompt(ProgramContext& ctx, const std::string& prompt) {
  ctx.messageText = prompt;
  ClearMessageLines(ctx);
  ShowMessageAtCursor(ctx);
  FlushKeyboard(ctx);
}

}  // namespace

std::string ReportFileName(const ProgramContext& ctx) {
  return ctx.block.dataPath + "REPORT." + ctx.profile.operatorCode;
}

void OpenPrintOutput(ProgramContext& ctx, PrintRun& run, bool toScreen) {
  run.outputName = toScreen ? ReportFileName(ctx) : std::string(kPrinterDeviceName);
  ctx.workNumber = 1;
  ReserveFileNumber(ctx);
  run.channel = ctx.workNumber;
  run.stopFlag = 0;
  run.terminated = kFalse;
  // Listed before the open, so that the exit chain frees the number even
  // when the open fails.
  PrintRun* const open = &run;
  ctx.openFiles.Add(run.channel, [open] {
    std::unique_ptr<PrintOutput> output = std::move(open->output);
    open->channel = 0;
    if (output) output->Close();
  });
  ctx.Retryable([&] {
    // Another operator's account may read what this writes, or print to it next.
    run.output = PrintOutput::Open(run.outputName, ctx.block.suite[kSlotPrinterTarget],
                                   ctx.block.dataPath, ctx.env.dataFileMode);
  });
}

void LoadPrinterCodes(ProgramContext& ctx, PrintRun& run) {
  run.pageEndText = ctx.block.formFeedCode;
  run.widePrintText = ctx.block.compressedPrintCode;
  run.normalPrintText = ctx.block.normalPrintCode;
}

void ShowPrintPrompt(ProgramContext& ctx) {
  ShowPrompt(ctx, kPrintPrompt);
}

std::optional<std::string> PollPrintKeys(ProgramContext& ctx, PrintRun& run, PollVariant variant) {
  // Show how far the run got; a terminal shows nothing between waits else.
  PresentDuringRun(ctx);
  const std::optional<std::string> key = ctx.env.keyboard->Poll();
  if (!key) return std::nullopt;
  if (*key == kEscKey) {
    run.stopFlag = 1;
    run.terminated = kTrue;
    return std::nullopt;
  }
  if (*key != kF10) return key;
  ShowPrompt(ctx, run.resumePrompt);
  while (ReadKeystroke(ctx) != kF10) {
  }
  if (variant == PollVariant::kReport) {
    ShowPrompt(ctx, run.printPrompt);
  } else {
    ctx.messageText = run.printPrompt;
    ClearAndShowMessage(ctx);
  }
  return std::nullopt;
}

void PrintText(ProgramContext& ctx, PrintRun& run, const std::string& text) {
  ctx.Retryable([&] { OutputOf(run).Write(text); });
}

void PrintLine(ProgramContext& ctx, PrintRun& run, std::string_view text) {
  ctx.Retryable([&] { OutputOf(run).WriteLine(text); });
}

void ClosePrintOutput(ProgramContext& ctx, PrintRun& run) {
  if (run.channel == 0) return;
  const int16_t channel = run.channel;
  std::unique_ptr<PrintOutput> output = std::move(run.output);
  run.channel = 0;
  ctx.openFiles.Remove(channel);
  if (channel < kFileNumberCount) ctx.block.fileNumberInUse[channel] = 0;
  if (output) output->Close();
}

bool IsPrinterFault(int errorNumber) {
  return errorNumber == kDeviceTimeout || errorNumber == kDeviceFault || errorNumber == kOutOfPaper;
}

void HandlePrinterFault(ProgramContext& ctx, const RunTimeError& error,
                        const std::string& printPrompt) {
  if (ctx.trap.retry != kFalse) {
    ctx.trap.retry = kFalse;
    return;
  }
  if (!IsPrinterFault(error.number())) return;
  ctx.messageText = ctx.block.printerErrorText;
  ShowMessageAndWait(ctx);
  if (ctx.keyText == kEscKey) ctx.ResumeAtLeaveAfterError();
  ShowPrompt(ctx, printPrompt);
  ctx.trap.retry = kTrue;
}

}  // namespace pb
