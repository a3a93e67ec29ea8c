// List lookup, dictionary listing, rebuild and report lines of the re-index.
#include "suite/reindex_files.h"

#include <sys/stat.h>

#include <algorithm>

#include "data/file_manager_call.h"
#include "data/index_definition.h"
#include "data/index_dictionary_fields.h"
#include "platform/files/data_path.h"
#include "platform/process/session.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {

// Locates a re-index list, gathers data files from the dictionary, rebuilds one file's index and
// words the result. Entries from a parsed list or from DictionaryDataFiles go one at a time to
// RebuildDataFile, whose ReindexResult then feeds ReindexResultLine and ReindexLogLines. The
// functions share no state between calls. A list that cannot be found raises an error, while the
// outcome of a rebuild is recorded in the result, so that it can be reported.
constexpr size_t kNameColumn = 10;

bool IsFile(const std::string& path) {
  // A directory of that name does not count, because only a regular file passes.
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A name from a list, fit to be shown: control characters as '?', cut short.
std::string Printable(const std::string& name) {
  std::string out = name.substr(0, 30);
  for (char& c : out) {
    // The cast matters where char is signed: bytes from 128 up would be negative there, fall below
    // 32 and turn into '?'.
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  }
  return out;
}


}  // namespace

std::string FindReindexList(const HandoverBlock& block, const std::string& listName) {
  const std::string inData = ResolveInDirectory(block.dataPath, listName);
  if (IsFile(inData)) return inData;
  const std::string& config = block.suite[kSlotSuiteConfig];
  // Without a configuration path there is no second directory to try, and the search ends in the
  // error below.
  if (!config.empty()) {
    const std::string inSuite = ResolveInDirectory(DirectoryOf(config), listName);
    if (IsFile(inSuite)) return inSuite;
  }
  throw RunTimeError(kFileNotFound, listName);
}

std::vector<ReindexEntry> DictionaryDataFiles(const std::string& dataDirectory,
                                              const std::string& operatorCode) {
  FileManagerSettings settings;
  settings.dataPath = dataDirectory;
  FileManager manager(settings);
  std::string record;
  std::string lastSearchKey;
  FileManagerCall call;
  call.fileName = "CVIDX";
  // The call block holds a pointer to record, so record must live as long as the block is in use.
  // The same block serves open, read and close, with only the operation changed.
  call.record = &record;
  call.operation = kOpen;
  CallFileManager(manager, call, lastSearchKey);
  std::vector<std::string> names;
  call.operation = kReadFirst;
  // The loop's first part reads the first record and its last part the one after, until a status
  // other than kStatusDone. The body must switch the operation to kReadNext, or the first record
  // would be read again and again.
  for (CallFileManager(manager, call, lastSearchKey); call.status == kStatusDone;
       CallFileManager(manager, call, lastSearchKey)) {
    std::string name(index_dictionary::FileName(record));
    // For an all-blank name find_last_not_of gives npos, and npos + 1 is 0, so the whole name is
    // erased and the entry is skipped below.
    name.erase(name.find_last_not_of(' ') + 1);
    std::string full;
    // Each '?' becomes the whole operator code, not one character of it, so the name can grow.
    for (char c : name) full += c == '?' ? operatorCode : std::string(1, c);
    if (!full.empty()) names.push_back(full);
    call.operation = kReadNext;
  }
  call.operation = kClose;
  CallFileManager(manager, call, lastSearchKey);
  // Formatting the names as a list and parsing it again gives dictionary names the same treatment
  // as names from a list file. Missing data parts must be marked before the erase, which keeps
  // only ready entries.
  std::vector<ReindexEntry> entries = ParseReindexList(FormatReindexList(names));
  MarkMissingDataParts(entries, dataDirectory);
  std::erase_if(entries,
                [](const ReindexEntry& e) { return e.state != ReindexEntryState::kReady; });
  return entries;
}

ReindexResult RebuildDataFile(const std::string& dataDirectory, const ReindexEntry& entry) {
  ReindexResult result;
  result.name = entry.name;
  if (entry.state == ReindexEntryState::kRefused) {
    result.outcome = ReindexOutcome::kRefused;
    return result;
  }
  if (entry.state == ReindexEntryState::kNoDataPart) {
    result.outcome = ReindexOutcome::kNoDataPart;
    return result;
  }
  const std::string dataPath = ResolveInDirectory(dataDirectory, entry.name + ".DAT");
  const std::string indexPath = ResolveInDirectory(dataDirectory, entry.name + ".IDX");
  // Captures dataDirectory and entry by reference, so it must not be used after this function
  // returns.
  const auto fromDictionary = [&](IndexDefinitionBlock& block) {
    return LookUpIndexDefinition(dataDirectory, entry.name, block);
  };
  // The call fills report and why directly in the result. Every RebuildOutcome needs its own case
  // here, because outcome starts as kRebuilt and a value without a case would be reported as a
  // success.
  switch (RebuildUnusedIndexPart(dataPath, indexPath, fromDictionary, result.report, result.why)) {
    case RebuildOutcome::kRebuilt:
      result.outcome = ReindexOutcome::kRebuilt;
      break;
    case RebuildOutcome::kInUse:
      result.outcome = ReindexOutcome::kInUse;
      break;
    case RebuildOutcome::kNoDefinition:
      result.outcome = ReindexOutcome::kNoDefinition;
      break;
    case RebuildOutcome::kFailed:
      result.outcome = ReindexOutcome::kFailed;
      break;
  }
  return result;
}

std::string ReindexResultLine(const ReindexResult& r) {
  std::string line = Printable(r.name);
  // Pads to column 10 but leaves at least one blank: a name of 5 characters is filled up to 10,
  // one of 12 to 13.
  line.resize(std::max(line.size() + 1, kNameColumn), ' ');
  switch (r.outcome) {
    case ReindexOutcome::kRebuilt:
      line += std::to_string(r.report.records) + " records indexed";
      if (r.report.repeatedUnique > 0) {
        line += ", " + std::to_string(r.report.repeatedUnique) + " repeat a unique key";
      }
      break;
    case ReindexOutcome::kRefused:
      line += "refused: not a data file name";
      break;
    case ReindexOutcome::kNoDataPart:
      line += "no data part, skipped";
      break;
    case ReindexOutcome::kInUse:
      line += "in use by another program, not rebuilt";
      break;
    case ReindexOutcome::kNoDefinition:
      line += "no index definition, not rebuilt";
      break;
    case ReindexOutcome::kFailed:
      line += "could not be rebuilt: " + r.why;
      break;
  }
  return line;
}

std::vector<std::string> ReindexLogLines(const ReindexResult& r) {
  std::vector<std::string> lines{ReindexResultLine(r)};
  if (r.outcome == ReindexOutcome::kRebuilt && r.report.repeatedUnique > 0) {
    std::string numbers = std::string(kNameColumn, ' ') + "records repeating a unique key:";
    for (uint32_t n : r.report.repeatedRecords) numbers += " " + std::to_string(n);
    // The list of numbers can be shorter than the count; with 25 repeats and 20 numbers held, the
    // dots show that more exist.
    if (r.report.repeatedUnique > r.report.repeatedRecords.size()) numbers += " ...";
    lines.push_back(numbers);
  }
  if (r.outcome == ReindexOutcome::kRebuilt) {
    for (const std::string& notice : RebuildNotices(r.name, r.report)) {
      // Indented to the name column, so the notices line up with the text after a short name in
      // the result line.
      lines.push_back(std::string(kNameColumn, ' ') + notice);
    }
  }
  return lines;
}

}  // namespace pb
