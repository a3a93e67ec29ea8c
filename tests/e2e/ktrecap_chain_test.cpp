// The job summary of the demo company in a headless chain: KTRECAP started
// as KVOROPTS starts it, to the screen in the cost variant, then the report
// viewer, which returns to the options program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/data_file_text.h"
#include "e2e/headless_chain.h"

namespace pb {
namespace {

using Names = std::vector<std::string>;

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void BuildDemoCompany(const std::string& dir) {
  const std::filesystem::path demo = std::filesystem::path(PB_SOURCE_DIR) / "demo";
  std::vector<DataFileText> files;
  for (const auto& entry : std::filesystem::directory_iterator(demo / "data")) {
    if (entry.path().extension() == ".txt") {
      files.push_back({entry.path().stem().string(), ReadText(entry.path())});
    }
  }
  std::string why;
  ASSERT_TRUE(BuildDataDirectory(dir, ReadText(demo / "cvidx.txt"), files, why)) << why;
}

TEST(JobSummaryChain, ScreenRunOfTheCostVariantEndsInTheViewer) {
  test::HeadlessChain chain(PB_BIN_DIR, "<Esc>");
  chain.Pass("KTRECAP");
  chain.Pass("KVODISPL");
  chain.Stop("KVOROPTS");
  BuildDemoCompany(chain.dataPath());
  chain.block.billingFilesInstalled = -1;
  chain.block.profile[164] = '1';  // estimating installed
  chain.block.menuChoice = "5";
  chain.block.nextProgram = "KTRECAP";
  chain.block.suite[kSlotOptionsProgram] = "KTRECAP";
  // Client ALPN, every job, thru 12/31/26, to the screen.
  chain.block.reportOptions = "NNN      ALPN    ALPN    123126S";
  ASSERT_EQ(chain.Run("KTRECAP"), 0);

  EXPECT_EQ(chain.Handovers(), (Names{"KTRECAP", "KVODISPL", "KVOROPTS"}));
  const HandoverBlock toViewer = chain.BlockAt(1);
  EXPECT_EQ(toViewer.nextProgram, "KVOROPTS");
  EXPECT_EQ(toViewer.runMode, "2");
  EXPECT_EQ(toViewer.reportOptions, "\xFFNNN      " + std::string(16, ' ') + "123126S");
  EXPECT_EQ(toViewer.fileNumberInUse[1], 0);

  const std::string report = chain.DataFile("REPORT.ABC");
  EXPECT_EQ(report.rfind("\x12\r\n05MAR24  10:30  ", 0), 0u) << report.substr(0, 200);
  // ALPN 2601 is approved for billing: skipped.
  EXPECT_EQ(report.find("-ALPN-2601 "), std::string::npos);
  EXPECT_NE(report.find("102-ALPN-2602 JOB/COST.SUMMARY REPORT thru 12/31/26    Page   1"),
            std::string::npos)
      << report.substr(0, 400);
  EXPECT_EQ(report.find("BAYV"), std::string::npos);
  EXPECT_NE(report.find("JOB TOTALS:"), std::string::npos);
  const std::string end = "This is the last page for all jobs.\r\n\x12\f";
  ASSERT_GE(report.size(), end.size());
  EXPECT_EQ(report.substr(report.size() - end.size()), end);

  // The viewer showed the report's first page.
  bool shown = false;
  for (const std::string& row : chain.LastScreen()) {
    shown = shown || row.find("JOB/COST.SUMMARY REPORT") != std::string::npos;
  }
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace pb
