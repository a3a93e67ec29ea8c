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
// Drawing sends only the cells that changed since the last draw (a resize,
// or taking the terminal again, draws everything).
//
// Keys are read as bytes from standard input and decoded by KeyDecoder,
// whatever TERM says; an ignored sequence (Alt+key, an unknown sequence)
// sounds the beep. A lone Esc is told from the start of a sequence by a
// short wait (kEscapeDelayMs). A look for a key (Poll) that comes within
// kPollIntervalMs of one that found nothing answers "none" at once without
// asking the terminal, so a run that polls after every line costs no system
// call for it; a key typed is still seen within that interval.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/terminal/devices.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/pacer.h"
#include "platform/terminal/virtual_screen.h"

namespace pb {

inline constexpr int kEscapeDelayMs = 50;
inline constexpr int kPollIntervalMs = 5;
inline constexpr int kLastWordsWaitMs = 5000;

// How a DOS attribute is shown on a terminal with `colours` colours: curses
// colour numbers and whether the foreground is drawn bold.
struct TerminalStyle {
  short foreground = 7;
  short background = 0;
  bool bold = false;
  bool operator==(const TerminalStyle&) const = default;
};
TerminalStyle MapDosAttribute(uint8_t attribute, int colours);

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
  // Suspends, writes text on the operator's own screen and waits for a key
  // or kLastWordsWaitMs.
  void ShowAfterClose(const std::string& text);
  // One key, waiting at most `milliseconds` for it (-1: as long as it
  // takes, 0: only a look); none when none came.
  std::optional<std::string> ReadKey(int milliseconds);

 private:
  struct Screen;
  NcursesTerminal(Screen* screen, KeyDecoderOptions keys);
  void DrawCells(const VirtualScreen& screen, bool all);
  short PairFor(uint8_t attribute, TerminalStyle& style) const;
  // Waits at most `milliseconds` (-1: no limit) for input and feeds what
  // came to the decoder; false when nothing came in time. A resize on the
  // way redraws the screen.
  bool ReadBytes(int milliseconds);

  Screen* screen_;
  int colours_ = 0;
  bool pairsBy16_ = false;
  bool suspended_ = false;
  VirtualScreen last_;   // the screen last given to Draw
  VirtualScreen shown_;  // what the terminal shows, when shownValid_
  bool shownValid_ = false;
  KeyDecoder decoder_;
};

class NcursesRenderer : public Renderer {
 public:
  explicit NcursesRenderer(std::shared_ptr<NcursesTerminal> terminal);
  ~NcursesRenderer() override;
  void Present(const VirtualScreen& screen) override;
  int runPresentIntervalMs() const override { return kRunPresentIntervalMs; }
  void Suspend() override;
  void Resume() override;
  void ShowAfterClose(const std::string& text) override;

 private:
  std::shared_ptr<NcursesTerminal> terminal_;
};

class NcursesKeyboard : public Keyboard {
 public:
  explicit NcursesKeyboard(std::shared_ptr<NcursesTerminal> terminal);
  std::string Read() override;
  std::optional<std::string> Poll() override;
  std::optional<std::string> ReadWithin(int milliseconds) override;
  // Drops every key waiting, asking the terminal each time.
  void Flush() override;
  // Called before every Read (to show the latest screen).
  void SetBeforeWait(std::function<void()> f) { beforeWait_ = std::move(f); }

 private:
  std::shared_ptr<NcursesTerminal> terminal_;
  std::function<void()> beforeWait_;
  Pacer polls_{kPollIntervalMs};  // due: the terminal is asked again
};

}  // namespace pb
