// KTLOGLST: the list of every kind of entry with its net totals, and the
// confirmation that empties the log (or keeps it).
#include "reports/entry_log_list.h"

#include <gtest/gtest.h>

#include "reports/report_fixture.h"

namespace pb {
namespace {

using test::kEnter;

// Starts and ends with a space, because it is set between the action and the other fields with
// nothing else to part them. It must also stay above kLog, which is built from it at start-up in
// the order of definition.
const std::string kHead =
    " clientCode=ACME jobNumber=0001 changedYear=90 changedMonth=03 "
    "changedDay=01 changedHour=10 changedMinute=15 ";

// The action is one letter, so Entry("A", "recordType=1") gives a line with "entryAction=A", then
// the shared job and time of change, then "recordType=1".
std::string Entry(const std::string& action, const std::string& fields) {
  return "entryAction=" + action + kHead + fields + "\n";
}

// Record types 1 to 7 all occur, so each kind of entry has a part in the expected list. The action
// decides the sign in the net totals: "A" adds and "D" takes away, so the deleted purchase of
// 1000.00 counts against its total.
const std::string kLog =
    Entry("A",
          "billingCategory=100 recordType=1 serialNumber=00001 billingStatus=B workYear=90 "
          "workMonth=03 workDay=01 employeeCode=101 description=\"LAYOUT SKETCHES\" hours=2.50 "
          "profitCategory=100 billingAmount=250.00 rateCode=B") +
    // A change of an expense: "F" then "T" with the same amount nets to 0.
    Entry("F",
          "billingCategory=300 recordType=2 serialNumber=00002 billingStatus=B expenseYear=90 "
          "expenseMonth=03 expenseDay=02 description=COURIER amount=50.00 profitCategory=200 "
          "periodYear=90 periodMonth=03 expenseCode=E01") +
    Entry("T",
          "billingCategory=310 recordType=2 serialNumber=00002 billingStatus=B expenseYear=90 "
          "expenseMonth=03 expenseDay=02 description=COURIER amount=50.00 profitCategory=200 "
          "periodYear=90 periodMonth=03 expenseCode=E01") +
    // Time applied to a quote counts only in the quote totals.
    Entry("A",
          "billingCategory=100 recordType=1 serialNumber=00003 quoteFlag=Q billingStatus=A "
          "workYear=90 workMonth=03 workDay=02 employeeCode=102 description=\"QUOTED LAYOUT\" "
          "hours=1.50 billingAmount=150.00") +
    Entry("D",
          "billingCategory=500 recordType=3 serialNumber=00004 billingStatus=B purchaseYear=90 "
          "purchaseMonth=03 purchaseDay=03 purchaseReference=40001 vendorCode=V100 "
          "vendorInvoiceNumber=INV123 description=\"STUDIO RENTAL\" amount=1000.00 "
          "profitCategory=500 periodYear=90 periodMonth=03 discountPercent=2.00 "
          "markupAmount=150.00 secondProfitCategory=510 discountYear=90 discountMonth=03 "
          "discountDay=15") +
    Entry("A",
          "billingCategory=010 recordType=4 serialNumber=00005 description=\"MONTHLY RETAINER\" "
          "amount=2500.00 startYear=1990 startMonth=01 endYear=1990 endMonth=12") +
    Entry("A",
          "billingCategory=900 recordType=5 serialNumber=00006 billedYear=90 billedMonth=03 "
          "billedDay=01 description=\"ADVANCE BILLING\" amount=1000.00 appliedAmount=250.00") +
    Entry("A",
          "billingCategory=140 recordType=6 serialNumber=00007 historyAmount=6080.00 "
          "historyHours=64.00 historyCost=2048.00 historyYear=90 historyMonth=02 historyDay=28 "
          "previousAmount=4132.50 previousHours=43.50 previousCost=1392.00 earlierYear=90 "
          "earlierMonth=01 earlierDay=31 earlierAmount=2185.00 earlierHours=23.00 "
          "earlierCost=736.00") +
    Entry("A",
          "billingCategory=100 recordType=7 serialNumber=00008 estimateAmount=500.00 "
          "estimateQuantity=10") +
    // An unknown action is left out.
    Entry("X",
          "billingCategory=100 recordType=1 serialNumber=00009 workYear=90 workMonth=03 "
          "workDay=01 hours=99.00 billingAmount=9999.00");

// The test framework builds a new fixture for each test, so each starts with a full log, even
// after another test has emptied its own.
class EntryLogList : public ::testing::Test {
 protected:
  EntryLogList() { f.Load("PBLOGABC", kLog); }
  test::ReportFixture f;
};

TEST_F(EntryLogList, ListsEveryEntryAndItsNetTotalsThenEmptiesTheLogOnYes) {
  // The answer is queued before the run, because the report asks its question while Run is still
  // working. A small "y" counts as yes.
  f.t.keyboard->Type({"y", kEnter});
  EntryLogListReport report;
  const FrameResult r = f.Run(report, "P");
  test::ExpectGolden("entry_log_list.txt", f.Printed());
  EXPECT_EQ(f.t.renderer->CountShowing(kLogPrintedQuestion), 2);
  // Emptied: created anew from its dictionary entry.
  EXPECT_EQ(f.Raw("PBLOGABC.DAT"), "");
  EXPECT_EQ(r.nextProgram, "CRVMENU");
  EXPECT_EQ(f.t.starter->lastBlock.reportOptions, "");

  // The next list finds the log empty.
  test::ReportFixture& g = f;
  // No key is queued, as a list with no entries does not lead to the question.
  g.t.keyboard->Type({});
  EntryLogListReport again;
  g.Run(again, "P");
  EXPECT_NE(g.Printed().find(kEmptyReportLine), std::string::npos);
}

TEST_F(EntryLogList, AnyAnswerButYesKeepsTheLog) {
  // The bytes are taken once and compared after both runs. The log survives the first run, so the
  // second has the same entries to list and asks again.
  const std::string before = f.Raw("PBLOGABC.DAT");
  for (const std::vector<std::string>& keys :
       {std::vector<std::string>{kEnter}, std::vector<std::string>{"n", kEnter}}) {
    f.t.keyboard->Type(keys);
    EntryLogListReport report;
    f.Run(report, "P");
    EXPECT_EQ(f.Raw("PBLOGABC.DAT"), before);
    // With no key left over, the question really was asked and answered; otherwise an unchanged
    // log could just mean that the report never got that far.
    EXPECT_EQ(f.t.keyboard->left(), 0u);
  }
}

TEST_F(EntryLogList, ScreenListNeverAsksAndKeepsTheLog) {
  const std::string before = f.Raw("PBLOGABC.DAT");
  EntryLogListReport report;
  // With "S" nothing reaches the printer. The run hands over to KVODISPL, and the block tells that
  // program to go on to KVOROPTS.
  const FrameResult r = f.Run(report, "S");
  EXPECT_EQ(f.Printed(), "<missing>");
  EXPECT_NE(f.ReportFile().find("*** Net Totals ***"), std::string::npos);
  EXPECT_EQ(f.t.renderer->CountShowing(kLogPrintedQuestion), 0);
  EXPECT_EQ(f.Raw("PBLOGABC.DAT"), before);
  EXPECT_EQ(r.nextProgram, "KVODISPL");
  EXPECT_EQ(f.t.starter->lastBlock.nextProgram, "KVOROPTS");
}

TEST(EntryLogListWithoutLog, CreatesTheLogAndPrintsTheEmptyList) {
  test::ReportFixture f;
  EntryLogListReport report;
  // No log is loaded, so the report has to create one. An empty text from Raw means that the data
  // part exists with no bytes, which differs from "<missing>".
  f.Run(report, "P");
  test::ExpectGolden("entry_log_list_empty.txt", f.Printed());
  EXPECT_EQ(f.Raw("PBLOGABC.DAT"), "");
  EXPECT_NE(f.Raw("PBLOGABC.IDX"), "<missing>");
  EXPECT_EQ(f.t.renderer->CountShowing(kLogPrintedQuestion), 0);  // nothing printed: no question
}

}  // namespace
}  // namespace pb

namespace pb {
namespace {

// In doubles the sum is about 5.6e-17, so a plain comparison with zero would still print an
// expense line showing 0.00.
TEST(EntryLogListNetTotals, AmountsThatCancelLeaveNoLineDespiteTheirResidue) {
  // 0.10 + 0.20 - 0.30 is not 0 in binary floating point.
  auto expense = [](const std::string& action, const std::string& serial,
                    const std::string& amount) {
    // Only the action, serial number and amount vary, so the three entries fall under the same
    // total and can cancel.
    return "entryAction=" + action + kHead +
           "billingCategory=300 recordType=2 serialNumber=" + serial +
           " billingStatus=B expenseYear=90 expenseMonth=03 expenseDay=02 " +
           "description=COURIER amount=" + amount + " periodYear=90 periodMonth=03\n";
  };
  test::ReportFixture f;
  // The time entry of 250.00 gives the totals one line that must appear. Without it, a missing
  // expense line could also come from totals that were never printed.
  f.Load("PBLOGABC", expense("A", "00001", "0.10") + expense("A", "00002", "0.20") +
                         expense("D", "00003", "0.30") +
                         Entry("A",
                               "billingCategory=100 recordType=1 serialNumber=00004 "
                               "billingStatus=B workYear=90 workMonth=03 workDay=01 "
                               "employeeCode=101 hours=2.50 billingAmount=250.00"));
  EntryLogListReport report;
  f.Run(report, "S");
  const std::string text = f.ReportFile();
  const size_t totals = text.find("*** Net Totals ***");
  ASSERT_NE(totals, std::string::npos) << text;
  EXPECT_NE(text.find("TIME CHARGES", totals), std::string::npos) << text.substr(totals);
  // The search starts at the totals heading, since the entries listed above it may carry the same
  // word.
  EXPECT_EQ(text.find("EXPENSES", totals), std::string::npos) << text.substr(totals);
}

}  // namespace
}  // namespace pb
