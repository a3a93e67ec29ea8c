// NcursesTerminal: the operator's real terminal, through ncursesw.
//
// One terminal object is shared by the renderer and the keyboard of a
// program. Drawing maps each cell's code-page-437 byte to its Unicode glyph
// and its DOS attribute (foreground 0-15, background 0-7; the blink bit is
// not shown) to a colour pair; on a terminal with fewer than 16 colours the
// bright foregrounds are the bold forms of the first eight. The terminal must
// be at least 80 columns by 25 rows: Open refuses a smaller one, and when the
// window shrinks while a program runs the screen asks to enlarge it until it
// is big enough again.
//
// Keys are read through ncurses' own decoding of the terminal's sequences
// and turned into DOS key texts (DosKeyForTerminalKey); a lone Esc is told
// from the start of a sequence by a short wait (kEscapeDelayMs).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/terminal/devices.h"
#include "platform/terminal/virtual_screen.h"

namespace pb {

inline constexpr int kEscapeDelayMs = 50;

// How a DOS attribute is shown on a terminal with `colours` colours: curses
// colour numbers and whether the foreground is drawn bold.
struct TerminalStyle {
  short foreground = 7;
  short background = 0;
  bool bold = false;
  bool operator==(const TerminalStyle&) const = default;
};
TerminalStyle MapDosAttribute(uint8_t attribute, int colours);

// The DOS key text for a curses function-key code (KEY_F(1), KEY_HOME, ...);
// none for a key that has no DOS form.
std::optional<std::string> DosKeyForTerminalKey(int keyCode);

// The DOS key text for a typed character; none when code page 437 lacks it.
std::optional<std::string> DosKeyForCharacter(char32_t c);

class NcursesTerminal {
 public:
  // Opens the terminal on standard input and output. Returns null and a
  // message for the operator when there is no usable terminal or it is
  // smaller than 80x25 (the terminal is then left as it was).
  static std::shared_ptr<NcursesTerminal> Open(std::string& message);
  ~NcursesTerminal();
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  void Draw(const VirtualScreen& screen);
  // Gives the terminal back as it was found; Resume takes it again.
  void Suspend();
  void Resume();
  void Beep();
  // One key: waits for it when wait is set, else only looks.
  std::optional<std::string> ReadKey(bool wait);
  // One key, waiting at most `milliseconds` for it.
  std::optional<std::string> ReadKeyWithin(int milliseconds);

 private:
  struct Screen;
  explicit NcursesTerminal(Screen* screen);
  void DrawCells(const VirtualScreen& screen);
  short PairFor(uint8_t attribute, TerminalStyle& style) const;
  // One read within the timeout in force, redrawing on a resize: the DOS key,
  // or nullopt for a timeout (timedOut set) or a code with no DOS key.
  std::optional<std::string> ReadOneKey(bool& timedOut);

  Screen* screen_;
  int colours_ = 0;
  bool pairsBy16_ = false;
  bool suspended_ = false;
  VirtualScreen last_;
};

class NcursesRenderer : public Renderer {
 public:
  explicit NcursesRenderer(std::shared_ptr<NcursesTerminal> terminal);
  ~NcursesRenderer() override;
  void Present(const VirtualScreen& screen) override;
  void Suspend() override;
  void Resume() override;

 private:
  std::shared_ptr<NcursesTerminal> terminal_;
};

class NcursesKeyboard : public Keyboard {
 public:
  explicit NcursesKeyboard(std::shared_ptr<NcursesTerminal> terminal);
  std::string Read() override;
  std::optional<std::string> Poll() override;
  std::optional<std::string> ReadWithin(int milliseconds) override;
  // Called before every Read (to show the latest screen).
  void SetBeforeWait(std::function<void()> f) { beforeWait_ = std::move(f); }

 private:
  std::shared_ptr<NcursesTerminal> terminal_;
  std::function<void()> beforeWait_;
};

}  // namespace pb
