// Keyed-file calls and row clearing of the charge-maintenance programs.
#include "maintenance/maintenance_files.h"

#include <string>

#include "data/data_file_table.h"

namespace pb {

void ClearColumns(ProgramContext& ctx, int row, int first, int last) {
  if (last < first) return;
  ctx.screen.Write(row, first, std::string(static_cast<size_t>(last - first + 1), ' '),
                   ctx.currentAttribute);
}

}  // namespace pb
