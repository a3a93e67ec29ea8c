// The devices a program talks to besides files: keyboard, sound, the renderer
// that shows the virtual screen, and the clock. Each is an interface so that
// tests run headless with a scripted keyboard, recorded sound and a fixed clock.
#pragma once

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

namespace pb {

class VirtualScreen;

// Keys arrive as DOS key texts: one character, or character 0 followed by the
// scan code (F1-F10 = 59-68, Home 71, Up 72, PgUp 73, Left 75, Right 77,
// End 79, Down 80, PgDn 81, Ins 82, Del 83, Shift-Tab 15, Shift+F1 84).
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Waits for one key. A scripted keyboard that has run out throws instead of
  // waiting for ever.
  virtual std::string Read() = 0;
  // A key when one is waiting, without waiting.
  virtual std::optional<std::string> Poll() = 0;
  // Waits at most `milliseconds` for a key; none when the time passed
  // without one. A keyboard that cannot time out waits for the key.
  virtual std::optional<std::string> ReadWithin(int /*milliseconds*/) { return Read(); }
  // Drops every key that is waiting.
  virtual void Flush() {
    while (Poll()) {
    }
  }
};

class Sound {
 public:
  virtual ~Sound() = default;
  virtual void Beep() = 0;
  virtual void Tone(int frequency, int duration) = 0;
};

// Shows the virtual screen: on a real terminal, or nowhere (headless).
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Present(const VirtualScreen& screen) = 0;
  // The least time between two presents of a run in progress (0: every
  // present is shown; a terminal asks for kRunPresentIntervalMs).
  virtual int runPresentIntervalMs() const { return 0; }
  // Gives the terminal back as it was found (called once when the suite ends
  // or a program hands over to the next).
  virtual void Suspend() {}
  // Takes the terminal again after a Suspend whose hand-over failed; the next
  // Present draws the whole screen.
  virtual void Resume() {}
  // The program's last words, once its screen is given back (Suspend): on
  // the operator's own screen, kept until a key is pressed or a moment has
  // passed. Without a terminal they go to standard error.
  virtual void ShowAfterClose(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Local date and time now.
  virtual std::tm Now() = 0;
};

}  // namespace pb
