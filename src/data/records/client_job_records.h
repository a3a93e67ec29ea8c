// ClientRecord (CLIENT, 302 bytes) and JobRecord (JOB, 292 bytes), the
// suite's client and job masters, and month end's view of its job copy
// PBEOMJOB: the job record without its last byte (291 bytes laid out; the
// byte at 292 is kept as read and written back unchanged).
#pragma once

#include <string_view>

#include "data/record.h"
#include "data/record_field.h"
#include "data/record_layout.h"

namespace pb {

inline constexpr std::string_view kClientNotFoundText = "*** Not in file ***";
inline constexpr std::string_view kJobNotFoundText = "*** Not in Job file ***";

namespace client {
PB_FIELD(clientCode, 1, 4);
PB_FIELD(name, 5, 32);
PB_FIELD(addressLine1, 37, 32);
PB_FIELD(addressLine2, 69, 32);
PB_FIELD(addressLine3, 101, 30);
PB_FIELD(attention, 131, 25);
PB_FIELD(reserved156, 156, 10);
PB_FIELD(markupPercent, 166, 6);
PB_FIELD(invoiceOption1, 172, 1);
PB_FIELD(reserved173, 173, 4);
PB_FIELD(noChargeSwitch, 177, 1);
PB_FIELD(reserved178, 178, 32);
PB_FIELD(taxExempt, 210, 1);
PB_FIELD(billingMethod, 211, 1);
PB_FIELD(reserved212, 212, 8);
PB_FIELD(invoiceOption2, 220, 1);
PB_FIELD(invoiceOption3, 221, 1);
PB_FIELD(remark, 222, 25);
PB_FIELD(reserved247, 247, 15);
PB_FIELD(taxFlags, 262, 18);
PB_FIELD(reserved280, 280, 8);
PB_FIELD(attention2, 288, 15);
}  // namespace client

// `jobStatus` letters.
namespace job_status {
inline constexpr char kInactive = 'I';
inline constexpr char kOpenForBilling = 'B';
inline constexpr char kOpenHeld = 'H';
inline constexpr char kClosed = 'C';
inline constexpr char kSpeculative = 'S';
inline constexpr char kFinallyBilled = 'F';
}  // namespace job_status

// `invoiceMessage` letters (`InvoiceMessage`).
namespace invoice_message {
inline constexpr char kNone = 'N';
inline constexpr char kPartialBilling = 'P';
inline constexpr char kFinalBilling = 'F';
}  // namespace invoice_message

// `jobTextState` letters.
inline constexpr char kJobTextNotPrinted = 'N';
inline constexpr char kJobTextPrinted = 'D';

namespace job {
PB_FIELD(clientCode, 1, 4);
PB_FIELD(jobNumber, 5, 4);
PB_FIELD(accountExecutiveCode, 9, 3);
PB_FIELD(statementDescription, 12, 44);
PB_FIELD(title, 56, 50);
PB_FIELD(secondTitle, 106, 50);
PB_FIELD(orderNumber, 156, 10);
PB_FIELD(attention, 166, 30);
PB_FIELD(billToClientCode, 196, 4);
PB_FIELD(printJobToDate, 200, 1);
PB_FIELD(invoiceMessage, 201, 1);
PB_FIELD(markupPercent, 202, 6);
PB_FIELD(billTimeBy, 208, 1);
PB_FIELD(reserved209, 209, 6);
PB_FIELD(openedMonth, 215, 2);
PB_FIELD(openedDay, 217, 2);
PB_FIELD(openedYear, 219, 2);
PB_FIELD(completedMonth, 221, 2);
PB_FIELD(completedDay, 223, 2);
PB_FIELD(completedYear, 225, 2);
PB_FIELD(jobStatus, 227, 1);
PB_FIELD(lastUpdateMonth, 228, 2);
PB_FIELD(reserved230, 230, 2);
PB_FIELD(lastUpdateYear, 232, 2);
PB_FIELD(reserved234, 234, 4);
PB_FIELD(taxExempt, 238, 1);
PB_FIELD(invoiceStatus, 239, 1);
PB_FIELD(reserved240, 240, 2);
PB_FIELD(jobTextState, 242, 1);
PB_FIELD(reserved243, 243, 2);
PB_FIELD(taxFlags, 245, 18);
PB_FIELD(invoiceFormatName, 263, 8);
PB_FIELD(summaryInvoiceFlag, 271, 1);
PB_FIELD(jobInvoiceOption1, 272, 1);
PB_FIELD(jobInvoiceOption2, 273, 1);
PB_FIELD(jobInvoiceOption3, 274, 1);
PB_FIELD(attention2, 275, 15);
PB_FIELD(savedJobTextState, 290, 1);
// The reserved span 291-292 as two one-byte fields: month end's view ends
// before the second.
PB_FIELD(reserved291, 291, 1);
PB_FIELD(reserved292, 292, 1);
}  // namespace job

inline constexpr int kClientRecordLength = 302;
inline constexpr int kJobRecordLength = 292;
inline constexpr int kMonthEndJobViewLength = 291;

const RecordLayout& ClientLayout();
const RecordLayout& JobLayout();
const RecordLayout& MonthEndJobLayout();  // PBEOMJOB

using ClientRecord = RecordOf<ClientLayout>;
using JobRecord = RecordOf<JobLayout>;
using MonthEndJobRecord = RecordOf<MonthEndJobLayout>;

}  // namespace pb
