// The worksheet's quote list: ten entries in memory, the rest in the work file.
#include "review/quote_list.h"

#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "frame/program_context.h"
#include "frame/screen_services.h"
#include "platform/files/data_path.h"
#include "platform/isam/data_part.h"

namespace pb {

namespace {

void RaiseFileError(const QuoteList& list, int err) {
  throw RunTimeError(RunTimeNumberForErrno(err), list.fileName);
}

// The work file stays open and keeps its old records, but with quoteCount at 0 they cannot be read
// until new entries overwrite them.
void EmptyList(QuoteList& list) {
  for (std::string& slot : list.quoteSlots) slot.clear();
  list.quoteCount = 0;
  list.quotePosition = 0;
  list.quoteBuffer.Blank();
}

// A position before the first entry is a fault of the calling code.
void RequireEntry(const QuoteList& list) {
  if (list.quotePosition < 1) throw std::out_of_range("no current quote entry");
}

// Writes the buffer at the current position, counted from 1. With ten slots, position 10 goes to
// the last slot and position 11 to record 1 of the work file.
void Store(QuoteList& list) {
  RequireEntry(list);
  const int n = list.quotePosition;
  if (n <= kQuoteSlotCount) {
    list.quoteSlots[static_cast<size_t>(n - 1)] = list.quoteBuffer.bytes();
    return;
  }
  if (!list.file) throw RunTimeError(kBadFileNumber, list.fileName);
  const int err = list.file->Write(static_cast<uint32_t>(n - kQuoteSlotCount),
                                   list.quoteBuffer.bytes().data(), 1);
  if (err != 0) RaiseFileError(list, err);
}

void Load(QuoteList& list) {
  const int n = list.quotePosition;
  if (n <= kQuoteSlotCount) {
    list.quoteBuffer.Assign(list.quoteSlots[static_cast<size_t>(n - 1)]);
    return;
  }
  if (!list.file) throw RunTimeError(kBadFileNumber, list.fileName);
  const char* record = list.file->Record(static_cast<uint32_t>(n - kQuoteSlotCount));
  if (record == nullptr) throw RunTimeError(kInputPastEnd, list.fileName);
  list.quoteBuffer.Assign(std::string_view(record, static_cast<size_t>(kQuoteEntryLength)));
}

// At the end, position and buffer stay as they are, so a rewrite after the last read still reaches
// the last entry.
void ReadNext(QuoteList& list, FileManagerCall& call) {
  if (list.quotePosition >= list.quoteCount) {
    call.status = kStatusEndOrNotFound;
    return;
  }
  ++list.quotePosition;
  Load(list);
  call.status = kStatusDone;
}

// The operator code becomes part of a path, so the name is checked before a file number is
// reserved or a file is created.
void Open(ProgramContext& ctx, QuoteList& list, FileManagerCall& call) {
  if (!IsSafeFileName("VMEM." + ctx.profile.operatorCode)) {
    throw RunTimeError(kBadFileName, "VMEM." + ctx.profile.operatorCode);
  }
  // workNumber passes values both ways: 1 goes in, and the reserved number is read back.
  ctx.workNumber = 1;
  ReserveFileNumber(ctx);
  list.quoteFileNumber = ctx.workNumber;
  list.fileName = QuoteWorkFileName(ctx);
  // The exit action keeps a plain pointer, so the list must stay alive until Close removes the
  // action or the exit chain has run it.
  QuoteList* const open = &list;
  // The exit chain closes the work file when the run does not.
  ctx.openFiles.Add(list.quoteFileNumber, [open] {
    std::unique_ptr<DataPart> file = std::move(open->file);
    open->quoteFileNumber = 0;
  });
  // The number and exit action are already in place, so a failed open still leaves them for Close
  // or the exit chain to release.
  list.file = std::make_unique<DataPart>();
  const int err = list.file->Open(list.fileName, call.recordLength, true);
  if (err != 0) {
    list.file.reset();
    RaiseFileError(list, err);
  }
  list.quoteCount = 0;
  list.quotePosition = 0;
  call.status = kStatusDone;
}

// The exit action is removed first so that it cannot act on a closed list. The file object is
// destroyed before the unlink, and a work file that is already gone counts as deleted.
void Close(ProgramContext& ctx, QuoteList& list, FileManagerCall& call) {
  if (list.quoteFileNumber != 0) {
    ctx.openFiles.Remove(list.quoteFileNumber);
    if (list.quoteFileNumber < kFileNumberCount) {
      ctx.block.fileNumberInUse[static_cast<size_t>(list.quoteFileNumber)] = 0;
    }
    list.quoteFileNumber = 0;
  }
  list.file.reset();
  if (!list.fileName.empty() && ::unlink(list.fileName.c_str()) != 0 && errno != ENOENT) {
    RaiseFileError(list, errno);
  }
  EmptyList(list);
  call.status = kStatusDone;
}

}  // namespace

// Constructor and destructor are defined here because destroying the owned DataPart needs its
// complete type.
QuoteList::QuoteList() = default;
QuoteList::~QuoteList() = default;

std::string QuoteWorkFileName(const ProgramContext& ctx) {
  return ctx.block.dataPath + "VMEM." + ctx.profile.operatorCode;
}

// Open, close and the reads set call.status; add, rewrite and delete leave it unchanged and report
// failure only by raising an error.
void ManageQuoteList(ProgramContext& ctx, QuoteList& list, FileManagerCall& call) {
  switch (call.operation) {
    case kOpen:
      Open(ctx, list, call);
      return;
    case kClose:
      Close(ctx, list, call);
      return;
    case kAddRecord:
      // The new entry becomes the current one, so a rewrite straight after an add changes that
      // entry.
      list.quoteCount += 1;
      list.quotePosition = list.quoteCount;
      Store(list);
      return;
    case kRewriteRecord:
      Store(list);
      return;
    // Drops the whole list, not just the current entry.
    case kDeleteRecord:
      EmptyList(list);
      return;
    case kReadNext:
      ReadNext(list, call);
      return;
    case kReadFirst:
      // On an empty list the position stays 0, and a rewrite is then refused by RequireEntry.
      list.quotePosition = 0;
      ReadNext(list, call);
      return;
    default:
      // 246, as the file managers answer an operation they do not know.
      throw RunTimeError(kNoFreeFileNumber,
                         "quote list operation " + std::to_string(call.operation));
  }
}

}  // namespace pb
