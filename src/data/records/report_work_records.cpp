// Layout tables of the report programs' records.
#include "data/records/report_work_records.h"

#include "data/records/charge_record.h"

namespace pb {

// Lays out the employee master and two report work files, building each table once on first use.
// The employee and time-by-job records are plain field lists, whereas the quote entry combines
// three totals of its own with a complete charge.
const RecordLayout& EmployeeLayout() {
  using namespace employee;
  static const RecordLayout layout =
      PlainLayout("EmployeeRecord", "EMPLOYEE", kEmployeeRecordLength,
                  {employeeCode, employeeName, reserved29, reserved39, reserved45, reserved51,
                   reserved57, reserved63, reserved69, reserved75, reserved77, reserved79,
                   reserved81, reserved83, reserved85});
  return layout;
}

const RecordLayout& TimeByJobWorkLayout() {
  using namespace time_by_job;
  // `jobHours` takes up bytes 111 to 118 as an 8-byte binary double, not as text.
  static const RecordLayout layout =
      PlainLayout("TimeByJobWorkRecord", "PBTBJ?", kTimeByJobWorkRecordLength,
                  {clientName, clientCode, jobNumber, jobTitle, jobDescription, jobHours});
  return layout;
}

const RecordLayout& QuoteEntryLayout() {
  static const RecordLayout layout = [] {
    using namespace quote_entry;
    RecordLayout l = PlainLayout("QuoteEntry", "VMEM.?", kQuoteEntryLength,
                                 {quotedTotal, appliedTotal, notAppliedTotal});
    // `firstCharge` names the whole charge image, bytes 25 to 209, over the same bytes as the
    // embedded fields.
    l.views = {firstCharge};
    // The offset of 24 is the size of the three doubles (3 x 8), so charge byte 1 becomes byte 25
    // and byte 185 becomes 209.
    EmbedLayout(l, ChargeLayout(), kQuoteChargeOffset);
    return l;
  }();
  return layout;
}

}  // namespace pb
