// Records of the billing-category conversion: CategoryMapRecord (CAT2FROM.TMP,
// 20 bytes, a plain record file), RateRecord (PBRATES, 50 bytes), KTCLASS1's
// work record ("TMP." + operator code, 128 bytes: the form's 25 field values)
// and the CategoryIndexTable BILLCAT.TAB (2-byte records, a 16-bit binary
// record number each).
#pragma once

#include "data/record.h"
#include "data/record_field.h"
#include "data/record_layout.h"

namespace pb {

// `RangeRow`: the rows of the range tables and the `rangeType` digit.
enum class RangeRow : int {
  kNone = 0,
  kRetainer = 1,
  kEmployeeTime = 2,
  kFinishedService = 3,
  kMiscellaneousExpense = 4,
  kOutsidePurchase = 5,
  kAdvanceBilling = 6,
};

namespace category_map {
PB_FIELD(oldCategory, 1, 3);
PB_FIELD(newCategory, 4, 3);
PB_FIELD(reserved7, 7, 3);
PB_FIELD(reserved10, 10, 3);
PB_FIELD(rangeType, 13, 1);
PB_FIELD(filler, 14, 7);
}  // namespace category_map

namespace rate {
PB_FIELD(reserved1, 1, 1);
PB_FIELD(reserved2, 2, 4);
PB_FIELD(reserved6, 6, 4);
PB_FIELD(reserved10, 10, 3);
PB_FIELD(billingCategory, 13, 3);
PB_FIELD(reserved16, 16, 6);
PB_FIELD(reserved22, 22, 6);
PB_FIELD(reserved28, 28, 6);
PB_FIELD(reserved34, 34, 6);
PB_FIELD(reserved40, 40, 1);
PB_FIELD(reserved41, 41, 2);
PB_FIELD(reserved43, 43, 2);
PB_FIELD(reserved45, 45, 2);
PB_FIELD(reserved47, 47, 2);
PB_FIELD(reserved49, 49, 2);
}  // namespace rate

// KTCLASS1's work record: form fields 1 to 22 (three characters each), the
// description (23), the ledger number (24) and the profit category (25).
namespace conversion_work {
PB_FIELD(oldRetainer, 1, 3);
PB_FIELD(newRetainer, 4, 3);
PB_FIELD(oldTimeLow, 7, 3);
PB_FIELD(oldTimeHigh, 10, 3);
PB_FIELD(newTimeLow, 13, 3);
PB_FIELD(newTimeHigh, 16, 3);
PB_FIELD(oldFinishedServiceLow, 19, 3);
PB_FIELD(oldFinishedServiceHigh, 22, 3);
PB_FIELD(newFinishedServiceLow, 25, 3);
PB_FIELD(newFinishedServiceHigh, 28, 3);
PB_FIELD(oldExpenseLow, 31, 3);
PB_FIELD(oldExpenseHigh, 34, 3);
PB_FIELD(newExpenseLow, 37, 3);
PB_FIELD(newExpenseHigh, 40, 3);
PB_FIELD(oldPurchaseLow, 43, 3);
PB_FIELD(oldPurchaseHigh, 46, 3);
PB_FIELD(newPurchaseLow, 49, 3);
PB_FIELD(newPurchaseHigh, 52, 3);
PB_FIELD(oldAdvanceBilling, 55, 3);
PB_FIELD(newAdvanceBilling, 58, 3);
PB_FIELD(oldCategory, 61, 3);
PB_FIELD(newCategory, 64, 3);
PB_FIELD(description, 67, 25);
PB_FIELD(ledgerNumber, 92, 7);
PB_FIELD(defaultProfitCategory, 99, 3);
PB_FIELD(reserved102, 102, 27);
PB_FIELD(rangePart, 1, 60);  // fields 1 to 20

inline constexpr int kFieldCount = 25;
// The place of form field n (1 to 25).
constexpr Field FormField(int n) {
  const Field fields[] = {oldRetainer,
                          newRetainer,
                          oldTimeLow,
                          oldTimeHigh,
                          newTimeLow,
                          newTimeHigh,
                          oldFinishedServiceLow,
                          oldFinishedServiceHigh,
                          newFinishedServiceLow,
                          newFinishedServiceHigh,
                          oldExpenseLow,
                          oldExpenseHigh,
                          newExpenseLow,
                          newExpenseHigh,
                          oldPurchaseLow,
                          oldPurchaseHigh,
                          newPurchaseLow,
                          newPurchaseHigh,
                          oldAdvanceBilling,
                          newAdvanceBilling,
                          oldCategory,
                          newCategory,
                          description,
                          ledgerNumber,
                          defaultProfitCategory};
  return fields[n - 1];
}
}  // namespace conversion_work

namespace category_index {
PB_BINARY_INT16_FIELD(billcatRecordNumber, 1);
inline constexpr int kMinimumRecords = 999;
}  // namespace category_index

inline constexpr int kCategoryMapRecordLength = 20;
inline constexpr int kRateRecordLength = 50;
inline constexpr int kConversionWorkRecordLength = 128;
inline constexpr int kCategoryIndexRecordLength = 2;

const RecordLayout& CategoryMapLayout();     // CAT2FROM.TMP
const RecordLayout& RateLayout();            // PBRATES
const RecordLayout& ConversionWorkLayout();  // "TMP.?"
const RecordLayout& CategoryIndexLayout();   // BILLCAT.TAB

using CategoryMapRecord = RecordOf<CategoryMapLayout>;
using RateRecord = RecordOf<RateLayout>;
using ConversionWorkRecord = RecordOf<ConversionWorkLayout>;
using CategoryIndexRecord = RecordOf<CategoryIndexLayout>;

}  // namespace pb
