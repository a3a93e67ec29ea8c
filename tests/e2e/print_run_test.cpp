// Print runs of a real report program (PBTESTRP) in headless sessions: the
// printer fault answered with Enter or Esc, suspension with F10, Esc during
// printing, and where each run hands over.
#include "frame/print_run.h"

#include <gtest/gtest.h>

#include "e2e/headless_chain.h"
#include "e2e/test_report.h"

namespace pb {
namespace {

using Names = std::vector<std::string>;
using test::HeadlessChain;

// The report file or printer output of a run: the heading (3 lines), the
// detail lines from..to, then the closing text.
std::string Report(int from, int to, const std::string& closing) {
  std::string s = "05MAR24  10:30" + std::string(20, ' ') + "TEST REPORT" + std::string(26, ' ') +
                  "Page    1\r\n" + "PB" + std::string(30, ' ') + "Test Agency Ltd." +
                  std::string(32, ' ') + "\r\n\r\n";
  for (int n = from; n <= to; ++n) s += test::TestReportLine(n) + "\r\n";
  return s + closing;
}
const std::string kEndOfReport = "\x12\f\r\n";

std::string Repeat(const std::string& s, int n) {
  std::string r;
  while (n-- > 0) r += s;
  return r;
}

// A report started as KVOROPTS starts it, with the caller's start recorded.
class ReportRun : public ::testing::Test {
 protected:
  void Start(const std::string& keys, const std::string& options = "P") {
    chain = std::make_unique<HeadlessChain>(PB_BIN_DIR, keys);
    chain->Pass("PBTESTRP");
    chain->Stop("CRVMENU");
    chain->Stop("KVOROPTS");
    chain->Stop("KVODISPL");
    chain->block.reportOptions = options;
    chain->block.nextProgram = "PBTESTRP";
    chain->block.suite[kSlotOptionsProgram] = "PBTESTRP";
    status = chain->Run("PBTESTRP");
  }
  std::string Printed() const { return chain->DataFile("LPT1.PRN"); }
  HandoverBlock Last() const { return chain->BlockAt(chain->Handovers().size() - 1); }
  std::string Row(int row) const { return chain->LastScreen().at(row - 1); }

  std::unique_ptr<HeadlessChain> chain;
  int status = -1;
};

TEST_F(ReportRun, PrintedRunReturnsToTheCallerWithTheOptionsCleared) {
  Start("");
  ASSERT_EQ(status, 0);
  EXPECT_EQ(Printed(), Report(1, 10, kEndOfReport));
  EXPECT_EQ(chain->Handovers(), (Names{"PBTESTRP", "CRVMENU"}));
  const HandoverBlock b = Last();
  EXPECT_EQ(b.reportOptions, "");
  EXPECT_EQ(b.runMode, "2");
  EXPECT_EQ(b.nextProgram, "CRVMENU");
  EXPECT_EQ(b.fileNumberInUse[1], 0);
}

TEST_F(ReportRun, PrinterFaultAnsweredWithEnterPrintsEveryLineOnceAndShowsThePromptAgain) {
  // Write 8 is detail line 5 (three heading lines before it).
  for (const char* fault : {"24", "25", "27"}) {
    SCOPED_TRACE(fault);
    chain.reset();
    chain = std::make_unique<HeadlessChain>(PB_BIN_DIR, "<Enter>");
    chain->Pass("PBTESTRP");
    chain->Stop("CRVMENU");
    chain->block.reportOptions = "P";
    chain->block.suite[kSlotPrinterTarget] = std::string(";fault=") + fault + "@8";
    ASSERT_EQ(chain->Run("PBTESTRP"), 0);
    EXPECT_EQ(Printed(), Report(1, 10, kEndOfReport));
    EXPECT_EQ(chain->Handovers(), (Names{"PBTESTRP", "CRVMENU"}));
    EXPECT_NE(Row(25).find(kPrintPrompt), std::string::npos) << Row(25);
    EXPECT_EQ(chain->SessionFile("keys.pos"), "1\n");
  }
}

TEST_F(ReportRun, PrinterFaultAnsweredWithEscAbandonsTheRunAndStartsTheCaller) {
  chain = std::make_unique<HeadlessChain>(PB_BIN_DIR, "a<Esc>");
  chain->Pass("PBTESTRP");
  chain->Stop("CRVMENU");
  chain->block.reportOptions = "P";
  chain->block.suite[kSlotPrinterTarget] = ";fault=27@8";
  ASSERT_EQ(chain->Run("PBTESTRP"), 0);
  EXPECT_EQ(Printed(), Report(1, 4, ""));
  EXPECT_EQ(chain->Handovers(), (Names{"PBTESTRP", "CRVMENU"}));
  const HandoverBlock b = Last();
  EXPECT_EQ(b.nextProgram, "CRVMENU");
  EXPECT_EQ(b.reportOptions, "");
  EXPECT_EQ(b.fileNumberInUse[1], 0);
  EXPECT_EQ(chain->SessionFile("sound.log"), "BEEP\n");  // "a" is neither Enter nor Esc
  // No error window: the operator's Esc is the answer.
  EXPECT_EQ(chain->SessionFile("screens.log").find("Run-time error"), std::string::npos);
}

TEST_F(ReportRun, F10SuspendsUntilF10AgainAndEscMeanwhileDoesNothing) {
  // The prompt's flush and the polls before lines 1-3 find nothing.
  Start(Repeat("<Idle>", 4) + "<Poll><F10><Esc>x<Esc><F10><Idle><Poll><Esc>");
  ASSERT_EQ(status, 0);
  // Suspended before line 4, which prints after the second F10; Esc before
  // line 5 stops the run.
  EXPECT_EQ(Printed(), Report(1, 4, "*****  PRINTING TERMINATED BY THE OPERATOR *****"));
  EXPECT_EQ(chain->Handovers(), (Names{"PBTESTRP", "KVOROPTS"}));
}

TEST_F(ReportRun, EscStopsAfterTheCurrentLineAndHandsTheOptionsBack) {
  Start(Repeat("<Idle>", 3) + "<Poll><Esc>", "P");
  ASSERT_EQ(status, 0);
  EXPECT_EQ(Printed(), Report(1, 2, kTerminatedLine));
  EXPECT_EQ(chain->Handovers(), (Names{"PBTESTRP", "KVOROPTS"}));
  const HandoverBlock b = Last();
  EXPECT_EQ(b.reportOptions, "\xFFP");
  EXPECT_EQ(b.nextProgram, "PBTESTRP");
}

TEST_F(ReportRun, ScreenRunWritesTheReportFileAndGoesToTheViewer) {
  Start("", "S");
  ASSERT_EQ(status, 0);
  EXPECT_EQ(chain->DataFile("REPORT.ABC"), Report(1, 10, kEndOfReport));
  EXPECT_EQ(Printed(), "<missing>");
  EXPECT_EQ(chain->Handovers(), (Names{"PBTESTRP", "KVODISPL"}));
  const HandoverBlock b = Last();
  EXPECT_EQ(b.nextProgram, "KVOROPTS");
  EXPECT_EQ(b.reportOptions, "S");
}

TEST_F(ReportRun, BatchRunReturnsToTheCallerWithTheOptionsCleared) {
  chain = std::make_unique<HeadlessChain>(PB_BIN_DIR, "");
  chain->Pass("PBTESTRP");
  chain->Stop("CRVMENU");
  chain->block.reportOptions = "S";
  chain->block.batchMode = 1;
  ASSERT_EQ(chain->Run("PBTESTRP"), 0);
  EXPECT_EQ(chain->Handovers(), (Names{"PBTESTRP", "CRVMENU"}));
  EXPECT_EQ(Last().reportOptions, "");
}

}  // namespace
}  // namespace pb
