// The job summary's report layout: its masks and texts, character for
// character, and the lines of each block it prints (the five charge
// sections, the Taxes rows and the totals block), built from the job's
// totals.
//
// A block's lines are built before it is printed, so that its line count is
// known for the page-fit check. Rows follow one rule: the description column
// (22 characters) carries the block's name on its first row, a single blank
// on the others; the status column (13) names the row; then hours, amount
// and, in the JOB/COST.SUMMARY variant, cost. A row "with cost tail" is
// printed without a cost field and continued with the cost tail only in the
// cost variant and only when its cost is not 0.
#pragma once

#include <string>
#include <vector>

#include "review/job_summary_totals.h"

namespace pb {

// Row masks.
inline const std::string kHoursAmountCostMask =
    "\\                    \\  \\           \\  ######.##  ###,###,###.##  ###,###,###.##";
inline const std::string kAmountCostMask =
    "\\                    \\  \\           \\             ###,###,###.##  ###,###,###.##";
inline const std::string kHoursAmountMask =
    "\\                    \\  \\           \\  ######.##  ###,###,###.##";
inline const std::string kHoursOnlyMask =
    "\\                    \\  \\           \\  ######.##                ";
inline const std::string kAmountMask =
    "\\                    \\  \\           \\             ###,###,###.##";
inline const std::string kCostTailMask = "  ###,###,###.##";
inline const std::string kCostUnderline = std::string(39, ' ') + std::string(41, '-');
inline const std::string kAmountUnderline = std::string(39, ' ') + std::string(25, '-');

// Page heading and job header masks.
inline const std::string kCostHeadingMask =
    "\\      \\ \\    \\ \\ \\-\\  \\-\\  \\ JOB/COST.SUMMARY REPORT thru \\      \\    Page ###";
inline const std::string kSummaryHeadingMask =
    "\\      \\ \\    \\    \\ \\-\\  \\-\\  \\ JOB SUMMARY REPORT thru \\      \\      Page ###";
inline const std::string kCostColumnHeading =
    "Charge Description      Status            Hours          Amount            Cost ";
inline const std::string kCostColumnDashes =
    "----------------------  -------------  ---------  --------------  --------------";
inline const std::string kColumnHeading =
    "Charge Description      Status            Hours          Amount ";
inline const std::string kColumnDashes =
    "----------------------  -------------  ---------  --------------";
inline const std::string kEstimateWarningLines[] = {
    "*WARNING  Some categories have estimates from both Estimating and Production",
    "*  Billing. One or both may be incorrect. The ones shown as Estimate-PB",
    "*  came from Production Billing, and Estimate-EST came from Estimating.",
};
inline const std::string kSubTotalsTitle = "SUB-TOTALS:";
inline const std::string kJobTotalsTitle = "JOB TOTALS:";

using BlockLines = std::vector<std::string>;

// The section's lines (rows, underline, empty line); none when the section
// has nothing to print.
BlockLines SectionLines(const JobSummaryTotals& totals, SummarySection section, bool costColumns);

// The Taxes rows of SUB-TOTALS, ending with the underline.
BlockLines TaxesLines(const JobTaxes& taxes, bool costColumns);

// True when anything that makes the JOB TOTALS block print is not 0.
bool HasJobTotals(const JobSummaryTotals& totals);

// The totals block under `title`: sub-totals mode ends with an empty line;
// job-totals mode adds the estimate, open, held, cancelled, finished-service,
// non-billing and speculatory rows, ends with the underline and, when both
// kinds of estimate exist, sets totals.estimateWarning and adds the warning.
BlockLines TotalsBlockLines(JobSummaryTotals& totals, const std::string& title, bool jobTotalsMode,
                            bool costColumns);

}  // namespace pb
