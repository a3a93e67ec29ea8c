// The copy stand-in: the month-end list copied pair by pair into matching
// copies, the next program started with the run mode unchanged; a failed
// copy or a refused list says so and returns to the caller.
#include "suite/kvocopy2.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/copy_list.h"
#include "frame/fake_devices.h"
#include "frame/frame_runner.h"
#include "platform/isam/index_rebuild.h"
#include "platform/process/block_file.h"
#include "suite/demo_data_test.h"
#include "suite/keyed_files.h"
#include "support/scratch_dir.h"

namespace pb {
namespace {

using test::KeyedFile;
using test::Record;
using Names = std::vector<std::string>;

// Two keyed files are created and filled as sources, and each test supplies its own copy list, or
// none, before running the program. Results are judged from the directory itself: file bytes, the
// index checked against its data, and the list of names left behind.
class Kvocopy2Test : public test::DemoDataTest {
 protected:
  void SetUp() override {
    // Has to come first: it makes the directory and the dictionary in which KeyedFile::Create
    // looks up its definitions.
    DemoDataTest::SetUp();
    HandoverBlock& b = t.block();
    b.runMode = "EOMCOPY";
    b.nextProgram = "KTCLOSE";
    KeyedFile journal(dir, "PBGLJRL");
    journal.Create(dir);
    // The records go in against key order here and in the job file below. Reading a copy in key
    // order then proves that its index works, since record order would give a different result.
    journal.Add(Record("0000002  9001", 60));
    journal.Add(Record("0000001  9001", 60));
    journal.Close();
    KeyedFile jobs(dir, "JOB");
    jobs.Create(dir);
    for (const char* key : {"00020001", "00010002", "00010001"}) jobs.Add(Record(key, 292));
    jobs.Close();
  }
  FrameResult Run() { return RunProgram<Kvocopy2>(); }
  // Sorted because a directory is listed in no particular order, and without the lock files, which
  // are not part of the result being compared.
  Names Files() {
    Names names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name.find("-lock") == std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(Kvocopy2Test, CopiesEveryPairIntoAMatchingCopyAndStartsTheNextProgram) {
  // Writes KVOCOPY.ABC, the operator code serving as the extension; that is the file the program
  // reads its pairs from.
  WriteCopyList(dir, "ABC", CopyListWriter::kMonthEnd, InstalledModules{}, DataFileMode{});
  // An earlier copy of the jobs, larger than the new one, is replaced whole.
  test::WriteFile(dir, "PBEOMJOB.DAT", std::string(292 * 5, 'x'));
  ASSERT_TRUE(Run().handedOver);
  EXPECT_EQ(t.starter->started, Names{"KTCLOSE"});
  EXPECT_EQ(t.starter->lastBlock.runMode, "EOMCOPY");
  EXPECT_EQ(t.starter->lastBlock.programTitle, "TEST PROGRAM");
  EXPECT_EQ(t.keyboard->reads, 0);
  for (const auto& [source, target] :
       {std::pair{"PBGLJRL", "PBGLJRLN"}, std::pair{"JOB", "PBEOMJOB"}}) {
    // Whole files are compared, so a tail left over from the earlier copy of five record lengths
    // would show behind the three new job records. A missing copy differs from a source that
    // exists.
    EXPECT_EQ(ReadWholeFile(dir + target + ".DAT"), ReadWholeFile(dir + source + ".DAT"));
    CheckReport r;
    std::string why;
    ASSERT_TRUE(CheckIndexPart(dir + target + ".DAT", dir + target + ".IDX", r, why)) << why;
    EXPECT_TRUE(r.Agrees()) << target;
    EXPECT_TRUE(r.stampMatches) << target << ": the copied pair must open without a rebuild";
  }
  KeyedFile copy(dir, "PBEOMJOB");
  copy.Open();
  EXPECT_EQ(copy.InKeyOrder(8), (Names{"00010001", "00010002", "00020001"}));
  // Nothing but the files and their copies: no temporary file is left.
  EXPECT_EQ(Files(),
            (Names{"CVIDX.DAT", "CVIDX.IDX", "JOB.DAT", "JOB.IDX", "KVOCOPY.ABC", "PBEOMJOB.DAT",
                   "PBEOMJOB.IDX", "PBGLJRL.DAT", "PBGLJRL.IDX", "PBGLJRLN.DAT", "PBGLJRLN.IDX"}));
}

TEST_F(Kvocopy2Test, AFailedCopySaysSoAndReturnsToTheCaller) {
  // The source in the middle, ARUNAPCR.DAT, does not exist. Standing between two good pairs, it
  // shows that the copying goes on after a failure.
  test::WriteFile(dir, "KVOCOPY.ABC",
                  "\"JOB.DAT\",\"PBEOMJOB.DAT\",128\r\n"
                  "\"ARUNAPCR.DAT\",\"PBUNAPCR.DAT\",128\r\n"
                  "\"JOB.IDX\",\"PBEOMJOB.IDX\",256\r\n");
  test::WriteFile(dir, "PBUNAPCR.DAT", "earlier copy");
  t.keyboard->Type({"x"});
  ASSERT_TRUE(Run().handedOver);
  EXPECT_EQ(t.starter->started, Names{"CRVMENU"});
  EXPECT_EQ(t.starter->lastBlock.runMode, "EOMCOPY");
  // The screen the operator answers with the key.
  const std::string& last = t.renderer->shown.back();
  EXPECT_NE(last.find(kCopyFailedMessage), std::string::npos) << last;
  EXPECT_NE(last.find("ARUNAPCR.DAT to PBUNAPCR.DAT: NOT COPIED"), std::string::npos) << last;
  EXPECT_NE(last.find("JOB.IDX to PBEOMJOB.IDX: copied"), std::string::npos) << last;
  EXPECT_EQ(t.keyboard->left(), 0u);
  // The failed pair must leave its target as it was, not emptied or cut short.
  EXPECT_EQ(ReadWholeFile(dir + "PBUNAPCR.DAT"), "earlier copy");
  EXPECT_TRUE(std::filesystem::exists(dir + "PBEOMJOB.IDX"));  // the others were copied
}

TEST_F(Kvocopy2Test, RefusesAListWithANameOutsideTheDataDirectoryAndCopiesNothing) {
  // The cases are a parent directory, an absolute path, a subdirectory and a line without quotes.
  // Each follows a valid first line, so the whole list must be checked before the first copy:
  // PBEOMJOB.IDX may not appear.
  for (const std::string bad :
       {"\"../JOB.DAT\",\"PBEOMJOB.DAT\",128", "\"JOB.DAT\",\"/tmp/PBEOMJOB.DAT\",128",
        "\"JOB.DAT\",\"SUB/PBEOMJOB.DAT\",128", "JOB.DAT,PBEOMJOB.DAT"}) {
    test::WriteFile(dir, "KVOCOPY.ABC", "\"JOB.IDX\",\"PBEOMJOB.IDX\",256\r\n" + bad + "\r\n");
    // A new environment for each case starts with an empty record of started programs and shown
    // screens, so the exact counts below hold every time round.
    test::TestEnvironment fresh;
    fresh.block() = t.block();
    fresh.keyboard->Type({"x"});
    Kvocopy2 program;
    ProgramContext ctx(*fresh.env);
    ASSERT_TRUE(RunFrame(program, ctx).handedOver);
    EXPECT_EQ(fresh.starter->started, Names{"CRVMENU"}) << bad;
    EXPECT_EQ(fresh.renderer->CountShowing("is refused, line 2"), 1) << bad;
    EXPECT_FALSE(std::filesystem::exists(dir + "PBEOMJOB.IDX")) << bad;
  }
}

// SetUp writes no list, so the program finds none and shows a message that waits for the key.
TEST_F(Kvocopy2Test, WithoutAListReturnsToTheCaller) {
  t.keyboard->Type({"x"});
  ASSERT_TRUE(Run().handedOver);
  EXPECT_EQ(t.starter->started, Names{"CRVMENU"});
  EXPECT_EQ(t.renderer->CountShowing("KVOCOPY.ABC cannot be read"), 1);
}

}  // namespace
}  // namespace pb
