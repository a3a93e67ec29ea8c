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

// Runs the tool's command in this process. The error text goes to a local stream and is dropped,
// so a test that needs it calls RunCommand itself. When out is given, its old content is replaced.
int Pbdata(std::vector<std::string> args, std::string* out = nullptr) {
  std::ostringstream o, e;
  const int rc = RunCommand(args, o, e);
  if (out) *out = o.str();
  return rc;
}

TEST(RecordText, EscapesRoundTrip) {
  // The length 8 is given because the literal holds a zero byte; without it the string would stop
  // after "#A\B", four bytes in.
  const std::string rec = std::string("#A\\B\x00\xff  ", 8);
  const std::string text = EscapeRecord(rec);
  // The two trailing spaces are not written. The leading # becomes \x23, since a line that starts
  // with # is a comment to load, and the backslash is doubled.
  EXPECT_EQ(text, "\\x23A\\\\B\\x00\\xFF");
  std::string back;
  ASSERT_TRUE(UnescapeRecord(text, back));
  // The text gives back six bytes; padding with spaces to eight restores what EscapeRecord left
  // out, so the comparison covers the full record.
  back.resize(rec.size(), ' ');
  EXPECT_EQ(back, rec);
  // An escape needs two hex digits after \x, and a letter other than x after the backslash is
  // refused too.
  EXPECT_FALSE(UnescapeRecord("bad\\x4", back));
  EXPECT_FALSE(UnescapeRecord("bad\\q00", back));
}

TEST(Pbdata, LoadsDumpsChecksAndRebuildsFromTheDemoDictionary) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("pb_pbdata_" + std::to_string(getpid()));
  // A process id can come round again, so a directory left by an earlier run is cleared first.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string d = dir.string();
  ASSERT_EQ(Pbdata({"dictionary", d, std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt"}), 0);
  ASSERT_EQ(Pbdata({"create", d, "PBMASTER"}), 0);
  {
    // The inner block closes the stream, so the text is on disk before load opens it. Record 0002
    // stands before 0001 on purpose: the dump below must list 0001 first, which shows key order
    // and not load order.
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
  // Only the index part goes. The data part stays, and rebuild must find both records in it again.
  std::filesystem::remove(dir / "PBMASTER.IDX");
  ASSERT_EQ(Pbdata({"rebuild", d, "PBMASTER"}, &out), 0);
  EXPECT_EQ(out, "PBMASTER: 2 records indexed of 2 slots\n");
  EXPECT_EQ(Pbdata({"check", d, "PBMASTER"}), 0);
  EXPECT_EQ(Pbdata({"create", d, "NOSUCH"}), 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pb::pbdata

namespace pb::pbdata {
namespace {

// Gives each test its own directory with the demo dictionary and an empty PBMASTER, and keeps the
// error text that Pbdata drops.
class PbdataRefusals : public ::testing::Test {
 protected:
  // The dictionary is written before PBMASTER is created, as create works from it. A failed ASSERT
  // here skips the test body, but TearDown still removes the directory.
  void SetUp() override {
    dir_ =
        std::filesystem::temp_directory_path() / ("pb_pbdata_refuse_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    d_ = dir_.string();
    ASSERT_EQ(Pbdata({"dictionary", d_, std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt"}), 0);
    ASSERT_EQ(Pbdata({"create", d_, "PBMASTER"}), 0);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Writes the load input and returns its path. The temporary stream closes at the end of its
  // statement, so the text is complete on return. Every call overwrites the same in.txt, so only
  // the latest text exists.
  std::string Text(const std::string& lines) {
    const std::string path = (dir_ / "in.txt").string();
    std::ofstream(path) << lines;
    return path;
  }
  int Run(std::vector<std::string> args, std::string& out, std::string& err) {
    std::ostringstream o, e;
    const int rc = RunCommand(args, o, e);
    out = o.str();
    err = e.str();
    return rc;
  }
  std::filesystem::path dir_;
  std::string d_;
};

TEST_F(PbdataRefusals, LoadNamesTheLineOfEveryRefusedRecordAndWritesNothing) {
  std::string out, err;
  ASSERT_EQ(Run({"load", d_, "PBMASTER", Text("00010001100100001\n"), "--escaped"}, out, err), 0);
  const auto size = std::filesystem::file_size(dir_ / "PBMASTER.DAT");
  // Line 3 repeats line 2; line 5 repeats the record already in the file;
  // line 4 cannot be read; the comment line counts as a line.
  const std::string text =
      "# header\n00020001100100002\n00020001100100002\nbad\\x4\n00010001100100001\n";
  EXPECT_EQ(Run({"load", d_, "PBMASTER", Text(text), "--escaped"}, out, err), 1);
  EXPECT_NE(err.find("line 4: bad record"), std::string::npos) << err;
  // With the unreadable line mended, the repeats are named by their lines.
  const std::string text2 = "# header\n00020001100100002\n00020001100100002\n\n00010001100100001\n";
  EXPECT_EQ(Run({"load", d_, "PBMASTER", Text(text2), "--escaped"}, out, err), 1);
  EXPECT_NE(err.find("line 3: repeats the unique key of line 2"), std::string::npos) << err;
  EXPECT_NE(err.find("line 5: repeats the unique key of record 1 in the file"), std::string::npos)
      << err;
  EXPECT_EQ(std::filesystem::file_size(dir_ / "PBMASTER.DAT"), size);
}

TEST_F(PbdataRefusals, CheckSaysWhenTheDataPartIsShorterOrTheIndexPartIsAnotherFiles) {
  std::string out, err;
  ASSERT_EQ(Run({"load", d_, "PBMASTER",
                 Text("00010001100100001\n00020001100100002\n00030001100100003\n"), "--escaped"},
                out, err),
            0);
  const auto size = std::filesystem::file_size(dir_ / "PBMASTER.DAT");
  // Cutting 10 bytes leaves two whole records and the start of the third, while the index still
  // counts three slots. Check must report both the short file and the partial record.
  std::filesystem::resize_file(dir_ / "PBMASTER.DAT", size - 10);
  EXPECT_EQ(Run({"check", d_, "PBMASTER"}, out, err), 1);
  EXPECT_NE(out.find("shorter than its index (the index had 3 record slots)"), std::string::npos)
      << out;
  EXPECT_NE(out.find("partial record of"), std::string::npos) << out;
  ASSERT_EQ(Run({"rebuild", d_, "PBMASTER"}, out, err), 0) << err;
  EXPECT_NE(out.find("partial last record"), std::string::npos) << out;
  // The cut-off tail is not left in the data part: rebuild puts a .PARTIAL file beside it, and the
  // check that follows passes.
  EXPECT_TRUE(std::filesystem::exists(dir_ / "PBMASTER.DAT.PARTIAL"));
  EXPECT_EQ(Run({"check", d_, "PBMASTER"}, out, err), 0) << out << err;

  // Another file's index part under this name.
  std::filesystem::copy_file(dir_ / "CVIDX.IDX", dir_ / "PBMASTER.IDX",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(Run({"check", d_, "PBMASTER"}, out, err), 1);
  EXPECT_NE(out.find("not the dictionary's"), std::string::npos) << out;
  ASSERT_EQ(Run({"rebuild", d_, "PBMASTER"}, out, err), 0) << err;
  EXPECT_NE(out.find("set aside"), std::string::npos) << out;
  EXPECT_EQ(Run({"dump", d_, "PBMASTER", "0", "--escaped"}, out, err), 0);
  // Two records, not three: the third was lost when the file was cut, and replacing the foreign
  // index changes nothing in the data part.
  EXPECT_EQ(out, "00010001100100001\n00020001100100002\n");
}

TEST_F(PbdataRefusals, MissingDictionaryIndexPartIsRebuiltAndSoAreOthers) {
  std::string out, err;
  ASSERT_EQ(Run({"load", d_, "PBMASTER", Text("00010001100100001\n"), "--escaped"}, out, err), 0);
  std::filesystem::remove(dir_ / "CVIDX.IDX");
  std::filesystem::remove(dir_ / "PBMASTER.IDX");
  // No rebuild command is run here. Dump itself must succeed with both index parts gone, the
  // dictionary's own and PBMASTER's.
  EXPECT_EQ(Run({"dump", d_, "PBMASTER", "0", "--escaped"}, out, err), 0) << err;
  EXPECT_EQ(out, "00010001100100001\n");
  EXPECT_EQ(Run({"check", d_}, out, err), 0) << out << err;
}

}  // namespace
}  // namespace pb::pbdata
