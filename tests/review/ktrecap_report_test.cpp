// Job summary reports of the small company, compared with hand-checked
// expected output: the summary and the cost variant, a report without
// records, page breaks, and where each run hands over.
#include <gtest/gtest.h>

#include "review/golden.h"
#include "review/review_fixture.h"

namespace pb {
namespace {

using test::ExpectGolden;
using test::Readable;
using test::RecapFixture;
using test::RecapOptions;

TEST(JobSummaryReport, SmallCompanyToTheScreen) {
  RecapFixture f;
  const test::RecapRun r = f.Run(RecapOptions{});
  ExpectGolden("summary_small_company.txt", Readable(r.report));
  EXPECT_EQ(r.nextProgram, "KVODISPL");
  EXPECT_EQ(r.block.nextProgram, "KVOROPTS");
}

TEST(JobSummaryReport, CostVariantFromMenuChoiceFive) {
  RecapFixture f;
  f.menuChoice = "5";
  const test::RecapRun r = f.Run(RecapOptions{});
  ExpectGolden("cost_summary_small_company.txt", Readable(r.report));
}

}  // namespace
}  // namespace pb

namespace pb {
namespace {

using test::RecapRun;

TEST(JobSummaryReport, NoSelectedJobPrintsTheEmptyReportLine) {
  RecapOptions screen;
  screen.clientFrom = "ZZZZ";
  RecapFixture f;
  test::ExpectNoRecordsReport(f, screen);
}

TEST(JobSummaryReport, JobWithoutRowsPrintsOnlyWhenAsked) {
  RecapFixture f;
  f.files["JOB"] += "clientCode=CCCC jobNumber=0001 accountExecutiveCode=101 title=EMPTY\n";
  RecapOptions o;
  o.clientFrom = "CCCC";
  EXPECT_NE(f.Run(o).report.find("THERE ARE NO RECORDS"), std::string::npos);
  o.flags = "YNN";
  const std::string report = f.Run(o).report;
  EXPECT_EQ(report.find("THERE ARE NO RECORDS"), std::string::npos);
  EXPECT_NE(report.find("Job Title 1: EMPTY"), std::string::npos);
  EXPECT_EQ(report.find("JOB TOTALS:"), std::string::npos);  // every total is 0
}

TEST(JobSummaryReport, ApprovedJobsAreSkippedUnlessIncluded) {
  RecapFixture f;
  f.files["PBOKJOBS"] = "clientCode=BETA operatorCode=ADM\n";  // the whole client
  RecapOptions o;
  EXPECT_EQ(f.Run(o).report.find("BETA-0001"), std::string::npos);
  o.flags = "NYN";
  EXPECT_NE(f.Run(o).report.find("BETA-0001"), std::string::npos);
}

TEST(JobSummaryReport, LongJobBreaksPagesBetweenBlocks) {
  RecapFixture f;
  // Many kinds of charge for ACME 0001, so that its sections need two pages.
  std::string more;
  int serial = 10;
  auto charge = [&](const std::string& category, const std::string& type, const std::string& rest) {
    more += "clientCode=ACME jobNumber=0001 billingCategory=" + category + " recordType=" + type +
            " serialNumber=000" + std::to_string(serial++) + " " + rest + "\n";
  };
  for (const char* status : {"O", "H", "C", "N"}) {
    charge("510", "3", std::string("billingStatus=") + status + " amount=10.00");
    charge("310", "2", std::string("billingStatus=") + status + " amount=5.00");
  }
  for (const char* status : {"C", "N", "S"}) {
    charge("110", "1", std::string("billingStatus=") + status + " hours=1.00 billingAmount=90.00");
  }
  charge("260", "1", "billingStatus=B hours=3.00 billingAmount=300.00");
  charge("010", "4", "amount=100.00 startYear=1990 startMonth=01 endYear=1990 endMonth=12");
  charge("900", "5", "amount=50.00 advanceBilledFlag=N");
  f.files["PBMASTER"] += more;
  RecapOptions o;
  o.output = "P";
  o.clientTo = "ACME";
  const std::vector<std::vector<std::string>> pages = test::Pages(f.Run(o).report);
  ASSERT_EQ(pages.size(), 3u);  // two pages, then nothing after the job's form feed
  EXPECT_TRUE(pages[2].empty());
  for (size_t p = 0; p < 2; ++p) {
    SCOPED_TRACE(p);
    const std::vector<std::string>& lines = pages[p];
    EXPECT_LE(lines.size(), 60u);
    EXPECT_EQ(lines.at(0), "\x12");
    EXPECT_NE(lines.at(1).find("101-ACME-0001 JOB SUMMARY REPORT thru 03/31/90"),
              std::string::npos);
    EXPECT_NE(lines.at(1).find("Page   " + std::to_string(p + 1)), std::string::npos);
  }
  // The job header only on the first page; the column heading on both.
  EXPECT_EQ(pages[0].at(4).rfind("Client:", 0), 0u);
  EXPECT_EQ(pages[1].at(4), test::kColumnHeadingText);
  // A block is never split: the second page goes on with a block's first row.
  const std::string& first = pages[1].at(6);
  EXPECT_NE(first.substr(0, 22), std::string(22, ' ')) << first;
  // The first page ends with a whole block: its underline, or the empty line
  // after it.
  const std::string& last = pages[0].back();
  EXPECT_TRUE(last.empty() || last.find("-------------------------") == 39) << last;
  std::string all;
  for (const auto& page : pages)
    for (const auto& line : page) all += line + "\n";
  test::ExpectGolden("summary_two_pages.txt", all);
}

}  // namespace
}  // namespace pb

namespace pb {
namespace {

// The printer output of the small company, both jobs, without a fault.
std::string PrintedWithoutFault() {
  RecapFixture f;
  RecapOptions o;
  o.output = "P";
  return f.Run(o).report;
}

TEST(JobSummaryRestart, PrinterFaultRestartsWithTheInterruptedJob) {
  const std::string whole = PrintedWithoutFault();
  const size_t second = whole.find("\x12\r\n07MAR90  09:00     101-BETA-0001");
  ASSERT_NE(second, std::string::npos);
  const std::string first = whole.substr(0, second);  // ACME 0001, ending in its form feed
  const std::string beta = whole.substr(second);

  // The printer runs out of paper at write 55: the fifth line of BETA 0001.
  RecapFixture f;
  f.printerTarget = ";fault=27@55";
  f.keys = {test::kEnter};
  RecapOptions o;
  o.output = "P";
  const RecapRun interrupted = f.Run(o);
  ASSERT_TRUE(interrupted.handedOver);
  EXPECT_EQ(interrupted.nextProgram, "KTRECAP");
  const std::string& options = interrupted.block.reportOptions;
  EXPECT_EQ(options.substr(9, 8), "BETA0001");
  EXPECT_EQ(options.substr(0, 9), o.Text().substr(0, 9));
  EXPECT_EQ(options.substr(17), o.Text().substr(17));

  const std::string note =
      "\r\nPrinting interrupted by printer problem.  Printing restarted with last job.\r\n\f";
  const size_t beforeFault = beta.find("Client:");  // four lines of BETA printed
  EXPECT_EQ(interrupted.report, first + beta.substr(0, beforeFault) + note);

  // The started copy prints BETA 0001 again from its first page, every line once.
  const RecapRun restarted = f.RunWithBlock(interrupted.block, false);
  EXPECT_EQ(restarted.report, interrupted.report + beta);
  // Its range now holds the job, so it no longer returns to the caller.
  EXPECT_EQ(restarted.nextProgram, "KVOROPTS");
}

TEST(JobSummaryRestart, EscAtThePrinterMessageLeavesToTheCaller) {
  RecapFixture f;
  f.printerTarget = ";fault=25@5";
  f.keys = {test::kEsc};
  RecapOptions o;
  o.output = "P";
  const RecapRun r = f.Run(o);
  EXPECT_EQ(r.nextProgram, "CRVMENU");
  EXPECT_EQ(r.block.reportOptions, "");
  EXPECT_EQ(r.block.fileNumberInUse[1], 0);
  EXPECT_EQ(r.report.find("Printing interrupted"), std::string::npos);
}

TEST(JobSummaryHandOver, WhereEachRunGoesNext) {
  const std::string handedBack = "\xFF" + std::string("NNN      ") + std::string(16, ' ');
  const struct {
    const char* what;
    std::string output, clientFrom;
    int16_t batch;
    std::string next, nextProgram, options;
  } cases[] = {
      {"printed, no ranges", "P", "    ", 0, "CRVMENU", "CRVMENU", ""},
      {"printed, a range", "P", "ACME", 0, "KVOROPTS", "KVOROPTS", handedBack + "033190P"},
      {"screen", "S", "    ", 0, "KVODISPL", "KVOROPTS", handedBack + "033190S"},
      {"batch", "S", "ACME", 1, "CRVMENU", "CRVMENU", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecapFixture f;
    f.batchMode = c.batch;
    RecapOptions o;
    o.output = c.output;
    o.clientFrom = c.clientFrom;
    const RecapRun r = f.Run(o);
    EXPECT_EQ(r.nextProgram, c.next);
    EXPECT_EQ(r.block.nextProgram, c.nextProgram);
    EXPECT_EQ(r.block.reportOptions, c.options);
    EXPECT_EQ(r.block.runMode, "2");
  }
}

TEST(JobSummaryErrors, UnknownStatusOrTypeEndsTheRunWithError244) {
  for (const char* row : {"recordType=1 billingStatus=X", "recordType=8", "recordType=2"}) {
    SCOPED_TRACE(row);
    RecapFixture f;
    f.files["PBMASTER"] += std::string("clientCode=ACME jobNumber=0001 billingCategory=999 ") +
                           row + " serialNumber=00099\n";
    f.keys = {test::kEnter};  // closes the error window
    const RecapRun r = f.Run(RecapOptions{});
    EXPECT_EQ(r.nextProgram, "CRVMENU");
    EXPECT_EQ(r.block.reportOptions, "");
  }
}

}  // namespace
}  // namespace pb
