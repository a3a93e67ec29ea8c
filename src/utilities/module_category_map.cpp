// KTCLASS2's category map and its exception entry.
#include "utilities/module_category_map.h"

#include <cstdio>
#include <utility>

#include "data/numeric_text.h"
#include "data/records/conversion_records.h"
#include "utilities/conversion_report.h"

namespace pb {

namespace {

int NumberAt(std::string_view record, Field field) {
  // A record too short for the field counts as 0, which for the old category makes AddRecord end
  // the load.
  if (static_cast<int>(record.size()) < field.end()) return 0;
  return static_cast<int>(RoundedValue(record.substr(field.offset(), field.width)));
}

}  // namespace

bool ModuleCategoryMap::AddRecord(std::string_view mapRecord) {
  ModuleMapRow row;
  row.oldCategory = NumberAt(mapRecord, category_map::oldCategory);
  if (row.oldCategory <= 0) return false;
  row.newCategory = NumberAt(mapRecord, category_map::newCategory);
  row.reserved7 = NumberAt(mapRecord, category_map::reserved7);
  row.reserved10 = NumberAt(mapRecord, category_map::reserved10);
  row.rangeType = NumberAt(mapRecord, category_map::rangeType);
  row.newCategoryText = CategoryText(row.newCategory);
  // Only the first row of an old category is indexed, at the place it is about to take in rows_.
  // With rows 5 -> 10 and 5 -> 20, Find(5) gives 10; the second row is still stored and still
  // counts for FirstOfRangeType.
  if (row.oldCategory < static_cast<int>(firstRowOf_.size()) && firstRowOf_[row.oldCategory] < 0) {
    firstRowOf_[row.oldCategory] = static_cast<int>(rows_.size());
  }
  rows_.push_back(std::move(row));
  return true;
}

// Old categories 0 to 999 are answered from the index; anything else scans the rows, with the same
// first-row rule. The pointer leads into rows_, so a later AddRecord may invalidate it.
const ModuleMapRow* ModuleCategoryMap::Find(int oldCategory) const {
  if (oldCategory >= 0 && oldCategory < static_cast<int>(firstRowOf_.size())) {
    const int first = firstRowOf_[static_cast<size_t>(oldCategory)];
    return first < 0 ? nullptr : &rows_[static_cast<size_t>(first)];
  }
  for (const ModuleMapRow& row : rows_) {
    if (row.oldCategory == oldCategory) return &row;
  }
  return nullptr;
}

// Scans in file order. A result of 0 can also come from a row whose new category is 0, so it does
// not by itself prove that no row exists.
int ModuleCategoryMap::FirstOfRangeType(int rangeType) const {
  for (const ModuleMapRow& row : rows_) {
    if (row.rangeType == rangeType) return row.newCategory;
  }
  return 0;
}

int DefaultRangeType(std::string_view recordType, double historyHours) {
  // An empty type is read as a blank and so takes the default branch; the hours matter for type 6
  // alone.
  switch (recordType.empty() ? ' ' : recordType[0]) {
    case '1':
      return 2;
    case '2':
      return 4;
    case '3':
      return 5;
    case '4':
      return 1;
    case '5':
      return 6;
    case '6':
      return historyHours > 0 ? 2 : 5;
    default:
      return 5;
  }
}

std::string CategoryText(int category) {
  char text[16];
  // Three digits are the minimum, not a limit: 7 becomes "007", 1234 stays "1234".
  std::snprintf(text, sizeof text, "%03d", category);
  return text;
}

std::vector<std::string> ModuleExceptionEntry(std::string_view label, std::string_view oldCategory,
                                              std::string_view newCategory,
                                              std::string_view record) {
  return {ReportField(label, 34) + ":" + "   Category: " + ReportField(oldCategory, 5) +
              "     REPLACED WITH: " + ReportField(newCategory, 5),
          "CONTENTS : " + ReportField(record, 112), " "};
}

}  // namespace pb
