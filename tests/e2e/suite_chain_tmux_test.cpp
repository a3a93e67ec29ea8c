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

}  // namespace
}  // namespace pb
