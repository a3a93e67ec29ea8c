// The options screen: drawing the fields of a layout and the edit loop.
#include "suite/options_screen.h"

#include "platform/terminal/dos_keys.h"
#include "suite/option_checks.h"

namespace pb {

namespace {

// Edits text_, a working copy of the option string, and hands it back through the caller's
// optionString only on acceptance, or at once when the layout has no fields. Run sets layout_,
// text_, current_ and cursor_ before its loop, and the other methods depend on them. Each key
// either changes text_ in place or asks for a move, which LeaveField must allow. Accept checks the
// current field first and then the whole layout. Every edit keeps the length of text_, so the
// fields keep their positions.
constexpr int kFirstFieldRow = 4;
constexpr int kLabelColumn = 3;
constexpr int kValueColumn = 44;
constexpr int kHelpRow = 24;
constexpr int kMessageRow = 25;
constexpr int kLastColumn = 79;  // rows are never written in column 80

const std::string kEsc = "\x1b";
const std::string kEnter = "\r";
const std::string kTab = "\t";
const std::string kBackspace = "\b";

std::string Cut(std::string text, size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

char UpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

OptionsScreen::OptionsScreen(VirtualScreen& screen, Keyboard& keyboard, Sound& sound,
                             SuiteAttributes attributes)
    : screen_(screen), keyboard_(keyboard), sound_(sound), attributes_(attributes) {}

std::string OptionsScreen::Value(int index) const {
  const OptionField& f = layout_->fields[index];
  // Positions count from 1 and substr from 0, so position 5 with width 3 reads substr(4, 3). The
  // padding done by StartingOptions is what guarantees that the last field lies inside text_.
  return text_.substr(f.position - 1, f.width);
}

void OptionsScreen::DrawField(int index, bool editing) {
  const int row = kFirstFieldRow + index;
  screen_.Write(row, kValueColumn, Value(index), editing ? attributes_.entry : attributes_.field);
}

void OptionsScreen::ShowMessage(const std::string& text) {
  // The row is blanked first because a shorter message would leave the tail of the previous one
  // standing.
  screen_.Write(kMessageRow, 1, std::string(kLastColumn, ' '), attributes_.normal);
  screen_.Write(kMessageRow, 1, Cut(text, kLastColumn), attributes_.message);
  messageShown_ = !text.empty();
}

void OptionsScreen::Refuse(const std::string& text) {
  ShowMessage(text);
  sound_.Beep();
}

bool OptionsScreen::LeaveField() {
  // An empty message from the check means that the value is valid.
  const std::string message = CheckOptionField(layout_->fields[current_], Value(current_));
  if (message.empty()) return true;
  Refuse(message);
  return false;
}

bool OptionsScreen::Accept() {
  if (!LeaveField()) return false;
  const auto problem = CheckOptions(*layout_, text_);
  if (!problem) return true;
  // The field being left is redrawn before current_ changes; otherwise it would keep the entry
  // attribute while the cursor stands elsewhere.
  DrawField(current_, false);
  current_ = problem->field;
  cursor_ = 0;
  Refuse(problem->message);
  return false;
}

OptionsOutcome OptionsScreen::Run(const OptionLayout& layout, std::string_view today,
                                  std::string& optionString) {
  layout_ = &layout;
  text_ = StartingOptions(layout, optionString, today);
  // The edit loop needs at least one field, since it indexes fields[current_] and takes a
  // remainder by count.
  if (layout.fields.empty()) {
    optionString = text_;
    return OptionsOutcome::kAccepted;
  }

  for (int row = 3; row <= kMessageRow; ++row) {
    screen_.Write(row, 1, std::string(kLastColumn, ' '), attributes_.normal);
  }
  const int count = static_cast<int>(layout.fields.size());
  for (int i = 0; i < count; ++i) {
    const OptionField& f = layout.fields[i];
    const int row = kFirstFieldRow + i;
    screen_.Write(row, kLabelColumn, Cut(f.label, kValueColumn - kLabelColumn - 1),
                  attributes_.normal);
    // A value of width 6 fills columns 44 to 49, so its note starts in column 52 and may hold 79 -
    // 52 + 1 = 28 characters.
    const int noteColumn = kValueColumn + f.width + 2;
    screen_.Write(row, noteColumn, Cut(f.note, kLastColumn - noteColumn + 1), attributes_.normal);
    DrawField(i, false);
  }
  screen_.Write(kHelpRow, 1, Cut(kOptionsHelp, kLastColumn), attributes_.bar);

  current_ = 0;
  cursor_ = 0;
  messageShown_ = false;
  Cursor& cursor = screen_.cursor();
  for (;;) {
    const OptionField& f = layout.fields[current_];
    DrawField(current_, true);
    cursor.row = kFirstFieldRow + current_;
    cursor.column = kValueColumn + cursor_;
    cursor.visible = true;

    const std::string key = keyboard_.Read();
    // Cleared only after a key has arrived, so a refusal stays readable until the operator reacts.
    if (messageShown_) ShowMessage("");

    int move = 0;
    if (key == kEsc) {
      cursor.visible = false;
      return OptionsOutcome::kEscaped;
    } else if (key == FunctionKey(10) || (key == kEnter && current_ == count - 1)) {
      if (Accept()) {
        DrawField(current_, false);
        cursor.visible = false;
        optionString = text_;
        return OptionsOutcome::kAccepted;
      }
    } else if (key == kEnter || key == kTab || key == ExtendedKey(kScanDown)) {
      move = 1;
    } else if (key == ExtendedKey(kScanShiftTab) || key == ExtendedKey(kScanUp)) {
      move = -1;
    } else if (key == ExtendedKey(kScanLeft)) {
      if (cursor_ > 0) --cursor_;
    } else if (key == ExtendedKey(kScanRight)) {
      if (cursor_ < f.width - 1) ++cursor_;
    } else if (key == ExtendedKey(kScanHome)) {
      cursor_ = 0;
    } else if (key == ExtendedKey(kScanEnd)) {
      const std::string value = Value(current_);
      const size_t last = value.find_last_not_of(' ');
      // In a field of width 4, "AB" puts the cursor at offset 2, a full "ABCD" at 3, the last
      // place, and a blank field at 0.
      cursor_ = last == std::string::npos ? 0 : std::min<int>(f.width - 1, last + 1);
    } else if (key == kBackspace || key == ExtendedKey(kScanDel)) {
      if (key == kBackspace) {
        if (cursor_ == 0) continue;
        --cursor_;
      }
      std::string value = Value(current_);
      value.erase(cursor_, 1);
      // The blank makes up for the erased character, so the following fields do not shift: Del at
      // offset 1 turns "ABCD" into "ACD ".
      value += ' ';
      text_.replace(f.position - 1, f.width, value);
    } else if (key.size() == 1 && key[0] >= 32 && key[0] <= 126) {
      // Raised to upper case before the test, so that a typed "y" passes a field that allows "YN".
      const char c = UpperCase(key[0]);
      if (AcceptsCharacter(f, c)) {
        text_[f.position - 1 + cursor_] = c;
        if (cursor_ < f.width - 1) ++cursor_;
      } else {
        Refuse(FieldHint(f));
      }
    } else {
      sound_.Beep();
    }

    if (move != 0 && LeaveField()) {
      DrawField(current_, false);
      // Adding count keeps the left side from going negative: from field 0 of 5, a move of -1
      // gives (0 - 1 + 5) % 5 = 4.
      current_ = (current_ + move + count) % count;
      cursor_ = 0;
    }
  }
}

}  // namespace pb
