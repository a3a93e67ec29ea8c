// Small helpers of the charge-maintenance programs for their keyed files and
// their screen rows.
//
// CallFile runs one FileOperation on a data file through its access routine
// with key number 0 and answers the FileStatus; a file-manager error is raised
// as a run-time error by the routine itself. ClearColumns blanks part of a
// screen row in the current colours without moving the cursor.
#pragma once

#include <cstdint>

#include "data/data_context.h"

namespace pb {

int16_t CallFile(DataContext& data, DataFileId id, int16_t operation);

// Blanks columns first..last (1-based, both included) of `row`.
void ClearColumns(ProgramContext& ctx, int row, int first, int last);

// Blanks the whole row (columns 1 to 80).
inline void ClearRow(ProgramContext& ctx, int row) {
  ClearColumns(ctx, row, 1, 80);
}

}  // namespace pb
