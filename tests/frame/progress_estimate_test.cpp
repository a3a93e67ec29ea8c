#include "frame/progress_estimate.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pb {
namespace {

TEST(ProgressEstimate, RefreshStepDependsOnTotal) {
  EXPECT_EQ(ProgressRefreshStep(100), 10);
  EXPECT_EQ(ProgressRefreshStep(101), 20);
  EXPECT_TRUE(IsEstimateDue(10, 100));
  EXPECT_FALSE(IsEstimateDue(10, 101));
  EXPECT_TRUE(IsEstimateDue(20, 101));
  EXPECT_FALSE(IsEstimateDue(15, 100));
}

TEST(ProgressEstimate, TimeTexts) {
  EXPECT_EQ(SecondsOfTimeText("23:59:00"), 86340);
  EXPECT_EQ(SecondsOfTimeText("00:00:30"), 30);
  EXPECT_EQ(SecondsOfTimeText("07:05:09"), 7 * 3600 + 5 * 60 + 9);
  EXPECT_EQ(TimeTextOfSeconds(7 * 3600 + 5 * 60 + 9), "07:05:09");
  EXPECT_EQ(TimeTextOfSeconds(86400 + 4500), "01:15:00");
}

TEST(ProgressEstimate, ElapsedTimeWrapsAtMidnight) {
  EXPECT_EQ(ElapsedSeconds(SecondsOfTimeText("23:59:00"), SecondsOfTimeText("00:00:30")), 90);
  EXPECT_EQ(ElapsedSeconds(100, 160), 60);
  EXPECT_EQ(ElapsedSeconds(100, 100), 0);
}

TEST(ProgressEstimate, CompletionEstimate) {
  const int start = SecondsOfTimeText("10:00:00");
  // 10 of 100 in 60 seconds: 600 seconds in all
  EXPECT_EQ(CompletionEstimate(start, start + 60, 10, 100), "10:10:00");
  // the estimated duration drops its fraction: 7 s / 3 * 10 = 23.33 s
  EXPECT_EQ(CompletionEstimate(start, start + 7, 3, 10), "10:00:23");
  // an end after midnight shows modulo 24 hours
  EXPECT_EQ(
      CompletionEstimate(SecondsOfTimeText("23:00:00"), SecondsOfTimeText("23:15:00"), 20, 180),
      "01:15:00");
  // a run that passed midnight: 90 s for 10 of 20
  EXPECT_EQ(
      CompletionEstimate(SecondsOfTimeText("23:59:00"), SecondsOfTimeText("00:00:30"), 10, 20),
      "00:02:00");
  EXPECT_THROW(CompletionEstimate(start, start, 0, 10), std::invalid_argument);
}

}  // namespace
}  // namespace pb
