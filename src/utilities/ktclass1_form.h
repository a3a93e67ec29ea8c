// The screen form of KTCLASS1, the first step of the billing-category
// conversion: the old and new category ranges (fields 1 to 20, old and new
// side by side per range) over a line, and under it the billing category
// being mapped (field 21), its new number (22) and, for the operator's
// information, its description, ledger number and profit category (23-25).
//
// Every field's value lives at a fixed place of the work record
// (conversion_work in data/records/conversion_records.h).
#pragma once

#include "forms/form_definition.h"

namespace pb {

inline const std::string kConversionTitle = "Convert Billing Categories";

// Field numbers of the form.
namespace ktclass1_field {
inline constexpr int kOldRetainer = 1;
inline constexpr int kNewRetainer = 2;
inline constexpr int kOldTimeLow = 3;
inline constexpr int kOldTimeHigh = 4;
inline constexpr int kNewTimeLow = 5;
inline constexpr int kNewTimeHigh = 6;
inline constexpr int kOldFinishedServiceLow = 7;
inline constexpr int kOldFinishedServiceHigh = 8;
inline constexpr int kNewFinishedServiceLow = 9;
inline constexpr int kNewFinishedServiceHigh = 10;
inline constexpr int kOldExpenseLow = 11;
inline constexpr int kOldExpenseHigh = 12;
inline constexpr int kNewExpenseLow = 13;
inline constexpr int kNewExpenseHigh = 14;
inline constexpr int kOldPurchaseLow = 15;
inline constexpr int kOldPurchaseHigh = 16;
inline constexpr int kNewPurchaseLow = 17;
inline constexpr int kNewPurchaseHigh = 18;
inline constexpr int kOldAdvanceBilling = 19;
inline constexpr int kNewAdvanceBilling = 20;
inline constexpr int kOldCategory = 21;
inline constexpr int kNewCategory = 22;
inline constexpr int kDescription = 23;
inline constexpr int kLedgerNumber = 24;
inline constexpr int kProfitCategory = 25;

inline constexpr int kRangeFieldCount = 20;  // the fields of the ranges phase
inline constexpr int kAllFieldCount = 25;
}  // namespace ktclass1_field

FormDefinition Ktclass1Form();

}  // namespace pb
