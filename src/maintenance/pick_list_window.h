// PickListWindow: the scrolling pick list of the run-time module, in the mode
// where several items are marked with "+" and unmarked with "-" (mode 2).
//
// The window shows the items inside a frame the caller has drawn: one item per
// row from the row below the frame's top, height - 4 rows (the rows below them
// hold the caller's legends). Each row is a pointer column (the current item
// gets two horizontal lines and an arrow head), a mark column ("+" in the
// marked-item colours) and the item text. Up and down arrows at the right show
// that items lie above or below the rows shown.
//
// Every key goes to the callback first, with minus the current item; while no
// key is waiting the callback is called once with the current item (it may
// ignore that call). A callback that sets the item to 0 ends the window as Esc
// does; one that answers true has taken the key and the window does nothing
// more with it. The window ends with the current item 0 and the scroll
// position (the index of the item above the first row shown) in marks[0].
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pb {

class ProgramContext;

// The window values, as the caller hands them in.
struct PickListValues {
  int16_t markedForeground = 0;
  int16_t markedBackground = 0;
  int16_t normalForeground = 0;
  int16_t normalBackground = 0;
  int16_t top = 4;
  int16_t left = 1;
  int16_t width = 79;
  int16_t height = 20;
  // Length of an item; negative: items[0] is the first key, taken before
  // anything is read from the keyboard.
  int16_t itemWidth = 0;
  // Negative: the caller draws the movement and the selection legends (the
  // window draws none of its own and makes them positive).
  int16_t firstLegend = -5;
  int16_t secondLegend = -16;
  // Number of items; negative: start at currentItem with the scroll position
  // of marks[0] instead of at item 1.
  int16_t itemCount = 0;
  std::vector<std::string>* items = nullptr;  // 1..count; [0] the first key
  int16_t currentItem = 1;                    // out: 0 when the window ended
  int16_t mode = 2;                           // the only mode this system uses
  std::vector<int16_t>* marks = nullptr;      // 1..count TRUE/FALSE; [0] scroll
};

// item: minus the current item for a key (the key text in DOS form), the
// current item while no key is waiting (key empty).
using PickListCallback = std::function<bool(int16_t& item, const std::string& key)>;

// Runs the window until Esc or until the callback sets the item to 0.
void PickListWindow(ProgramContext& ctx, PickListValues& values, const PickListCallback& callback);

// Rows of items a window of this height shows.
inline int PickListRows(int height) {
  return height - 4;
}

}  // namespace pb
