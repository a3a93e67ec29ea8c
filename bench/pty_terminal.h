// PtyTerminal: a program on a pseudo-terminal of its own (80x25), driven by
// keys and watched through what it writes.
//
// The output is kept as plain text: escape sequences, control characters and
// blanks are dropped, so a heading is found whatever cursor moves, colours or
// skipped blanks the terminal library chose to draw it with. Send() types a
// key script ("<F10>Y<Enter>") and marks the text seen so far; WaitFor()
// looks only at what came after the mark, so it finds the screen the keys
// brought up, not an older one. Every wait is bounded.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/files/file_descriptor.h"

namespace pb::bench {

class PtyTerminal {
 public:
  PtyTerminal() = default;
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;
  // Ends the program (and every program it started) when it still runs.
  ~PtyTerminal();

  // Starts argv[0] with the arguments and "NAME=value" settings added to the
  // environment; false (and why) when the terminal cannot be made.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             std::string& why);

  // Types a key script: plain characters as they are, and <Enter>, <Esc>,
  // <Tab>, <Shift-Tab>, <Up>, <Down>, <F1>..<F10>. Keys go one at a time with
  // a short pause (and a longer one after Esc, so it is read as Esc alone).
  void Send(const std::string& script);

  // Waits up to `seconds` for one of the texts (blanks in them ignored) to
  // appear after the mark; its index, or -1 when none did (or the program
  // ended first). On a match the mark moves past it.
  int WaitFor(const std::vector<std::string>& texts, double seconds);

  // Pauses, reading the output, for `seconds`.
  void Settle(double seconds);

  // Waits up to `seconds` for the program to end.
  bool WaitExit(double seconds);
  // Ends the program's process group at once.
  void Kill();

  // The last `n` characters of text, for a report of what went wrong.
  std::string Tail(size_t n = 400) const;

 private:
  // Reads what is there within `ms` milliseconds; false once the program ended.
  bool Pump(int ms);
  void Take(const char* bytes, size_t n);

  FileDescriptor master_;
  pid_t pid_ = -1;
  bool ended_ = false;
  std::string text_;
  size_t mark_ = 0;
  size_t dropped_ = 0;  // characters dropped from the front of text_
  enum class Escape { kNone, kStart, kCsi, kOsc, kOscEsc, kCharset } escape_ = Escape::kNone;
};

}  // namespace pb::bench
