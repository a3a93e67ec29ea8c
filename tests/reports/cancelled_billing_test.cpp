// KTVOIDS: cancelled charges of the period per employee and job, with cancel
// reasons, totals, the period of the control file or all periods, the empty
// list, and where it hands over.
#include "reports/cancelled_billing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "reports/report_fixture.h"

namespace pb {
namespace {

// The head starts with the bare client code, because "clientCode=" is put before it here: "ACME
// jobNumber=0001" becomes "clientCode=ACME jobNumber=0001". The line break ends the record, so
// calls can be joined with +.
std::string Charge(const std::string& head, const std::string& rest) {
  return "clientCode=" + head + " " + rest + "\n";
}

// The jobs are tied to employees by accountExecutiveCode, not by the employeeCode of a charge: the
// expense and the purchases carry no employee and still count under ANNA SMITH, who has job ACME
// 0001. Employee 103 has no job at all.
void LoadCompany(test::ReportFixture& f) {
  // This period, March 1990, is the one that appears in the program title as "03-1990". The
  // charges below are dated before, in and after it.
  f.Load("PBCONTRL", "currentMonth=03 currentYear=1990\n");
  f.Load("EMPLOYEE",
         "employeeCode=101 employeeName=\"ANNA SMITH\"\n"
         "employeeCode=102 employeeName=\"BOB JONES\"\n"
         "employeeCode=103 employeeName=\"CARL NOJOBS\"\n");
  f.Load("CLIENT",
         "clientCode=ACME name=\"ACME CORPORATION\"\n"
         "clientCode=BETA name=\"BETA BAKERY\"\n");
  f.Load("JOB",
         "clientCode=ACME jobNumber=0001 accountExecutiveCode=101 title=\"SPRING CAMPAIGN\"\n"
         "clientCode=BETA jobNumber=0001 accountExecutiveCode=102 title=\"PACKAGING\"\n");
  f.Load("BILLCAT",
         "categoryCode=100 description=DESIGN\n"
         "categoryCode=300 description=\"COURIER EXPENSE\"\n"
         "categoryCode=500 description=\"OUTSIDE PRODUCTION\"\n");
  // The cancelCode=CE of the first charge finds its reason text here.
  f.Load("PBSHAND",
         "shorthandCode=00 shorthandText=\"@ LEAD-IN\"\n"
         "shorthandCode=CE shorthandText=\"CLIENT ERROR NOT BILLED\"\n");
  f.Load("PBMASTER",
         Charge("ACME jobNumber=0001 billingCategory=100 recordType=1 serialNumber=00001",
                "billingStatus=C workYear=90 workMonth=03 workDay=05 employeeCode=101 "
                "description=\"LAYOUT SKETCHES FOR THE SPRING CATALOGUE\" hours=2.00 "
                "billingAmount=200.00 cancelCode=CE") +
             Charge("ACME jobNumber=0001 billingCategory=100 recordType=1 serialNumber=00002",
                    "billingStatus=B workYear=90 workMonth=03 workDay=06 employeeCode=101 "
                    "hours=1.00 billingAmount=100.00") +
             // Deleted, and cancelled before: position 174 holds "C".
             Charge("ACME jobNumber=0001 billingCategory=300 recordType=2 serialNumber=00003",
                    "billingStatus=D deletedStatus=C expenseYear=90 expenseMonth=03 expenseDay=02 "
                    "description=COURIER amount=50.00 expenseCode=E01") +
             // An earlier period, not posted: listed; posted: only for all periods.
             Charge("ACME jobNumber=0001 billingCategory=500 recordType=3 serialNumber=00004",
                    "billingStatus=C purchaseYear=90 purchaseMonth=02 purchaseDay=10 "
                    "description=\"STUDIO RENTAL\" amount=1000.00 markupAmount=150.00") +
             Charge("ACME jobNumber=0001 billingCategory=500 recordType=3 serialNumber=00005",
                    "billingStatus=C purchaseYear=90 purchaseMonth=01 purchaseDay=15 "
                    "description=\"POSTED PRINTING\" amount=700.00 postingState=1") +
             Charge("ACME jobNumber=0001 billingCategory=010 recordType=4 serialNumber=00006",
                    "billingStatus=C description=RETAINER amount=2500.00") +
             // A later period.
             Charge("ACME jobNumber=0001 billingCategory=100 recordType=1 serialNumber=00007",
                    "billingStatus=C workYear=90 workMonth=04 workDay=05 employeeCode=101 "
                    "hours=4.00 billingAmount=400.00") +
             Charge("BETA jobNumber=0001 billingCategory=100 recordType=1 serialNumber=00008",
                    "billingStatus=C workYear=90 workMonth=03 workDay=01 employeeCode=102 "
                    "description=\"BOX ARTWORK\" hours=1.00 billingAmount=120.00"));
}

TEST(CancelledBilling, ListsTheCancelledChargesOfEachEmployeesJobs) {
  test::ReportFixture f;
  LoadCompany(f);
  CancelledBillingReport report;
  // The second option letter chooses the output: "P" prints, while the "S" of the next test leaves
  // the list in the report file for the viewer. The first letter is the one that changes for the
  // expanded descriptions.
  const FrameResult r = f.Run(report, "NP");
  test::ExpectGolden("cancelled_billing.txt", f.Printed());
  EXPECT_EQ(f.t.starter->lastBlock.programTitle, "Print Cancelled Billing List for 03-1990");
  // Never clears its options.
  EXPECT_EQ(r.nextProgram, "CRVMENU");
  EXPECT_EQ(f.t.starter->lastBlock.reportOptions, "NP");
  EXPECT_EQ(f.t.starter->lastBlock.nextProgram, "CRVMENU");
}

TEST(CancelledBilling, DescriptionsAndReasonsExpandedThroughTheShorthand) {
  test::ReportFixture f;
  LoadCompany(f);
  CancelledBillingReport report;
  const FrameResult r = f.Run(report, "YS");
  test::ExpectGolden("cancelled_billing_descriptions.txt", f.ReportFile());
  // A screen run goes to the viewer, which returns to the caller.
  EXPECT_EQ(r.nextProgram, "KVODISPL");
  EXPECT_EQ(f.t.starter->lastBlock.nextProgram, "CRVMENU");
}

TEST(CancelledBilling, WithoutTheControlFileEveryPeriodIsListed) {
  test::ReportFixture f;
  LoadCompany(f);
  // The data part and the index part both go, so that no half of the control file is left to be
  // opened. Only this file is removed; the charges stay those of the other tests, which makes the
  // totals comparable.
  std::filesystem::remove(f.dir + "PBCONTRL.DAT");
  std::filesystem::remove(f.dir + "PBCONTRL.IDX");
  CancelledBillingReport report;
  f.Run(report, "NP");
  const std::string out = f.Printed();
  EXPECT_NE(out.find("For Items cancelled in the current period ALL PERIODS"), std::string::npos);
  // This purchase is posted and of January, so the list for March 1990 leaves it out; seeing it
  // here shows that the period test no longer applies.
  EXPECT_NE(out.find("POSTED PRINTING"), std::string::npos);
  // The total is 200.00 + 50.00 + 1000.00 + 700.00 + 400.00 = 2350.00. The later time of April is
  // now included, the markup of 150.00 on the studio rental is not added, and the billed charge of
  // 100.00 stays out.
  EXPECT_NE(out.find("Total For ANNA SMITH                     2350.00"), std::string::npos) << out;
  // A cancelled retainer is left out even when every period is listed, so its 2500.00 is not in
  // the total above either.
  EXPECT_EQ(out.find("RETAINER"), std::string::npos);
}

TEST(CancelledBilling, NoEmployeesPrintsTheEmptyLine) {
  test::ReportFixture f;
  // Nothing is loaded, neither employees nor a control file, so the report must get to its end
  // without any of its data.
  CancelledBillingReport report;
  f.Run(report, "NP");
  test::ExpectGolden("cancelled_billing_empty.txt", f.Printed());
}

}  // namespace
}  // namespace pb
