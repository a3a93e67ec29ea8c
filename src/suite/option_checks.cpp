// Field and option-text checks of the options screen.
#include "suite/option_checks.h"

#include <algorithm>

namespace pb {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsBlank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// Needs two characters already known to be digits; "07" gives 7.
int TwoDigits(std::string_view s) {
  return (s[0] - '0') * 10 + (s[1] - '0');
}

// Digits, then nothing but blanks.
bool IsLeftAlignedDigits(std::string_view s) {
  size_t n = 0;
  while (n < s.size() && IsDigit(s[n])) ++n;
  // "12  " passes; " 12", "1 2" and an all-blank value do not.
  return n > 0 && IsBlank(s.substr(n));
}

// "Y or N", "1, 2, 3, 4 or 5": the letters of a choice for a message.
std::string Alternatives(std::string_view letters) {
  std::string text;
  for (size_t i = 0; i < letters.size(); ++i) {
    // The separator goes in front of each letter but the first, and " or " only in front of the
    // last.
    if (i > 0) text += i + 1 == letters.size() ? " or " : ", ";
    text += letters[i];
  }
  return text;
}

std::string FieldText(const OptionField& f, std::string_view options) {
  // Positions count from 1. The options must reach the field's start, since substr throws when it
  // begins beyond the end.
  return std::string(options.substr(f.position - 1, f.width));
}

// A bound as the program compares it: the parts joined, a date as YYMMDD.
std::string BoundKey(const OptionLayout& layout, const std::vector<int>& parts,
                     std::string_view options, bool& blank) {
  std::string key;
  for (int i : parts) {
    const OptionField& f = layout.fields[i];
    std::string value = FieldText(f, options);
    // The flag is only ever set, never cleared, so one variable can collect blanks from both
    // bounds of a range.
    if (IsBlank(value)) blank = true;
    // Year first makes text order follow date order within a century: "123199" becomes "991231".
    if (f.kind == OptionKind::kDate) value = value.substr(4, 2) + value.substr(0, 4);
    key += value;
  }
  return key;
}

std::string BoundLabel(const OptionLayout& layout, const std::vector<int>& parts) {
  std::string label;
  for (int i : parts) {
    if (!label.empty()) label += " and ";
    label += layout.fields[i].label;
  }
  return label;
}

}  // namespace

std::string OptionDate(const std::tm& date) {
  auto two = [](int v) {
    // tm_year counts from 1900, so 2024 arrives as 124 and is written "24". tm_mon counts from 0,
    // hence the 1 added below.
    v %= 100;
    return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
  };
  return two(date.tm_mon + 1) + two(date.tm_mday) + two(date.tm_year);
}

bool IsValidOptionDate(std::string_view d) {
  // TwoDigits checks nothing itself, so length and digits must be settled first.
  if (d.size() != 6 || !std::all_of(d.begin(), d.end(), IsDigit)) return false;
  const int month = TwoDigits(d.substr(0, 2));
  const int day = TwoDigits(d.substr(2, 2));
  const int year = TwoDigits(d.substr(4, 2));
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Must come before the table lookup, which month 00 or 13 would take out of bounds.
  if (month < 1 || month > 12) return false;
  // "022900" is valid because 0 divides by 4; "022901" is not, as February then ends on the 28th.
  const int last = kDays[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0);
  return day >= 1 && day <= last;
}

bool AcceptsCharacter(const OptionField& f, char c) {
  switch (f.kind) {
    case OptionKind::kFlag:
    case OptionKind::kOutput:
      // A blank gets no exception here: it is taken only when allowed contains one, as for the
      // copy number of KTBILLS.
      return f.allowed.find(c) != std::string::npos;
    case OptionKind::kCode:
      // With a list of allowed characters a blank is also taken, so that a field can be cleared or
      // left short; without a list, printable ASCII is taken.
      if (!f.allowed.empty()) return c == ' ' || f.allowed.find(c) != std::string::npos;
      return c >= 32 && c <= 126;
    case OptionKind::kDate:
    case OptionKind::kNumber:
      return c == ' ' || IsDigit(c);
  }
  return false;
}

std::string FieldHint(const OptionField& f) {
  switch (f.kind) {
    case OptionKind::kFlag: {
      std::string letters = f.allowed;
      // The blank is taken out of the list and put into words: " 12345" gives "Enter 1, 2, 3, 4 or
      // 5, or leave it blank."
      const bool blankAllowed = std::erase(letters, ' ') > 0;
      return "Enter " + Alternatives(letters) + (blankAllowed ? ", or leave it blank." : ".");
    }
    case OptionKind::kOutput:
      return "Enter P for the printer or S for the screen.";
    case OptionKind::kCode:
      // Tested before allowed, because job numbers have both and need the stricter hint.
      if (f.fullWidth)
        return "Enter all " + std::to_string(f.width) + " digits, or leave it blank.";
      if (!f.allowed.empty()) return "Enter digits only.";
      return "Enter letters, digits or signs only.";
    case OptionKind::kDate:
      return "Enter the date as MMDDYY (month, day, year).";
    case OptionKind::kNumber:
      return "Enter a whole number.";
  }
  return {};
}

std::string CheckOptionField(const OptionField& f, std::string_view value) {
  const bool blank = IsBlank(value);
  // Comes before the checks by kind, since those for dates and numbers accept a blank value.
  if (blank && f.required) return "This entry cannot be left blank.  " + FieldHint(f);
  bool valid = true;
  switch (f.kind) {
    case OptionKind::kFlag:
    case OptionKind::kOutput:
      valid = value.size() == 1 && AcceptsCharacter(f, value[0]);
      break;
    case OptionKind::kCode:
      valid =
          std::all_of(value.begin(), value.end(), [&](char c) { return AcceptsCharacter(f, c); });
      // The characters may each be fine while the layout is not: "12 4" gets this far and fails
      // here.
      if (valid && !blank && !f.allowed.empty()) valid = IsLeftAlignedDigits(value);
      // A job number must fill its field: "0123" passes, "123 " does not.
      if (valid && !blank && f.fullWidth) valid = value.find(' ') == std::string_view::npos;
      break;
    case OptionKind::kDate:
      valid = blank || IsValidOptionDate(value);
      break;
    case OptionKind::kNumber:
      valid = blank || IsLeftAlignedDigits(value);
      break;
  }
  return valid ? std::string() : FieldHint(f);
}

// Fields are checked before ranges, so BoundKey takes apart only values that are already valid.
std::optional<OptionProblem> CheckOptions(const OptionLayout& layout, std::string_view options) {
  for (size_t i = 0; i < layout.fields.size(); ++i) {
    std::string message = CheckOptionField(layout.fields[i], FieldText(layout.fields[i], options));
    if (!message.empty()) return OptionProblem{static_cast<int>(i), std::move(message)};
  }
  for (const OptionRange& range : layout.ranges) {
    bool blank = false;
    const std::string from = BoundKey(layout, range.from, options, blank);
    const std::string thru = BoundKey(layout, range.thru, options, blank);
    // A blank part in either bound leaves the range unchecked, as blanks stand for open ends.
    // Otherwise the joined keys are compared as text: for KTSTAFFD, client "ABCD" job "0200" thru
    // "ABCD" job "0100" is refused, while equal bounds pass.
    if (!blank && thru < from) {
      // The problem points at the first field of the thru bound, so that is where the operator is
      // sent, even if a later part is the lower one.
      return OptionProblem{range.thru.front(), BoundLabel(layout, range.thru) +
                                                   " must not be before " +
                                                   BoundLabel(layout, range.from) + "."};
    }
  }
  return std::nullopt;
}

}  // namespace pb
