// Atomic copies: the target is the whole source with its modification time,
// or, when the copy fails, exactly what it was; no temporary file remains.
#include "platform/files/file_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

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

}  // namespace
}  // namespace pb
