// ChargeRecord: the 185-byte record of the charge master PBMASTER.
//
// A common header (1-30), one overlay per ChargeType over 31-163 (for types 1
// to 3 a second, quote overlay when quoteFlag is "Q" and chargeOrigin "2"),
// and the month-end part (164-185). The overlay is chosen from the header by
// ChargeOverlayOf; the bytes of the other overlays are the same bytes seen
// differently. The same layout serves the next month's master PBEOMMAS, the
// verification's work file PBNMAST.DAT and the charge images that the entry
// log, the time adjustments and the quote work file embed.
#pragma once

#include <optional>
#include <string_view>

#include "data/record.h"
#include "data/record_field.h"
#include "data/record_layout.h"

namespace pb {

inline constexpr int kChargeRecordLength = 185;

// `recordType`: the digit of the charge's kind.
enum class ChargeType : int {
  kTime = 1,
  kMiscellaneousExpense = 2,
  kOutsidePurchase = 3,
  kRetainer = 4,
  kAdvanceBilling = 5,
  kHistory = 6,
  kEstimate = 7,
};

// The type of a `recordType` text (its numeric value), or nullopt outside 1-7
// (where a program needs the type it then raises error 244).
std::optional<ChargeType> ChargeTypeFromText(std::string_view recordType);
char ChargeTypeDigit(ChargeType type);
// "TIME", "MISC EXP", "PRODUCTION", "RETAINER", "ADVANCE", "HISTORY", "ESTIMATE".
std::string_view ChargeTypeName(ChargeType type);

// `billingStatus` letters. Lower-case forms also occur (month end treats "b",
// "h", "c" like "B", "H", "C"; a quote record with "d" is a billed quote).
namespace billing_status {
inline constexpr char kBillable = 'B';
inline constexpr char kHeld = 'H';
inline constexpr char kNonBilling = 'N';
inline constexpr char kSpeculatory = 'S';
inline constexpr char kCancelled = 'C';
inline constexpr char kOpenPurchaseOrder = 'O';
inline constexpr char kApplyToQuote = 'A';
inline constexpr char kDeleted = 'D';
}  // namespace billing_status

inline constexpr char kQuoteFlag = 'Q';      // `quoteFlag` of quotes and quoted charges
inline constexpr char kQuoteOrigin = '2';    // `chargeOrigin` of a quote record
inline constexpr char kSummaryOrigin = '5';  // `chargeOrigin` of a history or estimate summary
inline constexpr std::string_view kEstimateSerial = "00000";  // estimate row from JEBILEST

namespace charge {
// Common header.
PB_FIELD(clientCode, 1, 4);
PB_FIELD(jobNumber, 5, 4);
PB_FIELD(billingCategory, 9, 3);
PB_FIELD(recordType, 12, 1);
PB_FIELD(serialNumber, 13, 5);
PB_FIELD(quoteFlag, 18, 1);
PB_FIELD(changedYear, 19, 2);
PB_FIELD(changedMonth, 21, 2);
PB_FIELD(changedDay, 23, 2);
PB_FIELD(changedHour, 25, 2);
PB_FIELD(changedMinute, 27, 2);
PB_FIELD(billingStatus, 29, 1);
PB_FIELD(chargeOrigin, 30, 1);
// Month-end part.
PB_FIELD(accrualFlag, 164, 1);
PB_FIELD(reserved165, 165, 5);
PB_FIELD(accrualYear, 170, 2);
PB_FIELD(accrualMonth, 172, 2);
PB_FIELD(deletedStatus, 174, 1);
PB_FIELD(postingState, 175, 1);
PB_FIELD(reserved176, 176, 1);
PB_FIELD(reserved177, 177, 9);
// The bytes of the overlays, for a record of no known type.
PB_FIELD(typeFields, 31, 133);

namespace time {
PB_FIELD(workYear, 31, 2);
PB_FIELD(workMonth, 33, 2);
PB_FIELD(workDay, 35, 2);
PB_FIELD(employeeCode, 37, 3);
PB_FIELD(description, 40, 50);
PB_FIELD(hours, 90, 6);
PB_FIELD(profitCategory, 96, 3);
PB_FIELD(timeHistoryFlag, 99, 1);
PB_FIELD(costAmount, 100, 9);
PB_FIELD(billingAmount, 109, 8);
PB_FIELD(cancelCode, 117, 2);
PB_FIELD(rateCode, 119, 1);
PB_FIELD(reserved120, 120, 7);
PB_FIELD(fromClientCode, 127, 4);
PB_FIELD(fromJobNumber, 131, 4);
PB_FIELD(fromBillingCategory, 135, 3);
PB_FIELD(reserved138, 138, 26);
}  // namespace time

namespace time_quote {
PB_FIELD(reserved31, 31, 9);
PB_FIELD(quoteAppliedHours, 40, 6);
PB_FIELD(quoteAppliedAmount, 46, 8);
PB_FIELD(reserved54, 54, 36);
// 90-163 as in the Time overlay: `hours` and `billingAmount` hold the quote.
inline constexpr Field hours = time::hours;
inline constexpr Field profitCategory = time::profitCategory;
inline constexpr Field timeHistoryFlag = time::timeHistoryFlag;
inline constexpr Field costAmount = time::costAmount;
inline constexpr Field billingAmount = time::billingAmount;
inline constexpr Field cancelCode = time::cancelCode;
inline constexpr Field rateCode = time::rateCode;
inline constexpr Field reserved120 = time::reserved120;
inline constexpr Field fromClientCode = time::fromClientCode;
inline constexpr Field fromJobNumber = time::fromJobNumber;
inline constexpr Field fromBillingCategory = time::fromBillingCategory;
inline constexpr Field reserved138 = time::reserved138;
}  // namespace time_quote

namespace expense {
PB_FIELD(expenseYear, 31, 2);
PB_FIELD(expenseMonth, 33, 2);
PB_FIELD(expenseDay, 35, 2);
PB_FIELD(expenseReference, 37, 5);
PB_FIELD(reserved42, 42, 14);
PB_FIELD(description, 56, 50);
PB_FIELD(amount, 106, 9);
PB_FIELD(profitCategory, 115, 3);
PB_FIELD(periodYear, 118, 2);
PB_FIELD(periodMonth, 120, 2);
PB_FIELD(reserved122, 122, 7);
PB_FIELD(cancelCode, 129, 2);
PB_FIELD(expenseCode, 131, 3);
PB_FIELD(reserved134, 134, 30);
}  // namespace expense

namespace expense_quote {
PB_FIELD(reserved31, 31, 25);
PB_FIELD(quoteAppliedAmount, 56, 9);
PB_FIELD(reserved65, 65, 41);
// 106-163 as in the MiscellaneousExpense overlay: `amount` holds the quote.
inline constexpr Field amount = expense::amount;
inline constexpr Field profitCategory = expense::profitCategory;
inline constexpr Field periodYear = expense::periodYear;
inline constexpr Field periodMonth = expense::periodMonth;
inline constexpr Field reserved122 = expense::reserved122;
inline constexpr Field cancelCode = expense::cancelCode;
inline constexpr Field expenseCode = expense::expenseCode;
inline constexpr Field reserved134 = expense::reserved134;
}  // namespace expense_quote

namespace purchase {
PB_FIELD(purchaseYear, 31, 2);
PB_FIELD(purchaseMonth, 33, 2);
PB_FIELD(purchaseDay, 35, 2);
PB_FIELD(purchaseReference, 37, 5);
PB_FIELD(vendorCode, 42, 4);
PB_FIELD(vendorInvoiceNumber, 46, 10);
PB_FIELD(description, 56, 50);
PB_FIELD(amount, 106, 9);
PB_FIELD(profitCategory, 115, 3);
PB_FIELD(periodYear, 118, 2);
PB_FIELD(periodMonth, 120, 2);
PB_FIELD(reserved122, 122, 7);
PB_FIELD(cancelCode, 129, 2);
PB_FIELD(discountPercent, 131, 5);
PB_FIELD(markupAmount, 136, 9);
PB_FIELD(secondProfitCategory, 145, 3);
PB_FIELD(reserved148, 148, 7);
PB_FIELD(discountYear, 155, 2);
PB_FIELD(discountMonth, 157, 2);
PB_FIELD(discountDay, 159, 2);
PB_FIELD(reserved161, 161, 3);
}  // namespace purchase

namespace purchase_quote {
PB_FIELD(reserved31, 31, 25);
PB_FIELD(quoteAppliedAmount, 56, 9);
PB_FIELD(quoteAppliedMarkup, 65, 9);
PB_FIELD(reserved74, 74, 32);
// 106-163 as in the OutsidePurchase overlay: `amount` and `markupAmount` hold the quote.
inline constexpr Field amount = purchase::amount;
inline constexpr Field profitCategory = purchase::profitCategory;
inline constexpr Field periodYear = purchase::periodYear;
inline constexpr Field periodMonth = purchase::periodMonth;
inline constexpr Field reserved122 = purchase::reserved122;
inline constexpr Field cancelCode = purchase::cancelCode;
inline constexpr Field discountPercent = purchase::discountPercent;
inline constexpr Field markupAmount = purchase::markupAmount;
inline constexpr Field secondProfitCategory = purchase::secondProfitCategory;
inline constexpr Field reserved148 = purchase::reserved148;
inline constexpr Field discountYear = purchase::discountYear;
inline constexpr Field discountMonth = purchase::discountMonth;
inline constexpr Field discountDay = purchase::discountDay;
inline constexpr Field reserved161 = purchase::reserved161;
}  // namespace purchase_quote

namespace retainer {
PB_FIELD(reserved31, 31, 6);
PB_FIELD(description, 37, 50);
PB_FIELD(amount, 87, 9);
PB_FIELD(startYear, 96, 4);
PB_FIELD(startMonth, 100, 2);
PB_FIELD(endYear, 102, 4);
PB_FIELD(endMonth, 106, 2);
PB_FIELD(retainerBilledFlag, 108, 1);
PB_FIELD(reserved109, 109, 55);
}  // namespace retainer

namespace advance {
PB_FIELD(billedYear, 31, 2);
PB_FIELD(billedMonth, 33, 2);
PB_FIELD(billedDay, 35, 2);
PB_FIELD(description, 37, 50);
PB_FIELD(amount, 87, 9);
PB_FIELD(advanceBilledFlag, 96, 1);
PB_FIELD(appliedAmount, 97, 9);
PB_FIELD(reserved106, 106, 58);
}  // namespace advance

namespace history {
PB_FIELD(historyReference, 31, 6);
PB_FIELD(historyAmount, 37, 10);
PB_FIELD(historyHours, 47, 8);
PB_FIELD(historyCost, 55, 9);
PB_FIELD(historyYear, 64, 2);
PB_FIELD(historyMonth, 66, 2);
PB_FIELD(historyDay, 68, 2);
PB_FIELD(previousAmount, 70, 10);
PB_FIELD(reserved80, 80, 5);
PB_FIELD(previousHours, 85, 8);
PB_FIELD(previousCost, 93, 9);
PB_FIELD(earlierYear, 102, 2);
PB_FIELD(earlierMonth, 104, 2);
PB_FIELD(earlierDay, 106, 2);
PB_FIELD(earlierAmount, 108, 10);
PB_FIELD(reserved118, 118, 5);
PB_FIELD(earlierHours, 123, 8);
PB_FIELD(earlierCost, 131, 9);
PB_FIELD(transferredHours, 140, 9);
PB_FIELD(transferredAmount, 149, 9);
PB_FIELD(reserved158, 158, 6);
}  // namespace history

namespace estimate {
PB_FIELD(estimateReference, 31, 6);
PB_FIELD(estimateAmount, 37, 9);
PB_FIELD(estimateQuantity, 46, 6);
PB_FIELD(reserved52, 52, 112);
}  // namespace estimate
}  // namespace charge

// The overlays of a charge record, in the order of ChargeLayout().overlays.
enum class ChargeOverlay : int {
  kTime,
  kTimeQuote,
  kExpense,
  kExpenseQuote,
  kPurchase,
  kPurchaseQuote,
  kRetainer,
  kAdvance,
  kHistory,
  kEstimate,
  kUnknownType,  // `recordType` outside 1-7: the overlay bytes as one field
};

// The overlay that applies to a charge record's bytes (byte 1 = `clientCode`):
// by `recordType`, and for types 1 to 3 with `quoteFlag` "Q" and
// `chargeOrigin` "2" the type's quote overlay.
ChargeOverlay ChargeOverlayOf(std::string_view chargeBytes);
inline ChargeOverlay ChargeOverlayOf(const Record& charge) {
  return ChargeOverlayOf(charge.bytes());
}

// True for a quote record: `quoteFlag` "Q" and `chargeOrigin` "2".
bool IsQuoteRecord(std::string_view chargeBytes);

// PBMASTER; also the layout embedded in the entry log and the quote work file.
const RecordLayout& ChargeLayout();
// The same layout for the next month's master PBEOMMAS and KTVERIFY's PBNMAST.DAT.
const RecordLayout& NextMonthChargeLayout();
const RecordLayout& VerifiedChargeLayout();

using ChargeRecord = RecordOf<ChargeLayout>;

}  // namespace pb
