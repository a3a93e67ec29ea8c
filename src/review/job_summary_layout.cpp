// The lines of the job summary's blocks.
#include "review/job_summary_layout.h"

#include <cmath>

#include "frame/print_mask.h"

namespace pb {

namespace {

using S = SummarySection;
using R = SummaryRow;

// Builds the rows of one block: the block's name on its first row.
class Block {
 public:
  // Turns a job's totals into the printed lines of one block at a time. A section function picks
  // the rows and hands their figures to a Block, which chooses the mask by the cost variant and
  // collects the lines in call order. The first row method called prints the block's name, so the
  // order of calls is the order on paper. The finished lines leave through Take, after which the
  // Block is spent.
  Block(std::string name, bool costColumns) : name_(std::move(name)), cost_(costColumns) {}

  void Amount(const char* status, double a) {
    Add(FormatPrintMask(kAmountMask, {Desc(), status, a}));
  }
  void AmountCost(const char* status, double a, double c) {
    // The name is taken once, before the mask is chosen, because Desc changes name_ each time it
    // is called.
    const std::string d = Desc();
    Add(cost_ ? FormatPrintMask(kAmountCostMask, {d, status, a, c})
              : FormatPrintMask(kAmountMask, {d, status, a}));
  }
  void AmountTail(const char* status, double a, double c) {
    // The row is formatted without cost in both variants, and Tail alone decides whether a cost
    // follows. A cost of 0 thus leaves the column empty, where AmountCost would print the zero.
    Add(FormatPrintMask(kAmountMask, {Desc(), status, a}) + Tail(c));
  }
  void HoursAmountCost(const char* status, const Cell& x) {
    const std::string d = Desc();
    Add(cost_ ? FormatPrintMask(kHoursAmountCostMask, {d, status, x.h, x.a, x.c})
              : FormatPrintMask(kHoursAmountMask, {d, status, x.h, x.a}));
  }
  void HoursAmountTail(const char* status, const Cell& x) {
    Add(FormatPrintMask(kHoursAmountMask, {Desc(), status, x.h, x.a}) + Tail(x.c));
  }
  // An estimate row: hours alone, amount alone, both, or nothing.
  void Estimate(const char* status, const Cell& x) {
    // Returning before Desc is called matters: a skipped row must not use up the block's name.
    if (x.a == 0 && x.h == 0) return;
    const std::string d = Desc();
    // With the amount at 0, the hours can't be 0 as well at this point, so there are three layouts
    // left: hours alone, amount alone, or both.
    if (x.a == 0) {
      Add(FormatPrintMask(kHoursOnlyMask, {d, status, x.h}));
    } else if (x.h == 0) {
      Add(FormatPrintMask(kAmountMask, {d, status, x.a}));
    } else {
      Add(FormatPrintMask(kHoursAmountMask, {d, status, x.h, x.a}));
    }
  }
  // The line starts below the hours column, after 39 characters of description and status, and
  // ends with the last column: 39 + 25 = 64 characters, or 39 + 41 = 80 with cost.
  void Underline() { Add(cost_ ? kCostUnderline : kAmountUnderline); }
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  // Moves the lines out, so it should be the last call on a Block.
  BlockLines Take() { return std::move(lines_); }

 private:
  std::string Desc() {
    // Hands out the name the first time and a single blank from then on. Call it exactly once for
    // each row that is really printed.
    std::string d = name_;
    name_ = " ";
    return d;
  }
  std::string Tail(double c) const {
    // Appended to a 64-character row, the 16-character tail ends in column 80, level with the cost
    // field of the rows that print cost directly.
    return cost_ && c != 0 ? FormatPrintMask(kCostTailMask, {c}) : std::string();
  }

  std::string name_;
  bool cost_;
  BlockLines lines_;
};

// Tests the three figures separately, so an amount of 50 with a cost of -50 still counts as
// something to print.
bool Any(const Cell& x) {
  return x.h != 0 || x.a != 0 || x.c != 0;
}

// The first three rows print even at 0; the estimates appear when they have an amount. Retainers
// show no cost in either variant.
void Retainer(const JobSummaryTotals& t, Block& b) {
  b.Amount("Current", t.at(S::kRetainer, R::kCurrentRow).a);
  b.Amount("Previous", t.at(S::kRetainer, R::kPreviousRow).a);
  b.Amount("Job-To-Date", t.at(S::kRetainer, R::kJobToDateRow).a);
  if (const double a = t.at(S::kRetainer, R::kEstimatePBRow).a; a != 0) b.Amount("Estimate-PB", a);
  if (const double a = t.at(S::kRetainer, R::kEstimateESTRow).a; a != 0) {
    b.Amount("Estimate-EST", a);
  }
}

// Current, Previous and Job-To-Date print unconditionally. Open, Held and Cancelled are chosen by
// their amount alone, while Non-billing also prints for a cost without an amount.
void Production(const JobSummaryTotals& t, Block& b) {
  auto cell = [&](R r) -> const Cell& { return t.at(S::kProduction, r); };
  b.AmountCost("Current", cell(R::kCurrentRow).a, cell(R::kCurrentRow).c);
  b.AmountTail("Previous", cell(R::kPreviousRow).a, cell(R::kPreviousRow).c);
  b.AmountTail("Job-To-Date", cell(R::kJobToDateRow).a, cell(R::kJobToDateRow).c);
  if (cell(R::kEstimatePBRow).a != 0) b.Amount("Estimate-PB", cell(R::kEstimatePBRow).a);
  if (cell(R::kEstimateESTRow).a != 0) b.Amount("Estimate-EST", cell(R::kEstimateESTRow).a);
  const struct {
    R row;
    const char* status;
  } kinds[] = {{R::kOpenRow, "Open"}, {R::kHeldRow, "Held"}, {R::kCancelledRow, "Cancelled"}};
  // The table fixes the printed order of these three rows, which share one condition and one
  // layout.
  for (const auto& k : kinds) {
    if (cell(k.row).a != 0) b.AmountCost(k.status, cell(k.row).a, cell(k.row).c);
  }
  const Cell& nb = cell(R::kNonBillingRow);
  if (nb.a != 0 || nb.c != 0) b.AmountCost("Non-billing", nb.a, nb.c);
}

// Rows here carry hours as well. The condition differs by row: Held and Cancelled look at the
// amount, Finished Service at the hours, and Non-billing and Speculatory at all three figures.
void Time(const JobSummaryTotals& t, Block& b) {
  auto cell = [&](R r) -> const Cell& { return t.at(S::kTime, r); };
  b.HoursAmountCost("Current", cell(R::kCurrentRow));
  b.HoursAmountTail("Previous", cell(R::kPreviousRow));
  b.HoursAmountTail("Job-To-Date", cell(R::kJobToDateRow));
  b.Estimate("Estimate-PB", cell(R::kEstimatePBRow));
  b.Estimate("Estimate-EST", cell(R::kEstimateESTRow));
  if (cell(R::kHeldRow).a != 0) b.HoursAmountCost("Held", cell(R::kHeldRow));
  if (cell(R::kCancelledRow).a != 0) b.HoursAmountCost("Cancelled", cell(R::kCancelledRow));
  // Hours decide here, so finished work of 3 hours prints even when its amount is 0.
  if (cell(R::kFinishedServiceRow).h != 0) {
    b.HoursAmountCost("Finished Service", cell(R::kFinishedServiceRow));
  }
  if (Any(cell(R::kNonBillingRow))) b.HoursAmountCost("Non-billing", cell(R::kNonBillingRow));
  if (Any(cell(R::kSpeculatoryRow))) b.HoursAmountCost("Speculatory", cell(R::kSpeculatoryRow));
}

// Differs from Production in its conditions and order: Held and Cancelled also print for a cost
// without an amount, and Estimate-EST comes after them instead of next to Estimate-PB.
void Miscellaneous(const JobSummaryTotals& t, Block& b) {
  auto cell = [&](R r) -> const Cell& { return t.at(S::kMiscellaneous, r); };
  auto amountOrCost = [&](R r) { return cell(r).a != 0 || cell(r).c != 0; };
  b.AmountCost("Current", cell(R::kCurrentRow).a, cell(R::kCurrentRow).c);
  b.AmountTail("Previous", cell(R::kPreviousRow).a, cell(R::kPreviousRow).c);
  b.AmountTail("Job-To-Date", cell(R::kJobToDateRow).a, cell(R::kJobToDateRow).c);
  if (cell(R::kEstimatePBRow).a != 0) b.Amount("Estimate-PB", cell(R::kEstimatePBRow).a);
  if (amountOrCost(R::kHeldRow)) b.AmountCost("Held", cell(R::kHeldRow).a, cell(R::kHeldRow).c);
  if (amountOrCost(R::kCancelledRow)) {
    b.AmountCost("Cancelled", cell(R::kCancelledRow).a, cell(R::kCancelledRow).c);
  }
  if (cell(R::kEstimateESTRow).a != 0) b.Amount("Estimate-EST", cell(R::kEstimateESTRow).a);
  if (amountOrCost(R::kNonBillingRow)) {
    b.AmountCost("Non-billing", cell(R::kNonBillingRow).a, cell(R::kNonBillingRow).c);
  }
  const Cell& open = cell(R::kOpenRow);
  // The cost is rounded to a whole number for this test only. With no amount, an open cost of 0.40
  // rounds to 0 and prints no row, while 0.60 rounds to 1 and prints one, still showing 0.60.
  if (open.a != 0 || std::nearbyint(open.c) != 0) b.AmountCost("Open", open.a, open.c);
}

// Advances have just a current figure and estimates, so there are no Previous or Job-To-Date rows.
void Advance(const JobSummaryTotals& t, Block& b) {
  b.Amount("Current", t.at(S::kAdvance, R::kCurrentRow).a);
  if (const double a = t.at(S::kAdvance, R::kEstimatePBRow).a; a != 0) b.Amount("Estimate-PB", a);
  if (const double a = t.at(S::kAdvance, R::kEstimateESTRow).a; a != 0) b.Amount("Estimate-EST", a);
}

}  // namespace

BlockLines SectionLines(const JobSummaryTotals& totals, SummarySection section, bool costColumns) {
  // The flag decides, not the figures: a section whose rows cancel out to 0 still prints its fixed
  // rows.
  if (!totals.hasSection[static_cast<size_t>(section)]) return {};
  // Indexed by the section's value, so the names must stay in the order of the SummarySection
  // enumerators.
  static const char* const kNames[] = {"Retainer Charges", "Production Charges", "Time Charges",
                                       "Miscellaneous Charges", "Advance Billing"};
  Block b(kNames[section], costColumns);
  switch (section) {
    case S::kRetainer:
      Retainer(totals, b);
      break;
    case S::kProduction:
      Production(totals, b);
      break;
    case S::kTime:
      Time(totals, b);
      break;
    case S::kMiscellaneous:
      Miscellaneous(totals, b);
      break;
    case S::kAdvance:
      Advance(totals, b);
      break;
  }
  b.Underline();
  b.Add("");
  return b.Take();
}

// Each tax figure is passed as amount and as cost, so the cost variant shows the same number in
// both columns. That matches AddTaxesToTotals, which adds these taxes to both sides of the totals.
// Unlike a section, the block ends without an empty line.
BlockLines TaxesLines(const JobTaxes& taxes, bool costColumns) {
  Block b("Taxes", costColumns);
  b.AmountCost("Current", taxes.currentTaxes, taxes.currentTaxes);
  b.AmountTail("Previous", taxes.previousTaxes, taxes.previousTaxes);
  b.AmountTail("Job-To-Date", taxes.jobToDateTaxes, taxes.jobToDateTaxes);
  if (taxes.estimatedPBSum != 0) b.Amount("Estimate-PB", taxes.estimatedPBSum);
  if (taxes.estimatedESTSum != 0) b.Amount("Estimate-EST", taxes.estimatedESTSum);
  b.Underline();
  return b.Take();
}

// Decides from the totals alone, so they must be computed first. Estimates count by amount, not by
// hours. The previous cost has no test of its own: ComputeJobTotals makes the job-to-date cost the
// sum of previous and current, so a previous cost of 80 shows up there when the current cost is 0.
bool HasJobTotals(const JobSummaryTotals& t) {
  auto ah = [&](TotalRow r) { return t.total(r).a != 0 || t.total(r).h != 0; };
  const Cell& open = t.total(kOpenTotal);
  const Cell& finished = t.total(kFinishedServicesTotal);
  return ah(kCurrentTotal) || ah(kPreviousTotal) || ah(kJobToDateTotal) || ah(kHeldTotal) ||
         ah(kCancelledTotal) || t.total(kEstimatePBTotal).a != 0 ||
         t.total(kEstimateESTTotal).a != 0 || open.a != 0 || open.c != 0 ||
         t.total(kAdvanceTotal).a != 0 || finished.h != 0 || finished.c != 0 ||
         Any(t.total(kSpeculatoryTotal)) || Any(t.total(kNonBillingTotal)) ||
         t.total(kCurrentTotal).c != 0 || t.total(kHeldTotal).c != 0 ||
         t.total(kCancelledTotal).c != 0 || t.total(kJobToDateTotal).c != 0;
}

// Both modes share the first rows. The totals are taken by non-const reference because job-totals
// mode may set the warning flag.
BlockLines TotalsBlockLines(JobSummaryTotals& t, const std::string& title, bool jobTotalsMode,
                            bool costColumns) {
  Block b(title, costColumns);
  b.HoursAmountCost("Current", t.total(kCurrentTotal));
  b.HoursAmountTail("Previous", t.total(kPreviousTotal));
  b.HoursAmountTail("Job-To-Date", t.total(kJobToDateTotal));
  if (t.total(kAdvanceTotal).a != 0) b.Amount("Advance", t.total(kAdvanceTotal).a);
  // Sub-totals stop here without an underline and leave the warning flag untouched.
  if (!jobTotalsMode) {
    b.Add("");
    return b.Take();
  }
  const Cell& pb = t.total(kEstimatePBTotal);
  const Cell& est = t.total(kEstimateESTTotal);
  b.Estimate("Estimate-PB", pb);
  b.Estimate("Estimate-EST", est);
  // Each kind counts when it has an amount or hours, so Estimate-PB hours together with an
  // Estimate-EST amount are enough to set the flag.
  if ((pb.a != 0 || pb.h != 0) && (est.a != 0 || est.h != 0)) t.estimateWarning = true;
  if (const Cell& open = t.total(kOpenTotal); open.a != 0) b.AmountCost("Open", open.a, open.c);
  for (const auto& [row, status] :
       {std::pair{kHeldTotal, "Held"}, {kCancelledTotal, "Cancelled"}}) {
    const Cell& x = t.total(row);
    // Hours select the wide layout. An amount without hours, such as one from expenses only,
    // leaves the hours column blank instead of printing 0.00.
    if (x.h != 0) {
      b.HoursAmountCost(status, x);
    } else if (x.a != 0) {
      b.AmountCost(status, x.a, x.c);
    }
  }
  if (t.total(kFinishedServicesTotal).h != 0) {
    b.HoursAmountCost("Fin. Services", t.total(kFinishedServicesTotal));
  }
  if (Any(t.total(kNonBillingTotal))) b.HoursAmountCost("Non-billing", t.total(kNonBillingTotal));
  if (Any(t.total(kSpeculatoryTotal))) {
    b.HoursAmountCost("Speculatory", t.total(kSpeculatoryTotal));
  }
  b.Underline();
  // Nothing in this function clears the flag, so one that was already set on entry prints the
  // warning too.
  if (t.estimateWarning) {
    b.Add("");
    for (const std::string& line : kEstimateWarningLines) b.Add(line);
  }
  return b.Take();
}

}  // namespace pb
