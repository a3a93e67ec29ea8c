// LoadInvoiceFormat: chooses between the built-in, extended and binary
// layouts, reads a binary format and refuses one that is corrupt.
#include "invoicing/format_loader.h"

#include "invoicing/binary_format.h"
#include "invoicing/default_format.h"
#include "invoicing/extended_format.h"
#include "invoicing/format_records.h"
#include "invoicing/format_text.h"
#include "invoicing/invoice_files.h"
#include "invoicing/layout_fit.h"
#include "platform/files/data_path.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {

// Decides which layout an invoice gets and keeps a failed read from leaving traces in the caller's
// data. LoadInvoiceFormat checks the trimmed name, reads the file and takes the extended or the
// binary route; if that route fails, it reports through the monitor and builds the built-in
// layout. ReloadContinuationFormat later finds the same file through the formatName that
// ReadBinaryLayout stored. Both binary paths work on a separate layout and hand it over after the
// last check.
std::string FormatPath(const std::string& dataDirectory, const std::string& name) {
  return ResolveInDirectory(ResolveInDirectory(dataDirectory, "IFF"), name + ".IFF");
}

// Reads a binary format whose trailer matched; false when it is corrupt.
bool ReadBinaryLayout(const std::string& name, const std::string& file, const LayoutSources& s,
                      PlaceholderTable& placeholders, FormatLoadMonitor& monitor,
                      InvoiceLayout& layout) {
  InvoiceLayout l;
  monitor.ShowReading("Reading " + name + ".IFF");
  const bool complete = ReadBinaryFormat(file, l);
  // Called before the result is tested, so the screen row is blanked for a corrupt file as well.
  monitor.EndReading();
  if (!complete) return false;
  // Decoding overwrites the table, so it works on a copy: a format refused by the page check below
  // leaves the caller's placeholders as they were.
  PlaceholderTable table = placeholders;
  DecodeControlStrings(l.codes, s.plainOutput, table);
  ApplyBinaryColumnFixes(l);
  const std::string discount = TrimBlanks(l.discountText);
  if (discount.empty() || discount == "^") l.discountText = s.discountText;
  if (!LayoutFitsPage(l)) return false;
  l.formatName = name;
  placeholders = table;
  layout = std::move(l);
  return true;
}

}  // namespace

std::array<std::string, 2> CorruptFormatMessage(std::string_view name) {
  // Without a dot, find returns npos and substr keeps the whole name.
  const std::string_view shown = name.substr(0, name.find('.'));
  return {
      "Invoice format " + std::string(shown) + " is corrupt and must be reloaded.  Current invoice",
      "will be printed in default format.  Press <Enter> to continue."};
}

bool IsValidFormatName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    // Dots and path separators are refused, so the name stays a single file name inside the IFF
    // directory.
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '$' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::string> FindFormatFile(const std::string& dataDirectory,
                                          std::string_view formatName) {
  const std::string name = TrimBlanks(formatName);
  if (!IsValidFormatName(name)) return std::nullopt;
  std::string path = FormatPath(dataDirectory, name);
  if (!ReadFileIfExists(path)) return std::nullopt;
  return path;
}

InvoiceLayout LoadInvoiceFormat(std::string_view formatName, const LayoutSources& s,
                                PlaceholderTable& placeholders, FormatLoadMonitor& monitor) {
  InvoiceLayout layout;
  const std::string name = TrimBlanks(formatName);
  if (!IsValidFormatName(name)) {
    BuildDefaultFormat(s, layout);
    return layout;
  }
  const std::optional<std::string> file = ReadFileIfExists(FormatPath(s.dataDirectory, name));
  if (!file) throw RunTimeError(kFormatFileMissing, name + ".IFF");

  // A name with "$" whose file lacks the marker is still tried as binary. An extended file that
  // does not fit the page is not; it goes straight to the corrupt report. In the binary branch the
  // checksum is tested first, because the record map relies on a matching trailer.
  if (name[0] == '$' && IsExtendedFormat(*file)) {
    BuildDefaultFormat(s, layout);
    ApplyExtendedFormat(*file, layout);
    if (LayoutFitsPage(layout)) return layout;
  } else if (FormatChecksumMatches(*file) &&
             ReadBinaryLayout(name, *file, s, placeholders, monitor, layout)) {
    return layout;
  }
  const auto message = CorruptFormatMessage(name);
  monitor.ReportCorruptFormat(message[0], message[1]);
  layout = InvoiceLayout{};
  BuildDefaultFormat(s, layout);
  return layout;
}

bool ReloadContinuationFormat(InvoiceLayout& layout, const LayoutSources& s) {
  // Extended layouts end here too, as they are marked built-in and have an empty formatName.
  if (layout.builtInLayout || !IsValidFormatName(layout.formatName)) return false;
  const std::optional<std::string> file =
      ReadFileIfExists(FormatPath(s.dataDirectory, layout.formatName));
  if (!file || !FormatChecksumMatches(*file)) return false;
  InvoiceLayout l = layout;
  // An offset of 0 means no continuation part: the first page's texts then stay, and just the
  // attention rows change.
  if (l.continuationOffset > 0 && !ReadContinuationPart(*file, l)) return false;
  if (!LayoutFitsPage(l)) return false;
  l.attention1.row = 0;
  l.attention2.row = 0;
  layout = std::move(l);
  return true;
}

}  // namespace pb
