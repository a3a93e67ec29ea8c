// Rebuild and check of an index part from its data part.
//
// BuildIndexPart writes a complete new index part next to the old one and
// renames it into place, so a build that stops half-way leaves the old index
// part as it was. Deleted (zero) records are left out, records keep their
// numbers, and a unique key that now repeats is reported while every record
// stays in the index. The caller makes sure no other process uses the file
// (the file manager holds its presence lock; pbdata takes it the same way).
//
// RebuildUnusedIndexPart is the re-index of a whole file: it takes the index
// part's presence lock itself and refuses a file that a program has open.
//
// CheckIndexPart compares an index part with its data part entry by entry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/isam/file_manager_call.h"

namespace pb {

struct RebuildReport {
  uint64_t slots = 0;                     // record slots in the data part
  uint64_t records = 0;                   // records indexed (slots minus deleted)
  uint64_t repeatedUnique = 0;            // records whose unique key repeats an earlier one
  std::vector<uint32_t> repeatedRecords;  // their numbers (the first 100)
};

bool BuildIndexPart(const std::string& dataPath, const std::string& indexPath,
                    const IndexDefinitionBlock& definition, RebuildReport& report,
                    std::string& why);

// Reads the definition an index part was created from.
bool ReadIndexDefinition(const std::string& indexPath, IndexDefinitionBlock& definition,
                         std::string& why);

enum class RebuildOutcome { kRebuilt, kInUse, kNoDefinition, kFailed };

// Rebuilds the index part of a file that no program has open, holding the
// index part's presence lock exclusively (without waiting) for the build. The
// definition is the index part's own; when the index part is missing or
// unreadable it comes from `definitionSource` (the index dictionary).
RebuildOutcome RebuildUnusedIndexPart(
    const std::string& dataPath, const std::string& indexPath,
    const std::function<bool(IndexDefinitionBlock&)>& definitionSource, RebuildReport& report,
    std::string& why);

struct CheckReport {
  uint64_t slots = 0;
  uint64_t records = 0;
  uint64_t missingEntries = 0;  // records without their entry in some key
  uint64_t extraEntries = 0;    // entries that match no record
  uint64_t indexedSlots = 0;    // slots the index says it covers
  bool sessionOpen = false;     // a session wrote and did not close cleanly
  bool writtenBehind = false;   // records were written by number behind the index
  bool stampMatches = false;    // data part unchanged since the last clean close
  bool Agrees() const { return missingEntries == 0 && extraEntries == 0; }
};

bool CheckIndexPart(const std::string& dataPath, const std::string& indexPath, CheckReport& report,
                    std::string& why);

}  // namespace pb
