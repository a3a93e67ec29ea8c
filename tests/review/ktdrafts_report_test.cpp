// Billing worksheets of the worksheet company, compared with hand-checked
// expected output.
#include <gtest/gtest.h>

#include "review/golden.h"
#include "review/worksheet_fixture.h"

namespace pb {
namespace {

using test::ExpectGolden;
using test::Readable;
using test::WorksheetFixture;
using test::WorksheetOptions;

TEST(WorksheetReport, DetailWorksheetToTheScreen) {
  WorksheetFixture f;
  const test::RecapRun r = f.Run(WorksheetOptions{});
  ExpectGolden("worksheet_detail.txt", Readable(r.report));
  EXPECT_EQ(r.nextProgram, "KVODISPL");
  EXPECT_EQ(r.block.nextProgram, "KVOROPTS");
}

}  // namespace
}  // namespace pb
