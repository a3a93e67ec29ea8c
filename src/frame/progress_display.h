// The progress display of the long batch runs: the number of transactions to
// process, the one being worked on, the start time, the current time and an
// estimated completion time, on rows 7 to 14 of the screen.
//
// The caller sets `total` and calls StartProgressDisplay, then CountProgress
// once per transaction; the estimate is refreshed every 10 transactions (20
// when the total is above 100). Times come from the context's clock, so tests
// fix them. Every count asks for a present, since the run does not wait for
// keys in between (the caller polls for Esc); the context's pacer lets one
// through at most about 20 times a second.
#pragma once

#include <cstdint>
#include <string>

namespace pb {

class ProgramContext;

inline const std::string kProgressEscapeMessage =
    "Press <Esc> to terminate posting and return to the menu.";

struct ProgressDisplay {
  int16_t total = 0;  // set by the caller before the start
  int count = 0;
  int refreshStep = 10;
  std::string startTime;  // "HH:MM:SS"
  int startSeconds = 0;
};

// Screen places of the values (row, column).
inline constexpr int kProgressTotalRow = 7;
inline constexpr int kProgressCountRow = 9;
inline constexpr int kProgressStartRow = 12;
inline constexpr int kProgressNowRow = 13;
inline constexpr int kProgressEstimateRow = 14;
inline constexpr int kProgressLabelColumn = 25;

// Draws the labels and values, shows the Esc message on row 25; count := 0.
void StartProgressDisplay(ProgramContext& ctx, ProgressDisplay& progress);

// One more transaction: the count and the current time, and the estimate
// when the count is a multiple of the refresh step.
void CountProgress(ProgramContext& ctx, ProgressDisplay& progress);

// Writes the estimated completion time "HH:MM:SS" (count at least 1).
void ShowCompletionEstimate(ProgramContext& ctx, ProgressDisplay& progress);

// The clock's time of day as "HH:MM:SS".
std::string CurrentTimeText(ProgramContext& ctx);

}  // namespace pb
