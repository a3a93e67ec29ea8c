// The range rules of the category conversion.
#include "utilities/ktclass1_ranges.h"

#include "data/numeric_text.h"

namespace pb {

namespace {

// Which of the new time, expense and purchase ranges include `value`.
struct RangeHits {
  // Bounds are inclusive and compared as texts, which follows number order as long as each text
  // has three characters: "099" sorts below "100", but "99" would sort above it. A range whose low
  // lies above its high includes nothing.
  RangeHits(const NewRangeTexts& r, const std::string& v)
      : time(r.timeLow <= v && v <= r.timeHigh),
        expense(r.expenseLow <= v && v <= r.expenseHigh),
        purchase(r.purchaseLow <= v && v <= r.purchaseHigh) {}
  bool time, expense, purchase;
};

int Number(const std::string& text) {
  return static_cast<int>(NumericValue(text));
}

}  // namespace

RangeRow FindRangeRow(const RangeTable& table, int category) {
  RangeRow found = RangeRow::kNone;
  // The loop runs on after a match so that a later row wins: with row 2 at 100 to 199 and row 3 at
  // 150 to 159, category 155 matches both and answers row 3.
  for (int r = 1; r <= 6; ++r) {
    if (table[size_t(r)].low <= category && category <= table[size_t(r)].high) {
      found = static_cast<RangeRow>(r);
    }
  }
  return found;
}

std::string CheckRangeOverlaps(const NewRangeTexts& r) {
  RangeHits hits(r, r.retainer);
  if (hits.time || hits.expense || hits.purchase) return kRetainerOverlapMessage;

  hits = RangeHits(r, r.timeLow);
  if (!hits.expense && !hits.purchase) hits = RangeHits(r, r.timeHigh);
  if (hits.expense || hits.purchase) return kTimeOverlapMessage;

  hits = RangeHits(r, r.finishedServiceLow);
  if (hits.time) hits = RangeHits(r, r.finishedServiceHigh);
  // A pair of zero bounds passes as an unused range, even when 000 lies outside the time range.
  if (Number(r.finishedServiceLow) == 0 && Number(r.finishedServiceHigh) == 0) hits.time = true;
  if (!hits.time) return kFinishedServiceMessage;

  // An expense range wholly inside the time range, such as 200 to 300 within 100 to 500, is caught
  // here: neither end of time falls in it, so the time rule lets it by.
  hits = RangeHits(r, r.expenseLow);
  if (!hits.time && !hits.purchase) hits = RangeHits(r, r.expenseHigh);
  if (hits.time || hits.purchase) return kExpenseOverlapMessage;

  hits = RangeHits(r, r.purchaseLow);
  if (!hits.expense && !hits.time) hits = RangeHits(r, r.purchaseHigh);
  if (hits.expense || hits.time) return kPurchaseOverlapMessage;

  hits = RangeHits(r, r.advanceBilling);
  // RangeHits does not cover the retainer, hence the separate comparison.
  if (hits.time || hits.expense || hits.purchase || r.advanceBilling == r.retainer) {
    return kAdvanceOverlapMessage;
  }
  return {};
}

RangeTable NewRangeTable(const NewRangeTexts& r) {
  RangeTable t;
  t[1] = {Number(r.retainer), Number(r.retainer)};
  t[2] = {Number(r.timeLow), Number(r.timeHigh)};
  t[3] = {Number(r.finishedServiceLow), Number(r.finishedServiceHigh)};
  t[4] = {Number(r.expenseLow), Number(r.expenseHigh)};
  t[5] = {Number(r.purchaseLow), Number(r.purchaseHigh)};
  t[6] = {Number(r.advanceBilling), Number(r.advanceBilling)};
  return t;
}

}  // namespace pb
