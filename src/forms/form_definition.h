// FormDefinition: a screen form held as data inside a form program, and the
// loader that reads it into the form engine's field tables.
//
// A definition is read front to back as items: the title, the page text
// lines (an item "$$EOS" ends a page, "$$END" ends the text), then one
// FormField per entry field. The page display reads the text items again each
// time it draws a page, so the loader keeps only the number of pages.
//
// The loader applies the default rules (an empty default becomes blanks of
// the field's width, "??" the start date's part for a date-part field), turns
// an empty maximum into character 255 (no upper bound), lays out the allowed
// values of each field as every allowed value followed by character 0, and
// for day-first operators arranges a leading month/day pair of fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pb {

struct HandoverBlock;
struct StartDate;

enum FieldType : int16_t {
  kTextField = 1,
  kNumericField = 2,
  kMonthField = 3,
  kDayField = 4,
  kYearField = 5,
  kDisplayOnlyField = 6,
  kTodayMonthField = 7,
  kTodayDayField = 8,
  kTodayYearField = 9,
  kCurrentHourField = 10,
  kCurrentMinuteField = 11,
};

// A default of these three characters: a new record keeps the field's value
// and the field editor never edits it (the program is told instead).
inline const std::string kKeepMarker = "\xFE\xFD\xFC";

// Page-text items that end a page and the whole text.
inline const std::string kEndOfPage = "$$EOS";
inline const std::string kEndOfText = "$$END";

// The stored upper bound that means "no upper bound".
inline const std::string kNoUpperBound(1, '\xFF');

// The largest number of fields a form may have.
inline constexpr int kMaxFormFields = 200;

// Run-time errors of a faulty form definition.
inline constexpr int kFormOutOfData = 4;            // "$$END" missing, items missing
inline constexpr int kFormSubscriptOutOfRange = 9;  // more fields than the tables hold

// Months January to December, two digits each (February 28).
inline const std::string kMonthLengths = "312831303130313130313031";

struct FormField {
  int16_t page = 0;  // 0 = first page
  int16_t fieldType = kTextField;
  int16_t length = 1;     // width in characters
  int16_t row = 0;        // 1-25; 0 = never shown
  int16_t column = 1;     // 1-80
  int16_t required = 0;   // 1 = a blank entry is rejected (not in search entry)
  int16_t decimals = 0;   // numeric: decimal places (negative: free point); text: hidden
  int16_t upperCase = 0;  // 1 = letters become capitals
  int16_t checkOption1 = 0;
  int16_t checkOption2 = 0;
  std::string defaultValue;
  std::string minValue;
  std::string maxValue;
  std::string allowedLetters;
};

// The definition as the program holds it. `text` holds the page-text items
// including the "$$EOS" items and the closing "$$END"; `fieldCount` is the
// count item, `fields` the field entries in field-number order.
struct FormDefinition {
  std::string title;
  std::vector<std::string> text;
  int fieldCount = 0;
  std::vector<FormField> fields;
};

// The engine's field tables, each indexed 1..fieldCount (entry 0 of the
// field and value tables is unused; previousValue(0) is the marker of a
// completed entry).
struct FormTables {
  std::vector<FormField> field;
  std::vector<std::string> fieldValue;
  std::vector<std::string> previousValue;
  std::vector<std::string> searchCriterion;
  int16_t fieldCount = 0;
  int16_t lastPageIndex = 0;
  int16_t currentPage = 0;
  std::string monthLengths;
  int16_t firstDateField = 1;
  int16_t secondDateField = 2;
};

// What the loader needs from the running program besides the definition.
struct FormLoadSettings {
  HandoverBlock& block;        // programTitle := the form's title
  const StartDate& startDate;  // for "??" defaults
  int dateOrder = 1;           // 0 = day before month: SetDateFieldOrder
};

// LoadFormDefinition: fills `tables` from `form`. Raises RunTimeError
// kFormOutOfData or kFormSubscriptOutOfRange for a faulty definition.
void LoadFormDefinition(const FormDefinition& form, FormTables& tables,
                        const FormLoadSettings& settings);

// Every allowed value of a field of `width` followed by character 0, from
// the form's letters: each group of `width` characters is one value.
std::string AllowedValueList(const std::string& letters, int width);

// True when `value` is one of the values of a list built above.
bool IsAllowedValue(const std::string& list, const std::string& value);

// Puts a day field before the month field when fields 1 and 2 are a month
// and a day: their columns are exchanged and the entry starts at field 2.
void SetDateFieldOrder(FormTables& tables);

// A text cut or padded with blanks to exactly `width` characters.
std::string FitToWidth(const std::string& text, int width);

}  // namespace pb
