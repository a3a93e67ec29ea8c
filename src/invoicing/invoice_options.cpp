// Reading the invoice program's option string.
#include "invoicing/invoice_options.h"

#include "data/numeric_text.h"

namespace pb {

namespace {

// Positions from..from+width-1 (1-based), blanks where the text is too short.
std::string Positions(std::string_view options, size_t from, size_t width) {
  std::string text(width, ' ');
  for (size_t i = 0; i < width; ++i) {
    const size_t at = from - 1 + i;
    if (at < options.size()) text[i] = options[at];
  }
  return text;
}

bool Blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

InvoiceOptions ReadInvoiceOptions(std::string_view options, std::string_view menuChoice) {
  InvoiceOptions o;
  o.reprint = menuChoice.size() == 1 && menuChoice[0] == kReprintMenuChoice;
  const std::string from = Positions(options, 1, 5);
  const std::string thru = Positions(options, 6, 5);
  // Blank digits become an empty string, which no invoice number sorts below, so the run starts at
  // the first invoice.
  o.fromText = Blank(from) ? "" : from;
  o.thruText = thru;
  // The order of the two fallbacks matters. With "00100" in positions 1-5 and blanks in 6-10, this
  // line makes the last number "00100" and one number is selected. Only when both fields are blank
  // does the next line set the byte FF, which compares above ordinary text.
  if (Blank(o.thruText) && !o.fromText.empty()) o.thruText = o.fromText;
  if (Blank(o.thruText)) o.thruText = std::string(1, '\xFF');
  const char copy = Positions(options, kCopyNumberPosition, 1)[0];
  if (copy >= '1' && copy <= '5') o.copyNumber = copy - '0';
  o.screen = Positions(options, 13, 1) == "S";
  o.plain = Positions(options, 11, 1) == "Y" || o.screen;
  o.duplicates = static_cast<int>(NumericValue(Positions(options, 14, 3)));
  return o;
}

std::string OptionsForCopy(std::string options, int copyNumber) {
  // The resize only lengthens: a text that already reaches position 12 keeps everything behind it.
  if (options.size() < kCopyNumberPosition) options.resize(kCopyNumberPosition, ' ');
  options[kCopyNumberPosition - 1] = static_cast<char>('0' + copyNumber);
  return options;
}

}  // namespace pb
