// ReindexList: the list of data files whose indexes the re-index program
// rebuilds.
//
// A text file of lines, each the base name of one keyed data file (upper
// case, at most 8 characters, no directory, no extension), ended by CR LF.
// KTVERIFY writes "KTVERIFY." + operatorCode in the data directory; the
// category conversion names BCREIDX.CTL, a list that comes with the suite.
//
// The names come from outside, so each one is checked before it becomes part
// of a path: a name with a directory part, "..", an extension, a wildcard, a
// control character or more than 8 characters is refused. Blank lines are
// skipped, a name listed twice counts once, and a name whose data part is not
// in the data directory (a module that is not installed) is skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pb {

inline const std::string kCategoryReindexList = "BCREIDX.CTL";

// The hand-over to the re-index program: its name and the run mode that
// makes it run unattended (and tells the program it starts afterwards that
// it comes back from the re-index).
inline const std::string kReindexProgramName = "KVOREIDX";
// The re-index log: what the re-index did, and what an open of a file mended.
inline const std::string kReindexLogName = "KVOREIDX.LOG";
inline const std::string kReindexRunMode = "AUTO";

enum class ReindexEntryState {
  kReady,       // the data part exists: rebuild it
  kRefused,     // not a plain data file name
  kNoDataPart,  // nothing to rebuild
};

struct ReindexEntry {
  std::string name;  // upper case when accepted; as read when refused
  ReindexEntryState state = ReindexEntryState::kReady;
};

// True for a name the list may hold (before upper-casing).
bool IsReindexName(std::string_view name);

// The lines of a list, checked; every entry is kReady or kRefused.
std::vector<ReindexEntry> ParseReindexList(std::string_view text);

// Marks the ready entries whose data part (NAME.DAT, any case) is missing
// from dataDirectory as kNoDataPart.
void MarkMissingDataParts(std::vector<ReindexEntry>& entries, const std::string& dataDirectory);

// Reads the list file at listPath and checks it against dataDirectory.
// Raises RunTimeError 53 when the file cannot be read.
std::vector<ReindexEntry> ReadReindexList(const std::string& listPath,
                                          const std::string& dataDirectory);

// The bytes of a list of names.
std::string FormatReindexList(const std::vector<std::string>& names);

// The name of the list KTVERIFY writes for an operator.
std::string VerifyReindexListName(const std::string& operatorCode);

}  // namespace pb
