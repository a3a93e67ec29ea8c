// Quotes and purchase orders, the applying of charges to them, and advance
// billing on the worksheet.
//
// Time quotes are kept per category (its quoted and applied totals); the
// quotes of expenses and purchases are kept per reference in the quote list
// (quote_list.h), a charge finding the entry of its reference or, failing
// that, the category's general quote (a reference whose numeric value is 0,
// blank included). A charge of status "A" fits when what is left of its quote
// covers it within the worksheet's tolerance; otherwise it is "not applied"
// and the amount it exceeds the rest by is kept for the job.
#include <cmath>

#include "data/numeric_text.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "review/ktdrafts.h"

namespace pb {

namespace {

// Keeps the effect of charges on quotes in step in three places: the category totals, the job
// totals and the entries of the quote list. Expense and purchase quotes enter the list through
// AddToQuoteEntry, while time quotes stay in the category totals. Charges of status "A" are then
// fitted against what is left, so quotes must be added before the charges that draw on them.
// FindQuoteEntry leaves the entry it found in the shared quoteBuffer, where its callers change it
// and write it back.
bool MarkupWithin(DataContext& data) {
  return data.buffer(DataFileId::kClient).View(client::billingMethod) == "C";
}

bool IsGeneralReference(std::string_view reference) {
  return NumericValue(reference) == 0;
}

}  // namespace

// All three marks must be present. The status is compared as stored, so "d" does not make a quote
// record.
bool Ktdrafts::IsQuoteRecord() const {
  const Record& r = const_cast<Ktdrafts*>(this)->data().buffer(DataFileId::kCharge);
  return r.View(charge::quoteFlag)[0] == kQuoteFlag &&
         r.View(charge::chargeOrigin)[0] == kQuoteOrigin && r.View(charge::billingStatus) == "D";
}

void Ktdrafts::AddTimeQuote() {
  const Record& r = data().buffer(DataFileId::kCharge);
  using namespace charge;
  cat_.quotedAmount += r.GetNumber(time_quote::billingAmount);
  cat_.quotedHours += r.GetNumber(time_quote::hours);
  // What the quote record reports as already applied counts as used from the start, so it reduces
  // what the charges fitted later can draw on.
  const double appliedAmount = r.GetNumber(time_quote::quoteAppliedAmount);
  const double appliedHours = r.GetNumber(time_quote::quoteAppliedHours);
  cat_.appliedAmount += appliedAmount;
  job_.appliedAmount += appliedAmount;
  cat_.appliedHours += appliedHours;
  job_.appliedHours += appliedHours;
}

// A charge is applied whole or not at all. With 1000.00 quoted and 800.00 applied, a charge of
// 150.00 leaves 50.00 and becomes "Ap Y". A further 100.00 would leave -50.00; with a tolerance
// below that it becomes "Ap N", adding 100.00 to the amount not applied but 50.00 to the job's
// exceeded amount.
void Ktdrafts::FitTimeChargeToQuote() {
  Charge& c = charge_;
  if (MarkupWithin(data())) {
    c.applyAmount += c.applyCost;
    c.applyCost = 0;
  }
  const double remaining = cat_.quotedAmount - cat_.appliedAmount - cat_.appliedCost;
  const double left = remaining - c.applyAmount - c.applyCost;
  if (left < -kWorksheetTolerance) {
    cat_.notAppliedAmount += c.applyAmount;
    cat_.notAppliedHours += c.applyHours;
    cat_.notAppliedCost += c.applyCost;
    c.statusText = "Ap N";
    job_.exceededAmount += std::fabs(left);
  } else {
    cat_.appliedAmount += c.applyAmount;
    cat_.appliedHours += c.applyHours;
    cat_.appliedCost += c.applyCost;
    c.statusText = "Ap Y";
  }
}

void Ktdrafts::AddQuoteRecordToEntry(int type) {
  const Record& r = data().buffer(DataFileId::kCharge);
  using namespace charge;
  Charge& c = charge_;
  if (type == 2) {
    c.applyAmount = r.GetNumber(expense_quote::quoteAppliedAmount);
    c.chargeAmount = r.GetNumber(expense_quote::amount);
    c.applyCost = c.chargeCost = 0;
  } else {
    c.applyAmount = r.GetNumber(purchase_quote::quoteAppliedAmount);
    c.applyCost = r.GetNumber(purchase_quote::quoteAppliedMarkup);
    c.chargeAmount = r.GetNumber(purchase_quote::amount);
    c.chargeCost = r.GetNumber(purchase_quote::markupAmount);
  }
  cat_.appliedAmount += c.applyAmount;
  cat_.quotedAmount += c.chargeAmount;
  // Billing method "C" joins the markup to the amounts; otherwise the cost totals keep it apart.
  // Expenses have no markup to place.
  if (type == 3) {
    if (MarkupWithin(data())) {
      cat_.appliedAmount += c.applyCost;
      cat_.quotedAmount += c.chargeCost;
    } else {
      cat_.appliedCost += c.applyCost;
      cat_.quotedCost += c.chargeCost;
    }
  }
  AddToQuoteEntry();
  // The job total takes amount and markup together, however the category has split them.
  job_.appliedAmount += c.applyAmount + (type == 3 ? c.applyCost : 0);
}

void Ktdrafts::AddQuotedChargeToEntry(int type) {
  const Record& r = data().buffer(DataFileId::kCharge);
  Charge& c = charge_;
  // A quoted charge adds to the quote and applies nothing, so both must be 0 before
  // AddToQuoteEntry adds them to the entry.
  c.applyAmount = c.applyCost = 0;
  c.chargeAmount = r.GetNumber(type == 2 ? charge::expense::amount : charge::purchase::amount);
  c.chargeCost = type == 2 ? 0 : r.GetNumber(charge::purchase::markupAmount);
  cat_.quotedAmount += c.chargeAmount;
  AddToQuoteEntry();
}

void Ktdrafts::ApplyExpenseToQuote(int type) {
  const Record& r = data().buffer(DataFileId::kCharge);
  Charge& c = charge_;
  c.applyAmount = r.GetNumber(type == 2 ? charge::expense::amount : charge::purchase::amount);
  c.applyCost = type == 2 ? 0 : r.GetNumber(charge::purchase::markupAmount);
  c.applyHours = 0;
  // This sum is what AddAppliedToJob later adds to the job. It is not affected when
  // ApplyChargesToQuotes moves the markup into applyAmount.
  c.billingColumn = c.applyAmount + c.applyCost;
  ApplyChargesToQuotes();
}

// Borrows the CHARGE buffer to read the charge stored in a list entry through the charge field
// definitions, and puts the caller's record back before returning. On true, quoteBuffer holds the
// matching entry and the list stands at it.
bool Ktdrafts::FindQuoteEntry() {
  Record& row = data().buffer(DataFileId::kCharge);
  const std::string kept = row.bytes();
  const std::string reference = row.Get(charge::expense::expenseReference);
  FileManagerCall& call = data().call;
  // Scans the list for the first entry whose reference passes `matches`.
  auto scan = [&](auto matches) {
    call.operation = kReadFirst;
    ManageQuoteList(data().ctx, quotes_, call);
    while (call.status == kStatusDone) {
      row.Assign(quotes_.quoteBuffer.View(quote_entry::firstCharge));
      const std::optional<ChargeType> type = ChargeTypeFromText(row.View(charge::recordType));
      if (type != ChargeType::kMiscellaneousExpense && type != ChargeType::kOutsidePurchase) {
        row.Assign(kept);
        throw RunTimeError(kBadQuoteEntry,
                           "quote entry of record type \"" + row.Get(charge::recordType) + "\"");
      }
      if (matches(row.View(charge::expense::expenseReference))) return true;
      call.operation = kReadNext;
      ManageQuoteList(data().ctx, quotes_, call);
    }
    return false;
  };
  // The whole list is searched for the exact reference before a general quote is considered, so an
  // exact entry wins even when a general one comes earlier.
  bool found = scan([&](std::string_view r) { return r == reference; });
  if (!found) found = scan(IsGeneralReference);
  row.Assign(kept);
  return found;
}

void Ktdrafts::AddToQuoteEntry() {
  const Charge& c = charge_;
  QuoteEntry& entry = quotes_.quoteBuffer;
  const bool found = FindQuoteEntry();
  double quoted = c.chargeAmount + c.chargeCost;
  double applied = c.applyAmount + c.applyCost;
  // An existing entry is added to: 300.00 quoted before and 200.00 now give 500.00. A new entry
  // starts with the charge's own figures.
  if (found) {
    quoted += entry.GetBinaryDouble(quote_entry::quotedTotal);
    applied += entry.GetBinaryDouble(quote_entry::appliedTotal);
  }
  entry.SetBinaryDouble(quote_entry::quotedTotal, quoted);
  entry.SetBinaryDouble(quote_entry::appliedTotal, applied);
  entry.SetBinaryDouble(quote_entry::notAppliedTotal, 0);
  entry.Set(quote_entry::firstCharge, data().buffer(DataFileId::kCharge).bytes());
  // The rewrite counts on FindQuoteEntry having left the list at the entry, so no other list call
  // may come between them.
  data().call.operation = found ? kRewriteRecord : kAddRecord;
  ManageQuoteList(data().ctx, quotes_, data().call);
}

void Ktdrafts::ApplyChargesToQuotes() {
  Charge& c = charge_;
  if (MarkupWithin(data())) {
    c.applyAmount += c.applyCost;
    c.applyCost = 0;
  }
  // Without an entry there is no rest to measure, so the charge counts as not applied but adds
  // nothing to the job's exceeded amount.
  if (!FindQuoteEntry()) {
    c.statusText = "Ap N";
    cat_.notAppliedAmount += c.applyAmount;
    cat_.notAppliedCost += c.applyCost;
    return;
  }
  QuoteEntry& entry = quotes_.quoteBuffer;
  const double remaining = entry.GetBinaryDouble(quote_entry::quotedTotal) -
                           entry.GetBinaryDouble(quote_entry::appliedTotal);
  const double left = remaining - c.applyAmount - c.applyCost;
  if (left < -kWorksheetTolerance) {
    cat_.notAppliedAmount += c.applyAmount;
    cat_.notAppliedCost += c.applyCost;
    // The entry keeps its own sum of refused charges. Its applied total is unchanged, so a smaller
    // charge that comes later can still fit.
    entry.SetBinaryDouble(
        quote_entry::notAppliedTotal,
        entry.GetBinaryDouble(quote_entry::notAppliedTotal) + c.applyAmount + c.applyCost);
    c.statusText = "Ap N";
    job_.exceededAmount += std::fabs(left);
  } else {
    cat_.appliedAmount += c.applyAmount;
    cat_.appliedCost += c.applyCost;
    entry.SetBinaryDouble(
        quote_entry::appliedTotal,
        entry.GetBinaryDouble(quote_entry::appliedTotal) + c.applyAmount + c.applyCost);
    c.statusText = "Ap Y";
  }
  // Both branches have changed the entry in the buffer alone; this call puts it back in the list
  // for the next charge.
  data().call.operation = kRewriteRecord;
  ManageQuoteList(data().ctx, quotes_, data().call);
}

// Reads the outcome from the status text, so "Ap N" and "Ap Y" must match what the fitting methods
// set. Any other text leaves the job totals alone.
void Ktdrafts::AddAppliedToJob(double hours) {
  if (charge_.statusText == "Ap N") {
    job_.notAppliedAmount += charge_.billingColumn;
    job_.notAppliedHours += hours;
  } else if (charge_.statusText == "Ap Y") {
    job_.appliedAmount += charge_.billingColumn;
    job_.appliedHours += hours;
  }
}

void Ktdrafts::ProcessAdvanceBilling(ProgramContext& ctx) {
  const Record& r = data().buffer(DataFileId::kCharge);
  using namespace charge;
  const double amount = r.GetNumber(advance::amount);
  // The job's advance totals also take advances that were billed before; those then return without
  // a line or tax.
  job_.advanceSeen = true;
  job_.advanceTotal += amount;
  job_.advanceApplied += r.GetNumber(advance::appliedAmount);
  if (r.View(advance::advanceBilledFlag) == "Y") {
    job_.advanceAlreadyBilled = true;
    return;
  }
  // Set either way on each advance, so the last one read decides the flag.
  job_.advanceAlreadyBilled = false;
  // Goes to the category's advance amount and not to billableAmount, so the sum in ProcessCharge
  // does not count it a second time.
  cat_.advanceAmount += amount;
  charge_.statusText = "Bill";
  const bool print = StartChargeLine(ctx);
  AddToTaxBase(amount, false);
  if (print) PrintAdvanceLine(ctx);
}

}  // namespace pb
