// The whole suite on a real terminal in tmux: pbsuite signs on, the menu
// appears, a menu entry hands over to a second program and back, and when the
// menu ends the terminal is as it was. Skipped when tmux is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "support/scratch_dir.h"
#include "support/tmux_session.h"

namespace pb {
namespace {

class SuiteInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    tmux_ = std::make_unique<test::TmuxSession>("pbsuite");
    std::ofstream(dir_.File("suite.conf"))
        << "data-directory = " << dir_.path() << "\nprinter = LPT1.PRN\n[operator ADM]\n"
        << "name = Admin\n";
    // The re-index program lists the files of the index dictionary.
    ASSERT_EQ(system((std::string(PB_BIN_DIR) + "/pbdata dictionary " + dir_.path() + " " +
                      PB_SOURCE_DIR + "/demo/cvidx.txt >/dev/null")
                         .c_str()),
              0);
  }
  std::string Tmux(const std::string& args) { return tmux_->Tmux(args); }
  std::string WaitForPane(const std::string& text) { return tmux_->WaitForPane(text); }
  // pbsuite started from a shell in tmux; the shell notes the terminal's
  // settings before and after (before.txt, after.txt) and echoes its status.
  void StartSuiteInShell() {
    const std::string script = "stty -a > " + dir_.File("before.txt") + "; LANG=C.UTF-8 " +
                               std::string(PB_BIN_DIR) + "/pbsuite " + dir_.File("suite.conf") +
                               "; echo STATUS=$?; stty -a > " + dir_.File("after.txt") +
                               "; sleep 60";
    Tmux("new-session -d -x 80 -y 25 '" + script + "'");
  }
  // A file the shell writes after it has echoed the status, once it is there.
  std::string ShellFile(const std::string& name) const {
    std::string text;
    for (int i = 0; i < 200 && text.empty(); ++i, usleep(20000)) {
      std::ifstream in(dir_.File(name));
      text.assign(std::istreambuf_iterator<char>(in), {});
    }
    return text;
  }

  test::ScratchDir dir_;
  std::unique_ptr<test::TmuxSession> tmux_;
};

TEST_F(SuiteInTmux, MenuChainsToAProgramAndBackAndLeavesTheTerminalAsFound) {
  StartSuiteInShell();
  std::string pane = WaitForPane("Production Billing Menu");
  ASSERT_NE(pane.find("Rebuild Data File Indexes"), std::string::npos) << pane;

  Tmux("send-keys M");  // the re-index program, started by hand
  pane = WaitForPane("Press <Enter> to rebuild");
  ASSERT_NE(pane.find("Rebuild the indexes"), std::string::npos) << pane;

  Tmux("send-keys Escape");  // back to the menu
  pane = WaitForPane("Production Billing Menu");
  ASSERT_NE(pane.find("Production Billing Menu"), std::string::npos) << pane;

  Tmux("send-keys Escape");
  pane = WaitForPane("Y/N");
  ASSERT_NE(pane.find("Y/N"), std::string::npos) << pane;
  Tmux("send-keys Y Enter");
  pane = WaitForPane("STATUS=");
  EXPECT_NE(pane.find("STATUS=0"), std::string::npos) << pane;

  const std::string a = ShellFile("before.txt");
  const std::string b = ShellFile("after.txt");
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

// A program of the suite killed by a signal while it shows its screen (no
// chance to clean up after SIGKILL, SIGSEGV, SIGHUP): the launcher puts the
// terminal back wholly (the shell's own screen, the cursor shown, the
// keyboard settings as before) and says which program ended how.
struct KilledBy {
  int signal;
  const char* name;
  const char* description;
};

class SuiteInTmuxKilled : public SuiteInTmux, public ::testing::WithParamInterface<KilledBy> {};

INSTANTIATE_TEST_SUITE_P(Signals, SuiteInTmuxKilled,
                         ::testing::Values(KilledBy{9, "KILL", "Killed"},
                                           KilledBy{11, "SEGV", "Segmentation fault"},
                                           KilledBy{1, "HUP", "Hangup"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SuiteInTmuxKilled, AProgramThatDiesOnASignalLeavesTheShellOnItsOwnScreen) {
  const KilledBy killed = GetParam();
  StartSuiteInShell();
  ASSERT_NE(WaitForPane("Production Billing Menu").find("Production Billing Menu"),
            std::string::npos);
  Tmux("send-keys M");
  ASSERT_NE(WaitForPane("Press <Enter> to rebuild").find("Press <Enter> to rebuild"),
            std::string::npos);
  EXPECT_EQ(Tmux("display -p '#{alternate_on} #{cursor_flag}'"), "1 0\n");

  // The shell of the pane, its pbsuite, and the program pbsuite runs.
  const std::string shell = Tmux("display -p '#{pane_pid}'");
  const std::string launcher =
      test::CommandOutput("pgrep -P " + shell.substr(0, shell.find('\n')) + " -x pbsuite");
  ASSERT_FALSE(launcher.empty());
  const std::string program =
      test::CommandOutput("pgrep -P " + launcher.substr(0, launcher.find('\n')));
  ASSERT_FALSE(program.empty());
  ASSERT_EQ(
      system(("kill -" + std::string(killed.name) + " " + program.substr(0, program.find('\n')))
                 .c_str()),
      0);

  const std::string pane = WaitForPane("STATUS=");
  EXPECT_NE(pane.find("pbsuite: KVOREIDX ended on signal " + std::to_string(killed.signal) + " (" +
                      killed.description + ")"),
            std::string::npos)
      << pane;
  EXPECT_NE(pane.find("STATUS=" + std::to_string(128 + killed.signal)), std::string::npos) << pane;
  EXPECT_EQ(Tmux("display -p '#{alternate_on} #{cursor_flag}'"), "0 1\n");
  EXPECT_EQ(ShellFile("before.txt"), ShellFile("after.txt"));
}

}  // namespace
}  // namespace pb
