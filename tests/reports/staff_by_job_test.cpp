// KTSTAFFJ on a small company: the report with its job, employee, client and
// all-client totals, the empty report, the option ranges, and where the run
// hands over.
#include "reports/staff_by_job.h"

#include <gtest/gtest.h>

#include "reports/staff_data.h"

namespace pb {
namespace {

using test::StaffOptions;

TEST(StaffByJob, ListsEachEmployeesJobsAndSumsEveryJobOverAllEmployees) {
  test::ReportFixture f;
  test::LoadStaffCompany(f);
  StaffByJobReport report;
  const FrameResult r =
      f.Run(report, StaffOptions("N", "      ", "010190033190", std::string(16, ' ')));
  test::ExpectGolden("staff_by_job.txt", f.Printed());
  // Not the default options: back to the options with them kept.
  EXPECT_EQ(r.nextProgram, "KVOROPTS");
  EXPECT_EQ(f.t.starter->lastBlock.nextProgram, "KVOROPTS");
  EXPECT_EQ(f.t.starter->lastBlock.reportOptions.substr(0, 19), "N      010190033190");
  EXPECT_EQ(f.t.starter->lastBlock.runMode, "2");
}

TEST(StaffByJob, NoChargeInTheRangePrintsTheHeadingAndTheEmptyLine) {
  test::ReportFixture f;
  test::LoadStaffCompany(f);
  f.t.block().nextProgramFile = "BCREIDX.CTL";
  f.t.block().extraOptions = "X";
  StaffByJobReport report;
  // The default options select 1980-1999, before every charge but one; the
  // client ZZZZ has none.
  const FrameResult r =
      f.Run(report, StaffOptions("N", "      ", "010180123199", "ZZZZ            "));
  test::ExpectGolden("staff_by_job_empty.txt", f.Printed());
  EXPECT_EQ(r.nextProgram, "KVOROPTS");

  test::ReportFixture g;
  StaffByJobReport defaults;
  const FrameResult d = g.Run(defaults, test::kStaffDefaultsPrinted);
  EXPECT_NE(g.Printed().find("***** THERE ARE NO RECORDS TO PRINT *****"), std::string::npos);
  // The default options printed: back to the caller with the options cleared.
  EXPECT_EQ(d.nextProgram, "CRVMENU");
  EXPECT_EQ(g.t.starter->lastBlock.reportOptions, "");
  EXPECT_EQ(g.t.starter->lastBlock.extraOptions, "");
  EXPECT_EQ(g.t.starter->lastBlock.nextProgramFile, "");
}

TEST(StaffByJob, OptionRangesSelectEmployeesClientsAndJobs) {
  struct Case {
    std::string employees, jobs;
    std::vector<std::string> jobTotals;  // the "Total Job" lines' jobs
    std::string allClients;              // the closing total
  };
  const Case cases[] = {
      {"102   ", std::string(16, ' '), {"ACME-0001", "BETA-0001"}, "6.00"},
      {"101101", std::string(16, ' '), {"ACME-0001", "ACME-0002"}, "5.50"},
      // A client bound alone selects that client only (and all its jobs).
      {"      ", "ACME            ", {"ACME-0001", "ACME-0002", "ACME-0001"}, "6.75"},
      {"      ", "ACME0002ACME0002", {"ACME-0002"}, "3.00"},
      {"      ", "BETA0001BETA9999", {"BETA-0001"}, "4.75"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.employees + "/" + c.jobs);
    test::ReportFixture f;
    test::LoadStaffCompany(f);
    StaffByJobReport report;
    f.Run(report, StaffOptions("N", c.employees, "010190033190", c.jobs));
    const std::string out = f.Printed();
    std::vector<std::string> totals;
    for (size_t at = out.find("Total Job "); at != std::string::npos;
         at = out.find("Total Job ", at + 1)) {
      totals.push_back(out.substr(at + 10, 9));
    }
    EXPECT_EQ(totals, c.jobTotals);
    const size_t all = out.find("All Clients**");
    ASSERT_NE(all, std::string::npos) << out;
    const std::string line = out.substr(all, out.find('\n', all) - all);
    EXPECT_EQ(line.substr(line.find_last_of(' ') + 1), c.allClients);
  }
}

TEST(StaffByJob, HeadingTextsFollowTheBoundsAndTheDateOrder) {
  test::ReportFixture f;
  test::LoadStaffCompany(f);
  f.t.block().profile[105] = 2;  // day/month/year
  StaffByJobReport report;
  f.Run(report, StaffOptions("N", "101   ", "010190033190", "ACME            "));
  const std::string out = f.Printed();
  // The upper employee bound takes the lower one; both job bounds blank read
  // "All jobs" though a client is chosen.
  EXPECT_NE(out.find("\n01/01/90 thru 31/03/90  101 thru 101  All jobs\n"), std::string::npos)
      << out;
}

}  // namespace
}  // namespace pb

namespace pb {
namespace {

TEST(StaffByJob, JobOfZeroHoursHasNoTotalAndTheNextTotalNamesItsOwnJob) {
  test::ReportFixture f;
  test::LoadStaffCompany(f);
  f.Load("PBMASTER",
         "clientCode=BETA jobNumber=0002 billingCategory=100 recordType=1 serialNumber=00010 "
         "billingStatus=B workYear=90 workMonth=03 workDay=10 employeeCode=101 hours=2.00\n"
         "clientCode=BETA jobNumber=0002 billingCategory=100 recordType=1 serialNumber=00011 "
         "billingStatus=B workYear=90 workMonth=03 workDay=11 employeeCode=101 hours=-2.00\n"
         "clientCode=BETA jobNumber=0003 billingCategory=100 recordType=1 serialNumber=00012 "
         "billingStatus=B workYear=90 workMonth=03 workDay=12 employeeCode=101 hours=1.50\n");
  StaffByJobReport report;
  f.Run(report, test::StaffOptions("N", "101   ", "010190033190", "BETA            "));
  const std::string out = f.Printed();
  EXPECT_EQ(out.find("Total Job BETA-0002"), std::string::npos) << out;
  EXPECT_NE(out.find("Total Job BETA-0003                  1.50"), std::string::npos) << out;
  EXPECT_EQ(out.find(" BETA-0002            "), std::string::npos);  // not in the summary
}

}  // namespace
}  // namespace pb
