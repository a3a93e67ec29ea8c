// Layout tables of the billing category and control records.
#include "data/records/category_control_records.h"

namespace pb {

// Builds the layout tables of the category and control records, each once on the first call, and
// hands out references to those objects, which live until the program ends. Each field list runs
// in position order and covers its length without gaps or overlaps, reserved stretches included,
// so a text dump loses no filled bytes. A changed width therefore has to be balanced in the
// neighbouring fields.
const RecordLayout& BillingCategoryLayout() {
  using namespace billing_category;
  static const RecordLayout layout =
      PlainLayout("BillingCategoryRecord", "BILLCAT", kBillingCategoryRecordLength,
                  {categoryCode, description, reserved29, defaultProfitCategory, reserved35,
                   ledgerAccount, reserved45, accrualPercent, accrualOffsetAccount, taxFlags,
                   reserved75, reserved86, markupProfitCategory, markupLedgerAccount,
                   markupAccrualPercent, markupOffsetAccount, reserved112, markupTaxFlags});
  return layout;
}

const RecordLayout& InvoiceCategoryLayout() {
  using namespace invoice_category;
  // The fields cover 101 bytes while the last argument gives the full 136, so the final 35 bytes
  // belong to no field here; DumpRecord shows such bytes as the tail.
  static const RecordLayout layout =
      PlainLayout("InvoiceCategoryView", "BILLCAT", kInvoiceCategoryViewLength,
                  {categoryCode, description, reserved29, reserved32, reserved35, reserved38,
                   reserved45, reserved86, reserved92, reserved95},
                  kBillingCategoryRecordLength);
  return layout;
}

namespace {

// Shared by both control layouts, so a field added here reaches the two files alike.
std::vector<Field> ControlFields() {
  using namespace control;
  return {reserved1,
          retainerCategory,
          timeCategoryLow,
          timeCategoryHigh,
          finishedServiceCategoryLow,
          finishedServiceCategoryHigh,
          expenseCategoryLow,
          expenseCategoryHigh,
          purchaseCategoryLow,
          purchaseCategoryHigh,
          reserved29,
          advanceBillingCategory,
          hoursTotalCaption,
          remarkText,
          discountText,
          invoiceTitle,
          currentMonth,
          currentYear,
          reserved228,
          cancelledExpenseAccount,
          pendingInvoiceRun,
          markupCaption,
          reserved365,
          retentionMonths,
          copyName1,
          copyName2,
          copyName3,
          copyName4,
          copyName5,
          cancelledPurchaseAccount,
          reserved475,
          defaultProfitCategory1,
          defaultProfitCategory2,
          reserved488,
          invoiceRunYear,
          invoiceRunMonth,
          invoiceRunDay};
}

}  // namespace

const RecordLayout& ControlLayout() {
  static const RecordLayout layout =
      PlainLayout("ControlRecord", "PBCONTRL", kControlRecordLength, ControlFields());
  return layout;
}

const RecordLayout& NewControlLayout() {
  // Differs from ControlLayout only in the file name; errors that quote recordName read the same
  // for both.
  static const RecordLayout layout =
      PlainLayout("ControlRecord", "PBCTLNEW", kControlRecordLength, ControlFields());
  return layout;
}

}  // namespace pb
