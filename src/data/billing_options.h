// The options of a billing run and the starting invoice number, as the
// billing pre-check reads them and the billing extract after it reads them
// again from the same hand-over block.
//
// Option text (1-based): position 1 "1" bills every job, any other character
// only the jobs approved for billing; 2-7 the billing date (MMDDYY, the date
// of the invoices); 8-13 the bill-thru date, the billing date when 8-9 are
// blank; 14-19 the profit-reporting date, the bill-thru date when 14-15 are
// blank. menuChoice "5" makes the run a print preview.
//
// The starting invoice number is kept in CVPARM as text, left-justified in
// five places. A usable number is one to five digits with a value above 0.
#pragma once

#include <string>
#include <string_view>

namespace pb {

inline const std::string kPreviewMenuChoice = "5";

// A date of the options as its three two-character parts.
struct OptionDate {
  std::string month;
  std::string day;
  std::string year;
  // YYMMDD, for comparisons with the dates of charges.
  std::string SortText() const { return year + month + day; }
};

struct BillingRunOptions {
  bool billAllJobs = false;  // else only the approved jobs
  bool previewRun = false;
  OptionDate billingDate;
  OptionDate billThruDate;
  OptionDate profitReportingDate;
};

BillingRunOptions ReadBillingRunOptions(std::string_view options, std::string_view menuChoice);

// One to five digits, nothing else, value above 0 (the text is taken
// without trailing blanks).
bool IsUsableInvoiceNumber(std::string_view text);

// The default number offered when CVPARM holds none, and the value a fresh
// CVPARM holds, which the operator must confirm on every run.
inline const std::string kDefaultInvoiceNumber = "1000";
inline const std::string kFreshInvoiceNumberField = "1000 ";

// True when the pre-check must ask for the number: the field holds the fresh
// default, is blank, or holds no usable number.
bool NeedsStartingInvoiceNumber(std::string_view field);

}  // namespace pb
