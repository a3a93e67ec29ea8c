// KTCLOSE on a small company: the accrual rules of each kind of charge, the
// reversal of earlier accruals, the closing and deleting of jobs, the two
// passes and the abandoned run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "monthend/month_end_fixture.h"
#include "support/scratch_dir.h"

namespace pb {
namespace {

using test::JobText;
using test::MonthEndFixture;
using Names = std::vector<std::string>;

// The value of `field` in the journal or interface line of the account and
// period; "" when there is no such line.
std::string LineField(const std::vector<std::string>& records, const std::string& account,
                      const std::string& period, const std::string& field) {
  // The period is given as YYMM, so "2612" becomes periodYear=26 periodMonth=12. The blank at the
  // end closes the month value. Client and job are not part of the key, so where several jobs
  // share an account and period the first record in the list answers.
  const std::string key = "ledgerAccount=" + account + " periodYear=" + period.substr(0, 2) +
                          " periodMonth=" + period.substr(2, 2) + " ";
  for (const std::string& r : records) {
    // With start position 0, rfind can match only at the beginning of the record, which makes this
    // a "starts with" test.
    if (r.rfind(key, 0) != 0) continue;
    const size_t at = r.find(field + "=");
    // A line that exists but lacks the field gives "?" instead of "". A misspelt field name
    // therefore fails a check that expects no line, rather than passing it by accident.
    if (at == std::string::npos) return "?";
    size_t from = at + field.size() + 1;
    // Quoted values are padded on the left: "       10.00" comes back as 10.00. A value of blanks
    // only becomes "", because erase then runs to the end of the string.
    if (r[from] == '"') {
      const size_t end = r.find('"', from + 1);
      std::string v = r.substr(from + 1, end - from - 1);
      v.erase(0, v.find_first_not_of(' '));
      return v;
    }
    // For the last field of a record find returns npos. The resulting length is far too large, and
    // substr cuts it at the end of the string.
    return r.substr(from, r.find(' ', from) - from);
  }
  return "";
}

// Counts lines, not occurrences: a line that holds the text twice adds one.
int Contains(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(text) != std::string::npos;
  }));
}

// Ends in a blank, since callers append the next field directly.
const std::string kHead = "clientCode=ALPN jobNumber=0001 serialNumber=00001 ";

// One billed time charge of December 2026 in category 140.
std::string BilledTimeCharge(const std::string& amount) {
  // The record ends its own line here, so the result can serve as a whole PBMASTER text or be
  // joined with further records.
  return kHead + "billingCategory=140 recordType=1 billingStatus=B workYear=26 workMonth=12 " +
         "billingAmount=" + amount + "\n";
}

// Each case gets a fixture of its own with one job and one charge, so whatever stands in the
// journal, the next master or the time history comes from that charge. The account fields of a
// case select which checks are made; the carried and time history flags are checked for every
// case.
TEST(KtcloseRunTest, AccruesCarriesAndFeedsTimeHistoryByKindAndStatus) {
  // Cases are filled in by position, and the members with defaults may be left off at the end. To
  // set a late member the ones before it must be written out: the speculative job gives three ""
  // values to reach jobStatus 'S'.
  struct Case {
    const char* name;
    std::string charge;   // after client, job and serial
    std::string account;  // "" = no accrual expected on any account
    std::string accrued;  // on account, period 2612
    bool carried;
    bool timeHistory;
    std::string offsetAccount = "";
    std::string offsetAccrued = "";
    std::string noLineAccount = "";  // an account that must get no line
    char jobStatus = 'B';
    std::string control = "";  // PBCONTRL instead of the standard one
  };
  // The case adds the status and the work month. The amount of 250.00 in category 140 is expected
  // in full on 4100140, with -250.00 on the offset account 1350140.
  const std::string time =
      "billingCategory=140 recordType=1 employeeCode=108 hours=2.00 "
      "costAmount=60.00 billingAmount=250.00 ";
  const std::string expense = "billingCategory=300 recordType=2 periodYear=26 periodMonth=12 ";
  // The amount and the markup go to separate accounts: 100.00 in full to 4500500, and half of the
  // 15.00 markup, 7.50, to 4510500. The charge is dated 2611 but is still accrued in 2612, as the
  // current period takes in unbilled charges of earlier months.
  const std::string purchase =
      "billingCategory=500 recordType=3 periodYear=26 periodMonth=11 "
      "amount=100.00 markupAmount=15.00 ";
  // The rows come in pairs around a limit. Categories 100 and 299 accrue as time while 300 does
  // not. An expense of 0.008 at 50 % is 0.004, rounds to nothing and gets no line, while 0.012
  // gives 0.006 and is posted as 0.01. A deleted time charge is dropped when its accrual is of
  // 2611, yet accrued and carried when it is of the current 2612.
  const std::vector<Case> cases = {
      {"time billable", time + "billingStatus=B workYear=26 workMonth=12", "4100140", "250.00",
       true, true, "1350140", "-250.00"},
      {"time held", time + "billingStatus=H workYear=26 workMonth=11", "4100140", "250.00", true,
       true},
      {"time non-billing", time + "billingStatus=N workYear=26 workMonth=12", "", "", true, true},
      {"time of next month", time + "billingStatus=B workYear=27 workMonth=01", "", "", true,
       false},
      {"time deleted, accrued earlier",
       time + "billingStatus=D workYear=26 workMonth=10 accrualYear=26 accrualMonth=11", "", "",
       false, false},
      {"time deleted, accrued this month",
       time + "billingStatus=D workYear=26 workMonth=12 accrualFlag=Y accrualYear=26 "
              "accrualMonth=12 deletedStatus=B",
       "4100140", "250.00", true, true},
      {"time outside the time categories",
       "billingCategory=300 recordType=1 billingStatus=B workYear=26 workMonth=12 "
       "billingAmount=80.00",
       "", "", true, true},
      {"time in the first time category",
       "billingCategory=100 recordType=1 billingStatus=B workYear=26 workMonth=12 "
       "billingAmount=80.00",
       "4100100", "80.00", true, true},
      {"time in the last time category at 50 %",
       "billingCategory=299 recordType=1 billingStatus=B workYear=26 workMonth=12 "
       "billingAmount=80.00",
       "4100299", "40.00", true, true, "1350299", "-40.00"},
      {"time billable on a speculative job", time + "billingStatus=B workYear=26 workMonth=12", "",
       "", true, true, "", "", "", 'S'},
      {"time already in time history",
       time + "billingStatus=B workYear=26 workMonth=12 timeHistoryFlag=Y", "4100140", "250.00",
       true, false},
      {"expense billable at 50 %", expense + "billingStatus=B amount=100.00", "4300300", "50.00",
       true, false, "1350300", "-50.00"},
      {"expense cancelled at 100 %", expense + "billingStatus=C amount=100.00", "4300300", "100.00",
       true, false, "5900100", "-100.00"},
      {"expense cancelled without a cancelled-expense account",
       expense + "billingStatus=C amount=100.00", "", "", true, false, "", "", "", 'B',
       "timeCategoryLow=100 timeCategoryHigh=299 currentMonth=12 currentYear=2026 "
       "retentionMonths=03 cancelledPurchaseAccount=5900200\n"},
      {"expense lower-case billable", expense + "billingStatus=b amount=30.00", "4300300", "15.00",
       true, false},
      {"expense of 0.004 after the rate", expense + "billingStatus=B amount=0.008", "", "", true,
       false},
      {"expense of 0.006 after the rate", expense + "billingStatus=B amount=0.012", "4300300",
       "0.01", true, false},
      {"expense non-billing", expense + "billingStatus=N amount=100.00", "", "", true, false},
      {"expense deleted, accrued earlier",
       expense + "billingStatus=D amount=100.00 accrualYear=26 accrualMonth=10", "", "", true,
       false},
      {"expense of next month",
       "billingCategory=300 recordType=2 periodYear=27 periodMonth=01 billingStatus=B "
       "amount=100.00",
       "", "", true, false},
      {"purchase billable with markup", purchase + "billingStatus=B", "4500500", "100.00", true,
       false, "4510500", "7.50"},
      {"purchase cancelled, no markup", purchase + "billingStatus=C", "4500500", "100.00", true,
       false, "5900200", "-100.00", "4510500"},
      {"retainer",
       "billingCategory=010 recordType=4 amount=500.00 startYear=2026 startMonth=01 "
       "endYear=2027 endMonth=06 retainerBilledFlag=Y",
       "", "", true, false},
      {"advance billing",
       "billingCategory=900 recordType=5 billedYear=26 billedMonth=12 "
       "amount=700.00",
       "", "", true, false},
      {"history", "billingCategory=140 recordType=6 historyAmount=100.00", "", "", true, false},
      {"quote",
       "billingCategory=140 recordType=1 quoteFlag=Q billingStatus=B workYear=26 "
       "workMonth=12 billingAmount=99.00",
       "", "", true, false},
      {"unknown record type", "billingCategory=140 recordType=9 billingStatus=B", "", "", false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonthEndFixture f;
    std::map<std::string, std::string> files = {{"PBEOMJOB", JobText("0001", c.jobStatus, "")},
                                                {"PBMASTER", kHead + c.charge + "\n"}};
    if (!c.control.empty()) files["PBCONTRL"] = c.control;
    f.Build(files);
    // A failed ASSERT leaves the whole test, so the cases after this one do not run; the EXPECT
    // checks below let the loop go on.
    ASSERT_TRUE(f.Run().handedOver);
    ASSERT_EQ(f.t.starter->started, Names{"KTCLOSEX"});
    const auto journal = f.Records("PBGLJRLN");
    if (c.account.empty()) {
      // The streamed text is evaluated only when the check fails, that is when the journal has a
      // first line, so front() is not called on an empty vector.
      EXPECT_TRUE(journal.empty()) << journal.front();
    } else {
      // The accrual stands in accruedAmount of 2612, and the same amount with the same sign in
      // reversalAmount of 2701. The column, not the sign, tells the two apart.
      EXPECT_EQ(LineField(journal, c.account, "2612", "accruedAmount"), c.accrued);
      EXPECT_EQ(LineField(journal, c.account, "2701", "reversalAmount"), c.accrued);
    }
    if (!c.offsetAccount.empty()) {
      EXPECT_EQ(LineField(journal, c.offsetAccount, "2612", "accruedAmount"), c.offsetAccrued);
    }
    if (!c.noLineAccount.empty()) {
      // LineField answers "" when no line has this account and period, so this checks that the
      // line is absent, not that its amount is blank.
      EXPECT_EQ(LineField(journal, c.noLineAccount, "2612", "accruedAmount"), "");
    }
    const auto next = f.Records("PBEOMMAS");
    EXPECT_EQ(next.size(), c.carried ? 1u : 0u);
    if (c.carried) {
      // The flag is reset even for the charge that came in with accrualFlag=Y, so the new master
      // starts the next period without an accrual mark.
      EXPECT_NE(next[0].find("accrualFlag=N"), std::string::npos);
      EXPECT_NE(next[0].find("postingState=1"), std::string::npos);
    }
    // Time history goes to the run's copy; the live file waits for the take-over.
    EXPECT_EQ(f.Records("PBTRINTN").size(), c.timeHistory ? 1u : 0u);
    EXPECT_FALSE(f.Exists("PBTRINT.DAT"));
  }
}

// The same charge is run both ways. Mid-month posts the accrual to 2612 but neither the reversal
// in 2701 nor the time history, which belong to the real close.
TEST(KtcloseRunTest, AMidMonthRunAccruesTheCurrentPeriodOnly) {
  for (const bool midMonth : {false, true}) {
    SCOPED_TRACE(midMonth ? "mid-month" : "end of month");
    MonthEndFixture f;
    // A '2' in this position of the profile makes the run a mid-month one. It has to be in the
    // block before Run.
    if (midMonth) f.t.block().profile[159] = '2';
    f.Build({{"PBEOMJOB", JobText("0001", 'B', "")}, {"PBMASTER", BilledTimeCharge("250.00")}});
    ASSERT_TRUE(f.Run().handedOver);
    const auto journal = f.Records("PBGLJRLN");
    EXPECT_EQ(LineField(journal, "4100140", "2612", "accruedAmount"), "250.00");
    // The expected "" means that no line of 2701 exists for the account at all.
    EXPECT_EQ(LineField(journal, "4100140", "2701", "reversalAmount"), midMonth ? "" : "250.00");
    EXPECT_EQ(LineField(journal, "1350140", "2701", "reversalAmount"), midMonth ? "" : "-250.00");
    // The file may be absent or present without records, and both count as no time history. Exists
    // comes first so that Records is not asked for a file that is not there.
    EXPECT_EQ(f.Exists("PBTRINTN.DAT") && !f.Records("PBTRINTN").empty(), !midMonth);
  }
}

// The mark timeHistoryFlag=Y keeps a charge from being handed over twice: the case "time already
// in time history" above shows such a charge being passed over. Setting it without a hand-over
// would therefore lose the charge for time history, so mark and record must appear together.
TEST(KtcloseRunTest, ATimeChargeIsMarkedAsInTimeHistoryOnlyWhenItWasHandedOver) {
  for (const bool installed : {true, false}) {
    SCOPED_TRACE(installed ? "time history installed" : "no time history");
    MonthEndFixture f;
    if (!installed) f.t.block().timeHistoryInstalled = 0;
    f.Build({{"PBEOMJOB", JobText("0001", 'B', "")}, {"PBMASTER", BilledTimeCharge("250.00")}});
    ASSERT_TRUE(f.Run().handedOver);
    const auto next = f.Records("PBEOMMAS");
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].find("timeHistoryFlag=Y") != std::string::npos, installed) << next[0];
    EXPECT_EQ(f.Exists("PBTRINTN.DAT") && !f.Records("PBTRINTN").empty(), installed);
  }
}

// Three charges on two jobs, one of them negative, show how amounts are summed per job in the
// journal and split into two columns by sign in the interface. The line already in PB2GLNEW shows
// that postings are added to what an earlier merge left there.
TEST(KtcloseRunTest, PostsTheLedgerInterfaceBySignAndAddsToLinesOfEarlierMerges) {
  MonthEndFixture f;
  const std::string time =
      "billingCategory=140 recordType=1 billingStatus=B workYear=26 "
      "workMonth=12 billingAmount=";
  f.Build(
      {{"PBEOMJOB", JobText("0001", 'B', "") + JobText("0002", 'B', "")},
       {"PBMASTER", "clientCode=ALPN jobNumber=0001 serialNumber=00001 " + time + "100.10\n" +
                        "clientCode=ALPN jobNumber=0001 serialNumber=00002 " + time + "0.20\n" +
                        "clientCode=ALPN jobNumber=0002 serialNumber=00003 " + time + "-25.00\n"},
       {"PB2GLNEW",
        "ledgerAccount=4100140 periodYear=26 periodMonth=12 "
        "firstAmount=\"       10.00\" secondAmount=\"        1.00\"\n"}});
  ASSERT_TRUE(f.Run().handedOver);
  // Two jobs, two accounts (4100140 and its offset 1350140) and two periods (2612 and 2701) make
  // the eight lines.
  const auto journal = f.Records("PBGLJRLN");
  // One line per account and job; the two charges of job 0001 summed to the cent.
  EXPECT_EQ(journal.size(), 8u);
  // 100.10 and 0.20 must give exactly 100.30. The doubled backslashes put the escapes into the
  // string as readable text, which is how the record text shows these bytes.
  EXPECT_EQ(Contains(journal,
                     "jobNumber=0001 reference=\"\\xFF\\xFF\\xFF\\xFF\\xFF\" "
                     "firstAmount=\"        0.00\" accruedAmount=100.30"),
            1);
  EXPECT_EQ(Contains(journal,
                     "jobNumber=0002 reference=\"\\xFF\\xFF\\xFF\\xFF\\xFF\" "
                     "firstAmount=\"        0.00\" accruedAmount=-25.00"),
            1);
  const auto gl = f.Records("PB2GLNEW");
  // Current period: +100.30 to secondAmount, -25.00 as 25.00 to firstAmount.
  EXPECT_EQ(LineField(gl, "4100140", "2612", "secondAmount"), "101.30");
  // 10.00 was on file and 25.00 comes from job 0002. The interface line is found without a job, so
  // both jobs meet in one line, where the two signs stay in separate columns and are not netted.
  EXPECT_EQ(LineField(gl, "4100140", "2612", "firstAmount"), "35.00");
  // The offset account has the opposite signs, so the columns change places: -100.30 goes to
  // firstAmount and +25.00 to secondAmount.
  EXPECT_EQ(LineField(gl, "1350140", "2612", "firstAmount"), "100.30");
  EXPECT_EQ(LineField(gl, "1350140", "2612", "secondAmount"), "25.00");
  // Following period: the opposite columns.
  EXPECT_EQ(LineField(gl, "4100140", "2701", "firstAmount"), "100.30");
  // The reversal of the -25.00 accrual lands in secondAmount, the column the positive accrual used
  // in 2612, so the two periods cancel out.
  EXPECT_EQ(LineField(gl, "4100140", "2701", "secondAmount"), "25.00");
}

// Lines already on file for the periods the pass posts to take the postings
// of their job: no second line of the same key is added.
TEST(KtcloseRunTest, PostsToLinesOnFileOfTheCurrentAndTheFollowingPeriod) {
  // One line is on file for each period, and each belongs to a different account, so both the
  // accrual and the reversal posting have to find an existing line as well as add a new one.
  MonthEndFixture f;
  // This reference is the one month end writes on its own lines; a line with another reference
  // would not be a match for its postings.
  const std::string ref = " reference=\"\\xFF\\xFF\\xFF\\xFF\\xFF\" firstAmount=\"        0.00\" ";
  f.Build({{"PBEOMJOB", JobText("0001", 'B', "")},
           {"PBMASTER",
            "clientCode=ALPN jobNumber=0001 serialNumber=00001 billingCategory=140 recordType=1 "
            "billingStatus=B workYear=26 workMonth=12 billingAmount=100.10\n"},
           {"PBGLJRLN",
            "ledgerAccount=4100140 periodYear=26 periodMonth=12 clientCode=ALPN jobNumber=0001" +
                ref + "accruedAmount=0.00 reversalAmount=125.00\n" +
                "ledgerAccount=1350140 periodYear=27 periodMonth=01 clientCode=ALPN "
                "jobNumber=0001" +
                ref + "accruedAmount=0.00 reversalAmount=3.00\n"}});
  ASSERT_TRUE(f.Run().handedOver);
  const auto journal = f.Records("PBGLJRLN");
  // Two lines were on file and two are new, 1350140 in 2612 and 4100140 in 2701. A count above
  // four would mean that a second line of the same key was written.
  EXPECT_EQ(journal.size(), 4u);
  EXPECT_EQ(LineField(journal, "4100140", "2612", "accruedAmount"), "100.10");
  // The accrued amount on file was 0.00, so there was nothing to reverse and the 125.00 stays as
  // it was.
  EXPECT_EQ(LineField(journal, "4100140", "2612", "reversalAmount"), "125.00");
  // 3.00 on file plus the reversal of -100.10 gives -97.10; the posting is added to the amount and
  // does not replace it.
  EXPECT_EQ(LineField(journal, "1350140", "2701", "reversalAmount"), "-97.10");
  EXPECT_EQ(LineField(journal, "1350140", "2612", "accruedAmount"), "-100.10");
  EXPECT_EQ(LineField(journal, "4100140", "2701", "reversalAmount"), "100.10");
}

// No charges are supplied, so the changes come from the reversal step alone. It moves
// accruedAmount of month end's own lines of 2612 into reversalAmount and posts the opposite to the
// interface. Lines with a JE reference and lines of other periods keep their amounts.
TEST(KtcloseRunTest, ReversesThePeriodsEarlierAccrualsAndRemovesEmptyLines) {
  MonthEndFixture f;
  const std::string ref = " reference=\"\\xFF\\xFF\\xFF\\xFF\\xFF\" firstAmount=\"        0.00\" ";
  f.Build({{"PBGLJRLN",
            "ledgerAccount=4100140 periodYear=26 periodMonth=11 clientCode=ALPN jobNumber=0001" +
                ref + "accruedAmount=5.00 reversalAmount=0.00\n" +
                "ledgerAccount=4100140 periodYear=26 periodMonth=12 clientCode=ALPN "
                "jobNumber=0002" +
                ref + "accruedAmount=125.00 reversalAmount=\"        0.00\"\n" +
                "ledgerAccount=1350140 periodYear=26 periodMonth=12 clientCode=ALPN "
                "jobNumber=0002" +
                ref + "accruedAmount=-40.00 reversalAmount=10.00\n" +
                "ledgerAccount=4300320 periodYear=26 periodMonth=12 clientCode=BAYV "
                "jobNumber=0003 reference=JE000 firstAmount=0.00 accruedAmount=0.00 "
                "reversalAmount=0.00\n"
                "ledgerAccount=4300330 periodYear=26 periodMonth=12 clientCode=BAYV "
                "jobNumber=0003 reference=JE001 firstAmount=0.00 accruedAmount=30.00 "
                "reversalAmount=0.00\n"
                "ledgerAccount=4100140 periodYear=27 periodMonth=01 clientCode=ALPN "
                "jobNumber=0002" +
                ref + "accruedAmount=7.00 reversalAmount=125.00\n"}});
  ASSERT_TRUE(f.Run().handedOver);
  const auto journal = f.Records("PBGLJRLN");
  // A deleted record still appears in the list, as the text "deleted", so six lines in give six
  // lines out.
  EXPECT_EQ(journal.size(), 6u);
  EXPECT_EQ(Contains(journal, "deleted"), 1);  // the JE000 line that held nothing
  // The accrual of 125.00 is cleared and added to the reversal: 0.00 + 125.00 = 125.00.
  EXPECT_EQ(LineField(journal, "4100140", "2612", "accruedAmount"), "0.00");
  EXPECT_EQ(LineField(journal, "4100140", "2612", "reversalAmount"), "125.00");
  // The reversal already on the line is kept and added to: 10.00 + (-40.00) = -30.00.
  EXPECT_EQ(LineField(journal, "1350140", "2612", "reversalAmount"), "-30.00");
  EXPECT_EQ(LineField(journal, "4300330", "2612", "accruedAmount"), "30.00");  // not month end's
  EXPECT_EQ(LineField(journal, "4100140", "2611", "accruedAmount"), "5.00");   // other periods
  EXPECT_EQ(LineField(journal, "4100140", "2701", "accruedAmount"), "7.00");
  const auto gl = f.Records("PB2GLNEW");
  // Taking back a positive accrual goes to firstAmount, the opposite of the column used for making
  // one; the -40.00 in the next check goes to secondAmount as 40.00.
  EXPECT_EQ(LineField(gl, "4100140", "2612", "firstAmount"), "125.00");
  EXPECT_EQ(LineField(gl, "1350140", "2612", "secondAmount"), "40.00");
}

// Each job stands for one outcome. Jobs 0002 and 0003 differ only in the fourth JobText argument,
// 2605 against 2611, and that decides between deleting and keeping. Job 0004 is held open by an
// unbilled charge, and job 0005 by its opening date. The charge of job 0009 has no job record and
// brings no report line.
TEST(KtcloseRunTest, ClosesAndDeletesFinishedJobsAndReportsThem) {
  MonthEndFixture f;
  const std::string history = " billingCategory=140 recordType=6 historyAmount=1.00\n";
  f.Build({{"PBEOMJOB", JobText("0001", 'F', "2611") + JobText("0002", 'C', "2608", "2605") +
                            JobText("0003", 'C', "2608", "2611") + JobText("0004", 'F', "2611") +
                            JobText("0005", 'F', "2611", "2601", "2701") +
                            JobText("0006", 'F', "2611")},
           {"PBMASTER", "clientCode=ALPN jobNumber=0001 serialNumber=00001" + history +
                            "clientCode=ALPN jobNumber=0004 serialNumber=00002 "
                            "billingCategory=140 recordType=1 billingStatus=B workYear=26 "
                            "workMonth=12 billingAmount=10.00\n" +
                            "clientCode=ALPN jobNumber=0005 serialNumber=00003" + history +
                            "clientCode=ALPN jobNumber=0009 serialNumber=00004" + history}});
  ASSERT_TRUE(f.Run().handedOver);
  const auto jobs = f.Records("PBEOMJOB");
  // The checks below use fixed positions. A deleted job keeps its place in the list, so jobs[0] to
  // jobs[5] are jobs 0001 to 0006.
  ASSERT_EQ(jobs.size(), 6u);
  EXPECT_NE(jobs[0].find("jobNumber=0001 title=JOB0001 openedMonth=01 openedYear=25 "
                         "completedMonth=11 completedYear=26 jobStatus=C"),
            std::string::npos)
      << jobs[0];
  EXPECT_EQ(jobs[1], "deleted");
  EXPECT_NE(jobs[2].find("jobStatus=C"), std::string::npos);
  EXPECT_NE(jobs[3].find("jobStatus=F"), std::string::npos);  // an unbilled charge
  EXPECT_NE(jobs[4].find("jobStatus=F"), std::string::npos);  // opened after the period
  EXPECT_NE(jobs[5].find("jobStatus=C"), std::string::npos);  // after the last charge
  const auto report = f.Lines("PBEMXABC.RPT");
  // The message starts after 51 characters in each form of the line: 10 + 41 without a remark, and
  // 10 + 16 + 10 + 15 with "Closed job". Job 0005 is left open without a line of its own.
  const std::vector<std::string> expected = {
      " ALPN 0001" + std::string(41, ' ') + "This job has been closed by end of month.",
      " ALPN 0002" + std::string(41, ' ') + "This job has been deleted by end of month.",
      " ALPN 0003" + std::string(16, ' ') + "Closed job" + std::string(15, ' ') +
          "This job will not be removed this month because it has been recently updated.",
      " ALPN 0004 140  00002     Time                     "
      "This job cannot be closed until this record is billed",
      " ALPN 0006" + std::string(41, ' ') + "This job has been closed by end of month.",
  };
  std::vector<std::string> body;
  // The first six lines are headings and are skipped; trailing blanks are cut so that the padding
  // of the report does not matter. A blank line becomes "", because npos + 1 is 0.
  for (size_t i = 6; i < report.size(); ++i) {
    std::string l = report[i];
    l.erase(l.find_last_not_of(' ') + 1);
    body.push_back(l);
  }
  // The extra line is the end mark. The sizes have to agree before the loop reads body by the
  // index of expected.
  ASSERT_EQ(body.size(), expected.size() + 1) << report.size();
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(body[i], expected[i]);
  EXPECT_EQ(body.back(), "$$END 12-2026");
}

// With retentionMonths=00 a job goes from F to closed to deleted within one run. The same data in
// a mid-month run must leave the job untouched.
TEST(KtcloseRunTest, WithoutRetentionAClosedJobIsDeletedInTheSameRunButNeverMidMonth) {
  for (const bool midMonth : {false, true}) {
    MonthEndFixture f;
    if (midMonth) f.t.block().profile[159] = '2';
    f.Build({{"PBCONTRL",
              "timeCategoryLow=100 timeCategoryHigh=299 currentMonth=12 "
              "currentYear=2026 retentionMonths=00\n"},
             {"PBEOMJOB", JobText("0001", 'F', "2611")},
             {"PBMASTER",
              "clientCode=ALPN jobNumber=0001 serialNumber=00001 billingCategory=140 "
              "recordType=6 historyAmount=10.00\n"}});
    ASSERT_TRUE(f.Run().handedOver);
    // The first letter tells the follow-up program which kind of run it was, M for mid-month and E
    // for end of month.
    EXPECT_EQ(f.t.starter->lastBlock.reportOptions, midMonth ? "MYYN" : "EYYN");
    const auto jobs = f.Records("PBEOMJOB");
    ASSERT_EQ(jobs.size(), 1u);
    if (midMonth) {
      EXPECT_NE(jobs[0].find("jobStatus=F"), std::string::npos);
      // The charge in PBMASTER is not carried over either, as a mid-month run makes no new master
      // records.
      EXPECT_TRUE(f.Records("PBEOMMAS").empty());
      EXPECT_FALSE(f.Exists("PBTRINT.DAT"));
      EXPECT_FALSE(f.Exists("PBTRINTN.DAT"));
      EXPECT_EQ(f.Lines("PBEMXABC.RPT"), Names{"$$END 12-2026"});
    } else {
      EXPECT_EQ(jobs[0], "deleted");
      // The two lines are the closing and the deletion of the same job; both messages end in these
      // words.
      EXPECT_EQ(Contains(f.Lines("PBEMXABC.RPT"), "by end of month."), 2);
    }
  }
}

// Run mode M selects the first pass, which does no accruing: it writes the list of files to copy
// and starts KVOCOPY2. Naming KTCLOSE as the next program is what brings control back for the
// second pass.
TEST(KtcloseRunTest, FirstPassWritesTheCopyListAndHandsOverToTheCopyProgram) {
  MonthEndFixture f;
  f.t.block().runMode = "M";
  // Any pair for ARUNAPCR in the list below depends on this switch, which is on here and off in
  // the chain test.
  f.t.block().receivablesInstalled = -1;
  ASSERT_TRUE(f.Run().handedOver);
  EXPECT_EQ(f.t.starter->started, Names{"KVOCOPY2"});
  EXPECT_EQ(f.t.starter->lastBlock.runMode, "EOMCOPY");
  EXPECT_EQ(f.t.starter->lastBlock.nextProgram, "KTCLOSE");
  EXPECT_EQ(f.t.starter->lastBlock.reportOptions, "YYN");
  // The whole list is compared, so the order of the pairs counts as well. Each data file is
  // followed by its index, and both need to be copied for the working copy to be usable.
  EXPECT_EQ(f.Lines("KVOCOPY.ABC"),
            (Names{"\"PBGLJRL.DAT\",\"PBGLJRLN.DAT\",55", "\"PBGLJRL.IDX\",\"PBGLJRLN.IDX\",256",
                   "\"PB2GL.DAT\",\"PB2GLNEW.DAT\",48", "\"PB2GL.IDX\",\"PB2GLNEW.IDX\",256",
                   "\"ARUNAPCR.DAT\",\"PBUNAPCR.DAT\",128", "\"ARUNAPCR.IDX\",\"PBUNAPCR.IDX\",256",
                   "\"JOB.DAT\",\"PBEOMJOB.DAT\",128", "\"JOB.IDX\",\"PBEOMJOB.IDX\",256"}));
  EXPECT_NE(
      f.t.screen().RowText(6).find("Creating working copies of files for end of month processing."),
      std::string::npos);
}

// The options come out as E, the first two letters and N: "YYY" becomes "EYYN", so the third Y is
// not passed on.
TEST(KtcloseRunTest, SecondPassHandsTheOptionsOnAndDeletesTheSortFileInBatchMode) {
  MonthEndFixture f;
  f.t.block().reportOptions = "YYY";
  f.t.block().batchMode = -1;
  f.Build({});
  // The file is put there first, so that its absence after the run shows that the run removed it.
  test::WriteFile(f.dir, "SORTKEY.ABC", "sort");
  ASSERT_TRUE(f.Run().handedOver);
  EXPECT_EQ(f.t.starter->started, Names{"KTCLOSEX"});
  EXPECT_EQ(f.t.starter->lastBlock.runMode, "1");
  EXPECT_EQ(f.t.starter->lastBlock.nextProgram, "CRVMENU");
  EXPECT_EQ(f.t.starter->lastBlock.reportOptions, "EYYN");
  EXPECT_FALSE(f.Exists("SORTKEY.ABC"));
  // With nothing to report the file holds the end mark alone, without the six heading lines.
  EXPECT_EQ(f.Lines("PBEMXABC.RPT"), Names{"$$END 12-2026"});
}

// An abandoned run still hands over, but to the menu and not to KTCLOSEX, so the working copies
// can never become current.
TEST(KtcloseRunTest, EscAbandonsTheRunRemovesItsWorkFilesAndMarksAMidMonthRun) {
  for (const bool midMonth : {false, true}) {
    SCOPED_TRACE(midMonth ? "mid-month" : "end of month");
    MonthEndFixture f;
    if (midMonth) f.t.block().profile[159] = '2';
    f.Build({{"PBEOMJOB", JobText("0001", 'B', "")}, {"PBMASTER", BilledTimeCharge("10.00")}});
    // A finished report of an earlier month is on file, and it has to go too, or its end mark
    // could be taken for the result of this run.
    test::WriteFile(f.dir, "PBEMXABC.RPT", "an earlier run\r\n$$END 11-2026\r\n");
    f.t.keyboard->TypeAhead({test::kEsc});
    ASSERT_TRUE(f.Run().handedOver);
    EXPECT_EQ(f.t.starter->started, Names{"CRVMENU"});
    EXPECT_EQ(f.t.starter->lastBlock.runMode, "1");
    // The cast is needed where char is signed: the byte 252 would otherwise compare as -4.
    EXPECT_EQ(static_cast<unsigned char>(f.t.starter->lastBlock.profile[159]),
              midMonth ? 252 : '1');
    for (const char* gone : {"PBEMXABC.RPT", "PBEOMMAS.DAT", "PBEOMMAS.IDX", "PBGLJRLN.DAT",
                             "PB2GLNEW.IDX", "PBTRINT.DAT", "PBTRINTN.DAT"}) {
      EXPECT_FALSE(f.Exists(gone)) << gone;
    }
    // The working copy of the jobs is not among the files removed.
    EXPECT_TRUE(f.Exists("PBEOMJOB.DAT"));
  }
}

// The run fails for want of the job file. Its own work files go, but a PBTRINT that was there
// before the run holds earlier records and must survive.
TEST(KtcloseRunTest, AnErrorAbandonsTheRunAndKeepsAnEarlierTimeHistory) {
  MonthEndFixture f;
  f.Build({{"PBTRINT", "clientCode=ALPN jobNumber=0001 status=B processedFlag=N\n"},
           {"PBMASTER", BilledTimeCharge("10.00")}});
  // Data file and index are removed after Build has made them, so the failure comes from the run
  // and not from the setup.
  std::filesystem::remove(f.dir + "PBEOMJOB.DAT");
  std::filesystem::remove(f.dir + "PBEOMJOB.IDX");
  f.t.keyboard->Type({test::kEnter, test::kEnter});
  ASSERT_TRUE(f.Run().handedOver);
  EXPECT_EQ(f.t.starter->started, Names{"CRVMENU"});
  EXPECT_FALSE(f.Exists("PBEMXABC.RPT"));
  EXPECT_FALSE(f.Exists("PBEOMMAS.DAT"));
  EXPECT_FALSE(f.Exists("PBGLJRLN.DAT"));
  EXPECT_FALSE(f.Exists("PBTRINTN.DAT"));
  EXPECT_EQ(f.Records("PBTRINT").size(), 1u);
}

}  // namespace
}  // namespace pb
