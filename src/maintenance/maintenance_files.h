// Small helpers of the charge-maintenance programs for their keyed files and
// their screen rows.
//
// ClearColumns blanks part of a screen row in the current colours without
// moving the cursor. (The files are reached through CallDataFile of
// data/data_file_table.h.)
#pragma once

#include <cstdint>

#include "data/data_context.h"
#include "data/data_file_table.h"

namespace pb {

// Blanks columns first..last (1-based, both included) of `row`.
void ClearColumns(ProgramContext& ctx, int row, int first, int last);

// Blanks the whole row (columns 1 to 80).
inline void ClearRow(ProgramContext& ctx, int row) {
  ClearColumns(ctx, row, 1, 80);
}

}  // namespace pb
