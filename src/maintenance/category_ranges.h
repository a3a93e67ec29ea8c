// The kinds of billing category that the charge-maintenance programs tell
// apart, by the category ranges of the control record PBCONTRL.
//
// Each range end is a 3-character category code; a category is compared with
// them as text, both ends included, and the first rule that holds decides:
// time, miscellaneous expense, outside purchase, then the single retainer
// and advance-billing categories.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/record.h"

namespace pb {

// `CategoryRangeType` letters.
namespace category_range {
inline constexpr char kTime = 'T';
inline constexpr char kMiscellaneousExpense = 'M';
inline constexpr char kOutsidePurchase = 'O';
inline constexpr char kRetainer = 'R';
inline constexpr char kAdvanceBilling = 'A';
}  // namespace category_range

struct CategoryRanges {
  std::string timeLow, timeHigh;
  std::string expenseLow, expenseHigh;
  std::string purchaseLow, purchaseHigh;
  std::string retainer;
  std::string advanceBilling;
};

// The eight range values of a control record.
CategoryRanges CategoryRangesOf(const Record& control);

// The kind of `category`: "" for a blank category, else the letter of the
// first rule that holds; nullopt when none holds.
std::optional<std::string> DetermineRangeType(const CategoryRanges& ranges,
                                              std::string_view category);

}  // namespace pb
