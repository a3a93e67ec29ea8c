// The range rows of the conversion: the last row that includes a category.
#include "utilities/ktclass1_ranges.h"

#include <gtest/gtest.h>

namespace pb {
namespace {

TEST(ConversionRanges, ACategoryBelongsToTheLastRowThatIncludesIt) {
  RangeTable t{};
  t[1] = {10, 10};
  t[2] = {100, 299};
  t[3] = {250, 299};
  t[4] = {300, 499};
  t[5] = {500, 799};
  t[6] = {900, 900};
  EXPECT_EQ(FindRangeRow(t, 10), RangeRow::kRetainer);
  EXPECT_EQ(FindRangeRow(t, 249), RangeRow::kEmployeeTime);
  EXPECT_EQ(FindRangeRow(t, 250), RangeRow::kFinishedService);
  EXPECT_EQ(FindRangeRow(t, 299), RangeRow::kFinishedService);
  EXPECT_EQ(FindRangeRow(t, 300), RangeRow::kMiscellaneousExpense);
  EXPECT_EQ(FindRangeRow(t, 799), RangeRow::kOutsidePurchase);
  EXPECT_EQ(FindRangeRow(t, 900), RangeRow::kAdvanceBilling);
  EXPECT_EQ(FindRangeRow(t, 950), RangeRow::kNone);
  EXPECT_EQ(FindRangeRow(t, 11), RangeRow::kNone);
}

TEST(ConversionRanges, TheOverlapRulesCompareThreeDigitTexts) {
  NewRangeTexts r{"020", "200", "399", "350", "399", "400", "599", "600", "899", "950"};
  EXPECT_EQ(CheckRangeOverlaps(r), "");
  // Both ends of a range count: an expense range starting at the time range's end.
  r.expenseLow = "399";
  EXPECT_EQ(CheckRangeOverlaps(r), kTimeOverlapMessage);
  r.expenseLow = "400";
  // A time range enclosing the whole expense range is caught by the expense rule.
  r.timeHigh = "650";
  r.finishedServiceHigh = "399";
  r.purchaseLow = "700";
  EXPECT_EQ(CheckRangeOverlaps(r), kExpenseOverlapMessage);
}

}  // namespace
}  // namespace pb
