// What the billing worksheet adds up: the accumulators of the billing
// category being printed and the totals of the job, with the quote, markup,
// advance and tax values they carry from charge to charge.
//
// Every amount is a double; hours and quantities too. A category's values
// are zeroed at its break (ResetCategoryTotals), a job's at its end.
#pragma once

#include <array>

#include "review/job_taxes.h"

namespace pb {

struct WorksheetCategory {
  double billAmount = 0, billHours = 0;
  double previousAmount = 0, previousHours = 0;
  double pbEstimateAmount = 0, pbEstimateQuantity = 0;
  double estEstimateAmount = 0, estEstimateQuantity = 0;
  double openAmount = 0;
  bool openSeen = false;
  double heldAmount = 0, heldHours = 0;
  double specAmount = 0, specHours = 0;
  double nonBillingAmount = 0, nonBillingHours = 0;
  double cancelledAmount = 0, cancelledHours = 0;
  double advanceAmount = 0;
  double quotedAmount = 0, quotedHours = 0;
  double appliedAmount = 0, appliedHours = 0;
  double notAppliedAmount = 0, notAppliedHours = 0;
  double quotedCost = 0, appliedCost = 0, notAppliedCost = 0;
  bool timeCategory = false;        // the totals show hours
  bool categoryHasCharges = false;  // a record of the category was processed
};

using TaxTable = std::array<double, kTaxCodeCount>;

struct WorksheetJob {
  double billAmount = 0, billHours = 0;
  double previousAmount = 0, previousHours = 0;
  double toDateAmount = 0, toDateHours = 0;
  double heldAmount = 0, heldHours = 0;
  double cancelledAmount = 0, cancelledHours = 0;
  double nonBillingAmount = 0, nonBillingHours = 0;
  double specAmount = 0, specHours = 0;
  double openAmount = 0;
  bool openSeen = false;
  double advanceAmount = 0;
  double pbEstimateAmount = 0, pbEstimateQuantity = 0;
  double estEstimateAmount = 0, estEstimateQuantity = 0;
  double taxTotal = 0;
  bool bothEstimatesSeen = false;

  // Quotes and purchase orders.
  double appliedAmount = 0, appliedHours = 0;
  double notAppliedAmount = 0, notAppliedHours = 0;
  double balanceAmount = 0, balanceHours = 0;
  double quotedAmount = 0, quotedHours = 0;  // balance + applied, for the block
  double exceededAmount = 0;
  double quotedCost = 0, appliedCost = 0, notAppliedCost = 0;
  // Markup of outside purchases billed apart from them.
  double markupBilled = 0, markupPrevious = 0, markupPbEstimate = 0, markupEstEstimate = 0;
  // Advance billing.
  bool advanceSeen = false;
  double advanceTotal = 0, advanceApplied = 0;
  bool advanceAlreadyBilled = false;
  bool advanceWarning = false;
  double keptBillAmount = 0;  // the job's Bill for the advance block

  // Taxes by code 1-18 (index code - 1): the taxable bases and the
  // estimated taxes in `taxes` (taxBase, estimatedTaxPB, estimatedTaxEST),
  // the taxes billed before (history of the tax categories) beside them.
  JobTaxes taxes;
  TaxTable previousTax{};
};

}  // namespace pb
