// The real terminal path in tmux: the ncurses screen, a function key, the
// terminal given back at the end, and the refusal of a small terminal.
// Skipped when tmux is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "platform/process/block_file.h"
#include "platform/process/session.h"
#include "platform/temp_dir.h"
#include "support/tmux_session.h"

namespace pb {
namespace {

class TmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    tmux_ = std::make_unique<test::TmuxSession>("pbtest");
    HandoverBlock block;
    block.runMode = "1";
    block.suite[kSlotSessionDirectory] = dir_.path();
    WriteBlockFile(SessionFile(dir_.path(), kBlockFileName), block);
  }
  std::string Tmux(const std::string& args) { return tmux_->Tmux(args); }
  // Starts PBSHOW in a new tmux window of the given size; the shell notes the
  // terminal settings afterwards and keeps the pane open.
  void Start(int columns, int rows, const std::string& environment = "") {
    const std::string script = environment + " LANG=C.UTF-8 " + std::string(PB_BIN_DIR) +
                               "/PBSHOW " + SessionFile(dir_.path(), kBlockFileName) +
                               "; echo STATUS=$?; stty -a > " + dir_.File("stty.txt") +
                               "; sleep 60";
    tmux_->Start(script, columns, rows);
  }
  std::string WaitForPane(const std::string& text) { return tmux_->WaitForPane(text); }
  std::string WaitForFile(const std::string& name) {
    for (int i = 0; i < 200; ++i) {
      if (auto s = ReadWholeFile(dir_.File(name)); s && !s->empty()) return *s;
      usleep(50000);
    }
    return "";
  }

  TempDir dir_;
  std::unique_ptr<test::TmuxSession> tmux_;
};

TEST_F(TmuxTest, DrawsTheScreenReadsAFunctionKeyAndGivesTheTerminalBack) {
  Start(80, 25);
  // The bottom-right cell is drawn last.
  const std::string pane = WaitForPane("\u2588");
  EXPECT_NE(pane.find("Press a key"), std::string::npos) << pane;
  EXPECT_NE(pane.find("\u2554\u2550\u2550\u2557"), std::string::npos) << pane;
  EXPECT_NE(pane.find("\u2551PB\u2551"), std::string::npos) << pane;
  EXPECT_NE(pane.find("\u2588"), std::string::npos) << pane;  // the bottom-right cell
  std::string cursor;
  for (int i = 0; i < 100 && cursor != "19,9\n"; ++i, usleep(20000)) {
    cursor = Tmux("display -p '#{cursor_x},#{cursor_y}'");
  }
  EXPECT_EQ(cursor, "19,9\n");
  Tmux("send-keys F10");
  EXPECT_EQ(WaitForFile("key.txt"), "0,68\n");
  const std::string stty = WaitForFile("stty.txt");
  EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
  EXPECT_NE(stty.find(" echo "), std::string::npos) << stty;
  EXPECT_NE(WaitForPane("STATUS=0").find("STATUS=0"), std::string::npos);
}

TEST_F(TmuxTest, LoneEscapeIsEsc) {
  Start(80, 25);
  WaitForPane("Press a key");
  Tmux("send-keys Escape");
  EXPECT_EQ(WaitForFile("key.txt"), "27\n");
}

// A terminal description that does not match the terminal: Alt+a and an
// unknown sequence are dropped whole (with a beep), and tmux's Home, which
// vt100 does not know, is still Home.
TEST_F(TmuxTest, KeysDecodeWhateverTermSaysAndAltKeysAreDropped) {
  Start(80, 25, "TERM=vt100");
  WaitForPane("Press a key");
  Tmux("send-keys M-a");
  Tmux("send-keys -l $(printf '\\033[99~')");
  Tmux("send-keys Home");
  EXPECT_EQ(WaitForFile("key.txt"), "0,71\n");
}

TEST_F(TmuxTest, SmallTerminalIsRefusedWithAClearMessage) {
  Start(70, 20);
  const std::string pane = WaitForPane("STATUS=");
  EXPECT_NE(pane.find("at least 80 columns by 25 rows"), std::string::npos) << pane;
  EXPECT_NE(pane.find("STATUS=1"), std::string::npos) << pane;
  const std::string stty = WaitForFile("stty.txt");
  EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
}

}  // namespace
}  // namespace pb
