// Program start by name: refused names, failed starts, and real chains of
// test programs (PBCHAIN hands over to PBCHAIN or PBECHO) run headless.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/process/block_file.h"
#include "platform/process/environment.h"
#include "platform/process/program_starter.h"
#include "platform/process/session.h"
#include "platform/run_time_error.h"
#include "platform/temp_dir.h"
#include "platform/terminal/clocks.h"
#include "platform/terminal/headless_renderer.h"
#include "platform/terminal/scripted_keyboard.h"
#include "platform/terminal/sounds.h"
#include "support/run_program.h"

namespace pb {
namespace {

using test::RunProgram;

// A headless session in dir with the given block, key script and clock.
class Session {
 public:
  // Puts the key script and settings on disk first, because the started program finds them in the
  // session directory, and fills a block with values that are awkward to carry.
  Session(const TempDir& dir, const std::string& keys, const std::string& settings = "")
      : dir_(dir.path()) {
    std::ofstream(dir.File("keys.txt")) << keys;
    std::ofstream(dir.File("headless.conf")) << settings;
    block.runMode = "1";
    block.callerProgram = "CRVMENU";
    block.profile = std::string(301, ' ');
    // The explicit length 4 keeps the bytes after the embedded zero; converting the bare literal
    // would stop after its first byte.
    block.reportOptions = std::string("\xFF\0\xFB\xFC", 4);
    block.suite[kSlotSessionDirectory] = dir_;
    block.suite[kSlotBinDirectory] = PB_BIN_DIR;
    block.suite[kSlotSpare9] = std::string(1, '\0');
  }
  std::string BlockFile() const { return SessionFile(dir_, kBlockFileName); }
  // Writes the block afresh on each call, so whatever a test changed in it beforehand reaches the
  // program.
  int Run(const std::string& program) {
    WriteBlockFile(BlockFile(), block);
    return RunProgram(std::string(PB_BIN_DIR) + "/" + program, BlockFile());
  }
  // The "<missing>" marker keeps an absent file apart from an empty one; echo.fds, for example,
  // must exist and be empty.
  std::string Read(const std::string& name) const {
    return ReadWholeFile(SessionFile(dir_, name)).value_or("<missing>");
  }
  HandoverBlock block;

 private:
  std::string dir_;
};

// Turns the outcome of a hand-over into a number: that of the RunTimeError, or 0 if the call
// returns without throwing. Other exceptions pass through and fail the test.
int ChainError(const std::string& name, const HandoverBlock& block, Renderer* renderer,
               const std::string& session) {
  ExecProgramStarter starter(session, renderer);
  try {
    starter.ChainToProgram(name, block, VirtualScreen());
  } catch (const RunTimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(ChainToProgram, RefusesNamesThatAreNotProgramNames) {
  TempDir dir;
  HandoverBlock block;
  // This is the real bin directory, which holds PBECHO, so names such as "pbecho" and "../PBECHO"
  // must be refused for their form, with kBadFileName and not kFileNotFound.
  block.suite[kSlotBinDirectory] = PB_BIN_DIR;
  for (const char* bad :
       {"", "pbecho", "../PBECHO", "PB/ECHO", "PBECHO.EXE", "TOOLONGNAME", "PB ECHO", "-PBECHO"}) {
    EXPECT_EQ(ChainError(bad, block, nullptr, dir.path()), kBadFileName) << bad;
  }
  // Nothing was written for a refused name.
  EXPECT_FALSE(ReadBlockFile(SessionFile(dir.path(), kBlockFileName)));
}

TEST(ChainToProgram, FailedStartsAreRunTimeErrorsAndGiveTheTerminalBack) {
  TempDir dir;
  const std::string bin = dir.File("bin");
  mkdir(bin.c_str(), 0700);
  std::ofstream(bin + "/NOTEXEC") << "#!/bin/sh\n";
  // Mode 0600 leaves the file present but without an execute bit, which must be told apart from a
  // name that is absent or belongs to a directory.
  chmod((bin + "/NOTEXEC").c_str(), 0600);
  mkdir((bin + "/ADIR").c_str(), 0700);
  HandoverBlock block;
  block.suite[kSlotBinDirectory] = bin;
  // Declared before the renderer that receives its address, so it is destroyed after it.
  VirtualScreen live;
  HeadlessRenderer renderer(dir.path(), "TEST", &live);
  // The same renderer serves all the attempts below, so each later call starts from the state the
  // previous failure left.
  EXPECT_EQ(ChainError("NOSUCH", block, &renderer, dir.path()), kFileNotFound);
  EXPECT_EQ(ChainError("ADIR", block, &renderer, dir.path()), kFileNotFound);
  if (geteuid() != 0) {  // root may run any file
    EXPECT_EQ(ChainError("NOTEXEC", block, &renderer, dir.path()), kPermissionDenied);
  }
  // Only the program's own bin directory counts, never the search path.
  block.suite[kSlotBinDirectory] = dir.File("nowhere");
  EXPECT_EQ(ChainError("SH", block, &renderer, dir.path()), kFileNotFound);
  block.suite[kSlotBinDirectory] = PB_BIN_DIR;
  // The bin directory is valid again here, so the empty session directory alone causes this
  // different error.
  EXPECT_EQ(ChainError("PBECHO", block, &renderer, ""), kPathNotFound);
}

TEST(ChainToProgram, ChainPassesBlockScreenKeysAndSoundsOnAndClosesFiles) {
  TempDir dir;
  Session s(dir, "a<F10>");
  // The first PBCHAIN starts nextProgram, a second PBCHAIN, which in turn starts PBECHO from
  // extraOptions. Both fields are used up on the way, so the expected block below has them empty.
  s.block.nextProgram = "PBCHAIN";
  s.block.extraOptions = "PBECHO";
  ASSERT_EQ(s.Run("PBCHAIN"), 0);

  // The block arrives byte for byte as the last chain step wrote it.
  HandoverBlock expected = s.block;
  expected.nextProgram.clear();
  expected.extraOptions.clear();
  EXPECT_EQ(s.Read("echo.blk"), EncodeBlock(expected));
  EXPECT_EQ(s.Read("echo.args"), "2\n");
  EXPECT_EQ(s.Read("echo.fds"), "");  // the /dev/null each step opened did not survive

  // One key script across two programs, and the screen each step left.
  EXPECT_EQ(s.Read("chain.log"), "PBCHAIN:97\nPBCHAIN:0,68\n");
  // Two keys were read in all: the first step took "a" (97), the second F10 (a zero byte, then
  // 68). The position file is what stops the second step from reading "a" again.
  EXPECT_EQ(s.Read("keys.pos"), "2\n");
  VirtualScreen screen;
  const std::string saved = s.Read("echo.scr");
  // Must stop the test on a wrong size, since std::copy does not check the room in cells.
  ASSERT_EQ(saved.size(), kSavedScreenBytes);
  SavedScreen cells;
  std::copy(saved.begin(), saved.end(), cells.begin());
  screen.Restore(cells);
  EXPECT_EQ(screen.RowText(2).substr(0, 3), "97 ");
  EXPECT_EQ(screen.RowText(3).substr(0, 5), "0,68 ");
  EXPECT_EQ(screen.AttributeAt(3, 1), Attribute(14, 1));
  EXPECT_EQ(ReadSoundLog(SessionFile(dir.path(), kSoundLogFileName)),
            (std::vector<std::string>{"BEEP", "BEEP"}));
  // Each hand-over left its screen in the log.
  const std::string log = s.Read("screens.log");
  // The first and last match differ only if the heading occurs at least twice. With no match both
  // are npos, so the check fails then too.
  EXPECT_NE(log.find("== PBCHAIN\n"), log.rfind("== PBCHAIN\n"));
}

TEST(ChainToProgram, FailedHandOverInAChainIsTheStartingProgramsError) {
  TempDir dir;
  Session s(dir, "x");
  s.block.nextProgram = "NOSUCH";
  // A failed start comes back to the PBCHAIN that tried it, which records the error number and
  // ends with its own status 3. The one key "x" is needed to get it as far as the hand-over.
  EXPECT_EQ(s.Run("PBCHAIN"), 3);
  EXPECT_EQ(s.Read("chain.err"), "53\n");
}

TEST(ChainToProgram, ScriptRunningOutFailsTheProgramInsteadOfWaiting) {
  TempDir dir;
  Session s(dir, "");
  s.block.nextProgram = "PBECHO";
  EXPECT_NE(s.Run("PBCHAIN"), 0);
  // PBCHAIN waits for a key before it logs anything, so an empty script ends it with no log
  // written.
  EXPECT_EQ(s.Read("chain.log"), "<missing>");
  EXPECT_NE(s.Read("screen.txt"), "<missing>");  // the screen it waited on
}

TEST(StartEnvironment, HeadlessSessionLoadsBlockScreenAndTestDevices) {
  TempDir dir;
  Session s(dir, "<Esc>", "# test settings\nclock=2023-07-04 08:15:00\n");
  WriteBlockFile(s.BlockFile(), s.block);
  VirtualScreen left;
  left.Write(5, 5, "left behind", 0x1E);
  StoreSavedScreen(SessionFile(dir.path(), kSavedScreenFileName), left.Save());
  // Named strings are needed because argv takes writable pointers that must stay valid during the
  // call. The directory part is dropped from programName.
  std::string prog = "/somewhere/KTTEST", file = s.BlockFile();
  char* argv[] = {prog.data(), file.data(), nullptr};
  auto env = StartEnvironment(2, argv);
  EXPECT_EQ(env->programName, "KTTEST");
  EXPECT_EQ(env->block, s.block);
  EXPECT_EQ(env->screen.Save(), left.Save());
  // tm_year counts from 1900, so 2023 reads as 123.
  EXPECT_EQ(env->clock->Now().tm_year, 123);
  EXPECT_EQ(env->clock->Now().tm_min, 15);
  EXPECT_EQ(env->keyboard->Read(), "\x1B");
  // The script held a single key, so a second read has nothing to return and must not block.
  EXPECT_THROW(env->keyboard->Read(), KeyScriptExhausted);
  // The cast gives null for any other renderer type, so this proves which device was chosen.
  EXPECT_NE(dynamic_cast<HeadlessRenderer*>(env->renderer.get()), nullptr);
  EXPECT_NE(dynamic_cast<RecordedSound*>(env->sound.get()), nullptr);
}

TEST(StartEnvironment, MissingOrDamagedBlockGivesAnEmptyRunMode) {
  TempDir dir;
  std::ofstream(dir.File("headless.conf")) << "";
  std::string prog = "KTTEST", file = dir.File("HANDOVER.BLK");
  // The file exists but does not decode; the start must go on with a default block instead of
  // throwing.
  std::ofstream(file) << "PBHB garbage";
  char* argv[] = {prog.data(), file.data(), nullptr};
  auto env = StartEnvironment(2, argv);
  EXPECT_EQ(env->block, HandoverBlock{});
  EXPECT_TRUE(env->block.runMode.empty());
  // 2000-01-01 09:00:00 when the settings name no clock.
  EXPECT_EQ(env->clock->Now().tm_year, 100);
  EXPECT_EQ(env->clock->Now().tm_hour, 9);
}

TEST(StartEnvironment, SettingsItCannotUnderstandAreAFaultOfTheTest) {
  TempDir dir;
  std::ofstream(dir.File("headless.conf")) << "clock=tomorrow\n";
  std::string prog = "KTTEST", file = dir.File("HANDOVER.BLK");
  char* argv[] = {prog.data(), file.data(), nullptr};
  // An absent clock setting falls back to a default, but one that is present and unreadable
  // throws, so a mistyped setting cannot pass unnoticed as the default time.
  EXPECT_THROW(StartEnvironment(2, argv), std::runtime_error);
}

}  // namespace
}  // namespace pb
