// Layout tables of the client and job records.
#include "data/records/client_job_records.h"

namespace pb {

// Divides the bytes of the client master, the job master and month end's job copy into named
// fields. Each layout function builds its table on the first call, in a function-local static, and
// returns a reference to that one object from then on; `RecordOf` takes the function itself as its
// argument. Both job layouts start from `JobFields()`, so a change to that list reaches JOB and
// PBEOMJOB together.
const RecordLayout& ClientLayout() {
  using namespace client;
  static const RecordLayout layout{
      .recordName = "ClientRecord",
      .fileName = "CLIENT",
      .length = kClientRecordLength,
      .storedLength = kClientRecordLength,
      .common = {clientCode,     name,           addressLine1,  addressLine2,   addressLine3,
                 attention,      reserved156,    markupPercent, invoiceOption1, reserved173,
                 noChargeSwitch, reserved178,    taxExempt,     billingMethod,  reserved212,
                 invoiceOption2, invoiceOption3, remark,        reserved247,    taxFlags,
                 reserved280,    attention2},
  };
  return layout;
}

namespace {

// Returns a fresh vector on each call, so `MonthEndJobLayout` can shorten its own list without
// touching the one held by `JobLayout`. The fields follow one another without a gap from byte 1 to
// 292, and `reserved292` must stay last.
std::vector<Field> JobFields() {
  using namespace job;
  return {clientCode,
          jobNumber,
          accountExecutiveCode,
          statementDescription,
          title,
          secondTitle,
          orderNumber,
          attention,
          billToClientCode,
          printJobToDate,
          invoiceMessage,
          markupPercent,
          billTimeBy,
          reserved209,
          openedMonth,
          openedDay,
          openedYear,
          completedMonth,
          completedDay,
          completedYear,
          jobStatus,
          lastUpdateMonth,
          reserved230,
          lastUpdateYear,
          reserved234,
          taxExempt,
          invoiceStatus,
          reserved240,
          jobTextState,
          reserved243,
          taxFlags,
          invoiceFormatName,
          summaryInvoiceFlag,
          jobInvoiceOption1,
          jobInvoiceOption2,
          jobInvoiceOption3,
          attention2,
          savedJobTextState,
          reserved291,
          reserved292};
}

}  // namespace

const RecordLayout& JobLayout() {
  static const RecordLayout layout{
      .recordName = "JobRecord",
      .fileName = "JOB",
      .length = kJobRecordLength,
      .storedLength = kJobRecordLength,
      .common = JobFields(),
  };
  return layout;
}

const RecordLayout& MonthEndJobLayout() {
  // The lambda works on a mutable local, which becomes const only once it is complete.
  static const RecordLayout layout = [] {
    RecordLayout l{
        .recordName = "JobRecord",
        .fileName = "PBEOMJOB",
        .length = kMonthEndJobViewLength,
        .storedLength = kJobRecordLength,
        .common = JobFields(),
    };
    // Removes by position, not by name: a field appended to `JobFields()` would be dropped here in
    // place of `reserved292`.
    l.common.pop_back();  // job::reserved292 lies beyond the view
    return l;
  }();
  return layout;
}

}  // namespace pb
