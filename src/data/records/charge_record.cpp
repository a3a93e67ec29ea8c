// The charge record's layout table and its overlay choice.
#include "data/records/charge_record.h"

#include "data/numeric_text.h"

namespace pb {

// Decides what kind of charge a record holds and builds the layout that presents its bytes
// accordingly. ChargeOverlayOf reads the type, quote flag and origin from the raw bytes, and its
// result is used directly as an index into the overlay list, so enum and list must change
// together. The choice is made from the bytes passed in, so header fields have to be set before
// overlay fields are looked up. ChargeTypeFromText works on the numeric value instead and gives
// nullopt for fractions such as 2.5 and for values outside 1 to 7.
std::optional<ChargeType> ChargeTypeFromText(std::string_view recordType) {
  const double value = NumericValue(recordType);
  if (value != static_cast<int>(value) || value < 1 || value > 7) return std::nullopt;
  return static_cast<ChargeType>(static_cast<int>(value));
}

// Relies on the enumerators being single digits: kHistory is 6 and gives '6'.
char ChargeTypeDigit(ChargeType type) {
  return static_cast<char>('0' + static_cast<int>(type));
}

std::string_view ChargeTypeName(ChargeType type) {
  switch (type) {
    case ChargeType::kTime:
      return "TIME";
    case ChargeType::kMiscellaneousExpense:
      return "MISC EXP";
    case ChargeType::kOutsidePurchase:
      return "PRODUCTION";
    case ChargeType::kRetainer:
      return "RETAINER";
    case ChargeType::kAdvanceBilling:
      return "ADVANCE";
    case ChargeType::kHistory:
      return "HISTORY";
    case ChargeType::kEstimate:
      return "ESTIMATE";
  }
  // Reached only by a value that is none of the enumerators, for example one cast from an
  // unchecked number.
  return "";
}

// chargeOrigin lies behind quoteFlag, so the one length test, made first, covers both reads. The
// record type isn't examined here.
bool IsQuoteRecord(std::string_view chargeBytes) {
  return chargeBytes.size() >= static_cast<std::size_t>(charge::chargeOrigin.end()) &&
         chargeBytes[charge::quoteFlag.offset()] == kQuoteFlag &&
         chargeBytes[charge::chargeOrigin.offset()] == kQuoteOrigin;
}

ChargeOverlay ChargeOverlayOf(std::string_view chargeBytes) {
  // Bytes that end before the header does count as an unknown type, which also keeps the read of
  // recordType within bounds.
  if (chargeBytes.size() < static_cast<std::size_t>(charge::chargeOrigin.end())) {
    return ChargeOverlay::kUnknownType;
  }
  // Used for types 1 to 3 only; a retainer with the same flag and origin is still kRetainer.
  const bool quote = IsQuoteRecord(chargeBytes);
  // Compares the character itself, so a blank or '0' falls to the default, as in a record whose
  // type isn't filled in yet.
  switch (chargeBytes[charge::recordType.offset()]) {
    case '1':
      return quote ? ChargeOverlay::kTimeQuote : ChargeOverlay::kTime;
    case '2':
      return quote ? ChargeOverlay::kExpenseQuote : ChargeOverlay::kExpense;
    case '3':
      return quote ? ChargeOverlay::kPurchaseQuote : ChargeOverlay::kPurchase;
    case '4':
      return ChargeOverlay::kRetainer;
    case '5':
      return ChargeOverlay::kAdvance;
    case '6':
      return ChargeOverlay::kHistory;
    case '7':
      return ChargeOverlay::kEstimate;
    default:
      return ChargeOverlay::kUnknownType;
  }
}

namespace {

// Called once for each of the three files, so each gets its own layout object with the same
// fields.
RecordLayout BuildChargeLayout(std::string_view fileName) {
  using namespace charge;
  RecordLayout layout;
  layout.recordName = "ChargeRecord";
  layout.fileName = fileName;
  layout.length = kChargeRecordLength;
  layout.storedLength = kChargeRecordLength;
  // Covers bytes 1-30 and 164-185; the gap, 31-163, is what each overlay has to fill. The three
  // fields that decide the overlay must stay in this list, because ParseRecord sets the common
  // fields before it asks for the overlay.
  layout.common = {clientCode,    jobNumber,     billingCategory, recordType,   serialNumber,
                   quoteFlag,     changedYear,   changedMonth,    changedDay,   changedHour,
                   changedMinute, billingStatus, chargeOrigin,    accrualFlag,  reserved165,
                   accrualYear,   accrualMonth,  deletedStatus,   postingState, reserved176,
                   reserved177};
  // Bytes 90-163, which mean the same in a time charge and its quote. Listing them once keeps the
  // two overlays equal there.
  const std::vector<Field> time_tail = {
      time::hours,         time::profitCategory,      time::timeHistoryFlag,
      time::costAmount,    time::billingAmount,       time::cancelCode,
      time::rateCode,      time::reserved120,         time::fromClientCode,
      time::fromJobNumber, time::fromBillingCategory, time::reserved138};
  std::vector<Field> time_fields = {time::workYear, time::workMonth, time::workDay,
                                    time::employeeCode, time::description};
  time_fields.insert(time_fields.end(), time_tail.begin(), time_tail.end());
  // Replaces date, employee and description: 9 + 6 + 8 + 36 = 59 bytes, the same 31-89 that 2 + 2
  // + 2 + 3 + 50 fill in the plain overlay.
  std::vector<Field> time_quote_fields = {time_quote::reserved31, time_quote::quoteAppliedHours,
                                          time_quote::quoteAppliedAmount, time_quote::reserved54};
  time_quote_fields.insert(time_quote_fields.end(), time_tail.begin(), time_tail.end());

  // Shared from byte 106 on. The parts before it both take 75 bytes: 6 + 5 + 14 + 50 for a charge,
  // 25 + 9 + 41 for a quote.
  const std::vector<Field> expense_tail = {
      expense::amount,      expense::profitCategory, expense::periodYear,  expense::periodMonth,
      expense::reserved122, expense::cancelCode,     expense::expenseCode, expense::reserved134};
  std::vector<Field> expense_fields = {expense::expenseYear, expense::expenseMonth,
                                       expense::expenseDay,  expense::expenseReference,
                                       expense::reserved42,  expense::description};
  expense_fields.insert(expense_fields.end(), expense_tail.begin(), expense_tail.end());
  std::vector<Field> expense_quote_fields = {
      expense_quote::reserved31, expense_quote::quoteAppliedAmount, expense_quote::reserved65};
  expense_quote_fields.insert(expense_quote_fields.end(), expense_tail.begin(), expense_tail.end());

  // Matches the expense tail in position up to byte 130 and then differs: discount and markup
  // fields stand where an expense has its code and reserved bytes, so it needs a list of its own.
  const std::vector<Field> purchase_tail = {
      purchase::amount,          purchase::profitCategory, purchase::periodYear,
      purchase::periodMonth,     purchase::reserved122,    purchase::cancelCode,
      purchase::discountPercent, purchase::markupAmount,   purchase::secondProfitCategory,
      purchase::reserved148,     purchase::discountYear,   purchase::discountMonth,
      purchase::discountDay,     purchase::reserved161};
  std::vector<Field> purchase_fields = {purchase::purchaseYear, purchase::purchaseMonth,
                                        purchase::purchaseDay,  purchase::purchaseReference,
                                        purchase::vendorCode,   purchase::vendorInvoiceNumber,
                                        purchase::description};
  purchase_fields.insert(purchase_fields.end(), purchase_tail.begin(), purchase_tail.end());
  // Unlike an expense quote, it also tracks applied markup, in bytes 65-73; 25 + 9 + 9 + 32 again
  // makes the 75 bytes before the tail.
  std::vector<Field> purchase_quote_fields = {
      purchase_quote::reserved31, purchase_quote::quoteAppliedAmount,
      purchase_quote::quoteAppliedMarkup, purchase_quote::reserved74};
  purchase_quote_fields.insert(purchase_quote_fields.end(), purchase_tail.begin(),
                               purchase_tail.end());

  // In the order of ChargeOverlay.
  layout.overlays = {
      {"time", time_fields},
      {"timeQuote", time_quote_fields},
      {"expense", expense_fields},
      {"expenseQuote", expense_quote_fields},
      {"purchase", purchase_fields},
      {"purchaseQuote", purchase_quote_fields},
      {"retainer",
       {retainer::reserved31, retainer::description, retainer::amount, retainer::startYear,
        retainer::startMonth, retainer::endYear, retainer::endMonth, retainer::retainerBilledFlag,
        retainer::reserved109}},
      {"advance",
       {advance::billedYear, advance::billedMonth, advance::billedDay, advance::description,
        advance::amount, advance::advanceBilledFlag, advance::appliedAmount, advance::reserved106}},
      {"history", {history::historyReference, history::historyAmount,     history::historyHours,
                   history::historyCost,      history::historyYear,       history::historyMonth,
                   history::historyDay,       history::previousAmount,    history::reserved80,
                   history::previousHours,    history::previousCost,      history::earlierYear,
                   history::earlierMonth,     history::earlierDay,        history::earlierAmount,
                   history::reserved118,      history::earlierHours,      history::earlierCost,
                   history::transferredHours, history::transferredAmount, history::reserved158}},
      {"estimate",
       {estimate::estimateReference, estimate::estimateAmount, estimate::estimateQuantity,
        estimate::reserved52}},
      {"unknownType", {typeFields}},
  };
  // The enum counts from 0, so the cast is the list index: type '2' with quote flag and origin
  // gives kExpenseQuote = 3, the fourth entry. An unrecognised type gives 10, the last entry, so a
  // charge always has an overlay and its bytes 31-163 stay visible as typeFields.
  layout.chooseOverlay = [](std::string_view record) {
    return static_cast<std::size_t>(ChargeOverlayOf(record));
  };
  return layout;
}

}  // namespace

// This is the layout the ChargeRecord alias is bound to; the two below describe identical bytes
// under other file names.
const RecordLayout& ChargeLayout() {
  static const RecordLayout layout = BuildChargeLayout("PBMASTER");
  return layout;
}

const RecordLayout& NextMonthChargeLayout() {
  // A separate object from ChargeLayout's, so the two differ by address even though their fields
  // agree.
  static const RecordLayout layout = BuildChargeLayout("PBEOMMAS");
  return layout;
}

const RecordLayout& VerifiedChargeLayout() {
  static const RecordLayout layout = BuildChargeLayout("PBNMAST.DAT");
  return layout;
}

}  // namespace pb
