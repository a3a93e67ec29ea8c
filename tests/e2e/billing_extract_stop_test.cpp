// The billing extract on the demo company stopped with SIGKILL at each of its
// writes to the invoice detail file in turn: the file then holds either none
// of the run's lines or all of them, never part of an invoice run, and after
// a stop that left none the run started again writes exactly what a run that
// was never stopped writes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "e2e/demo_company.h"
#include "e2e/headless_chain.h"

namespace pb {
namespace {

using test::HeadlessChain;

// The extract as the copy program starts it after the pre-check: approved
// jobs, billed and cut off on 12/26/26. It ends handing over to the invoice
// options (or, refused, to the menu).
struct ExtractChain {
  ExtractChain() : chain(PB_BIN_DIR, "x", "2026-12-26 10:30:00") {
    chain.Pass("KTPULL2");
    chain.Stop("KVOROPTS");
    chain.Stop("CRVMENU");
    std::string why;
    EXPECT_TRUE(test::BuildDemoCompany(chain.dataPath(), test::DemoDataFiles(), why)) << why;
    chain.block.runMode = "1";
    chain.block.nextProgram = "KTPULL2";
    chain.block.reportOptions = "2122626122626122626";
    chain.block.billingFilesInstalled = -1;
    chain.block.ledgerInterfaceInstalled = -1;
  }
  std::string Details() {
    std::ostringstream out;
    std::string why;
    EXPECT_TRUE(DumpDataFile(chain.dataPath(), "PBINVDET", 0, RecordTextForm::kNamed, out, why))
        << why;
    return out.str();
  }
  HeadlessChain chain;
};

TEST(BillingExtractStop, AStopAtAnyWriteOfTheDetailFileLeavesNoneOrAllOfTheRunsLines) {
  ExtractChain reference;
  const std::string before = reference.Details();
  ASSERT_EQ(reference.chain.Run("KTPULL2"), 0);
  ASSERT_EQ(reference.chain.Handovers().back(), "KVOROPTS");
  const std::string after = reference.Details();
  ASSERT_GT(after.size(), before.size() + 1000);

  bool ranThrough = false;
  int stops = 0;
  for (int n = 1; n <= 400 && !ranThrough; ++n) {
    SCOPED_TRACE("stopped at write " + std::to_string(n));
    ExtractChain stopped;
    const std::string at = "KTPULL2:write:PBINVDET:" + std::to_string(n);
    const int status = stopped.chain.Run("KTPULL2", at.c_str());
    ranThrough = status != -1;
    if (ranThrough) {
      EXPECT_EQ(stopped.Details(), after);
      break;
    }
    ++stops;
    const std::string left = stopped.Details();
    ASSERT_TRUE(left == before || left == after) << left;
    if (left == before) {
      ASSERT_EQ(stopped.chain.Run("KTPULL2"), 0);
      EXPECT_EQ(stopped.chain.Handovers().back(), "KVOROPTS");
      EXPECT_EQ(stopped.Details(), after);
    }
  }
  EXPECT_TRUE(ranThrough);
  EXPECT_GT(stops, 0);
}

}  // namespace
}  // namespace pb
