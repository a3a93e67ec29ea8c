// WriteDataFileRecord: writes a keyed data file's buffer straight into its
// data part as record n, behind the file manager's index (month end builds
// the next month's charge master so). The index is not maintained: the file
// manager notices the change and the index is rebuilt from the data part.
//
// The file must be open through its access routine. Like the routine, it
// does nothing (status 0) while the file's module is not installed. Records
// may be written from 1 up to one past the last; status 1 otherwise. A
// non-zero error code of the file manager is raised as a RunTimeError.
#pragma once

#include <cstdint>

#include "data/data_context.h"

namespace pb {

void WriteDataFileRecord(DataContext& data, DataFileId id, int32_t n);

}  // namespace pb
