// Turning the report file's printer bytes into display lines.
#include "suite/report_text.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/files/whole_file.h"

namespace pb {

namespace {

constexpr char kFormFeed = '\x0C';
constexpr char kTab = '\t';
constexpr size_t kTabColumns = 8;

struct Code {
  std::string_view text;
  bool endsPage;
};

// The block's codes, longest first, so a code that begins another one never
// takes its place. Empty codes are left out.
std::vector<Code> CodesToStrip(const PrinterCodes& codes) {
  std::vector<Code> list;
  if (!codes.formFeed.empty()) list.push_back({codes.formFeed, true});
  if (!codes.compressedPrint.empty()) list.push_back({codes.compressedPrint, false});
  if (!codes.normalPrint.empty()) list.push_back({codes.normalPrint, false});
  std::stable_sort(list.begin(), list.end(),
                   [](const Code& a, const Code& b) { return a.text.size() > b.text.size(); });
  return list;
}

// One printed line (without its line end) into display lines. The text
// before a page break is kept when it is not empty; the text after the last
// one is kept when it is not empty or the line had a line end (the printer
// would feed that line), so the codes that end the file add nothing.
void AddPrintedLine(std::string_view line, bool terminated, const std::vector<Code>& codes,
                    std::vector<ReportLine>& out) {
  std::string text;
  size_t i = 0;
  while (i < line.size()) {
    bool endsPage = false;
    size_t skip = 0;
    for (const Code& code : codes) {
      if (line.substr(i, code.text.size()) == code.text) {
        endsPage = code.endsPage;
        skip = code.text.size();
        break;
      }
    }
    if (skip == 0) {
      const char c = line[i];
      endsPage = c == kFormFeed;
      skip = 1;
      if (c == kTab) {
        text.append(kTabColumns - text.size() % kTabColumns, ' ');
      } else if (static_cast<unsigned char>(c) >= 32) {
        text += c;
      }
    }
    i += skip;
    if (endsPage) {
      if (!text.empty()) out.push_back({std::move(text), false});
      text.clear();
      out.push_back({"", true});
    }
  }
  if (!text.empty() || terminated) out.push_back({std::move(text), false});
}

}  // namespace

PrinterCodes PrinterCodesOf(const HandoverBlock& block) {
  return {block.formFeedCode, block.compressedPrintCode, block.normalPrintCode};
}

std::vector<ReportLine> ReportLinesOf(std::string_view bytes, const PrinterCodes& codes) {
  const std::vector<Code> list = CodesToStrip(codes);
  std::vector<ReportLine> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!last && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    AddPrintedLine(line, !last, list, lines);
    start = last ? bytes.size() : end + 1;
  }
  return lines;
}

ReportText LoadReportText(const std::string& path, const PrinterCodes& codes) {
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return {};
  return {true, ReportLinesOf(*bytes, codes)};
}

}  // namespace pb
