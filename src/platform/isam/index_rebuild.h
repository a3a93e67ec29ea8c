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
  // The old index part: how many slots it covered (when it could be read),
  // and where it was set aside when it was damaged or another file's.
  bool indexKnown = false;
  uint64_t indexedSlots = 0;
  std::string setAsidePath;
  std::string setAsideWhy;
  // Bytes of a partial last record moved from the data part into a side file.
  uint64_t partialBytes = 0;
  std::string partialPath;
  uint64_t cutRecords = 0;  // records of an unfinished bulk add cut away
  bool DataShorterThanIndex() const { return indexKnown && slots < indexedSlots; }
};

// The lines that tell an operator what a rebuild found beyond the ordinary:
// an index part set aside, a data part shorter than its index, a partial last
// record kept in a side file, an unfinished bulk add cut away.
std::vector<std::string> RebuildNotices(const std::string& fileName, const RebuildReport& report);

// Renames a damaged or foreign index part out of the way (NAME.IDX.BAD, or
// .BAD2 and on when that exists). Returns the new path, or "" with `why`.
std::string SetIndexPartAside(const std::string& indexPath, std::string& why);

// Cuts the records of an unfinished bulk add (past the slots the index covers)
// from the data part when the index part says one was under way. The caller
// is the only user of the file.
bool CutUnfinishedAppend(const std::string& dataPath, const std::string& indexPath,
                         RebuildReport& report, std::string& why);

// Builds a fresh index part for the data part (a partial last record is moved
// into a side file first; see RebuildReport). Other fields of `report` than
// those of the build itself are kept.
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
// unreadable it comes from `definitionSource` (the index dictionary). When the
// dictionary's definition differs from the index part's, the part belongs to
// another file: it is set aside and the dictionary's definition is used; a
// damaged part is set aside too.
RebuildOutcome RebuildUnusedIndexPart(
    const std::string& dataPath, const std::string& indexPath,
    const std::function<bool(IndexDefinitionBlock&)>& definitionSource, RebuildReport& report,
    std::string& why);

struct CheckReport {
  uint64_t slots = 0;
  uint64_t records = 0;
  uint64_t missingEntries = 0;    // records without their entry in some key
  uint64_t extraEntries = 0;      // entries that match no record
  uint64_t indexedSlots = 0;      // slots the index says it covers
  uint64_t partialBytes = 0;      // bytes past the last whole record of the data part
  bool sessionOpen = false;       // a session wrote and did not close cleanly
  bool writtenBehind = false;     // records were written by number behind the index
  bool stampMatches = false;      // data part unchanged since the last clean close
  bool unfinishedAppend = false;  // a bulk add did not commit
  bool DataShorterThanIndex() const { return slots < indexedSlots; }
  bool Agrees() const { return missingEntries == 0 && extraEntries == 0; }
};

bool CheckIndexPart(const std::string& dataPath, const std::string& indexPath, CheckReport& report,
                    std::string& why);

}  // namespace pb
