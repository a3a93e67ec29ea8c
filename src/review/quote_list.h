// QuoteList: the billing worksheet's list of quote entries of the billing
// category being printed, one QuoteEntry (data/records/report_work_records.h)
// per quote or purchase order that the category's charges are applied
// against.
//
// The list has no fixed bound: its first ten entries live in a table in
// memory, the rest in the work file dataPath + "VMEM." + operatorCode, entry
// n > 10 being record n - 10. ManageQuoteList is driven like the file
// managers: the caller sets call.operation (and, for Open, call.recordLength)
// and reads call.status and the list's buffer.
//
//   Open (0)           reserves a file number from 1 on, opens (creates or
//                      empties) the work file, empties the list
//   Close (1)          closes the work file, frees its number, deletes it,
//                      empties the list
//   AddRecord (2)      appends the buffer as entry count + 1 (now current)
//   RewriteRecord (3)  stores the buffer as the current entry
//   DeleteRecord (4)   empties the list (the file keeps its records; later
//                      adds overwrite them) and blanks the buffer
//   ReadNext (6)       status 1 after the last entry (nothing changes), else
//                      the next entry into the buffer, status 0
//   ReadFirst (12)     from before the first entry, as ReadNext
// Any other operation raises run-time error 246. File-system failures are
// raised as run-time errors of the work file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "data/records/report_work_records.h"
#include "platform/isam/file_manager_call.h"

namespace pb {

class DataPart;
class ProgramContext;

inline constexpr int kQuoteSlotCount = 10;

struct QuoteList {
  QuoteList();
  ~QuoteList();
  QuoteList(const QuoteList&) = delete;
  QuoteList& operator=(const QuoteList&) = delete;

  std::array<std::string, kQuoteSlotCount> quoteSlots;
  int quoteCount = 0;
  int quotePosition = 0;
  QuoteEntry quoteBuffer;
  int16_t quoteFileNumber = 0;
  std::string fileName;  // the open work file's path
  std::unique_ptr<DataPart> file;
};

// dataPath + "VMEM." + operatorCode.
std::string QuoteWorkFileName(const ProgramContext& ctx);

void ManageQuoteList(ProgramContext& ctx, QuoteList& list, FileManagerCall& call);

}  // namespace pb
