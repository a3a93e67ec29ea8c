// The two review reports of the demo company in a headless chain: KTDRAFTS
// (the detail worksheet) and KTRECAP (the cost variant of the job summary),
// each started as KVOROPTS starts it, to the screen, then the report viewer,
// which returns to the options program.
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

class ReviewChain : public ::testing::Test {
 protected:
  // Runs `program` on the demo company with the report options (client ALPN,
  // thru 12/31/26, to the screen) and checks what both reports share: the
  // hand-overs to the viewer and on to KVOROPTS, the block the viewer got
  // (`handedBack`: the options it returns), a report of ALPN only with JOB
  // TOTALS and the closing lines, and `heading` on the viewer's screen.
  void RunToTheViewer(const std::string& program, const std::string& options,
                      const std::string& handedBack, const std::string& heading) {
    chain.Pass(program);
    chain.Pass("KVODISPL");
    chain.Stop("KVOROPTS");
    ASSERT_NO_FATAL_FAILURE(BuildDemoCompany(chain.dataPath()));
    chain.block.billingFilesInstalled = -1;
    chain.block.profile[164] = '1';  // estimating installed
    chain.block.nextProgram = program;
    chain.block.suite[kSlotOptionsProgram] = program;
    chain.block.reportOptions = options;
    ASSERT_EQ(chain.Run(program), 0);

    EXPECT_EQ(chain.Handovers(), (Names{program, "KVODISPL", "KVOROPTS"}));
    toViewer = chain.BlockAt(1);
    EXPECT_EQ(toViewer.nextProgram, "KVOROPTS");
    EXPECT_EQ(toViewer.runMode, "2");
    EXPECT_EQ(toViewer.reportOptions, handedBack);

    report = chain.DataFile("REPORT.ABC");
    EXPECT_EQ(report.find("BAYV"), std::string::npos);
    EXPECT_NE(report.find("JOB TOTALS:"), std::string::npos);
    const std::string end = "This is the last page for all jobs.\r\n\x12\f";
    ASSERT_GE(report.size(), end.size());
    EXPECT_EQ(report.substr(report.size() - end.size()), end);

    // The viewer showed the report's first page.
    bool shown = false;
    for (const std::string& row : chain.LastScreen()) {
      shown = shown || row.find(heading) != std::string::npos;
    }
    EXPECT_TRUE(shown);
  }

  test::HeadlessChain chain{PB_BIN_DIR, "<Esc>"};
  HandoverBlock toViewer;
  std::string report;
};

using WorksheetChain = ReviewChain;
using JobSummaryChain = ReviewChain;

TEST_F(WorksheetChain, ScreenRunOfTheDetailWorksheetEndsInTheViewer) {
  // Detail worksheet, expanded descriptions.
  ASSERT_NO_FATAL_FAILURE(RunToTheViewer("KTDRAFTS", "NNNDY      ALPN    ALPN    123126S",
                                         "\xFFNNNDY      " + std::string(16, ' ') + "123126S",
                                         "DETAIL BILLING WORKSHEET"));
  EXPECT_EQ(toViewer.programName, "KTDRAFTS");
  for (int16_t mark : toViewer.fileNumberInUse) EXPECT_EQ(mark, 0);
  EXPECT_EQ(chain.DataFile("VMEM.ABC"), "<missing>");

  EXPECT_EQ(report.rfind("\x12\r\n05MAR24  10:30     ALPN-", 0), 0u) << report.substr(0, 200);
  // ALPN 2601 is approved for billing: skipped.
  EXPECT_EQ(report.find("ALPN-2601 "), std::string::npos);
  EXPECT_NE(report.find("ALPN-2602 DETAIL BILLING WORKSHEET thru 12/31/26    Page   1"),
            std::string::npos)
      << report.substr(0, 400);
  EXPECT_NE(report.find("BILLING APPROVED BY:_________________________"), std::string::npos);
}

TEST_F(JobSummaryChain, ScreenRunOfTheCostVariantEndsInTheViewer) {
  chain.block.menuChoice = "5";
  // Every job.
  ASSERT_NO_FATAL_FAILURE(RunToTheViewer("KTRECAP", "NNN      ALPN    ALPN    123126S",
                                         "\xFFNNN      " + std::string(16, ' ') + "123126S",
                                         "JOB/COST.SUMMARY REPORT"));
  EXPECT_EQ(toViewer.fileNumberInUse[1], 0);

  EXPECT_EQ(report.rfind("\x12\r\n05MAR24  10:30  ", 0), 0u) << report.substr(0, 200);
  // ALPN 2601 is approved for billing: skipped.
  EXPECT_EQ(report.find("-ALPN-2601 "), std::string::npos);
  EXPECT_NE(report.find("102-ALPN-2602 JOB/COST.SUMMARY REPORT thru 12/31/26    Page   1"),
            std::string::npos)
      << report.substr(0, 400);
}

}  // namespace
}  // namespace pb
