// FieldEditor: edits one field in place on the screen, the run-time
// module's field editor that the form engine calls.
//
// Keys: printable characters replace the character under the cursor, or
// are inserted in insert mode (Ins switches it); letters become capitals
// with the upper-case flag; Numeric and date-part fields take only digits,
// "-", "." and blanks. Left, Right, Home and End move in the field,
// Backspace and Del delete. The edit ends with
//   Esc -> Escape; F10 -> Duplicate;
//   Enter, Down -> Done, key class 0; Up -> 1; Shift-Tab -> 2; F9 -> 3;
//   PgDn -> 4; PgUp -> 5; Tab -> 6 (skip the rest of the row);
//   "?" -> SpecialKey with key class 0 (help);
//   any other extended key -> SpecialKey with its scan code as key class.
// A hidden field shows blanks instead of its characters.
#pragma once

#include <cstdint>
#include <string>

namespace pb {

class ProgramContext;

struct FieldEditRequest {
  int16_t fieldType = 1;
  int16_t length = 1;
  int16_t row = 1;
  int16_t column = 1;
  bool upperCase = false;
  bool hidden = false;
  uint8_t attribute = 0x70;
};

struct FieldEditOutcome {
  int16_t editResult = 0;
  int16_t keyClass = 0;
  int16_t enteredLength = 0;
};

// Edits `value` (padded or cut to the request's length) and returns how the
// edit ended; enteredLength is the length of the value without trailing
// blanks.
FieldEditOutcome FieldEditor(ProgramContext& ctx, const FieldEditRequest& request,
                             std::string& value, bool& insertMode);

}  // namespace pb
