// Parsing and checking of re-index lists.
#include "data/reindex_list.h"

#include <sys/stat.h>

#include <algorithm>

#include "frame/string_helpers.h"
#include "platform/files/data_path.h"
#include "platform/process/block_file.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {

// Turns the text of a re-index list into checked entries and builds such lists. ReadReindexList
// loads the file, ParseReindexList sorts its lines into ready and refused names, and
// MarkMissingDataParts then looks on disk for the ready ones. That order matters, because a name
// goes into a path only after IsReindexName has accepted it.
constexpr size_t kMaxNameLength = 8;

}  // namespace

bool IsReindexName(std::string_view name) {
  if (!IsSafeFileName(name) || name.size() > kMaxNameLength) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // A dot is refused because ".DAT" is appended to the name later.
    return c == '.' || c == '?' || c == '*' || c == ' ' || c == '"';
  });
}

std::vector<ReindexEntry> ParseReindexList(std::string_view text) {
  std::vector<ReindexEntry> entries;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string line = TrimWhiteSpace(text.substr(0, end));
    // Without a last line feed, find gives npos: the rest is the last line and everything is
    // removed, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty()) continue;
    if (!IsReindexName(line)) {
      entries.push_back({line, ReindexEntryState::kRefused});
      continue;
    }
    const std::string name = UpperAscii(line);
    // Names are compared after upper-casing, so "abc" and "ABC" give one entry. Refused lines are
    // kept as often as they occur.
    const bool listed = std::any_of(entries.begin(), entries.end(), [&](const ReindexEntry& e) {
      return e.state != ReindexEntryState::kRefused && e.name == name;
    });
    if (!listed) entries.push_back({name, ReindexEntryState::kReady});
  }
  return entries;
}

void MarkMissingDataParts(std::vector<ReindexEntry>& entries, const std::string& dataDirectory) {
  for (ReindexEntry& e : entries) {
    if (e.state != ReindexEntryState::kReady) continue;
    struct stat st {};
    const std::string path = ResolveInDirectory(dataDirectory, e.name + ".DAT");
    // Any failure of stat counts as missing, and so does a directory or other non-regular file of
    // that name.
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      e.state = ReindexEntryState::kNoDataPart;
    }
  }
}

std::vector<ReindexEntry> ReadReindexList(const std::string& listPath,
                                          const std::string& dataDirectory) {
  const auto text = ReadWholeFile(listPath);
  if (!text) throw RunTimeError(kFileNotFound, listPath);
  std::vector<ReindexEntry> entries = ParseReindexList(*text);
  MarkMissingDataParts(entries, dataDirectory);
  return entries;
}

std::string FormatReindexList(const std::vector<std::string>& names) {
  std::string out;
  // The last name gets its CR LF too: A and B give "A\r\nB\r\n", and no names give an empty
  // string.
  for (const std::string& name : names) out += name + "\r\n";
  return out;
}

std::string VerifyReindexListName(const std::string& operatorCode) {
  return "KTVERIFY." + operatorCode;
}

}  // namespace pb
