// The progress screen: labels in normal colours from column 25, values in
// message colours right after them.
#include "frame/progress_display.h"

#include "frame/money_text.h"
#include "frame/program_context.h"
#include "frame/progress_estimate.h"
#include "frame/run_presentation.h"
#include "frame/screen_services.h"

namespace pb {

namespace {

const std::string kTotalLabel = "Total transactions to process: ";
const std::string kCountLabel = "Working on transaction number: ";
const std::string kStartLabel = " Time started:         ";
const std::string kNowLabel = " Current time:         ";
const std::string kEstimateLabel = " Estimated completion: ";

int ValueColumn(const std::string& label) {
  return kProgressLabelColumn + static_cast<int>(label.size());
}

void WriteLabel(ProgramContext& ctx, int row, const std::string& label) {
  ctx.screen.Write(row, kProgressLabelColumn, label, ctx.currentAttribute);
}

void WriteValue(ProgramContext& ctx, int row, const std::string& label, const std::string& value) {
  SetMessageColours(ctx);
  ctx.screen.Write(row, ValueColumn(label), value, ctx.currentAttribute);
}

}  // namespace

std::string CurrentTimeText(ProgramContext& ctx) {
  const std::tm now = ctx.env.clock->Now();
  return TimeTextOfSeconds(now.tm_hour * 3600LL + now.tm_min * 60 + now.tm_sec);
}

void StartProgressDisplay(ProgramContext& ctx, ProgressDisplay& progress) {
  progress.startTime = CurrentTimeText(ctx);
  SetNormalColours(ctx);
  WriteLabel(ctx, kProgressTotalRow, kTotalLabel);
  WriteLabel(ctx, kProgressCountRow, kCountLabel);
  WriteLabel(ctx, kProgressStartRow, kStartLabel);
  WriteLabel(ctx, kProgressNowRow, kNowLabel);
  WriteLabel(ctx, kProgressEstimateRow, kEstimateLabel);
  WriteValue(ctx, kProgressTotalRow, kTotalLabel, NumberText(progress.total));
  WriteValue(ctx, kProgressStartRow, kStartLabel, progress.startTime);
  WriteValue(ctx, kProgressNowRow, kNowLabel, progress.startTime);
  ctx.messageText = kProgressEscapeMessage;
  ClearMessageLines(ctx);
  ShowMessageAtCursor(ctx);
  progress.refreshStep = ProgressRefreshStep(progress.total);
  progress.startSeconds = SecondsOfTimeText(progress.startTime);
  progress.count = 0;
}

void CountProgress(ProgramContext& ctx, ProgressDisplay& progress) {
  ++progress.count;
  WriteValue(ctx, kProgressCountRow, kCountLabel, NumberText(progress.count));
  WriteValue(ctx, kProgressNowRow, kNowLabel, CurrentTimeText(ctx));
  if (progress.count % progress.refreshStep == 0) ShowCompletionEstimate(ctx, progress);
  PresentDuringRun(ctx);
}

void ShowCompletionEstimate(ProgramContext& ctx, ProgressDisplay& progress) {
  const std::string now = CurrentTimeText(ctx);
  WriteValue(ctx, kProgressEstimateRow, kEstimateLabel,
             CompletionEstimate(progress.startSeconds, SecondsOfTimeText(now), progress.count,
                                progress.total));
}

}  // namespace pb
