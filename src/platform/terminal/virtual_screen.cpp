// Cell storage of the virtual screen.
#include "platform/terminal/virtual_screen.h"

namespace pb {

// Keeps the screen as one byte array, character and attribute side by side, which Write, Clear and
// Restore change. Those three also raise version_, the sign for a renderer to draw again. A new
// screen starts blank in attribute 7 on 0.
VirtualScreen::VirtualScreen() {
  Clear(Attribute(7, 0));
}

// Row 2, column 3 gives (1 * 80 + 2) * 2 = 164, with its attribute at 165. Nothing checks the
// range here, so callers must pass rows 1-25 and columns 1-80.
size_t VirtualScreen::Index(int row, int column) const {
  return (static_cast<size_t>(row - 1) * kScreenColumns + (column - 1)) * 2;
}

void VirtualScreen::Write(int row, int column, std::string_view text, uint8_t attribute) {
  // A row past 25 is let through here and stopped by the test in the loop, before a cell is
  // touched.
  if (row < 1 || column < 1 || column > kScreenColumns) return;
  for (char c : text) {
    if (row > kScreenRows) break;
    const size_t i = Index(row, column);
    cells_[i] = static_cast<uint8_t>(c);
    cells_[i + 1] = attribute;
    if (++column > kScreenColumns) {
      column = 1;
      ++row;
    }
  }
  ++version_;
}

void VirtualScreen::WriteAtCursor(std::string_view text, uint8_t attribute) {
  Write(cursor_.row, cursor_.column, text, attribute);
  // Four characters at row 1, column 79 give 0 + 78 + 4 = 82, so row 2, column 3. Past the end the
  // cursor stays on the last cell, row 25, column 80.
  int pos =
      (cursor_.row - 1) * kScreenColumns + (cursor_.column - 1) + static_cast<int>(text.size());
  const int last = kScreenRows * kScreenColumns - 1;
  if (pos > last) pos = last;
  cursor_.row = pos / kScreenColumns + 1;
  cursor_.column = pos % kScreenColumns + 1;
}

void VirtualScreen::Clear(uint8_t attribute) {
  for (size_t i = 0; i < cells_.size(); i += 2) {
    cells_[i] = ' ';
    cells_[i + 1] = attribute;
  }
  ++version_;
}

uint8_t VirtualScreen::CharAt(int row, int column) const {
  return cells_[Index(row, column)];
}

uint8_t VirtualScreen::AttributeAt(int row, int column) const {
  return cells_[Index(row, column) + 1];
}

std::string VirtualScreen::RowText(int row) const {
  std::string out(kScreenColumns, ' ');
  for (int c = 1; c <= kScreenColumns; ++c) out[c - 1] = static_cast<char>(CharAt(row, c));
  return out;
}

void VirtualScreen::Restore(const SavedScreen& saved) {
  cells_ = saved;
  ++version_;
}

}  // namespace pb
