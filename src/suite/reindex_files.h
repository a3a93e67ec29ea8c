// The work of the re-index stand-in apart from its screen: where a re-index
// list is found, which files the index dictionary knows, the rebuild of one
// data file and the lines that report it.
//
// A list handed over without a directory is looked for in the data directory
// first (KTVERIFY's list lies there), then beside the suite configuration,
// where the suite keeps the lists it ships (BCREIDX.CTL). A file is rebuilt
// from its data part with the definition its index part holds, or, when the
// index part is missing or unreadable, with its entry in the index dictionary
// CVIDX (an operator's file, e.g. PBLOGABC, under its "PBLOG?" entry). A file
// that a program has open is not touched.
#pragma once

#include <string>
#include <vector>

#include "data/reindex_list.h"
#include "platform/isam/index_rebuild.h"
#include "platform/process/handover_block.h"

namespace pb {

// The path of the list named listName; raises RunTimeError 64 for a name
// that is not a plain file name and 53 when neither place holds it.
std::string FindReindexList(const HandoverBlock& block, const std::string& listName);

// The data files of the index dictionary in dataDirectory ('?' replaced by
// the operator code) whose data part is there, as ready entries. Raises
// RunTimeError when CVIDX cannot be read.
std::vector<ReindexEntry> DictionaryDataFiles(const std::string& dataDirectory,
                                              const std::string& operatorCode);

enum class ReindexOutcome { kRebuilt, kRefused, kNoDataPart, kInUse, kNoDefinition, kFailed };

struct ReindexResult {
  std::string name;
  ReindexOutcome outcome = ReindexOutcome::kRebuilt;
  RebuildReport report;
  std::string why;
};

// Rebuilds the index of one entry of a list (refused and missing entries are
// only reported).
ReindexResult RebuildDataFile(const std::string& dataDirectory, const ReindexEntry& entry);

// One line for the screen and the log: the name, then what happened.
std::string ReindexResultLine(const ReindexResult& result);

// The log's lines for a result: the result line, and for a rebuilt file
// whose unique key repeats, the numbers of the records that repeat it.
std::vector<std::string> ReindexLogLines(const ReindexResult& result);

}  // namespace pb
