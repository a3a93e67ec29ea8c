// Layout tables of the category conversion's records.
#include "data/records/conversion_records.h"

namespace pb {

// Builds the field tables for the files of the category conversion, each once, on the first call
// of its function. Three of them simply list their fields; the work record is assembled in a loop
// over the form's field numbers and also gets a view of its range part.
const RecordLayout& CategoryMapLayout() {
  using namespace category_map;
  static const RecordLayout layout =
      PlainLayout("CategoryMapRecord", "CAT2FROM.TMP", kCategoryMapRecordLength,
                  {oldCategory, newCategory, reserved7, reserved10, rangeType, filler});
  return layout;
}

const RecordLayout& RateLayout() {
  using namespace rate;
  static const RecordLayout layout =
      PlainLayout("RateRecord", "PBRATES", kRateRecordLength,
                  {reserved1, reserved2, reserved6, reserved10, billingCategory, reserved16,
                   reserved22, reserved28, reserved34, reserved40, reserved41, reserved43,
                   reserved45, reserved47, reserved49});
  return layout;
}

const RecordLayout& ConversionWorkLayout() {
  static const RecordLayout layout = [] {
    std::vector<Field> fields;
    // Counts from 1 because `FormField` reads its array at n - 1; 0 or 26 would index outside the
    // 25 entries.
    for (int n = 1; n <= conversion_work::kFieldCount; ++n) {
      fields.push_back(conversion_work::FormField(n));
    }
    // The form fields end at byte 101; these 27 bytes fill the record up to 128.
    fields.push_back(conversion_work::reserved102);
    RecordLayout l = PlainLayout("ConversionWorkRecord", "TMP.?", kConversionWorkRecordLength,
                                 std::move(fields));
    // `rangePart` covers bytes 1 to 60, the same bytes as the first twenty fields (20 x 3), so it
    // is kept as a view and not listed among the fields.
    l.views = {conversion_work::rangePart};
    return l;
  }();
  return layout;
}

const RecordLayout& CategoryIndexLayout() {
  static const RecordLayout layout =
      PlainLayout("CategoryIndexTable", "BILLCAT.TAB", kCategoryIndexRecordLength,
                  {category_index::billcatRecordNumber});
  return layout;
}

}  // namespace pb
