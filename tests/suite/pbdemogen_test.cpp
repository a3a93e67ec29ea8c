// pbdemogen: the committed demo data is what the generator writes, the raw
// data parts hold the same records as the text form, sizes are exact, and
// the data tool indexes what the generator wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "../../tools/demo/demo_generator.h"
#include "../../tools/pbdata/pbdata_commands.h"
#include "data/layout_registry.h"
#include "data/record_text.h"
#include "support/scratch_dir.h"

namespace pb::demo {
namespace {

namespace fs = std::filesystem;

// Builds an argument list as main would get it, with the program name first. The pointers in argv
// refer to the strings in args, so args must not change once the loop has run.
int Generate(std::vector<std::string> args, std::string* err = nullptr) {
  args.insert(args.begin(), "pbdemogen");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream o, e;
  const int rc = RunDemoGenerator(static_cast<int>(argv.size()), argv.data(), o, e);
  if (err) *err = e.str();
  return rc;
}

// Binary mode keeps line ends and zero bytes as they are in the file. A file that cannot be opened
// reads as an empty string, so compare the names first where a missing file matters.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A line end after the last line adds no empty entry, so the size of the result is the number of
// records in a text file.
std::vector<std::string> Lines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Directory order is unspecified; the set sorts the names. They carry no directory, so the sets of
// two directories can be compared directly.
std::set<std::string> FileNames(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

TEST(Pbdemogen, DefaultRunWritesTheCommittedDemoData) {
  test::ScratchDir dir;
  ASSERT_EQ(Generate({"--out", dir.path()}), 0);
  const fs::path committed = fs::path(PB_SOURCE_DIR) / "demo" / "data";
  // Stops on a missing or extra file, so the loop only has to compare contents and can walk either
  // set.
  ASSERT_EQ(FileNames(dir.path()), FileNames(committed));
  for (const std::string& name : FileNames(committed))
    EXPECT_EQ(ReadAll(fs::path(dir.path()) / name), ReadAll(committed / name)) << name;
}

TEST(Pbdemogen, RawDataPartsHoldTheRecordsOfTheTextForm) {
  test::ScratchDir text, raw;
  ASSERT_EQ(Generate({"--out", text.path(), "--charges", "3000"}), 0);
  // Same charge count and the same default seed as the text run, so record i of a raw file is line
  // i of its text file.
  ASSERT_EQ(Generate({"--out", raw.path(), "--charges", "3000", "--raw"}), 0);
  int deleted = 0;
  for (const std::string& name : FileNames(text.path())) {
    const std::string stem = fs::path(name).stem().string();
    const RecordLayout* layout = LayoutForFile(stem);
    ASSERT_NE(layout, nullptr) << name;
    const std::vector<std::string> lines = Lines(fs::path(text.path()) / name);
    const std::string data = ReadAll(fs::path(raw.path()) / (stem + ".DAT"));
    const std::size_t length = static_cast<std::size_t>(layout->storedLength);
    // Raw files are fixed-length records with nothing between them, record i starting at i *
    // length. This must hold before the loop, since substr throws when its start lies past the end
    // of the data.
    ASSERT_EQ(data.size(), lines.size() * length) << name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string record = data.substr(i * length, length);
      // A deleted record keeps its place in both forms: a marker line in the text, a record of
      // zero bytes in the raw file. Leaving it out of one would shift the records after it.
      if (lines[i] == kDeletedLine) {
        EXPECT_EQ(record, std::string(length, '\0')) << name << " " << i + 1;
        ++deleted;
      } else {
        EXPECT_EQ(record, ParseRecord(*layout, lines[i]).bytes()) << name << " " << i + 1;
      }
    }
  }
  // Makes sure the data had deleted records, as otherwise that branch would pass without being
  // tried.
  EXPECT_GT(deleted, 0);
}

TEST(Pbdemogen, ChargeCountIsExactAtEverySize) {
  // Covers none, one, the default of 2000, and counts that are not round numbers. The client count
  // uses integer division, so a remainder of up to three jobs adds no client.
  for (long charges : {0L, 1L, 37L, 2000L, 12345L}) {
    test::ScratchDir dir;
    ASSERT_EQ(Generate({"--out", dir.path(), "--charges", std::to_string(charges)}), 0);
    EXPECT_EQ(Lines(fs::path(dir.path()) / "PBMASTER.txt").size(),
              static_cast<std::size_t>(charges));
    EXPECT_EQ(Lines(fs::path(dir.path()) / "JOB.txt").size(),
              static_cast<std::size_t>(JobsForCharges(charges)));
    EXPECT_EQ(Lines(fs::path(dir.path()) / "CLIENT.txt").size(),
              static_cast<std::size_t>(JobsForCharges(charges) / 4));
  }
}

TEST(Pbdemogen, AnotherSeedChangesTheChargesButNotTheAgency) {
  test::ScratchDir a, b;
  ASSERT_EQ(Generate({"--out", a.path()}), 0);
  ASSERT_EQ(Generate({"--out", b.path(), "--seed", "7"}), 0);
  EXPECT_EQ(ReadAll(fs::path(a.path()) / "CLIENT.txt"), ReadAll(fs::path(b.path()) / "CLIENT.txt"));
  EXPECT_NE(ReadAll(fs::path(a.path()) / "PBMASTER.txt"),
            ReadAll(fs::path(b.path()) / "PBMASTER.txt"));
  // The seed alters what the charges hold, not how many there are.
  EXPECT_EQ(Lines(fs::path(b.path()) / "PBMASTER.txt").size(), 2000u);
}

// A larger agency (generated client codes) written raw, then indexed by the
// data tool from the demo dictionary: every unique key holds.
TEST(Pbdemogen, DataToolIndexesTheRawDataParts) {
  test::ScratchDir dir;
  ASSERT_EQ(Generate({"--out", dir.path(), "--charges", "20000", "--raw"}), 0);
  std::ostringstream out, err;
  // Must come before the loop: rebuild and check look the files up in this dictionary.
  ASSERT_EQ(
      pbdata::RunCommand({"dictionary", dir.path(), std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt"},
                         out, err),
      0)
      << err.str();
  // The names are collected once, before the first pass, so index parts that rebuild adds to the
  // directory are not visited.
  for (const std::string& name : FileNames(dir.path())) {
    const std::string file = fs::path(name).stem().string();
    // CVIDX is the dictionary written above, not a data part of the generator.
    if (fs::path(name).extension() != ".DAT" || file == "CVIDX") continue;
    std::ostringstream o, e;
    ASSERT_EQ(pbdata::RunCommand({"rebuild", dir.path(), file}, o, e), 0)
        << file << ": " << e.str();
    // Read before check appends to the same stream, so the search sees only what rebuild said. The
    // text is searched as well as the status.
    EXPECT_EQ(o.str().find("repeat a unique key"), std::string::npos) << o.str();
    EXPECT_EQ(pbdata::RunCommand({"check", dir.path(), file}, o, e), 0) << file << ": " << o.str();
  }
}

TEST(Pbdemogen, RefusesBadCommandLines) {
  test::ScratchDir dir;
  // In order: no arguments, an option without its value, a count that is no number, a negative
  // count, one above the limit, and an unknown option. Each must give status 2 and the usage text.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--out"},
      {"--out", dir.path(), "--charges", "many"},
      {"--out", dir.path(), "--charges", "-5"},
      {"--out", dir.path(), "--charges", "99999999"},
      {"--out", dir.path(), "--size"},
  };
  for (const auto& args : bad) {
    std::string err;
    EXPECT_EQ(Generate(args, &err), 2);
    EXPECT_NE(err.find("usage: pbdemogen"), std::string::npos);
  }
}

}  // namespace
}  // namespace pb::demo
