// KeyDecoder: the bytes a terminal sends, turned into whole DOS key texts.
//
// The decoder knows the sequences of the common terminals (xterm and its
// kin, VT220, the Linux console, tmux, screen, rxvt) for every key the
// programs use: F1-F12, Shift+F1-F10, the cursor keys, Home, End, PgUp,
// PgDn, Ins, Del, Shift-Tab and the application keypad. It does not rely on
// TERM: a sequence means the same key whichever terminal description is set.
// TERM only settles the one sequence that two families send for different
// keys (CSI 23~ and 24~ are F11 and F12 on xterm, Shift+F1 and Shift+F2 on
// the Linux console and rxvt).
//
// A sequence is always taken whole. One the decoder does not know (a
// modified cursor key, a mouse report, a key no program uses), Alt+key (Esc
// followed by a character) and a character outside code page 437 come out
// as kIgnored, for the caller to sound the beep; none of them is ever
// delivered as Esc followed by characters. A lone Esc is Esc as soon as the
// input pauses (the caller waits a short moment for the rest of a sequence
// and then calls Next with inputPaused).
//
// The decoder holds no terminal: the caller feeds it the bytes it read, so
// tests feed it byte strings directly.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pb {

struct DecodedKey {
  enum class Kind { kKey, kIgnored };
  Kind kind = Kind::kKey;
  std::string key;  // the DOS key text when kKey
  bool operator==(const DecodedKey&) const = default;
};

struct KeyDecoderOptions {
  bool utf8 = true;                // characters arrive in UTF-8, else one byte each (Latin-1)
  bool shiftFunctionAt23 = false;  // CSI 23~ / 24~ are Shift+F1 / Shift+F2
};

// The DOS key text for a typed character (a code point); none when code
// page 437 lacks it, or for character 0, which would read as the start of an
// extended key. Character 127 is the Backspace of most terminals.
std::optional<std::string> DosKeyForCharacter(char32_t c);

// The options for a terminal named `term` in a UTF-8 or other locale.
KeyDecoderOptions KeyDecoderOptionsFor(std::string_view term, bool utf8);

class KeyDecoder {
 public:
  explicit KeyDecoder(KeyDecoderOptions options = {}) : options_(options) {}

  // Appends bytes read from the terminal.
  void Feed(std::string_view bytes) { buffer_.append(bytes); }

  // The next whole key or ignored sequence among the bytes fed; none when
  // there are no bytes, or only the start of a sequence. With inputPaused
  // (no further byte came within the escape delay), a begun sequence is
  // finished: a lone Esc is Esc, anything else is ignored.
  std::optional<DecodedKey> Next(bool inputPaused = false);

  // True while bytes are held (a begun sequence when Next gave none).
  bool Pending() const { return !buffer_.empty(); }

  // Drops every byte held.
  void Clear() { buffer_.clear(); }

 private:
  KeyDecoderOptions options_;
  std::string buffer_;
};

}  // namespace pb
