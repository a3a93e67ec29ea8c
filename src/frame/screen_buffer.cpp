// Saving and restoring screens as cell words in the ScreenBuffer.
#include "frame/screen_buffer.h"

#include <stdexcept>

namespace pb {

namespace {
// Packs the 4000 bytes of a screen into 2000 elements and unpacks them the same way, after a
// shared range check. A screen saved from element 10001 ends exactly on the last one, 12000.
void CheckRange(int first) {
  if (first < 0 || first + ScreenBuffer::kElementsPerScreen - 1 > ScreenBuffer::kLastIndex) {
    throw std::out_of_range("screen does not fit in the screen buffer");
  }
}
}  // namespace

void ScreenBuffer::Save(int first, const VirtualScreen& screen) {
  CheckRange(first);
  const SavedScreen cells = screen.Save();
  for (int i = 0; i < kElementsPerScreen; ++i) {
    const uint16_t word = static_cast<uint16_t>(cells[2 * i] | (cells[2 * i + 1] << 8));
    elements_[first + i] = static_cast<int16_t>(word);
  }
}

void ScreenBuffer::Restore(int first, VirtualScreen& screen) const {
  CheckRange(first);
  SavedScreen cells;
  for (int i = 0; i < kElementsPerScreen; ++i) {
    // An attribute of 128 or more makes the element negative; going through uint16_t keeps sign
    // bits out of the shift below.
    const uint16_t word = static_cast<uint16_t>(elements_[first + i]);
    cells[2 * i] = static_cast<uint8_t>(word & 0xFF);
    cells[2 * i + 1] = static_cast<uint8_t>(word >> 8);
  }
  screen.Restore(cells);
}

}  // namespace pb
