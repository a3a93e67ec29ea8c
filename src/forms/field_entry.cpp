// The field entry loop: the fields of the loaded form one after the other in
// Add, Change or Search mode, each filled or edited by its type, validated,
// offered to the program's field check and shown, then the next field by the
// key that ended the edit.
//
// The checks of the run-time module are built in here:
// - CheckFieldText: a Numeric value (and a date part in search entry) is an
//   optional "-", digits and, with decimals in force, one "." followed by at
//   most that many digits. checkOption2 set: digits only (no sign, no point).
//   checkOption1 set: a whole number is filled with leading zeros to the
//   entry length, so codes and numbers are stored as "0012".
// - CheckDateParts: a blank part is valid (a required blank part was already
//   refused); otherwise one or two digits (filled to two with checkOption1),
//   month 1-12, day 1-31, the form's bounds, and the day within the month's
//   length (monthLengths, February 29 in years divisible by four, and while
//   the year is still blank) once the later of the month and day fields in
//   entry order and the year field are checked.
// - PickNextField: fields in entry order (a day-first month/day pair of
//   fields 1 and 2 is entered as 2, 1, 3, ...); Enter, Down, F9, PgDn and Tab
//   go to the next field, Up and Shift-Tab to the previous edited field,
//   PgUp to the first field of the previous page (of the form on page 0).
#include <cstdlib>
#include <ctime>

#include "forms/form_engine.h"
#include "frame/screen_services.h"
#include "frame/string_helpers.h"

namespace pb {

namespace {

bool IsBlank(const std::string& s) {
  return s.find_first_not_of(' ') == std::string::npos;
}

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The numeric value of a text as the range checks read it: blanks around
// it are ignored, an empty or unreadable text counts as 0.
double NumericValue(const std::string& s) {
  const std::string t = TrimBlanks(s);
  if (t.empty()) return 0.0;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  return end == t.c_str() ? 0.0 : v;
}

}  // namespace

void FormEngine::ShowEntryPrompt() {
  SetNormalColours(ctx);
  ctx.screen.Write(24, 1, kBlankLine, ctx.currentAttribute);
  SetPromptColours(ctx);
  ctx.screen.Write(24, 2, entryPrompt.substr(0, 78), ctx.currentAttribute);
  SetNormalColours(ctx);
}

void FormEngine::ChooseFirstField() {
  I = 1;
  if (ctx.profile.dateOrder == 0 && fieldCount >= 2 && field[1].fieldType == kMonthField &&
      field[2].fieldType == kDayField) {
    I = 2;
  }
}

void FormEngine::CopyFieldAttributes() {
  const FormField& f = field[I];
  entryLength = f.length;
  editRow = f.row;
  editColumn = f.column;
  editFieldType = f.fieldType;
  decimalsInForce_ = static_cast<int16_t>(std::abs(f.decimals));
  editUpperCase = f.upperCase != 0;
  editHidden = checkType_ == kTextField && decimalsInForce_ != 0;
}

void FormEngine::EnterFormFields() {
  if (!helpTried_) OpenHelpFile();
  firstEntry_ = false;
  ShowEntryPrompt();
  if (startField > 0) {
    I = startField;
    startField = 0;
  } else {
    ChooseFirstField();
  }
  completedFlag = false;
  skipToNextPage_ = false;
  skipRowOf_ = 0;
  previousValue[0].clear();
  entryEscaped = false;

  while (I >= 1 && I <= fieldCount) {
    statusWord = kProceed;
    checkType_ = field[I].fieldType;
    if (searchEntry && checkType_ >= kMonthField && checkType_ <= kYearField) {
      checkType_ = kNumericField;
    }
    CopyFieldAttributes();
    if (lastPageIndex > 0 && field[I].page != currentPage) {
      const int16_t kept = entryLength;
      currentPage = field[I].page;
      DrawFormPage();
      RedisplayFields();
      ShowEntryPrompt();
      entryLength = kept;
      skipToNextPage_ = false;
      skipRowOf_ = 0;
    }
    if (skipRowOf_ > 0 && skipRowOf_ < field[I].row) skipRowOf_ = 0;
    skipFieldOnce = false;
    if (eventCode == kIdle) {
      editResult = kEditContinue;
      RaiseEvent(kBeforeField);
      if (editResult != -9) entryLength = field[I].length;
    }
    valueBeforeEdit_ = fieldValue[I];
    editValue = fieldValue[I];

    do {
      DispatchFieldByType();
      if (editResult == kEditEscape) {
        if (eventCode == kIdle) {
          RaiseEvent(kFieldAbandoned);
          entryLength = field[I].length;
        }
        statusWord = kReject;
        entryEscaped = true;
        return;
      }
      if (keyClass == kKeyCompleted) completedFlag = true;
      if (keyClass == kKeyPageDown) skipToNextPage_ = true;
      if (keyClass == kKeySkipRow) skipRowOf_ = field[I].row;
      if (enteredLength < 0) enteredLength = 0;
      editValue = editValue.substr(0, static_cast<size_t>(enteredLength));
      CheckFieldValue();
      fieldValue[I] = FitToWidth(editValue, field[I].length);
      SetNormalColours(ctx);
      ctx.messageText = valueBeforeEdit_;
      if (statusWord == kProceed) {
        if (currentMode == kAddMode) hooks.CheckAddField(*this);
        if (currentMode == kChangeMode) hooks.CheckChangeField(*this);
      }
      DisplayField();
      if (eventCode == kIdle && (keyClass == kKeyPageDown || keyClass == kKeyPageUp)) {
        pageKeyRefused = true;
        RaiseEvent(kPageKey);
        if (pageKeyRefused) {
          skipToNextPage_ = false;
          keyClass = kKeyIgnored;
        }
      }
      entryLength = field[I].length;
    } while (keyClass < 0);

    if (statusWord != kProceed) {
      BeepOnFieldError();
      completedFlag = false;
      skipToNextPage_ = false;
      skipRowOf_ = 0;
      if (keyClass == kKeyUp || keyClass == kKeyBackTab || keyClass == kKeyPageUp) {
        MoveToNextField();
      }
    } else {
      MoveToNextField();
    }
    if (completedFlag && currentMode == kSearchMode) I = static_cast<int16_t>(fieldCount + 1);
  }

  for (int i = 1; i <= fieldCount; ++i) previousValue[i] = fieldValue[i];
  previousValue[0] = kNoUpperBound;
  statusWord = kProceed;
}

void FormEngine::DispatchFieldByType() {
  statusWord = kProceed;
  editResult = kEditDone;
  keyClass = kKeyNext;
  enteredLength = 2;
  switch (checkType_) {
    case kTextField:
    case kNumericField:
    case kMonthField:
    case kDayField:
    case kYearField:
      EditField();
      break;
    case kDisplayOnlyField:
      editValue = fieldValue[I];
      enteredLength = entryLength;
      break;
    case kTodayMonthField: {
      const std::tm now = ctx.env.clock->Now();
      rememberedDate_ = TwoDigits(now.tm_mon + 1) + "-" + TwoDigits(now.tm_mday) + "-" +
                        std::to_string(now.tm_year + 1900);
      editValue = rememberedDate_.substr(0, 2);
      break;
    }
    case kTodayDayField:
      editValue = rememberedDate_.size() >= 5 ? rememberedDate_.substr(3, 2) : "  ";
      break;
    case kTodayYearField:
      editValue =
          rememberedDate_.size() >= 2 ? rememberedDate_.substr(rememberedDate_.size() - 2) : "  ";
      break;
    case kCurrentHourField: {
      const std::tm now = ctx.env.clock->Now();
      rememberedTime_ =
          TwoDigits(now.tm_hour) + ":" + TwoDigits(now.tm_min) + ":" + TwoDigits(now.tm_sec);
      editValue = rememberedTime_.substr(0, 2);
      break;
    }
    case kCurrentMinuteField:
      editValue = rememberedTime_.size() >= 5 ? rememberedTime_.substr(3, 2) : "  ";
      break;
    default:
      break;
  }
}

void FormEngine::EditField() {
  if (skipFieldOnce) {
    editValue = fieldValue[I];
    enteredLength = entryLength;
    skipFieldOnce = false;
    editResult = kEditDone;
    keyClass = kKeyNext;
    return;
  }
  if ((I < fieldCount && skipToNextPage_) || (I < fieldCount && skipRowOf_ > 0) || completedFlag) {
    editValue = fieldValue[I];
    enteredLength = entryLength;
    return;
  }
  skipToNextPage_ = false;
  skipRowOf_ = 0;
  if (helpOpen() && I >= 1 && I <= kMaxFormFields) ShowFieldPrompt();
  RunFieldEditor();
  if (editResult == kEditDuplicate) {
    editValue = previousValue[I];
    enteredLength = static_cast<int16_t>(editValue.size());
    keyClass = kKeyNext;
  }
}

void FormEngine::CheckFieldValue() {
  if (checkType_ > kYearField) {
    statusWord = kProceed;
    return;
  }
  if (currentMode != kSearchMode && field[I].required == 1 &&
      (enteredLength == 0 || IsBlank(editValue))) {
    statusWord = kReject;
    blankRequired_ = true;
    return;
  }
  if (checkType_ >= kMonthField && checkType_ <= kYearField) {
    CheckDateParts();
    return;
  }
  CheckFieldRange();
}

void FormEngine::MeasureFreeDecimals() {
  if (editValue.find('.') == std::string::npos) return;
  std::string packed;
  for (char c : editValue) {
    if (c != ' ') packed += c;
  }
  if (packed.empty()) return;
  const int d = static_cast<int>(packed.size() - packed.find('.') - 1);
  if (d >= 0 && d < field[I].length - 1) decimalsInForce_ = static_cast<int16_t>(d);
}

void FormEngine::CheckFieldRange() {
  const FormField& f = field[I];
  if (f.decimals < 0) MeasureFreeDecimals();
  if (enteredLength == 0 || IsBlank(editValue)) {
    statusWord = kProceed;
    return;
  }
  CheckFieldText();
  if (statusWord == kReject) return;
  if (!f.allowedLetters.empty() &&
      !IsAllowedValue(f.allowedLetters, FitToWidth(editValue, f.length))) {
    statusWord = kReject;
    return;
  }
  if (checkType_ == kTextField) {
    statusWord = (editValue < f.minValue || editValue > f.maxValue) ? kReject : kProceed;
    return;
  }
  if (f.maxValue == kNoUpperBound) {
    statusWord = kProceed;
    return;
  }
  const double v = NumericValue(editValue);
  statusWord = (v < NumericValue(f.minValue) || v > NumericValue(f.maxValue)) ? kReject : kProceed;
}

void FormEngine::CheckFieldText() {
  statusWord = kProceed;
  if (checkType_ != kNumericField) return;
  const FormField& f = field[I];
  const std::string value = TrimBlanks(editValue);
  size_t at = 0;
  const bool wholeOnly = f.checkOption2 != 0;
  if (!wholeOnly && at < value.size() && value[at] == '-') ++at;
  size_t digits = 0, point = std::string::npos;
  for (; at < value.size(); ++at) {
    const char c = value[at];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && point == std::string::npos && !wholeOnly && decimalsInForce_ > 0) {
      point = at;
    } else {
      statusWord = kReject;
      return;
    }
  }
  if (digits == 0 ||
      (point != std::string::npos && value.size() - point - 1 > size_t(decimalsInForce_))) {
    statusWord = kReject;
    return;
  }
  if (f.checkOption1 != 0 && AllDigits(value) && value.size() <= size_t(entryLength)) {
    editValue = std::string(size_t(entryLength) - value.size(), '0') + value;
    enteredLength = entryLength;
  }
}

void FormEngine::CheckDateParts() {
  statusWord = kProceed;
  const FormField& f = field[I];
  std::string value = TrimBlanks(editValue);
  if (value.empty()) return;
  if (!AllDigits(value) || value.size() > 2 || (value.size() < 2 && f.checkOption1 == 0)) {
    statusWord = kReject;
    return;
  }
  if (value.size() < 2) value = "0" + value;
  editValue = value;
  enteredLength = 2;
  const int n = std::atoi(value.c_str());
  if ((checkType_ == kMonthField && (n < 1 || n > 12)) ||
      (checkType_ == kDayField && (n < 1 || n > 31))) {
    statusWord = kReject;
    return;
  }
  if (f.maxValue != kNoUpperBound &&
      (n < NumericValue(f.minValue) || n > NumericValue(f.maxValue))) {
    statusWord = kReject;
    return;
  }
  // The other parts of the date: the nearest month, day and year fields.
  auto nearest = [this](int16_t type) -> int16_t {
    for (int d = 1; d <= 2; ++d) {
      if (I + d <= fieldCount && field[I + d].fieldType == type) return int16_t(I + d);
      if (I - d >= 1 && field[I - d].fieldType == type) return int16_t(I - d);
    }
    return 0;
  };
  const bool dayFirst = firstDateField == 2;
  const bool checksDay = checkType_ == kYearField || (checkType_ == kDayField && !dayFirst) ||
                         (checkType_ == kMonthField && dayFirst);
  if (!checksDay) return;
  auto partValue = [&](int16_t type, int16_t at) -> int {
    if (type == checkType_) return n;
    if (at == 0) return -1;
    const std::string t = TrimBlanks(fieldValue[at]);
    return AllDigits(t) ? std::atoi(t.c_str()) : -1;
  };
  const int month = partValue(kMonthField, nearest(kMonthField));
  const int day = partValue(kDayField, nearest(kDayField));
  const int year = partValue(kYearField, nearest(kYearField));
  if (month < 1 || month > 12 || day < 1) return;
  int length = std::atoi(monthLengths.substr(size_t(month - 1) * 2, 2).c_str());
  // While the year is blank (or not yet a number) February may have 29
  // days; the year's own check tests the day again once it is known.
  if (month == 2 && (year < 0 || year % 4 == 0)) length = 29;
  if (day > length) statusWord = kReject;
}

void FormEngine::BeepOnFieldError() {
  if (statusWord == kRejectSilently) return;
  if (blankRequired_) {
    blankRequired_ = false;
    if (checkType_ == kDayField || checkType_ == kYearField) return;
  }
  ctx.env.sound->Beep();
}

bool FormEngine::IsEditedType(int16_t f) const {
  const int16_t type = field[f].fieldType;
  return type >= kTextField && type <= kYearField;
}

void FormEngine::PickNextField() {
  std::vector<int16_t> order;
  if (firstDateField == 2 && fieldCount >= 2) {
    order = {2, 1};
    for (int16_t f = 3; f <= fieldCount; ++f) order.push_back(f);
  } else {
    for (int16_t f = 1; f <= fieldCount; ++f) order.push_back(f);
  }
  size_t p = 0;
  while (p < order.size() && order[p] != I) ++p;
  if (p == order.size()) {
    I = static_cast<int16_t>(fieldCount + 1);
    return;
  }
  switch (keyClass) {
    case kKeyUp:
    case kKeyBackTab:
      for (size_t q = p; q-- > 0;) {
        if (IsEditedType(order[q])) {
          I = order[q];
          return;
        }
      }
      return;
    case kKeyPageUp: {
      const int16_t page = lastPageIndex > 0 && currentPage > 0 ? currentPage - 1 : 0;
      for (int16_t f : order) {
        if (lastPageIndex <= 0 || field[f].page == page) {
          I = f;
          return;
        }
      }
      I = order.front();
      return;
    }
    default:
      I = p + 1 < order.size() ? order[p + 1] : static_cast<int16_t>(fieldCount + 1);
      return;
  }
}

void FormEngine::MoveToNextField() {
  PickNextField();
  RaiseEvent(kFieldLeft);
}

void FormEngine::RaiseEvent(FormEvent event) {
  if (eventCode != kIdle) return;
  eventCode = event;
  hooks.OnFormEvent(*this);
  eventCode = kIdle;
}

}  // namespace pb
