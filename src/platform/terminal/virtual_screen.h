// VirtualScreen: the one truth of what the operator sees.
//
// 80 columns by 25 rows of cells, each a code-page-437 character byte and a
// DOS attribute byte (background << 4 | foreground), plus the cursor (position,
// visibility, scan lines). Rows and columns are 1-based as the programs count
// them. A saved screen is exactly the 4000 bytes of the cells, character then
// attribute for each cell, row by row. Renderers draw from this; nothing writes
// to the terminal directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pb {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr size_t kSavedScreenBytes = kScreenRows * kScreenColumns * 2;

using SavedScreen = std::array<uint8_t, kSavedScreenBytes>;

inline constexpr uint8_t Attribute(int foreground, int background) {
  return static_cast<uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F));
}

struct Cursor {
  int row = 1;
  int column = 1;
  bool visible = false;
  int startLine = 6;
  int stopLine = 7;
};

class VirtualScreen {
 public:
  VirtualScreen();

  // Writes text from (row, column) with the given attribute, cell by cell; text
  // that runs past column 80 continues on the next row, and past row 25 is
  // dropped (the screen never scrolls). The cursor does not move.
  void Write(int row, int column, std::string_view text, uint8_t attribute);

  // Writes text at the cursor and moves the cursor past it (the "PRINT" of the
  // programs, without scrolling).
  void WriteAtCursor(std::string_view text, uint8_t attribute);

  // Fills the whole screen with blanks of the given attribute.
  void Clear(uint8_t attribute);

  uint8_t CharAt(int row, int column) const;
  uint8_t AttributeAt(int row, int column) const;

  // The 80 character bytes of a row as they stand.
  std::string RowText(int row) const;

  Cursor& cursor() { return cursor_; }
  const Cursor& cursor() const { return cursor_; }

  SavedScreen Save() const { return cells_; }
  void Restore(const SavedScreen& saved);

  // Counts every change, so a renderer can tell whether it must draw again.
  uint64_t version() const { return version_; }

 private:
  size_t Index(int row, int column) const;

  SavedScreen cells_;
  Cursor cursor_;
  uint64_t version_ = 0;
};

}  // namespace pb
