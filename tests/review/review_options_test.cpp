// The review reports' options: positions, the filling of open range ends by
// each program, noRangesGiven, the thru date and the cost variant.
#include "review/review_options.h"

#include <gtest/gtest.h>

namespace pb {
namespace {

// Feeds fixed-position option strings to ParseReviewOptions and compares the resulting range keys,
// flags and dates. The two report kinds lay the string out differently and fill blank range ends
// by different rules, so each has its own expectations. This one-byte string stands for an open
// upper end: std::string compares bytes as unsigned, so it sorts after ordinary text.
const std::string kTop = "\xFF";

TEST(ReviewOptions, JobSummaryFillsOpenEnds) {
  const struct {
    const char* what;
    // Three characters each for the executive from and thru, then client and job (four each) from
    // and thru: 3 + 3 + 8 + 8 = 22.
    std::string ranges;  // positions 4-25
    std::string aeFrom, aeTo, startKey, endKey;
    // Job numbers 0001 and 9999 without a client still count as no ranges, while 0005 to 0012
    // count as given.
    bool noRanges;
  } cases[] = {
      {"all blank", std::string(22, ' '), "   ", kTop, "        ", kTop + "9999", true},
      {"menu defaults", std::string(10, ' ') + "0001    9999", "   ", kTop, "    0001",
       kTop + "9999", true},
      {"client from only", "      AB01            ", "   ", kTop, "AB01    ", "AB019999", false},
      {"client thru only", "              AB01    ", "   ", kTop, "        ", "AB019999", false},
      {"ae thru only", "   123                ", "   ", "123", "        ", kTop + "9999", false},
      {"ae from only", "123                   ", "123", "123", "        ", kTop + "9999", false},
      {"job range", "          0005    0012", "   ", kTop, "    0005", kTop + "0012", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReviewOptions o =
        ParseReviewOptions(ReviewKind::kJobSummary, "YNY" + c.ranges + "033190S", "", 1);
    EXPECT_EQ(o.aeFrom, c.aeFrom);
    EXPECT_EQ(o.aeTo, c.aeTo);
    EXPECT_EQ(o.startKey, c.startKey);
    EXPECT_EQ(o.endKey, c.endKey);
    EXPECT_EQ(o.noRangesGiven, c.noRanges);
    EXPECT_TRUE(o.printJobsWithoutDetail);
    EXPECT_FALSE(o.includeApprovedJobs);
    EXPECT_TRUE(o.orderByAE);
    EXPECT_TRUE(o.toScreen);
  }
}

TEST(ReviewOptions, WorksheetFillsOpenEndsItsOwnWay) {
  // Two more flags; a blank bottom gives the whole range whatever the top.
  const ReviewOptions all = ParseReviewOptions(
      ReviewKind::kWorksheet, "NNNDY   123" + std::string(16, ' ') + "033190P", "5", 1);
  EXPECT_TRUE(all.detailWorksheet);
  EXPECT_TRUE(all.worksheetFlag5);
  // The worksheet leaves an open start empty where the job summary keeps three blanks, and the 123
  // typed as thru is dropped because from is blank.
  EXPECT_EQ(all.aeFrom, "");
  EXPECT_EQ(all.aeTo, kTop);
  EXPECT_EQ(all.startKey, "0001");
  EXPECT_EQ(all.endKey, kTop + "9999");
  EXPECT_TRUE(all.noRangesGiven);
  EXPECT_FALSE(all.toScreen);
  EXPECT_FALSE(all.costColumns);  // only the job summary has the cost variant

  // With from values and blank thru values, the worksheet covers exactly one executive and one
  // job: 101 to 101, AB010003 to AB010003.
  const ReviewOptions one =
      ParseReviewOptions(ReviewKind::kWorksheet, "NNNS 101   AB010003        033190S", "", 1);
  EXPECT_FALSE(one.detailWorksheet);
  EXPECT_EQ(one.aeTo, "101");
  EXPECT_EQ(one.startKey, "AB010003");
  EXPECT_EQ(one.endKey, "AB010003");
  EXPECT_FALSE(one.noRangesGiven);
  EXPECT_TRUE(one.toScreen);
}

TEST(ReviewOptions, ThruDateShortAndCostVariant) {
  const ReviewOptions mdy =
      ParseReviewOptions(ReviewKind::kJobSummary, "NNN" + std::string(22, ' ') + "123189", "5", 1);
  EXPECT_EQ(mdy.thruDate, "12/31/89");
  EXPECT_EQ(mdy.thruDateKey, "891231");
  EXPECT_EQ(mdy.thruPeriod, "8912");
  EXPECT_TRUE(mdy.costColumns);
  EXPECT_FALSE(mdy.toScreen);  // the output position is past the end: blank
  EXPECT_EQ(ParseReviewOptions(ReviewKind::kJobSummary, "", "", 2).aeTo, kTop);
  // The same input 123189 is read as month, day, year here too; the last argument, 0 instead of 1,
  // changes the printed order to 31/12/89.
  const ReviewOptions dmy =
      ParseReviewOptions(ReviewKind::kJobSummary, "NNN" + std::string(22, ' ') + "123189", "", 0);
  EXPECT_EQ(dmy.thruDate, "31/12/89");
  EXPECT_FALSE(dmy.costColumns);
}

}  // namespace
}  // namespace pb
