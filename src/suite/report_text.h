// The report file as the viewer shows it: the bytes the printer would have
// received, turned into display lines.
//
// Lines end in CR LF (a lone LF ends a line too). In each line the printer
// codes of the block (form feed, compressed print, normal print) are removed
// wherever their exact texts occur, the longest first; a tab becomes blanks
// up to the next multiple of 8 columns; then every remaining control byte
// below 32 is dropped, so a stray CR or an unknown escape leaves only its
// printable part. A form feed (the form-feed code, or a bare
// byte 12) ends the page: the text before it, when there is any, stays a line
// of its own, a page break line follows, and the text after it starts the
// next line. Codes after the last line end (the report's closing form feed)
// add no empty line; a line that held only codes but ends in CR LF stays an
// empty line, as the printer would feed it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/process/handover_block.h"

namespace pb {

struct PrinterCodes {
  std::string formFeed;
  std::string compressedPrint;
  std::string normalPrint;
};

PrinterCodes PrinterCodesOf(const HandoverBlock& block);

struct ReportLine {
  std::string text;  // code-page-437 bytes, no control bytes
  bool pageBreak = false;
};

std::vector<ReportLine> ReportLinesOf(std::string_view bytes, const PrinterCodes& codes);

struct ReportText {
  bool found = false;  // the file exists and could be read
  std::vector<ReportLine> lines;
};

ReportText LoadReportText(const std::string& path, const PrinterCodes& codes);

}  // namespace pb
