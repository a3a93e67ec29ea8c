// The registry of option layouts, one table per program. Each table lists
// the program's options at the positions the program reads them; a small
// set of builders keeps the tables readable.
//
// Defaults: flags start as "N", the output device as "P" (printer), range
// bounds blank (the open ends each program fills in), and a thru date with
// the date of the run, unless the program names a default text of its own
// (KTSTAFFJ and KTSTAFFD compare their options with it).
#include "suite/option_layouts.h"

#include <algorithm>

namespace pb {

namespace {

const std::string kDigits = "0123456789";

OptionField Flag(int position, std::string label, std::string allowed = "YN",
                 std::string defaultText = "N") {
  std::string note = allowed == "YN" ? "Y/N" : "";
  return {position,
          1,
          std::move(label),
          std::move(note),
          OptionKind::kFlag,
          std::move(allowed),
          std::move(defaultText)};
}

OptionField Noted(OptionField field, std::string note) {
  field.note = std::move(note);
  return field;
}

OptionField Output(int position) {
  return {position, 1, "Output to Printer or Screen", "P/S", OptionKind::kOutput, "PS", "P"};
}

OptionField Code(int position, int width, std::string label, std::string allowed = "",
                 std::string defaultText = "") {
  if (defaultText.empty()) defaultText.assign(width, ' ');
  return {position,
          width,
          std::move(label),
          "",
          OptionKind::kCode,
          std::move(allowed),
          std::move(defaultText)};
}

OptionField JobNumber(int position, std::string label, std::string defaultText = "") {
  OptionField f = Code(position, 4, std::move(label), kDigits, std::move(defaultText));
  f.fullWidth = true;
  return f;
}

// A date the program cannot do without; its default is the given text or,
// when none is given, the date of the run.
OptionField RequiredDate(int position, std::string label, std::string defaultText = "") {
  OptionField f{position,          6,  std::move(label),      "MMDDYY",
                OptionKind::kDate, "", std::move(defaultText)};
  f.required = true;
  f.defaultToday = f.defaultText.empty();
  if (f.defaultToday) f.defaultText.assign(6, ' ');
  return f;
}

// A date that may stay blank (the program then takes another date).
OptionField OptionalDate(int position, std::string label) {
  return {position, 6, std::move(label), "MMDDYY", OptionKind::kDate, "", std::string(6, ' ')};
}

OptionField Number(int position, int width, std::string label, std::string defaultText) {
  defaultText.resize(width, ' ');
  OptionField f{position, width, std::move(label), "", OptionKind::kNumber, "", defaultText};
  f.required = true;
  return f;
}

OptionLayout KtBills() {
  return {"KTBILLS",
          {Noted(Code(1, 5, "First invoice number", kDigits), "blank = from the first"),
           Noted(Code(6, 5, "Last invoice number", kDigits), "blank = the first one, or all"),
           Flag(11, "Plain output without control strings"),
           Noted(Flag(12, "Copy number", " 12345", "1"), "1-5, blank = none"), Output(13),
           Number(14, 3, "Number of duplicate copies", "1")},
          {{{0}, {1}}}};
}

OptionLayout KtPrecheck() {
  return {"KTPRECHK",
          {Noted(Flag(1, "Jobs to bill", "12", "1"), "1 = all, 2 = approved only"),
           RequiredDate(2, "Billing date"),
           Noted(OptionalDate(8, "Bill thru date"), "MMDDYY, blank = billing date"),
           Noted(OptionalDate(14, "Profit reporting date"), "MMDDYY, blank = thru date")},
          {}};
}

// KTRECAP and KTDRAFTS share the review frame; KTDRAFTS has two more flags
// at positions 4 and 5, and everything after them lies two places further.
OptionLayout Review(std::string program, bool worksheet) {
  std::vector<OptionField> fields = {Flag(1, "Print jobs without detail"),
                                     Flag(2, "Include jobs approved for billing"),
                                     Flag(3, "Order by account executive")};
  if (worksheet) {
    fields.push_back(Noted(Flag(4, "Detail or Summary worksheet", "DS", "D"), "D/S"));
    fields.push_back(Flag(5, "Expanded descriptions"));
  }
  const int s = worksheet ? 2 : 0;
  fields.push_back(Code(4 + s, 3, "Account executive from"));
  fields.push_back(Code(7 + s, 3, "Account executive thru"));
  fields.push_back(Code(10 + s, 4, "Client from"));
  fields.push_back(JobNumber(14 + s, "Job from"));
  fields.push_back(Code(18 + s, 4, "Client thru"));
  fields.push_back(JobNumber(22 + s, "Job thru"));
  fields.push_back(RequiredDate(26 + s, "Thru date"));
  fields.push_back(Output(32 + s));
  const int ae = worksheet ? 5 : 3;
  return {std::move(program),
          std::move(fields),
          {{{ae}, {ae + 1}}, {{ae + 2, ae + 3}, {ae + 4, ae + 5}}}};
}

// KTSTAFFJ and KTSTAFFD: positions 1-19 alike; KTSTAFFJ compares client and
// job separately, KTSTAFFD as one client-job key.
OptionLayout StaffReport(std::string program, bool byDate) {
  std::vector<OptionField> fields = {Flag(1, "Print descriptions"),
                                     Code(2, 3, "Employee code from"),
                                     Code(5, 3, "Employee code thru"),
                                     RequiredDate(8, "Start date", "010100"),
                                     RequiredDate(14, "End date", "123199"),
                                     Code(20, 4, "Client from"),
                                     JobNumber(24, "Job from", byDate ? "0000" : ""),
                                     Code(28, 4, "Client thru"),
                                     JobNumber(32, "Job thru", byDate ? "9999" : ""),
                                     Output(36)};
  std::vector<OptionRange> ranges = {{{1}, {2}}, {{3}, {4}}};
  if (byDate) {
    ranges.push_back({{5, 6}, {7, 8}});
  } else {
    ranges.push_back({{5}, {7}});
    ranges.push_back({{6}, {8}});
  }
  return {std::move(program), std::move(fields), std::move(ranges)};
}

// KTCLOSE's options as entered; the run kind letter that its second pass
// puts in front moves them to positions 2-4.
OptionLayout KtClose() {
  return {"KTCLOSE",
          {Flag(1, "Close finally billed jobs"), Flag(2, "Delete closed jobs"),
           Noted(Flag(3, "Keep the sort work file"), "N = delete it")},
          {}};
}

std::vector<OptionLayout> BuildLayouts() {
  return {
      KtBills(),
      KtPrecheck(),
      Review("KTRECAP", false),
      Review("KTDRAFTS", true),
      StaffReport("KTSTAFFJ", false),
      StaffReport("KTSTAFFD", true),
      {"KTVOIDS", {Flag(1, "Print descriptions and cancel reasons"), Output(2)}, {}},
      {"KTLOGLST", {Output(1)}, {}},
      {"KTDONE", {Output(1)}, {}},
      {"KTPAUSED", {Output(1)}, {}},
      KtClose(),
      // KTVERIFY asks for its own choices once started; it takes no options.
      {"KTVERIFY", {}, {}},
  };
}

}  // namespace

const std::vector<OptionLayout>& OptionLayouts() {
  static const std::vector<OptionLayout> layouts = BuildLayouts();
  return layouts;
}

const OptionLayout* FindOptionLayout(std::string_view program) {
  for (const OptionLayout& layout : OptionLayouts()) {
    if (layout.program == program) return &layout;
  }
  return nullptr;
}

int LayoutLength(const OptionLayout& layout) {
  int length = 0;
  for (const OptionField& f : layout.fields) length = std::max(length, f.position + f.width - 1);
  return length;
}

std::string DefaultOptions(const OptionLayout& layout, std::string_view today) {
  std::string text(LayoutLength(layout), ' ');
  for (const OptionField& f : layout.fields) {
    std::string value = f.defaultToday ? std::string(today) : f.defaultText;
    value.resize(f.width, ' ');
    text.replace(f.position - 1, f.width, value);
  }
  return text;
}

std::string StartingOptions(const OptionLayout& layout, std::string_view given,
                            std::string_view today) {
  if (!given.empty() && given.front() == '\xFF') given.remove_prefix(1);
  if (given.empty()) return DefaultOptions(layout, today);
  std::string text(given);
  if (static_cast<int>(text.size()) < LayoutLength(layout)) text.resize(LayoutLength(layout), ' ');
  return text;
}

}  // namespace pb
