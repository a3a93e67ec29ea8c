// The billing extract on the demo company, alone and after a preview run,
// stopped with SIGKILL at each of its writes to the invoice detail file in
// turn: the file then holds either none of the run's lines or all of them,
// never part of an invoice run, and after a stop that left none the run
// started again writes exactly what a run that was never stopped writes.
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

// The detail file's lines without those of a preview.
std::string WithoutPreviewLines(const std::string& dump) {
  std::istringstream in(dump);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (line.find("previewFlag=Y") == std::string::npos) kept += line + "\n";
  }
  return kept;
}

// Stops the billing extract at its 1st, 2nd, ... write to a PBINVDET file
// until one run goes through. After every stop the file holds either none of
// the run's lines (some of an earlier preview's lines may be gone) or all of
// them with no preview line left; after a stop that left none, the run
// started again writes exactly what the unstopped run writes.
void StopAtEveryWrite(bool afterPreview) {
  auto prepare = [afterPreview](ExtractChain& c) {
    if (!afterPreview) return;
    c.chain.block.menuChoice = "5";
    ASSERT_EQ(c.chain.Run("KTPULL2"), 0);
    c.chain.block.menuChoice.clear();
  };
  ExtractChain reference;
  prepare(reference);
  const std::string before = reference.Details();
  ASSERT_EQ(reference.chain.Run("KTPULL2"), 0);
  ASSERT_EQ(reference.chain.Handovers().back(), "KVOROPTS");
  const std::string after = reference.Details();
  ASSERT_GT(after.size(), WithoutPreviewLines(before).size() + 1000);
  ASSERT_EQ(after, WithoutPreviewLines(after));
  ASSERT_NE(before == WithoutPreviewLines(before), afterPreview);

  bool ranThrough = false;
  int stops = 0;
  for (int n = 1; n <= 400 && !ranThrough; ++n) {
    SCOPED_TRACE("stopped at write " + std::to_string(n));
    ExtractChain stopped;
    prepare(stopped);
    const std::string at = "KTPULL2:write:PBINVDET:" + std::to_string(n);
    ranThrough = stopped.chain.Run("KTPULL2", at.c_str()) != -1;
    if (ranThrough) {
      EXPECT_EQ(stopped.Details(), after);
      break;
    }
    ++stops;
    const std::string left = stopped.Details();
    if (left == after) continue;
    ASSERT_EQ(WithoutPreviewLines(left), WithoutPreviewLines(before)) << left;
    ASSERT_EQ(stopped.chain.Run("KTPULL2"), 0);
    EXPECT_EQ(stopped.chain.Handovers().back(), "KVOROPTS");
    EXPECT_EQ(stopped.Details(), after);
  }
  EXPECT_TRUE(ranThrough);
  EXPECT_GT(stops, 0);
}

TEST(BillingExtractStop, AStopAtAnyWriteOfTheDetailFileLeavesNoneOrAllOfTheRunsLines) {
  StopAtEveryWrite(false);
}

TEST(BillingExtractStop, AStopWhileAPreviewsLinesGoLeavesNoneOfTheRunsLines) {
  StopAtEveryWrite(true);
}

}  // namespace
}  // namespace pb
