// Records read and written by number in a plain file of fixed-length records.
#include "platform/files/record_number_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "platform/files/whole_file.h"
#include "support/scratch_dir.h"

namespace pb {
namespace {

TEST(RecordNumberFile, WritesAndReadsByNumberPaddingWhatTheFileDoesNotHold) {
  test::ScratchDir dir;
  const std::string path = dir.path() + "/PBNMAST.DAT";
  RecordNumberFile f;
  ASSERT_EQ(f.Open(path, 4, true, true, DataFileMode{}), 0);
  ASSERT_EQ(f.Write(2, "BB"), 0);      // padded with blanks; record 1 stays zeros
  ASSERT_EQ(f.Write(1, "AAAAXX"), 0);  // cut to the length
  EXPECT_EQ(ReadWholeFile(path), "AAAABB  ");
  std::string r;
  bool whole = false;
  EXPECT_EQ(f.Read(2, r, whole), 0);
  EXPECT_TRUE(whole);
  EXPECT_EQ(r, "BB  ");
  EXPECT_EQ(f.Read(3, r, whole), 0);  // past the end
  EXPECT_FALSE(whole);
  EXPECT_EQ(r, std::string(4, '\0'));
  int64_t size = 0;
  EXPECT_EQ(f.SizeInBytes(size), 0);
  EXPECT_EQ(size, 8);
  EXPECT_EQ(f.Read(0, r, whole), EINVAL);
  EXPECT_EQ(f.Write(0, "x"), EINVAL);
  EXPECT_EQ(f.Close(), 0);
  EXPECT_FALSE(f.IsOpen());

  // A short last record reads as far as it goes, the rest zeros.
  std::ofstream(path, std::ios::app) << "CC";
  ASSERT_EQ(f.Open(path, 4, false, false, DataFileMode{}), 0);
  EXPECT_EQ(f.Read(3, r, whole), 0);
  EXPECT_FALSE(whole);
  EXPECT_EQ(r, std::string("CC\0\0", 4));
  // Without create a missing file is not made.
  RecordNumberFile missing;
  EXPECT_EQ(missing.Open(dir.path() + "/NONE.DAT", 4, false, false, DataFileMode{}), ENOENT);
}

}  // namespace
}  // namespace pb
