// Key scripts: parsing, and typing them out across a chain of programs.
#include "platform/terminal/scripted_keyboard.h"

#include <strings.h>

#include <fstream>
#include <sstream>

#include "platform/files/whole_file.h"
#include "platform/terminal/dos_keys.h"

namespace pb {

// Turns script text into a list of keys and hands them to the program one at a time. Read, Poll
// and ReadWithin look at the entry at position_ and move past it through Take, which also notes
// the new position in the position file, so the next program of a chain starts where this one
// stopped. An entry with an empty key is an idle moment: Poll and ReadWithin use it up as "no
// key", and Read passes over it.
std::vector<ScriptedKey> ParseKeyScript(std::string_view text) {
  std::vector<ScriptedKey> keys;
  bool busy = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r') continue;
    if (c != '<') {
      keys.push_back({std::string(1, c), busy});
      busy = false;
      continue;
    }
    const size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) {
      throw std::invalid_argument("key script: '<' without '>' at offset " + std::to_string(i));
    }
    const std::string_view name = text.substr(i + 1, close - i - 1);
    i = close;
    if (name.size() == 4 && strncasecmp(name.data(), "Poll", 4) == 0) {
      // The mark waits for the next entry, also across a line break: "<Poll><Esc>" becomes one
      // entry, Esc with pressedWhileBusy true.
      busy = true;
      continue;
    }
    if (name.size() == 4 && strncasecmp(name.data(), "Idle", 4) == 0) {
      // Marked busy so that Poll gets past its first test and takes the entry; unmarked, it would
      // hold Poll up until a read passed it.
      keys.push_back({std::string(), true});
      busy = false;
      continue;
    }
    auto key = KeyForToken(name);
    if (!key) throw std::invalid_argument("key script: unknown key <" + std::string(name) + ">");
    keys.push_back({*key, busy});
    busy = false;
  }
  return keys;
}

ScriptedKeyboard::ScriptedKeyboard(std::vector<ScriptedKey> keys, size_t position,
                                   std::string positionFile)
    : keys_(std::move(keys)), position_(position), positionFile_(std::move(positionFile)) {}

std::unique_ptr<ScriptedKeyboard> ScriptedKeyboard::FromFiles(const std::string& scriptFile,
                                                              const std::string& positionFile) {
  const std::optional<std::string> text = ReadWholeFile(scriptFile);
  if (!text) throw std::runtime_error("cannot read key script " + scriptFile);
  size_t position = 0;
  // Without a position file, or with one that holds no number, the script starts at 0.
  if (std::ifstream pos(positionFile); pos) pos >> position;
  return std::make_unique<ScriptedKeyboard>(ParseKeyScript(*text), position, positionFile);
}

std::string ScriptedKeyboard::Take() {
  // Does no range check: callers test AtEnd first.
  std::string key = keys_[position_++].key;
  if (!positionFile_.empty()) {
    // Written before the key is returned, so the note is on file before the program acts on the
    // key.
    std::ofstream out(positionFile_, std::ios::trunc);
    out << position_ << '\n';
  }
  return key;
}

std::string ScriptedKeyboard::Read() {
  // Runs even when the script is at its end, so it comes before onExhausted_ and the throw.
  if (beforeWait_) beforeWait_();
  while (!AtEnd() && keys_[position_].key.empty()) Take();
  if (AtEnd()) {
    if (onExhausted_) onExhausted_();
    throw KeyScriptExhausted("key script exhausted after " + std::to_string(keys_.size()) +
                             " keys: the program waits for a key the script does not have");
  }
  return Take();
}

std::optional<std::string> ScriptedKeyboard::Poll() {
  if (AtEnd() || !keys_[position_].pressedWhileBusy) return std::nullopt;
  std::string key = Take();
  if (key.empty()) return std::nullopt;  // an idle moment
  return key;
}

std::optional<std::string> ScriptedKeyboard::ReadWithin(int /*milliseconds*/) {
  if (!AtEnd() && keys_[position_].key.empty()) {
    // Called here because this path does not reach Read, which makes the call in the other case.
    if (beforeWait_) beforeWait_();
    Take();
    return std::nullopt;
  }
  return Read();
}

}  // namespace pb
