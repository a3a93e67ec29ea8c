// Category kinds by the control record's ranges.
#include "maintenance/category_ranges.h"

#include "data/records/category_control_records.h"
#include "frame/money_text.h"

namespace pb {

CategoryRanges CategoryRangesOf(const Record& control) {
  return {control.Get(control::timeCategoryLow),     control.Get(control::timeCategoryHigh),
          control.Get(control::expenseCategoryLow),  control.Get(control::expenseCategoryHigh),
          control.Get(control::purchaseCategoryLow), control.Get(control::purchaseCategoryHigh),
          control.Get(control::retainerCategory),    control.Get(control::advanceBillingCategory)};
}

std::optional<std::string> DetermineRangeType(const CategoryRanges& r, std::string_view category) {
  if (IsBlank(category)) return std::string();
  const std::string c(category);
  auto within = [&c](const std::string& low, const std::string& high) {
    return low <= c && c <= high;
  };
  if (within(r.timeLow, r.timeHigh)) return std::string(1, category_range::kTime);
  if (within(r.expenseLow, r.expenseHigh)) {
    return std::string(1, category_range::kMiscellaneousExpense);
  }
  if (within(r.purchaseLow, r.purchaseHigh)) {
    return std::string(1, category_range::kOutsidePurchase);
  }
  if (c == r.retainer) return std::string(1, category_range::kRetainer);
  if (c == r.advanceBilling) return std::string(1, category_range::kAdvanceBilling);
  return std::nullopt;
}

}  // namespace pb
