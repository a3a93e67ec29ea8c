// Records of the report programs: EmployeeRecord (EMPLOYEE, 88 bytes),
// TimeByJobWorkRecord (KTSTAFFJ's work file "PBTBJ?", 118 bytes, the job's
// hours as a binary double) and QuoteEntry (KTDRAFTS's work file "VMEM." +
// operator code, 209 bytes: three binary doubles and an embedded charge).
#pragma once

#include <string_view>

#include "data/record.h"
#include "data/record_field.h"
#include "data/record_layout.h"

namespace pb {

inline constexpr std::string_view kEmployeeNotFoundText = "* Not in Employee file *";
inline constexpr std::string_view kEmployeeNotAssignedText = "* Not Assigned  *";
inline constexpr std::string_view kNoEmployeeCode = "000";

namespace employee {
PB_FIELD(employeeCode, 1, 3);
PB_FIELD(employeeName, 4, 25);
PB_FIELD(reserved29, 29, 10);
PB_FIELD(reserved39, 39, 6);
PB_FIELD(reserved45, 45, 6);
PB_FIELD(reserved51, 51, 6);
PB_FIELD(reserved57, 57, 6);
PB_FIELD(reserved63, 63, 6);
PB_FIELD(reserved69, 69, 6);
PB_FIELD(reserved75, 75, 2);
PB_FIELD(reserved77, 77, 2);
PB_FIELD(reserved79, 79, 2);
PB_FIELD(reserved81, 81, 2);
PB_FIELD(reserved83, 83, 2);
PB_FIELD(reserved85, 85, 4);
}  // namespace employee

namespace time_by_job {
PB_FIELD(clientName, 1, 32);
PB_FIELD(clientCode, 33, 4);
PB_FIELD(jobNumber, 37, 4);
PB_FIELD(jobTitle, 41, 35);
PB_FIELD(jobDescription, 76, 35);
PB_BINARY_DOUBLE_FIELD(jobHours, 111);
}  // namespace time_by_job

inline constexpr int kQuoteChargeOffset = 24;

namespace quote_entry {
PB_BINARY_DOUBLE_FIELD(quotedTotal, 1);
PB_BINARY_DOUBLE_FIELD(appliedTotal, 9);
PB_BINARY_DOUBLE_FIELD(notAppliedTotal, 17);
PB_FIELD(firstCharge, 25, 185);
constexpr Field ChargeField(Field chargeField) {
  return chargeField.Shifted(kQuoteChargeOffset);
}
}  // namespace quote_entry

inline constexpr int kEmployeeRecordLength = 88;
inline constexpr int kTimeByJobWorkRecordLength = 118;
inline constexpr int kQuoteEntryLength = 209;

const RecordLayout& EmployeeLayout();       // EMPLOYEE
const RecordLayout& TimeByJobWorkLayout();  // "PBTBJ?"
const RecordLayout& QuoteEntryLayout();     // "VMEM.?"

using EmployeeRecord = RecordOf<EmployeeLayout>;
using TimeByJobWorkRecord = RecordOf<TimeByJobWorkLayout>;
using QuoteEntry = RecordOf<QuoteEntryLayout>;

}  // namespace pb
