// EntryLogRecord ("PBLOG" + operator code, 187 bytes) and TimeAdjustmentRecord
// (PBTIMADJ, 138 bytes): an action letter followed by an image of the charge.
//
// The entry log embeds the whole ChargeRecord one byte further on, with all
// its overlays; the time adjustment embeds the charge header and the time
// fields (charge positions 1-137) one byte further on. The charge fields of
// both are the charge descriptors shifted by kChargeImageOffset, e.g.
// entry_log::ChargeField(charge::time::hours).
#pragma once

#include "data/record.h"
#include "data/record_field.h"
#include "data/record_layout.h"

namespace pb {

// `EntryAction`: the first byte of both records.
namespace entry_action {
inline constexpr char kAdded = 'A';
inline constexpr char kRemoved = 'D';
inline constexpr char kChangedFrom = 'F';
inline constexpr char kChangedTo = 'T';
}  // namespace entry_action

inline constexpr int kChargeImageOffset = 1;

namespace entry_log {
PB_FIELD(entryAction, 1, 1);
PB_FIELD(chargeImage, 2, 185);
PB_FIELD(reserved187, 187, 1);  // blank: the access routine blanks it before every call
constexpr Field ChargeField(Field chargeField) {
  return chargeField.Shifted(kChargeImageOffset);
}
}  // namespace entry_log

namespace time_adjustment {
PB_FIELD(entryAction, 1, 1);
PB_FIELD(chargeHeader, 2, 30);
PB_FIELD(timeFields, 32, 107);
constexpr Field ChargeField(Field chargeField) {
  return chargeField.Shifted(kChargeImageOffset);
}
}  // namespace time_adjustment

inline constexpr int kEntryLogRecordLength = 187;
inline constexpr int kTimeAdjustmentRecordLength = 138;

const RecordLayout& EntryLogLayout();        // "PBLOG?"
const RecordLayout& TimeAdjustmentLayout();  // PBTIMADJ

using EntryLogRecord = RecordOf<EntryLogLayout>;
using TimeAdjustmentRecord = RecordOf<TimeAdjustmentLayout>;

}  // namespace pb
