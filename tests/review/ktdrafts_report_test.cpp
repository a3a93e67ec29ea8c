// Billing worksheets of the worksheet company, compared with hand-checked
// expected output.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "review/golden.h"
#include "review/worksheet_fixture.h"

namespace pb {
namespace {

using test::ExpectGolden;
using test::Readable;
using test::WorksheetFixture;
using test::WorksheetOptions;

TEST(WorksheetReport, DetailWorksheetToTheScreen) {
  WorksheetFixture f;
  const test::RecapRun r = f.Run(WorksheetOptions{});
  ExpectGolden("worksheet_detail.txt", Readable(r.report));
  EXPECT_EQ(r.nextProgram, "KVODISPL");
  EXPECT_EQ(r.block.nextProgram, "KVOROPTS");
}

}  // namespace
}  // namespace pb

namespace pb {
namespace {

using test::RecapRun;

TEST(WorksheetReport, NoSelectedJobPrintsTheEmptyReportLine) {
  WorksheetOptions screen;
  screen.clientFrom = "ZZZZ";
  WorksheetFixture f;
  test::ExpectNoRecordsReport(f, screen);
  // The quote work file is gone after the run.
  EXPECT_FALSE(std::filesystem::exists(f.dataDir + "VMEM.ABC"));
}

// The output's pages as test::Pages splits them.
std::vector<std::vector<std::string>> Pages(const std::string& output) {
  std::vector<std::vector<std::string>> pages = test::Pages(output);
  // The normal-print code that goes out with a job's last form feed ends
  // no line of its own.
  for (auto& page : pages) {
    if (page.size() > 1 && page.back() == "\x12") page.pop_back();
  }
  return pages;
}

TEST(WorksheetReport, PagesHoldSixtyLinesAndTheTrailerEndsAtTheFoot) {
  WorksheetFixture f;
  WorksheetOptions o;
  o.output = "P";
  const auto pages = Pages(f.Run(o).report);
  ASSERT_EQ(pages.size(), 6u);  // ACME 3 pages, BETA 2, nothing after the last form feed
  for (size_t p = 0; p + 1 < pages.size(); ++p) {
    SCOPED_TRACE(p);
    // The page-start line counts too; the heading's count of 5 leaves one
    // line of the 60 free.
    EXPECT_LE(pages[p].size() + 1, 60u);
    EXPECT_EQ(pages[p].at(0), "\x12");
  }
  // The trailer pages: no column headings; the approval line at the foot,
  // the page filled with empty lines above the trailer.
  for (size_t p : {2u, 4u}) {
    SCOPED_TRACE(p);
    const std::vector<std::string>& lines = pages[p];
    EXPECT_EQ(lines.back(), "BILLING APPROVED BY:_________________________");
    EXPECT_EQ(lines.size(), 59u);
    EXPECT_EQ(lines.at(4), "");
    EXPECT_EQ(lines.at(lines.size() - 15),
              "Advance Billing Amount    $   " + std::string(p == 2 ? "1,000.00" : "  500.00"));
  }
  EXPECT_NE(pages[1].at(1).find("ACME-0001 DETAIL BILLING WORKSHEET thru 03/31/90    Page   2"),
            std::string::npos);
  EXPECT_NE(pages[3].at(1).find("BETA-0001 DETAIL BILLING WORKSHEET thru 03/31/90    Page   1"),
            std::string::npos);
  EXPECT_TRUE(pages[5].empty());
}

TEST(WorksheetReport, ShortTrailerFillsThePageFromItsSixtiethLineUp) {
  // ACME 0001 with a single charge: the 6-line trailer on the first page.
  WorksheetFixture f;
  f.files["PBMASTER"] =
      "clientCode=ACME jobNumber=0001 billingCategory=110 recordType=1 serialNumber=00001 "
      "billingStatus=B workYear=90 workMonth=03 workDay=01 employeeCode=JON description=COPY "
      "hours=1.00 billingAmount=100.00\n";
  WorksheetOptions o;
  o.output = "P";
  o.clientTo = "ACME";
  const auto pages = Pages(f.Run(o).report);
  ASSERT_EQ(pages.size(), 2u);
  const std::vector<std::string>& lines = pages[0];
  ASSERT_EQ(lines.size(), 59u);
  EXPECT_EQ(lines.at(53),
            "AE  PRINT JTD TOT?  INV MSG  MARKUP JOB STAT BILL TIME BY  DATE OPEN  DATE COMP");
  EXPECT_EQ(lines.at(55),
            "101    YES           FINAL   15.00% OPEN/BIL BILL CAT. 1   01/15/90            ");
  EXPECT_EQ(lines.at(52), "");
}

TEST(WorksheetReport, SummaryFormWithExpandedDescriptions) {
  WorksheetFixture f;
  WorksheetOptions o;
  o.flags = "NNNSY";
  o.clientTo = "ACME";
  const std::string report = Readable(f.Run(o).report);
  EXPECT_NE(report.find("ACME-0001 SUMMARY BILLING WORKSHEET thru 03/31/90    Page   1"),
            std::string::npos);
  EXPECT_NE(report.find("BC# Billing Category Description  Status          Hours   Amount   "
                        "Billing      \n"),
            std::string::npos);
  // No detail lines, no continuation lines, no trailer but the advance balance.
  EXPECT_EQ(report.find("JON"), std::string::npos);
  EXPECT_EQ(report.find("Cancel code"), std::string::npos);
  EXPECT_EQ(report.find("BILLING APPROVED BY"), std::string::npos);
  EXPECT_NE(report.find("\n110 COPYWRITING                       \n"
                        "                                  Bill            10.00 *Hrs        "
                        "1000.00 *   \n"),
            std::string::npos);
  EXPECT_NE(report.find("\nAdvance Billing Balance   $    -397.10\n"), std::string::npos);
  EXPECT_NE(report.find("JOB TOTALS:      Bill            10.00 *Hrs        1397.10 *"),
            std::string::npos);
}

TEST(WorksheetReport, ExpandedDescriptionsAndCancelCodesInTheDetailForm) {
  WorksheetFixture f;
  WorksheetOptions o;
  o.flags = "NNNDY";
  o.clientTo = "ACME";
  const std::string report = Readable(f.Run(o).report);
  // "COPY FOR @BR" expands to 32 characters: two lines of the column, the
  // first of all 25.
  EXPECT_NE(report.find("   03-01-90        JON COPY FOR BROCHURE FOR THE  10.00   1000.00   "
                        "1000.00 Bill\n"
                        "                       SPRING                   \n"),
            std::string::npos);
  EXPECT_NE(report.find("HEADLINES                   1.00     90.00      0.00 Canc\n"
                        "                       Cancelled: CLIENT        \n"
                        "                       CANCELLED                \n"),
            std::string::npos);
}

TEST(WorksheetReport, BilledFinishedServicesChargeIsTaxedOnItsBillingAmount) {
  // 260 lies in the finished-services range 250-299: the charge bills 0 in
  // the billing column but is taxed on its billing amount.
  WorksheetFixture f;
  f.files["PBTAX"] = "taxCode=A taxName=\"STATE TAX\" taxRate=5.00\n";
  f.files["BILLCAT"] =
      "categoryCode=260 description=\"FINISHED ART\" taxFlags=YN" + std::string(16, 'N') + "\n";
  f.files["PBMASTER"] =
      "clientCode=ACME jobNumber=0001 billingCategory=260 recordType=1 serialNumber=00001 "
      "billingStatus=B workYear=90 workMonth=03 workDay=01 employeeCode=JON "
      "description=ARTWORK hours=1.00 billingAmount=100.00\n";
  f.files["JEBILEST"] = "";
  WorksheetOptions o;
  o.clientTo = "ACME";
  const std::string report = Readable(f.Run(o).report);
  EXPECT_NE(report.find("\n                                  Taxes                                "
                        "5.00 *   \n"),
            std::string::npos)
      << report;
}

TEST(WorksheetReport, UnknownTypeOrStatusEndsTheRunWithError244) {
  for (const char* row : {"recordType=8", "recordType=1 billingStatus=O"}) {
    SCOPED_TRACE(row);
    WorksheetFixture f;
    f.files["PBMASTER"] += std::string("clientCode=ACME jobNumber=0001 billingCategory=999 ") +
                           row + " serialNumber=00099\n";
    f.keys = {test::kEnter};  // closes the error window
    const RecapRun r = f.Run(WorksheetOptions{});
    EXPECT_EQ(r.nextProgram, "CRVMENU");
    EXPECT_FALSE(std::filesystem::exists(f.dataDir + "VMEM.ABC"));
  }
}

TEST(WorksheetRestart, PrinterFaultRestartsWithTheInterruptedJob) {
  WorksheetOptions o;
  o.output = "P";
  const std::string whole = [&] {
    WorksheetFixture f;
    return f.Run(o).report;
  }();
  const size_t second = whole.find("\x12\r\n07MAR90  09:00     BETA-0001");
  ASSERT_NE(second, std::string::npos);
  const std::string beta = whole.substr(second);

  // The printer runs out of paper inside BETA 0001.
  WorksheetFixture f;
  f.printerTarget = ";fault=27@200";
  f.keys = {test::kEnter};
  const RecapRun interrupted = f.Run(o);
  ASSERT_TRUE(interrupted.handedOver);
  EXPECT_EQ(interrupted.nextProgram, "KTDRAFTS");
  const std::string& options = interrupted.block.reportOptions;
  EXPECT_EQ(options.substr(11, 8), "BETA0001");
  EXPECT_EQ(options.substr(0, 11), o.Text().substr(0, 11));
  EXPECT_EQ(options.substr(19), o.Text().substr(19));
  EXPECT_FALSE(std::filesystem::exists(f.dataDir + "VMEM.ABC"));

  const std::string note =
      "\r\nPrinting interrupted by printer problem.  Printing restarted with last job.\r\n\f";
  ASSERT_GE(interrupted.report.size(), note.size());
  const std::string printed = interrupted.report.substr(0, interrupted.report.size() - note.size());
  EXPECT_EQ(interrupted.report.substr(printed.size()), note);
  EXPECT_EQ(whole.substr(0, printed.size()), printed);  // every line before the fault, once
  EXPECT_GT(printed.size(), second + 10);               // the fault came inside BETA 0001

  // The started copy prints BETA 0001 again from its first page, every line once.
  const RecapRun restarted = f.RunWithBlock(interrupted.block, false);
  EXPECT_EQ(restarted.report, interrupted.report + beta);
  EXPECT_EQ(restarted.nextProgram, "KVOROPTS");
}

}  // namespace
}  // namespace pb
