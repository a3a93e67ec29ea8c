// Charge generation: a ChargeMaker builds the records of one job from the
// job's own random sequence.
#include "demo_charges.h"

#include <algorithm>
#include <string>

#include "data/records/charge_record.h"
#include "demo_random.h"
#include "frame/string_helpers.h"

namespace pb::demo {

namespace {

// Builds the charge records of one demo job at a time and shares a total number of charges out
// over the jobs. JobCharges hands its job to a new ChargeMaker, whose Make lays down the fixed
// records first and then cuts or fills the list to the quota. Every record starts in Header, which
// writes the job's identity and the next serial number; time, expense and purchase charges end in
// Finish, which adds what their date and status call for. All random choices of a job come from
// one generator, so adding, removing or moving a draw changes the records made after it.
struct Date {
  int year;  // two digits
  int month;
  int day;
  // Year times 100 plus month orders dates across a year's end: December 2026 is 2612 and January
  // 2027 is 2701. The day plays no part.
  int Period() const { return year * 100 + month; }
};

// Brings the four-digit year down to the two digits Date uses, so that both sides of a comparison
// have the same form; 2026 and 12 give 2612.
constexpr int kCurrentPeriod = (kCurrentYear % 100) * 100 + kCurrentMonth;

// The two letters after each @ are codes that Shorthand in demo_files.cpp has a record for, so a
// new code here needs a record there. Changing the number of texts also changes which ones are
// picked.
constexpr const char* kTimeTexts[] = {
    "@LA @CP FOR SPRING MAILER",     "CLIENT MEETING - CONCEPT REVIEW",
    "@RV TO HEADLINE AND BODY COPY", "@PR FINAL PROOFS",
    "STORYBOARD SKETCHES",           "PRESS CHECK AT PRINTER",
    "MEDIA SCHEDULE REVISIONS",      "PHOTO SHOOT ART DIRECTION",
    "MECHANICALS FOR INSERT",        "@ME STATUS AND BUDGET",
    "COLOUR CORRECTION OF 6 IMAGES", "PREPARE PRESENTATION BOARDS",
    "TRAFFIC AND SCHEDULING",        "@AA ON PAGES 4 TO 9 AFTER THE CLIENT'S REVIEW",
};
constexpr const char* kExpenseTexts[] = {
    "TAXI TO CLIENT OFFICE", "OVERNIGHT COURIER TO PRINTER", "COLOUR LASER PROOFS",
    "LONG DISTANCE CALLS",   "@TR PHOTO SHOOT LOCATION",     "POSTAGE FOR MAILING SAMPLES",
    "PARKING AND MILEAGE",
};
constexpr const char* kPurchaseTexts[] = {
    "PRINTING 5,000 BROCHURES 4/C", "STOCK PHOTOGRAPHY LICENCE", "TYPESETTING OF PRICE LIST",
    "STUDIO RENTAL AND CREW",       "ILLUSTRATION OF COVER ART", "@PH ON LOCATION 2 DAYS",
    "DIGITAL PROOFS AND PLATES",    "VOICE TALENT SESSION",
};
// These codes have records in the shorthand file as well, for example DU for DUPLICATE ENTRY.
constexpr const char* kCancelCodes[] = {"CE", "DU", "WO", "RW"};

// The array's length is deduced, so a table can grow without a count to keep in step. Each call
// takes one draw.
template <std::size_t N>
const char* Pick(DemoRandom& random, const char* const (&texts)[N]) {
  return texts[random.Below(static_cast<long>(N))];
}

// Serves one job and one call of Make. It keeps references to the world and the job, so both must
// outlive it.
class ChargeMaker {
 public:
  // Job 7 gets 1007 as its second seed value, so its records do not depend on how many draws
  // another job has made.
  ChargeMaker(const DemoWorld& world, const DemoJob& job)
      : world_(world), job_(job), random_(world.seed, 1000 + job.index) {}

  // The order decides what survives a small quota: the cut takes records from the end, so quotes
  // go first, then summaries, and the special records last. The quota must not be negative,
  // because resize takes an unsigned size.
  std::vector<RecordSlot> Make(long quota) {
    AddSpecials();
    AddSummaries();
    AddQuotes();
    // The test keeps resize to shrinking. On a shorter list it would append empty slots, which
    // stand for deleted records.
    if (static_cast<long>(slots_.size()) > quota) slots_.resize(quota);
    while (static_cast<long>(slots_.size()) < quota) AddOrdinary();
    // Returning a member by name would copy the whole list. The move leaves slots_ in an
    // unspecified state, which is why Make is for one call.
    return std::move(slots_);
  }

 private:
  // The cases repeat every 40 jobs: job 43 has kind 3. Jobs in demo_files.cpp takes the same
  // remainder for its own cases, so both files see the same kind for a job.
  int Kind() const { return job_.index % 40; }
  // Decides who gets quotes and advance billings. In OrdinaryStatus the statuses F, C and I, which
  // are not open here, lead to N and D charges alone.
  bool IsOpen() const { return job_.status == 'B' || job_.status == 'H' || job_.status == 'S'; }

  // Starts a record of any charge type. A blank status leaves the billing status unset, as the
  // summaries, retainers and advances need.
  Record Header(const std::string& category, ChargeType type, char status, char origin) {
    Record r(ChargeLayout());
    r.Set(charge::clientCode, job_.clientCode);
    r.Set(charge::jobNumber, job_.number);
    r.Set(charge::billingCategory, category);
    r.Set(charge::recordType, std::string(1, ChargeTypeDigit(type)));
    // The number rises before use, so the first record gets 1. It is spent here and not when the
    // record is stored, so records should be stored in the order they are made, and one made but
    // dropped leaves a gap.
    r.SetZeroPadded(charge::serialNumber, ++serial_);
    if (status != ' ') r.Set(charge::billingStatus, std::string(1, status));
    r.Set(charge::chargeOrigin, std::string(1, origin));
    return r;
  }

  // A charge date: mostly the last five months, a few in the next period.
  Date ChargeDate() {
    // Jobs of this kind have no charge before December 2026, half of them falling in December and
    // half in January.
    if (Kind() == 9)
      return random_.Chance(50) ? Date{26, 12, static_cast<int>(random_.Range(5, 23))}
                                : Date{27, 1, static_cast<int>(random_.Range(4, 22))};
    // One draw is split by rising limits, so the tests must stay in this order. A pick of 72 fails
    // the limits 40 and 65, passes 80 and gives October, which so gets 15 charges in 100. Days
    // stop at 28 or earlier and so exist in every month.
    const long pick = random_.Below(100);
    if (pick < 40) return {26, 12, static_cast<int>(random_.Range(1, 23))};
    if (pick < 65) return {26, 11, static_cast<int>(random_.Range(1, 28))};
    if (pick < 80) return {26, 10, static_cast<int>(random_.Range(1, 28))};
    if (pick < 90) return {26, 9, static_cast<int>(random_.Range(1, 28))};
    if (pick < 97) return {26, 8, static_cast<int>(random_.Range(1, 28))};
    return {27, 1, static_cast<int>(random_.Range(4, 15))};
  }

  // Takes the fields in the order year, month, day; SetDateParts in demo_files.cpp takes month,
  // day, year. The year must already be in two digits.
  static void SetDate(Record& r, Field year, Field month, Field day, Date d) {
    r.Set(year, TwoDigits(d.year));
    r.Set(month, TwoDigits(d.month));
    r.Set(day, TwoDigits(d.day));
  }

  // The month-end part and stamps that a charge's date and status call for.
  void Finish(Record& r, Date d, char status) {
    // Must come before the deleted case below, which sets the accrual flag again. A deleted
    // October charge ends with flag Y but keeps posting state 1.
    if (d.Period() < kCurrentPeriod) {
      r.Set(charge::accrualFlag, "N");  // carried through November's month end
      r.Set(charge::postingState, "1");
    }
    if (status == 'D') {
      static const char kWas[] = {'B', 'H', 'C'};
      // Keeps a status the charge could have had before it was deleted, since the billing status
      // itself now says D.
      r.Set(charge::deletedStatus, std::string(1, kWas[random_.Below(3)]));
      r.Set(charge::accrualFlag, "Y");
      r.Set(charge::accrualYear, "26");
      r.Set(charge::accrualMonth, random_.Chance(50) ? "11" : "12");
    }
    // Cancelling and deleting are changes, so they leave a stamp. The transfers in AddOrdinary are
    // stamped there, because their status stays B.
    if (status == 'C' || status == 'D') Stamp(r, 12);
  }

  // Sets the five stamp fields together. Before in demo_files.cpp clears the same five to get the
  // unchanged charge back, so a new stamp field belongs in both places.
  void Stamp(Record& r, int month) {
    r.Set(charge::changedYear, "26");
    r.Set(charge::changedMonth, TwoDigits(month));
    r.Set(charge::changedDay, TwoDigits(static_cast<int>(random_.Range(1, 23))));
    r.Set(charge::changedHour, TwoDigits(static_cast<int>(random_.Range(8, 17))));
    r.Set(charge::changedMinute, TwoDigits(static_cast<int>(random_.Below(60))));
  }

  // At least one employee must list the category, as the pick below needs a staff list that is not
  // empty. The pointers refer to the world's own employees, so nothing is copied.
  const DemoEmployee& EmployeeFor(const std::string& category) {
    std::vector<const DemoEmployee*> staff;
    for (const DemoEmployee& e : world_.employees) {
      if (std::find(e.timeCategories.begin(), e.timeCategories.end(), category) !=
          e.timeCategories.end())
        staff.push_back(&e);
    }
    return *staff[random_.Below(static_cast<long>(staff.size()))];
  }

  // Time: hours in quarter hours; amount = hours x rate, cost = hours x cost rate.
  Record Time(const std::string& category, char status, long quarters, char quote = ' ',
              char origin = '1') {
    const DemoCategory& cat = world_.Category(category);
    const DemoEmployee& employee = EmployeeFor(category);
    Record r = Header(category, ChargeType::kTime, status, origin);
    // The flag is set only when asked for; a space means an ordinary charge without it.
    if (quote != ' ') r.Set(charge::quoteFlag, std::string(1, quote));
    const Date d = ChargeDate();
    SetDate(r, charge::time::workYear, charge::time::workMonth, charge::time::workDay, d);
    r.Set(charge::time::employeeCode, employee.code);
    r.Set(charge::time::description, Pick(random_, kTimeTexts));
    // A quarter hour is 25 hundredths: 6 quarters give 150, written as 1.50 hours.
    r.Set(charge::time::hours, CentsText(quarters * 25));
    r.Set(charge::time::profitCategory, cat.profitCategory);
    // Multiplying before dividing loses at most a fraction of a cent: 3 quarters at 3501 cents an
    // hour are 10503 / 4, cut to 2625. Dividing first would lose that fraction once for each
    // quarter.
    r.Set(charge::time::costAmount, CentsText(quarters * employee.costCents / 4));
    r.Set(charge::time::billingAmount,
          CentsText(quarters * world_.TimeRateCents(job_, employee, cat) / 4));
    r.Set(charge::time::rateCode, std::string(1, job_.billTimeBy));
    // The draw for the code is made for cancelled charges alone, so the status also affects the
    // draws that follow.
    if (status == 'C') r.Set(charge::time::cancelCode, Pick(random_, kCancelCodes));
    // TimeAdjustments in demo_files.cpp looks for this flag on cancelled time charges and passes
    // over those without it.
    if (d.Period() < kCurrentPeriod) r.Set(charge::time::timeHistoryFlag, "Y");
    Finish(r, d, status);
    return r;
  }

  // The amount is billed as it stands, with no markup. An empty reference means that the expense
  // belongs to no purchase order.
  Record Expense(const std::string& category, char status, long cents,
                 const std::string& reference = "") {
    Record r = Header(category, ChargeType::kMiscellaneousExpense, status, '1');
    const Date d = ChargeDate();
    SetDate(r, charge::expense::expenseYear, charge::expense::expenseMonth,
            charge::expense::expenseDay, d);
    r.Set(charge::expense::expenseReference, reference);
    r.Set(charge::expense::description, Pick(random_, kExpenseTexts));
    r.Set(charge::expense::amount, CentsText(cents));
    r.Set(charge::expense::profitCategory, world_.Category(category).profitCategory);
    // The period is the month of the expense date itself, so a January 2027 expense carries period
    // 27 and 01.
    r.Set(charge::expense::periodYear, TwoDigits(d.year));
    r.Set(charge::expense::periodMonth, TwoDigits(d.month));
    if (status == 'C') r.Set(charge::expense::cancelCode, Pick(random_, kCancelCodes));
    r.Set(charge::expense::expenseCode, job_.accountExecutive);
    Finish(r, d, status);
    return r;
  }

  // Purchase: billed = amount + markup, markup = amount x the job's markup.
  Record Purchase(const std::string& category, char status, long cents,
                  const std::string& reference) {
    Record r = Header(category, ChargeType::kOutsidePurchase, status, '1');
    const Date d = ChargeDate();
    SetDate(r, charge::purchase::purchaseYear, charge::purchase::purchaseMonth,
            charge::purchase::purchaseDay, d);
    r.Set(charge::purchase::purchaseReference, reference);
    // Vendor codes run from V101 to V140.
    r.Set(charge::purchase::vendorCode, "V" + std::to_string(101 + random_.Below(40)));
    if (random_.Chance(80))
      r.Set(charge::purchase::vendorInvoiceNumber,
            "INV" + std::to_string(20000 + random_.Below(70000)));
    r.Set(charge::purchase::description, Pick(random_, kPurchaseTexts));
    r.Set(charge::purchase::amount, CentsText(cents));
    r.Set(charge::purchase::profitCategory, world_.Category(category).profitCategory);
    r.Set(charge::purchase::periodYear, TwoDigits(d.year));
    r.Set(charge::purchase::periodMonth, TwoDigits(d.month));
    if (status == 'C') r.Set(charge::purchase::cancelCode, Pick(random_, kCancelCodes));
    if (random_.Chance(15)) {
      r.Set(charge::purchase::discountPercent, "2.00");
      Date until = d;
      // The discount ends one month after the purchase. Month 12 gives 12 % 12 + 1 = 1, and the
      // next line then moves the year on: 12/23/26 becomes 01/23/27.
      until.month = until.month % 12 + 1;
      if (until.month == 1) ++until.year;
      // A day above 28 might not exist in the following month, February above all.
      until.day = std::min(until.day, 28);
      SetDate(r, charge::purchase::discountYear, charge::purchase::discountMonth,
              charge::purchase::discountDay, until);
    }
    // Stored apart from the purchase amount, so that InvoiceDetails can either add it to the
    // category line or show it on a line of its own.
    r.Set(charge::purchase::markupAmount,
          CentsText(ApplyBasisPoints(cents, world_.MarkupBasisPoints(job_))));
    // The same profit category that Categories in demo_files.cpp gives the markup of purchase
    // categories; PRCAT names it PURCHASE MARKUP.
    r.Set(charge::purchase::secondProfitCategory, "510");
    Finish(r, d, status);
    return r;
  }

  // Jobs are seven numbers apart and n runs from 0 to 5 here, so neighbouring jobs do not share an
  // order: job 3 with n = 2 gives 40023. Quotes use 0 and 1, ordinary purchases 2 to 4 and
  // expenses 5. The remainder keeps five digits, and numbers repeat only from job 8572 on.
  std::string PurchaseOrder(int n) const {
    return std::to_string(40000 + (job_.index * 7 + n) % 60000);
  }

  // History summaries of earlier billings, tax history and estimate summaries.
  void AddSummaries() {
    // Estimates in demo_files.cpp leaves out jobs of this status too.
    if (job_.status == 'I') return;
    long long taxable = 0;
    for (int i = 0; i < 2; ++i) {
      const DemoCategory& cat = world_.Category(job_.timeCategories[i]);
      const DemoEmployee& employee = EmployeeFor(cat.code);
      const long quarters = random_.Range(40, 480);
      // Each earlier stage is a share of the one after it, so the totals never fall over time.
      // With 200 quarters, 60 percent gives 120 previous and 50 percent of that gives 60 earlier.
      const long previous = quarters * random_.Range(40, 80) / 100;
      const long earlier = previous * random_.Range(30, 80) / 100;
      const long long rate = world_.TimeRateCents(job_, employee, cat);
      History(cat.code, quarters, rate, employee.costCents, previous, earlier);
    }
    {
      const std::string& code = job_.expenseCategories[0];
      const long long amount = random_.Range(5000, 90000);
      // Amount and cost are equal because expenses carry no markup. The earlier stages stand at 60
      // and 30 percent of the total.
      HistoryAmounts(code, amount, amount, amount * 6 / 10, amount * 6 / 10, amount * 3 / 10,
                     amount * 3 / 10);
      if (code != "300" && code != "330") taxable += amount;
    }
    {
      const std::string& code = job_.purchaseCategories[0];
      const long long cost = random_.Range(50000, 1500000);
      const long bp = world_.MarkupBasisPoints(job_);
      const long long prevCost = cost * 7 / 10, earlierCost = cost * 4 / 10;
      // Markup is worked out anew for each stage. A cost of 100000 cents at 1000 basis points
      // gives 110000, 77000 and 44000 as amounts over costs of 100000, 70000 and 40000.
      HistoryAmounts(code, cost + ApplyBasisPoints(cost, bp), cost,
                     prevCost + ApplyBasisPoints(prevCost, bp), prevCost,
                     earlierCost + ApplyBasisPoints(earlierCost, bp), earlierCost);
      // Only the cost joins the tax base; the markup stays out.
      taxable += cost;
    }
    // These are the kinds that AddSpecials gives a retainer, so the history and the retainer
    // record appear together. A new retainer kind must be added in both places.
    if (world_.clients[job_.clientIndex].hasRetainer &&
        (Kind() == 0 || Kind() == 10 || Kind() == 16 || Kind() == 32)) {
      // Eleven, ten and nine months of the 2500.00 that Retainer writes: 27500.00, 25000.00 and
      // 22500.00.
      HistoryAmounts("010", 250000 * 11, 0, 250000 * 10, 0, 250000 * 9, 0);
    }
    if (!world_.clients[job_.clientIndex].taxExempt && taxable > 0) {
      // 600 and 150 basis points match the 6.000 and 1.500 percent in the tax file. The zeros for
      // the earlier stages leave those fields unset.
      HistoryAmounts("997", ApplyBasisPoints(taxable, 600), 0, 0, 0, 0, 0);
      HistoryAmounts("996", ApplyBasisPoints(taxable, 150), 0, 0, 0, 0, 0);
    }
    // Estimate summaries: hours and amount of the first time category, an
    // amount for the first purchase category and its tax.
    {
      const DemoCategory& cat = world_.Category(job_.timeCategories[0]);
      const long hours = random_.Range(20, 160);
      // The rate is in cents an hour and the quantity in hundredths, so 40 hours are passed as
      // 4000 and written as 40.00.
      Estimate(cat.code, hours * world_.TimeRateCents(job_, world_.employees[0], cat), hours * 100);
      const long long purchase = random_.Range(100, 250) * 10000;
      Estimate(job_.purchaseCategories[0], purchase, 0);
      if (Kind() % 4 == 0) Estimate("997", ApplyBasisPoints(purchase, 600), 0);
    }
  }

  // HistoryAmounts has already stored the record; the hours go in through the reference it
  // returns, before anything else is added.
  void History(const std::string& category, long quarters, long long rate, long long costRate,
               long previousQuarters, long earlierQuarters) {
    Record& r = HistoryAmounts(category, quarters * rate / 4, quarters * costRate / 4,
                               previousQuarters * rate / 4, previousQuarters * costRate / 4,
                               earlierQuarters * rate / 4, earlierQuarters * costRate / 4);
    r.Set(charge::history::historyHours, CentsText(quarters * 25));
    r.Set(charge::history::previousHours, CentsText(previousQuarters * 25));
    r.Set(charge::history::earlierHours, CentsText(earlierQuarters * 25));
  }

  // The reference points into slots_, so it holds only until the next record is stored.
  Record& HistoryAmounts(const std::string& category, long long amount, long long cost,
                         long long previousAmount, long long previousCost, long long earlierAmount,
                         long long earlierCost) {
    Record r = Header(category, ChargeType::kHistory, ' ', kSummaryOrigin);
    r.Set(charge::history::historyAmount, CentsText(amount));
    r.Set(charge::history::historyCost, CentsText(cost));
    r.Set(charge::history::historyYear, "26");
    r.Set(charge::history::historyMonth, "11");
    r.Set(charge::history::historyDay, "30");
    // A previous amount of zero means no earlier billing, and all seven fields stay unset. The
    // amount alone decides, so a previous cost given without one is not written.
    if (previousAmount != 0) {
      r.Set(charge::history::previousAmount, CentsText(previousAmount));
      r.Set(charge::history::previousCost, CentsText(previousCost));
      r.Set(charge::history::earlierYear, "26");
      r.Set(charge::history::earlierMonth, "10");
      r.Set(charge::history::earlierDay, "31");
      r.Set(charge::history::earlierAmount, CentsText(earlierAmount));
      r.Set(charge::history::earlierCost, CentsText(earlierCost));
    }
    // The same two marks that Finish gives a charge of an earlier period.
    r.Set(charge::accrualFlag, "N");
    r.Set(charge::postingState, "1");
    slots_.push_back(std::move(r));
    return *slots_.back();
  }

  void Estimate(const std::string& category, long long amount, long long quantityHundredths) {
    Record r = Header(category, ChargeType::kEstimate, ' ', kSummaryOrigin);
    r.Set(charge::estimate::estimateReference, "E" + job_.number);
    r.Set(charge::estimate::estimateAmount, CentsText(amount));
    // A quantity of zero marks an estimate by amount alone, and the field stays unset.
    if (quantityHundredths != 0)
      r.Set(charge::estimate::estimateQuantity, CentsText(quantityHundredths));
    slots_.push_back(std::move(r));
  }

  // Quotes on open jobs: a time quote with charges applied to it, an expense
  // and a purchase quote of a purchase order with the charges of that order,
  // a quoted charge, and now and then a billed quote.
  void AddQuotes() {
    // Of the open jobs, kinds with remainder 2 go without quotes, so there are jobs of both sorts.
    // Kind 5 has none, kind 6 has them.
    if (!IsOpen() || Kind() % 3 == 2) return;
    const std::string timeCat = job_.timeCategories[1];
    {
      const DemoCategory& cat = world_.Category(timeCat);
      const long long rate =
          world_.TimeRateCents(job_, world_.Employee(EmployeeFor(timeCat).code), cat);
      // The quote flag, the origin and the deleted status are set together on each quote. They
      // hold it apart from real charges, which demo_files.cpp relies on when it skips quote
      // records.
      Record q = Header(timeCat, ChargeType::kTime, billing_status::kDeleted, kQuoteOrigin);
      q.Set(charge::quoteFlag, std::string(1, kQuoteFlag));
      q.Set(charge::time_quote::hours, "40.00");
      q.Set(charge::time_quote::billingAmount, CentsText(40 * rate));
      // Of 40 quoted hours 12 are used, which leaves 28 hours or 112 quarters. The charge of 120
      // quarters below, 30 hours, therefore goes past the quote by itself.
      q.Set(charge::time_quote::quoteAppliedHours, "12.00");
      q.Set(charge::time_quote::quoteAppliedAmount, CentsText(12 * rate));
      q.Set(charge::time_quote::profitCategory, cat.profitCategory);
      slots_.push_back(std::move(q));
      const int applied = 2 + static_cast<int>(random_.Below(3));
      for (int i = 0; i < applied; ++i) slots_.push_back(Time(timeCat, 'A', random_.Range(8, 32)));
      if (Kind() % 3 == 0)
        slots_.push_back(Time(timeCat, 'A', 120));  // more than the quote has left
      slots_.push_back(Time(timeCat, 'B', random_.Range(4, 16), kQuoteFlag));
    }
    {
      const std::string cat = job_.expenseCategories[0];
      // The quote and both charges carry this number as their reference, which is what ties them
      // together.
      const std::string order = std::to_string(70000 + job_.index % 30000);
      Record q =
          Header(cat, ChargeType::kMiscellaneousExpense, billing_status::kDeleted, kQuoteOrigin);
      q.Set(charge::quoteFlag, std::string(1, kQuoteFlag));
      q.Set(charge::expense::expenseReference, order);
      q.Set(charge::expense_quote::amount, "600.00");
      // 450.00 is left on the quote, and the two charges below come to at most 400.00, so they
      // fit.
      q.Set(charge::expense_quote::quoteAppliedAmount, "150.00");
      q.Set(charge::expense_quote::profitCategory, world_.Category(cat).profitCategory);
      slots_.push_back(std::move(q));
      slots_.push_back(Expense(cat, 'A', random_.Range(2000, 20000), order));
      slots_.push_back(Expense(cat, 'A', random_.Range(2000, 20000), order));
    }
    {
      const std::string cat = job_.purchaseCategories[0];
      const std::string order = PurchaseOrder(0);
      const long bp = world_.MarkupBasisPoints(job_);
      Record q = Header(cat, ChargeType::kOutsidePurchase, billing_status::kDeleted, kQuoteOrigin);
      q.Set(charge::quoteFlag, std::string(1, kQuoteFlag));
      q.Set(charge::purchase::purchaseReference, order);
      q.Set(charge::purchase_quote::amount, "4000.00");
      // The 400000 cents here and the text 4000.00 above are the same amount, as are 100000 and
      // 1000.00 below; change them in pairs. The two charges, at most 1200.00 each, fit in the
      // 3000.00 left.
      q.Set(charge::purchase_quote::markupAmount, CentsText(ApplyBasisPoints(400000, bp)));
      q.Set(charge::purchase_quote::quoteAppliedAmount, "1000.00");
      q.Set(charge::purchase_quote::quoteAppliedMarkup, CentsText(ApplyBasisPoints(100000, bp)));
      q.Set(charge::purchase_quote::profitCategory, world_.Category(cat).profitCategory);
      slots_.push_back(std::move(q));
      slots_.push_back(Purchase(cat, 'A', random_.Range(20000, 120000), order));
      slots_.push_back(Purchase(cat, 'A', random_.Range(20000, 120000), order));
      // Kinds 0, 9, 18, 27 and 36 get this quote. Applied amount and markup equal the quoted ones,
      // so nothing is left, and its own order number keeps it apart from the open quote.
      if (Kind() % 9 == 0) {
        Record billed =
            Header(job_.purchaseCategories[1], ChargeType::kOutsidePurchase, 'd', kQuoteOrigin);
        billed.Set(charge::quoteFlag, std::string(1, kQuoteFlag));
        billed.Set(charge::purchase::purchaseReference, PurchaseOrder(1));
        billed.Set(charge::purchase_quote::amount, "1500.00");
        billed.Set(charge::purchase_quote::markupAmount, CentsText(ApplyBasisPoints(150000, bp)));
        billed.Set(charge::purchase_quote::quoteAppliedAmount, "1500.00");
        billed.Set(charge::purchase_quote::quoteAppliedMarkup,
                   CentsText(ApplyBasisPoints(150000, bp)));
        slots_.push_back(std::move(billed));
      }
    }
  }

  // Years are written with four digits here, unlike other charge dates. InvoiceDetails joins year
  // and month and compares the result with 202612, so both need their full width.
  Record Retainer(int startYear, int startMonth, int endYear, int endMonth, char billed) {
    Record r = Header("010", ChargeType::kRetainer, ' ', '1');
    r.Set(charge::retainer::description, "MONTHLY RETAINER - AGENCY SERVICES");
    r.Set(charge::retainer::amount, "2500.00");
    r.Set(charge::retainer::startYear, std::to_string(startYear));
    r.Set(charge::retainer::startMonth, TwoDigits(startMonth));
    r.Set(charge::retainer::endYear, std::to_string(endYear));
    r.Set(charge::retainer::endMonth, TwoDigits(endMonth));
    r.Set(charge::retainer::retainerBilledFlag, std::string(1, billed));
    return r;
  }

  // A flag of N makes InvoiceDetails put the amount on the pending invoice; Y marks one billed
  // before, of which some may be applied.
  Record Advance(Date d, long long cents, char billed, long long applied) {
    Record r = Header("900", ChargeType::kAdvanceBilling, ' ', '1');
    SetDate(r, charge::advance::billedYear, charge::advance::billedMonth,
            charge::advance::billedDay, d);
    r.Set(charge::advance::description, "ADVANCE BILLING ON ESTIMATE");
    r.Set(charge::advance::amount, CentsText(cents));
    r.Set(charge::advance::advanceBilledFlag, std::string(1, billed));
    r.Set(charge::advance::appliedAmount, CentsText(applied));
    if (d.Period() < kCurrentPeriod) r.Set(charge::postingState, "1");
    return r;
  }

  // Retainers, advance billings and the charge that keeps a finished job open.
  void AddSpecials() {
    // Retainers go only to clients marked as having one; the kind alone is not enough.
    const bool retainerClient = world_.clients[job_.clientIndex].hasRetainer;
    switch (Kind()) {
      case 0:
        if (!retainerClient) break;
        // InvoiceDetails bills this one, since its flag is N and its last month, 202612, still
        // counts as inside the term.
        slots_.push_back(Retainer(2026, 1, 2026, 12, 'N'));  // ends this month
        slots_.push_back(Retainer(2025, 1, 2025, 12, 'Y'));  // expired
        break;
      case 10:
        if (retainerClient)
          slots_.push_back(Retainer(2026, 1, 2027, 12, 'N'));  // on a finished job
        break;
      case 16:
        if (!retainerClient) break;
        slots_.push_back(Retainer(2026, 7, 2027, 6, 'N'));  // runs on
        slots_.push_back(Retainer(2027, 7, 2028, 6, 'N'));  // not started
        break;
      case 32:
        if (retainerClient) slots_.push_back(Retainer(2026, 10, 2027, 3, 'Y'));  // billed
        break;
      case 3:
        slots_.push_back(Time(job_.timeCategories[0], 'H', 6));  // keeps the job open
        break;
      default:
        break;
    }
    if (IsOpen() && Kind() % 5 == 1) {
      // 3200.00 of 5000.00 is applied, so 1800.00 is still open.
      slots_.push_back(Advance({26, 10, 15}, 500000, 'Y', 320000));
      if (Kind() % 10 == 1) slots_.push_back(Advance({26, 12, 8}, 200000, 'N', 0));
    }
  }

  // One draw out of 100 is compared with rising limits, so the order of the tests sets the shares.
  // On an ordinary open job a draw of 80 gives C, which has 7 in 100.
  char OrdinaryStatus(ChargeType type) {
    const bool time = type == ChargeType::kTime;
    const long p = random_.Below(100);
    switch (job_.status) {
      case 'S':
        if (time) return p < 70 ? 'S' : p < 80 ? 'B' : p < 90 ? 'N' : 'H';
        return p < 50 ? 'H' : p < 80 ? 'B' : 'N';
      case 'H':
        return p < 60 ? 'H' : p < 80 ? 'B' : p < 90 ? 'N' : 'C';
      case 'F':
      case 'C':
      case 'I':
        // Leaves nothing to bill on such a job, so the held charge from AddSpecials stands out on
        // kind 3.
        return p < 75 ? 'N' : 'D';
      default:
        if (p < 62) return 'B';
        if (p < 71) return 'H';
        if (p < 77) return 'N';
        if (p < 84) return 'C';
        // Time charges never get O, and in the next but one range they get S where the others get
        // b or h. The shares of B come to 72 in 100 for time and 68 for the rest.
        if (p < 88) return time ? 'B' : 'O';
        if (p < 92) return 'D';
        if (p < 94) return time ? 'S' : (p < 93 ? 'b' : 'h');
        return 'B';
    }
  }

  void AddOrdinary() {
    if (job_.status == 'B' && random_.Chance(2)) {  // a record deleted from the data part
      // The empty slot counts towards the quota but takes no serial number, as Header is not
      // called.
      slots_.push_back(std::nullopt);
      return;
    }
    // Gives 55 time charges, 20 expenses and 25 purchases in 100.
    const long kind = random_.Below(100);
    if (kind < 55) {
      const std::string& cat = job_.timeCategories[random_.Below(3)];
      Record r = Time(cat, OrdinaryStatus(ChargeType::kTime), random_.Range(1, 32),
                      random_.Chance(2) ? kQuoteFlag : ' ');
      if (random_.Chance(3) && r.GetTrimmed(charge::billingStatus) == "B") {
        // moved here from the client's next job by a transfer
        const DemoJob& from = world_.jobs[job_.index % 4 == 3 ? job_.index - 3 : job_.index + 1];
        r.Set(charge::time::fromClientCode, from.clientCode);
        r.Set(charge::time::fromJobNumber, from.number);
        r.Set(charge::time::fromBillingCategory, from.timeCategories[0]);
        Stamp(r, 12);
      }
      slots_.push_back(std::move(r));
    } else if (kind < 75) {
      slots_.push_back(Expense(job_.expenseCategories[random_.Below(2)],
                               OrdinaryStatus(ChargeType::kMiscellaneousExpense),
                               random_.Range(500, 45000),
                               random_.Chance(20) ? PurchaseOrder(5) : ""));
    } else {
      slots_.push_back(Purchase(job_.purchaseCategories[random_.Below(2)],
                                OrdinaryStatus(ChargeType::kOutsidePurchase),
                                random_.Range(50, 9500) * 100 + random_.Below(100),
                                PurchaseOrder(2 + static_cast<int>(random_.Below(3)))));
    }
  }

  const DemoWorld& world_;
  const DemoJob& job_;
  DemoRandom random_;
  long serial_ = 0;
  // An empty slot is a deleted record and keeps its place in the list.
  std::vector<RecordSlot> slots_;
};

}  // namespace

std::vector<RecordSlot> JobCharges(const DemoWorld& world, const DemoJob& job, long quota) {
  return ChargeMaker(world, job).Make(quota);
}

// Gives each job its whole share and hands what is left to the largest remainders. For 10 charges
// and weights 1, 2 and 4 the shares are 1, 2 and 5 with remainders 3, 6 and 5, so the second and
// third job get one more: 1, 3 and 6. The weights must not add up to zero.
std::vector<long> ChargeQuotas(const DemoWorld& world, long totalCharges) {
  long weights = 0;
  for (const DemoJob& job : world.jobs) weights += job.weight;
  std::vector<long> quotas(world.jobs.size(), 0);
  std::vector<std::pair<long, std::size_t>> remainders;
  long given = 0;
  for (std::size_t i = 0; i < world.jobs.size(); ++i) {
    // Widened before multiplying, because the product can pass the range of a 32-bit long.
    const long long share = static_cast<long long>(totalCharges) * world.jobs[i].weight;
    quotas[i] = static_cast<long>(share / weights);
    given += quotas[i];
    remainders.push_back({static_cast<long>(share % weights), i});
  }
  // A stable sort gives equal remainders to the job that comes first, so the result does not
  // depend on the library's sort.
  std::stable_sort(remainders.begin(), remainders.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  // Fewer charges are left than there are jobs, because each remainder is smaller than the sum of
  // the weights; k therefore stays inside the list.
  for (std::size_t k = 0; given < totalCharges; ++k, ++given) ++quotas[remainders[k].second];
  return quotas;
}

}  // namespace pb::demo
