// The posting of accruals: the accrual table of the current batch (one client
// and job) and its merge into the journal-line work file PBGLJRLN and, when
// the general-ledger interface is installed, the ledger-interface work file
// PB2GLNEW.
//
// A merged entry goes to the journal line of the current period as accrued
// and, at end of month, to the line of the following period as to be
// reversed. Journal lines keep signed totals; the interface keeps two
// never-negative columns: an accrual of the current period puts a positive
// amount into secondAmount and the magnitude of a negative one into
// firstAmount, a reversal does the opposite. Every amount is decimal text and
// every sum is CalculateDecimalString's.
#pragma once

#include <string>
#include <string_view>

#include "monthend/month_end_run.h"

namespace pb {

enum class PostingDirection { kAccrual, kReversal };

// Adds to the account's entry; merges at once when the table is full.
void AddAccrual(MonthEndRun& run, std::string_view account, std::string_view amount);
// The amount to the first account and its negative to the second.
void AddAccrualPair(MonthEndRun& run, std::string_view first, std::string_view second,
                    std::string_view amount);
// Posts every entry of the table (row 19 says whose) and empties it.
void MergeAccruals(MonthEndRun& run);

void PostAccrual(MonthEndRun& run, const std::string& account, const std::string& amount);
void PostJournalLine(MonthEndRun& run, const std::string& account, const std::string& year,
                     const std::string& month, const std::string& amount,
                     PostingDirection direction, int signFlag);
// signFlag 1: secondAmount, 0: firstAmount (flipped for a negative amount).
void PostLedgerInterfaceLine(MonthEndRun& run, const std::string& account, const std::string& year,
                             const std::string& month, std::string amount, int signFlag);

// "        0.00": the amount of a journal or interface field that holds nothing.
inline constexpr std::string_view kZeroAmountText = "        0.00";

// A text right-aligned in `width` characters; a longer one keeps its end.
std::string RightAligned(std::string_view text, size_t width);

}  // namespace pb
