// Layouts of the entry log and time adjustment records, built on the charge layout.
#include "data/records/entry_log_records.h"

#include "data/records/charge_record.h"

namespace pb {

// Derives two record layouts from the charge layout by moving its fields one byte on, behind the
// action letter. The entry log takes in the whole charge through `EmbedLayout`, while the time
// adjustment picks out the fields it has room for, so a change to the charge layout carries over
// to both.
const RecordLayout& EntryLogLayout() {
  static const RecordLayout layout = [] {
    RecordLayout l = PlainLayout("EntryLogRecord", "PBLOG?", kEntryLogRecordLength,
                                 {entry_log::entryAction, entry_log::reserved187});
    // Spans bytes 2 to 186, between the action letter and `reserved187`, and overlaps the embedded
    // charge fields; hence a view.
    l.views = {entry_log::chargeImage};
    EmbedLayout(l, ChargeLayout(), kChargeImageOffset);
    return l;
  }();
  return layout;
}

const RecordLayout& TimeAdjustmentLayout() {
  static const RecordLayout layout = [] {
    RecordLayout l = PlainLayout("TimeAdjustmentRecord", "PBTIMADJ", kTimeAdjustmentRecordLength,
                                 {time_adjustment::entryAction});
    l.views = {time_adjustment::chargeHeader, time_adjustment::timeFields};
    const RecordLayout& charge_layout = ChargeLayout();
    // Selects by where a field ends, tested at its unshifted charge position; a field that runs
    // past `chargeOrigin` is left out whole.
    for (const Field& f : charge_layout.common) {
      if (f.last() <= charge::chargeOrigin.last())
        l.common.push_back(f.Shifted(kChargeImageOffset));
    }
    // The enum value serves as the index, so the charge layout must keep its overlays in
    // `ChargeOverlay` order.
    const Overlay& time = charge_layout.overlays[static_cast<int>(ChargeOverlay::kTime)];
    for (const Field& f : time.fields) {
      // The time fields join the common fields, so this record has them without an overlay choice.
      // Charge byte 137 lands on 138, the record's last.
      if (f.last() <= charge::time::fromBillingCategory.last()) {
        l.common.push_back(f.Shifted(kChargeImageOffset));
      }
    }
    return l;
  }();
  return layout;
}

}  // namespace pb
