// The job summary's row rules and the computation of its job totals.
#include "review/job_summary_totals.h"

#include <cctype>

#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {

using S = SummarySection;
using R = SummaryRow;

// Sorts the merged rows of a job into cells by section and row, then derives the job totals from
// those cells. SummaryRulesFrom supplies the category ranges and cut-off dates; AddJobRow then
// takes one row at a time and passes it on by record type, and taxable amounts go out through the
// addTaxes callback. ComputeJobTotals belongs after the last row, and AddTaxesToTotals after that,
// because the former overwrites the totals the latter adds to. A row whose type or status is not
// recognised ends the run with an error naming client, job and category.
[[noreturn]] void Unknown(const Record& row, const char* what) {
  throw RunTimeError(kIndexDefinitionMissing,
                     std::string(what) + " of charge " + row.Get(charge::clientCode) + "-" +
                         row.Get(charge::jobNumber) + " " + row.Get(charge::billingCategory));
}

// Compares as text with both ends included: with "100" to "199", category "199" is inside and
// "200" is not.
bool InRange(const std::string& category, const std::string& low, const std::string& high) {
  return category >= low && category <= high;
}

char UpperStatus(const Record& row) {
  const char s = row.View(charge::billingStatus)[0];
  // The cast to unsigned char is required, since toupper is undefined for negative values other
  // than EOF.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(s)));
}

// YYMMDD of the charge's own date (positions 31-36).
std::string ChargeDate(const Record& row) {
  return std::string(row.View(charge::typeFields).substr(0, 6));
}

bool IsQuote(const Record& row) {
  return row.View(charge::quoteFlag)[0] == kQuoteFlag;
}

// Adds one time charge to the Time section. The status picks the row, and a finished-service
// category redirects billable, held and cancelled time to the Finished Service row.
void AddTime(const Record& row, const SummaryRules& rules, JobSummaryTotals& t,
             const ChargeTaxes& addTaxes) {
  const char status = UpperStatus(row);
  // A date equal to the cut-off still counts. This test comes before the status check, so a later
  // charge is passed over without an error even if its status is unknown.
  if (ChargeDate(row) > rules.thruDateKey || status == 'D') return;
  if (std::string_view("HCBSNA").find(status) == std::string_view::npos) {
    Unknown(row, "billing status");
  }
  const double hours = row.GetNumber(charge::time::hours);
  const double amount = row.GetNumber(charge::time::billingAmount);
  const double cost = row.GetNumber(charge::time::costAmount);
  // A quote's cost is left out of billable rows. For example, a "B" quote of 2 hours, amount 200
  // and cost 80 adds 2, 200 and 0 to Current.
  const double quoteCost = IsQuote(row) ? 0 : cost;
  const bool finished = InRange(row.Get(charge::billingCategory), rules.finishedServiceLow,
                                rules.finishedServiceHigh);
  auto add = [&](R r, double c) {
    Cell& cell = t.at(S::kTime, r);
    cell.h += hours;
    cell.a += amount;
    cell.c += c;
  };
  switch (status) {
    case 'A':
      // This status brings in its cost alone; its hours and amount are added nowhere.
      t.at(S::kTime, R::kCurrentRow).c += cost;
      break;
    case 'S':
      add(R::kSpeculatoryRow, cost);
      break;
    case 'N':
      add(R::kNonBillingRow, cost);
      break;
    case 'B':
      if (finished) {
        add(R::kFinishedServiceRow, quoteCost);
      } else {
        add(R::kCurrentRow, quoteCost);
        // Of all time charges, only billable ones outside the finished-service range are passed on
        // for tax.
        addTaxes(amount, TaxFlagSet::kFirst);
      }
      break;
    case 'H':
      add(finished ? R::kFinishedServiceRow : R::kHeldRow, cost);
      break;
    case 'C':
      add(finished ? R::kFinishedServiceRow : R::kCancelledRow, cost);
      break;
  }
  // Set only once a charge has got past the date and status checks, so a job with nothing but
  // skipped time prints no Time block.
  t.hasSection[S::kTime] = true;
}

// Expenses (type 2) and outside purchases (type 3) differ in their section,
// their markup and what a "B" adds to the cost.
void AddExpenseOrPurchase(const Record& row, bool purchase, const SummaryRules& rules,
                          JobSummaryTotals& t, const ChargeTaxes& addTaxes) {
  const char status = UpperStatus(row);
  if (ChargeDate(row) > rules.thruDateKey || status == 'D') return;
  if (std::string_view("BHCNAO").find(status) == std::string_view::npos) {
    Unknown(row, "billing status");
  }
  const S section = purchase ? S::kProduction : S::kMiscellaneous;
  const double amount = row.GetNumber(charge::expense::amount);
  // The markup is read for purchases only; for an expense it counts as 0, which makes billed equal
  // to the amount.
  const double markup = purchase ? row.GetNumber(charge::purchase::markupAmount) : 0;
  // What the client pays includes the markup, but the cost does not: a purchase of 100 with a
  // markup of 15 gives amount 115 and cost 100.
  const double billed = amount + markup;
  const double quoteCost = IsQuote(row) ? 0 : amount;
  auto add = [&](R r, double a, double c) {
    t.at(section, r).a += a;
    t.at(section, r).c += c;
  };
  switch (status) {
    case 'A':
      // As with time, no amount is added, only cost, and for a quote not even that.
      add(R::kCurrentRow, 0, quoteCost);
      break;
    case 'N':
      add(R::kNonBillingRow, billed, quoteCost);
      break;
    case 'B':
      if (purchase) {
        add(R::kCurrentRow, billed, quoteCost);
        // Amount and markup are passed on separately because each goes with its own set of tax
        // flags.
        addTaxes(amount, TaxFlagSet::kFirst);
        addTaxes(markup, TaxFlagSet::kSecond);
      } else {
        // An expense keeps its cost here even when it is a quote, unlike a purchase.
        add(R::kCurrentRow, amount, amount);
        addTaxes(amount, TaxFlagSet::kFirst);
      }
      break;
    case 'H':
      // The same distinction as for "B": a held quote keeps its cost if it is an expense and loses
      // it if it is a purchase.
      add(R::kHeldRow, billed, purchase ? quoteCost : amount);
      break;
    case 'C':
      add(R::kCancelledRow, billed, quoteCost);
      break;
    case 'O':
      add(R::kOpenRow, billed, quoteCost);
      break;
  }
  t.hasSection[section] = true;
}

// Counts the retainer as current when the current period lies within its start and end, both
// included. Year and month are joined so that the text order is the time order: "202406" lies
// between "202401" and "202412".
void AddRetainer(const Record& row, const SummaryRules& rules, JobSummaryTotals& t,
                 const ChargeTaxes& addTaxes) {
  using namespace charge::retainer;
  const std::string start = row.Get(startYear) + row.Get(startMonth);
  const std::string end = row.Get(endYear) + row.Get(endMonth);
  const std::string& current = rules.currentPeriod;
  const double full = row.GetNumber(amount);
  double now = start <= current && current <= end ? full : 0;
  const char flag = row.View(retainerBilledFlag)[0];
  // Keeps the last four characters, so "202406" becomes "2406" for the comparison with the thru
  // period. A shorter text gives an empty string, which is never greater.
  const std::string currentYYMM = current.size() >= 4 ? current.substr(current.size() - 4) : "";
  // An already billed retainer no longer counts, nor does an unbilled one when the current period
  // is later than the thru period.
  if (flag == 'Y' || (flag == 'N' && currentYYMM > rules.thruPeriod)) now = 0;
  t.at(S::kRetainer, R::kCurrentRow).a += now;
  t.hasSection[S::kRetainer] = true;
  // The full amount is passed on, not the one that may just have been set to 0.
  addTaxes(full, TaxFlagSet::kFirst);
}

void AddAdvance(const Record& row, const SummaryRules& rules, JobSummaryTotals& t,
                const ChargeTaxes& addTaxes) {
  using namespace charge::advance;
  if (ChargeDate(row) > rules.thruDateKey) return;
  const double value = row.GetNumber(amount);
  Cell& current = t.at(S::kAdvance, R::kCurrentRow);
  // Only advances flagged "N" enter the sum, whereas every advance within the date reaches
  // addTaxes below.
  if (row.View(advanceBilledFlag) == "N") current.a += value;
  // Tests the running sum, not this row's value, so the section stays off while the sum is 0. Once
  // on, it is not switched off again.
  if (current.a != 0) t.hasSection[S::kAdvance] = true;
  addTaxes(value, TaxFlagSet::kFirst);
}

// Feeds the Previous rows. Tax categories are taken out first, so that they end up in the taxes
// and not in a section.
void AddHistory(const Record& row, const SummaryRules& rules, JobSummaryTotals& t) {
  using namespace charge::history;
  const std::string category = row.Get(charge::billingCategory);
  const double a = row.GetNumber(historyAmount);
  if (TaxCodeOfCategory(category) != 0) {
    t.taxes.previousTaxes += a;
    return;
  }
  if (category == rules.retainerCategory) {
    t.hasSection[S::kRetainer] = true;
    // Assigns where the other sections add: after history rows of 500 and 300, the retainer's
    // previous amount is 300.
    t.at(S::kRetainer, R::kPreviousRow).a = a;
    return;
  }
  const double h = row.GetNumber(historyHours);
  const double c = row.GetNumber(historyCost);
  // The three range tests are independent, so a category lying in two ranges is added to both
  // sections, and one outside all of them is added to none.
  if (InRange(category, rules.timeLow, rules.timeHigh)) {
    Cell& cell = t.at(S::kTime, R::kPreviousRow);
    cell.h += h;
    cell.a += a;
    cell.c += c;
    t.hasSection[S::kTime] = true;
  }
  if (InRange(category, rules.expenseLow, rules.expenseHigh)) {
    t.at(S::kMiscellaneous, R::kPreviousRow).a += a;
    t.at(S::kMiscellaneous, R::kPreviousRow).c += c;
    t.hasSection[S::kMiscellaneous] = true;
  }
  if (InRange(category, rules.purchaseLow, rules.purchaseHigh)) {
    t.at(S::kProduction, R::kPreviousRow).a += a;
    t.at(S::kProduction, R::kPreviousRow).c += c;
    t.hasSection[S::kProduction] = true;
  }
}

// The serial number tells the two sources apart, and the unused side is held at 0. An estimating
// row of 400 thus adds 0 to the Estimate-PB row and 400 to Estimate-EST.
void AddEstimate(const Record& row, const SummaryRules& rules, JobSummaryTotals& t) {
  using namespace charge::estimate;
  const std::string category = row.Get(charge::billingCategory);
  const bool fromEstimating = row.View(charge::serialNumber) == kEstimateSerial;
  const double amount = row.GetNumber(estimateAmount);
  const double quantity = row.GetNumber(estimateQuantity);
  const double pbA = fromEstimating ? 0 : amount, pbQ = fromEstimating ? 0 : quantity;
  const double estA = fromEstimating ? amount : 0, estQ = fromEstimating ? quantity : 0;
  if (const int code = TaxCodeOfCategory(category); code != 0) {
    auto& taxes = fromEstimating ? t.taxes.estimatedTaxEST : t.taxes.estimatedTaxPB;
    // Tax codes start at 1 and 0 means no tax, hence the shift to a zero-based index.
    taxes[static_cast<size_t>(code - 1)] += amount;
    return;
  }
  // Retainer and advance estimates are assigned, both rows at once, so the last such row read
  // decides both figures.
  auto replace = [&](S section) {
    t.hasSection[section] = true;
    t.at(section, R::kEstimatePBRow).a = pbA;
    t.at(section, R::kEstimateESTRow).a = estA;
  };
  if (category == rules.retainerCategory) return replace(S::kRetainer);
  if (category == rules.advanceCategory) return replace(S::kAdvance);
  // Quantities are kept as hours for the Time section only; elsewhere they are ignored.
  auto add = [&](S section, bool hours) {
    t.hasSection[section] = true;
    t.at(section, R::kEstimatePBRow).a += pbA;
    t.at(section, R::kEstimateESTRow).a += estA;
    if (hours) {
      t.at(section, R::kEstimatePBRow).h += pbQ;
      t.at(section, R::kEstimateESTRow).h += estQ;
    }
  };
  if (InRange(category, rules.timeLow, rules.timeHigh)) add(S::kTime, true);
  if (InRange(category, rules.expenseLow, rules.expenseHigh)) add(S::kMiscellaneous, false);
  if (InRange(category, rules.purchaseLow, rules.purchaseHigh)) add(S::kProduction, false);
}

// Adds up one row across the given sections. Callers use its amount and cost, and take hours from
// the Time section directly.
Cell SumOf(const JobSummaryTotals& t, R r, std::initializer_list<S> sections) {
  Cell sum;
  for (S s : sections) {
    sum.h += t.at(s, r).h;
    sum.a += t.at(s, r).a;
    sum.c += t.at(s, r).c;
  }
  return sum;
}

}  // namespace

// The rules are taken from the control record once, so the row functions need neither that record
// nor the options. Inside, the using directive still finds the namespace although a parameter has
// the same name, because that lookup considers only namespaces.
SummaryRules SummaryRulesFrom(const Record& control, const ReviewOptions& options) {
  using namespace control;
  SummaryRules r;
  r.retainerCategory = control.Get(retainerCategory);
  r.timeLow = control.Get(timeCategoryLow);
  r.timeHigh = control.Get(timeCategoryHigh);
  r.finishedServiceLow = control.Get(finishedServiceCategoryLow);
  r.finishedServiceHigh = control.Get(finishedServiceCategoryHigh);
  r.expenseLow = control.Get(expenseCategoryLow);
  r.expenseHigh = control.Get(expenseCategoryHigh);
  r.purchaseLow = control.Get(purchaseCategoryLow);
  r.purchaseHigh = control.Get(purchaseCategoryHigh);
  r.advanceCategory = control.Get(advanceBillingCategory);
  r.currentPeriod = control.Get(currentYear) + control.Get(currentMonth);
  r.thruDateKey = options.thruDateKey;
  r.thruPeriod = options.thruPeriod;
  return r;
}

void AddJobRow(const Record& row, const SummaryRules& rules, JobSummaryTotals& totals,
               const ChargeTaxes& addTaxes) {
  const std::optional<ChargeType> type = ChargeTypeFromText(row.View(charge::recordType));
  // Unknown does not return, so the type below is known to hold a value.
  if (!type) Unknown(row, "record type");
  switch (*type) {
    case ChargeType::kTime:
      return AddTime(row, rules, totals, addTaxes);
    case ChargeType::kMiscellaneousExpense:
      return AddExpenseOrPurchase(row, false, rules, totals, addTaxes);
    case ChargeType::kOutsidePurchase:
      return AddExpenseOrPurchase(row, true, rules, totals, addTaxes);
    case ChargeType::kRetainer:
      return AddRetainer(row, rules, totals, addTaxes);
    case ChargeType::kAdvanceBilling:
      return AddAdvance(row, rules, totals, addTaxes);
    // History and estimate rows get no addTaxes: their tax comes in as rows with a tax category of
    // their own.
    case ChargeType::kHistory:
      return AddHistory(row, rules, totals);
    case ChargeType::kEstimate:
      return AddEstimate(row, rules, totals);
  }
}

// Job-to-date cells must be filled first, as the totals below sum them. Totals are assigned, not
// added to, so a second call gives the same result but discards any taxes already included.
void ComputeJobTotals(JobSummaryTotals& t) {
  for (S s : {S::kRetainer, S::kProduction, S::kTime, S::kMiscellaneous}) {
    const Cell& cur = t.at(s, R::kCurrentRow);
    const Cell& prev = t.at(s, R::kPreviousRow);
    Cell& jtd = t.at(s, R::kJobToDateRow);
    jtd.a = cur.a + prev.a;
    // Retainers carry no cost, and only time has hours, so those parts are left alone for the
    // other sections.
    if (s != S::kRetainer) jtd.c = cur.c + prev.c;
    if (s == S::kTime) jtd.h = cur.h + prev.h;
  }
  // Advances are missing from this list because they have a total of their own: with production
  // 100, time 200 and an advance of 50, Current is 300 and Advance 50. The estimate totals,
  // however, include them.
  const auto four = {S::kRetainer, S::kProduction, S::kTime, S::kMiscellaneous};
  const auto costed = {S::kProduction, S::kTime, S::kMiscellaneous};
  const auto all = {S::kRetainer, S::kProduction, S::kTime, S::kMiscellaneous, S::kAdvance};
  auto hoursOf = [&](R r) { return t.at(S::kTime, r).h; };

  t.total(kCurrentTotal) = {hoursOf(R::kCurrentRow), SumOf(t, R::kCurrentRow, four).a,
                            SumOf(t, R::kCurrentRow, costed).c};
  t.total(kPreviousTotal) = {hoursOf(R::kPreviousRow), SumOf(t, R::kPreviousRow, four).a,
                             SumOf(t, R::kPreviousRow, costed).c};
  // The cost is taken from the two totals just computed, so these must be assigned before this
  // one.
  t.total(kJobToDateTotal) = {hoursOf(R::kJobToDateRow), SumOf(t, R::kJobToDateRow, four).a,
                              t.total(kPreviousTotal).c + t.total(kCurrentTotal).c};
  t.total(kAdvanceTotal) = {0, t.at(S::kAdvance, R::kCurrentRow).a, 0};
  t.total(kEstimatePBTotal) = {hoursOf(R::kEstimatePBRow), SumOf(t, R::kEstimatePBRow, all).a, 0};
  t.total(kEstimateESTTotal) = {hoursOf(R::kEstimateESTRow), SumOf(t, R::kEstimateESTRow, all).a,
                                0};
  // Time is left out because AddTime accepts no open status.
  const Cell open = SumOf(t, R::kOpenRow, {S::kProduction, S::kMiscellaneous});
  t.total(kOpenTotal) = {0, open.a, open.c};
  const Cell held = SumOf(t, R::kHeldRow, costed);
  t.total(kHeldTotal) = {hoursOf(R::kHeldRow), held.a, held.c};
  const Cell cancelled = SumOf(t, R::kCancelledRow, costed);
  t.total(kCancelledTotal) = {hoursOf(R::kCancelledRow), cancelled.a, cancelled.c};
  // Copied whole, since the Time section is the only one with this row.
  t.total(kFinishedServicesTotal) = t.at(S::kTime, R::kFinishedServiceRow);
  const Cell nonBilling = SumOf(t, R::kNonBillingRow, costed);
  t.total(kNonBillingTotal) = {hoursOf(R::kNonBillingRow), nonBilling.a, nonBilling.c};
  t.total(kSpeculatoryTotal) = t.at(S::kTime, R::kSpeculatoryRow);
}

// Adds to what ComputeJobTotals left, so it must run after it and only once, or the taxes count
// twice. Billed taxes raise amount and cost alike, which leaves the difference between the two
// unchanged; estimated taxes raise the amount only.
void AddTaxesToTotals(JobSummaryTotals& t) {
  const JobTaxes& x = t.taxes;
  t.total(kCurrentTotal).a += x.currentTaxes;
  t.total(kCurrentTotal).c += x.currentTaxes;
  t.total(kPreviousTotal).a += x.previousTaxes;
  t.total(kPreviousTotal).c += x.previousTaxes;
  t.total(kJobToDateTotal).a += x.jobToDateTaxes;
  t.total(kJobToDateTotal).c += x.jobToDateTaxes;
  t.total(kEstimatePBTotal).a += x.estimatedPBSum;
  t.total(kEstimateESTTotal).a += x.estimatedESTSum;
}

}  // namespace pb
