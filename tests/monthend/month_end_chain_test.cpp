// The whole month-end chain on the demo company, headless: KTCLOSE's first
// pass, the copy program, the second pass and the follow-up, each started
// with the block the one before handed over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/data_file_text.h"
#include "monthend/month_end_fixture.h"
#include "suite/ktclosex.h"
#include "suite/kvocopy2.h"

namespace pb {
namespace {

// Reads the file in one go; a file that cannot be opened gives "".
std::string Text(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The programs share the data directory and otherwise know of each other only through the handover
// block, so the test passes that block from one to the next.
TEST(MonthEndChainTest, ClosesTheDemoMonthAndTheFollowUpMakesTheResultsCurrent) {
  test::MonthEndFixture f;
  std::map<std::string, std::string> files;
  for (const auto& e :
       std::filesystem::directory_iterator(std::string(PB_SOURCE_DIR) + "/demo/data")) {
    // The name without its extension is the key, which is the form Build expects, as in
    // "PBMASTER".
    files[e.path().stem().string()] = Text(e.path());
  }
  f.Build(files);
  HandoverBlock& b = f.t.block();
  b.runMode = "M";
  b.receivablesInstalled = 0;
  std::vector<std::string> chain;
  // Runs one program in a new environment, as if freshly started. The block it hands over is
  // stored back in f.t.starter, where the next call picks it up, so the calls must follow the
  // order of the chain.
  auto runProgram = [&](Program& program) {
    test::TestEnvironment next;
    next.block() = f.t.starter->lastBlock;
    next.clock->now = f.t.clock->now;
    next.keyboard->Type({"x"});
    ProgramContext ctx(*next.env);
    const FrameResult r = RunFrame(program, ctx);
    // The lambda returns a value, and the ASSERT macros work only in functions returning void.
    EXPECT_TRUE(r.handedOver);
    chain.push_back(next.starter->started.empty() ? "" : next.starter->started.back());
    f.t.starter->lastBlock = next.starter->lastBlock;
    return next.renderer->shown.empty() ? std::string() : next.renderer->shown.back();
  };
  ASSERT_TRUE(f.Run().handedOver);
  chain.push_back(f.t.starter->started.back());
  Kvocopy2 copy;
  runProgram(copy);
  Ktclose close;
  runProgram(close);
  // Read before the follow-up runs, since the line count is compared with what its screen reports.
  const std::vector<std::string> report = f.Lines("PBEMXABC.RPT");
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.back(), "$$END 12-2026");
  Ktclosex followUp;
  const std::string screen = runProgram(followUp);
  EXPECT_EQ(chain, (std::vector<std::string>{"KVOCOPY2", "KTCLOSE", "KTCLOSEX", "CRVMENU"}));
  EXPECT_NE(screen.find("PBEOMMAS to PBMASTER: done"), std::string::npos) << screen;
  EXPECT_NE(screen.find("PBGLJRLN to PBGLJRL: done"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Current period is now 01-2027."), std::string::npos) << screen;
  // Seven lines do not count as exceptions: the six headings and the end mark.
  EXPECT_NE(screen.find("Exception report: " + std::to_string(report.size() - 7) + " lines"),
            std::string::npos)
      << screen;
  EXPECT_FALSE(f.Exists("PBEOMMAS.DAT"));
  EXPECT_TRUE(f.Exists("REPORT.ABC"));
  // The new master holds the carried charges with their month-end marks,
  // and the journal the new accruals and their reversals.
  const auto master = f.Records("PBMASTER");
  // Without this an empty master would pass the loop below unchecked.
  ASSERT_FALSE(master.empty());
  for (const std::string& r : master) {
    EXPECT_NE(r.find("postingState=1"), std::string::npos) << r;
  }
  std::ostringstream out;
  std::string why;
  ASSERT_TRUE(DumpDataFile(f.dir, "PBGLJRL", 0, RecordTextForm::kNamed, out, why)) << why;
  // Period 2701 in the live journal shows that the reversals came across with the take-over.
  EXPECT_NE(out.str().find("periodYear=27 periodMonth=01"), std::string::npos);
}

}  // namespace
}  // namespace pb
