// OptionsScreen: the screen of the report-options program KVOROPTS, on
// which the operator edits the options of the program that runs next.
//
// The screen is built from the program's OptionLayout: rows 4 on hold one
// field each (label, value, note), row 24 the key help and row 25 messages;
// rows 1 and 2 are left to the program heading. The options offered come
// from StartingOptions (character 255 dropped, defaults for a fresh run).
//
// Keys: characters overtype at the cursor (letters upper-cased; a character
// the field does not take beeps and says what it wants); Left/Right move
// within the field, Home/End to its start and past its last character,
// Backspace deletes before the cursor and Del at it. Tab, Enter and Down go
// to the next field (round from the last to the first), Shift-Tab and Up to
// the previous one; a field must be valid before the cursor leaves it.
// F10, or Enter on the last field, accepts once every field and range is
// valid; otherwise the cursor goes to the field at fault. Each refusal shows
// its message on row 25 and beeps. Esc returns at once without change.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/devices.h"
#include "platform/terminal/virtual_screen.h"
#include "suite/option_layouts.h"
#include "suite/suite_attributes.h"

namespace pb {

inline const std::string kOptionsHelp =
    "<Tab>/<Enter> Next  <Shift-Tab>/<Up> Previous  <F10> Accept  <Esc> Return";

enum class OptionsOutcome { kAccepted, kEscaped };

class OptionsScreen {
 public:
  OptionsScreen(VirtualScreen& screen, Keyboard& keyboard, Sound& sound,
                SuiteAttributes attributes = {});

  // Lets the operator edit the options. Accepted: optionString holds the new
  // options, without character 255. Escaped: optionString is unchanged. A
  // layout without fields accepts at once. `today` (MMDDYY) is the default
  // of the dates that start with the run date.
  OptionsOutcome Run(const OptionLayout& layout, std::string_view today, std::string& optionString);

 private:
  void DrawField(int index, bool editing);
  void ShowMessage(const std::string& text);
  void Refuse(const std::string& text);
  bool LeaveField();  // false (after the refusal) when the current field is not valid
  bool Accept();
  std::string Value(int index) const;

  VirtualScreen& screen_;
  Keyboard& keyboard_;
  Sound& sound_;
  SuiteAttributes attributes_;

  // The screen being edited.
  const OptionLayout* layout_ = nullptr;
  std::string text_;
  int current_ = 0;
  int cursor_ = 0;
  bool messageShown_ = false;
};

}  // namespace pb
