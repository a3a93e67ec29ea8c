// The listed-files table, KTCLASS3's map and the conversion of one field.
#include "utilities/listed_files.h"

#include "data/numeric_text.h"
#include "utilities/conversion_report.h"

namespace pb {

namespace {

// Both ends are included: Steps(25, 52) yields 25, 28 and so on up to 52, ten positions.
std::vector<int> Steps(int from, int to) {
  std::vector<int> positions;
  for (int p = from; p <= to; p += 3) positions.push_back(p);
  return positions;
}

std::vector<ListedFile> BuildTable() {
  std::vector<int> classes;
  // Four groups of twenty adjacent fields, each group starting 67 after the one before: the first
  // runs from 47 to 104, the last from 248 to 305, which makes 80 positions.
  for (int from : {47, 114, 181, 248}) {
    for (int p : Steps(from, from + 57)) classes.push_back(p);
  }
  return {
      {"APORDERS.DAT", 192, {79, 93, 107, 121, 135}},
      {"JTMASTER.DAT", 64, {9}},
      {"PBTRINT.DAT", 48, {9}},
      {"THMASTER.DAT", 64, {9}},
      {"PBTIMADJ.DAT", 138, {10, 136}},
      {"JTCTL.DAT", 256, Steps(25, 52)},
      {"JEHIST.DAT", 128, {7}},
      {"JEAVERGE.DAT", 128, {7}},
      {"JEAUDIT2.DAT", 128, {10}},
      {"JEREV.DAT", 128, {11}},
      {"JEBILEST.DAT", 128, {9}},
      {"JEVENES.DAT", 384, {9}},
      {"JECONTRL.DAT", 1280, {31,   34,   37,   40,   73,   76,   79,  82,   115,
                              118,  121,  124,  157,  160,  163,  166, 1180, 1183,
                              1186, 1189, 1192, 1195, 1198, 1201, 1204}},
      {"JECLASS.DAT", 384, classes},
      {std::string(kListedFilesEnd), 0, {}},
  };
}

}  // namespace

std::span<const ListedFile> ListedFiles() {
  static const std::vector<ListedFile> table = BuildTable();
  return table;
}

void TextCategoryMap::Add(TextMapRow row) {
  // Taken before the row is appended, so the size is the index this row will get. An index stays
  // right when the vector grows, where a pointer would not; later rows of range type 2 leave it
  // alone.
  if (defaultRow_ < 0 && RoundedValue(row.rangeType) == 2) {
    defaultRow_ = static_cast<int>(rows_.size());
  }
  rows_.push_back(std::move(row));
}

const TextMapRow* TextCategoryMap::Find(std::string_view oldCategory) const {
  // The comparison is by text, so "7  " does not find "007"; of duplicate old categories the
  // earliest row wins.
  for (const TextMapRow& row : rows_) {
    if (row.oldCategory == oldCategory) return &row;
  }
  return nullptr;
}

const TextMapRow* TextCategoryMap::defaultRow() const {
  return defaultRow_ < 0 ? nullptr : &rows_[static_cast<size_t>(defaultRow_)];
}

FieldChange ConvertCategoryField(const TextCategoryMap& map, std::string& record, int position) {
  const size_t at = static_cast<size_t>(position - 1);
  // Position 136 in a 138-byte record gives 135 + 3 = 138 and still fits; a field that would run
  // past the end is left alone.
  if (at + 3 > record.size()) return FieldChange::kLeft;
  const std::string value = record.substr(at, 3);
  if (value == "   " || value.find('\0') != std::string::npos) return FieldChange::kLeft;
  // This comes before the look-up, so 980 and above stay even when the map has a row for them,
  // while 979 goes on to the map.
  if (NumericValue(value) >= 980) return FieldChange::kLeft;
  if (const TextMapRow* row = map.Find(value)) {
    record.replace(at, 3, ReportField(row->newCategory, 3));
    return FieldChange::kMapped;
  }
  // Without a default row the field keeps its old text, yet the result is still kDefaulted.
  if (const TextMapRow* row = map.defaultRow()) {
    record.replace(at, 3, ReportField(row->newCategory, 3));
  }
  return FieldChange::kDefaulted;
}

std::vector<std::string> OtherModuleExceptionEntry(std::string_view fileName,
                                                   std::string_view oldCategory,
                                                   std::string_view newCategory,
                                                   std::string_view record) {
  std::string shown(record.substr(0, std::min<size_t>(record.size(), 130)));
  for (char& c : shown) {
    // The cast matters where char is signed: bytes of 128 and above would otherwise count as
    // negative and be blanked too.
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  return {ReportField(fileName, 34) + ":" + "  CATEGORY.: " + ReportField(oldCategory, 5) +
              "     REPLACED WITH: " + ReportField(newCategory, 16),
          "CONTENTS : " + ReportField(shown, 112), " "};
}

}  // namespace pb
