// KTDONE: groups of billed time and estimates per client, job and category
// of the finished-service range, and the empty report.
#include "reports/finished_services.h"

#include <gtest/gtest.h>

#include "reports/report_fixture.h"

namespace pb {
namespace {

void LoadCompany(test::ReportFixture& f) {
  // Categories 250 and 260 fall within this range. The tests use 100 and 300 for charges that lie
  // outside it.
  f.Load("PBCONTRL", "finishedServiceCategoryLow=250 finishedServiceCategoryHigh=299\n");
  f.Load("CLIENT",
         "clientCode=ACME name=\"ACME CORPORATION\"\n"
         "clientCode=BETA name=\"BETA BAKERY\"\n");
  f.Load("JOB",
         "clientCode=ACME jobNumber=0001 title=\"SPRING CAMPAIGN\"\n"
         "clientCode=BETA jobNumber=0001 title=\"PACKAGING\"\n"
         "clientCode=BETA jobNumber=0002 title=\"LABELS\"\n");
  f.Load("BILLCAT",
         "categoryCode=250 description=\"FINISHED ART\"\n"
         "categoryCode=260 description=\"PHOTO RETOUCHING\"\n");
}

// The date and the employee are fixed, so a group can differ only in its key, status, hours and
// amount.
std::string Time(const std::string& key, const std::string& status, const std::string& hours,
                 const std::string& amount) {
  return key + " recordType=1 billingStatus=" + status + " workYear=90 workMonth=03 workDay=01 " +
         "employeeCode=101 hours=" + hours + " billingAmount=" + amount + "\n";
}
std::string Estimate(const std::string& key, const std::string& amount) {
  return key + " recordType=7 estimateAmount=" + amount + "\n";
}
// Gives the start of a record line without a line break; Time or Estimate adds the rest and ends
// the line.
std::string Key(const std::string& client, const std::string& job, const std::string& category,
                const std::string& serial) {
  return "clientCode=" + client + " jobNumber=" + job + " billingCategory=" + category +
         " serialNumber=" + serial;
}

TEST(FinishedServices, ComparesBilledTimeWithTheLastEstimateOfEachGroup) {
  test::ReportFixture f;
  LoadCompany(f);
  // The first group has 2.00 + 1.50 = 3.50 hours and 200.00 + 180.00 = 380.00 billed. It is set
  // against 450.00, the later of its two estimates, not against 500.00 or their sum. In the last
  // job, the held record parts 1.00 hour at 100.00 from 2.00 hours at 150.00, so these are not
  // added up to 3.00 hours.
  f.Load("PBMASTER", Time(Key("ACME", "0001", "250", "00001"), "B", "2.00", "200.00") +
                         Time(Key("ACME", "0001", "250", "00002"), "B", "1.50", "180.00") +
                         Estimate(Key("ACME", "0001", "250", "00003"), "500.00") +
                         Estimate(Key("ACME", "0001", "250", "00004"), "450.00") +
                         // Held time closes the group; the estimate alone makes a line.
                         Time(Key("ACME", "0001", "260", "00005"), "H", "1.00", "90.00") +
                         Estimate(Key("ACME", "0001", "260", "00006"), "300.00") +
                         // Outside the range.
                         Time(Key("ACME", "0002", "100", "00007"), "B", "5.00", "500.00") +
                         // 0.0004 hours count as 0 for the rate.
                         Time(Key("BETA", "0001", "250", "00008"), "B", "0.0004", "10.00") +
                         // Held time inside a group splits it in two lines.
                         Time(Key("BETA", "0002", "250", "00009"), "B", "1.00", "100.00") +
                         Time(Key("BETA", "0002", "250", "00010"), "H", "1.00", "100.00") +
                         Time(Key("BETA", "0002", "250", "00011"), "B", "2.00", "150.00"));
  FinishedServicesReport report;
  const FrameResult r = f.Run(report, "P");
  test::ExpectGolden("finished_services.txt", f.Printed());
  EXPECT_EQ(r.nextProgram, "CRVMENU");
  // The options are cleared when the program hands over after printing.
  EXPECT_EQ(f.t.starter->lastBlock.reportOptions, "");
}

TEST(FinishedServices, NoBilledTimeEndsWithTheEmptyLineEvenAfterAnEstimate) {
  test::ReportFixture f;
  LoadCompany(f);
  // Category 300 is just above the high end of 299, so its billed time does not count. That leaves
  // an estimate as the only record in range, and the empty line must depend on billed time alone,
  // not on whether any record was met.
  f.Load("PBMASTER", Estimate(Key("ACME", "0001", "250", "00001"), "500.00") +
                         Time(Key("ACME", "0001", "300", "00002"), "B", "1.00", "90.00"));
  FinishedServicesReport report;
  const FrameResult r = f.Run(report, "S");
  test::ExpectGolden("finished_services_empty.txt", f.ReportFile());
  EXPECT_EQ(r.nextProgram, "KVODISPL");
  EXPECT_EQ(f.t.starter->lastBlock.nextProgram, "KVOROPTS");
  // A screen run must not create the printer file at all, not even an empty one.
  EXPECT_EQ(f.Raw("LPT1.PRN"), "<missing>");
}

}  // namespace
}  // namespace pb
