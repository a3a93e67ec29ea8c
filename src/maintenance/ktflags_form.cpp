// The form of KTFLAGS, held as data. The box is drawn with the screen's
// line characters (code page 437).
#include "maintenance/ktflags_form.h"

#include "maintenance/form_fields.h"

namespace pb {

namespace {

// Adds to the placed field what this form needs: the required flag, and upper case for text fields
// only.
FormField Field(int16_t type, int16_t length, int16_t row, int16_t column, bool required,
                int16_t option, std::string minValue = {}, std::string maxValue = {},
                std::string allowed = {}) {
  FormField f = PlacedField(type, length, row, column, option, std::move(minValue),
                            std::move(maxValue), std::move(allowed));
  f.required = required ? 1 : 0;
  f.upperCase = type == kTextField ? 1 : 0;
  return f;
}

const std::string kVertical = "\xB3";
// The 74 characters and two corners make a box 76 columns wide, so text passed to BoxLine must be
// 74 characters long.
const std::string kHorizontal74 = [] {
  std::string line;
  for (int i = 0; i < 74; ++i) line += "\xC4";
  return line;
}();

std::string BoxLine(const std::string& text) {
  return kVertical + text + kVertical;
}

}  // namespace

FormDefinition StatusChangeForm() {
  FormDefinition form;
  form.title = "Change Billing Status";
  // Text line n belongs to row n + 2, as the field table shows: the client line is the fifth and
  // its field is on row 7. Its underscores follow 34 characters, hence column 35. Text and table
  // must be changed together.
  form.text = {
      " ",
      " ",
      " ",
      " ",
      "               Client             ____",
      "               Job                ____",
      "               Billing Category   ___",
      " ",
      " ",
      "      Change from billing status _ to billing status _",
      " ",
      " ",
      "\xDA" + kHorizontal74 + "\xBF",
      BoxLine("        Miscellaneous expense    ___                                      "),
      BoxLine("        Outside purchase         ___                                      "),
      BoxLine("        Time                     ___                                      "),
      "\xC0" + kHorizontal74 + "\xD9",
      " ",
      " ",
      " ",
      " ",
      " ",
      kEndOfText};
  // The order here is the numbering in ktflags_field. The letter O is allowed as From status but
  // not as To status, so charges can leave it but not enter it. The numeric type of the last three
  // is only their starting type; SetProfitFieldType switches it during entry.
  form.fields = {
      Field(kTextField, 4, 7, 35, true, 1),
      Field(kNumericField, 4, 8, 35, false, 1, "1", "9999"),
      Field(kNumericField, 3, 9, 35, false, 1, "1", "999"),
      Field(kTextField, 1, 12, 34, true, 0, {}, {}, "BHCONAS"),
      Field(kTextField, 1, 12, 54, true, 0, {}, {}, "BHCNAS"),
      Field(kNumericField, 3, 16, 35, false, 1, "500", "999"),
      Field(kNumericField, 3, 17, 35, false, 1, "500", "999"),
      Field(kNumericField, 3, 18, 35, false, 1, "001", "999"),
  };
  form.fieldCount = static_cast<int>(form.fields.size());
  return form;
}

}  // namespace pb
