// DataContext: the shared variables of the data-file layer of one program.
//
// It holds the file-manager call (the sixteen FileManagerCall variables), the
// keyed FileManager, lastSearchKey, the whole-record text and, per data file,
// what its access routine keeps for the whole run: its own pair of state words
// (fileSlot, fileState), its file number and record length after an open, and
// its record buffer, a Record of the file's layout. The plain files of the
// system's own record-number and single-record managers keep their own state
// here too (PlainFile), beside the table of their open file numbers.
//
// The whole-record text is `wholeRecord`: after every call of an access
// routine whose file is open it points at that file's buffer, so code that
// copies or compares whole records sees the buffer of the file just used.
//
// The keyed file manager is made at its first use, so that the data directory,
// the operator code and the network mode are those the start-up decoded.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/record.h"
#include "frame/program_context.h"
#include "platform/files/record_number_file.h"
#include "platform/isam/file_manager.h"
#include "platform/isam/file_manager_call.h"

namespace pb {

// The keyed data files that have an access routine (see data_file_routines.h).
enum class DataFileId : int {
  kCharge,                // PBMASTER
  kClient,                // CLIENT
  kJob,                   // JOB
  kBillingCategory,       // BILLCAT
  kControl,               // PBCONTRL
  kApprovedJob,           // PBOKJOBS
  kJobEstimate,           // JEBILEST
  kTax,                   // PBTAX
  kShorthand,             // PBSHAND
  kIndexDictionary,       // CVIDX
  kProfitCategory,        // PRCAT
  kEntryLog,              // "PBLOG" + operator code
  kTimeAdjustment,        // PBTIMADJ
  kInvoiceDetail,         // PBINVDET
  kJobText,               // JOBTEXT
  kInvoiceCategory,       // BILLCAT as the invoice program reads it
  kParameter,             // CVPARM
  kNewControl,            // PBCTLNEW
  kNextMonthCharge,       // PBEOMMAS
  kMonthEndJob,           // PBEOMJOB
  kJournalLine,           // PBGLJRLN
  kLedgerInterface,       // PB2GLNEW
  kTransactionInterface,  // PBTRINT
  kUnappliedCash,         // PBUNAPCR
  kRate,                  // PBRATES
  kEmployee,              // EMPLOYEE
  kTimeByJobWork,         // "PBTBJ?"
  kMonthEndTransaction,   // PBTRINTN, month end's copy of PBTRINT
  kMonthEndControl,       // PBCTLEOM, the follow-up's copy of PBCONTRL
  kCount
};

inline constexpr int kDataFileCount = static_cast<int>(DataFileId::kCount);

// What an access routine keeps for its file between calls.
struct KeyedFile {
  explicit KeyedFile(const RecordLayout& layout) : buffer(layout) {}
  int16_t fileSlot = 0;
  int16_t fileState = 0;
  int16_t fileNumber = 0;
  int16_t recordLength = 0;
  Record buffer;
};

// A plain file of fixed-length records reached through the system's own
// managers: its name (with extension) and record length, and what its routine
// keeps between calls (file number, current record number, the record as last
// read or written) besides its buffer.
struct PlainFile {
  PlainFile(std::string name, int length, const RecordLayout& layout)
      : fileName(std::move(name)), requestedLength(length), buffer(layout) {}
  std::string fileName;
  int requestedLength;
  int16_t fileNumber = 0;
  int32_t currentRecord = 0;
  std::string recordCopy;
  Record buffer;
  int16_t reattachNumber = 0;  // the file number handed in for ReattachFile
};

class DataContext {
 public:
  explicit DataContext(ProgramContext& ctx);
  ~DataContext();
  DataContext(const DataContext&) = delete;
  DataContext& operator=(const DataContext&) = delete;

  ProgramContext& ctx;
  FileManagerCall call;
  std::string lastSearchKey;
  Record* wholeRecord = nullptr;        // the whole-record text (see above)
  std::optional<char> shorthandLeadIn;  // set by LoadShorthandMarker

  KeyedFile& file(DataFileId id) { return files_[static_cast<int>(id)]; }
  Record& buffer(DataFileId id) { return file(id).buffer; }

  // The keyed file manager, made at its first use.
  FileManager& manager();

  // CAT2FROM.TMP, the category map of the category conversion.
  PlainFile categoryMap;

  // Open plain files by file number (the record-number and single-record
  // managers); each is also listed in ctx.openFiles so the exit chain closes it.
  std::map<int16_t, RecordNumberFile> plainFiles;

 private:
  std::vector<KeyedFile> files_;  // by DataFileId
  std::unique_ptr<FileManager> manager_;
};

}  // namespace pb
