// KTFLAGS's rules and run: which charges a change selects, what the change
// does to a charge, when time history hears of it, and the run over a real
// charge master with its entry-log and time-adjustment records.
#include "maintenance/ktflags_run.h"

#include <gtest/gtest.h>

#include "data/records/charge_record.h"
#include "data/records/entry_log_records.h"
#include "maintenance/maintenance_fixture.h"

namespace pb {
namespace {

using test::ChargeBytes;
using test::kEsc;

// The blank job and the default blank category stand for no filter, so such a request reaches the
// client's charges in any job and category. The three profit categories differ from one another,
// so a test can tell from the written value alone which kind of charge was recognised.
StatusChangeRequest Change(char from, char to, const std::string& category = "   ") {
  StatusChangeRequest r;
  r.client = "ALPN";
  r.job = "    ";
  r.category = category;
  r.fromStatus = from;
  r.toStatus = to;
  r.expenseProfitCategory = "910";
  r.purchaseProfitCategory = "920";
  r.timeProfitCategory = "500";
  return r;
}

// Builds a charge in memory for calling the rules directly, with no file behind it. A test that
// depends on the starting posting state or profit category sets it itself.
ChargeRecord Charge(const std::string& type, char status, char quote = ' ',
                    const std::string& category = "140") {
  ChargeRecord c;
  c.Set(charge::clientCode, "ALPN");
  c.Set(charge::jobNumber, "2601");
  c.Set(charge::billingCategory, category);
  c.Set(charge::recordType, type);
  c.Set(charge::billingStatus, std::string(1, status));
  c.Set(charge::quoteFlag, std::string(1, quote));
  return c;
}

// The time charge that may go from B to H is refused once its status is H, its category is not the
// requested one, or its type is 4 or 6. Status D is refused even when the request names D as the
// from status. A quote flag of Q lets the change to H through but not the one to C.
TEST(StatusChangeRules, SelectsOnlyChargesOfTheFromStatusThatMayTakeTheToStatus) {
  const struct {
    const char* what;
    ChargeRecord charge;
    StatusChangeRequest change;
    bool selected;
  } cases[] = {
      {"time B to H", Charge("1", 'B'), Change('B', 'H'), true},
      {"expense B to C", Charge("2", 'B'), Change('B', 'C'), true},
      {"purchase H to B", Charge("3", 'H'), Change('H', 'B'), true},
      {"other status", Charge("1", 'H'), Change('B', 'H'), false},
      {"deleted", Charge("1", 'D'), Change('D', 'B'), false},
      {"retainer", Charge("4", 'B'), Change('B', 'H'), false},
      {"history", Charge("6", 'B'), Change('B', 'H'), false},
      {"quote to H", Charge("1", 'B', 'Q'), Change('B', 'H'), true},
      {"quote to C", Charge("1", 'B', 'Q'), Change('B', 'C'), false},
      {"quoted purchase order to B", Charge("3", 'B', 'P'), Change('B', 'H'), false},
      {"to A, time", Charge("1", 'B'), Change('B', 'A'), false},
      {"to A, advance", Charge("5", 'B'), Change('B', 'A'), false},
      {"category differs", Charge("1", 'B'), Change('B', 'H', "150"), false},
      {"category matches", Charge("1", 'B'), Change('B', 'H', "140"), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SelectChargeForStatusChange(c.charge, c.change), c.selected) << c.what;
  }
}

// N and C lie on one side, B and H on the other, and only a change from one side to the other
// counts. N to C stays within its side and is not reported.
TEST(StatusChangeRules, TimeHistoryHearsOfChangesIntoOrOutOfNonBillingOrCancelled) {
  EXPECT_FALSE(CrossesNonBilling('B', 'H'));
  EXPECT_TRUE(CrossesNonBilling('B', 'C'));
  EXPECT_TRUE(CrossesNonBilling('N', 'B'));
  EXPECT_FALSE(CrossesNonBilling('N', 'C'));
}

// Going into C takes the profit category from the request, chosen by the charge's type. Coming out
// of C takes it from the defaults passed in. The purchase charge is used for both directions, so
// its second change has to follow the first.
TEST(StatusChangeRules, CancellingAndUncancellingSetTheProfitReportingCategories) {
  const CategoryProfitDefaults defaults{"100", "510"};
  ChargeRecord time = Charge("1", 'B');
  ChangeChargeStatus(time, Change('B', 'C'), defaults);
  EXPECT_EQ(time.Get(charge::billingStatus), "C");
  EXPECT_EQ(time.Get(charge::time::profitCategory), "500");

  ChargeRecord expense = Charge("2", 'B');
  ChangeChargeStatus(expense, Change('B', 'C'), defaults);
  EXPECT_EQ(expense.Get(charge::expense::profitCategory), "910");

  ChargeRecord purchase = Charge("3", 'B');
  // State 1 turns into 2 when the charge changes; the later checks show that 2 and 0 are left as
  // they are.
  purchase.Set(charge::postingState, "1");
  ChangeChargeStatus(purchase, Change('B', 'C'), defaults);
  EXPECT_EQ(purchase.Get(charge::purchase::profitCategory), "920");
  EXPECT_EQ(purchase.Get(charge::purchase::secondProfitCategory), "920");
  EXPECT_EQ(purchase.Get(charge::postingState), "2");

  ChangeChargeStatus(purchase, Change('C', 'B'), defaults);
  EXPECT_EQ(purchase.Get(charge::billingStatus), "B");
  EXPECT_EQ(purchase.Get(charge::purchase::profitCategory), "100");
  EXPECT_EQ(purchase.Get(charge::purchase::secondProfitCategory), "510");
  EXPECT_EQ(purchase.Get(charge::postingState), "2");

  // Neither side "C": the profit-reporting categories stay.
  ChargeRecord held = Charge("2", 'B');
  // 333 occurs neither in the request nor in the defaults, so an overwritten field would show.
  held.Set(charge::expense::profitCategory, "333");
  held.Set(charge::postingState, "0");
  ChangeChargeStatus(held, Change('B', 'H'), defaults);
  EXPECT_EQ(held.Get(charge::expense::profitCategory), "333");
  EXPECT_EQ(held.Get(charge::postingState), "0");
}

// The only one of these charges with both a time-history flag of Y and a posting state of 1. It
// alone shows a time adjustment and the step of the state to 2.
const std::string kTimeB =
    "clientCode=ALPN jobNumber=2601 billingCategory=140 recordType=1 serialNumber=00001 "
    "billingStatus=B chargeOrigin=1 description=\"DESIGN WORK\" hours=2.00 profitCategory=100 "
    "timeHistoryFlag=Y billingAmount=100.00 postingState=1";
const std::string kTimeBNoHistory =
    "clientCode=ALPN jobNumber=2602 billingCategory=150 recordType=1 serialNumber=00002 "
    "billingStatus=B chargeOrigin=1 description=\"ART\" hours=1.00 timeHistoryFlag=N "
    "billingAmount=50.00";
const std::string kExpenseB =
    "clientCode=ALPN jobNumber=2602 billingCategory=300 recordType=2 serialNumber=00003 "
    "billingStatus=B chargeOrigin=1 description=\"COURIER\" amount=40.00 profitCategory=300";
const std::string kExpenseH =
    "clientCode=ALPN jobNumber=2602 billingCategory=300 recordType=2 serialNumber=00004 "
    "billingStatus=H chargeOrigin=1 description=\"TAXI\" amount=20.00";
const std::string kOtherClient =
    "clientCode=BETA jobNumber=0001 billingCategory=140 recordType=1 serialNumber=00005 "
    "billingStatus=B chargeOrigin=1 description=\"NOT THIS ONE\" timeHistoryFlag=Y";

// Gives the bytes expected after a change: the new status and the stamp 26-12-26 14:43, which has
// to agree with the clock the run reads. Posting state and profit categories are not touched here,
// so a test whose charge gets those changed sets them on top.
std::string Changed(const std::string& before, char status) {
  ChargeRecord r(before);
  r.Set(charge::billingStatus, std::string(1, status));
  r.Set(charge::changedYear, "26");
  r.Set(charge::changedMonth, "12");
  r.Set(charge::changedDay, "26");
  r.Set(charge::changedHour, "14");
  r.Set(charge::changedMinute, "43");
  return r.bytes();
}

class StatusChangeRunTest : public ::testing::Test {
 protected:
  int Run(const StatusChangeRequest& request) {
    f.Load("PBMASTER", kTimeB + "\n" + kTimeBNoHistory + "\n" + kExpenseB + "\n" + kExpenseH +
                           "\n" + kOtherClient + "\n");
    f.Load("BILLCAT", "categoryCode=140 defaultProfitCategory=100\n");
    f.MakeContexts();
    f.OpenFiles();
    // Queued ahead of the run to answer the closing message, which waits for a key.
    f.devices.keyboard->Type({kEsc});
    return StatusChangeRun(*f.ctx, *f.data, request).Run();
  }
  std::vector<std::string> Log() { return f.DataPart("PBLOGABC", kEntryLogRecordLength); }
  std::vector<std::string> Adjustments() {
    return f.DataPart("PBTIMADJ", kTimeAdjustmentRecordLength);
  }
  test::MaintenanceFixture f;
};

TEST_F(StatusChangeRunTest, EveryJobOfTheClientIsChangedAndLogged) {
  // Of the five charges, TAXI is already H and NOT THIS ONE belongs to BETA, which leaves three.
  EXPECT_EQ(Run(Change('B', 'H')), 3);
  const std::string time = Changed(ChargeBytes(kTimeB), 'H');
  ChargeRecord posted(time);
  posted.Set(charge::postingState, "2");
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "F" + ChargeBytes(kTimeB) + " ",
                       "T" + posted.bytes() + " ",
                       "F" + ChargeBytes(kTimeBNoHistory) + " ",
                       "T" + Changed(ChargeBytes(kTimeBNoHistory), 'H') + " ",
                       "F" + ChargeBytes(kExpenseB) + " ",
                       "T" + Changed(ChargeBytes(kExpenseB), 'H') + " ",
                   }));
  // B to H does not concern time history.
  EXPECT_TRUE(Adjustments().empty());
  // In key order the two untouched charges come last: TAXI follows COURIER by its serial number,
  // and BETA sorts after ALPN.
  const std::vector<std::string> master = f.ChargesInKeyOrder();
  ASSERT_EQ(master.size(), 5u);
  EXPECT_EQ(master[3], ChargeBytes(kExpenseH));
  EXPECT_EQ(master[4], ChargeBytes(kOtherClient));
  EXPECT_NE(f.ctx->screen.RowText(25).find("3 records changed.  Press <Esc> to continue."),
            std::string::npos);
}

// An adjustment is the action letter and the charge's bytes, cut at 138 characters, so it holds
// the first 137 bytes of the charge. The entry log still gets its full F and T pair.
TEST_F(StatusChangeRunTest, CancellingATimeChargeWritesItsTimeAdjustments) {
  StatusChangeRequest r = Change('B', 'C');
  r.job = "2601";
  EXPECT_EQ(Run(r), 1);
  ChargeRecord after(Changed(ChargeBytes(kTimeB), 'C'));
  after.Set(charge::time::profitCategory, "500");
  after.Set(charge::postingState, "2");
  EXPECT_EQ(Adjustments(), (std::vector<std::string>{("F" + ChargeBytes(kTimeB)).substr(0, 138),
                                                     ("T" + after.bytes()).substr(0, 138)}));
  EXPECT_EQ(Log().size(), 2u);
}

TEST_F(StatusChangeRunTest, ACategoryWithoutAJobStillFilters) {
  EXPECT_EQ(Run(Change('B', 'N', "300")), 1);
  ASSERT_EQ(Log().size(), 2u);
  // Position 0 is the action letter; the 17 characters after it are the key: client ALPN, job
  // 2602, category 300, type 2, serial number 00003.
  EXPECT_EQ(Log()[0].substr(1, 17), "ALPN2602300200003");
}

TEST_F(StatusChangeRunTest, NothingSelectedSaysSo) {
  EXPECT_EQ(Run(Change('S', 'B')), 0);
  EXPECT_EQ(f.devices.sound->beeps, 1);
  EXPECT_TRUE(Log().empty());
  EXPECT_NE(f.ctx->screen.RowText(25).find("0 records changed."), std::string::npos);
}

}  // namespace
}  // namespace pb
