// KTCLASS1's form as data: the page text of rows 3 to 24 and the 25 fields.
#include "utilities/ktclass1_form.h"

namespace pb {

namespace {

// Builds a required numeric field of three digits; the limits are given as text, as the form
// definition holds them.
FormField CategoryField(int16_t row, int16_t column, const char* min, const char* max) {
  FormField f;
  f.fieldType = kNumericField;
  f.length = 3;
  f.row = row;
  f.column = column;
  f.required = 1;
  f.checkOption1 = 1;
  f.checkOption2 = 1;
  f.minValue = min;
  f.maxValue = max;
  return f;
}

}  // namespace

FormDefinition Ktclass1Form() {
  FormDefinition form;
  form.title = kConversionTitle;
  // The first text is row 3 of the screen, so "Retainer" stands on row 5 and "Billing Category" on
  // row 14. A line added or removed here shifts the blanks away from the rows given to the fields
  // below.
  form.text = {
      "                         -Old Ranges-      -New Ranges-",
      "                         Low    High       Low    High",
      "Retainer                 ___               ___",
      "Employee Time            ___    ___        ___    ___",
      "Finished Service         ___    ___        ___    ___",
      "Miscellaneous Expense    ___    ___        ___    ___",
      "Outside Purchase         ___    ___        ___    ___",
      "Advance Billing          ___               ___",
      " ",
      std::string(79, '\xC4'),
      " ",
      "Billing Category         ___             New Billing Cateqory  ___",
      "Description              _________________________",
      " ",
      "General Ledger no.       _______",
      "Default Profit Rept Cat. ___",
      " ",
      " ",
      " ",
      " ",
      " ",
      " ",
      kEndOfText,
  };
  // The position in this list is the field number: the ninth entry, row 7 column 44, is
  // kNewFinishedServiceLow. The order must therefore follow the constants of ktclass1_field.
  form.fields = {
      CategoryField(5, 26, "1", "979"),   CategoryField(5, 44, "1", "979"),
      CategoryField(6, 26, "1", "979"),   CategoryField(6, 33, "1", "999"),
      CategoryField(6, 44, "1", "979"),   CategoryField(6, 51, "1", "979"),
      CategoryField(7, 26, "000", "979"), CategoryField(7, 33, "000", "979"),
      CategoryField(7, 44, "000", "979"), CategoryField(7, 51, "000", "979"),
      CategoryField(8, 26, "1", "979"),   CategoryField(8, 33, "1", "979"),
      CategoryField(8, 44, "1", "979"),   CategoryField(8, 51, "1", "979"),
      CategoryField(9, 26, "1", "979"),   CategoryField(9, 33, "1", "979"),
      CategoryField(9, 44, "1", "979"),   CategoryField(9, 51, "1", "979"),
      CategoryField(10, 26, "1", "979"),  CategoryField(10, 44, "1", "979"),
      CategoryField(14, 26, "1", "999"),  CategoryField(14, 64, "1", "979"),
  };
  // Fields 23 to 25 are appended in the order of their constants and are shown for information;
  // PrepareChange makes them display-only.
  FormField description;
  description.fieldType = kTextField;
  description.length = 25;
  description.row = 15;
  description.column = 26;
  form.fields.push_back(description);

  FormField ledger;
  ledger.fieldType = kNumericField;
  // The length matches the seven underscores on row 17 of the page text.
  ledger.length = 7;
  ledger.row = 17;
  ledger.column = 26;
  ledger.decimals = 2;
  ledger.checkOption1 = 1;
  ledger.checkOption2 = 1;
  form.fields.push_back(ledger);

  FormField profit = CategoryField(18, 26, "1", "999");
  // CategoryField marks its field as required; the profit category may stay empty.
  profit.required = 0;
  form.fields.push_back(profit);

  // The count must come to kAllFieldCount, 25, because the loops of KTCLASS1 run over the fields
  // up to that number.
  form.fieldCount = static_cast<int>(form.fields.size());
  return form;
}

}  // namespace pb
