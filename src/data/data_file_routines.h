// The data files are reached through one routine, CallDataFile of
// data_file_table.h: the caller puts the key fields in the file's buffer
// (data.buffer(DataFileId::...)), names the operation and tests the
// FileStatus it answers; the table there says what is particular to each
// file. The one file with a routine of its own is CAT2FROM.TMP, which
// OpenCategoryMapFile reaches through the system's own record-number manager
// (record_number_file_manager.h).
#pragma once

#include "data/data_context.h"
#include "data/data_file_table.h"

namespace pb {

// CAT2FROM.TMP: its saved manager state in, the record-number manager, out;
// after Open or CreateFile its buffer is laid out again.
void OpenCategoryMapFile(DataContext& data);

}  // namespace pb
