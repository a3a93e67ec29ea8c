// Existence test, deletion, line input, file names and the lock services.
#include "frame/dos_services.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "fake_devices.h"
#include "frame/file_locks.h"
#include "frame/program_context.h"
#include "frame/run_time_services.h"
#include "platform/files/advisory_lock.h"
#include "support/scratch_dir.h"

namespace pb {
namespace {

using test::kEnter;
using test::kEsc;

TEST(FileExists, StatusesOfDos) {
  test::ScratchDir dir;
  const std::string d = dir.path() + "/";
  // The temporary stream is destroyed at the end of the statement, which closes the file before
  // the checks look at it.
  std::ofstream(d + "PBMASTER.DAT") << "x";
  std::ofstream(d + "SECRET.DAT") << "x";
  chmod((d + "SECRET.DAT").c_str(), 0);
  mkdir((d + "SUB").c_str(), 0700);
  EXPECT_EQ(FileExists(d + "PBMASTER.DAT"), kDosOk);
  EXPECT_EQ(FileExists(d + "pbmaster.dat"), kDosOk) << "names match ignoring case";
  // The length 13 keeps a zero byte after the twelve characters of the name, and the file must
  // still be found.
  EXPECT_EQ(FileExists(d + std::string("PBMASTER.DAT\0", 13)), kDosOk);
  EXPECT_EQ(FileExists(d + "MISSING.DAT"), kDosFileNotFound);
  EXPECT_EQ(FileExists(d + "NODIR/X.DAT"), kDosPathNotFound);
  // An existing directory is told apart from a missing name: it gives access denied, not file not
  // found.
  EXPECT_EQ(FileExists(d + "SUB"), kDosAccessDenied);
  // The superuser may open a file whatever its permission bits say, so this status can be expected
  // from ordinary users only.
  if (geteuid() != 0) {
    EXPECT_EQ(FileExists(d + "SECRET.DAT"), kDosAccessDenied);
  }
  EXPECT_EQ(FileExists(d + ".."), kDosPathNotFound);
}

TEST(DeleteDosFile, DeletesOrReportsTheStatus) {
  test::ScratchDir dir;
  const std::string d = dir.path() + "/";
  std::ofstream(d + "SORTKEY.ABC") << "x";
  // The file was created in upper case, so deletion has to ignore case as the existence test does.
  EXPECT_EQ(DeleteDosFile(d + "sortkey.abc"), kDosOk);
  EXPECT_EQ(FileExists(d + "SORTKEY.ABC"), kDosFileNotFound);
  EXPECT_EQ(DeleteDosFile(d + "SORTKEY.ABC"), kDosFileNotFound);
  EXPECT_EQ(DeleteDosFile(d + "NODIR/X"), kDosPathNotFound);
}

TEST(NetworkPrintCapture, EndOfCaptureFlushesThePrintOutput) {
  int flushed = 0;
  NetworkPrintCapture(1, [&] { ++flushed; });
  NetworkPrintCapture(2, [&] { ++flushed; });
  // The callback may be left out. Of the three calls, the one with 2 is the one that flushes.
  NetworkPrintCapture(1);
  EXPECT_EQ(flushed, 1);
}

TEST(ReadDosLine, EditsAndEchoesAtTheCursor) {
  test::TestEnvironment t;
  ProgramContext ctx(*t.env);
  ctx.screen.cursor() = {5, 10, true, 6, 7};
  // The line grows as a, ab, a after the backspace, then ac. F3 adds nothing, d makes acd, and e
  // finds the line full.
  t.keyboard->Type({"a", "b", "\b", "c", test::FKey(3), "d", "e", kEnter});
  EXPECT_EQ(ReadDosLine(ctx, 4), "acd");  // room for 3; "e" beeps
  EXPECT_EQ(t.sound->beeps, 1);
  // Column 10 is index 9 of the row text. The blank after acd shows that the refused e was not
  // echoed.
  EXPECT_EQ(ctx.screen.RowText(5).substr(9, 4), "acd ");
  // Three characters from column 10 leave the cursor at 13.
  EXPECT_EQ(ctx.screen.cursor().column, 13);
  EXPECT_TRUE(ctx.screen.cursor().visible);

  ctx.screen.cursor() = {6, 1, true, 6, 7};
  t.keyboard->Type({"x", "y", kEsc, "z", kEnter});
  // Esc discards x and y and input goes on, so only z is returned. The row check below shows that
  // y was also wiped from the screen.
  EXPECT_EQ(ReadDosLine(ctx, 10), "z");
  EXPECT_EQ(ctx.screen.RowText(6).substr(0, 3), "z  ");
}

TEST(ResolveFileName, QuestionMarkIsTheOperatorCode) {
  std::string name = "PBLOG?";
  ResolveFileName(name, "ABC");
  EXPECT_EQ(name, "PBLOGABC");
  name = "PBMASTER";
  ResolveFileName(name, "../");
  EXPECT_EQ(name, "PBMASTER") << "names without ? stay";
  name = "PBTBJ?";
  EXPECT_THROW(ResolveFileName(name, "../"), RunTimeError);
  // This call relies on the name still holding its question mark after the refusal above, since
  // names without one are returned unchanged.
  EXPECT_THROW(ResolveFileName(name, "A/B"), RunTimeError);
  EXPECT_EQ(RegisterSharedFile("X"), 0);
}

TEST(FileLocks, SingleUserNeedsNoLock) {
  test::ScratchDir dir;
  const std::string dataPath = dir.path() + "/";
  const DataFileMode fileMode;
  FileLocks locks(dataPath, fileMode);
  // With 0 as the second argument the request succeeds without recording a lock or creating a lock
  // file, as the next two checks show.
  EXPECT_EQ(AcquireFileLock(kTrue, 0, locks, "", "PBMASTER"), 0);
  EXPECT_FALSE(locks.Holds("PBMASTER"));
  EXPECT_EQ(FileExists(dataPath + "PBMASTER.LCK"), kDosFileNotFound);
}

TEST(FileLocks, NetworkLockIsRefusedWhileAnotherOperatorWrites) {
  test::ScratchDir dir;
  const std::string dataPath = dir.path() + "/";
  const DataFileMode fileMode;
  FileLocks mine(dataPath, fileMode);
  // With no waiting time a refused lock returns at once, which keeps the refusals below quick.
  mine.wait = std::chrono::milliseconds(0);
  EXPECT_EQ(AcquireFileLock(kTrue, 1, mine, "", "CAT2FROM.TMP"), 0);
  EXPECT_TRUE(mine.Holds("CAT2FROM.TMP"));
  ReleaseFileLock(1, mine, "CAT2FROM.TMP", "");
  EXPECT_FALSE(mine.Holds("CAT2FROM.TMP"));

  // Another operator's exclusive lock on the same lock file.
  const int other = open((dataPath + "CAT2FROM.TMP.LCK").c_str(), O_RDWR);
  ASSERT_GE(other, 0);
  // A second descriptor in the same process plays the other operator. It has to hold the lock
  // before the refusals below mean anything.
  ASSERT_TRUE(LockFile(other, LockKind::kExclusive, std::chrono::milliseconds(0)));
  EXPECT_NE(AcquireFileLock(kTrue, 1, mine, "", "CAT2FROM.TMP"), 0);
  // The refusal must not depend on the first argument, so both values are tried.
  EXPECT_NE(AcquireFileLock(kFalse, 1, mine, "", "CAT2FROM.TMP"), 0);
  UnlockFile(other);
  // The request that was just refused succeeds once the other descriptor lets go, so a refusal
  // leaves nothing behind that blocks a later attempt.
  EXPECT_EQ(AcquireFileLock(kFalse, 1, mine, "", "CAT2FROM.TMP"), 0);
  close(other);
  EXPECT_NE(AcquireFileLock(kFalse, 1, mine, "", "../X"), 0) << "unsafe names are refused";
}

}  // namespace
}  // namespace pb
