// KTSTAFFD on the small company: day, employee and grand totals with the
// descriptions expanded, the empty report, the ranges, and the hand-over.
#include "reports/staff_by_date.h"

#include <gtest/gtest.h>

#include "data/records/charge_record.h"
#include "reports/staff_data.h"
#include "reports/staff_selection.h"

namespace pb {
namespace {

using test::StaffOptions;

// Client and job, lower bound then upper: a blank client leaves that side open, and jobs 0000 to
// 9999 take in every job number. Sixteen characters, the width StaffOptions needs.
const std::string kAllJobs = "    0000    9999";

// The options are not the defaults, so the run ends by handing over to KVOROPTS instead of the
// calling menu.
TEST(StaffByDate, TotalsEachDayAndEmployeeWithTheDescriptionsExpanded) {
  test::ReportFixture f;
  test::LoadStaffCompany(f);
  // The last code of the long description below is typed @aa, and @ZZ has no record here, so the
  // golden text also fixes how a lower-case code and an unknown code print.
  f.Load("PBSHAND",
         "shorthandCode=00 shorthandText=\"@ LEAD-IN\"\n"
         "shorthandCode=AA shorthandText=\"AUTHOR'S ALTERATIONS\"\n");
  // Twelve expansions of 21 characters do not fit in 10 lines of 25.
  f.Load("PBMASTER",
         "clientCode=BETA jobNumber=0001 billingCategory=200 recordType=1 serialNumber=00008 "
         "billingStatus=B workYear=90 workMonth=03 workDay=03 employeeCode=102 "
         "description=\"@AA @AA @AA @AA @AA @AA @AA @AA @AA @AA @AA @aa\" hours=0.50\n"
         "clientCode=BETA jobNumber=0001 billingCategory=200 recordType=1 serialNumber=00009 "
         "billingStatus=B workYear=90 workMonth=03 workDay=04 employeeCode=102 "
         "description=\"PROOF @ZZ CHECK\" hours=1.00\n");
  StaffByDateReport report;
  const FrameResult r = f.Run(report, StaffOptions("Y", "      ", "010190033190", kAllJobs));
  test::ExpectGolden("staff_by_date.txt", f.Printed());
  EXPECT_EQ(r.nextProgram, "KVOROPTS");
}

// Both employees of the company, 101 and 102, lie below the lower bound 200, so no charge is
// selected whatever its date.
TEST(StaffByDate, NoChargeSelectedPrintsTheFirstHeadingAndTheEmptyLine) {
  test::ReportFixture f;
  test::LoadStaffCompany(f);
  test::WriteFile(f.dir, "SORTKEY.ABC", "x");
  StaffByDateReport report;
  // The default options: 1980-1999 holds only the charge of 31 December 1989,
  // which is outside the employee range 200-.
  const FrameResult r = f.Run(report, "N200   010180123199    0000    9999P");
  test::ExpectGolden("staff_by_date_empty.txt", f.Printed());
  EXPECT_EQ(r.nextProgram, "KVOROPTS");

  // The second fixture loads no company, so its data files exist but are empty. With the default
  // options the run returns to the caller named in the block, with the options cleared, where the
  // first run went to KVOROPTS.
  test::ReportFixture g;
  test::WriteFile(g.dir, "SORTKEY.ABC", "x");
  StaffByDateReport defaults;
  EXPECT_EQ(g.Run(defaults, std::string(kStaffByDateDefaults) + "P").nextProgram, "CRVMENU");
  EXPECT_EQ(g.t.starter->lastBlock.reportOptions, "");
  // The file written before the run must be gone afterwards; Raw gives this text for a file that
  // does not exist.
  EXPECT_EQ(g.Raw("SORTKEY.ABC"), "<missing>");
}

// The expected totals leave out the quoted hour, the 9.00 hours of 31 December 1989 and the
// expense.
TEST(StaffByDate, RangesSelectEmployeesAndClientJobs) {
  struct Case {
    std::string employees, jobs;
    std::string grand;
  };
  // Worked from the company's charges: employee 102 has 1.25 + 4.75 = 6.00, employee 101 has 2.50
  // + 3.00 = 5.50, job ACME 0001 has 2.50 + 1.25 = 3.75, and BETA has its single 4.75.
  const Case cases[] = {
      {"102   ", kAllJobs, "6.00"},  // a lower bound alone: that code and higher
      {"101101", kAllJobs, "5.50"},
      {"      ", "ACME0001ACME0001", "3.75"},  // one job
      {"      ", "BETA0000    9999", "4.75"},  // a blank upper client: no upper limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.employees + "/" + c.jobs);
    test::ReportFixture f;
    test::LoadStaffCompany(f);
    StaffByDateReport report;
    f.Run(report, StaffOptions("N", c.employees, "010190033190", c.jobs));
    const std::string out = f.Printed();
    const size_t at = out.find("Grand Total");
    // Must stop the test here, because substr throws when it starts at npos.
    ASSERT_NE(at, std::string::npos) << out;
    const std::string line = out.substr(at, out.find('\n', at) - at);
    // The figure is whatever follows the last space of the line, so the three asterisks printed
    // against the grand total belong to the comparison: 6.00 is read as "6.00***".
    EXPECT_EQ(line.substr(line.find_last_of(' ') + 1), c.grand + "***");
  }
}

// These options are not the defaults, and without batch mode such a run goes back to KVOROPTS.
// With batchMode set it returns to the caller and clears the options.
TEST(StaffByDate, BatchRunClearsTheOptionsAndReturns) {
  test::ReportFixture f;
  test::LoadStaffCompany(f);
  f.t.block().batchMode = 1;
  StaffByDateReport report;
  // Output S sends the report to the report file, so the text is looked for there and not in the
  // printer output.
  const FrameResult r = f.Run(report, StaffOptions("N", "      ", "010190033190", kAllJobs, "S"));
  EXPECT_EQ(r.nextProgram, "CRVMENU");
  EXPECT_EQ(f.t.starter->lastBlock.reportOptions, "");
  EXPECT_NE(f.ReportFile().find("Grand Total"), std::string::npos);
}

}  // namespace
}  // namespace pb

namespace pb {
namespace {

// The hours 2.00 and -2.00 cancel, so employee 100 gets no total line. The total of the last day,
// 03/11/90, is still pending when the employee ends and must be printed all the same.
TEST(StaffByDate, PendingDayTotalOfAnEmployeeWithoutHoursIsPrintedNotCarriedOn) {
  test::ReportFixture f;
  test::LoadStaffCompany(f);
  f.Load("EMPLOYEE", "employeeCode=100 employeeName=\"ZERO HOURS\"\n");
  f.Load("PBMASTER",
         "clientCode=BETA jobNumber=0001 billingCategory=100 recordType=1 serialNumber=00010 "
         "billingStatus=B workYear=90 workMonth=03 workDay=10 employeeCode=100 hours=2.00\n"
         "clientCode=BETA jobNumber=0001 billingCategory=100 recordType=1 serialNumber=00011 "
         "billingStatus=B workYear=90 workMonth=03 workDay=11 employeeCode=100 hours=-2.00\n");
  StaffByDateReport report;
  f.Run(report, StaffOptions("N", "100100", "010190033190", kAllJobs));
  const std::string out = f.Printed();
  EXPECT_NE(out.find("Total For 03/10/90    2.00*"), std::string::npos) << out;
  EXPECT_NE(out.find("Total For 03/11/90   -2.00*"), std::string::npos) << out;
  EXPECT_EQ(out.find("Total  ZERO HOURS"), std::string::npos);
}

}  // namespace
}  // namespace pb

namespace pb {
namespace {

// The default dates run from 01/01/00 to 12/31/99, so with two-digit years compared as they stand,
// every year from 00 to 99 falls inside, 26 as well as 89.
TEST(StaffSelection, DefaultDatesSelectChargesOfEveryTwoDigitYear) {
  ChargeRecord charge;
  charge.Set(charge::clientCode, "ACME");
  charge.Set(charge::jobNumber, "0001");
  charge.Set(charge::recordType, "1");
  charge.Set(charge::time::employeeCode, "101");
  for (const char* year : {"00", "26", "89", "99"}) {
    charge.Set(charge::time::workYear, year);
    charge.Set(charge::time::workMonth, "06");
    charge.Set(charge::time::workDay, "15");
    // The same charge goes through both reports' option layouts, which differ in the job bounds:
    // sixteen blanks for one, blank clients with 0000 and 9999 for the other.
    for (const StaffSelection& s :
         {FromStaffByJobOptions("N      010100123199                P", 1),
          FromStaffByDateOptions("N      010100123199    0000    9999P", 1)}) {
      EXPECT_TRUE(IsTimeChargeSelected(s, charge)) << year;
    }
  }
}

}  // namespace
}  // namespace pb
