// The option layouts: for every program that the report-options program
// KVOROPTS starts, where each option stands in the OptionString, how wide it
// is, what the operator may enter there and what a fresh run starts with.
//
// A layout is data: one small table per program, kept in one registry. The
// positions are the ones the program itself reads (1-based, counted from the
// first option character, never from the character 255 of a string handed
// back). The options screen builds its screen from the table, and the checks
// of option_checks.h validate what the operator entered against it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pb {

enum class OptionKind {
  kFlag,    // one character out of `allowed` ("YN", "12", " 12345", ...)
  kCode,    // a code or range bound: characters of `allowed`, or any printable one
  kDate,    // MMDDYY
  kNumber,  // a whole number: digits, blanks only after them
  kOutput,  // output device: "P" printer, "S" screen (the programs test for "S")
};

struct OptionField {
  int position = 1;  // 1-based
  int width = 1;
  std::string label;
  std::string note;  // shown after the field: what a blank or a letter means
  OptionKind kind = OptionKind::kFlag;
  // kFlag, kOutput: the characters allowed (a blank among them lets the field
  // stay blank). kCode: the characters allowed, empty for any printable one.
  std::string allowed;
  // The value of a fresh run, exactly `width` characters; a date field with
  // `defaultToday` starts with the date of the run instead.
  std::string defaultText;
  bool required = false;   // kCode, kDate, kNumber: a blank value is refused
  bool fullWidth = false;  // kCode: blank, or filled to the last place (job numbers)
  bool defaultToday = false;
};

// A from/thru pair: the thru bound must not be below the from bound. Each
// bound is one or more fields (a client code and a job number make one key);
// the bounds are compared as the program compares them (their texts joined,
// dates as YYMMDD), and only when no part of either bound is blank, since a
// blank bound is an open end.
struct OptionRange {
  std::vector<int> from;  // indices into OptionLayout::fields
  std::vector<int> thru;
};

struct OptionLayout {
  std::string program;
  std::vector<OptionField> fields;  // in screen order, which is position order
  std::vector<OptionRange> ranges;
};

// Every registered layout.
const std::vector<OptionLayout>& OptionLayouts();

// The layout of the program (exact name), or nullptr.
const OptionLayout* FindOptionLayout(std::string_view program);

// The length of the option text the layout describes: the end of its last field.
int LayoutLength(const OptionLayout& layout);

// The option text of a fresh run; `today` is the run date as MMDDYY.
std::string DefaultOptions(const OptionLayout& layout, std::string_view today);

// The options to offer: a string handed back (character 255 in front) loses
// the 255; an empty one gives the defaults; a short one is padded with
// blanks to the layout's length. Characters past the layout stay as they are.
std::string StartingOptions(const OptionLayout& layout, std::string_view given,
                            std::string_view today);

}  // namespace pb
