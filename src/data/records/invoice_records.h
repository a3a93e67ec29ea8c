// The records that only the invoice program reads: InvoiceDetailRecord
// (PBINVDET, 141 bytes, one per invoice line) and JobTextRecord (JOBTEXT,
// 1133 bytes: client, job and fifteen text lines). KTBILLS's view of BILLCAT
// is in category_control_records.h.
#pragma once

#include "data/record.h"
#include "data/record_field.h"
#include "data/record_layout.h"

namespace pb {

// `recordKind` letters that KTBILLS tells apart; any other is a charge line.
namespace invoice_record_kind {
inline constexpr char kDiscount = 'D';
inline constexpr char kSummable = 'H';
inline constexpr char kJobSummary = 'J';
inline constexpr char kTextBelowAmount = 'N';
inline constexpr char kText = 'T';
inline constexpr char kMarkupCaption = 'U';
inline constexpr char kAllJobs = 'X';
}  // namespace invoice_record_kind

namespace invoice_detail {
PB_FIELD(clientCode, 1, 4);
PB_FIELD(jobNumber, 5, 4);
PB_FIELD(billingCategory, 9, 3);
PB_FIELD(reserved12, 12, 8);
PB_FIELD(description, 20, 50);
PB_FIELD(lineQuantity, 70, 7);
PB_FIELD(lineAmount, 77, 11);
PB_FIELD(reserved88, 88, 7);  // blanked with the amounts on a continuation line
PB_FIELD(secondAmount, 95, 11);
PB_FIELD(lineClass, 106, 1);
PB_FIELD(advanceFlag, 107, 1);
PB_FIELD(priorAmount, 108, 11);
PB_FIELD(lineGroup, 119, 1);
PB_FIELD(reserved120, 120, 2);
PB_FIELD(reserved122, 122, 2);
PB_FIELD(reserved124, 124, 2);
PB_FIELD(recordKind, 126, 1);
PB_FIELD(invoiceNumber, 127, 5);
PB_FIELD(previewFlag, 132, 1);
PB_FIELD(reserved133, 133, 7);  // shown on the diagnostic display only
PB_FIELD(noChargeFlag, 140, 1);
PB_FIELD(multiJobFlag, 141, 1);
}  // namespace invoice_detail

namespace job_text {
PB_FIELD(clientCode, 1, 4);
PB_FIELD(jobNumber, 5, 4);
inline constexpr int kTextLines = 15;
inline constexpr int kTextLineWidth = 75;
// Text line n (1 to 15).
constexpr Field TextLine(int n) {
  const Field lines[] = {
      {"textLine1", 9, 75},    {"textLine2", 84, 75},   {"textLine3", 159, 75},
      {"textLine4", 234, 75},  {"textLine5", 309, 75},  {"textLine6", 384, 75},
      {"textLine7", 459, 75},  {"textLine8", 534, 75},  {"textLine9", 609, 75},
      {"textLine10", 684, 75}, {"textLine11", 759, 75}, {"textLine12", 834, 75},
      {"textLine13", 909, 75}, {"textLine14", 984, 75}, {"textLine15", 1059, 75}};
  return lines[n - 1];
}
}  // namespace job_text

inline constexpr int kInvoiceDetailRecordLength = 141;
inline constexpr int kJobTextRecordLength = 1133;

const RecordLayout& InvoiceDetailLayout();  // PBINVDET
const RecordLayout& JobTextLayout();        // JOBTEXT

using InvoiceDetailRecord = RecordOf<InvoiceDetailLayout>;
using JobTextRecord = RecordOf<JobTextLayout>;

}  // namespace pb
