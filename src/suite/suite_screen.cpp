// Rows 6-22 hold the result lines; older lines scroll off the top.
#include "suite/suite_screen.h"

#include "frame/program_context.h"
#include "suite/menu_entries.h"

namespace pb {

namespace {
// Writes text rows and shows the newest result lines in a fixed block of rows.
constexpr int kFirstListRow = 6;
constexpr int kLastListRow = 22;
}  // namespace

void ShowRow(ProgramContext& ctx, int row, std::string text) {
  // Padding to 79 overwrites what an earlier, longer text left on the row.
  text.resize(79, ' ');
  ctx.screen.Write(row, 1, text, ctx.currentAttribute);
}

void ShowResultLines(ProgramContext& ctx, const std::vector<std::string>& lines) {
  const size_t rows = kLastListRow - kFirstListRow + 1;
  // 17 rows fit: of 20 lines, indexes 3 to 19 show. Unused rows are written blank.
  const size_t first = lines.size() > rows ? lines.size() - rows : 0;
  for (size_t i = 0; i < rows; ++i) {
    ShowRow(ctx, kFirstListRow + static_cast<int>(i),
            first + i < lines.size() ? " " + lines[first + i] : "");
  }
}

std::string ReturnProgram(const HandoverBlock& block) {
  return block.callerProgram.empty() ? kMenuName : block.callerProgram;
}

}  // namespace pb
