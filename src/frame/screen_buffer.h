// ScreenBuffer: the program's store of saved text screens, an array of 16-bit
// elements with indexes 0 to 12000.
//
// One saved 80x25 screen takes 2000 elements (4000 bytes). Each element holds
// one cell as it lies in video memory: the character in the low byte, the
// attribute in the high byte. Fixed places: the error window saves the screen
// beneath it from element 10001; the form engine keeps form page p at
// 2000 * p + 1 and the screen under a help or list window from element 4001.
#pragma once

#include <array>
#include <cstdint>

#include "platform/terminal/virtual_screen.h"

namespace pb {

class ScreenBuffer {
 public:
  static constexpr int kLastIndex = 12000;
  static constexpr int kElementsPerScreen = 2000;
  static constexpr int kErrorWindowElement = 10001;

  // Clears every element (the buffer is created anew).
  void Reset() { elements_.fill(0); }

  // Saves the whole screen into the elements from `first` on. The 2000
  // elements must lie within the buffer (checked; throws std::out_of_range).
  void Save(int first, const VirtualScreen& screen);

  // Puts the screen saved from element `first` back.
  void Restore(int first, VirtualScreen& screen) const;

  int16_t& operator[](int index) { return elements_.at(index); }
  int16_t operator[](int index) const { return elements_.at(index); }

 private:
  std::array<int16_t, kLastIndex + 1> elements_{};
};

}  // namespace pb
