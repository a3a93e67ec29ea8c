// The category ranges of the conversion and the rules KTCLASS1 checks them
// by.
//
// A RangeTable holds one (low, high) pair per RangeRow 1 to 6; the retainer
// and advance-billing rows hold their single category as both bounds. The
// range row of a category is the LAST row whose bounds include it, so a
// category in the finished-service part of the time range is a finished
// service (row 3), and 0 (None) when no row includes it.
//
// CheckRangeOverlaps tests the new ranges as the form holds them (three-digit
// texts, compared as texts) by six rules in order and answers the message of
// the first that fails; each rule tests the low bound of a range first and
// the high bound only when the low one passed.
#pragma once

#include <array>
#include <string>

#include "data/records/conversion_records.h"

namespace pb {

struct CategoryRange {
  int low = 0;
  int high = 0;
};

using RangeTable = std::array<CategoryRange, 7>;  // rows 1 to 6; row 0 unused

RangeRow FindRangeRow(const RangeTable& table, int category);

// The new ranges, each a three-character field value.
struct NewRangeTexts {
  std::string retainer;
  std::string timeLow, timeHigh;
  std::string finishedServiceLow, finishedServiceHigh;
  std::string expenseLow, expenseHigh;
  std::string purchaseLow, purchaseHigh;
  std::string advanceBilling;
};

inline const std::string kRetainerOverlapMessage =
    "Retainer overlaps with Time, Misc. Expense or Outside Purchase.  Press <Esc>.";
inline const std::string kTimeOverlapMessage =
    "Time cat. overlap with Expense or Outside Purchase categories.  Press <Esc>.";
inline const std::string kFinishedServiceMessage =
    "Finished service categories must be within the range for Time.  Press <Esc>.";
inline const std::string kExpenseOverlapMessage =
    "Misc Exp. categories overlap with Time or Outside Purchase.  Press <Esc>.";
inline const std::string kPurchaseOverlapMessage =
    "Outside Purchase categories overlap with Time or Misc Expense.  Press <Esc>.";
inline const std::string kAdvanceOverlapMessage =
    "Advance Billing categ. overlaps with 1 or more other categories.  Press <Esc>.";

// The message of the first rule the new ranges break; empty when none.
std::string CheckRangeOverlaps(const NewRangeTexts& ranges);

// The new ranges as numbers, rows 1 to 6.
RangeTable NewRangeTable(const NewRangeTexts& ranges);

}  // namespace pb
