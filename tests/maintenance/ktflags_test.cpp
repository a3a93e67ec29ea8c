// KTFLAGS run through the frame with key scripts: a cancel with the profit
// categories proposed and required, taking charges out of "C" again, and the
// checks that refuse a change with their messages.
#include "maintenance/ktflags.h"

#include <gtest/gtest.h>

#include "data/records/charge_record.h"
#include "data/records/entry_log_records.h"
#include "maintenance/maintenance_fixture.h"

namespace pb {
namespace {

using test::ChargeBytes;
using test::kEnter;
using test::kEsc;
using test::Keys;
using test::operator+;

// The ranges sort a billing category into its kind: 140 is time, 300 expense, 500 purchase, while
// 950 falls outside all of them and serves as the category of no kind. The two default profit
// categories are what the form proposes for expenses and purchases.
const std::string kControl =
    "retainerCategory=010 timeCategoryLow=100 timeCategoryHigh=299 expenseCategoryLow=300 "
    "expenseCategoryHigh=499 purchaseCategoryLow=500 purchaseCategoryHigh=799 "
    "advanceBillingCategory=900 defaultProfitCategory1=910 defaultProfitCategory2=920\n";
// One charge of each kind, with profit categories that differ from those a cancel writes. They are
// spread over two jobs, so a request without a job has more than one to reach.
const std::string kCharges =
    "clientCode=ALPN jobNumber=2601 billingCategory=140 recordType=1 serialNumber=00001 "
    "billingStatus=B chargeOrigin=1 description=\"DESIGN WORK\" profitCategory=100 "
    "timeHistoryFlag=Y\n"
    "clientCode=ALPN jobNumber=2601 billingCategory=300 recordType=2 serialNumber=00002 "
    "billingStatus=B chargeOrigin=1 description=COURIER profitCategory=300\n"
    "clientCode=ALPN jobNumber=2602 billingCategory=500 recordType=3 serialNumber=00003 "
    "billingStatus=B chargeOrigin=1 description=PRINTING profitCategory=500 "
    "secondProfitCategory=501\n";

class KtflagsTest : public ::testing::Test {
 protected:
  // PBMASTER is left to each test, since the starting status of the charges differs.
  void SetUp() override {
    f.Load("CLIENT", "clientCode=ALPN name=\"ALPINE RIDGE OUTFITTERS\"\n");
    f.Load("JOB",
           "clientCode=ALPN jobNumber=2601 title=\"SPRING CATALOGUE\" jobStatus=B\n"
           "clientCode=ALPN jobNumber=2603 title=\"OLD JOB\" jobStatus=C\n");
    f.Load("BILLCAT",
           "categoryCode=140 description=DESIGN defaultProfitCategory=110\n"
           "categoryCode=300 description=COURIER defaultProfitCategory=310\n"
           "categoryCode=500 description=PRINTING defaultProfitCategory=510 "
           "markupProfitCategory=511\n"
           "categoryCode=950 description=OTHER\n");
    // SetUp runs after the fixture is fully constructed, so this virtual call reaches a derived
    // fixture's override.
    f.Load("PBCONTRL", ControlText());
    // Only these three codes are on file; 911 is missing and is therefore refused when a test
    // enters it.
    f.Load("PRCAT",
           "profitCategoryCode=500 profitCategoryName=\"TIME CANCELLED\"\n"
           "profitCategoryCode=910 profitCategoryName=\"EXPENSES CANCELLED\"\n"
           "profitCategoryCode=920 profitCategoryName=\"PURCHASES CANCELLED\"\n");
  }
  virtual std::string ControlText() const { return kControl; }
  FrameResult Run(const std::vector<std::string>& keys) {
    Ktflags program;
    return f.RunProgram(program, keys);
  }
  std::vector<std::string> Charges() {
    return test::InKeyOrder(f.DataPart("PBMASTER", kChargeRecordLength), 17);
  }
  bool Shown(const std::string& text) { return f.devices.renderer->CountShowing(text) > 0; }
  // Row `row` (1-25) of the n-th screen shown while waiting for a key.
  std::string ShownRow(size_t n, int row) {
    const std::string& screen = f.devices.renderer->shown.at(n);
    // Each row takes 81 characters of the stored screen, 80 columns and one more, so row 16 starts
    // at 15 * 81 = 1215.
    return screen.substr(size_t(row - 1) * 81, 80);
  }
  // The first screen shown whose row `row` holds `text` at `column`; -1 when none.
  int FirstShowing(int row, int column, const std::string& text) {
    for (size_t n = 0; n < f.devices.renderer->shown.size(); ++n) {
      // Columns count from 1, so column 39 is compared at offset 38. The same text elsewhere in
      // the row is no match.
      if (ShownRow(n, row).compare(size_t(column - 1), text.size(), text) == 0) return int(n);
    }
    return -1;
  }
  test::MaintenanceFixture f;
};

// The keys enter the client, leave job and category blank, choose B and C, and then accept each of
// the three proposals with its own Enter.
TEST_F(KtflagsTest, CancellingTheClientsChargesReportsEachKindUnderItsCategory) {
  f.Load("PBMASTER", kCharges);
  // Client only, B to C; the three proposed categories are taken as they are.
  const FrameResult result =
      Run(Keys("ALPN\r\r\rB\rC\r\r\r\r") + std::vector<std::string>{kEnter, kEnter, kEsc});
  EXPECT_EQ(result.nextProgram, "CRVMENU");
  EXPECT_TRUE(Shown("If cancelling charges enter the profit reporting category for:"));
  // Each proposed category's name four columns after its field (column 35).
  EXPECT_GE(FirstShowing(16, 39, "EXPENSES CANCELLED"), 0);
  EXPECT_GE(FirstShowing(17, 39, "PURCHASES CANCELLED"), 0);
  EXPECT_GE(FirstShowing(18, 39, "TIME CANCELLED"), 0);
  EXPECT_TRUE(Shown("3 records changed.  Press <Esc> to continue."));
  const std::vector<std::string> charges = Charges();
  ASSERT_EQ(charges.size(), 3u);
  ChargeRecord time(charges[0]), expense(charges[1]), purchase(charges[2]);
  EXPECT_EQ(time.Get(charge::billingStatus) + time.Get(charge::time::profitCategory), "C500");
  EXPECT_EQ(expense.Get(charge::billingStatus) + expense.Get(charge::expense::profitCategory),
            "C910");
  EXPECT_EQ(purchase.Get(charge::purchase::profitCategory) +
                purchase.Get(charge::purchase::secondProfitCategory),
            "920920");
  // Three changed charges, each with an F and a T record.
  EXPECT_EQ(f.DataPart("PBLOGABC", kEntryLogRecordLength).size(), 6u);
  // Only the time charge crossed into "C" with the time-history flag.
  EXPECT_EQ(f.DataPart("PBTIMADJ", kTimeAdjustmentRecordLength).size(), 2u);
}

// No expense default: field 6 stays blank, and required, when cancelling.
class KtflagsWithoutExpenseDefaultTest : public KtflagsTest {
 protected:
  // The removed text includes the blank after it, so the fields around it stay separated. It has
  // to match kControl exactly: otherwise find gives npos and erase throws.
  std::string ControlText() const override {
    std::string control = kControl;
    const std::string expenseDefault = "defaultProfitCategory1=910 ";
    control.erase(control.find(expenseDefault), expenseDefault.size());
    return control;
  }
};

// The typed 910 goes into the blank expense field, and the two Enters after its own accept 920 and
// 500.
TEST_F(KtflagsWithoutExpenseDefaultTest, ARequiredBlankCategoryIsMarkedUntilItsNameStandsThere) {
  f.Load("PBMASTER", kCharges);
  Run(Keys("ALPN\r\r\rB\rC\r") + Keys("910\r\r\r") +
      std::vector<std::string>{kEnter, kEnter, kEsc});
  const int marked = FirstShowing(16, 39, "<---");
  ASSERT_GE(marked, 0);
  EXPECT_EQ(ShownRow(size_t(marked), 16).substr(34, 3), "   ");
  // Fields 7 and 8 have their proposed values: no mark beside them.
  EXPECT_EQ(ShownRow(size_t(marked), 17).substr(34, 8), "920     ");
  // Eight characters from column 35 take in both the code and column 39, where a mark would start.
  EXPECT_EQ(ShownRow(size_t(marked), 18).substr(34, 8), "500     ");
  const int named = FirstShowing(16, 39, "EXPENSES CANCELLED");
  // The name has to come on a later screen than the mark, which shows that the entry replaced it.
  ASSERT_GT(named, marked);
  EXPECT_EQ(ShownRow(size_t(named), 16).substr(34, 3), "910");
  EXPECT_EQ(ShownRow(size_t(named), 16).find("<---"), std::string::npos);
  EXPECT_TRUE(Shown("3 records changed.  Press <Esc> to continue."));
}

TEST_F(KtflagsTest, LeavingCancelledPutsBackEachChargesOwnCategoryDefaults) {
  std::string cancelled = kCharges;
  // The search resumes at the last hit without stepping past it. The replaced text no longer
  // matches, so the loop moves on and ends at npos.
  for (size_t at = 0; (at = cancelled.find("billingStatus=B", at)) != std::string::npos;) {
    cancelled.replace(at, 15, "billingStatus=C");
  }
  f.Load("PBMASTER", cancelled);
  Run(Keys("ALPN\r\r\rC\rB\r\r\r\r") + std::vector<std::string>{kEnter, kEnter, kEsc});
  const std::vector<std::string> charges = Charges();
  ASSERT_EQ(charges.size(), 3u);
  ChargeRecord time(charges[0]), expense(charges[1]), purchase(charges[2]);
  // The values come from BILLCAT by each charge's billing category: 140 gives 110, 300 gives 310,
  // and 500 gives 510 with its markup category 511 as the second one. The proposals 500, 910 and
  // 920 play no part when charges leave C.
  EXPECT_EQ(time.Get(charge::billingStatus) + time.Get(charge::time::profitCategory), "B110");
  EXPECT_EQ(expense.Get(charge::expense::profitCategory), "310");
  EXPECT_EQ(purchase.Get(charge::purchase::profitCategory) +
                purchase.Get(charge::purchase::secondProfitCategory),
            "510511");
}

TEST_F(KtflagsTest, FieldChecksRefuseWhatCannotBeChanged) {
  f.Load("PBMASTER", kCharges);
  const struct {
    const char* what;
    std::vector<std::string> keys;
    std::string shown;
  } cases[] = {
      {"client not on file", Keys("ZZZZ\r"), "*** Not in file ***"},
      {"closed job", Keys("ALPN\r2603\r"), "***JOB CLOSED***"},
      {"category of no kind", Keys("ALPN\r\r950\r") + std::vector<std::string>{kEsc},
       " fields that may be changed.  Press <Esc>. "},
      {"equal statuses", Keys("ALPN\r\r\rH\rH\r") + std::vector<std::string>{kEsc},
       SameStatusMessage()},
      {"profit category not on file", Keys("ALPN\r\r\rB\rC\r911\r"), "*** Not in file ***"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Two cases expect the same text, so a screen kept from the first could satisfy the last.
    f.devices.renderer->shown.clear();
    // The counter runs on from case to case, so only a rise above this value shows that the
    // refusal beeped.
    const int beeps = f.devices.sound->beeps;
    Run(c.keys + std::vector<std::string>{kEsc});
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_GT(f.devices.sound->beeps, beeps);
  }
  // PBMASTER is loaded once for all the cases, so this check covers them together, and the empty
  // log shows that none of them recorded a change.
  EXPECT_EQ(Charges().size(), 3u);
  EXPECT_TRUE(f.DataPart("PBLOGABC", kEntryLogRecordLength).empty());
}

}  // namespace
}  // namespace pb
