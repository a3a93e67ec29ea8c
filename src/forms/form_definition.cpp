// The form loader and the small rules of the field tables.
#include "forms/form_definition.h"

#include <algorithm>
#include <utility>

#include "frame/program_context.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {

// "??" becomes the start date's month, day or two-digit year.
void SetDateDefault(FormField& field, const StartDate& startDate) {
  switch (field.fieldType) {
    case kMonthField:
      field.defaultValue = startDate.month;
      break;
    case kDayField:
      field.defaultValue = startDate.day;
      break;
    case kYearField:
      field.defaultValue = startDate.year;
      break;
    default:
      break;
  }
}

}  // namespace

// Cuts or pads on the right to exactly width characters: "7" at width 3 gives "7" and two blanks.
// A width of zero or less gives an empty string.
std::string FitToWidth(const std::string& text, int width) {
  if (width <= 0) return std::string();
  std::string fitted = text.substr(0, static_cast<size_t>(width));
  fitted.resize(static_cast<size_t>(width), ' ');
  return fitted;
}

// Cuts the letters into pieces of the field's width, each closed by a NUL: "ABC" at width 2
// becomes "AB", NUL, "C ", NUL. The short last piece is padded so that it can equal a field value
// fitted to the same width.
std::string AllowedValueList(const std::string& letters, int width) {
  if (width <= 0) width = 1;
  std::string list;
  for (size_t at = 0; at < letters.size(); at += static_cast<size_t>(width)) {
    list += FitToWidth(letters.substr(at, static_cast<size_t>(width)), width);
    list += '\0';
  }
  return list;
}

bool IsAllowedValue(const std::string& list, const std::string& value) {
  // The closing NUL makes the match cover a whole entry: "A" does not match the entry "AB". The
  // value must therefore come padded to the entry width, as CheckFieldRange passes it.
  const std::string wanted = value + '\0';
  // A value must start at the beginning of one entry of the list.
  for (size_t at = 0; at < list.size();) {
    if (list.compare(at, wanted.size(), wanted) == 0) return true;
    const size_t end = list.find('\0', at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return false;
}

// Only the screen columns change places; the month stays field 1 and the day field 2.
// PickNextField reads firstDateField == 2 to enter the day first, and CheckDateParts to test the
// day against the month once the month is entered.
void SetDateFieldOrder(FormTables& tables) {
  if (tables.fieldCount < 2) return;
  FormField& first = tables.field[1];
  FormField& second = tables.field[2];
  if (first.fieldType != kMonthField || second.fieldType != kDayField) return;
  std::swap(first.column, second.column);
  tables.firstDateField = 2;
  tables.secondDateField = 1;
}

void LoadFormDefinition(const FormDefinition& form, FormTables& tables,
                        const FormLoadSettings& settings) {
  settings.block.programTitle = form.title;

  int16_t pages = 0;
  bool ended = false;
  for (const std::string& item : form.text) {
    if (item == kEndOfText) {
      ended = true;
      break;
    }
    if (item == kEndOfPage) ++pages;
  }
  if (!ended) throw RunTimeError(kFormOutOfData, "form text without " + kEndOfText);
  // Pages count from 0, so two page ends before the end of the text give a last index of 2.
  // EnterFormFields draws another page when the first field is not on this one.
  tables.currentPage = pages;
  tables.lastPageIndex = pages;

  if (form.fieldCount < 0 || form.fieldCount > kMaxFormFields) {
    throw RunTimeError(kFormSubscriptOutOfRange, "form field count");
  }
  if (static_cast<int>(form.fields.size()) < form.fieldCount) {
    throw RunTimeError(kFormOutOfData, "form fields missing");
  }
  const int count = form.fieldCount;
  tables.fieldCount = static_cast<int16_t>(count);
  // Element 0 is extra, so that field numbers from 1 index the tables directly.
  tables.field.assign(static_cast<size_t>(count) + 1, FormField{});
  tables.fieldValue.assign(static_cast<size_t>(count) + 1, std::string());
  tables.previousValue.assign(static_cast<size_t>(count) + 1, std::string());
  tables.searchCriterion.assign(static_cast<size_t>(count) + 1, std::string());

  for (int i = 1; i <= count; ++i) {
    FormField field = form.fields[static_cast<size_t>(i) - 1];
    // With this marker CheckFieldRange skips the numeric minimum as well as the maximum.
    if (field.maxValue.empty()) field.maxValue = kNoUpperBound;
    if (field.defaultValue.empty()) {
      field.defaultValue =
          std::string(static_cast<size_t>(std::max<int16_t>(field.length, 0)), ' ');
    } else if (field.defaultValue == "??") {
      SetDateDefault(field, settings.startDate);
    }
    if (!field.allowedLetters.empty()) {
      field.allowedLetters = AllowedValueList(field.allowedLetters, field.length);
    }
    tables.field[static_cast<size_t>(i)] = std::move(field);
    // The length is read from the table because field has just been moved from.
    tables.fieldValue[static_cast<size_t>(i)] = FitToWidth("", tables.field[i].length);
  }
  for (int i = 1; i <= count; ++i) {
    tables.previousValue[static_cast<size_t>(i)] = FitToWidth("", tables.field[i].length);
  }
  tables.monthLengths = kMonthLengths;
  tables.firstDateField = 1;
  tables.secondDateField = 2;
  // Must come last: it needs fields 1 and 2 loaded, and the two assignments above would undo its
  // order.
  if (settings.dateOrder == 0) SetDateFieldOrder(tables);
}

}  // namespace pb
