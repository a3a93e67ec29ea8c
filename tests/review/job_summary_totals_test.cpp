// The rules by which one charge adds to the job summary: the thru date, and
// where a quote's held amount goes in the cost column.
#include "review/job_summary_totals.h"

#include <gtest/gtest.h>

#include "data/records/charge_record.h"

namespace pb {
namespace {

// The thru date is 31 March 1990, written as YYMMDD like the dates passed to Charge. Time
// categories run from 000 to 099.
SummaryRules Rules() {
  SummaryRules r;
  r.timeLow = "000";
  r.timeHigh = "099";
  r.finishedServiceLow = r.finishedServiceHigh = "990";
  r.currentPeriod = "199003";
  r.thruDateKey = "900331";
  r.thruPeriod = "9003";
  return r;
}

// A charge of the type dated YYMMDD with the status; its amount (the
// billing amount of time) is 100.00, a purchase's markup 15.00.
Record Charge(char type, char status, const std::string& yymmdd, char quoteFlag = ' ') {
  Record r(ChargeLayout());
  r.Blank();
  r.Set(charge::clientCode, "ACME");
  r.Set(charge::jobNumber, "0001");
  // Category 010 lies inside the time range given by Rules and 200 outside it, so the category
  // agrees with the record type.
  r.Set(charge::billingCategory, type == '1' ? "010" : "200");
  r.Set(charge::recordType, std::string(1, type));
  r.Set(charge::billingStatus, std::string(1, status));
  r.Set(charge::quoteFlag, std::string(1, quoteFlag));
  // One assignment dates every type, since the date is written at the start of the part of the
  // record that differs by type.
  r.Set(charge::typeFields, yymmdd);
  if (type == '1') {
    r.SetRightAligned(charge::time::hours, "2.50");
    r.SetRightAligned(charge::time::billingAmount, "100.00");
    r.SetRightAligned(charge::time::costAmount, "40.00");
  } else if (type == '5') {
    r.SetRightAligned(charge::advance::amount, "100.00");
    r.Set(charge::advance::advanceBilledFlag, "N");
  } else {
    r.SetRightAligned(charge::expense::amount, "100.00");
    // Only a purchase has a markup, which is why its held amount is 100.00 + 15.00 = 115.00 while
    // an expense stays at 100.00.
    if (type == '3') r.SetRightAligned(charge::purchase::markupAmount, "15.00");
  }
  return r;
}

// Starts from empty totals for each row, so a cell shows the effect of that one charge.
JobSummaryTotals Add(const Record& row) {
  JobSummaryTotals t;
  // The last argument receives taxable amounts; these tests look only at the sections, so it
  // ignores them.
  AddJobRow(row, Rules(), t, [](double, TaxFlagSet) {});
  return t;
}

TEST(JobSummaryTotals, AChargeDatedOnTheThruDateCountsOnlyALaterOneIsLeftOut) {
  const struct {
    char type;
    SummarySection section;
  } kinds[] = {{'1', kTime}, {'2', kMiscellaneous}, {'3', kProduction}, {'5', kAdvance}};
  // The dates are the thru date itself, the day before and the day after. Each record type is
  // tried because each adds to a section of its own.
  for (const auto& k : kinds) {
    SCOPED_TRACE(std::string("record type ") + k.type);
    EXPECT_GT(Add(Charge(k.type, 'B', "900331")).at(k.section, kCurrentRow).a, 0);
    EXPECT_GT(Add(Charge(k.type, 'B', "900330")).at(k.section, kCurrentRow).a, 0);
    EXPECT_EQ(Add(Charge(k.type, 'B', "900401")).at(k.section, kCurrentRow).a, 0);
  }
}

// The quote flag changes the cost of a purchase only: 0 with Q, 100 without. The cost never
// includes the markup, and an expense costs 100 either way.
TEST(JobSummaryTotals, AHeldQuoteExpenseCostsItsAmountAHeldQuotePurchaseNothing) {
  const struct {
    char type;
    char quoteFlag;
    SummarySection section;
    double heldAmount, heldCost;
  } cases[] = {
      {'2', 'Q', kMiscellaneous, 100, 100},
      {'2', ' ', kMiscellaneous, 100, 100},
      {'3', 'Q', kProduction, 115, 0},
      {'3', ' ', kProduction, 115, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("type ") + c.type + " quote flag '" + c.quoteFlag + "'");
    const Cell held = Add(Charge(c.type, 'H', "900315", c.quoteFlag)).at(c.section, kHeldRow);
    EXPECT_DOUBLE_EQ(held.a, c.heldAmount);
    EXPECT_DOUBLE_EQ(held.c, c.heldCost);
  }
}

}  // namespace
}  // namespace pb
