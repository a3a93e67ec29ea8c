// Layout tables of the invoice detail and job text records.
#include "data/records/invoice_records.h"

namespace pb {

// Lays out the invoice detail line and the job text record, each table being built once, on first
// use. The detail fields are listed by hand; the text lines are generated from their numbers.
const RecordLayout& InvoiceDetailLayout() {
  using namespace invoice_detail;
  static const RecordLayout layout = PlainLayout(
      "InvoiceDetailRecord", "PBINVDET", kInvoiceDetailRecordLength,
      {clientCode,  jobNumber,   billingCategory, reserved12,  description, lineQuantity,
       lineAmount,  reserved88,  secondAmount,    lineClass,   advanceFlag, priorAmount,
       lineGroup,   reserved120, reserved122,     reserved124, recordKind,  invoiceNumber,
       previewFlag, reserved133, noChargeFlag,    multiJobFlag});
  return layout;
}

const RecordLayout& JobTextLayout() {
  static const RecordLayout layout = [] {
    std::vector<Field> fields = {job_text::clientCode, job_text::jobNumber};
    for (int n = 1; n <= job_text::kTextLines; ++n) fields.push_back(job_text::TextLine(n));
    return PlainLayout("JobTextRecord", "JOBTEXT", kJobTextRecordLength, std::move(fields));
  }();
  return layout;
}

}  // namespace pb
