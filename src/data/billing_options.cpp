// Decoding of the billing options and the starting invoice number rules.
#include "data/billing_options.h"

#include <algorithm>

namespace pb {

namespace {

// Positions count from 1. A position past the end gives an empty text, and so does 0, which wraps
// round to a huge offset.
std::string_view Slice(std::string_view text, size_t position, size_t width) {
  if (position - 1 >= text.size()) return {};
  return text.substr(position - 1, width);
}

std::string Padded(std::string_view text, size_t width) {
  std::string s(text);
  s.resize(width, ' ');
  return s;
}

// For "1030524" and position 2 the parts are "03", "05" and "24". Missing characters become
// blanks, so each part has two.
OptionDate DateAt(std::string_view options, size_t position) {
  return {Padded(Slice(options, position, 2), 2), Padded(Slice(options, position + 2, 2), 2),
          Padded(Slice(options, position + 4, 2), 2)};
}

bool IsBlankText(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

}  // namespace

BillingRunOptions ReadBillingRunOptions(std::string_view options, std::string_view menuChoice) {
  BillingRunOptions o;
  o.billAllJobs = Slice(options, 1, 1) == "1";
  o.previewRun = menuChoice == kPreviewMenuChoice;
  o.billingDate = DateAt(options, 2);
  // The order matters, as each date falls back on the one before it. An empty slice counts as
  // blank, so a short text such as "1030524" gives all three dates the same value.
  o.billThruDate = IsBlankText(Slice(options, 8, 2)) ? o.billingDate : DateAt(options, 8);
  o.profitReportingDate = IsBlankText(Slice(options, 14, 2)) ? o.billThruDate : DateAt(options, 14);
  return o;
}

bool IsUsableInvoiceNumber(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty() || text.size() > 5) return false;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  return std::any_of(text.begin(), text.end(), [](char c) { return c != '0'; });
}

bool NeedsStartingInvoiceNumber(std::string_view field) {
  // The fresh value needs its own test because it is a usable number; "1001 " passes all three and
  // is not asked for.
  return field == kFreshInvoiceNumberField || IsBlankText(field) || !IsUsableInvoiceNumber(field);
}

}  // namespace pb
