// Keyed-file calls and row clearing of the charge-maintenance programs.
#include "maintenance/maintenance_files.h"

#include <string>

#include "data/data_file_table.h"

namespace pb {

int16_t CallFile(DataContext& data, DataFileId id, int16_t operation) {
  data.call.operation = operation;
  data.call.keyNumber = 0;
  CallDataFile(data, id);
  return data.call.status;
}

void ClearColumns(ProgramContext& ctx, int row, int first, int last) {
  if (last < first) return;
  ctx.screen.Write(row, first, std::string(static_cast<size_t>(last - first + 1), ' '),
                   ctx.currentAttribute);
}

}  // namespace pb
