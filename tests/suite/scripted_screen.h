// A virtual screen driven by a key script, for the tests of the suite's
// screens: the keyboard types the script and, each time the screen waits for
// a key, the screen as it stands is kept, so a test can look at any step.
#pragma once

#include <string>
#include <vector>

#include "platform/terminal/scripted_keyboard.h"
#include "platform/terminal/sounds.h"
#include "platform/terminal/virtual_screen.h"

namespace pb::test {

class ScriptedScreen {
 public:
  explicit ScriptedScreen(const std::string& script) : keyboard(ParseKeyScript(script)) {
    keyboard.SetBeforeWait([this] {
      screens.push_back(screen.Save());
      cursors.push_back(screen.cursor());
    });
  }

  // Row `row` (1-based) as it stood at the wait-th wait for a key (0-based),
  // without its trailing blanks.
  std::string RowAt(size_t wait, int row) const {
    VirtualScreen shown;
    shown.Restore(screens.at(wait));
    std::string text = shown.RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  // The same row of the screen as it is now.
  std::string Row(int row) const {
    std::string text = screen.RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  int Beeps() const {
    int n = 0;
    for (const std::string& s : sound.sounds()) n += s == "BEEP";
    return n;
  }

  VirtualScreen screen;
  ScriptedKeyboard keyboard;
  RecordedSound sound;
  std::vector<SavedScreen> screens;
  std::vector<Cursor> cursors;
};

}  // namespace pb::test
