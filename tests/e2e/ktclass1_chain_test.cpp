// The first step of the category conversion through the suite, headless, on
// the demo company: the menu's entry starts KTCLASS1, which warns about the
// two operators' entry logs, takes the ranges unchanged and moves every
// category but the retainer and the advance billing up by one, and hands
// over to step 2, which renumbers the categories by the map.
#include <gtest/gtest.h>

#include "e2e/demo_company.h"
#include "e2e/headless_chain.h"

namespace pb {
namespace {

using Names = std::vector<std::string>;
using test::HeadlessChain;

TEST(Ktclass1Chain, MenuEntryMapsTheDemoCategoriesAndStepTwoRenumbersThem) {
  const std::vector<std::pair<std::string, std::string>> moves = {
      {"010", "010"}, {"100", "101"}, {"110", "111"}, {"120", "121"}, {"130", "131"},
      {"140", "141"}, {"150", "151"}, {"160", "161"}, {"250", "251"}, {"260", "261"},
      {"300", "301"}, {"310", "311"}, {"320", "321"}, {"330", "331"}, {"500", "501"},
      {"510", "511"}, {"520", "521"}, {"530", "531"}, {"540", "541"}, {"900", "900"}};
  // Menu: J. Warnings: backup, reprint, the logs of ADM and JCL. The ranges
  // as they are, confirmed; each category's new number, confirmed; Enter at
  // the completion message. Step 2: F9 begins the update.
  std::string keys = "J<Enter><Enter><Enter><Enter>";
  for (const char* range : {"10", "100", "299", "250", "299", "300", "499", "500", "799", "900"}) {
    keys += std::string(range) + "<Enter>";
  }
  keys += "<Enter>";
  std::string expectedMap;
  for (const auto& [from, to] : moves) {
    keys += to + "<Enter><Enter>";
    const int n = std::stoi(from);
    const char range = n == 10    ? '1'
                       : n == 900 ? '6'
                       : n >= 500 ? '5'
                       : n >= 300 ? '4'
                       : n >= 250 ? '3'
                                  : '2';
    expectedMap += from + to + std::string(6, ' ') + range + std::string(7, ' ');
  }
  keys += "<Enter><F9>";
  HeadlessChain chain(PB_BIN_DIR, keys);
  chain.Pass("CRVMENU");
  chain.Pass("KTCLASS1");
  chain.Pass("KTCLASS2");
  chain.Stop("KTCLASS3");
  std::string why;
  ASSERT_TRUE(test::BuildDemoCompany(chain.dataPath(), test::DemoDataFiles(), why)) << why;
  chain.block.runMode.clear();
  chain.block.callerProgram.clear();
  chain.block.billingFilesInstalled = -1;
  ASSERT_EQ(chain.Run("CRVMENU"), 0);

  ASSERT_EQ(chain.Handovers(), (Names{"CRVMENU", "KTCLASS1", "KTCLASS2", "KTCLASS3"}));
  EXPECT_EQ(chain.DataFile("CAT2FROM.TMP"), expectedMap);
  EXPECT_EQ(chain.DataFile("PBCTLNEW.DAT"), chain.DataFile("PBCONTRL.DAT"));
  EXPECT_EQ(chain.DataFile("TMP.ABC"), "<missing>");
  EXPECT_EQ(chain.SessionFile("keys.pos"), "147\n");  // every key of the script was read

  const HandoverBlock toStep2 = chain.BlockAt(2);
  EXPECT_EQ(toStep2.callerProgram, "CRVMENU");
  EXPECT_EQ(toStep2.programName, "KTCLASS1");
  EXPECT_EQ(toStep2.programTitle, "Convert Billing Categories");
  for (int16_t mark : toStep2.fileNumberInUse) EXPECT_EQ(mark, 0);

  // Step 2 took the map: BILLCAT's codes are the new ones, record by record.
  const std::string categories = chain.DataFile("BILLCAT.DAT");
  ASSERT_EQ(categories.size() % 136, 0u);
  std::vector<std::string> codes;
  for (size_t at = 0; at < categories.size(); at += 136) codes.push_back(categories.substr(at, 3));
  std::vector<std::string> expected;
  for (const auto& move : moves) expected.push_back(move.second);
  for (const char* tax : {"995", "996", "997"}) expected.push_back(tax);
  EXPECT_EQ(codes, expected);
}

// The key script ends while a range rule's message waits for a key (the
// new expense range overlaps the time range): the program stops there with
// its files open. It ends by itself, not on a signal, and leaves no step 2.
TEST(Ktclass1Chain, AKeyScriptEndingAtARangeMessageEndsTheProgramCleanly) {
  std::string keys = "J<Enter><Enter><Enter><Enter>";
  for (const char* range : {"10", "100", "299", "250", "299", "200", "499", "500", "799", "900"}) {
    keys += std::string(range) + "<Enter>";
  }
  HeadlessChain chain(PB_BIN_DIR, keys);
  chain.Pass("CRVMENU");
  chain.Pass("KTCLASS1");
  chain.Stop("KTCLASS2");
  std::string why;
  ASSERT_TRUE(test::BuildDemoCompany(chain.dataPath(), test::DemoDataFiles(), why)) << why;
  chain.block.runMode.clear();
  chain.block.callerProgram.clear();
  chain.block.billingFilesInstalled = -1;
  const int status = chain.Run("CRVMENU");
  EXPECT_GE(status, 0) << "ended on a signal";
  EXPECT_NE(status, 0) << "the script's end is a failed run";
  EXPECT_EQ(chain.Handovers(), (Names{"CRVMENU", "KTCLASS1"}));
  bool shown = false;
  for (const std::string& row : chain.LastScreen()) {
    shown |= row.find("Time cat. overlap with Expense or Outside Purchase categories.") !=
             std::string::npos;
  }
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace pb
