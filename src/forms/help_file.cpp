// Reading and finding the help file.
#include "forms/help_file.h"

#include <fstream>
#include <sstream>

#include "platform/files/data_path.h"
#include "platform/files/whole_file.h"

namespace pb {

namespace {

// "[n]" with 0 <= n <= 200 gives n; anything else -1.
int SectionNumber(const std::string& line) {
  if (line.size() < 3 || line.front() != '[' || line.back() != ']') return -1;
  const std::string digits = line.substr(1, line.size() - 2);
  // At most three digits reach std::stoi, so it cannot overflow; "[201]" passes here and is turned
  // down by the limit below.
  if (digits.empty() || digits.size() > 3) return -1;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
  }
  const int n = std::stoi(digits);
  return n <= 200 ? n : -1;
}

std::optional<std::string> ReadText(const std::string& path) {
  if (path.empty()) return std::nullopt;
  return ReadWholeFile(path);
}

}  // namespace

HelpFile::HelpFile(const std::string& text) {
  // Lines before the first heading go to section 0, and a later "[0]" adds to them.
  int section = 0;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // getline cuts at the line feed only; with CR LF line ends the carriage return would stay and
    // "[5]" would fail the closing-bracket test.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const int n = SectionNumber(line);
    if (n >= 0) {
      section = n;
      sections_[section];
      continue;
    }
    sections_[section].push_back(line);
  }
  // Trailing empty lines of a section are not part of its text.
  for (auto& [n, lines] : sections_) {
    // A line of blanks counts as empty too. Only the end is trimmed: a blank first line stays and
    // becomes the prompt line.
    while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos) {
      lines.pop_back();
    }
  }
}

std::optional<HelpFile> HelpFile::Open(const std::string& programName, const std::string& dataPath,
                                       const std::string& programFolder) {
  if (!IsProgramName(programName)) return std::nullopt;
  const std::string name = programName + ".HLP";
  const std::string dataDir = dataPath.empty() ? std::string(".") : dataPath;
  // The first directory that yields a text wins; the two files are not merged.
  for (const std::string& dir : {dataDir, programFolder}) {
    if (dir.empty()) continue;
    if (auto text = ReadText(ResolveInDirectory(dir, name))) return HelpFile(*text);
  }
  return std::nullopt;
}

const std::vector<std::string>& HelpFile::Lines(int field) const {
  // Static, so that the returned reference outlives the call.
  static const std::vector<std::string> none;
  const auto it = sections_.find(field);
  return it == sections_.end() ? none : it->second;
}

std::string HelpFile::PromptLine(int field) const {
  const std::vector<std::string>& lines = Lines(field);
  return lines.empty() ? std::string() : lines.front();
}

}  // namespace pb
