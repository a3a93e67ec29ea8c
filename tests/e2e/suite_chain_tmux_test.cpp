// The report chain through the suite on the real terminal path, in tmux:
// menu, options, the test report to the screen, the viewer, the options
// again and back to the menu, driven by keys sent to the pane. Skipped when
// tmux is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "e2e/headless_chain.h"
#include "e2e/test_report.h"
#include "support/tmux_session.h"

namespace pb {
namespace {

using Names = std::vector<std::string>;

class SuiteChainTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    tmux_ = std::make_unique<test::TmuxSession>("pbchain");
  }
  std::string Tmux(const std::string& args) { return tmux_->Tmux(args); }
  bool WaitFor(const std::string& text) { return tmux_->WaitFor(text); }
  std::unique_ptr<test::TmuxSession> tmux_;
};

TEST_F(SuiteChainTmux, MenuOptionsReportViewerOptionsMenu) {
  test::HeadlessChain chain(PB_BIN_DIR, "");
  for (const char* program : {"CRVMENU", "KVOROPTS", "KVODISPL"}) chain.Pass(program);
  chain.Pass("KTDONE", "PBTESTRP");
  chain.block.runMode.clear();
  const std::string script =
      "LANG=C.UTF-8 " + chain.TerminalCommand("CRVMENU") + "; echo STATUS=$?; sleep 60";
  Tmux("new-session -d -x 80 -y 25 '" + script + "'");

  ASSERT_TRUE(WaitFor("Production Billing Menu"));
  Tmux("send-keys H");
  ASSERT_TRUE(WaitFor("Output to Printer or Screen"));
  Tmux("send-keys S F10");
  ASSERT_TRUE(WaitFor(test::TestReportLine(10)));  // the viewer shows the report
  Tmux("send-keys Escape");
  ASSERT_TRUE(WaitFor("Output to Printer or Screen"));
  Tmux("send-keys Escape");
  ASSERT_TRUE(WaitFor("Production Billing Menu"));
  Tmux("send-keys Escape");
  ASSERT_TRUE(WaitFor("( Y/N )"));
  Tmux("send-keys Y Enter");
  ASSERT_TRUE(WaitFor("STATUS=0"));

  EXPECT_EQ(chain.Handovers(),
            (Names{"CRVMENU", "KVOROPTS", "KTDONE", "KVODISPL", "KVOROPTS", "CRVMENU"}));
  EXPECT_EQ(chain.BlockAt(2).reportOptions, "S");
  EXPECT_EQ(chain.BlockAt(3).nextProgram, "KVOROPTS");
  EXPECT_NE(chain.DataFile("REPORT.ABC").find(test::TestReportLine(1)), std::string::npos);
}

// A report started without a run mode whose caller and menu cannot be
// started: Enter at the error window and a key at each failed hand-over
// bring the final message, which stays on the shell's screen after the
// program's screen is closed, and the program ends with status 3.
TEST_F(SuiteChainTmux, FinalMessageOfTheExitChainIsShownOnTheShellScreen) {
  test::HeadlessChain chain(PB_BIN_DIR, "");
  chain.Pass("KTDONE", "PBTESTRP");
  chain.block.runMode.clear();
  const std::string script =
      "LANG=C.UTF-8 " + chain.TerminalCommand("KTDONE") + "; echo STATUS=$?; sleep 60";
  Tmux("new-session -d -x 80 -y 25 '" + script + "'");
  ASSERT_TRUE(WaitFor("Run-time error 245"));
  Tmux("send-keys Enter");
  usleep(300000);
  Tmux("send-keys x");
  usleep(300000);
  Tmux("send-keys x");
  ASSERT_TRUE(WaitFor("*** CANNOT RECOVER FROM ERRORS.  RETURNING TO DOS. ***"));
  EXPECT_EQ(Tmux("display -p '#{alternate_on}'"), "0\n");  // the shell's own screen
  Tmux("send-keys x");                                     // the key that ends the wait
  const std::string pane = tmux_->WaitForPane("STATUS=");
  EXPECT_NE(pane.find("STATUS=3"), std::string::npos) << pane;
  EXPECT_NE(pane.find("*** CANNOT RECOVER FROM ERRORS.  RETURNING TO DOS. ***"), std::string::npos)
      << pane;
}

}  // namespace
}  // namespace pb
