// The management reports as real programs in headless sessions: a screen run
// through the report viewer, a printer fault answered with Enter, and Esc
// during the entry log list.
#include <gtest/gtest.h>

#include "data/data_file_text.h"
#include "data/data_test_support.h"
#include "e2e/headless_chain.h"
#include "frame/print_run.h"

namespace pb {
namespace {

using Names = std::vector<std::string>;
using test::HeadlessChain;

// The demo dictionary and the files a report opens, in the chain's data
// directory, with the records given per file.
void MakeData(const HeadlessChain& chain,
              const std::vector<std::pair<std::string, std::string>>& files) {
  size_t added = 0;
  std::string why;
  const std::string& dir = chain.dataPath();
  // A failed ASSERT returns from the function it stands in, so this helper has to return void; the
  // failure is recorded, but the calling test carries on.
  ASSERT_TRUE(CreateDictionary(dir, test::DemoDictionaryText(), added, why)) << why;
  for (const char* name : {"PBMASTER", "CLIENT", "JOB", "BILLCAT", "PBCONTRL"}) {
    ASSERT_TRUE(CreateDataFile(dir, name, why)) << why;
  }
  for (const auto& [name, lines] : files) {
    // A prefix test: the log's name has a suffix, as in PBLOGABC, so it is not in the fixed list
    // above and is created only when a test supplies records for it.
    if (name.rfind("PBLOG", 0) == 0) {
      ASSERT_TRUE(CreateDataFile(dir, name, why)) << why;
    }
    ASSERT_TRUE(LoadDataFile(dir, name, lines, RecordTextForm::kNamed, added, why)) << why;
  }
}

// Two held charges on two jobs of one client, 50.00 + 75.00, which give the 125.00 the screen run
// looks for; changing an amount means changing that total.
const std::vector<std::pair<std::string, std::string>> kHeldJobs = {
    {"CLIENT", "clientCode=ACME name=\"ACME CORPORATION\"\n"},
    {"JOB",
     "clientCode=ACME jobNumber=0001 title=\"SPRING CAMPAIGN\"\n"
     "clientCode=ACME jobNumber=0002 title=\"WEBSITE REFRESH\"\n"},
    {"PBMASTER",
     "clientCode=ACME jobNumber=0001 billingCategory=300 recordType=2 serialNumber=00001 "
     "billingStatus=H expenseYear=24 expenseMonth=02 expenseDay=20 amount=50.00\n"
     "clientCode=ACME jobNumber=0002 billingCategory=300 recordType=2 serialNumber=00002 "
     "billingStatus=H expenseYear=24 expenseMonth=03 expenseDay=01 amount=75.00\n"}};

// The chain ends at whichever of the two stop programs the report reaches, and the hand-over to it
// is still recorded. Any further program the run goes through, such as the viewer, must be passed
// by the test beforehand.
int RunReport(HeadlessChain& chain, const std::string& program, const std::string& options) {
  chain.Pass(program);
  chain.Stop("CRVMENU");
  chain.Stop("KVOROPTS");
  chain.block.runMode = "2";
  chain.block.billingFilesInstalled = 1;
  chain.block.reportOptions = options;
  chain.block.nextProgram = program;
  return chain.Run(program);
}

TEST(ManagementReportChain, ScreenRunShowsTheReportInTheViewerThenTheOptions) {
  HeadlessChain chain(PB_BIN_DIR, "<Esc>");
  MakeData(chain, kHeldJobs);
  chain.Pass("KVODISPL");
  ASSERT_EQ(RunReport(chain, "KTPAUSED", "S"), 0);
  EXPECT_EQ(chain.Handovers(), (Names{"KTPAUSED", "KVODISPL", "KVOROPTS"}));
  const std::string report = chain.DataFile("REPORT.ABC");
  EXPECT_NE(report.find("  Grand Totals" + std::string(21, ' ') + "125.00"), std::string::npos)
      << report;
  EXPECT_EQ(chain.DataFile("LPT1.PRN"), "<missing>");
  // Hand-overs count from 0, so this is the block KVODISPL received; its next program is where the
  // viewer goes after Esc.
  EXPECT_EQ(chain.BlockAt(1).nextProgram, "KVOROPTS");
  EXPECT_EQ(chain.BlockAt(1).runMode, "2");
}

TEST(ManagementReportChain, PrinterFaultAnsweredWithEnterPrintsEveryLineOnce) {
  // The output of a run without a fault is the reference, so a line lost or printed twice after
  // the fault shows up as a difference.
  std::string clean;
  {
    HeadlessChain chain(PB_BIN_DIR, "");
    MakeData(chain, kHeldJobs);
    ASSERT_EQ(RunReport(chain, "KTPAUSED", "P"), 0);
    clean = chain.DataFile("LPT1.PRN");
  }
  // Write 12 is the second job's client line.
  HeadlessChain chain(PB_BIN_DIR, "<Enter>");
  MakeData(chain, kHeldJobs);
  // The error number stands before the @, the count of the failing write after it.
  chain.block.suite[kSlotPrinterTarget] = ";fault=27@12";
  ASSERT_EQ(RunReport(chain, "KTPAUSED", "P"), 0);
  EXPECT_EQ(chain.DataFile("LPT1.PRN"), clean);
  // Equality alone would also hold if both runs lacked the second job.
  EXPECT_NE(clean.find("WEBSITE REFRESH"), std::string::npos);
  EXPECT_EQ(chain.Handovers(), (Names{"KTPAUSED", "CRVMENU"}));
  EXPECT_EQ(chain.BlockAt(1).reportOptions, "");
  // One key was consumed: the fault was asked about once.
  EXPECT_EQ(chain.SessionFile("keys.pos"), "1\n");
}

TEST(ManagementReportChain, EscDuringTheEntryLogListStillTotalsAndAsksAndKeepsTheLog) {
  const std::string entry =
      " clientCode=ACME jobNumber=0001 billingCategory=300 recordType=2 billingStatus=B "
      "expenseYear=24 expenseMonth=03 expenseDay=02 description=COURIER amount=";
  // The flush of the print prompt and the poll after record 1 find nothing;
  // the poll after record 2 finds Esc. The question is then answered "N".
  HeadlessChain chain(PB_BIN_DIR, "<Idle><Idle><Poll><Esc>n<Enter>");
  MakeData(chain, {{"PBLOGABC", "entryAction=A serialNumber=00001" + entry + "50.00\n" +
                                    "entryAction=A serialNumber=00002" + entry + "75.00\n"}});
  // Taken after loading and before the run, to prove that answering N leaves the log byte for byte
  // as it was.
  const std::string before = chain.DataFile("PBLOGABC.DAT");
  ASSERT_EQ(RunReport(chain, "KTLOGLST", "P"), 0);
  const std::string printed = chain.DataFile("LPT1.PRN");
  EXPECT_NE(printed.find(kTerminatedLine + "\r\n" + std::string(77, ' ') + "*** Net Totals ***"),
            std::string::npos)
      << printed;
  // Only the first entry is totalled; with the second it would be 125.00.
  EXPECT_NE(printed.find("EXPENSES" + std::string(7, ' ') + "50.00"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("00002"), std::string::npos);
  EXPECT_NE(chain.SessionFile("screens.log").find("Has the Data Entry Verification List"),
            std::string::npos);
  EXPECT_EQ(chain.DataFile("PBLOGABC.DAT"), before);
  // After N the run goes back to the options program with its options kept, not to the menu.
  EXPECT_EQ(chain.Handovers(), (Names{"KTLOGLST", "KVOROPTS"}));
  EXPECT_EQ(chain.BlockAt(1).reportOptions, "P");
}

}  // namespace
}  // namespace pb
