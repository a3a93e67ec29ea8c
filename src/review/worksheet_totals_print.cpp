// The worksheet's totals: the block that closes each billing category, the
// job's markup line and tax lines (each printed as a category of its own),
// and the SUB-TOTALS and JOB TOTALS blocks.
//
// A block's lines are built before it is printed, so that the page-fit check
// knows how many it needs: the count the worksheet has always asked for, or
// the lines the block really prints when they are more, so that no block
// runs past the foot of a page.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "data/data_file_table.h"
#include "data/numeric_text.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "data/records/shared_records.h"
#include "frame/money_text.h"
#include "frame/print_mask.h"
#include "frame/string_helpers.h"
#include "review/ktdrafts.h"
#include "review/worksheet_layout.h"

namespace pb {

using namespace worksheet;

namespace {

using Lines = std::vector<std::string>;

// Uses the mask without an hours column, so hours the caller holds beside the amount stay off the
// page.
std::string AmountLine(const LineMasks& m, const std::string& label, double amount) {
  return m.advanceForm.Format({label, amount});
}

// The text in `first` takes the leading column: a block title on its opening line, a single blank
// on the lines below, which keeps the labels lined up.
std::string HoursLine(const LineMasks& m, const std::string& first, const std::string& label,
                      double hours, double amount) {
  return m.billForm.Format({first, label, hours, amount});
}

// An estimate's line: amount and quantity, either alone, or nothing.
void EstimateLine(const LineMasks& m, Lines& lines, const std::string& label, double amount,
                  double quantity) {
  // The three masks differ in what they show, so a zero is left out rather than printed: 500 with
  // quantity 0 gives label and amount, 0 with quantity 12 gives label and quantity. With both 0
  // nothing is added, and callers may call without testing first.
  if (amount != 0 && quantity != 0) {
    lines.push_back(m.estimateBoth.Format({label, quantity, amount}));
  } else if (amount != 0) {
    lines.push_back(m.estimateAmount.Format({label, amount}));
  } else if (quantity != 0) {
    lines.push_back(m.estimateQuantity.Format({label, quantity}));
  }
}

// Held, cancelled, non-billing and speculatory: with hours when there are.
void StatusLine(const LineMasks& m, Lines& lines, const std::string& label, double amount,
                double hours) {
  // Hours decide the form here, unlike in EstimateLine: 3 hours with amount 0 still print both
  // columns, showing the 0 amount. An amount without hours prints alone.
  if (hours != 0) {
    lines.push_back(m.estimateBoth.Format({label, hours, amount}));
  } else if (amount != 0) {
    lines.push_back(m.estimateAmount.Format({label, amount}));
  }
}

// Turns a condition into one line or none, so that the page-fit sums can add up conditions.
int Count(bool b) {
  return b ? 1 : 0;
}

// Compares with exact 0, so a tiny remainder left by adding doubles counts as a value and gets its
// line.
bool Any(double a, double b) {
  return a != 0 || b != 0;
}

// Goes to the money text and back to a number, so that the value carried into further sums is the
// one the text shows, not a double with hidden decimals.
double RoundedToCent(double x) {
  return NumericValue(MoneyText(x));
}

using CategoryValue = double WorksheetCategory::*;

// Every value of a category; a category whose values are all 0 (and that saw
// no open estimate) prints only its rule line.
constexpr CategoryValue kCategoryValues[] = {
    &WorksheetCategory::billAmount,        &WorksheetCategory::billHours,
    &WorksheetCategory::previousAmount,    &WorksheetCategory::previousHours,
    &WorksheetCategory::pbEstimateAmount,  &WorksheetCategory::pbEstimateQuantity,
    &WorksheetCategory::estEstimateAmount, &WorksheetCategory::estEstimateQuantity,
    &WorksheetCategory::openAmount,        &WorksheetCategory::heldAmount,
    &WorksheetCategory::heldHours,         &WorksheetCategory::specAmount,
    &WorksheetCategory::specHours,         &WorksheetCategory::nonBillingAmount,
    &WorksheetCategory::nonBillingHours,   &WorksheetCategory::cancelledAmount,
    &WorksheetCategory::cancelledHours,    &WorksheetCategory::advanceAmount,
    &WorksheetCategory::quotedAmount,      &WorksheetCategory::quotedHours,
    &WorksheetCategory::appliedAmount,     &WorksheetCategory::appliedHours,
    &WorksheetCategory::notAppliedAmount,  &WorksheetCategory::notAppliedHours,
    &WorksheetCategory::quotedCost,        &WorksheetCategory::appliedCost,
    &WorksheetCategory::notAppliedCost,
};

// The category values that the job adds up, each into its namesake.
constexpr struct {
  // PrintCategoryTotals walks this table once for each category that is not all zero, the markup
  // and tax lines included. The PB and EST estimates, and the quoted, applied and not-applied
  // amounts and hours, are absent, so closing a category does not add those to the job through
  // this table; the quote balances are added where their lines are printed.
  CategoryValue category;
  double WorksheetJob::*job;
} kAddedToJob[] = {
    {&WorksheetCategory::billAmount, &WorksheetJob::billAmount},
    {&WorksheetCategory::billHours, &WorksheetJob::billHours},
    {&WorksheetCategory::previousAmount, &WorksheetJob::previousAmount},
    {&WorksheetCategory::previousHours, &WorksheetJob::previousHours},
    {&WorksheetCategory::heldAmount, &WorksheetJob::heldAmount},
    {&WorksheetCategory::heldHours, &WorksheetJob::heldHours},
    {&WorksheetCategory::cancelledAmount, &WorksheetJob::cancelledAmount},
    {&WorksheetCategory::cancelledHours, &WorksheetJob::cancelledHours},
    {&WorksheetCategory::nonBillingAmount, &WorksheetJob::nonBillingAmount},
    {&WorksheetCategory::nonBillingHours, &WorksheetJob::nonBillingHours},
    {&WorksheetCategory::specAmount, &WorksheetJob::specAmount},
    {&WorksheetCategory::specHours, &WorksheetJob::specHours},
    {&WorksheetCategory::openAmount, &WorksheetJob::openAmount},
    {&WorksheetCategory::advanceAmount, &WorksheetJob::advanceAmount},
    {&WorksheetCategory::quotedCost, &WorksheetJob::quotedCost},
    {&WorksheetCategory::appliedCost, &WorksheetJob::appliedCost},
    {&WorksheetCategory::notAppliedCost, &WorksheetJob::notAppliedCost},
};

// The lines the page-fit check asks room for: one for each of these values
// that is not 0, and one for each pair of amount and hours of which one is
// not 0 (the job-to-date pair is counted apart).
constexpr CategoryValue kOneLineEach[] = {
    &WorksheetCategory::advanceAmount,       &WorksheetCategory::pbEstimateAmount,
    &WorksheetCategory::estEstimateAmount,   &WorksheetCategory::pbEstimateQuantity,
    &WorksheetCategory::estEstimateQuantity,
};
// The speculatory pair and the quote lines have no entry here. PrintCategoryTotals counts time
// quotes separately and takes the larger of this count and the lines really built, so a
// speculatory line still gets its room.
constexpr struct {
  CategoryValue amount, hours;
} kOneLinePerPair[] = {
    {&WorksheetCategory::billAmount, &WorksheetCategory::billHours},
    {&WorksheetCategory::previousAmount, &WorksheetCategory::previousHours},
    {&WorksheetCategory::heldAmount, &WorksheetCategory::heldHours},
    {&WorksheetCategory::cancelledAmount, &WorksheetCategory::cancelledHours},
    {&WorksheetCategory::nonBillingAmount, &WorksheetCategory::nonBillingHours},
};

}  // namespace

// Starts a new category with all values 0 and both flags false, and issues the delete call on the
// quote list. It works through the shared data().call, so a caller that needs the status of an
// earlier file call must save it first, as PrintJobTaxes does with `found`.
void Ktdrafts::ResetCategoryTotals(ProgramContext& ctx) {
  cat_ = WorksheetCategory{};
  data().call.operation = kDeleteRecord;
  ManageQuoteList(ctx, quotes_, data().call);
}

// Closes the category held in cat_: adds its values to the job, builds its lines, makes room for
// them, prints them, then prints the quote list and the rule line. Each way out resets the
// category, so neither its amounts nor its quotes reach the next one. The markup and tax lines
// pass through here too, by way of PrintPseudoCategory.
void Ktdrafts::PrintCategoryTotals(ProgramContext& ctx) {
  // A category of which nothing was processed prints nothing; what its
  // quote records added must not pass on to the next category either.
  if (!cat_.categoryHasCharges) {
    ResetCategoryTotals(ctx);
    return;
  }
  WorksheetCategory& c = cat_;
  c.categoryHasCharges = false;
  // An open estimate may have been seen with amount 0, so openSeen alone keeps the full block. The
  // test works on sums: charges of 50 and -50 leave 0 and count as nothing. A value missing from
  // kCategoryValues would not save its category from being reduced to the rule line.
  const bool allZero =
      !c.openSeen && std::all_of(std::begin(kCategoryValues), std::end(kCategoryValues),
                                 [&](CategoryValue v) { return c.*v == 0; });
  if (allZero) {
    Fit(ctx, 1);
    Print(ctx, kRuleLine);
    ResetCategoryTotals(ctx);
    return;
  }
  // Billing now plus billing before: 150 and 400 give 550 to date. The sum is formed here and
  // added to the job separately, since the category has no to-date field for the table to name.
  const double toDateAmount = c.billAmount + c.previousAmount;
  const double toDateHours = c.billHours + c.previousHours;
  WorksheetJob& j = job_;
  // This happens before any printing, and also for markup and taxes, so a SUB-TOTALS block printed
  // later already contains every category closed before it.
  for (const auto& added : kAddedToJob) j.*added.job += c.*added.category;
  j.toDateAmount += toDateAmount;
  j.toDateHours += toDateHours;
  j.openSeen = j.openSeen || c.openSeen;

  Lines lines;
  if (c.advanceAmount != 0) lines.push_back(AmountLine(masks_, "Advance", c.advanceAmount));
  const struct {
    const char* label;
    double hours, amount;
  } billed[] = {{"Bill", c.billHours, c.billAmount},
                {"Previous", c.previousHours, c.previousAmount},
                {"Job-To-Date", toDateHours, toDateAmount}};
  for (const auto& b : billed) {
    // Hours keep a line alive even where they are not shown: outside a time category, 2 hours with
    // amount 0 print the label and a 0 amount. Bill 100 with previous -100 prints both of those
    // lines but no Job-To-Date, whose sum is 0.
    if (!Any(b.hours, b.amount)) continue;
    lines.push_back(c.timeCategory ? HoursLine(masks_, " ", b.label, b.hours, b.amount)
                                   : AmountLine(masks_, b.label, b.amount));
  }
  EstimateLine(masks_, lines, "Estimate-PB", c.pbEstimateAmount, c.pbEstimateQuantity);
  if (Any(c.estEstimateAmount, c.estEstimateQuantity)) {
    // Set only when one and the same category has both kinds of estimate, not when they come from
    // two categories. A tax or markup line with both sets it as well. PrintJobTrailer reads it
    // later to print its warning.
    if (Any(c.pbEstimateAmount, c.pbEstimateQuantity)) j.bothEstimatesSeen = true;
    EstimateLine(masks_, lines, "Estimate-EST", c.estEstimateAmount, c.estEstimateQuantity);
  }
  // An open estimate that was seen prints its line even when its amount is 0.
  if (c.openAmount != 0 || c.openSeen) {
    lines.push_back(masks_.estimateAmount.Format({"Open", c.openAmount}));
  }
  StatusLine(masks_, lines, "Held ", c.heldAmount, c.heldHours);
  StatusLine(masks_, lines, "Cancelled", c.cancelledAmount, c.cancelledHours);
  StatusLine(masks_, lines, "Non-billing", c.nonBillingAmount, c.nonBillingHours);
  StatusLine(masks_, lines, "Speculatory", c.specAmount, c.specHours);
  // Time categories show their quotes as one summed set of lines with hours; the entries of the
  // quote list are printed one by one further down.
  const bool timeQuotes = c.timeCategory && Any(c.quotedAmount, c.quotedHours);
  if (timeQuotes) {
    lines.push_back(HoursLine(masks_, " ", "Per Quote", c.quotedHours, c.quotedAmount));
    // What remains of the quote: 40 hours and 2000 quoted, less 25 hours and 1250 applied, leaves
    // 15 hours and 750. The job collects these balances, and PrintJobTotals derives the quoted
    // total from them.
    const double balanceHours = c.quotedHours - c.appliedHours;
    const double balanceAmount = c.quotedAmount - c.appliedAmount;
    j.balanceHours += balanceHours;
    j.balanceAmount += balanceAmount;
    lines.push_back(HoursLine(masks_, " ", " Balance", balanceHours, balanceAmount));
    if (Any(c.notAppliedHours, c.notAppliedAmount)) {
      lines.push_back(
          HoursLine(masks_, " ", " Not Applied", c.notAppliedHours, c.notAppliedAmount));
    }
  }

  // Starts at 1 for the rule line. An estimate with both amount and quantity counts twice here
  // though it prints on one line, so this figure can exceed the lines built.
  int asked = 1 + Count(Any(toDateAmount, toDateHours)) + Count(c.openAmount != 0 || c.openSeen) +
              (timeQuotes ? 2 : 0) +
              Count(c.timeCategory && Any(c.notAppliedAmount, c.notAppliedHours)) +
              Count(!detailForm());
  for (CategoryValue v : kOneLineEach) asked += Count(c.*v != 0);
  for (const auto& pair : kOneLinePerPair) asked += Count(Any(c.*pair.amount, c.*pair.hours));
  // In the detail form the header is not counted, since this block prints one only at the top of a
  // new page. Otherwise the header comes with the block and takes 1 line, or 5 when headerMissing_
  // is set.
  const int header = detailForm() ? 0 : (headerMissing_ ? 5 : 1);
  // With only a bill amount, outside the detail form and with headerMissing_ set, `asked` is 4
  // while the block prints 2 lines, 1 rule and 5 header lines, so 8 is used. The value must be set
  // before NeedsNewPage looks at the page.
  page.blockLines = std::max(asked, static_cast<int>(lines.size()) + 1 + header);
  // After a page break the header is printed in both forms, so that the totals do not stand on a
  // new page without their category.
  if (NeedsNewPage(page)) {
    PrintPageHeading(ctx);
    PrintCategoryHeader(ctx);
  } else if (!detailForm()) {
    PrintCategoryHeader(ctx);
  }
  for (const std::string& line : lines) Print(ctx, line);

  // The category's quotes and purchase orders.
  FileManagerCall& call = data().call;
  // The list has to be read before the reset at the end of this method issues its delete call. An
  // empty list ends the loop at once, because the first read then does not return kStatusDone.
  call.operation = kReadFirst;
  ManageQuoteList(ctx, quotes_, call);
  while (call.status == kStatusDone) {
    // A reference to the list's own buffer, which the next read fills again; all values of the
    // entry are therefore taken before kReadNext.
    const QuoteEntry& entry = quotes_.quoteBuffer;
    const std::string reference =
        entry.Get(quote_entry::ChargeField(charge::expense::expenseReference));
    const double quoted = entry.GetBinaryDouble(quote_entry::quotedTotal);
    const double balance = quoted - entry.GetBinaryDouble(quote_entry::appliedTotal);
    const double notApplied = entry.GetBinaryDouble(quote_entry::notAppliedTotal);
    // Amounts within the tolerance on either side of 0 count as nothing, so rounding remains of
    // the sums print no line.
    const bool showNotApplied = std::fabs(notApplied) > kWorksheetTolerance;
    // Room for the three lines an entry can have, asked even when Not Applied is left out, so that
    // a quote and its balance stay together on a page.
    page.blockLines = 3;
    if (NeedsNewPage(page)) PrintPageHeading(ctx);
    // A reference with a numeric value other than 0 names a purchase order: 1234 prints as "Per PO
    // 1234". One that counts as 0 prints as "Per Quote".
    Print(ctx,
          AmountLine(masks_, NumericValue(reference) != 0 ? "Per PO " + reference : "Per Quote",
                     quoted));
    Print(ctx, AmountLine(masks_, " Balance", balance));
    j.balanceAmount += balance;
    if (showNotApplied) Print(ctx, AmountLine(masks_, " Not Applied", notApplied));
    call.operation = kReadNext;
    ManageQuoteList(ctx, quotes_, call);
  }
  Fit(ctx, 1);
  Print(ctx, kRuleLine);
  ResetCategoryTotals(ctx);
}

// Prints whatever the caller has put into cat_ as if it were a billing category. The caller resets
// cat_, fills it and sets categoryHasCharges; without that flag PrintCategoryTotals would print
// nothing and drop the values. Room for header and block is asked first, and the header is printed
// here only in the detail form, because in the other form PrintCategoryTotals prints it itself.
void Ktdrafts::PrintPseudoCategory(ProgramContext& ctx, const std::string& description, int lines) {
  headerCode_ = " ";
  headerDescription_ = description;
  headerMissing_ = false;
  Fit(ctx, lines);
  if (detailForm()) PrintCategoryHeader(ctx);
  PrintCategoryTotals(ctx);
}

// Prints nothing when all seven markup and cost values are 0. Otherwise it moves them into cat_,
// and closing that category adds the billed and previous markup to the job. It must therefore run
// before the taxes and the job totals, whose blocks include it.
void Ktdrafts::PrintMarkupLine(ProgramContext& ctx) {
  const WorksheetJob& j = job_;
  if (j.markupBilled == 0 && j.markupPbEstimate == 0 && j.markupPrevious == 0 &&
      j.markupEstEstimate == 0 && j.quotedCost == 0 && j.appliedCost == 0 &&
      j.notAppliedCost == 0) {
    return;
  }
  ResetCategoryTotals(ctx);
  cat_.billAmount = j.markupBilled;
  cat_.previousAmount = j.markupPrevious;
  cat_.pbEstimateAmount = j.markupPbEstimate;
  cat_.estEstimateAmount = j.markupEstEstimate;
  cat_.quotedAmount = j.quotedCost;
  cat_.appliedAmount = j.appliedCost;
  cat_.notAppliedAmount = j.notAppliedCost;
  cat_.categoryHasCharges = true;
  const int lines = 5 + Count(j.markupPrevious != 0) + Count(j.markupPbEstimate != 0) +
                    (j.quotedCost != 0 ? 2 : 0) + Count(j.notAppliedCost != 0);
  PrintPseudoCategory(ctx, data().buffer(DataFileId::kControl).Get(control::markupCaption), lines);
}

// Each tax code with a base, a previous tax or an estimated tax gets a SUB-TOTALS block followed
// by its own category. Since that category adds its tax to the job's bill, the sub-totals ahead of
// the second tax already contain the first.
void Ktdrafts::PrintJobTaxes(ProgramContext& ctx) {
  WorksheetJob& j = job_;
  j.taxTotal = 0;
  Record& tax = data().buffer(DataFileId::kTax);
  for (size_t n = 0; n < kTaxCodeCount; ++n) {
    auto& base = j.taxes.taxBase;
    if (base[n] == 0 && j.previousTax[n] == 0 && j.taxes.estimatedTaxPB[n] == 0 &&
        j.taxes.estimatedTaxEST[n] == 0) {
      continue;
    }
    // Printed from the job's totals as they stand before this tax is added, so it has to come
    // before PrintPseudoCategory.
    PrintJobTotalsBlock(ctx, true);
    const std::string letter(1, kTaxCodeLetters[n]);
    tax.Blank();
    tax.Set(tax::taxCode, letter);
    data().call.operation = kReadByKey;
    data().call.keyNumber = 0;
    CallDataFile(data(), DataFileId::kTax);
    // Saved now because the reset below uses the same call block. A code without a tax record
    // still prints, under the unknown-tax text and with the tax computed from rates_, but without
    // compounding.
    const bool found = data().call.status == kStatusDone;
    const std::string description =
        found ? TrimBlanks(tax.Get(tax::taxName)) + " " + TrimBlanks(tax.Get(tax::taxRate)) + "%"
              : "** UNKNOWN TAX (TAX " + letter + ") **" + " " + kUnknownTaxRateText + "%";
    if (base[n] != 0) {
      double extra = 0;
      if (found) {
        // Compounding makes other taxes part of this base. With 100 taxable here, and a listed
        // code with base 200 and rate 0.05, the extra is 10 and the base becomes 110; a rate of
        // 0.08 then gives 8.80. Codes are taken in index order and bases are rewritten in place,
        // so a lower listed code enters with its own compounding included, a higher one with its
        // base as collected.
        const std::string compound = tax.Get(tax::compoundCodes);
        for (size_t k = 0; k < kTaxCodeCount; ++k) {
          if (compound.find(kTaxCodeLetters[k]) != std::string::npos) extra += base[k] * rates_[k];
        }
      }
      base[n] = RoundedToCent(base[n] + extra);
    }
    // Rounded before it is added, so that taxTotal is the sum of the printed tax amounts. A code
    // with only previous or estimated tax has base 0 and adds 0.
    const double amount = RoundedToCent(base[n] * rates_[n]);
    j.taxTotal += amount;
    ResetCategoryTotals(ctx);
    cat_.billAmount = amount;
    cat_.previousAmount = j.previousTax[n];
    cat_.pbEstimateAmount = j.taxes.estimatedTaxPB[n];
    cat_.estEstimateAmount = j.taxes.estimatedTaxEST[n];
    cat_.categoryHasCharges = true;
    const int lines = 5 + Count(j.previousTax[n] != 0) + Count(j.taxes.estimatedTaxPB[n] != 0);
    PrintPseudoCategory(ctx, description, lines);
  }
}

// Ends the job's totals in a fixed order: markup and taxes first, as they still add to the bill,
// then the derived quote values and the warning, then the block. PrintJobTrailer relies on
// keptBillAmount and the advance values this leaves behind.
void Ktdrafts::PrintJobTotals(ProgramContext& ctx) {
  PrintMarkupLine(ctx);
  PrintJobTaxes(ctx);
  WorksheetJob& j = job_;
  // Works back from the balances gathered at the category breaks: balance 750 and applied 1250
  // give 2000 quoted.
  j.quotedAmount = j.balanceAmount + j.appliedAmount;
  j.quotedHours = j.balanceHours + j.appliedHours;
  // Warns when the job has an advance, none of it was applied, something is billed now and the
  // advance was not already billed. It is set before the block is printed, because the block shows
  // the warning.
  j.advanceWarning =
      j.advanceSeen && j.advanceApplied == 0 && j.billAmount != 0 && !j.advanceAlreadyBilled;
  const bool any =
      j.billAmount != 0 || j.billHours != 0 || j.previousAmount != 0 || j.previousHours != 0 ||
      j.toDateAmount != 0 || j.toDateHours != 0 || j.heldAmount != 0 || j.heldHours != 0 ||
      j.cancelledAmount != 0 || j.cancelledHours != 0 || j.nonBillingAmount != 0 ||
      j.nonBillingHours != 0 || j.specAmount != 0 || j.specHours != 0 || j.openAmount != 0 ||
      j.openSeen || j.advanceAmount != 0 || j.pbEstimateAmount != 0 || j.pbEstimateQuantity != 0 ||
      j.estEstimateAmount != 0 || j.estEstimateQuantity != 0 || j.taxTotal != 0 ||
      j.quotedAmount != 0 || j.quotedHours != 0 || j.appliedAmount != 0 || j.appliedHours != 0 ||
      j.notAppliedAmount != 0 || j.notAppliedHours != 0 || j.exceededAmount != 0;
  if (any) PrintJobTotalsBlock(ctx, false);
  // The bill is saved before it is zeroed; the trailer subtracts it from the advance. It includes
  // the markup and taxes added above.
  j.keptBillAmount = j.billAmount;
  j.billAmount = j.billHours = 0;
  j.previousAmount = j.previousHours = 0;
  j.toDateAmount = j.toDateHours = 0;
  j.advanceAmount = 0;
}

// SUB-TOTALS stop after the billing lines and a blank line; JOB TOTALS go on with estimates,
// statuses, quotes, taxes and the warning. Nothing in the job is changed, so the block can be
// printed once for each tax.
void Ktdrafts::PrintJobTotalsBlock(ProgramContext& ctx, bool subTotals) {
  const WorksheetJob& j = job_;
  Lines lines;
  lines.push_back(HoursLine(masks_, subTotals ? kSubTotalsTitle : kJobTotalsTitle, "Bill",
                            j.billHours, j.billAmount));
  lines.push_back(HoursLine(masks_, " ", "Previous", j.previousHours, j.previousAmount));
  lines.push_back(HoursLine(masks_, " ", "Job-To-Date", j.toDateHours, j.toDateAmount));
  if (j.advanceAmount != 0) lines.push_back(AmountLine(masks_, "Advance", j.advanceAmount));
  if (subTotals) {
    lines.push_back("");
    page.blockLines = static_cast<int>(lines.size());
  } else {
    EstimateLine(masks_, lines, "Estimate-PB", j.pbEstimateAmount, j.pbEstimateQuantity);
    EstimateLine(masks_, lines, "Estimate-EST", j.estEstimateAmount, j.estEstimateQuantity);
    if (j.openAmount != 0 || j.openSeen) {
      lines.push_back(masks_.estimateAmount.Format({"Open", j.openAmount}));
    }
    StatusLine(masks_, lines, "Held", j.heldAmount, j.heldHours);
    StatusLine(masks_, lines, "Cancelled", j.cancelledAmount, j.cancelledHours);
    StatusLine(masks_, lines, "Non-billing", j.nonBillingAmount, j.nonBillingHours);
    StatusLine(masks_, lines, "Speculatory", j.specAmount, j.specHours);
    lines.push_back(HoursLine(masks_, " ", "Per Qtes/POs", j.quotedHours, j.quotedAmount));
    lines.push_back(HoursLine(masks_, " ", " Applied", j.appliedHours, j.appliedAmount));
    // Hours are shown only when their balance exceeds the tolerance in either direction; otherwise
    // the line has the amount alone.
    lines.push_back(std::fabs(j.balanceHours) > kWorksheetTolerance
                        ? HoursLine(masks_, " ", " Balance", j.balanceHours, j.balanceAmount)
                        : AmountLine(masks_, " Balance", j.balanceAmount));
    if (Any(j.notAppliedHours, j.notAppliedAmount)) {
      lines.push_back(
          HoursLine(masks_, " ", " Not Applied", j.notAppliedHours, j.notAppliedAmount));
    }
    if (j.exceededAmount > kWorksheetTolerance) {
      lines.push_back(AmountLine(masks_, " Exceeded by", j.exceededAmount));
    }
    if (j.taxTotal != 0) lines.push_back(AmountLine(masks_, "Taxes", j.taxTotal));
    lines.push_back(kRuleLine);
    if (j.advanceWarning) {
      lines.push_back(kStarLine78);
      lines.push_back(kAdvanceWarningLine);
      lines.push_back(kStarLine78);
    }
    // For a job with nothing but a bill this gives 4, while the lines built are 7, the three quote
    // lines being printed even at 0; the larger number is used.
    const int asked =
        4 + Count(j.advanceAmount != 0) + Count(Any(j.pbEstimateAmount, j.pbEstimateQuantity)) +
        Count(Any(j.estEstimateAmount, j.estEstimateQuantity)) +
        Count(Any(j.cancelledAmount, j.cancelledHours)) + Count(Any(j.specAmount, j.specHours)) +
        Count(Any(j.nonBillingAmount, j.nonBillingHours)) + Count(Any(j.heldAmount, j.heldHours)) +
        Count(j.openAmount != 0 || j.openSeen) + (j.bothEstimatesSeen ? 3 : 0) +
        (Any(j.quotedAmount, j.quotedHours) ? 3 : 0) +
        (Any(j.notAppliedAmount, j.notAppliedHours) ? 2 : 0) + Count(j.taxTotal != 0);
    page.blockLines = std::max(asked, static_cast<int>(lines.size()));
  }
  FitOnPage(ctx);
  for (const std::string& line : lines) Print(ctx, line);
}

}  // namespace pb
