// pbdata end to end: dictionary from the demo text, create, load, dump, check
// and rebuild of a charge master.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../tools/pbdata/pbdata_commands.h"
#include "data/escaped_record_text.h"

namespace pb::pbdata {
namespace {

int Pbdata(std::vector<std::string> args, std::string* out = nullptr) {
  std::ostringstream o, e;
  const int rc = RunCommand(args, o, e);
  if (out) *out = o.str();
  return rc;
}

TEST(RecordText, EscapesRoundTrip) {
  const std::string rec = std::string("#A\\B\x00\xff  ", 8);
  const std::string text = EscapeRecord(rec);
  EXPECT_EQ(text, "\\x23A\\\\B\\x00\\xFF");
  std::string back;
  ASSERT_TRUE(UnescapeRecord(text, back));
  back.resize(rec.size(), ' ');
  EXPECT_EQ(back, rec);
  EXPECT_FALSE(UnescapeRecord("bad\\x4", back));
  EXPECT_FALSE(UnescapeRecord("bad\\q00", back));
}

TEST(Pbdata, LoadsDumpsChecksAndRebuildsFromTheDemoDictionary) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("pb_pbdata_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string d = dir.string();
  ASSERT_EQ(Pbdata({"dictionary", d, std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt"}), 0);
  ASSERT_EQ(Pbdata({"create", d, "PBMASTER"}), 0);
  {
    std::ofstream in(dir / "charges.txt");
    in << "# client job cat type serial\n00020001100100002\n00010001100100001\\xFF\n";
  }
  ASSERT_EQ(Pbdata({"load", d, "PBMASTER", (dir / "charges.txt").string(), "--escaped"}), 0);
  std::string out;
  ASSERT_EQ(Pbdata({"dump", d, "PBMASTER", "0", "--escaped"}, &out), 0);
  EXPECT_EQ(out, "00010001100100001\\xFF\n00020001100100002\n");
  EXPECT_EQ(Pbdata({"check", d, "PBMASTER"}), 0);
  // A repeated unique key is refused by load.
  EXPECT_EQ(Pbdata({"load", d, "PBMASTER", (dir / "charges.txt").string(), "--escaped"}), 1);
  std::filesystem::remove(dir / "PBMASTER.IDX");
  ASSERT_EQ(Pbdata({"rebuild", d, "PBMASTER"}, &out), 0);
  EXPECT_EQ(out, "PBMASTER: 2 records indexed of 2 slots\n");
  EXPECT_EQ(Pbdata({"check", d, "PBMASTER"}), 0);
  EXPECT_EQ(Pbdata({"create", d, "NOSUCH"}), 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pb::pbdata
