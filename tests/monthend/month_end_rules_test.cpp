// The rules of month end that need no files: period arithmetic, the accrual
// table, the exception report's decisions, texts and pages.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "frame/fake_devices.h"
#include "frame/program_context.h"
#include "monthend/accrual_table.h"
#include "monthend/exception_report.h"
#include "monthend/month_end_periods.h"
#include "support/scratch_dir.h"

namespace pb {
namespace {

// Periods are YYMM text with a two-digit year, so borrowing has to wrap at the century. "9103"
// less 3 reaches month 0, which becomes December of the year before, "9012"; "0001" less 1 gives
// "9912". Zero months must return the period unchanged.
TEST(MonthEndPeriodsTest, SubtractsRetentionMonthsAcrossYearsAndCenturies) {
  struct Case {
    const char* period;
    int months;
    const char* expected;
  };
  for (const Case& c : {Case{"9103", 12, "9003"}, Case{"0502", 12, "0402"}, Case{"9103", 3, "9012"},
                        Case{"0001", 1, "9912"}, Case{"2612", 0, "2612"}, Case{"2612", 3, "2609"},
                        Case{"2701", 3, "2610"}}) {
    EXPECT_EQ(SubtractMonths(c.period, c.months), c.expected) << c.period << " - " << c.months;
  }
  // Month and year both wrap here: 12 goes to "01" and 99 to "00". Joining the two texts also
  // checks that each keeps its leading zero.
  const YearMonth december = FollowingPeriod("99", "12");
  EXPECT_EQ(december.year + december.month, "0001");
  const YearMonth march = FollowingPeriod("26", "03");
  EXPECT_EQ(march.year + march.month, "2604");
}

// Add sums amounts given as text under their account and returns false while the table has room.
// The table keeps two orders: accounts ascending, seen through AccountsInOrder, and slots by first
// arrival, which Merge follows when it hands out the totals.
TEST(AccrualTableTest, KeepsOneEntryPerAccountInAccountOrderAndSumsExactly) {
  AccrualTable table;
  // Eight additions for six accounts. 4100140 gets 12.50 and 0.20, which makes 12.70; 4300300 gets
  // 0.10 and 0.20, which must come out as 0.30 with no binary rounding residue.
  for (const auto& [account, amount] :
       std::vector<std::pair<const char*, const char*>>{{"4100140", "12.50"},
                                                        {"1350140", "-12.50"},
                                                        {"4300300", "0.10"},
                                                        {"2000000", "7"},
                                                        {"4100140", "0.20"},
                                                        {"9000000", "1"},
                                                        {"4300300", "0.20"},
                                                        {"3000000", "1"}}) {
    EXPECT_FALSE(table.Add(account, amount));
  }
  EXPECT_EQ(table.AccountsInOrder(), "1350140 2000000 3000000 4100140 4300300 9000000");
  std::vector<std::string> posted;
  table.Merge([&](const std::string& a, const std::string& m) { posted.push_back(a + "=" + m); });
  // Slot order: first occurrence of each account; amounts 13 characters.
  EXPECT_EQ(posted, (std::vector<std::string>{"4100140=12.70        ", "1350140=-12.50       ",
                                              "4300300=0.30         ", "2000000=7            ",
                                              "9000000=1            ", "3000000=1            "}));
  // Merge also empties the table: the next free slot is 1 again and no account is listed, so it
  // can be filled afresh.
  EXPECT_EQ(table.nextFreeSlot(), 1);
  EXPECT_EQ(table.AccountsInOrder(), "");
}

TEST(AccrualTableTest, The499thAccountFillsTheTable) {
  AccrualTable table;
  for (int i = 1; i < 499; ++i) {
    // 499 is prime and does not divide 7919, so the 498 values of i give 498 different remainders
    // from 1 to 498. The accounts are therefore all distinct but arrive in scattered order, which
    // exercises insertion in the middle.
    ASSERT_FALSE(table.Add(std::to_string(1000000 + (i * 7919) % 499), "1.00")) << i;
  }
  // True reports that this addition took the last place. The account itself is kept, as the 499
  // postings below show.
  EXPECT_TRUE(table.Add("9999999", "1.00"));
  int posted = 0;
  table.Merge([&](const std::string&, const std::string&) { ++posted; });
  EXPECT_EQ(posted, 499);
}

TEST(ExceptionReportTest, DecidesWhichLinesAreWrittenAndWhatTheyDoToTheJob) {
  struct Case {
    int reason;
    ExceptionForm form;
    ExceptionOptions options;  // end of month, close jobs, delete jobs
    int shownReason;
    bool write, keepOpen, hold;
  };
  // The letters follow the order of the options: e or m for end of month or not, then y or n for
  // closing and for deleting jobs.
  const ExceptionOptions eyy{true, true, true}, eyn{true, true, false}, eny{true, false, true},
      myy{false, true, true};
  const auto C = ExceptionForm::kCharge;
  const auto J = ExceptionForm::kJob;
  // Reason 6 is written, and holds the job, only when end of month and closing are both on. Reason
  // 12 goes the other way: with all three options it is written and the job is let go, otherwise
  // nothing is written but the job is kept open and held. A line that isn't written can thus still
  // affect the job.
  for (const Case& c : {
           Case{1, C, myy, 1, true, false, false},
           Case{2, C, eyn, 2, true, false, false},
           Case{6, C, eyy, 6, true, true, true},
           Case{6, C, eny, 6, false, false, false},
           Case{6, C, myy, 6, false, false, false},
           Case{8, C, eyn, 8, true, true, true},
           Case{9, J, eyy, 9, true, true, false},
           Case{9, J, eyn, 9, false, true, false},  // option 3 required, job still kept open
           Case{9, J, eny, 9, false, false, false},
           Case{12, C, eyy, 12, true, false, false},
           Case{12, C, eyn, 12, false, true, true},
           Case{12, C, myy, 12, false, true, true},
           Case{10, C, eyy, 10, true, false, false},
           Case{10, J, eyy, 0, true, false, false},  // above 9 in the job form
           Case{13, C, eyy, 0, true, false, false},
       }) {
    const ExceptionDecision d = DecideExceptionLine(c.reason, c.form, c.options);
    const std::string where = "reason " + std::to_string(c.reason);
    // The reason shown may differ from the one passed in: 10 in the job form and 13 in the charge
    // form both turn into 0, the number with the fallback text.
    EXPECT_EQ(d.reason, c.shownReason) << where;
    EXPECT_EQ(d.write, c.write) << where;
    EXPECT_EQ(d.keepJobOpen, c.keepOpen) << where;
    EXPECT_EQ(d.holdJob, c.hold) << where;
  }
}

// The columns before the reason take 51 characters and the reason is padded to 77, so a line is
// 128 wide. In the first case the text has 40 characters and 37 blanks follow.
TEST(ExceptionReportTest, LinesHaveTheirColumns) {
  ExceptionSubject s{"ALPN", "0001", "140", "00012", "Time"};
  EXPECT_EQ(ExceptionLineText(1, ExceptionForm::kCharge, s),
            " ALPN 0001 140  00012     Time                     "
            "This job does not exist in the job file." +
                std::string(37, ' '));
  // Reason 10 leaves category, number and kind blank even in the charge form, although the subject
  // has them: 10 characters plus 41 blanks still reach column 51.
  EXPECT_EQ(ExceptionLineText(10, ExceptionForm::kCharge, s),
            " ALPN 0001" + std::string(41, ' ') + "This job has been closed by end of month." +
                std::string(36, ' '));
  s.kindText = "Closed job";
  // The job form blanks category and number but shows the kind: 10 + 16 + 10 + 15 = 51.
  EXPECT_EQ(ExceptionLineText(9, ExceptionForm::kJob, s).substr(0, 51),
            " ALPN 0001" + std::string(16, ' ') + "Closed job" + std::string(15, ' '));
  EXPECT_EQ(ExceptionRuleLine(),
            " ---- ---- ---  --------  -----------------------  " + std::string(77, '-'));
  EXPECT_EQ(ExceptionPeriodLine("03-1991"), std::string(60, ' ') + "For 03-1991");
  // The month counts from 1 here, unlike tm_mon.
  EXPECT_EQ(ExceptionHeadingDate(1991, 3, 15), "15MAR91");
  EXPECT_EQ(ExceptionReasonText(0), "Unkown reason");
  EXPECT_EQ(ExceptionReasonText(99), "Unkown reason");
}

TEST(ExceptionReportTest, APageHoldsFiftyFourLinesAndTheFileIsAppendedTo) {
  test::TestEnvironment t;
  t.block().profile.replace(129, 30, "Harbour Lane Advertising      ");
  t.clock->now.tm_hour = 14;
  t.clock->now.tm_min = 5;
  ProgramContext ctx(*t.env);
  test::ScratchDir dir;
  const std::string path = dir.File("PBEMXABC.RPT");
  // Text already in the file shows that Open appends instead of truncating.
  test::WriteFile(dir.path(), "PBEMXABC.RPT", "earlier run\r\n");
  MonthEndExceptionReport report;
  report.Start(ctx, "12-2026");
  report.Open(path, DataFileMode{});
  // One line more than a page holds, so the last one forces a second heading.
  for (int i = 0; i < 55; ++i) report.WriteExceptionLine(" line " + std::to_string(i));
  report.Finish();
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // getline removes the LF and leaves the CR. The empty test comes first because back() needs at
    // least one character.
    ASSERT_FALSE(line.empty() || line.back() != '\r') << "lines end in CR LF";
    line.pop_back();
    lines.push_back(line);
  }
  // The earlier line, heading and 54 lines of page 1, heading and single line of page 2, and the
  // end marker make 69, at indexes 0 to 68.
  ASSERT_EQ(lines.size(), 1u + 6 + 54 + 6 + 1 + 1);
  EXPECT_EQ(lines[0], "earlier run");
  // Only hour and minute were set above, so the date is the test clock's own.
  EXPECT_EQ(lines[1].substr(0, 7), "07MAR90");
  EXPECT_NE(lines[1].find(" 14:05 "), std::string::npos);
  EXPECT_NE(lines[1].find("END OF MONTH EXCEPTION REPORT"), std::string::npos);
  EXPECT_EQ(lines[1].substr(lines[1].size() - 9), "Page    1");
  EXPECT_EQ(lines[2].substr(0, 2), "PB");
  EXPECT_NE(lines[2].find("Harbour Lane Advertising"), std::string::npos);
  EXPECT_EQ(lines[3], ExceptionPeriodLine("12-2026"));
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], kExceptionColumnHeading);
  EXPECT_EQ(lines[6], ExceptionRuleLine());
  EXPECT_EQ(lines[60], " line 53");
  EXPECT_EQ(lines[61].substr(lines[61].size() - 9), "Page    2");
  EXPECT_EQ(lines[67], " line 54");
  EXPECT_EQ(lines[68], "$$END 12-2026");
}

}  // namespace
}  // namespace pb
