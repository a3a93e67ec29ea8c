// The arithmetic of the progress display of long batch runs: how often the
// display refreshes its estimate and when the run should be done.
//
// Times are seconds since midnight, taken from the "HH:MM:SS" time text of
// the clock. The estimate assumes that the remaining transactions take as
// long on average as those done so far; a run that passes midnight counts
// its elapsed time across it, and an end after midnight shows modulo 24 hours.
#pragma once

#include <string>
#include <string_view>

namespace pb {

// 20 when the total is above 100, else 10.
int ProgressRefreshStep(int total);

// True when the display shows a new estimate after `count` transactions.
bool IsEstimateDue(int count, int total);

// Seconds since midnight of an "HH:MM:SS" text (the start seconds).
int SecondsOfTimeText(std::string_view time);

// "HH:MM:SS" of a number of seconds, modulo one day.
std::string TimeTextOfSeconds(long long seconds);

// Seconds from start to now, both seconds since midnight; a now before the
// start means the run passed midnight.
int ElapsedSeconds(int startSeconds, int nowSeconds);

// The estimated completion time, "HH:MM:SS", after `count` (at least 1) of
// `total` transactions. Throws std::invalid_argument for a count below 1.
std::string CompletionEstimate(int startSeconds, int nowSeconds, int count, int total);

}  // namespace pb
