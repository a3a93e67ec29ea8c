// KTASSENT as its own process, headless, on the demo company's data: the menu
// entry's block starts the update mode, the operator marks the first job and
// completes its form, and the program hands back to the menu with the job
// record written and the approvals untouched.
#include <gtest/gtest.h>

#include <sstream>

#include "data/data_file_text.h"
#include "e2e/demo_company.h"
#include "e2e/headless_chain.h"
#include "suite/menu_entries.h"

namespace pb {
namespace {

TEST(KtassentChain, UpdateModeWritesTheJobAndReturnsToTheMenu) {
  // "+" opens ALPN-2601's form: status S, Enter through the rest; Esc leaves
  // the window, a key confirms the save.
  test::HeadlessChain chain(PB_BIN_DIR, "+S<Enter><Enter><Enter><Enter><Enter><Esc>x");
  chain.Pass("KTASSENT");
  chain.Stop("CRVMENU");
  std::string why;
  ASSERT_TRUE(test::BuildDemoCompany(
      chain.dataPath(), test::DemoDataFiles({"CLIENT", "JOB", "PBOKJOBS", "PBMASTER"}), why))
      << why;
  PrepareBlockForEntry(*FindMenuEntry('B'), chain.block);
  chain.block.billingFilesInstalled = -1;
  const std::string approvals = chain.DataFile("PBOKJOBS.DAT");
  ASSERT_EQ(chain.Run("KTASSENT"), 0);

  EXPECT_EQ(chain.Handovers(), (std::vector<std::string>{"KTASSENT", "CRVMENU"}));
  EXPECT_EQ(chain.BlockAt(1).programName, "KTASSENT");
  EXPECT_EQ(chain.BlockAt(1).programTitle, "Update Job Status and Completion Date");
  EXPECT_EQ(chain.DataFile("PBOKJOBS.DAT"), approvals);
  std::ostringstream out;
  ASSERT_TRUE(DumpDataFile(chain.dataPath(), "JOB", 0, RecordTextForm::kNamed, out, why)) << why;
  const std::string jobs = out.str();
  const std::string first = jobs.substr(0, jobs.find('\n'));
  EXPECT_NE(first.find("clientCode=ALPN jobNumber=2601"), std::string::npos);
  EXPECT_NE(first.find("jobStatus=S"), std::string::npos) << first;
  EXPECT_EQ(chain.LastScreen().at(9).substr(0, 21), "Loading next program.");
}

}  // namespace
}  // namespace pb
