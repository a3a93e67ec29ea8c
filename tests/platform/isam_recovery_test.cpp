// Recovery of the index part: missing, copied or renamed pairs, data parts
// changed behind the index, and rebuilds that meet repeated unique keys.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "isam_test_support.h"
#include "platform/isam/index_rebuild.h"
#include "platform/run_time_error.h"

namespace pb::isam_test {
namespace {

namespace fs = std::filesystem;

class IsamRecovery : public IsamTest {
 protected:
  // Records are numbered in the order added: D is 1, B 2, E 3, A 4 and C 5. The tests below rely
  // on this when they write at byte offsets, where record n starts at (n - 1) * 12. The file is
  // closed so that its parts can be copied, removed or changed.
  void MakeSample(const std::string& name) {
    File f = MakeFile(name);
    Create(f, SmallDefinition());
    for (const char* k : {"D", "B", "E", "A", "C"})
      ASSERT_EQ(Add(f, std::string(k) + "   xx......."), 0);
    ASSERT_EQ(Do(f, kClose), 0);
  }
  // Opening is the step under test, since that is where a lost or outdated index gets rebuilt; the
  // scan then returns the first character of each key. EXPECT is used because ASSERT can't return
  // from a function with a result.
  std::vector<std::string> Order(const std::string& name) {
    File f = MakeFile(name);
    EXPECT_EQ(Do(f, kOpen), 0);
    auto out = Scan(f, 0, 1);
    Do(f, kClose);
    return out;
  }
  const std::vector<std::string> sorted_ = {"A", "B", "C", "D", "E"};
};

TEST_F(IsamRecovery, PairsCopiedOrRenamedAsPairsStillOpen) {
  MakeSample("ORIG");
  fs::copy_file(Path("ORIG.DAT"), Path("COPY.DAT"));
  fs::copy_file(Path("ORIG.IDX"), Path("COPY.IDX"));
  // The lower-case name must still lead to COPY.DAT and COPY.IDX.
  EXPECT_EQ(Order("copy"), sorted_);
  fs::rename(Path("ORIG.DAT"), Path("MOVED.DAT"));
  fs::rename(Path("ORIG.IDX"), Path("MOVED.IDX"));
  EXPECT_EQ(Order("MOVED"), sorted_);
}

TEST_F(IsamRecovery, MissingIndexPartIsRebuiltFromTheDictionaryDefinition) {
  MakeSample("LOST");
  fs::remove(Path("LOST.IDX"));
  File f = MakeFile("LOST");
  f.call.operation = kOpen;
  fm_->Call(f.call);
  EXPECT_EQ(f.call.errorCode, kFileNotFound);  // no dictionary to ask

  FileManagerSettings s = Settings();
  std::string asked;
  s.definitionSource = [&](const std::string& name, IndexDefinitionBlock& out) {
    asked = name;
    out = SmallDefinition();
    return true;
  };
  // The manager takes its settings when it is built, so a new one is needed to bring in the
  // dictionary.
  fm_ = std::make_unique<FileManager>(s);
  EXPECT_EQ(Order("LOST"), sorted_);
  EXPECT_EQ(asked, "LOST");
}

TEST_F(IsamRecovery, DataPartChangedBehindTheIndexIsDetectedAndRebuilt) {
  MakeSample("BEHIND");
  // Another program renames record 1 ("D") to "F" in place and appends "0".
  const int fd = ::open(Path("BEHIND.DAT").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(pwrite(fd, "F", 1, 0), 1);
  // Five records take 60 bytes, so this adds record 6 right after the last one.
  ASSERT_EQ(pwrite(fd, "0   xx.......", 12, 60), 12);
  ::close(fd);
  // D is gone, F sorts last, and "0" comes first because digits sort before letters.
  EXPECT_EQ(Order("BEHIND"), (std::vector<std::string>{"0", "A", "B", "C", "E", "F"}));
  CheckReport check;
  std::string why;
  ASSERT_TRUE(CheckIndexPart(Path("BEHIND.DAT"), Path("BEHIND.IDX"), check, why)) << why;
  EXPECT_TRUE(check.Agrees());
  EXPECT_TRUE(check.stampMatches);
}

TEST_F(IsamRecovery, RebuildKeepsRepeatedUniqueKeysAndLeavesDeletedRecordsOut) {
  MakeSample("REPEAT");
  const int fd = ::open(Path("REPEAT.DAT").c_str(), O_RDWR);
  ASSERT_EQ(pwrite(fd, "B   yy.......", 12, 60), 12);               // record 6 repeats B
  // A record of all zero bytes counts as deleted. With record 2 gone, record 6 is the only B left
  // and no repeat.
  ASSERT_EQ(pwrite(fd, std::string(12, '\0').data(), 12, 12), 12);  // record 2 (B) deleted
  ASSERT_EQ(pwrite(fd, "A   zz.......", 12, 72), 12);               // record 7 repeats A
  ::close(fd);
  RebuildReport report;
  std::string why;
  ASSERT_TRUE(
      BuildIndexPart(Path("REPEAT.DAT"), Path("REPEAT.IDX"), SmallDefinition(), report, why))
      << why;
  // Slots count the deleted record too, hence 7 slots but 6 records. The one repeat is record 7,
  // whose key A is already taken by record 4.
  EXPECT_EQ(report.slots, 7u);
  EXPECT_EQ(report.records, 6u);
  EXPECT_EQ(report.repeatedUnique, 1u);
  ASSERT_EQ(report.repeatedRecords.size(), 1u);
  EXPECT_EQ(report.repeatedRecords[0], 7u);
  File f = MakeFile("REPEAT");
  ASSERT_EQ(Do(f, kOpen), 0);
  // Six characters are compared to tell the two A records apart: both stay reachable, the lower
  // record number first.
  EXPECT_EQ(Scan(f, 0, 6),
            (std::vector<std::string>{"A   xx", "A   zz", "B   yy", "C   xx", "D   xx", "E   xx"}));
}

TEST_F(IsamRecovery, AnInterruptedRebuildLeavesTheOldIndexPart) {
  MakeSample("HALF");
  // A build that fails (its data part cannot be read) must not touch the pair.
  RebuildReport report;
  std::string why;
  EXPECT_FALSE(
      BuildIndexPart(Path("NOSUCH.DAT"), Path("HALF.IDX"), SmallDefinition(), report, why));
  EXPECT_EQ(Order("HALF"), sorted_);
  // The failed build may not leave its unfinished new part beside the old one.
  EXPECT_FALSE(fs::exists(Path("HALF.IDX-new")));
}

}  // namespace
}  // namespace pb::isam_test
