// The pick list in mode 2: drawing the rows shown, the numeric-keypad
// meanings of the digits, marking and unmarking, and the movement keys (Up
// and Down wrap within the rows shown; PgUp and PgDn, Home and End, and the
// first letter of an item).
#include "maintenance/pick_list_window.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "frame/frame_constants.h"
#include "frame/program_context.h"
#include "frame/run_time_services.h"

namespace pb {

namespace {

constexpr char kUpArrow = '\x18';
constexpr char kDownArrow = '\x19';
// Three columns wide, so it exactly fills the gap between the pointer column and the mark column
// in Draw.
const std::string kPointer = "\xC4\xC4\x10";
constexpr int kEdgeTone = 1000;
constexpr int kHalfTickMilliseconds = 27;  // half a tick of the 18.2 Hz clock

// Scan codes of the keys the window serves.
enum Scan : unsigned char {
  kHome = 71,
  kUp = 72,
  kPageUp = 73,
  kLeft = 75,
  kRight = 77,
  kEnd = 79,
  kDown = 80,
  kPageDown = 81,
  kIns = 82,
  kDel = 83,
};

// Builds the two-byte form of an extended key: a zero byte, then the scan code. The zero needs the
// count constructor, since a plain literal would end at it.
std::string Extended(unsigned char scan) {
  return std::string(1, '\0') + static_cast<char>(scan);
}

// The digits and the point act as the numeric keypad.
std::string KeypadMeaning(const std::string& key) {
  if (key.size() != 1) return key;
  switch (key[0]) {
    case '0':
      return Extended(kIns);
    case '1':
      return Extended(kEnd);
    case '2':
      return Extended(kDown);
    case '3':
      return Extended(kPageDown);
    case '4':
      return Extended(kLeft);
    case '6':
      return Extended(kRight);
    case '7':
      return Extended(kHome);
    case '8':
      return Extended(kUp);
    case '9':
      return Extended(kPageUp);
    case '.':
      return Extended(kDel);
    default:
      return key;
  }
}

// Works directly on the caller's values, items and marks, which must outlive it. Items count from
// 1, and the current item has to stay within first_ + 1 to first_ + rows_, or Draw shows no
// pointer.
class PickList {
 public:
  // The sign of itemCount is only a resume flag, so the count is its absolute value. At least one
  // row is kept because PageStart divides by rows_.
  PickList(ProgramContext& ctx, PickListValues& v)
      : ctx_(ctx),
        v_(v),
        items_(*v.items),
        marks_(*v.marks),
        count_(std::abs(v.itemCount)),
        rows_(std::max(1, PickListRows(v.height))) {
    if (v.itemCount < 0) {
      current_ = std::clamp<int>(v.currentItem, 1, std::max(1, count_));
      first_ = std::clamp<int>(std::abs(marks_[0]), 0, std::max(0, count_ - 1));
    }
    // A scroll position that would hide the current item is replaced by the start of its page:
    // with 16 rows, item 20 and first_ 0 give first_ 16.
    if (current_ <= first_ || current_ > first_ + rows_) first_ = PageStart(current_);
    v.itemCount = static_cast<int16_t>(count_);
    v.firstLegend = static_cast<int16_t>(std::abs(v.firstLegend));
    v.secondLegend = static_cast<int16_t>(std::abs(v.secondLegend));
  }

  void Run(const PickListCallback& callback) {
    // The preset key goes straight to Serve, so the callback never sees it. The width is made
    // positive first, so the key is taken once.
    if (v_.itemWidth < 0) {
      v_.itemWidth = static_cast<int16_t>(-v_.itemWidth);
      Serve(items_[0]);
    }
    for (;;) {
      Draw();
      std::string key;
      if (auto waiting = ctx_.env.keyboard->Poll()) {
        key = *waiting;
      } else {
        // A copy is passed, so whatever the callback stores in it here is dropped; only the call
        // with a key can end the window.
        int16_t idle = static_cast<int16_t>(current_);
        callback(idle, "");
        key = ReadKeystroke(ctx_);
      }
      int16_t item = static_cast<int16_t>(-current_);
      const bool taken = callback(item, key);
      // Tested before `taken`, so Esc ends the window even when the callback says it has handled
      // the key.
      if (item == 0 || key == "\x1b") break;
      if (!taken) Serve(key);
    }
    // The current item is lost here; a caller that wants to resume must set currentItem again and
    // make itemCount negative.
    v_.currentItem = 0;
    marks_[0] = static_cast<int16_t>(first_);
  }

 private:
  int PageStart(int item) const { return ((item - 1) / rows_) * rows_; }
  int LastShown() const { return std::min(count_, first_ + rows_); }

  void Serve(const std::string& typed) {
    const std::string key = KeypadMeaning(typed);
    // Since the digits were translated first, a typed 0 marks and a typed point unmarks.
    if (key == "+" || key == "\r" || key == Extended(kIns)) {
      Mark(kTrue);
    } else if (key == "-" || key == Extended(kDel)) {
      Mark(kFalse);
    } else if (key == Extended(kUp)) {
      current_ = current_ > first_ + 1 ? current_ - 1 : LastShown();
    } else if (key == Extended(kDown)) {
      MoveDown();
    } else if (key == Extended(kPageUp)) {
      if (first_ == 0) return EdgeTone();
      first_ -= rows_;
      current_ = first_ + 1;
    } else if (key == Extended(kPageDown)) {
      // The last page may be partly filled: with 40 items and 16 rows, first_ stops at 32 and
      // shows items 33 to 40.
      if (first_ + rows_ >= count_) return EdgeTone();
      first_ += rows_;
      current_ = first_ + 1;
    } else if (key == Extended(kHome)) {
      current_ = first_ + 1;
    } else if (key == Extended(kEnd)) {
      current_ = LastShown();
    } else if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0]))) {
      FindLetter(static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
    }
  }

  // Moves on after setting the mark, so repeating the key handles consecutive items; after the
  // last row shown it returns to the first.
  void Mark(int16_t mark) {
    marks_[current_] = mark;
    MoveDown();
  }

  void MoveDown() { current_ = current_ < LastShown() ? current_ + 1 : first_ + 1; }

  void FindLetter(char letter) {
    for (int step = 1; step <= count_; ++step) {
      // Begins just after the current item and reaches that item last, so repeating a letter
      // cycles through its matches. With 5 items and item 3 current, the order is 4, 5, 1, 2, 3.
      const int item = (current_ - 1 + step) % count_ + 1;
      const std::string& text = items_[item];
      if (!text.empty() && std::toupper(static_cast<unsigned char>(text[0])) == letter) {
        current_ = item;
        first_ = PageStart(item);
        return;
      }
    }
  }

  void EdgeTone() { ctx_.env.sound->Tone(kEdgeTone, kHalfTickMilliseconds); }

  void Draw() {
    VirtualScreen& screen = ctx_.screen;
    const uint8_t normal = Attribute(v_.normalForeground, v_.normalBackground);
    const uint8_t marked = Attribute(v_.markedForeground, v_.markedBackground);
    const int pointerColumn = v_.left + 2;
    const int markColumn = v_.left + 5;
    const int textColumn = v_.left + 6;
    const int arrowColumn = v_.left + v_.width - 2;
    // Keeps the text clear of the arrow column: with left 1 and width 79 it may fill columns 7 to
    // 77, the arrows being in 78.
    const int textWidth = std::min<int>(std::abs(v_.itemWidth), arrowColumn - textColumn);
    for (int r = 0; r < rows_; ++r) {
      const int row = v_.top + 1 + r;
      const int item = first_ + 1 + r;
      // Blanking the row inside the frame removes the old pointer, mark and arrow, and leaves rows
      // beyond the last item empty.
      screen.Write(row, v_.left + 1, std::string(v_.width - 2, ' '), normal);
      if (item > count_) continue;
      if (item == current_) screen.Write(row, pointerColumn, kPointer, normal);
      if (marks_[item] != kFalse) screen.Write(row, markColumn, "+", marked);
      std::string text = items_[item].substr(0, textWidth);
      screen.Write(row, textColumn, text, normal);
    }
    // The arrows come after the row loop, which would otherwise blank them.
    if (first_ > 0) screen.Write(v_.top + 1, arrowColumn, std::string(1, kUpArrow), normal);
    if (first_ + rows_ < count_)
      screen.Write(v_.top + rows_, arrowColumn, std::string(1, kDownArrow), normal);
    ctx_.screen.cursor().visible = false;
  }

  ProgramContext& ctx_;
  PickListValues& v_;
  std::vector<std::string>& items_;
  std::vector<int16_t>& marks_;
  int count_;
  int rows_;
  int current_ = 1;
  int first_ = 0;  // items above the first row shown
};

}  // namespace

void PickListWindow(ProgramContext& ctx, PickListValues& values, const PickListCallback& callback) {
  PickList list(ctx, values);
  list.Run(callback);
}

}  // namespace pb
