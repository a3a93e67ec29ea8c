// WriteDataFileRecord: writes the buffer of an open keyed data file straight
// into its data part at record number n, bypassing the index.
//
// The batch passes that change records in place (the category conversion)
// read a record through the file's access routine, change it and write it
// back at the number the read reported in data.call.recordCount. The index
// is not touched; the file manager marks it for a rebuild, which the
// re-index program does afterwards. A failure of the write is raised as a
// RunTimeError with the file context, like every file call.
#pragma once

#include <cstdint>

#include "data/data_context.h"

namespace pb {

void WriteDataFileRecord(DataContext& data, DataFileId id, int32_t n);

}  // namespace pb
