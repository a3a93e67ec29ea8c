// The report viewer: paging, sideways scrolling and the text search over the
// display lines of the report file.
#include "suite/report_viewer.h"

#include <algorithm>
#include <filesystem>

#include "platform/terminal/dos_keys.h"

namespace pb {

namespace {

// Shows a report held completely in memory as a window whose upper left corner is top_ and left_.
// Run loads the lines, resets the view and the search, then repeats draw, read key, act until Esc.
// Key handling changes only the position, the search state or the message row, and the next Draw
// brings the text rows up to date. AskSearchText sets searchText_, and Find turns it into match_
// and moves the window there. MaxTop and MaxLeft bound the scrolling.
constexpr int kStatusRow = 1;
constexpr int kFirstTextRow = 2;
constexpr int kHelpRow = 24;
constexpr int kMessageRow = 25;
constexpr int kLastColumn = 79;  // rows 24 and 25 are never written in column 80
constexpr size_t kSearchLength = 40;
constexpr char kPageBreakCharacter = '\xC4';  // a thin horizontal line

const std::string kEsc = "\x1b";
const std::string kEnter = "\r";
const std::string kBackspace = "\b";

std::string Cut(std::string text, size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

// Changes A to Z only, byte for byte, so the length stays the same and an offset found in the
// lowered text is valid in the original line.
std::string LowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

ReportViewer::ReportViewer(VirtualScreen& screen, Keyboard& keyboard, Sound& sound,
                           SuiteAttributes attributes)
    : screen_(screen), keyboard_(keyboard), sound_(sound), attributes_(attributes) {}

int ReportViewer::MaxTop() const {
  // The size is cast to int before the subtraction; unsigned arithmetic would wrap to a huge
  // number for a report shorter than the window, where the result has to be 0.
  return std::max(0, static_cast<int>(lines_.size()) - kViewerLines);
}

int ReportViewer::MaxLeft() const {
  return std::max(0, widest_ - kScreenColumns);
}

void ReportViewer::ShowMessage(const std::string& text) {
  screen_.Write(kMessageRow, 1, std::string(kLastColumn, ' '), attributes_.normal);
  screen_.Write(kMessageRow, 1, Cut(text, kLastColumn), attributes_.message);
  messageShown_ = !text.empty();
}

void ReportViewer::Draw() {
  const int count = static_cast<int>(lines_.size());
  const int last = std::min(count, top_ + kViewerLines);
  std::string status = " " + name_;
  const std::string where = "Lines " + std::to_string(top_ + 1) + "-" + std::to_string(last) +
                            " of " + std::to_string(count) + "   Column " +
                            std::to_string(left_ + 1) + " ";
  // Pads or cuts the name so that the position text ends exactly at the right edge, whatever its
  // length.
  status.resize(kScreenColumns - where.size(), ' ');
  screen_.Write(kStatusRow, 1, status + where, attributes_.bar);

  for (int r = 0; r < kViewerLines; ++r) {
    const int row = kFirstTextRow + r;
    const int index = top_ + r;
    std::string shown(kScreenColumns, ' ');
    // A page break ignores left_, so its rule spans the full width however far the view is
    // scrolled sideways.
    if (index < count && lines_[index].pageBreak) {
      shown.assign(kScreenColumns, kPageBreakCharacter);
    } else if (index < count && left_ < static_cast<int>(lines_[index].text.size())) {
      shown.replace(0, kScreenColumns, Cut(lines_[index].text.substr(left_), kScreenColumns));
      // Replacing the full width with a shorter piece shortens the string; the blanks added back
      // overwrite what the row showed before.
      shown.resize(kScreenColumns, ' ');
    }
    screen_.Write(row, 1, shown, attributes_.normal);
    if (index == match_.line) {
      // Clips the match to the visible columns. A match at offset 70 of length 6 with left_ at 72
      // gives from 72 and to 76, highlighted in screen columns 1 to 4. When the match lies wholly
      // outside the view, from is not below to and nothing is highlighted.
      const int from = std::max(match_.column, left_);
      const int to = std::min<int>(match_.column + searchText_.size(), left_ + kScreenColumns);
      if (from < to) {
        screen_.Write(row, from - left_ + 1, lines_[index].text.substr(from, to - from),
                      attributes_.entry);
      }
    }
  }
}

void ReportViewer::DrawEmpty(const std::string& message) {
  screen_.Clear(attributes_.normal);
  std::string status = " " + name_;
  status.resize(kScreenColumns, ' ');
  screen_.Write(kStatusRow, 1, status, attributes_.bar);
  const std::string shown = Cut(message, kLastColumn);
  // Half of the free width goes to the left of the message; the 1 is added because screen columns
  // count from 1.
  screen_.Write(12, static_cast<int>(kScreenColumns - shown.size()) / 2 + 1, shown,
                attributes_.message);
  screen_.Write(kHelpRow, 1, Cut("Esc=Exit", kLastColumn), attributes_.bar);
}

bool ReportViewer::AskSearchText() {
  // Typed into a local string, so Esc, or Enter on an empty prompt, leaves the previous search
  // text in place for F3.
  std::string text;
  Cursor& cursor = screen_.cursor();
  for (;;) {
    ShowMessage(kFindPrompt + text);
    cursor.row = kMessageRow;
    cursor.column = static_cast<int>(kFindPrompt.size() + text.size()) + 1;
    cursor.visible = true;
    const std::string key = keyboard_.Read();
    if (key == kEsc || key == kEnter) {
      cursor.visible = false;
      ShowMessage("");
      if (key == kEsc || text.empty()) return false;
      searchText_ = text;
      return true;
    }
    if (key == kBackspace) {
      if (!text.empty()) text.pop_back();
    } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 &&
               text.size() < kSearchLength) {
      text += key;
    } else {
      sound_.Beep();
    }
  }
}

void ReportViewer::Find(int fromLine) {
  const std::string wanted = LowerCase(searchText_);
  const int count = static_cast<int>(lines_.size());
  const int start = std::clamp(fromLine, 0, count);
  // From the start line to the end, then round from the report's start.
  for (int step = 0; step < count; ++step) {
    const int i = (start + step) % count;
    if (lines_[i].pageBreak) continue;
    // Finds the first occurrence in the line only; a repeated search goes on with the next line,
    // not further along this one.
    const size_t at = LowerCase(lines_[i].text).find(wanted);
    if (at == std::string::npos) continue;
    if (i < start) ShowMessage(kSearchWrappedNote);
    match_ = {i, static_cast<int>(at)};
    // The matching line becomes the top row, except near the end of the report, where the window
    // stops at MaxTop.
    top_ = std::min(i, MaxTop());
    const int end = match_.column + static_cast<int>(searchText_.size());
    if (match_.column < left_ || end > left_ + kScreenColumns) {
      // Moves sideways only when part of the match is out of view, aiming to leave kViewerStep
      // columns to the right of its end. The upper bound keeps the start of the match visible, and
      // a match near the start of a line gives a negative value, which becomes 0.
      left_ = std::clamp(end - kScreenColumns + kViewerStep, 0, std::min(MaxLeft(), match_.column));
    }
    return;
  }
  ShowMessage("\"" + searchText_ + "\" was not found.");
  sound_.Beep();
}

void ReportViewer::Run(const std::string& reportPath, const PrinterCodes& codes) {
  name_ = std::filesystem::path(reportPath).filename().string();
  const ReportText report = LoadReportText(reportPath, codes);
  lines_ = report.lines;
  widest_ = 0;
  for (const ReportLine& line : lines_) {
    widest_ = std::max(widest_, static_cast<int>(line.text.size()));
  }
  top_ = 0;
  left_ = 0;
  // Position, match and search text are reset so that a second Run on the same object starts
  // fresh.
  match_ = {};
  searchText_.clear();
  screen_.cursor().visible = false;

  // An empty list covers both a missing file and a file without lines; found tells them apart.
  // Returning here also keeps the main loop and Find from working without lines.
  if (lines_.empty()) {
    DrawEmpty(report.found ? "The report " + name_ + " is empty."
                           : "There is no report to show: " + name_ + " was not found.");
    while (keyboard_.Read() != kEsc) sound_.Beep();
    return;
  }

  screen_.Clear(attributes_.normal);
  screen_.Write(kHelpRow, 1, Cut(kViewerHelp, kLastColumn), attributes_.bar);
  messageShown_ = false;
  for (;;) {
    Draw();
    const std::string key = keyboard_.Read();
    // Cleared before the key is acted on, so a message that this key itself produces, such as the
    // wrapped note, stays until the next one.
    if (messageShown_) ShowMessage("");
    if (key == kEsc) return;
    if (key == ExtendedKey(kScanPgDn)) {
      top_ = std::min(top_ + kViewerLines, MaxTop());
    } else if (key == ExtendedKey(kScanPgUp)) {
      top_ = std::max(top_ - kViewerLines, 0);
    } else if (key == ExtendedKey(kScanDown)) {
      top_ = std::min(top_ + 1, MaxTop());
    } else if (key == ExtendedKey(kScanUp)) {
      top_ = std::max(top_ - 1, 0);
    } else if (key == ExtendedKey(kScanRight)) {
      left_ = std::min(left_ + kViewerStep, MaxLeft());
    } else if (key == ExtendedKey(kScanLeft)) {
      left_ = std::max(left_ - kViewerStep, 0);
    } else if (key == ExtendedKey(kScanHome)) {
      top_ = 0;
      left_ = 0;
    } else if (key == ExtendedKey(kScanEnd)) {
      top_ = MaxTop();
    } else if (key == FunctionKey(2)) {
      // Starts with the top visible line, so a match already in the window can be found.
      if (AskSearchText()) Find(top_);
    } else if (key == FunctionKey(3)) {
      if (searchText_.empty()) {
        if (AskSearchText()) Find(top_);
      } else {
        // Continues below the last match, or from the top visible line when no search has matched
        // yet.
        Find(match_.line >= 0 ? match_.line + 1 : top_);
      }
    } else {
      sound_.Beep();
    }
  }
}

}  // namespace pb
