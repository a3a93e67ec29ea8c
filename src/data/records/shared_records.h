// The smaller shared records: ApprovedJobRecord (PBOKJOBS), JobEstimateRecord
// (JEBILEST; the first 55 bytes of the estimating module's 128-byte record),
// TaxRecord (PBTAX), ShorthandRecord (PBSHAND), ProfitCategoryRecord (PRCAT),
// IndexDictionaryRecord (CVIDX) and ParameterRecord (CVPARM).
#pragma once

#include <string_view>

#include "data/record.h"
#include "data/record_field.h"
#include "data/record_layout.h"

namespace pb {

// Maps the bytes of fixed-length records to named fields. Each PB_FIELD gives a name, a start
// position counted from 1 and a length, and the namespaces keep repeated names such as clientCode
// and jobNumber apart. Within a record the fields follow one another without a gap, the reserved
// ones filling the ranges between the others, so changing one length moves every later position
// and the record length further down. The layout functions at the end are what RecordOf builds the
// record types from.
inline constexpr std::string_view kProfitCategoryNotFoundText = "*** Not in file ***";
inline constexpr std::string_view kProfitReportingNotInstalledText =
    "PROF. REPORTING NOT INSTALLED ";
inline constexpr std::string_view kDictionaryNotFoundText = "*** Not in file ***";

namespace approved_job {
PB_FIELD(clientCode, 1, 4);
PB_FIELD(jobNumber, 5, 4);
PB_FIELD(operatorCode, 9, 3);
PB_FIELD(approvedYear, 12, 2);
PB_FIELD(approvedMonth, 14, 2);
PB_FIELD(approvedDay, 16, 2);
PB_FIELD(reserved18, 18, 4);
}  // namespace approved_job

namespace job_estimate {
PB_FIELD(clientCode, 1, 4);
PB_FIELD(reserved5, 5, 4);
PB_FIELD(billingCategory, 9, 3);
PB_FIELD(reserved12, 12, 7);
PB_FIELD(estimateQuantity, 19, 6);
PB_FIELD(estimateAmount, 25, 11);
PB_FIELD(reserved36, 36, 4);
// Here the job number does not follow the client code as it does in approved_job; it starts at 40,
// so the two cannot be handled as one eight-byte range.
PB_FIELD(jobNumber, 40, 4);
PB_FIELD(reserved44, 44, 12);
}  // namespace job_estimate

namespace tax {
PB_FIELD(taxCode, 1, 1);
PB_FIELD(taxName, 2, 25);
PB_FIELD(reserved27, 27, 7);
PB_FIELD(taxRate, 34, 6);
PB_FIELD(compoundCodes, 40, 18);
}  // namespace tax

namespace shorthand {
PB_FIELD(shorthandCode, 1, 2);
PB_FIELD(shorthandText, 3, 25);
}  // namespace shorthand

namespace profit_category {
PB_FIELD(profitCategoryCode, 1, 3);
PB_FIELD(profitCategoryName, 4, 30);
}  // namespace profit_category

namespace index_dictionary {
PB_FIELD(dictionaryFileName, 1, 8);
PB_FIELD(dictionaryRecordLength, 9, 4);
PB_FIELD(duplicatesFlag, 13, 1);
PB_FIELD(reserved14, 14, 26);
// The 320 bytes are 80 entries of 4 bytes, 40 to 359, which KeySegmentEntry addresses one at a
// time.
PB_FIELD(keySegmentTable, 40, 320);
PB_FIELD(reserved360, 360, 20);

inline constexpr int kKeySegmentEntries = 80;
// Entry n (1 to 80) of `keySegmentTable`: a number as decimal text.
constexpr Field KeySegmentEntry(int n) {
  return Field{"keySegmentEntry", 40 + 4 * (n - 1), 4};
}
}  // namespace index_dictionary

namespace parameter {
PB_FIELD(reserved1, 1, 2);
PB_FIELD(reserved3, 3, 4);
PB_FIELD(reserved7, 7, 3);
PB_FIELD(startingInvoiceNumber, 10, 5);
}  // namespace parameter

// Each length is the last field's position plus its length minus 1, here 18 + 4 - 1 = 21.
inline constexpr int kApprovedJobRecordLength = 21;
// The view ends with reserved44 (44 + 12 - 1 = 55), while the stored record goes on to 128; the
// two must not be interchanged.
inline constexpr int kJobEstimateViewLength = 55;
inline constexpr int kJobEstimateRecordLength = 128;
inline constexpr int kTaxRecordLength = 57;
inline constexpr int kShorthandRecordLength = 27;
inline constexpr int kProfitCategoryRecordLength = 33;
inline constexpr int kIndexDictionaryRecordLength = 379;
inline constexpr int kParameterRecordLength = 14;

const RecordLayout& ApprovedJobLayout();      // PBOKJOBS
const RecordLayout& JobEstimateLayout();      // JEBILEST
const RecordLayout& TaxLayout();              // PBTAX
const RecordLayout& ShorthandLayout();        // PBSHAND
const RecordLayout& ProfitCategoryLayout();   // PRCAT
const RecordLayout& IndexDictionaryLayout();  // CVIDX
const RecordLayout& ParameterLayout();        // CVPARM

using ApprovedJobRecord = RecordOf<ApprovedJobLayout>;
using JobEstimateRecord = RecordOf<JobEstimateLayout>;
using TaxRecord = RecordOf<TaxLayout>;
using ShorthandRecord = RecordOf<ShorthandLayout>;
using ProfitCategoryRecord = RecordOf<ProfitCategoryLayout>;
using IndexDictionaryRecord = RecordOf<IndexDictionaryLayout>;
using ParameterRecord = RecordOf<ParameterLayout>;

}  // namespace pb
