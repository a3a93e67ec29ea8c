// ScriptedKeyboard: the keyboard of headless tests, typing keys from a script.
//
// A script is plain text: each character is its own key, "<Name>" is a named
// key (see KeyForToken: "<F10>", "<Esc>", "<Enter>", "<PgDn>", "<Shift-F1>",
// "<#255>", "<Lt>" for '<'), and line breaks are ignored so that scripts may
// be split over lines. Keys are typed when the program waits for one (Read).
// A key that the operator presses while the program is busy (found by Poll,
// dropped by Flush) is marked by "<Poll>" in front of it; without the mark
// Poll finds nothing, so a report that polls after every line leaves the
// script's next key for the next question. "<Idle>" is a moment in which the
// operator presses nothing: the next Poll (or the Poll that ends a flush)
// finds nothing and passes it, a Read skips it. It places a busy key after
// a flush, e.g. "<Idle><Idle><Poll><Esc>" is Esc found by the second poll
// after the keyboard was flushed.
//
// A Read past the end of the script throws KeyScriptExhausted, so a test that
// goes wrong fails instead of waiting for ever; Poll past the end finds
// nothing. With a position file the keyboard notes after every key how far it
// got, and a keyboard built from the same files in the next program of a
// chain carries on from there.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/devices.h"

namespace pb {

struct ScriptedKey {
  std::string key;                // the DOS key text; empty for "<Idle>"
  bool pressedWhileBusy = false;  // "<Poll>" in front: Poll finds it
  bool operator==(const ScriptedKey&) const = default;
};

// Throws std::invalid_argument for an unknown name or a '<' without '>'.
std::vector<ScriptedKey> ParseKeyScript(std::string_view text);

class KeyScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptedKeyboard : public Keyboard {
 public:
  explicit ScriptedKeyboard(std::vector<ScriptedKey> keys, size_t position = 0,
                            std::string positionFile = {});

  // The script from scriptFile, continued from the position noted in
  // positionFile (when it exists). Throws std::runtime_error when the script
  // cannot be read.
  static std::unique_ptr<ScriptedKeyboard> FromFiles(const std::string& scriptFile,
                                                     const std::string& positionFile);

  std::string Read() override;
  std::optional<std::string> Poll() override;
  // An "<Idle>" next in the script is the time passing without a key (it is
  // taken); otherwise as Read.
  std::optional<std::string> ReadWithin(int milliseconds) override;

  size_t position() const { return position_; }
  bool AtEnd() const { return position_ >= keys_.size(); }

  // Called before every Read (e.g. to show the screen first).
  void SetBeforeWait(std::function<void()> f) { beforeWait_ = std::move(f); }
  // Called once a Read finds the script at its end, before the throw.
  void SetOnExhausted(std::function<void()> f) { onExhausted_ = std::move(f); }

 private:
  std::string Take();

  std::vector<ScriptedKey> keys_;
  size_t position_;
  std::string positionFile_;
  std::function<void()> beforeWait_;
  std::function<void()> onExhausted_;
};

}  // namespace pb
