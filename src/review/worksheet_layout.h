// The billing worksheet's report layout: its masks, heading and trailer
// texts, character for character as the worksheet prints them.
//
// Lines are filled through FormatPrintMask (frame/print_mask.h). The totals
// masks share their columns: the label of every totals line stands in
// columns 35-46 and its amount in 64-75, so a line with hours (the "Bill"
// form, hours in 48-55) and one without (the "Advance" form) line up.
#pragma once

#include <string>

#include "frame/print_mask.h"

namespace pb::worksheet {

// Holds the fixed texts and masks of the worksheet, with no logic beyond building the PrintMask
// objects of LineMasks. In a mask two backslashes bound a text field and count in its width, and
// each # is a digit place. C++ source doubles the backslashes, so a mask looks wider here than it
// prints. Callers pass values by position, so a field that is added, dropped or moved needs the
// same change in its Format call.
inline const std::string kContinuationMask = "                       \\                       \\";
// The hours stand in columns 50-55, the amount in 57-65, the billing amount in 67-75 and the
// status in 77-80, under the dashes of kDetailColumns3. Widening a field pushes everything to its
// right out from under the headings.
inline const std::string kTimeLineMask =
    "   \\\\-\\\\-\\\\        \\ \\ \\                       \\ ###.## ######.## ######.## \\  \\";
inline const std::string kExpenseLineMask =
    "   \\\\-\\\\-\\\\ \\   \\   \\ \\ \\                       \\       ######.## ######.## \\  "
    "\\";
inline const std::string kPurchaseLineMask =
    "   \\\\-\\\\-\\\\ \\   \\ \\  \\ \\                       \\        ######.## ######.## \\  "
    "\\";
// The percentage fills columns 51-56, which are blank in the mask above, so the amount stays in
// 57-65 in both forms.
inline const std::string kPurchaseDiscountLineMask =
    "   \\\\-\\\\-\\\\ \\   \\ \\  \\ \\                       \\  ##.##%######.## ######.## \\  "
    "\\";
// The year fields are four characters wide here, against two in the dated lines.
inline const std::string kRetainerLineMask =
    "   \\\\-\\  \\ thru \\\\-\\  \\                                 ######.## ######.## \\  \\";
inline const std::string kAdvanceLineMask =
    "   \\\\-\\\\-\\\\            (to be billed this period)       ######.## ";
// The two-character field near the end takes kMissingCategoryMark. The advice line below contains
// its own "!!" because it is printed without going through a mask.
inline const std::string kMissingCategoryMask =
    "    WARNING \\ \\ not in billing category file.  Billing may be erroneous\\\\ ";
inline const std::string kMissingCategoryAdvice =
    "           Add this category before billing or closing the month!!        ";
inline const std::string kCategoryHeaderMask = "\\ \\ \\                                \\";
inline const std::string kRuleLine =
    "                                                --------------------------------";
inline const std::string kAdvanceFormMask =
    "                                  \\          \\                 #########.## *   ";
inline const std::string kBillFormMask =
    "                 \\             \\  \\          \\ #####.## *Hrs   #########.## *   ";
// The estimate masks keep quantities in 48-55 like the "Bill" form, but their amounts stand in
// 57-65, left of the amount column of the two forms above.
inline const std::string kEstimateBothMask =
    "                                  \\          \\ #####.## ######.## *             ";
inline const std::string kEstimateAmountMask =
    "                                  \\          \\          ######.## *             ";
inline const std::string kEstimateQuantityMask =
    "                                  \\          \\ #####.## *Hrs                    ";

// The masks of the lines printed for each charge and each total, read once
// for a run.
struct LineMasks {
  PrintMask continuation{kContinuationMask};
  PrintMask timeLine{kTimeLineMask};
  PrintMask expenseLine{kExpenseLineMask};
  PrintMask purchaseLine{kPurchaseLineMask};
  PrintMask purchaseDiscountLine{kPurchaseDiscountLineMask};
  PrintMask retainerLine{kRetainerLineMask};
  PrintMask advanceLine{kAdvanceLineMask};
  PrintMask categoryHeader{kCategoryHeaderMask};
  PrintMask advanceForm{kAdvanceFormMask};
  PrintMask billForm{kBillFormMask};
  PrintMask estimateBoth{kEstimateBothMask};
  PrintMask estimateAmount{kEstimateAmountMask};
  PrintMask estimateQuantity{kEstimateQuantityMask};
};

inline const std::string kAdvanceWarningLine =
    "    WARNING You have Not Billed the Advance but have current charges !";
inline const std::string kTrailerDollarMask = "\\                      \\  $####,###.##";
// Has a blank where the mask above has the dollar sign, so the amounts line up under each other.
inline const std::string kTrailerAmountMask = "\\                      \\   ####,###.##";
inline const std::string kTrailerRule = "                           -----------";
inline const std::string kTrailerHeading =
    "AE  PRINT JTD TOT?  INV MSG  MARKUP JOB STAT BILL TIME BY  DATE OPEN  DATE COMP";
inline const std::string kTrailerDashes =
    "--- --------------  -------  ------ -------- ------------  ---------  ---------";
inline const std::string kTrailerLineMask =
    "\\ \\    \\    \\       \\      \\###.##% \\      \\ \\           \\ \\       \\  \\       \\";
inline const std::string kApprovalLine = "BILLING APPROVED BY:_________________________";
inline const std::string kDetailHeadingMask =
    "\\      \\ \\    \\    \\  \\-\\  \\ DETAIL BILLING WORKSHEET thru \\      \\    Page ###";
// One space fewer before the third field makes up for the longer word, which keeps the thru date
// and page number in the same columns as in the detail heading.
inline const std::string kSummaryHeadingMask =
    "\\      \\ \\    \\   \\  \\-\\  \\ SUMMARY BILLING WORKSHEET thru \\      \\    Page ###";
inline const std::string kDetailColumns1 =
    "                  Emp/                            Disc%";
inline const std::string kDetailColumns2 =
    "BC#  Date    PO#  Vndr Charge Description/Status /Hours   Amount   Billing  Stat";
inline const std::string kDetailColumns3 =
    "--- ------- ----- ---- ------------------------- ------ --------- --------- ----";
inline const std::string kSummaryColumns1 =
    "BC# Billing Category Description  Status          Hours   Amount   Billing      ";
inline const std::string kSummaryColumns2 =
    "--- ----------------------------  -------------  ------ --------- --------------";
inline const std::string kBothEstimatesWarning[] = {
    "*WARNING  Some categories have estimates from both Estimating and Production",
    "*  Billing. One or both may be incorrect. The ones shown as Estimate-PB",
    "*  came from Production Billing, and Estimate-EST came from Estimating."};

// The parentheses matter: they repeat the star 80 times, whereas braces would make a string of the
// two characters "P*".
inline const std::string kStarLine80(80, '*');
inline const std::string kStarLine78(78, '*');
inline const std::string kMissingCategoryMark = "!!";
inline const std::string kCancelledLeadText = "Cancelled: ";
// Takes 13 of the 25 columns of a continuation line, which leaves 12 for the code.
inline const std::string kCancelCodeText = "Cancel code: ";
inline const std::string kUnknownTaxRateText = "000.00";
inline const std::string kSubTotalsTitle = "SUB-TOTALS:";
inline const std::string kJobTotalsTitle = "JOB TOTALS:";
inline const std::string kCompanyLineStart = "PB";

}  // namespace pb::worksheet
