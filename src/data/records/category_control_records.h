// BillingCategoryRecord (BILLCAT, 136 bytes), KTBILLS's shorter view of it
// (InvoiceCategoryView, the first 101 bytes), and ControlRecord (PBCONTRL,
// 496 bytes; the category conversion builds one in PBCTLNEW).
#pragma once

#include <string_view>

#include "data/record.h"
#include "data/record_field.h"
#include "data/record_layout.h"

namespace pb {

inline constexpr std::string_view kCategoryNotFoundText = "** Not a billing category";

namespace billing_category {
PB_FIELD(categoryCode, 1, 3);
PB_FIELD(description, 4, 25);
PB_FIELD(reserved29, 29, 3);
PB_FIELD(defaultProfitCategory, 32, 3);
PB_FIELD(reserved35, 35, 3);
PB_FIELD(ledgerAccount, 38, 7);
PB_FIELD(reserved45, 45, 2);
PB_FIELD(accrualPercent, 47, 3);
PB_FIELD(accrualOffsetAccount, 50, 7);
PB_FIELD(taxFlags, 57, 18);
PB_FIELD(reserved75, 75, 11);
PB_FIELD(reserved86, 86, 6);
PB_FIELD(markupProfitCategory, 92, 3);
PB_FIELD(markupLedgerAccount, 95, 7);
PB_FIELD(markupAccrualPercent, 102, 3);
PB_FIELD(markupOffsetAccount, 105, 7);
PB_FIELD(reserved112, 112, 7);
PB_FIELD(markupTaxFlags, 119, 18);
}  // namespace billing_category

// KTBILLS reads only the code and the description; the other fields are the
// same bytes as in the full record.
namespace invoice_category {
PB_FIELD(categoryCode, 1, 3);
PB_FIELD(description, 4, 25);
PB_FIELD(reserved29, 29, 3);
PB_FIELD(reserved32, 32, 3);
PB_FIELD(reserved35, 35, 3);
PB_FIELD(reserved38, 38, 7);
PB_FIELD(reserved45, 45, 41);
PB_FIELD(reserved86, 86, 6);
PB_FIELD(reserved92, 92, 3);
PB_FIELD(reserved95, 95, 7);
}  // namespace invoice_category

namespace control {
PB_FIELD(reserved1, 1, 1);
PB_FIELD(retainerCategory, 2, 3);
PB_FIELD(timeCategoryLow, 5, 3);
PB_FIELD(timeCategoryHigh, 8, 3);
PB_FIELD(finishedServiceCategoryLow, 11, 3);
PB_FIELD(finishedServiceCategoryHigh, 14, 3);
PB_FIELD(expenseCategoryLow, 17, 3);
PB_FIELD(expenseCategoryHigh, 20, 3);
PB_FIELD(purchaseCategoryLow, 23, 3);
PB_FIELD(purchaseCategoryHigh, 26, 3);
PB_FIELD(reserved29, 29, 3);
PB_FIELD(advanceBillingCategory, 32, 3);
PB_FIELD(hoursTotalCaption, 35, 45);
PB_FIELD(remarkText, 80, 50);
PB_FIELD(discountText, 130, 67);
PB_FIELD(invoiceTitle, 197, 25);
PB_FIELD(currentMonth, 222, 2);
PB_FIELD(currentYear, 224, 4);
PB_FIELD(reserved228, 228, 35);
PB_FIELD(cancelledExpenseAccount, 263, 7);
PB_FIELD(pendingInvoiceRun, 270, 50);
PB_FIELD(markupCaption, 320, 45);
PB_FIELD(reserved365, 365, 1);
PB_FIELD(retentionMonths, 366, 2);
PB_FIELD(copyName1, 368, 20);
PB_FIELD(copyName2, 388, 20);
PB_FIELD(copyName3, 408, 20);
PB_FIELD(copyName4, 428, 20);
PB_FIELD(copyName5, 448, 20);
PB_FIELD(cancelledPurchaseAccount, 468, 7);
PB_FIELD(reserved475, 475, 7);
PB_FIELD(defaultProfitCategory1, 482, 3);
PB_FIELD(defaultProfitCategory2, 485, 3);
PB_FIELD(reserved488, 488, 3);
PB_FIELD(invoiceRunYear, 491, 2);
PB_FIELD(invoiceRunMonth, 493, 2);
PB_FIELD(invoiceRunDay, 495, 2);

// `copyName` n (1 to 5): the name of copy n of an invoice run.
constexpr Field CopyName(int n) {
  const Field names[] = {copyName1, copyName2, copyName3, copyName4, copyName5};
  return names[n - 1];
}
}  // namespace control

inline constexpr int kBillingCategoryRecordLength = 136;
inline constexpr int kInvoiceCategoryViewLength = 101;
inline constexpr int kControlRecordLength = 496;

const RecordLayout& BillingCategoryLayout();
const RecordLayout& InvoiceCategoryLayout();  // BILLCAT as KTBILLS reads it
const RecordLayout& ControlLayout();          // PBCONTRL
const RecordLayout& NewControlLayout();       // PBCTLNEW

using BillingCategoryRecord = RecordOf<BillingCategoryLayout>;
using InvoiceCategoryView = RecordOf<InvoiceCategoryLayout>;
using ControlRecord = RecordOf<ControlLayout>;

}  // namespace pb
