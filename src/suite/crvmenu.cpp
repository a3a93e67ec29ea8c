// The menu screen: entries in two columns from row 4, the highlighted one as
// a bar in the normal colours reversed, the key help on the message row.
#include "suite/crvmenu.h"

#include "frame/program_context.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "suite/menu_entries.h"

namespace pb {

namespace {

// Shows the menu table and runs its key loop. Each pass in ProgramMain waits for one key and turns
// it into a chosen entry, a new highlight position or a beep. A choice fills the hand-over block
// before control is chained to the entry's program, while a move repaints just the two cells
// concerned.
constexpr int kFirstRow = 4;
// Cells 39 wide from columns 1 and 41 end at columns 39 and 79.
constexpr int kColumnStart[2] = {1, 41};
constexpr size_t kCellWidth = 39;  // never column 80

// A cursor key arrives as two characters, a zero byte and a letter. The zero is built by count
// because a literal starting with it would make an empty string.
const std::string kUp = std::string(1, '\0') + 'H';
const std::string kDown = std::string(1, '\0') + 'P';
const std::string kLeft = std::string(1, '\0') + 'K';
const std::string kRight = std::string(1, '\0') + 'M';

int RowsPerColumn() {
  // Rounds up, so an odd entry goes to the left column: 7 entries make 4 rows.
  return (static_cast<int>(MenuEntries().size()) + 1) / 2;
}

// The highlighted entry is a bar in the normal colours reversed, so that it
// stands out from the others by more than brightness whatever the colours.
uint8_t HighlightBar(const ProgramContext& ctx) {
  const ColourPair& normal = ctx.colours.normal;
  return Attribute(normal.background, normal.foreground & 7);
}

void DrawEntry(ProgramContext& ctx, int index, bool highlighted) {
  const MenuEntry& entry = MenuEntries()[index];
  std::string cell = std::string(1, entry.key) + " " + entry.title;
  // Padding gives every bar the same length and a longer title is cut to fit.
  cell.resize(kCellWidth, ' ');
  SetNormalColours(ctx);
  const int column = index / RowsPerColumn();
  ctx.screen.Write(kFirstRow + index % RowsPerColumn(), kColumnStart[column], cell,
                   highlighted ? HighlightBar(ctx) : ctx.currentAttribute);
}

void DrawMenu(ProgramContext& ctx, int selected) {
  DrawProgramScreen(ctx);
  for (int i = 0; i < static_cast<int>(MenuEntries().size()); ++i) DrawEntry(ctx, i, i == selected);
  ctx.messageText = "Press the key of an entry or <Enter> for the highlighted one.  <Esc> ends.";
  ClearAndShowMessage(ctx);
}

int RememberedEntry(const HandoverBlock& block) {
  // Falls back to the first entry when the slot is empty, longer than one character or holds a key
  // that is not in the table.
  const std::string& state = block.suite[kSlotMenuState];
  if (state.size() == 1) {
    const auto& entries = MenuEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].key == state[0]) return static_cast<int>(i);
    }
  }
  return 0;
}

bool ConfirmLeaving(ProgramContext& ctx) {
  ClearMessageLines(ctx);
  // Centres the prompt with 10 columns kept for the answer: 34 characters give (79 - 34 - 10) / 2
  // + 1 = 18.
  const int column = static_cast<int>(79 - kLeaveSuitePrompt.size() - 10) / 2 + 1;
  ctx.screen.Write(25, column, kLeaveSuitePrompt, ctx.currentAttribute);
  ctx.screen.cursor().row = 25;
  ctx.screen.cursor().column = column + static_cast<int>(kLeaveSuitePrompt.size());
  ctx.keyText = "N";
  AskYesNo(ctx);
  return ctx.keyText == "Y";
}

}  // namespace

void Crvmenu::ProgramMain(ProgramContext& ctx) {
  ctx.block.programName = kMenuName;
  ctx.block.programTitle = kMenuTitle;
  const int count = static_cast<int>(MenuEntries().size());
  const int rows = RowsPerColumn();
  int selected = RememberedEntry(ctx.block);
  DrawMenu(ctx, selected);
  for (;;) {
    WaitForAnyKey(ctx);
    const std::string key = ctx.keyText;
    const MenuEntry* chosen = nullptr;
    int moved = selected;
    if (key == kEnterKey) {
      chosen = &MenuEntries()[selected];
    } else if (key == kEscKey) {
      if (ConfirmLeaving(ctx)) ctx.EndProgram();
      // The question has overwritten the message lines, so a refusal redraws the screen.
      DrawMenu(ctx, selected);
      continue;
    } else if (key == kUp) {
      // Adding count first keeps the remainder from going negative: from 0 of 7 this gives 6.
      moved = (selected + count - 1) % count;
    } else if (key == kDown) {
      moved = (selected + 1) % count;
    } else if (key == kLeft || key == kRight) {
      // Both keys switch columns within the row. With 7 entries, 3 would go to 7 and is held at 6.
      moved = selected < rows ? selected + rows : selected - rows;
      if (moved >= count) moved = count - 1;
    } else if (key.size() == 1) {
      chosen = FindMenuEntry(key[0]);
      if (chosen == nullptr) ctx.env.sound->Beep();
    } else {
      ctx.env.sound->Beep();
    }
    if (chosen != nullptr) {
      PrepareBlockForEntry(*chosen, ctx.block);
      ctx.ChainToProgram(chosen->program);
    }
    if (moved != selected) {
      DrawEntry(ctx, selected, false);
      DrawEntry(ctx, moved, true);
      selected = moved;
    }
  }
}

void Crvmenu::LeaveByOwnExit(ProgramContext& ctx) {
  ctx.ChainToProgram(kMenuName);
}

}  // namespace pb
