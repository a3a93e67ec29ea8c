// KTPAUSED: held charges per job with their aging, the grand totals, the
// empty report, and the day numbers and aging columns.
#include "reports/billing_on_hold.h"

#include <gtest/gtest.h>

#include "reports/billing_aging.h"
#include "reports/report_fixture.h"

namespace pb {
namespace {

TEST(BillingAging, DayNumbersAndColumns) {
  // A day number is 365 times the year, plus the days of the months before, plus the day. 7 March
  // gives 31 + 28 + 7 = 66 within its year, and February counts 28 days in the expected value.
  EXPECT_EQ(DayNumber(3, 7, 90), 365L * 1990 + 31 + 28 + 7);
  EXPECT_EQ(DayNumber(1, 1, 70), 365L * 2070 + 1);  // 70 is 2070, 71 is 1971
  EXPECT_EQ(DayNumber(1, 1, 71), 365L * 1971 + 1);
  EXPECT_EQ(DayNumber(13, 5, 90), 365L * 1990 + 5);  // no month outside 1-12
  EXPECT_EQ(DayNumber(0, 5, 90), 365L * 1990 + 5);
  const long today = DayNumber(3, 7, 90);
  struct Case {
    long age;
    int column;
  };
  // Both sides of each column limit are tried: 30 and 31, 60 and 61, 90 and 91. An age below zero,
  // a charge dated after today, belongs in column 1 with the newest ones.
  for (const Case c : {Case{-5, 1}, Case{0, 1}, Case{30, 1}, Case{31, 2}, Case{60, 2}, Case{61, 3},
                       Case{90, 3}, Case{91, 4}, Case{400, 4}}) {
    EXPECT_EQ(ComputeAgingBucket(today, today - c.age), c.column) << c.age;
  }
}

// Job 0002 of ACME differs from the others in billTimeBy=D, which the aging test needs for its
// case of held time that adds nothing.
void LoadCompany(test::ReportFixture& f) {
  f.Load("CLIENT", "clientCode=ACME name=\"ACME CORPORATION\"\n");
  f.Load("JOB",
         "clientCode=ACME jobNumber=0001 title=\"SPRING CAMPAIGN\" billTimeBy=B\n"
         "clientCode=ACME jobNumber=0002 title=\"WEBSITE REFRESH\" billTimeBy=D\n"
         "clientCode=BETA jobNumber=0001 title=\"PACKAGING\" billTimeBy=B\n");
}

TEST(BillingOnHold, SpreadsEachJobsHeldChargesOverTheAgingColumns) {
  test::ReportFixture f;
  LoadCompany(f);
  // Today is 7 March 1990.
  f.Load("PBMASTER",
         "clientCode=ACME jobNumber=0001 billingCategory=100 recordType=1 serialNumber=00001 "
         "billingStatus=H workYear=90 workMonth=03 workDay=05 hours=2.00 billingAmount=200.00\n"
         "clientCode=ACME jobNumber=0001 billingCategory=100 recordType=1 serialNumber=00005 "
         "billingStatus=H workYear=90 workMonth=04 workDay=06 hours=0.10 billingAmount=10.00\n"
         "clientCode=ACME jobNumber=0001 billingCategory=300 recordType=2 serialNumber=00002 "
         "billingStatus=H expenseYear=90 expenseMonth=01 expenseDay=20 amount=50.00\n"
         "clientCode=ACME jobNumber=0001 billingCategory=500 recordType=3 serialNumber=00003 "
         "billingStatus=H purchaseYear=89 purchaseMonth=12 purchaseDay=01 amount=1000.00 "
         "markupAmount=150.00\n"
         "clientCode=ACME jobNumber=0001 billingCategory=500 recordType=3 serialNumber=00004 "
         "billingStatus=B purchaseYear=89 purchaseMonth=12 purchaseDay=01 amount=999.00\n"
         // Time of a job billed by "D" is held but adds nothing.
         "clientCode=ACME jobNumber=0002 billingCategory=100 recordType=1 serialNumber=00006 "
         "billingStatus=H workYear=90 workMonth=01 workDay=01 hours=3.00 billingAmount=300.00\n"
         // A held retainer does not make a job held.
         "clientCode=BETA jobNumber=0001 billingCategory=010 recordType=4 serialNumber=00007 "
         "billingStatus=H amount=500.00\n");
  // By the day numbers, today is 66 days into 1990. The time of 5 March is 2 days old and that of
  // 6 April is -30, so both go in column 1. The expense of 20 January is 46 days old, column 2.
  // The purchase of 1 December 1989 is 365 + 66 - 335 = 96 days old, column 4.
  BillingOnHoldReport report;
  const FrameResult r = f.Run(report, "P");
  test::ExpectGolden("billing_on_hold.txt", f.Printed());
  EXPECT_EQ(r.nextProgram, "CRVMENU");
}

TEST(BillingOnHold, NoHeldChargePrintsTheEmptyLine) {
  test::ReportFixture f;
  LoadCompany(f);
  f.Load("PBMASTER",
         "clientCode=ACME jobNumber=0001 billingCategory=100 recordType=1 serialNumber=00001 "
         "billingStatus=B workYear=90 workMonth=03 workDay=05 billingAmount=200.00\n");
  // A leftover sort file is put in place before the run. The last check expects it gone, so the
  // report must clear it away even when it finds no held charge.
  test::WriteFile(f.dir, "SORTKEY.ABC", "x");
  BillingOnHoldReport report;
  f.Run(report, "P");
  test::ExpectGolden("billing_on_hold_empty.txt", f.Printed());
  EXPECT_EQ(f.Raw("SORTKEY.ABC"), "<missing>");
}

}  // namespace
}  // namespace pb
