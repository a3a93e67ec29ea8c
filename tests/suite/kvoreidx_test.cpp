// The re-index stand-in: a stale index and a missing index part rebuilt from
// the data, the log, the hand-over with the run mode unchanged, a file in use
// left alone, the manual run from the menu, and a real headless chain that
// finds the suite's own BCREIDX.CTL.
#include "suite/kvoreidx.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "frame/fake_devices.h"
#include "frame/frame_runner.h"
#include "platform/isam/index_rebuild.h"
#include "platform/process/block_file.h"
#include "platform/process/session.h"
#include "suite/demo_data_test.h"
#include "suite/keyed_files.h"
#include "suite/reindex_files.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace pb {
namespace {

using test::KeyedFile;
using test::Record;
using Names = std::vector<std::string>;

// Record pads its key text with spaces to these lengths, which the charge and category records
// below are written with.
constexpr size_t kChargeLength = 185;
constexpr size_t kCategoryLength = 136;

// The fixture prepares two kinds of damage, an index that no longer fits its data and an index
// that is gone, and the tests check how a run repairs them or leaves them alone. Check looks at
// the files on disk and Log at what the run reported, so the two can be compared independently.
class KvoreidxTest : public test::DemoDataTest {
 protected:
  void SetUp() override {
    DemoDataTest::SetUp();
    HandoverBlock& b = t.block();
    b.runMode = "AUTO";
    b.nextProgram = "KTVERIFY";
    b.nextProgramFile = "KTVERIFY.ABC";
    // One line for each outcome: a stale index, a missing index, a dictionary file never created
    // here, and a name that leaves the data directory.
    test::WriteFile(dir, "KTVERIFY.ABC", "PBMASTER\r\nBILLCAT\r\nJTMASTER\r\n../PBMASTER\r\n");
    // The charge master: record 1 gets a new client behind the index and
    // record 3 takes record 2's key.
    {
      KeyedFile master(dir, "PBMASTER");
      master.Create(dir);
      for (const char* key : {"00010001100100001", "00020001100100001", "00030001100100001"}) {
        master.Add(Record(key, kChargeLength));
      }
      // After both writes the data holds clients 0009, 0002 and 0002, while the index still lists
      // 0001, 0002 and 0003. It must be done before Close and after the three Adds, which put the
      // old keys into the index.
      master.WriteBehind(1, Record("00090001100100001", kChargeLength));
      master.WriteBehind(3, Record("00020001100100001", kChargeLength));
      master.Close();
    }
    // The billing categories without their index part.
    {
      KeyedFile categories(dir, "BILLCAT");
      categories.Create(dir);
      categories.Add(Record("200B", kCategoryLength));
      categories.Add(Record("100A", kCategoryLength));
      categories.Close();
    }
    // Removed only after the file was closed, so the data part is complete and nothing but the
    // index is lacking.
    std::filesystem::remove(dir + "BILLCAT.IDX");
  }
  FrameResult Run() { return RunProgram<Kvoreidx>(); }
  // Examines the pair without opening it through KeyedFile. If the check cannot be made, the test
  // is marked failed but goes on with an unfilled report.
  CheckReport Check(const std::string& name) {
    CheckReport r;
    std::string why;
    EXPECT_TRUE(CheckIndexPart(dir + name + ".DAT", dir + name + ".IDX", r, why)) << why;
    return r;
  }
  // The marker text tells a log that was never written from one that is empty.
  std::string Log() { return ReadWholeFile(dir + "KVOREIDX.LOG").value_or("<missing>"); }
};

TEST_F(KvoreidxTest, RebuildsTheListedFilesLogsThemAndStartsTheNextProgram) {
  // Confirms that the damage is there to begin with; otherwise the checks after the run could pass
  // without any rebuild.
  ASSERT_TRUE(Check("PBMASTER").writtenBehind);
  const FrameResult result = Run();
  ASSERT_TRUE(result.handedOver);
  EXPECT_EQ(t.starter->started, Names{"KTVERIFY"});
  const HandoverBlock& b = t.starter->lastBlock;
  EXPECT_EQ(b.runMode, "AUTO");
  EXPECT_EQ(b.nextProgramFile, "KTVERIFY.ABC");
  EXPECT_EQ(b.programTitle, "TEST PROGRAM");

  for (const char* name : {"PBMASTER", "BILLCAT"}) {
    const CheckReport r = Check(name);
    EXPECT_TRUE(r.Agrees()) << name;
    EXPECT_FALSE(r.writtenBehind) << name;
    EXPECT_TRUE(r.stampMatches) << name;
  }
  KeyedFile master(dir, "PBMASTER");
  master.Open();
  // The record repeating a unique key is still indexed, so no data drops out of sight. Client 0009
  // appears in its new place and 0001 and 0003 are gone.
  EXPECT_EQ(master.InKeyOrder(4), (Names{"0002", "0002", "0009"}));
  KeyedFile categories(dir, "BILLCAT");
  categories.Open();
  EXPECT_EQ(categories.InKeyOrder(4), (Names{"100A", "200B"}));

  // Record 3 is the one reported, as record 2 holds the same key before it. The exact time can be
  // compared because the test environment supplies a fixed clock.
  EXPECT_EQ(Log(),
            "Re-index of KTVERIFY.ABC, 03-07-90 09:00\r\n"
            "PBMASTER  3 records indexed, 1 repeat a unique key\r\n"
            "          records repeating a unique key: 3\r\n"
            "BILLCAT   2 records indexed\r\n"
            "JTMASTER  no data part, skipped\r\n"
            "../PBMASTER refused: not a data file name\r\n"
            "2 indexes rebuilt, 1 not rebuilt.\r\n");
  EXPECT_EQ(t.keyboard->reads, 0);  // unattended
}

TEST_F(KvoreidxTest, LeavesAFileInUseAloneAndReturnsToTheCallerWhenNoneIsNext) {
  t.block().nextProgram.clear();
  // Stays open through the run and is released at the end of the test, so the program meets a file
  // that is really in use.
  KeyedFile user(dir, "PBMASTER");
  user.Open();
  ASSERT_TRUE(Run().handedOver);
  EXPECT_EQ(t.starter->started, Names{"CRVMENU"});
  EXPECT_EQ(t.starter->lastBlock.runMode, "AUTO");
  EXPECT_NE(Log().find("PBMASTER  in use by another program, not rebuilt\r\n"), std::string::npos)
      << Log();
  // A busy file does not end the run: the next one on the list is still rebuilt.
  EXPECT_NE(Log().find("BILLCAT   2 records indexed\r\n"), std::string::npos) << Log();
}

TEST_F(KvoreidxTest, FromTheMenuRebuildsEveryDictionaryFileAfterEnter) {
  t.block().runMode = "M";
  t.block().nextProgram = "CRVMENU";
  t.block().nextProgramFile.clear();
  // Enter starts the rebuild and the second key leaves the screen of results.
  t.keyboard->Type({test::kEnter, "x"});
  ASSERT_TRUE(Run().handedOver);
  EXPECT_EQ(t.starter->started, Names{"CRVMENU"});
  EXPECT_EQ(t.renderer->CountShowing("PBMASTER"), 2);  // the list, then the result
  // With no list named, the dictionary supplies the files. Only the two that have a data part
  // appear, and a file such as JTMASTER is not even logged as skipped.
  EXPECT_EQ(Log(),
            "Re-index of the index dictionary, 03-07-90 09:00\r\n"
            "BILLCAT   2 records indexed\r\n"
            "PBMASTER  3 records indexed, 1 repeat a unique key\r\n"
            "          records repeating a unique key: 3\r\n"
            "2 indexes rebuilt, 0 not rebuilt.\r\n");
  EXPECT_FALSE(Check("PBMASTER").writtenBehind);
}

TEST_F(KvoreidxTest, FromTheMenuEscRebuildsNothing) {
  t.block().runMode = "M";
  t.block().nextProgramFile.clear();
  t.keyboard->Type({test::kEsc});
  ASSERT_TRUE(Run().handedOver);
  EXPECT_EQ(t.starter->started, Names{"CRVMENU"});
  // Leaving by Esc writes no log at all, and both damaged indexes stay exactly as SetUp left them.
  EXPECT_EQ(Log(), "<missing>");
  EXPECT_TRUE(Check("PBMASTER").writtenBehind);
  EXPECT_FALSE(std::filesystem::exists(dir + "BILLCAT.IDX"));
}

TEST_F(KvoreidxTest, AListThatIsNowhereIsAnErrorThatReturnsToTheCaller) {
  t.block().nextProgramFile = "NOSUCH.CTL";
  // The run mode is still AUTO here, yet the error waits for a key, unlike the unattended run that
  // succeeds.
  t.keyboard->Type({"x"});  // the error window
  ASSERT_TRUE(Run().handedOver);
  EXPECT_EQ(t.starter->started, Names{"CRVMENU"});
  EXPECT_EQ(t.renderer->CountShowing("NOSUCH.CTL"), 1);
}

TEST(ReindexFiles, FindsAListInTheDataDirectoryBeforeTheSuitesOwn) {
  test::ScratchDir data, suite;
  HandoverBlock block;
  block.dataPath = data.path() + "/";
  // Only the directory part of this path is used to find the list; suite.conf itself is never
  // created.
  block.suite[kSlotSuiteConfig] = suite.path() + "/suite.conf";
  test::WriteFile(suite.path(), "BCREIDX.CTL", "JOB\r\n");
  EXPECT_EQ(FindReindexList(block, "BCREIDX.CTL"), suite.path() + "/BCREIDX.CTL");
  test::WriteFile(data.path(), "bcreidx.ctl", "PBMASTER\r\n");
  // The name is matched without regard to case: asking for BCREIDX.CTL finds bcreidx.ctl and
  // returns it as spelled on disk. The suite's own list still exists, so this also proves the
  // order of search.
  EXPECT_EQ(FindReindexList(block, "BCREIDX.CTL"), data.path() + "/bcreidx.ctl");
  // Names with a directory part and the empty name throw, even though a matching list exists in
  // both places by now.
  for (const char* bad : {"../BCREIDX.CTL", "X/BCREIDX.CTL", ""}) {
    EXPECT_THROW(FindReindexList(block, bad), RunTimeError) << bad;
  }
}

TEST(ReindexFiles, TheSuitesListNamesTheFilesTheCategoryConversionChanges) {
  // An unreadable list becomes an empty text, yields no names and fails the comparison below. The
  // order of the names counts too.
  const auto entries = ParseReindexList(
      ReadWholeFile(std::string(PB_SOURCE_DIR) + "/demo/BCREIDX.CTL").value_or(""));
  Names names;
  for (const auto& e : entries) {
    EXPECT_EQ(e.state, ReindexEntryState::kReady) << e.name;
    names.push_back(e.name);
  }
  EXPECT_EQ(names, (Names{"PBRATES", "PBMASTER", "BILLCAT", "APORDERS", "JTMASTER", "PBTRINT",
                          "THMASTER", "PBTIMADJ", "JTCTL", "JEHIST", "JEAVERGE", "JEAUDIT2",
                          "JEREV", "JEBILEST", "JEVENES", "JECONTRL", "JECLASS"}));
}

// KVOREIDX started for real, headless, on the suite's BCREIDX.CTL, handing
// over to the test program PBECHO, which writes back the block it got.
TEST_F(KvoreidxTest, HeadlessChainHandsOverWithTheRunModeUnchanged) {
  test::ScratchDir session;
  // Both files are empty: their presence makes the session headless, and the script offers no key,
  // so the run has to finish without input.
  test::WriteFile(session.path(), kHeadlessSettingsFileName, "");
  test::WriteFile(session.path(), kKeyScriptFileName, "");
  HandoverBlock& b = t.block();
  b.nextProgram = "PBECHO";
  b.nextProgramFile = "BCREIDX.CTL";
  b.suite[kSlotSessionDirectory] = session.path();
  b.suite[kSlotBinDirectory] = PB_BIN_DIR;
  b.suite[kSlotSuiteConfig] = std::string(PB_SOURCE_DIR) + "/demo/suite.conf";
  const std::string blockFile = SessionFile(session.path(), kBlockFileName);
  WriteBlockFile(blockFile, b);
  // Runs the real executable, which gets its settings only through the block file. That file must
  // therefore be written after the last change to the block, and the fake starter plays no part.
  ASSERT_EQ(test::RunProgram(std::string(PB_BIN_DIR) + "/KVOREIDX", blockFile), 0);
  const auto echoed = ReadBlockFile(session.path() + "/echo.blk");
  ASSERT_TRUE(echoed.has_value());
  EXPECT_EQ(echoed->runMode, "AUTO");
  EXPECT_EQ(echoed->nextProgram, "PBECHO");
  const std::string log = Log();
  // Only the start of the heading is compared, because the real program prints the actual date and
  // time after it.
  EXPECT_EQ(log.rfind("Re-index of BCREIDX.CTL, ", 0), 0u) << log;
  EXPECT_NE(log.find("PBRATES   no data part, skipped\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("PBMASTER  3 records indexed"), std::string::npos) << log;
  EXPECT_NE(log.find("BILLCAT   2 records indexed"), std::string::npos) << log;
  EXPECT_FALSE(Check("PBMASTER").writtenBehind);
}

}  // namespace
}  // namespace pb
