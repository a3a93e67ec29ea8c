// The launch block, and pbsuite run for real with a stand-in menu.
#include "suite/launcher.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files/takeover_journal.h"
#include "platform/process/block_file.h"
#include "platform/process/session.h"
#include "suite/operator_choice.h"
#include "suite/operator_profile.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer. The name is copied
    // to root_ only after that.
    std::string t = (fs::temp_directory_path() / "pbsuite-test-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(t.data()));
    root_ = t;
    fs::create_directories(root_ + "/data");
    fs::create_directories(root_ + "/bin");
    fs::create_directories(root_ + "/tmp");
    fs::create_directories(root_ + "/out");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anyone reads it. The doubled backslash writes the four characters \x0C, which the loader has
    // to turn into one form feed byte. ADM becomes operators[0] and JCL operators[1].
    std::ofstream(root_ + "/suite.conf")
        << "data-directory = data\nprinter = LPT1.PRN\nform-feed = \\x0C\ntime-history = yes\n"
           "[operator ADM]\nname = Admin\n[operator JCL]\nname = Jane\nnetwork = yes\n";
  }
  void TearDown() override { fs::remove_all(root_); }

  // Runs a copy of pbsuite from root/bin, whose CRVMENU is the given test
  // program (none: no menu there).
  int RunSuite(const std::string& menu, std::vector<std::string> args) {
    // The launcher is copied so that its own directory is root_/bin, which is where these tests
    // put CRVMENU. Overwriting lets one test call RunSuite several times.
    fs::copy_file(std::string(PB_BIN_DIR) + "/pbsuite", root_ + "/bin/pbsuite",
                  fs::copy_options::overwrite_existing);
    // An empty name only skips the copy. A CRVMENU left by an earlier call stays in place, so a
    // test without a menu must make that call first.
    if (!menu.empty()) {
      fs::copy_file(std::string(PB_BIN_DIR) + "/" + menu, root_ + "/bin/CRVMENU",
                    fs::copy_options::overwrite_existing);
    }
    const pid_t pid = fork();
    if (pid == 0) {
      // Set after the fork, these variables change the child only, and the test process keeps its
      // own environment.
      setenv("TMPDIR", (root_ + "/tmp").c_str(), 1);
      setenv("PBECHO_OUT", (root_ + "/out").c_str(), 1);
      // Mode "w" empties the file on each run, so Stderr() returns the text of the latest run
      // only.
      if (!std::freopen((root_ + "/stderr.txt").c_str(), "w", stderr)) _exit(126);
      const std::string prog = root_ + "/bin/pbsuite";
      // The array holds pointers into prog and args, which both live until execv replaces the
      // process. execv needs the closing null pointer.
      std::vector<char*> argv{const_cast<char*>(prog.c_str())};
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(prog.c_str(), argv.data());
      // _exit skips the exit handlers and stdio buffers inherited from the test process, which
      // would otherwise run or be written twice.
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which no normal exit status from 0 to 255 can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Stderr() const {
    std::ifstream in(root_ + "/stderr.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string root_;
};

TEST_F(LauncherTest, BlockForTheMenuCarriesConfigurationAndOperator) {
  const SuiteConfig c = LoadSuiteConfig(root_ + "/suite.conf");
  const HandoverBlock b = BuildLaunchBlock(c, c.operators[1], "/run/s", "/opt/bin");
  EXPECT_FALSE(b.runMode.empty());
  EXPECT_EQ(b.callerProgram, "CRVMENU");
  EXPECT_EQ(b.dataPath, root_ + "/data/");
  EXPECT_EQ(b.profile, BuildOperatorProfile(c.operators[1]));
  // The hex escape ends at J because J is no hex digit. With ADM, the A and D would be taken into
  // the escape, so keep this form to codes that start with another letter.
  EXPECT_EQ(b.profile.substr(0, 4), "\x01JCL");
  EXPECT_EQ(b.formFeedCode, "\x0C");
  // Flags are -1 for yes and 0 for no. Time history comes from the yes in suite.conf, while
  // billing and receivables have no line there and show their defaults.
  EXPECT_EQ(b.billingFilesInstalled, -1);
  EXPECT_EQ(b.timeHistoryInstalled, -1);
  EXPECT_EQ(b.receivablesInstalled, 0);
  EXPECT_EQ(b.windowForeground, c.operators[1].window.foreground);
  EXPECT_EQ(b.suite[kSlotPrinterTarget], "LPT1.PRN");
  EXPECT_EQ(b.suite[kSlotSessionDirectory], "/run/s");
  EXPECT_EQ(b.suite[kSlotBinDirectory], "/opt/bin");
  EXPECT_EQ(b.suite[kSlotSuiteConfig], root_ + "/suite.conf");
}

TEST_F(LauncherTest, StartsTheMenuWithTheBlockAndCleansUpAfterTheSuite) {
  // The code is given in lower case, yet the block must carry JCL.
  ASSERT_EQ(RunSuite("PBECHO", {"-o", "jcl", root_ + "/suite.conf"}), 0);
  auto block = ReadBlockFile(root_ + "/out/echo.blk");
  ASSERT_TRUE(block);
  EXPECT_EQ(block->profile.substr(1, 3), "JCL");
  EXPECT_EQ(block->dataPath, root_ + "/data/");
  EXPECT_EQ(block->suite[kSlotBinDirectory], root_ + "/bin");
  const std::string session = block->suite[kSlotSessionDirectory];
  EXPECT_EQ(DirectoryOf(session), root_ + "/tmp");
  EXPECT_FALSE(fs::exists(session));  // removed when the suite ended
  std::ifstream args(root_ + "/out/echo.args");
  int argc = 0;
  args >> argc;
  // The count includes the program name, so 2 means the menu was given one argument.
  EXPECT_EQ(argc, 2);
}

TEST_F(LauncherTest, FinishesAnInterruptedTakeOverBeforeTheMenuStarts) {
  const std::string data = root_ + "/data/";
  std::ofstream(data + "PBEOMMAS.DAT") << "new master";
  std::ofstream(data + "PBMASTER.DAT") << "old master";
  // Each pair is the new file and the name it takes over. After the run PBMASTER.DAT holds the new
  // text, and both PBEOMMAS.DAT and the journal are gone.
  std::ofstream(data + kTakeOverJournalName)
      << TakeOverJournalText({{"PBEOMMAS.DAT", "PBMASTER.DAT"}});
  ASSERT_EQ(RunSuite("PBECHO", {root_ + "/suite.conf"}), 0);
  EXPECT_TRUE(fs::exists(root_ + "/out/echo.blk"));
  EXPECT_FALSE(fs::exists(data + kTakeOverJournalName));
  EXPECT_FALSE(fs::exists(data + "PBEOMMAS.DAT"));
  std::ifstream master(data + "PBMASTER.DAT");
  std::string text;
  std::getline(master, text);
  EXPECT_EQ(text, "new master");

  // A journal that cannot be read stops the launcher before the menu.
  fs::remove(root_ + "/out/echo.blk");
  // The line gives one file name where a pair needs two. The earlier echo.blk had to be removed
  // first, or the last check would find the old one.
  std::ofstream(data + kTakeOverJournalName) << "RENAME PBEOMMAS.DAT\n";
  EXPECT_EQ(RunSuite("PBECHO", {root_ + "/suite.conf"}), 1);
  EXPECT_FALSE(fs::exists(root_ + "/out/echo.blk"));
}

TEST_F(LauncherTest, SessionDirectoryIsPrivateWhileTheSuiteRuns) {
  const SuiteConfig c = LoadSuiteConfig(root_ + "/suite.conf");
  const std::string session = CreateSessionDirectory(root_ + "/tmp");
  const std::string file = PrepareSession(c, c.operators[0], session, root_ + "/bin");
  EXPECT_EQ(fs::status(session).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // PrepareSession returns the path of the block file it wrote, so the file can be read back
  // directly.
  EXPECT_EQ(ReadBlockFile(file)->profile.substr(1, 3), "ADM");
  RemoveSessionDirectory(session);
  EXPECT_FALSE(fs::exists(session));
}

TEST_F(LauncherTest, RefusesToStartWithoutMenuOperatorOrData) {
  EXPECT_NE(RunSuite("", {root_ + "/suite.conf"}), 0);  // no CRVMENU
  EXPECT_NE(RunSuite("PBECHO", {"-o", "XYZ", root_ + "/suite.conf"}), 0);
  EXPECT_NE(RunSuite("PBECHO", {"-x"}), 0);
  // fs::remove deletes a directory only when it is empty, which holds here because this test puts
  // nothing in data.
  fs::remove(root_ + "/data");
  EXPECT_NE(RunSuite("PBECHO", {root_ + "/suite.conf"}), 0);
  // Nothing clears out between the runs, so this one check covers all four of them.
  EXPECT_FALSE(fs::exists(root_ + "/out/echo.blk"));
  EXPECT_TRUE(fs::is_empty(root_ + "/tmp"));  // no session left behind
}

TEST_F(LauncherTest, OperatorCodeIsKeptToItsAccounts) {
  // The configuration is built around the account running the test. The suffix "-not" makes a name
  // that cannot equal it, and JCL lists it second, so the whole list has to be searched.
  const std::string me = CurrentAccountName();
  const std::string conf = root_ + "/kept.conf";
  std::ofstream(conf) << "data-directory = data\n"
                      << "[operator ADM]\naccounts = " << me << "-not\n"
                      << "[operator JCL]\naccounts = someone " << me << "\n";
  // The umask decides the mode of a new file. With umask 002 it would be 0664, and the launcher
  // would refuse it for that reason instead.
  ASSERT_EQ(chmod(conf.c_str(), 0644), 0);

  // Another account's operator: refused, naming both, and nothing started.
  EXPECT_EQ(RunSuite("PBECHO", {"-o", "ADM", conf}), 1);
  EXPECT_NE(Stderr().find("operator ADM may not be used from the account " + me), std::string::npos)
      << Stderr();
  EXPECT_FALSE(fs::exists(root_ + "/out/echo.blk"));

  // Without -o: the operator whose accounts name this one.
  ASSERT_EQ(RunSuite("PBECHO", {conf}), 0) << Stderr();
  EXPECT_EQ(ReadBlockFile(root_ + "/out/echo.blk")->profile.substr(1, 3), "JCL");
  // No file-mode line is given, so the slot carries the default mode as octal text.
  EXPECT_EQ(ReadBlockFile(root_ + "/out/echo.blk")->suite[kSlotDataFileMode], "0660");

  // A configuration others may write could hand anyone any code.
  ASSERT_EQ(chmod(conf.c_str(), 0666), 0);
  fs::remove(root_ + "/out/echo.blk");
  // JCL is open to this account, so only the mode of the file can cause this refusal.
  EXPECT_EQ(RunSuite("PBECHO", {"-o", "JCL", conf}), 1);
  EXPECT_NE(Stderr().find("may be written by its group or by others"), std::string::npos)
      << Stderr();
  EXPECT_FALSE(fs::exists(root_ + "/out/echo.blk"));
}

}  // namespace
}  // namespace pb
