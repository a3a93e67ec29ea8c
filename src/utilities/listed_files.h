// The files of other modules whose billing categories KTCLASS3 renumbers,
// held as data: each file's name, its record length and the 1-based
// positions of its 3-character category fields. The table ends with the
// entry "$$END".
//
// PBTIMADJ is listed with its record length of 138 (its categories at 10 and
// 136, the charge's category and its from-category), the length its records
// have in this system.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pb {

inline constexpr std::string_view kListedFilesEnd = "$$END";
inline constexpr int kMaximumListedPositions = 100;

struct ListedFile {
  std::string name;  // with extension, e.g. "APORDERS.DAT"
  int recordLength = 0;
  std::vector<int> positions;
};

std::span<const ListedFile> ListedFiles();

// The category map as KTCLASS3 works with it: texts of old and new category
// and range type, in the order of CAT2FROM.TMP.
struct TextMapRow {
  std::string oldCategory;
  std::string newCategory;
  std::string rangeType;
};

class TextCategoryMap {
 public:
  void Add(TextMapRow row);
  const TextMapRow* Find(std::string_view oldCategory) const;
  // The first row whose range type, taken as a number, is 2; none: null.
  const TextMapRow* defaultRow() const;
  size_t size() const { return rows_.size(); }

 private:
  std::vector<TextMapRow> rows_;
  int defaultRow_ = -1;
};

// What became of one category field of a listed file.
enum class FieldChange {
  kLeft,      // blank, holding character 0, or 980 and above
  kMapped,    // replaced by its new category
  kDefaulted  // not in the map: the default row's new category (a report entry)
};

// Converts the 3 characters at `position` (1-based) of `record` in place.
FieldChange ConvertCategoryField(const TextCategoryMap& map, std::string& record, int position);

// The three lines of an exception entry of KTCLASS3: the file name, the old
// category and its replacement, the record's first 130 characters with every
// character below code 32 shown as a blank, and one blank.
std::vector<std::string> OtherModuleExceptionEntry(std::string_view fileName,
                                                   std::string_view oldCategory,
                                                   std::string_view newCategory,
                                                   std::string_view record);

}  // namespace pb
