// The category map as KTCLASS2 works with it: the rows of CAT2FROM.TMP as
// numbers, the look-up of an old category, the default category of a charge
// whose category is not in the map, and the lines of an exception entry.
//
// Rows keep the order of the file. The load ends at the first record whose
// old category is not above 0 (the empty file holds one deleted record).
// The table has no fixed capacity, so a map longer than the 999 rows a
// conversion can produce is still honoured row by row.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pb {

struct ModuleMapRow {
  int oldCategory = 0;
  int newCategory = 0;
  int reserved7 = 0;
  int reserved10 = 0;
  int rangeType = 0;
  std::string newCategoryText;  // the new category as CategoryText writes it
};

class ModuleCategoryMap {
 public:
  // Adds the row of one CAT2FROM.TMP record (20 bytes); false, adding
  // nothing, when its old category is not above 0 (the load ends there).
  bool AddRecord(std::string_view mapRecord);

  // The first row whose old category equals `oldCategory`.
  const ModuleMapRow* Find(int oldCategory) const;
  // The new category of the first row of that range type; 0 when none.
  int FirstOfRangeType(int rangeType) const;

  size_t size() const { return rows_.size(); }
  const std::vector<ModuleMapRow>& rows() const { return rows_; }

 private:
  std::vector<ModuleMapRow> rows_;
  // Per old category from 0 to 999, the index of its first row (-1: none),
  // so that a look-up costs the same for a map of any length.
  std::vector<int> firstRowOf_ = std::vector<int>(1000, -1);
};

// The range type whose first row gives a charge its default category: by
// record type 1 -> 2, 2 -> 4, 3 -> 5, 4 -> 1, 5 -> 6, 6 -> 2 when its history
// hours are above 0 (else 5), 7 and any other -> 5.
int DefaultRangeType(std::string_view recordType, double historyHours);

// A category as three digits with leading zeros.
std::string CategoryText(int category);

// The three lines of an exception entry: the label, the old and the new
// category, then the record (after the change), then one blank.
std::vector<std::string> ModuleExceptionEntry(std::string_view label, std::string_view oldCategory,
                                              std::string_view newCategory,
                                              std::string_view record);

}  // namespace pb
