// The report chain through the suite's programs, headless, with the block
// checked at every hand-over: the menu starts the options program for a
// report, the report runs to the screen, the viewer shows it, the options
// come back, and Esc returns to the menu.
//
// The report is the test report PBTESTRP standing in for KTDONE, whose option
// layout (1 "S" = screen) it shares: the menu entry and the options screen
// are KTDONE's, and the wrapper named KTDONE runs PBTESTRP.
#include <gtest/gtest.h>

#include "e2e/headless_chain.h"
#include "e2e/test_report.h"

namespace pb {
namespace {

using Names = std::vector<std::string>;
using test::HeadlessChain;

TEST(SuiteChain, MenuOptionsReportViewerOptionsMenu) {
  // Menu: entry H. Options: "S", F10. Report: no keys. Viewer: Esc.
  // Options again: Esc. Menu: Esc, "Y", Enter ends the session.
  HeadlessChain chain(PB_BIN_DIR, "HS<F10><Esc><Esc><Esc>Y<Enter>");
  for (const char* program : {"CRVMENU", "KVOROPTS", "KVODISPL"}) chain.Pass(program);
  chain.Pass("KTDONE", "PBTESTRP");
  chain.block.runMode.clear();  // as the launcher starts the menu
  chain.block.callerProgram.clear();
  chain.block.reportOptions = "old";
  ASSERT_EQ(chain.Run("CRVMENU"), 0);

  ASSERT_EQ(chain.Handovers(),
            (Names{"CRVMENU", "KVOROPTS", "KTDONE", "KVODISPL", "KVOROPTS", "CRVMENU"}));
  EXPECT_EQ(chain.SessionFile("keys.pos"), "8\n");

  // The menu hands KVOROPTS the report to run.
  const HandoverBlock toOptions = chain.BlockAt(1);
  EXPECT_EQ(toOptions.runMode, "M");
  EXPECT_EQ(toOptions.callerProgram, "CRVMENU");
  EXPECT_EQ(toOptions.nextProgram, "KTDONE");
  EXPECT_EQ(toOptions.suite[kSlotOptionsProgram], "KTDONE");
  EXPECT_EQ(toOptions.reportOptions, "");

  // KVOROPTS starts it with the options entered.
  const HandoverBlock toReport = chain.BlockAt(2);
  EXPECT_EQ(toReport.reportOptions, "S");
  EXPECT_FALSE(toReport.runMode.empty());
  EXPECT_EQ(toReport.callerProgram, "CRVMENU");
  EXPECT_EQ(toReport.suite[kSlotOptionsProgram], "KTDONE");

  // The screen run ends in the viewer, with KVOROPTS to follow and nothing
  // left open.
  const HandoverBlock toViewer = chain.BlockAt(3);
  EXPECT_EQ(toViewer.runMode, "2");
  EXPECT_EQ(toViewer.nextProgram, "KVOROPTS");
  EXPECT_EQ(toViewer.reportOptions, "S");
  for (int16_t mark : toViewer.fileNumberInUse) EXPECT_EQ(mark, 0);
  const std::string report = chain.DataFile("REPORT.ABC");
  EXPECT_NE(report.find(test::TestReportLine(10) + "\r\n"), std::string::npos);

  // The viewer passes the block on unchanged.
  const HandoverBlock back = chain.BlockAt(4);
  EXPECT_EQ(back, toViewer);

  // Esc on the options returns to the caller, the block otherwise as it was.
  HandoverBlock toMenu = chain.BlockAt(5);
  EXPECT_EQ(toMenu.reportOptions, "S");
  EXPECT_EQ(toMenu.callerProgram, "CRVMENU");

  // What the operator saw: the report in the viewer.
  const std::string screens = chain.SessionFile("screens.log");
  const size_t viewer = screens.find("== KVODISPL\n");
  ASSERT_NE(viewer, std::string::npos);
  EXPECT_NE(screens.find(test::TestReportLine(1), viewer), std::string::npos);
}

}  // namespace
}  // namespace pb
