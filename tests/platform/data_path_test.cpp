/*
 * Checks how names become paths in the data directory: unsuitable names are refused, and
 * acceptable ones are matched against existing files without regard to case.
 */
#include "platform/files/data_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/run_time_error.h"

namespace pb {
namespace {

TEST(DataPath, RefusesNamesThatLeaveTheDirectory) {
  for (const char* bad : {"", ".", "..", "a/b", "..\\x", "A:B", "X\001"}) {
    EXPECT_FALSE(IsSafeFileName(bad)) << bad;
  }
  EXPECT_TRUE(IsSafeFileName("REPORT.ABC"));
  EXPECT_THROW(ResolveInDirectory("/tmp/", "../etc"), RunTimeError);
}

// Upper case is required; eight characters pass and nine don't.
TEST(DataPath, ProgramNames) {
  EXPECT_TRUE(IsProgramName("KTBILLS"));
  EXPECT_TRUE(IsProgramName("KVOCOPY2"));
  EXPECT_FALSE(IsProgramName("ktbills"));
  EXPECT_FALSE(IsProgramName("KTBILLSXX"));
  EXPECT_FALSE(IsProgramName("../SH"));
}

TEST(DataPath, MatchesCaseInsensitivelyAndCreatesUpperCase) {
  auto dir = std::filesystem::temp_directory_path() / "pb_data_path_test";
  // The directory has a fixed name, so leftovers of an interrupted run are cleared first.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "pbmaster.dat") << "x";
  const std::string d = dir.string() + "/";
  EXPECT_EQ(ResolveInDirectory(d, "PBMASTER.DAT"), d + "pbmaster.dat");
  // With no existing match, the name is returned in upper case.
  EXPECT_EQ(ResolveInDirectory(d, "job.dat"), d + "JOB.DAT");
  EXPECT_EQ(ResolvePath(d + "PbMaster.Dat"), d + "pbmaster.dat");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pb
