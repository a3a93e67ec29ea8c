// The mode of files made in the data directory, whatever the umask.
#include "platform/files/data_file_mode.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/scratch_dir.h"

namespace pb {
namespace {

// The mask keeps the set-id and sticky bits too, so an unwanted one would show. If stat fails, the
// zeroed struct gives 0, which matches no expected mode.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(DataFileMode, NewFileGetsTheModeWhateverTheUmaskAndAnOldOneKeepsItsOwn) {
  test::ScratchDir dir;
  // This umask would cut 0660 down to 0600, so the checks prove that the mode is set regardless.
  // It applies to the whole process and is put back further down.
  const mode_t saved = umask(077);
  const std::string path = dir.path() + "/PBMASTER.DAT";
  {
    FileDescriptor fd = CreateDataDirectoryFile(path, O_RDWR | O_CREAT | O_CLOEXEC, DataFileMode{});
    ASSERT_TRUE(fd);
  }
  EXPECT_EQ(ModeOf(path), 0660u);
  const std::string other = dir.path() + "/REPORT.ABC";
  EXPECT_TRUE(CreateDataDirectoryFile(other, O_WRONLY | O_CREAT | O_TRUNC,
                                      DataFileMode{0640, std::nullopt}));
  EXPECT_EQ(ModeOf(other), 0640u);
  // Opening an existing file leaves it as it is.
  chmod(path.c_str(), 0600);
  EXPECT_TRUE(CreateDataDirectoryFile(path, O_RDWR | O_CREAT, DataFileMode{}));
  EXPECT_EQ(ModeOf(path), 0600u);
  umask(saved);
  // Cleared first, so the ENOENT below must come from this call.
  errno = 0;
  EXPECT_FALSE(CreateDataDirectoryFile(dir.path() + "/none/X", O_RDWR | O_CREAT, DataFileMode{}));
  EXPECT_EQ(errno, ENOENT);
}

// The leading zero is optional. "0460" denies the owner writing, "0680" has a digit that isn't
// octal, and "10660" and "2770" go beyond the nine permission bits.
TEST(DataFileMode, ReadsOctalBitsThatLetTheOwnerReadAndWrite) {
  const struct {
    const char* text;
    std::optional<unsigned> mode;
  } cases[] = {{"0660", 0660},         {"660", 0660},       {"0640", 0640},
               {"0600", 0600},         {"0666", 0666},      {"0460", std::nullopt},
               {"0680", std::nullopt}, {"", std::nullopt},  {"10660", std::nullopt},
               {"2770", std::nullopt}, {"rw", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParseFileModeText(c.text), c.mode) << c.text;
  EXPECT_EQ(FileModeText(0640), "0640");
  EXPECT_EQ(ParseFileModeText(FileModeText(0660)), 0660u);
}

}  // namespace
}  // namespace pb
