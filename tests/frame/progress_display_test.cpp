// The progress screen: its labels and values, the refresh of the estimate
// and the completion time across midnight.
#include "frame/progress_display.h"

#include <gtest/gtest.h>

#include "fake_devices.h"
#include "frame/operator_profile.h"
#include "frame/program_context.h"

namespace pb {
namespace {

// Fixture with a settable clock that starts at 23:00:00. The profile is decoded first because that
// fills the colours the display draws with.
class ProgressDisplayTest : public ::testing::Test {
 protected:
  ProgressDisplayTest() : ctx(*t.env) {
    DecodeOperatorProfile(ctx.block, ctx.profile, ctx.colours);
    At(23, 0, 0);
  }
  void At(int h, int m, int s) {
    t.clock->now.tm_hour = h;
    t.clock->now.tm_min = m;
    t.clock->now.tm_sec = s;
  }
  // The value written after the label of a row (columns 48 or 56 on).
  std::string Value(int row) {
    // Columns count from 1 and string positions from 0, hence the - 1 below. The transaction
    // labels start in column 25 and take 31 characters, so their values start in column 56; the
    // time labels take 23 and lead to column 48.
    const int column = row <= kProgressCountRow ? 56 : 48;
    std::string text = t.screen().RowText(row).substr(column - 1);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an
    // empty text.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  test::TestEnvironment t;
  ProgramContext ctx;
  ProgressDisplay progress;
};

TEST_F(ProgressDisplayTest, DrawsTheLabelsAndTheStartValues) {
  progress.total = 250;
  // A leftover count shows that the start resets it to 0.
  progress.count = 7;
  StartProgressDisplay(ctx, progress);
  EXPECT_EQ(t.screen().RowText(7).substr(24, 34), "Total transactions to process: 250");
  EXPECT_EQ(t.screen().RowText(9).substr(24, 31), "Working on transaction number: ");
  EXPECT_EQ(t.screen().RowText(12).substr(24, 31), " Time started:         23:00:00");
  EXPECT_EQ(t.screen().RowText(13).substr(24, 31), " Current time:         23:00:00");
  EXPECT_EQ(t.screen().RowText(14).substr(24, 23), " Estimated completion: ");
  EXPECT_EQ(Value(14), "");
  for (int row : {8, 10, 11}) EXPECT_EQ(t.screen().RowText(row), std::string(80, ' '));
  EXPECT_NE(t.screen().RowText(25).find(kProgressEscapeMessage), std::string::npos);
  EXPECT_EQ(progress.count, 0);
  EXPECT_EQ(progress.startSeconds, 23 * 3600);
  const uint8_t normal = Attribute(ctx.colours.normal.foreground, ctx.colours.normal.background);
  const uint8_t message = Attribute(ctx.colours.message.foreground, ctx.colours.message.background);
  EXPECT_EQ(t.screen().AttributeAt(7, 25), normal);
  EXPECT_EQ(t.screen().AttributeAt(7, 56), message);
  EXPECT_EQ(t.screen().AttributeAt(12, 48), message);
}

TEST_F(ProgressDisplayTest, EstimateIsRefreshedEveryTenUpToATotalOf100ThenEveryTwenty) {
  for (const int total : {100, 101}) {
    ProgressDisplay p;
    p.total = static_cast<int16_t>(total);
    At(10, 0, 0);
    StartProgressDisplay(ctx, p);
    const int step = total == 100 ? 10 : 20;
    for (int i = 1; i < step; ++i) CountProgress(ctx, p);
    EXPECT_EQ(Value(14), "") << total;
    At(10, 0, step);  // one second per transaction
    CountProgress(ctx, p);
    EXPECT_EQ(Value(9), std::to_string(step));
    EXPECT_EQ(Value(13), "10:00:" + std::to_string(step));
    // 10 of 100 in 10 seconds makes 100 seconds in all, 10:01:40; 20 of 101 in 20 seconds makes
    // 101, 10:01:41.
    EXPECT_EQ(Value(14), total == 100 ? "10:01:40" : "10:01:41") << total;
    // Removes the first total's estimate, since the next pass expects row 14 to stay empty until
    // its twentieth transaction.
    t.screen().Clear(0);
  }
}

TEST_F(ProgressDisplayTest, CompletionTimeCountsAcrossMidnightAndWrapsAtTwentyFourHours) {
  struct Case {
    int startH, startM, startS, nowH, nowM, nowS;
    const char* estimate;
  };
  // 90 s for 10 of 100 transactions from 23:59:00; 810 s for 10 from 23:00:00.
  for (const Case& c :
       {Case{23, 59, 0, 0, 0, 30, "00:14:00"}, Case{23, 0, 0, 23, 13, 30, "01:15:00"}}) {
    ProgressDisplay p;
    p.total = 100;
    At(c.startH, c.startM, c.startS);
    StartProgressDisplay(ctx, p);
    for (int i = 1; i < 10; ++i) CountProgress(ctx, p);
    // The clock moves just before the tenth count, the first one due for an estimate. 90 s for 10
    // makes 900 s for 100, and 23:59:00 plus 15 minutes is 00:14:00; 810 s makes 8100 s, and
    // 23:00:00 plus 2:15:00 is 25:15:00, shown as 01:15:00.
    At(c.nowH, c.nowM, c.nowS);
    CountProgress(ctx, p);
    EXPECT_EQ(Value(14), c.estimate);
  }
}

}  // namespace
}  // namespace pb
