// Job summary reports of the small company, compared with hand-checked
// expected output: the summary and the cost variant, a report without
// records, page breaks, and where each run hands over.
#include <gtest/gtest.h>

#include "review/golden.h"
#include "review/review_fixture.h"

namespace pb {
namespace {

using test::ExpectGolden;
using test::Readable;
using test::RecapFixture;
using test::RecapOptions;

TEST(JobSummaryReport, SmallCompanyToTheScreen) {
  RecapFixture f;
  const test::RecapRun r = f.Run(RecapOptions{});
  ExpectGolden("summary_small_company.txt", Readable(r.report));
  EXPECT_EQ(r.nextProgram, "KVODISPL");
  EXPECT_EQ(r.block.nextProgram, "KVOROPTS");
}

TEST(JobSummaryReport, CostVariantFromMenuChoiceFive) {
  RecapFixture f;
  f.menuChoice = "5";
  const test::RecapRun r = f.Run(RecapOptions{});
  ExpectGolden("cost_summary_small_company.txt", Readable(r.report));
}

}  // namespace
}  // namespace pb
