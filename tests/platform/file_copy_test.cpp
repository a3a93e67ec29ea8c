// Atomic copies: the target is the whole source with its modification time,
// or, when the copy fails, exactly what it was; no temporary file remains.
#include "platform/files/file_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/process/block_file.h"
#include "support/scratch_dir.h"

namespace pb {
namespace {

size_t FileCount(const std::string& dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

TEST(FileCopy, ReplacesTheTargetWithTheWholeSourceAndItsTime) {
  test::ScratchDir dir;
  const std::string d = dir.path() + "/";
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7);
  test::WriteFile(d, "A.DAT", bytes);
  test::WriteFile(d, "B.DAT", "an older, longer target that must go away entirely");
  const struct timespec past[2] = {{1000, 0}, {123456789, 987654321}};
  ASSERT_EQ(utimensat(AT_FDCWD, (d + "A.DAT").c_str(), past, 0), 0);
  std::string why;
  ASSERT_TRUE(CopyFileAtomically(d + "A.DAT", d + "B.DAT", why)) << why;
  EXPECT_EQ(ReadWholeFile(d + "B.DAT"), bytes);
  struct stat st {};
  ASSERT_EQ(stat((d + "B.DAT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 123456789);
  EXPECT_EQ(st.st_mtim.tv_nsec, 987654321);
  EXPECT_EQ(FileCount(d), 2u);
}

TEST(FileCopy, AFailedCopyLeavesTheTargetAsItWas) {
  test::ScratchDir dir;
  const std::string d = dir.path() + "/";
  test::WriteFile(d, "B.DAT", "kept");
  std::string why;
  EXPECT_FALSE(CopyFileAtomically(d + "MISSING.DAT", d + "B.DAT", why));
  EXPECT_NE(why.find("MISSING.DAT"), std::string::npos) << why;
  EXPECT_FALSE(CopyFileAtomically(d + "B.DAT", d + "NO/SUCH/DIR.DAT", why));
  EXPECT_EQ(ReadWholeFile(d + "B.DAT"), "kept");
  EXPECT_EQ(FileCount(d), 1u);
}

TEST(FileCopy, WritesAWholeFileDurably) {
  test::ScratchDir dir;
  const std::string path = dir.path() + "/LOG";
  std::string why;
  ASSERT_TRUE(WriteFileDurably(path, "one\r\n", DataFileMode{0640, std::nullopt}, why)) << why;
  ASSERT_TRUE(WriteFileDurably(path, "two\r\n", DataFileMode{0640, std::nullopt}, why)) << why;
  EXPECT_EQ(ReadWholeFile(path), "two\r\n");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(FileCount(dir.path()), 1u);
}

// The temporaries in dir, by name.
std::vector<std::string> Temporaries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (IsReplacementTemporaryName(e.path().filename().string())) {
      names.push_back(e.path().filename().string());
    }
  }
  return names;
}

// A process killed in the middle of replacing `target`: its temporary stays.
void KillMidReplacement(const std::string& target) {
  const pid_t child = fork();
  if (child == 0) {
    ReplacementFile out(target, DataFileMode{});
    const std::string half(100000, 'x');
    if (write(out.fd(), half.data(), half.size()) < 0) _exit(1);
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
}

// A replacement killed mid-copy leaves a temporary named after its target;
// the next replacement in the directory, and a program's start
// (RemoveStaleReplacementFiles), remove such leftovers, while the temporary
// of a replacement still under way (its process alive; here another one in
// this process, which the lock tells apart just the same) is kept and still
// commits. Names merely alike are not touched.
TEST(FileCopy, TemporariesOfKilledReplacementsAreRemovedAndLiveOnesKept) {
  test::ScratchDir dir;
  const std::string d = dir.path() + "/";
  test::WriteFile(d, "B.DAT", "old");
  for (const char* name : {"B.DAT.BAK", "B.DAT.abc.REPLACING", "NOTES.REPLACING"}) {
    test::WriteFile(d, name, "not a temporary");
  }
  ReplacementFile live(d + "C.DAT", DataFileMode{});
  ASSERT_EQ(live.error(), 0);
  ASSERT_EQ(write(live.fd(), "live", 4), 4);

  KillMidReplacement(d + "B.DAT");
  ASSERT_EQ(Temporaries(d).size(), 2u);  // the killed one and the live one
  for (const std::string& name : Temporaries(d))
    EXPECT_TRUE(name.starts_with("B.DAT.") || name.starts_with("C.DAT."));
  std::string why;
  ASSERT_TRUE(WriteFileDurably(d + "B.DAT", "new", DataFileMode{}, why)) << why;
  EXPECT_EQ(ReadWholeFile(d + "B.DAT"), "new");
  ASSERT_EQ(Temporaries(d).size(), 1u);
  EXPECT_TRUE(Temporaries(d)[0].starts_with("C.DAT.")) << Temporaries(d)[0];

  KillMidReplacement(d + "X.DAT");
  ASSERT_EQ(Temporaries(d).size(), 2u);
  RemoveStaleReplacementFiles(d);
  ASSERT_EQ(Temporaries(d).size(), 1u);

  ASSERT_EQ(live.Commit(), 0);
  EXPECT_EQ(ReadWholeFile(d + "C.DAT"), "live");
  EXPECT_TRUE(Temporaries(d).empty());
  EXPECT_EQ(FileCount(d), 5u);  // B.DAT, C.DAT and the three names alike
}

// A replacement under way in another process keeps its temporary through a
// sweep, and commits.
TEST(FileCopy, ASweepKeepsTheTemporaryOfAnotherLiveProcess) {
  test::ScratchDir dir;
  const std::string d = dir.path() + "/";
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t child = fork();
  if (child == 0) {
    ReplacementFile out(d + "D.DAT", DataFileMode{});
    char c = 0;
    if (out.error() != 0 || write(out.fd(), "kept", 4) != 4) _exit(1);
    if (write(ready[1], "r", 1) != 1 || read(go[0], &c, 1) != 1) _exit(2);
    _exit(out.Commit() == 0 ? 0 : 3);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(Temporaries(d).size(), 1u);
  RemoveStaleReplacementFiles(d);
  std::string why;
  ASSERT_TRUE(WriteFileDurably(d + "D.DAT", "other", DataFileMode{}, why)) << why;
  EXPECT_EQ(Temporaries(d).size(), 1u);
  ASSERT_EQ(write(go[1], "g", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadWholeFile(d + "D.DAT"), "kept");
  EXPECT_TRUE(Temporaries(d).empty());
  for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
}

}  // namespace
}  // namespace pb
