// KTFLAGS's form "Change Billing Status": client, job and billing category,
// the From and To billing status, and in a box the profit-reporting
// categories that cancelled charges are reported under, one page of eight
// fields.
#pragma once

#include "forms/form_definition.h"

namespace pb {

namespace ktflags_field {
inline constexpr int kClient = 1;
inline constexpr int kJob = 2;
inline constexpr int kCategory = 3;
inline constexpr int kFromStatus = 4;
inline constexpr int kToStatus = 5;
inline constexpr int kExpenseProfit = 6;
inline constexpr int kPurchaseProfit = 7;
inline constexpr int kTimeProfit = 8;
}  // namespace ktflags_field

FormDefinition StatusChangeForm();

}  // namespace pb
