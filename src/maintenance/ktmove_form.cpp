// The form of KTMOVE, held as data.
#include "maintenance/ktmove_form.h"

#include "maintenance/form_fields.h"

namespace pb {

namespace {

// Builds the transfer form as plain data, the screen text and the ten entry fields laid over it.
// Field hands place and limits to PlacedField and adds the default value, Required marks the
// result as mandatory, and TransferForm puts the pieces together. Text and fields are tied only by
// row and column, so moving one means moving the other.
FormField Field(int16_t type, int16_t length, int16_t row, int16_t column, int16_t option,
                std::string defaultValue = {}, std::string minValue = {}, std::string maxValue = {},
                std::string allowed = {}) {
  FormField f = PlacedField(type, length, row, column, option, std::move(minValue),
                            std::move(maxValue), std::move(allowed));
  f.defaultValue = std::move(defaultValue);
  return f;
}

// Takes and returns the field by value, so it can wrap a Field call inside the list below.
FormField Required(FormField f, bool upperCase) {
  f.required = 1;
  f.upperCase = upperCase ? 1 : 0;
  return f;
}

}  // namespace

FormDefinition TransferForm() {
  FormDefinition form;
  form.title = "Transfer Charges";
  // The first line falls on row 3, which puts the client line on row 4, where its fields are
  // placed.
  form.text = {
      "                        From           To",
      "   Client               ____          ____",
      "   Job number           ____          ____",
      "   Billing category     ___           ___",
      " ",
      "   Transfer estimates?  _ (Y/N)",
      "   Transfer history ?   _ (Y/N)",
      " ",
      "   Do you wish to transfer all billing records ?  _ (Y/N)",
      "   Is this a correction of the data entry or do",
      "   you just want to bill the charges differently? _ (C/B)",
      " ",
      "   Client and job numbers are required. To transfer all charges from one job",
      "   to another leave the billing category blank. To transfer just one billing",
      "   category, enter both the 'from' and the 'to' categories.",
  };
  // Seven blank lines fill rows 18 to 24 before the end mark.
  for (int row = 18; row <= 24; ++row) form.text.push_back(" ");
  form.text.push_back(kEndOfText);
  // The order gives the fields their numbers 1 to 10, which must agree with ktmove_field. The two
  // category fields are not required.
  form.fields = {
      Required(Field(kTextField, 4, 4, 25, 1), true),
      Required(Field(kNumericField, 4, 5, 25, 1, {}, "1", "9999"), false),
      Field(kNumericField, 3, 6, 25, 1, {}, "1", "999"),
      Required(Field(kTextField, 4, 4, 39, 1), true),
      Required(Field(kNumericField, 4, 5, 39, 1, {}, "1", "9999"), false),
      Field(kNumericField, 3, 6, 39, 1, {}, "1", "999"),
      Required(Field(kTextField, 1, 8, 25, 0, "N", {}, {}, "YN"), true),
      Required(Field(kTextField, 1, 9, 25, 0, "N", {}, {}, "YN"), true),
      Required(Field(kTextField, 1, 11, 51, 0, "Y", {}, {}, "YN"), true),
      Required(Field(kTextField, 1, 13, 51, 0, "C", {}, {}, "CB"), true),
  };
  form.fieldCount = static_cast<int>(form.fields.size());
  return form;
}

}  // namespace pb
