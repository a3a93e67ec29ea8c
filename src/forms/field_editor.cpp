// The field editor, and the engine's RunFieldEditor around it: the program
// keys, the pop-up tool keys, the list keys and the help key.
#include "forms/field_editor.h"

#include "forms/form_engine.h"
#include "frame/operator_profile.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "frame/string_helpers.h"

namespace pb {

namespace {

// Edits one screen field key by key and links that editing to the form engine. FieldEditor knows
// only its request and the value; it loops over keystrokes until one ends the edit and reports a
// result and a key class. RunFieldEditor builds the request from the engine's edit fields, calls
// it, and passes special keys to HandleSpecialKey, which may raise an event, run a pop-up tool or
// open a window. Unless one of these changes the result, the same field is edited again.
constexpr int kScanF9 = 67, kScanF10 = 68, kScanHome = 71, kScanUp = 72, kScanPgUp = 73,
              kScanLeft = 75, kScanRight = 77, kScanEnd = 79, kScanDown = 80, kScanPgDn = 81,
              kScanIns = 82, kScanDel = 83, kScanShiftTab = 15;

// Blanks inside the value count: "A B  " gives 3. A value of blanks gives 0.
int16_t TrimmedLength(const std::string& value) {
  const size_t last = value.find_last_not_of(' ');
  return static_cast<int16_t>(last == std::string::npos ? 0 : last + 1);
}

// Checks single characters only, so a misplaced sign or a second point such as "1-2.." passes
// here.
bool TakesCharacter(int16_t fieldType, char c) {
  if (fieldType == kTextField) return true;
  return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ' ';
}

void Show(ProgramContext& ctx, const FieldEditRequest& r, const std::string& value) {
  ctx.screen.Write(r.row, r.column, r.hidden ? std::string(value.size(), ' ') : value, r.attribute);
}

}  // namespace

FieldEditOutcome FieldEditor(ProgramContext& ctx, const FieldEditRequest& r, std::string& value,
                             bool& insertMode) {
  // A length of zero or less is edited as 1, which keeps length - 1 below from wrapping round.
  const size_t length = r.length > 0 ? static_cast<size_t>(r.length) : 1;
  value = FitToWidth(value, static_cast<int>(length));
  // Runs from 0 to length; length means that the last position has just been typed. The value
  // itself stays exactly length characters long throughout.
  size_t pos = 0;
  FieldEditOutcome out;
  Cursor& cursor = ctx.screen.cursor();
  for (;;) {
    Show(ctx, r, value);
    cursor.row = r.row;
    cursor.column = r.column + static_cast<int>(pos < length ? pos : length - 1);
    cursor.visible = true;
    cursor.startLine = insertMode ? 0 : ctx.block.cursorStartLine;
    cursor.stopLine = ctx.block.cursorStopLine;
    const std::string key = ReadKeystroke(ctx);
    auto finish = [&](int16_t result, int16_t keyClass) {
      out.editResult = result;
      out.keyClass = keyClass;
      out.enteredLength = TrimmedLength(value);
      cursor.visible = false;
      Show(ctx, r, value);
      return out;
    };
    // An extended key arrives as two characters, a zero and then the scan code.
    if (key.size() == 2 && key[0] == '\0') {
      const int code = static_cast<uint8_t>(key[1]);
      switch (code) {
        case kScanF10:
          return finish(kEditDuplicate, 0);
        case kScanF9:
          return finish(kEditDone, kKeyCompleted);
        case kScanPgDn:
          return finish(kEditDone, kKeyPageDown);
        case kScanPgUp:
          return finish(kEditDone, kKeyPageUp);
        case kScanDown:
          return finish(kEditDone, kKeyNext);
        case kScanUp:
          return finish(kEditDone, kKeyUp);
        case kScanShiftTab:
          return finish(kEditDone, kKeyBackTab);
        case kScanLeft:
          // After typing the last of 5 characters pos is 5 while the cursor shows on the last one;
          // it is first set to 4, so Left then goes to 3.
          if (pos >= length) pos = length - 1;
          if (pos > 0) --pos;
          continue;
        case kScanRight:
          if (pos + 1 < length) ++pos;
          continue;
        case kScanHome:
          pos = 0;
          continue;
        case kScanEnd:
          // Goes just behind the last non-blank character, or onto the last position when the
          // field is full.
          pos = static_cast<size_t>(TrimmedLength(value));
          if (pos >= length) pos = length - 1;
          continue;
        case kScanIns:
          insertMode = !insertMode;
          continue;
        case kScanDel:
          if (pos >= length) pos = length - 1;
          value.erase(pos, 1);
          // The blank added at the end makes up for the erased character and keeps the length.
          value += ' ';
          continue;
        default:
          return finish(kEditSpecialKey, static_cast<int16_t>(code));
      }
    }
    if (key == kEscKey) return finish(kEditEscape, 0);
    if (key == kEnterKey) return finish(kEditDone, kKeyNext);
    if (key == "\t") return finish(kEditDone, kKeySkipRow);
    if (key == "?") return finish(kEditSpecialKey, 0);
    if (key == "\b") {
      if (pos > 0) {
        --pos;
        value.erase(pos, 1);
        value += ' ';
      }
      continue;
    }
    // The cast makes characters from 128 up count as printable; as negative char values they would
    // fall below 32.
    if (key.size() != 1 || static_cast<uint8_t>(key[0]) < 32 || key[0] == 127) {
      ctx.env.sound->Beep();
      continue;
    }
    char c = key[0];
    if (r.upperCase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (!TakesCharacter(r.fieldType, c) || pos >= length) {
      ctx.env.sound->Beep();
      continue;
    }
    if (insertMode) {
      // A full field takes no more characters, except at its last position,
      // where inserting and overwriting are the same (a one-character answer
      // with a default is answered by typing the other letter).
      if (value.back() != ' ' && pos + 1 < length) {
        ctx.env.sound->Beep();
        continue;
      }
      // Inserting makes the value one too long and pop_back cuts it again. With "Y" in a
      // one-character field, typing N gives "NY" and then "N".
      value.insert(pos, 1, c);
      value.pop_back();
    } else {
      value[pos] = c;
    }
    // After the last position the cursor stays on it, and the field, full,
    // refuses a further character (above) rather than overwrite its last one.
    ++pos;
  }
}

// Prepares a one-character upper-case field that is not one of the form's own. answerEdit_ keeps
// RunFieldEditor from applying the current form field's keep marker to it, and is cleared when
// that run ends, so this is called before each run.
void FormEngine::SetUpAnswerField(int row, int column, const std::string& value) {
  editRow = static_cast<int16_t>(row);
  editColumn = static_cast<int16_t>(column);
  entryLength = 1;
  editFieldType = kTextField;
  editUpperCase = true;
  editHidden = false;
  editValue = value;
  answerEdit_ = true;
}

void FormEngine::RunFieldEditor() {
  // The first call only sets the flag and returns; editValue and editResult stay as they were.
  if (!editorReady_) {
    editorReady_ = true;
    return;
  }
  const std::string& profile = ctx.block.profile;
  std::string terminators;
  for (int pos = 174; pos <= 177; ++pos)
    terminators += static_cast<char>(ProfileByte(profile, pos));
  terminators += extraKeys;
  terminators += '\0';
  if (static_cast<int>(editValue.size()) < entryLength) editValue.resize(size_t(entryLength), ' ');
  editResult = kEditContinue;
  while (editResult == kEditContinue || editResult == kEditSpecialKey) {
    keyClass = 0;
    // Put back at the end of each pass, so that a change made by a hook, tool or window does not
    // alter the field's length for the next one.
    const int16_t kept = entryLength;
    const bool keep =
        !answerEdit_ && I >= 1 && I <= fieldCount && field[I].defaultValue == kKeepMarker;
    if (!keep) {
      FieldEditRequest request;
      request.fieldType = editFieldType;
      request.length = entryLength;
      request.row = editRow;
      request.column = editColumn;
      request.upperCase = editUpperCase;
      request.hidden = editHidden;
      request.attribute = Attribute(ctx.block.entryForeground, ctx.block.entryBackground);
      const FieldEditOutcome out = FieldEditor(ctx, request, editValue, insertMode);
      editResult = out.editResult;
      keyClass = out.keyClass;
      enteredLength = out.enteredLength;
    } else if (eventCode == kIdle) {
      // The hook has to set editResult; while it stays at kEditContinue the loop raises the event
      // again.
      RaiseEvent(kKeptField);
    } else {
      // No hook can answer while one runs: the kept value stands.
      editResult = kEditDone;
      enteredLength = entryLength;
    }
    if (editResult == kEditSpecialKey) HandleSpecialKey();
    entryLength = kept;
  }
  answerEdit_ = false;
  SetNormalColours(ctx);
}

// Tries the program's own keys first, then the pop-up tools, and leaves whatever remains,
// including "?" with key class 0, to the field window.
void FormEngine::HandleSpecialKey() {
  if (eventCode == kIdle && keyClass != 0) {
    for (char c : extraKeys) {
      if (keyClass == static_cast<uint8_t>(c)) {
        RaiseEvent(kProgramKey);
        keyClass = kKeyIgnored;
        break;
      }
    }
  }
  // A key used up by the program leaves here; if editResult is still kEditSpecialKey, the caller
  // edits the field again.
  if (keyClass == kKeyIgnored) return;
  const std::string key = std::string(1, '\0') + static_cast<char>(keyClass);
  const std::string& profile = ctx.block.profile;
  auto isKey = [&](int pos) {
    const int code = ProfileByte(profile, pos);
    // A zero profile byte matches no key. Without this test "?", whose key class is 0, would match
    // it.
    return code != 0 && code == keyClass;
  };
  if (isKey(175) || isKey(176)) {
    PopUpTool(editValue, key);
    // Only a window result of -1 ends the edit with the tool's value, trimmed; after any other
    // result the edit goes on.
    if (windowResult_ != -1) return;
    windowResult_ = 0;
    editResult = kEditDone;
    keyClass = 0;
    editValue = TrimBlanks(editValue);
    enteredLength = static_cast<int16_t>(editValue.size());
    return;
  }
  listRequested_ = isKey(177) || isKey(174);
  OpenFieldWindow();
}

}  // namespace pb
