// The worksheet's charges: which records count, how each record type and
// billing status is classified and added to its category, the detail line,
// the expanded description and cancel code, and the category header.
#include <cctype>

#include "data/data_file_table.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "data/shorthand_file.h"
#include "frame/money_text.h"
#include "frame/operator_profile.h"
#include "frame/print_mask.h"
#include "review/ktdrafts.h"
#include "review/review_taxes.h"
#include "review/worksheet_layout.h"

namespace pb {

using namespace worksheet;

namespace {

// Turns the record in the CHARGE buffer into worksheet totals and printed lines. ProcessCharge
// resets charge_, filters the record, copies its common fields and hands it to the handler of its
// type, which adds to cat_, job_ and the tax base. A handler that taxes a charge calls
// StartChargeLine first, because that brings in the category record whose flags AddToTaxBase
// reads. The billable figures left in charge_ go to the category after the handler returns, and
// linePrinted then decides whether continuation lines follow.
constexpr int kExpandedLines = 10;
constexpr int kExpandedWidth = 25;

// Folds the case, so "b" and "B" are classified alike. The unsigned char cast is needed because
// toupper is undefined for negative values.
char StatusLetter(const Record& row) {
  return static_cast<char>(
      std::toupper(static_cast<unsigned char>(row.View(charge::billingStatus)[0])));
}

// Throws for a status outside the handler's letters, and is called before that handler has changed
// a total. The message shows the status as the record has it, not the folded letter.
void RequireLetter(char status, std::string_view letters, const Record& row) {
  if (letters.find(status) == std::string_view::npos) {
    throw RunTimeError(kIndexDefinitionMissing,
                       "billing status \"" + row.Get(charge::billingStatus) + "\" of record type " +
                           row.Get(charge::recordType));
  }
}

// Works on the text the handler has set, so it must run after the classification. "QBil" is a
// billed charge that also carries the quote flag; a retainer's "Bld" does not pass.
bool IsBilled(const std::string& statusText) {
  return statusText == "Bill" || statusText == "QBil";
}

}  // namespace

// Both ends belong to the range. The codes are compared as text from the left, so "100" sorts
// below "20".
bool Ktdrafts::InRange(std::string_view category, Field low, Field high) const {
  const Record& control = const_cast<Ktdrafts*>(this)->data().buffer(DataFileId::kControl);
  return category >= control.View(low) && category <= control.View(high);
}

// Handles the one record now in the buffer. charge_ starts empty, so nothing of the previous
// charge can reach the totals or the printed line, and the early returns below leave cat_ and job_
// untouched.
void Ktdrafts::ProcessCharge(ProgramContext& ctx) {
  const Record& row = data().buffer(DataFileId::kCharge);
  charge_ = Charge{};
  const std::optional<ChargeType> type = ChargeTypeFromText(row.View(charge::recordType));
  if (!type) {
    throw RunTimeError(kIndexDefinitionMissing,
                       "record type \"" + row.Get(charge::recordType) + "\"");
  }
  const int t = static_cast<int>(*type);
  // Types 1 to 3 are time, expense and purchase. The raw letter is tested here because the two
  // cases differ: "D" passes as a quote record, while "d" is dropped in any event.
  if (t <= 3) {
    const char status = row.View(charge::billingStatus)[0];
    if (status == 'D' && !IsQuoteRecord()) return;
    if (status == 'd') return;
  }
  TakeTypeFields(t);
  // The dates are built as year, month, day so that text order is time order, and a date equal to
  // the limit still counts. An empty value sets no limit: a retainer has neither date nor period
  // and passes both tests.
  if (!charge_.date.empty() && charge_.date > options().thruDateKey) return;
  if (!charge_.period.empty() && charge_.period > options().thruPeriod) return;
  // Has to come before the handler, whose detail line prints charge_.description, by then cut down
  // to the first expanded line.
  if (options().worksheetFlag5) ExpandDescription();
  switch (*type) {
    case ChargeType::kTime:
      ProcessTimeCharge(ctx);
      break;
    case ChargeType::kMiscellaneousExpense:
      ProcessExpenseCharge(ctx);
      break;
    case ChargeType::kOutsidePurchase:
      ProcessPurchaseCharge(ctx);
      break;
    case ChargeType::kRetainer:
      ProcessRetainer(ctx);
      break;
    case ChargeType::kAdvanceBilling:
      ProcessAdvanceBilling(ctx);
      break;
    case ChargeType::kHistory:
      ProcessHistory(ctx);
      break;
    case ChargeType::kEstimate:
      ProcessEstimate(ctx);
      break;
  }
  // Added here for all types, so a handler must not add its billable figures to the category
  // itself. Types that leave them unset, such as history and estimates, add 0.
  cat_.billAmount += charge_.billableAmount;
  cat_.billHours += charge_.billableHours;
  // Continuation lines go under their detail line; in the summary form (or for a charge that
  // printed none) they would stand alone under the category header.
  if (charge_.linePrinted) PrintDescriptionAndCancelCode(ctx);
}

// Copies what the shared steps need out of the type's own record layout into charge_. Time charges
// and advances get a date, expenses and purchases a date and a period. A cancel code comes from
// time and expense charges alone, so it stays empty for the other types; history and estimates
// take nothing here.
void Ktdrafts::TakeTypeFields(int type) {
  const Record& r = data().buffer(DataFileId::kCharge);
  using namespace charge;
  switch (type) {
    case 1:
      charge_.date = r.Get(time::workYear) + r.Get(time::workMonth) + r.Get(time::workDay);
      charge_.description = r.Get(time::description);
      charge_.cancelCode = r.Get(time::cancelCode);
      break;
    case 2:
      charge_.date =
          r.Get(expense::expenseYear) + r.Get(expense::expenseMonth) + r.Get(expense::expenseDay);
      charge_.period = r.Get(expense::periodYear) + r.Get(expense::periodMonth);
      charge_.description = r.Get(expense::description);
      charge_.cancelCode = r.Get(expense::cancelCode);
      break;
    case 3:
      charge_.date = r.Get(purchase::purchaseYear) + r.Get(purchase::purchaseMonth) +
                     r.Get(purchase::purchaseDay);
      charge_.period = r.Get(purchase::periodYear) + r.Get(purchase::periodMonth);
      charge_.description = r.Get(purchase::description);
      break;
    case 4:
      charge_.description = r.Get(retainer::description);
      break;
    case 5:
      charge_.date =
          r.Get(advance::billedYear) + r.Get(advance::billedMonth) + r.Get(advance::billedDay);
      charge_.description = r.Get(advance::description);
      break;
    default:
      break;
  }
}

// Keeps all expanded lines but makes the first one the description, which goes on the detail line;
// PrintDescriptionAndCancelCode puts the rest beneath it. An expansion without lines leaves the
// description empty.
void Ktdrafts::ExpandDescription() {
  const ExpandedDescription e =
      ExpandShorthand(charge_.description, kExpandedLines, kExpandedWidth, data().shorthandLeadIn,
                      ShorthandFileLookup(data()));
  charge_.descriptionLines = e.lines;
  charge_.description = e.lines.empty() ? std::string() : e.lines.front();
  // A text that did not fit ends with "+" on its last line.
  if (e.overflowed && !charge_.descriptionLines.empty()) {
    std::string& last = charge_.descriptionLines.back();
    // The mark must fit within the width: a full line of 25 characters keeps 24 and ends in "+",
    // while one of 10 grows to 11.
    last = last.substr(0, kExpandedWidth - 1) + "+";
  }
}

// The result tells the caller whether to print a detail line. The call is needed in the summary
// form too, since it marks the category as used and brings in the category record for the tax
// step.
bool Ktdrafts::StartChargeLine(ProgramContext& ctx) {
  cat_.categoryHasCharges = true;
  Fit(ctx, 1);
  ShowCategoryHeader(ctx);
  return detailForm();
}

// Takes the flags from whatever category record is in the buffer, so ShowCategoryHeader must have
// run for this charge first. markupFlags selects the category's second set of flags, meant for a
// purchase's markup.
void Ktdrafts::AddToTaxBase(double amount, bool markupFlags) {
  const Record& category = data().buffer(DataFileId::kBillingCategory);
  const Record& client = data().buffer(DataFileId::kClient);
  const Record& job = data().buffer(DataFileId::kJob);
  AddTaxableAmount(job_.taxes, amount, ChargeTaxFlags(category, markupFlags, client, job));
}

// The date parts of a detail line in the operator's order.
namespace {
struct DateParts {
  std::string a, b, c;
};
// Returns the parts in printing order for the three date fields of a mask: year 24, month 03 and
// day 15 print as 03-15-24 when the month comes first and as 15-03-24 otherwise.
DateParts Ordered(int dateOrder, const std::string& year, const std::string& month,
                  const std::string& day) {
  if (IsMonthFirst(dateOrder)) return {month, day, year};
  return {day, month, year};
}
}  // namespace

// A quote record just feeds the quote totals and leaves without a header or line. Other records
// are classified, fitted to the quote if their status is "A", and then taxed and printed.
void Ktdrafts::ProcessTimeCharge(ProgramContext& ctx) {
  const Record& r = data().buffer(DataFileId::kCharge);
  using namespace charge;
  if (IsQuoteRecord()) {
    AddTimeQuote();
    return;
  }
  const char status = StatusLetter(r);
  RequireLetter(status, "NBCHSA", r);
  const double hours = r.GetNumber(time::hours);
  const double amount = r.GetNumber(time::billingAmount);
  const bool quoted = r.View(quoteFlag)[0] == kQuoteFlag;
  // The quoted totals take a flagged charge whatever its status, in addition to the status total
  // chosen below. Expenses and purchases differ here: they leave held charges out.
  if (quoted) {
    cat_.quotedAmount += amount;
    cat_.quotedHours += hours;
  }
  switch (status) {
    case 'N':
      cat_.nonBillingAmount += amount;
      cat_.nonBillingHours += hours;
      charge_.statusText = "NBil";
      break;
    case 'H':
      cat_.heldAmount += amount;
      cat_.heldHours += hours;
      charge_.statusText = "Hold";
      break;
    case 'S':
      cat_.specAmount += amount;
      cat_.specHours += hours;
      charge_.statusText = "Spec";
      break;
    case 'C':
      cat_.cancelledAmount += amount;
      cat_.cancelledHours += hours;
      charge_.statusText = "Canc";
      break;
    // In the finished-services range the hours stay billable but the amount does not: 4 hours at
    // 500.00 in all give billableHours 4 and billableAmount 0.
    case 'B': {
      const bool finished = InRange(r.View(billingCategory), control::finishedServiceCategoryLow,
                                    control::finishedServiceCategoryHigh);
      charge_.billableAmount = finished ? 0 : amount;
      charge_.billableHours = hours;
      charge_.statusText = quoted ? "QBil" : "Bill";
      break;
    }
    // "A" alone arrives here, as RequireLetter has refused everything but the six letters. Its
    // status text comes from the fit below.
    default:
      break;
  }
  charge_.billingColumn = charge_.billableAmount;
  // The fit must precede the printing because it sets the status text. The full amount then shows
  // in the billing column, while billableAmount stays 0, so an applied charge adds nothing to the
  // category's billable totals.
  if (status == 'A') {
    charge_.applyAmount = amount;
    charge_.applyHours = hours;
    charge_.applyCost = 0;
    FitTimeChargeToQuote();
    charge_.billingColumn = amount;
    charge_.billableHours = 0;
  }
  cat_.timeCategory = true;
  const bool print = StartChargeLine(ctx);
  // A billed time charge is taxed on its billing amount, also in the
  // finished-services range where its billable amount is 0.
  if (IsBilled(charge_.statusText)) AddToTaxBase(amount, false);
  if (print) {
    const DateParts d =
        Ordered(dateOrder_, r.Get(time::workYear), r.Get(time::workMonth), r.Get(time::workDay));
    Print(ctx,
          masks_.timeLine.Format({d.a, d.b, d.c, r.Get(time::employeeCode), charge_.description,
                                  hours, amount, charge_.billingColumn, charge_.statusText}));
    charge_.linePrinted = true;
  }
  // Has an effect for the texts "Ap Y" and "Ap N" alone, and adds the billing column to the job,
  // so that column must be final by now.
  AddAppliedToJob(hours);
}

// Covers the statuses of expenses and purchases that bring no billable amount. "A" matches no case
// and leaves the text empty until ApplyExpenseToQuote sets it.
void Ktdrafts::AddUnbilledAmount(char status, double amount) {
  switch (status) {
    case 'H':
      cat_.heldAmount += amount;
      charge_.statusText = "Hold";
      break;
    case 'C':
      cat_.cancelledAmount += amount;
      charge_.statusText = "Canc";
      break;
    case 'O':
      cat_.openAmount += amount;
      // Records that an open charge was met even when its amount is 0, which the sum alone could
      // not show.
      cat_.openSeen = true;
      charge_.statusText = "Open";
      break;
    default:
      break;
  }
}

void Ktdrafts::ProcessExpenseCharge(ProgramContext& ctx) {
  const Record& r = data().buffer(DataFileId::kCharge);
  using namespace charge;
  if (IsQuoteRecord()) {
    AddQuoteRecordToEntry(2);
    return;
  }
  const char status = StatusLetter(r);
  RequireLetter(status, "BHCNAO", r);
  const double amount = r.GetNumber(expense::amount);
  const bool quoted = r.View(quoteFlag)[0] == kQuoteFlag;
  // Must come before the applying below: a quoted charge of status "A" first enters its own
  // reference in the quote list and is then fitted against that entry.
  if (quoted && status != 'H') AddQuotedChargeToEntry(2);
  switch (status) {
    case 'B':
      charge_.billableAmount = amount;
      charge_.statusText = quoted ? "QBil" : "Bill";
      break;
    case 'N':
      cat_.nonBillingAmount += amount;
      charge_.statusText = "NBil";
      break;
    default:
      AddUnbilledAmount(status, amount);
      break;
  }
  charge_.billingColumn = charge_.billableAmount;
  // Replaces the billing column that the line above has just set, so the two must keep this order.
  // It also sets the status text that the printed line needs.
  if (status == 'A') ApplyExpenseToQuote(2);
  const bool print = StartChargeLine(ctx);
  if (IsBilled(charge_.statusText)) AddToTaxBase(amount, false);
  if (print) {
    const DateParts d = Ordered(dateOrder_, r.Get(expense::expenseYear),
                                r.Get(expense::expenseMonth), r.Get(expense::expenseDay));
    Print(ctx, masks_.expenseLine.Format({d.a, d.b, d.c, r.Get(expense::expenseReference),
                                          r.Get(expense::expenseCode), charge_.description, amount,
                                          charge_.billingColumn, charge_.statusText}));
    charge_.linePrinted = true;
  }
  AddAppliedToJob(0);
}

void Ktdrafts::ProcessPurchaseCharge(ProgramContext& ctx) {
  const Record& r = data().buffer(DataFileId::kCharge);
  using namespace charge;
  if (IsQuoteRecord()) {
    AddQuoteRecordToEntry(3);
    return;
  }
  const char status = StatusLetter(r);
  RequireLetter(status, "NBHCOA", r);
  const double amount = r.GetNumber(purchase::amount);
  const double markup = r.GetNumber(purchase::markupAmount);
  const bool quoted = r.View(quoteFlag)[0] == kQuoteFlag;
  const bool markupWithin = data().buffer(DataFileId::kClient).View(client::billingMethod) == "C";
  if (quoted && status != 'H') AddQuotedChargeToEntry(3);
  double amountColumn = amount;
  switch (status) {
    case 'N':
      // A non-billing purchase is counted and shown with its markup whatever the client's billing
      // method. The other statuses print the bare amount in this column.
      amountColumn = amount + markup;
      cat_.nonBillingAmount += amount + markup;
      charge_.statusText = "NBil";
      break;
    case 'B':
      // With an amount of 100.00 and a markup of 15.00, billing method "C" makes 115.00 billable
      // in the category. Otherwise the category gets 100.00 and the 15.00 is collected for the
      // job.
      charge_.billableAmount = amount;
      if (markupWithin) {
        charge_.billableAmount += markup;
      } else {
        job_.markupBilled += markup;
      }
      charge_.statusText = quoted ? "QBil" : "Bill";
      break;
    default:
      AddUnbilledAmount(status, amount);
      break;
  }
  charge_.billingColumn = charge_.billableAmount;
  if (status == 'A') ApplyExpenseToQuote(3);
  const bool print = StartChargeLine(ctx);
  if (IsBilled(charge_.statusText)) {
    // Amount and markup go in separately because the category has its own flags for each. This
    // holds even when the markup is already part of the billable amount.
    AddToTaxBase(amount, false);
    AddToTaxBase(markup, true);
  }
  if (print) {
    const DateParts d = Ordered(dateOrder_, r.Get(purchase::purchaseYear),
                                r.Get(purchase::purchaseMonth), r.Get(purchase::purchaseDay));
    const std::string reference = r.Get(purchase::purchaseReference);
    const std::string vendor = r.Get(purchase::vendorCode);
    // A blank percentage selects the mask without a percent field, so the line does not show a
    // discount of 0.
    if (r.IsBlank(purchase::discountPercent)) {
      Print(ctx,
            masks_.purchaseLine.Format({d.a, d.b, d.c, reference, vendor, charge_.description,
                                        amountColumn, charge_.billingColumn, charge_.statusText}));
    } else {
      Print(ctx, masks_.purchaseDiscountLine.Format(
                     {d.a, d.b, d.c, reference, vendor, charge_.description,
                      r.GetNumber(purchase::discountPercent), amountColumn, charge_.billingColumn,
                      charge_.statusText}));
    }
    charge_.linePrinted = true;
  }
  AddAppliedToJob(0);
}

void Ktdrafts::ProcessRetainer(ProgramContext& ctx) {
  const Record& r = data().buffer(DataFileId::kCharge);
  const Record& control = data().buffer(DataFileId::kControl);
  using namespace charge;
  const std::string start = r.Get(retainer::startYear) + r.Get(retainer::startMonth);
  const std::string end = r.Get(retainer::endYear) + r.Get(retainer::endMonth);
  const std::string current =
      control.Get(control::currentYear) + control.Get(control::currentMonth);
  const double amount = r.GetNumber(retainer::amount);
  // Billable in the months from start to end, both included: 202401 to 202406 covers a current
  // month of 202403. The comparison works as text because the year comes first.
  double billable = start <= current && current <= end ? amount : 0;
  const std::string_view flag = r.View(retainer::retainerBilledFlag);
  // thruPeriod is compared with the last four characters of the current year and month, 2403 for
  // 202403, so current must have at least four. An "N" retainer whose current month lies after the
  // thru period bills nothing yet.
  if (flag == "Y" || (flag == "N" && current.substr(current.size() - 4) > options().thruPeriod)) {
    billable = 0;
  }
  charge_.billableAmount = billable;
  // "Bld" is not a billed text for IsBilled, so a retainer billed before stays out of the tax
  // base. One outside its months still reads "Bill" but brings 0.
  charge_.statusText = flag == "Y" ? "Bld" : "Bill";
  const bool print = StartChargeLine(ctx);
  if (IsBilled(charge_.statusText)) AddToTaxBase(billable, false);
  if (print) {
    Print(ctx, masks_.retainerLine.Format({r.Get(retainer::startMonth), r.Get(retainer::startYear),
                                           r.Get(retainer::endMonth), r.Get(retainer::endYear),
                                           amount, billable, charge_.statusText}));
    // The retainer mask has no description field, so the text gets a line of its own. When it was
    // expanded, this is the first line and the others follow after the handler.
    if (!IsBlank(charge_.description)) PrintContinuation(ctx, charge_.description);
    charge_.linePrinted = true;
  }
}

// The mask has fixed words where other charges show their description, so the description goes
// underneath. Setting linePrinted lets further expanded lines follow it.
void Ktdrafts::PrintAdvanceLine(ProgramContext& ctx) {
  const Record& r = data().buffer(DataFileId::kCharge);
  using namespace charge;
  const DateParts d = Ordered(dateOrder_, r.Get(advance::billedYear), r.Get(advance::billedMonth),
                              r.Get(advance::billedDay));
  Print(ctx, masks_.advanceLine.Format({d.a, d.b, d.c, r.GetNumber(advance::amount)}));
  if (!IsBlank(charge_.description)) PrintContinuation(ctx, charge_.description);
  charge_.linePrinted = true;
}

void Ktdrafts::ProcessHistory(ProgramContext& ctx) {
  const Record& r = data().buffer(DataFileId::kCharge);
  using namespace charge;
  const std::string_view category = r.View(billingCategory);
  const double amount = r.GetNumber(history::historyAmount);
  // Tax history belongs to the job and returns before a category header can be shown. Codes count
  // from 1 and the array from 0, so code 1 adds to slot 0; a result of 0 means the category is no
  // tax.
  if (const int code = TaxCodeOfCategory(category); code != 0) {
    job_.previousTax[static_cast<size_t>(code - 1)] += amount;
    return;
  }
  cat_.timeCategory = InRange(category, control::timeCategoryLow, control::timeCategoryHigh);
  cat_.previousAmount = amount;
  cat_.previousHours = r.GetNumber(history::historyHours);
  if (InRange(category, control::purchaseCategoryLow, control::purchaseCategoryHigh)) {
    // For a purchase the history amount includes the markup: 115.00 with a cost of 100.00 has
    // 15.00 of it. Billing method "C" brings the category back to 115.00; otherwise it keeps
    // 100.00 and the job takes the 15.00.
    const double cost = r.GetNumber(history::historyCost);
    cat_.previousAmount = cost;
    if (data().buffer(DataFileId::kClient).View(client::billingMethod) == "C") {
      cat_.previousAmount += amount - cost;
    } else {
      job_.markupPrevious += amount - cost;
    }
  }
  cat_.categoryHasCharges = true;
  ShowCategoryHeader(ctx);
}

void Ktdrafts::ProcessEstimate(ProgramContext& ctx) {
  const Record& r = data().buffer(DataFileId::kCharge);
  using namespace charge;
  const double amount = r.GetNumber(estimate::estimateAmount);
  const double quantity = r.GetNumber(estimate::estimateQuantity);
  const bool fromEstimating = r.View(serialNumber) == kEstimateSerial;
  // The job totals take the estimate before the markup and tax categories branch off, so they
  // include those two as well.
  if (fromEstimating) {
    job_.estEstimateAmount += amount;
    job_.estEstimateQuantity += quantity;
  } else {
    job_.pbEstimateAmount += amount;
    job_.pbEstimateQuantity += quantity;
  }
  const std::string_view category = r.View(billingCategory);
  // Markup and tax estimates are kept for the job and show no category header. The markup is set,
  // so the last one stands, while the tax is added up.
  if (category == kMarkupCategory) {
    (fromEstimating ? job_.markupEstEstimate : job_.markupPbEstimate) = amount;
    return;
  }
  if (const int code = TaxCodeOfCategory(category); code != 0) {
    auto& estimated = fromEstimating ? job_.taxes.estimatedTaxEST : job_.taxes.estimatedTaxPB;
    estimated[static_cast<size_t>(code - 1)] += amount;
    return;
  }
  if (fromEstimating) {
    cat_.estEstimateAmount = amount;
    cat_.estEstimateQuantity = quantity;
  } else {
    cat_.pbEstimateAmount = amount;
    cat_.pbEstimateQuantity = quantity;
  }
  // Looks at both sources, so a zero estimate still brings up the header when the category's other
  // estimate is not zero.
  if (cat_.pbEstimateAmount == 0 && cat_.pbEstimateQuantity == 0 && cat_.estEstimateAmount == 0 &&
      cat_.estEstimateQuantity == 0) {
    return;
  }
  cat_.categoryHasCharges = true;
  ShowCategoryHeader(ctx);
}

// Brings in the category record and, in the detail form, prints the header when the category
// changes. The early return relies on the buffer still holding the record of printedCategory_,
// because AddToTaxBase reads it next.
void Ktdrafts::ShowCategoryHeader(ProgramContext& ctx) {
  const std::string code = data().buffer(DataFileId::kCharge).Get(charge::billingCategory);
  if (code == printedCategory_) return;
  Record& category = data().buffer(DataFileId::kBillingCategory);
  category.Blank();
  category.Set(billing_category::categoryCode, code);
  data().call.operation = kReadByKey;
  data().call.keyNumber = 0;
  CallDataFile(data(), DataFileId::kBillingCategory);
  headerMissing_ = data().call.status != kStatusDone;
  // A category missing from BILLCAT taxes nothing: not the flags of the
  // category read before it.
  if (headerMissing_) category.Blank();
  // PrintCategoryHeader works from these members and headerMissing_ alone, so it can print the
  // header without another read.
  headerCode_ = code;
  headerDescription_ = headerMissing_ ? std::string() : category.Get(billing_category::description);
  if (detailForm()) PrintCategoryHeader(ctx);
}

void Ktdrafts::PrintCategoryHeader(ProgramContext& ctx) {
  // Asks for one line more than is printed here, so that the header does not stand without a line
  // under it: four warning lines, the header and one more make 6.
  Fit(ctx, headerMissing_ ? 6 : 2);
  if (headerMissing_) {
    Print(ctx, kStarLine80);
    Print(ctx, FormatPrintMask(kMissingCategoryMask, {headerCode_, kMissingCategoryMark}));
    Print(ctx, kMissingCategoryAdvice);
    Print(ctx, kStarLine80);
  }
  Print(ctx, masks_.categoryHeader.Format({headerCode_, headerDescription_}));
  printedCategory_ = headerCode_;
}

void Ktdrafts::PrintContinuation(ProgramContext& ctx, const std::string& text) {
  Fit(ctx, 1);
  Print(ctx, masks_.continuation.Format({text}));
}

void Ktdrafts::PrintDescriptionAndCancelCode(ProgramContext& ctx) {
  const bool expanded = options().worksheetFlag5;
  if (expanded) {
    for (size_t i = 1; i < charge_.descriptionLines.size(); ++i) {
      PrintContinuation(ctx, charge_.descriptionLines[i]);
    }
  }
  const Record& r = data().buffer(DataFileId::kCharge);
  // A cancel code on a charge that is not cancelled is ignored.
  if (IsBlank(charge_.cancelCode) || StatusLetter(r) != 'C') return;
  if (!expanded) {
    PrintContinuation(ctx, kCancelCodeText + charge_.cancelCode);
    return;
  }
  // The code itself is expanded as shorthand here. With a lead-in of "/" and the code "AB", the
  // text handed on is "Cancelled: /AB"; without a lead-in the code follows as plain text.
  std::string text = kCancelledLeadText;
  if (data().shorthandLeadIn) text += *data().shorthandLeadIn;
  text += charge_.cancelCode;
  const ExpandedDescription e = ExpandShorthand(
      text, kExpandedLines, kExpandedWidth, data().shorthandLeadIn, ShorthandFileLookup(data()));
  for (const std::string& line : e.lines) PrintContinuation(ctx, line);
}

}  // namespace pb
