// The small company the employee time reports are tried on: two clients,
// three jobs, two employees, two categories and a handful of time charges
// (one quote, one outside the dates, one expense) in March 1990.
#pragma once

#include "reports/report_fixture.h"

namespace pb::test {

// Within 01/01/90 to 03/31/90 the reports count 11.50 hours: 5.50 for employee 101 and 6.00 for
// 102, or 3.75 for ACME 0001, 3.00 for ACME 0002 and 4.75 for BETA 0001. The tests' expected
// totals and golden files rest on these figures, so a change here means changing them too.
inline void LoadStaffCompany(ReportFixture& f) {
  f.Load("CLIENT",
         "clientCode=ACME name=\"ACME CORPORATION\"\n"
         "clientCode=BETA name=\"BETA BAKERY\"\n");
  // ACME and BETA both have a job 0001, so a report that told jobs apart by number alone would add
  // their hours together.
  f.Load("JOB",
         "clientCode=ACME jobNumber=0001 accountExecutiveCode=101 title=\"SPRING CAMPAIGN\" "
         "secondTitle=\"PRINT AND RADIO\"\n"
         "clientCode=ACME jobNumber=0002 accountExecutiveCode=102 title=\"WEBSITE REFRESH\"\n"
         "clientCode=BETA jobNumber=0001 accountExecutiveCode=102 title=\"PACKAGING\"\n");
  f.Load("EMPLOYEE",
         "employeeCode=101 employeeName=\"ANNA SMITH\"\n"
         "employeeCode=102 employeeName=\"BOB JONES\"\n");
  f.Load("BILLCAT",
         "categoryCode=100 description=DESIGN\n"
         "categoryCode=200 description=COPYWRITING\n");
  // Three records must stay out of the totals: serial 00004 is a quote, 00006 falls one day before
  // 01/01/90, and 00007 is an expense without hours. Each would show if counted: the quote would
  // raise employee 101 from 5.50 to 6.50, last year's charge would raise 102 from 6.00 to 15.00.
  // Tests that add charges number them from 00008.
  f.Load("PBMASTER",
         "clientCode=ACME jobNumber=0001 billingCategory=100 recordType=1 serialNumber=00001 "
         "billingStatus=B workYear=90 workMonth=03 workDay=01 employeeCode=101 "
         "description=\"LAYOUT SKETCHES\" hours=2.50 billingAmount=250.00\n"
         "clientCode=ACME jobNumber=0001 billingCategory=200 recordType=1 serialNumber=00002 "
         "billingStatus=B workYear=90 workMonth=03 workDay=02 employeeCode=102 "
         "description=\"HEADLINE COPY\" hours=1.25 billingAmount=100.00\n"
         "clientCode=ACME jobNumber=0002 billingCategory=100 recordType=1 serialNumber=00003 "
         "billingStatus=B workYear=90 workMonth=03 workDay=05 employeeCode=101 "
         "description=\"HOME PAGE MOCKUP\" hours=3.00 billingAmount=300.00\n"
         "clientCode=ACME jobNumber=0001 billingCategory=100 recordType=1 serialNumber=00004 "
         "quoteFlag=Q billingStatus=B workYear=90 workMonth=03 workDay=06 employeeCode=101 "
         "description=\"QUOTED TIME\" hours=1.00\n"
         "clientCode=BETA jobNumber=0001 billingCategory=100 recordType=1 serialNumber=00005 "
         "billingStatus=B workYear=90 workMonth=03 workDay=03 employeeCode=102 "
         "description=\"BOX ARTWORK\" hours=4.75 billingAmount=475.00\n"
         "clientCode=ACME jobNumber=0002 billingCategory=200 recordType=1 serialNumber=00006 "
         "billingStatus=B workYear=89 workMonth=12 workDay=31 employeeCode=102 "
         "description=\"LAST YEAR\" hours=9.00\n"
         "clientCode=ACME jobNumber=0001 billingCategory=100 recordType=2 serialNumber=00007 "
         "billingStatus=B expenseYear=90 expenseMonth=03 expenseDay=02 "
         "description=\"COURIER\" amount=12.00\n");
}

// Options: descriptions, employee from/thru, dates, client-job from/thru, output.
inline std::string StaffOptions(const std::string& descriptions, const std::string& employees,
                                const std::string& dates, const std::string& jobs,
                                const std::string& output = "P") {
  // The parts are joined by position, with no separator, padding or check, so each must come at
  // full width: 1, 6, 12, 16 and 1 characters, 36 in all. An employee bound of "102" without its
  // three blanks would shift the dates and everything after them.
  return descriptions + employees + dates + jobs + output;
}

}  // namespace pb::test

namespace pb::test {
// KTSTAFFJ's default options, to the printer.
inline const std::string kStaffDefaultsPrinted = "N      010100123199                P";
}  // namespace pb::test
