// Progress arithmetic: elapsed seconds with the midnight wrap, the average per
// transaction, and the end time written as two-digit hours, minutes, seconds.
#include "frame/progress_estimate.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace pb {
namespace {

constexpr int kSecondsPerDay = 86400;

// The number in two characters of a time text; what is not a digit counts as
// nothing, as the run-time's number conversion reads it.
int TwoDigits(std::string_view time, size_t at) {
  int value = 0;
  for (size_t i = at; i < at + 2 && i < time.size(); ++i) {
    if (time[i] < '0' || time[i] > '9') break;
    value = value * 10 + (time[i] - '0');
  }
  return value;
}

}  // namespace

int ProgressRefreshStep(int total) {
  return total > 100 ? 20 : 10;
}

bool IsEstimateDue(int count, int total) {
  return count % ProgressRefreshStep(total) == 0;
}

int SecondsOfTimeText(std::string_view time) {
  return TwoDigits(time, 0) * 3600 + TwoDigits(time, 3) * 60 + TwoDigits(time, 6);
}

std::string TimeTextOfSeconds(long long seconds) {
  if (seconds >= 0) {  // every count of a run shows the time: no formatted print
    const int parts[3] = {static_cast<int>(seconds / 3600 % 24),
                          static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60)};
    std::string text = "00:00:00";
    for (int i = 0; i < 3; ++i) {
      text[static_cast<size_t>(i) * 3] = static_cast<char>('0' + parts[i] / 10);
      text[static_cast<size_t>(i) * 3 + 1] = static_cast<char>('0' + parts[i] % 10);
    }
    return text;
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", seconds / 3600 % 24, seconds / 60 % 60,
                seconds % 60);
  return buf;
}

int ElapsedSeconds(int startSeconds, int nowSeconds) {
  const int elapsed = nowSeconds - startSeconds;
  return elapsed < 0 ? elapsed + kSecondsPerDay : elapsed;
}

std::string CompletionEstimate(int startSeconds, int nowSeconds, int count, int total) {
  if (count < 1) throw std::invalid_argument("progress estimate before the first transaction");
  const double average = static_cast<double>(ElapsedSeconds(startSeconds, nowSeconds)) / count;
  const long long duration = static_cast<long long>(std::floor(total * average));
  return TimeTextOfSeconds(startSeconds + duration);
}

}  // namespace pb
