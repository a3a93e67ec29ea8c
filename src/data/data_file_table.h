// The table of the keyed data files and the one access routine behind all of
// their Open... routines.
//
// Each row names a file's data-file name, its record layout, the module whose
// absence makes its routine do nothing, and what is particular to it (the
// not-found text of a failed ReadByKey, the texts of a file whose module is
// not installed, a buffer laid out after every Open or CreateFile whatever the
// status, the entry log's reserved byte 187 blanked before every call).
//
// CallDataFile runs the steps every access routine runs, in this order:
//   1. the file's module is not installed: status := 0 (1 for the sequential
//      reads ReadNext, ReadPrevious, ReadFromKey, ReadFirst and ReadLast, so
//      that a scan of such a file ends), the not-installed texts, return;
//   2. fileName := the file's name ("PBLOG" + the operator code for the log);
//   3. the file's own state words in, CallFileManager, the state words out;
//   4. after Open or CreateFile with status 0: own file number and record
//      length from the call, and the buffer laid out again (blank);
//   5. after ReadByKey with status not 0: the not-found text;
//   6. the file open (own fileState > 0): the whole-record text := its buffer.
// The buffer goes to the file manager as the call's record; CreateFile reads
// the index definition from the hand-over block's definition area.
#pragma once

#include <span>
#include <string_view>

#include "data/data_context.h"
#include "data/record_field.h"
#include "data/record_layout.h"

namespace pb {

// The module a file belongs to; its routine does nothing while it is absent.
enum class DataModule {
  kAlways,
  kBillingFiles,           // billingFilesInstalled
  kControlFile,            // billingFilesInstalled, or controlFileAlways (profile 161) "1"
  kEstimating,             // estimatingInstalled (profile 165) "1"
  kProfitReporting,        // profitReportingInstalled
  kTimeHistory,            // timeHistoryInstalled
  kLedgerAndBillingFiles,  // ledgerInterfaceInstalled and billingFilesInstalled
  kReceivables,            // receivablesInstalled
};

struct DataFileSpec {
  DataFileId id;
  std::string_view fileName;  // the entry log's gets the operator code appended
  const RecordLayout& (*layout)();
  DataModule module = DataModule::kAlways;
  // ReadByKey with status not 0 writes notFoundText into notFoundField.
  std::string_view notFoundText = {};
  Field notFoundField = {};
  bool isEntryLog = false;            // name + operator code; byte 187 blanked
  bool isEmployeeFile = false;        // "000" reads "* Not Assigned  *"
  bool isProfitCategoryFile = false;  // the not-installed texts
  bool layOutWhateverStatus = false;  // PBCONTRL and PBTAX
};

std::span<const DataFileSpec> DataFileTable();
const DataFileSpec& DataFileSpecFor(DataFileId id);

// True when the routine of the file is to do nothing.
bool IsModuleMissing(const DataContext& data, DataModule module);

// The access routine of the file: performs data.call.operation on it.
void CallDataFile(DataContext& data, DataFileId id);

// Sets the operation and the key number, runs the file's access routine and
// answers the FileStatus (a file-manager error is raised by the routine).
inline int16_t CallDataFile(DataContext& data, DataFileId id, int16_t operation,
                            int16_t keyNumber = 0) {
  data.call.operation = operation;
  data.call.keyNumber = keyNumber;
  CallDataFile(data, id);
  return data.call.status;
}

}  // namespace pb
