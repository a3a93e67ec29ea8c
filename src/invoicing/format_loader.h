// Loading the InvoiceLayout of an invoice: LoadInvoiceFormat and the reload of
// a binary format's continuation part.
//
// A job names its format by an 8-character name. The format file is
// IFF/<name>.IFF below the data directory (names matched case-insensitively).
// No name, or a name with characters other than letters, digits, "$", "_" and
// "-", gives the built-in layout. A name beginning with "$" whose file starts
// with "EXTENDED" is an extended text format: the built-in layout plus the
// fixed texts and positions its lines give. Any other file is a binary format
// whose trailer must match; a corrupt file is reported through the monitor and
// the built-in layout is used. A format whose rows cannot fit its page length
// (page length below the first body row or below the row above the amount-due
// row, or an amount-due row below 2) would print page after page and counts as
// corrupt too.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "invoicing/control_strings.h"
#include "invoicing/invoice_layout.h"
#include "invoicing/layout_sources.h"

namespace pb {

// Error number of a format file that the job names but that is gone when the
// format is loaded.
inline constexpr int kFormatFileMissing = 99;

// The screen side of loading a format; the invoice program implements it with
// its screen services.
class FormatLoadMonitor {
 public:
  virtual ~FormatLoadMonitor() = default;
  // Shows text ("Reading NAME.IFF") on screen row 22 while a binary format is read.
  virtual void ShowReading(const std::string& text) = 0;
  // Blanks screen row 22.
  virtual void EndReading() = 0;
  // Shows the two lines at rows 10 and 11 (column 3), beeps, waits for Enter
  // or Esc and blanks both rows.
  virtual void ReportCorruptFormat(const std::string& row10, const std::string& row11) = 0;
};

// The two message lines of a corrupt format file.
std::array<std::string, 2> CorruptFormatMessage(std::string_view name);

// True for a name of letters, digits, "$", "_" and "-" only (not empty).
bool IsValidFormatName(std::string_view name);

// The path of the format file for name (blanks at both ends ignored), or
// nullopt when the name is empty or not valid or the file does not exist.
std::optional<std::string> FindFormatFile(const std::string& dataDirectory, std::string_view name);

// Builds the layout of one invoice from the job's format name (blanks at both
// ends ignored). A binary format updates the placeholder table. Throws
// RunTimeError(kFormatFileMissing) when a valid name's file does not exist.
InvoiceLayout LoadInvoiceFormat(std::string_view formatName, const LayoutSources& sources,
                                PlaceholderTable& placeholders, FormatLoadMonitor& monitor);

// For a binary format whose first page has ended: re-reads the file (trailer
// checked) and, when it has a continuation part, takes its fixed texts and
// header field settings; then sets the rows of both attention lines to 0.
// Returns false, leaving the layout unchanged, when the file cannot be read or
// is corrupt; on true the caller sets the header items again.
bool ReloadContinuationFormat(InvoiceLayout& layout, const LayoutSources& sources);

}  // namespace pb
