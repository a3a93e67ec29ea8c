// The checks of the options screen: which keys a field takes, whether a
// field's value is valid, and whether a whole option text is, with the
// message that tells the operator what to enter instead.
//
// Dates are MMDDYY: six digits, month 01-12, day 01 to the last day of the
// month; the two-digit year is a leap year when it divides by 4 (right for
// every year from 1901 to 2099). Range bounds are compared as the programs
// compare them (see OptionRange).
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "suite/option_layouts.h"

namespace pb {

// The run date as MMDDYY.
std::string OptionDate(const std::tm& date);

bool IsValidOptionDate(std::string_view mmddyy);

// Whether the field takes the (already upper-cased) character as typed.
bool AcceptsCharacter(const OptionField& field, char c);

// What the field wants, for a key it refused or a value that is not valid.
std::string FieldHint(const OptionField& field);

// The message for an invalid value of the field; empty when it is valid.
std::string CheckOptionField(const OptionField& field, std::string_view value);

struct OptionProblem {
  int field = 0;  // index into the layout's fields: where the operator goes to correct it
  std::string message;
};

// The first problem of the option text (fields in order, then the ranges);
// none when the text is valid. The text is at least LayoutLength long.
std::optional<OptionProblem> CheckOptions(const OptionLayout& layout, std::string_view options);

}  // namespace pb
