// The display line of the job list and the job key after a list's last job.
#include "maintenance/ktassent_job_list.h"

#include <cstdlib>

namespace pb {

namespace {

constexpr size_t kNameWidth = 20;
constexpr size_t kTitleWidth = 34;
constexpr size_t kOperatorWidth = 3;

// Cuts or pads to exactly `width`: at width 4, "AB" becomes "AB" and two blanks, and "ABCDE"
// becomes "ABCD".
std::string Fit(const std::string& text, size_t width) {
  std::string fitted = text.substr(0, width);
  fitted.resize(width, ' ');
  return fitted;
}

}  // namespace

std::string JobDisplayLine(const std::string& clientCode, const std::string& jobNumber,
                           const std::string& clientName, const std::string& title,
                           const std::string& operatorColumn) {
  // The line always comes to 4+1+4+1+20+2+34+2+3 = 71 characters, so the job window can take its
  // item width from the first line.
  return Fit(clientCode, 4) + "-" + Fit(jobNumber, 4) + " " + Fit(clientName, kNameWidth) + "  " +
         Fit(title, kTitleWidth) + "  " + Fit(operatorColumn, kOperatorWidth);
}

void SetOperatorColumn(std::string& displayLine, const std::string& operatorColumn) {
  // Counts back from the end, so the line must already hold at least the 3 characters of this
  // column.
  displayLine.replace(displayLine.size() - kOperatorWidth, kOperatorWidth,
                      Fit(operatorColumn, kOperatorWidth));
}

std::string NextJobNumber(const std::string& jobNumber) {
  const long n = std::atol(jobNumber.c_str());
  // The 255 characters sort after any digits, so a read from this key goes past the client's
  // numbered jobs. Below the limit, "0099" gives "0100".
  if (n >= 9999) return std::string(4, '\xFF');
  std::string text = std::to_string(n + 1);
  return std::string(text.size() < 4 ? 4 - text.size() : 0, '0') + text;
}

}  // namespace pb
