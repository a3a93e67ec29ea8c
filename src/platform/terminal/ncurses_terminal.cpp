// The ncursesw terminal: drawing the virtual screen and reading keys.
#include "platform/terminal/ncurses_terminal.h"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <langinfo.h>
#include <ncurses.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <utility>

#include "platform/terminal/cp437.h"
#include "platform/terminal/dos_keys.h"

namespace pb {
namespace {

// DOS colour order (black, blue, green, cyan, red, magenta, brown, grey) in
// curses colour numbers.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// LINES and COLS are curses globals, so this means something only once newterm has succeeded.
bool BigEnough() {
  return LINES >= kScreenRows && COLS >= kScreenColumns;
}

}  // namespace

// The header only declares this type, so its users need not include the curses headers.
struct NcursesTerminal::Screen {
  SCREEN* screen;
};

TerminalStyle MapDosAttribute(uint8_t attribute, int colours) {
  const int fg = attribute & 0x0F;
  const int bg = (attribute >> 4) & 0x07;
  TerminalStyle s;
  s.background = kCursesColour[bg];
  s.foreground = kCursesColour[fg & 7];
  // Bit 8 is the bright half of the foregrounds. Attribute 0x1E has background 1 (COLOR_BLUE) and
  // foreground 14, whose low bits 6 give COLOR_YELLOW, 3. With 16 colours the foreground becomes
  // 11; with fewer it stays 3 and bold is set.
  if (fg & 8) {
    if (colours >= 16) {
      s.foreground = static_cast<short>(s.foreground + 8);
    } else {
      s.bold = true;
    }
  }
  return s;
}

std::shared_ptr<NcursesTerminal> NcursesTerminal::Open(std::string& message) {
  // Only the character type: numbers must keep their '.' whatever the locale.
  std::setlocale(LC_CTYPE, "");
  // newterm returns null on failure, where initscr would end the process, so the caller gets a
  // message instead.
  SCREEN* s = newterm(nullptr, stdout, stdin);
  if (!s) {
    message = "This program needs a terminal (standard input and output, and TERM set).";
    return nullptr;
  }
  if (!BigEnough()) {
    // The size is copied while the curses screen still exists, since the message is built after it
    // is deleted.
    const int rows = LINES, cols = COLS;
    endwin();
    delscreen(s);
    message = "The terminal is " + std::to_string(cols) + " columns by " + std::to_string(rows) +
              " rows; the suite needs at least 80 columns by 25 rows. Enlarge it and start again.";
    return nullptr;
  }
  const char* term = std::getenv("TERM");
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  // The terminal takes over the new Screen and deletes it in its destructor. The constructor is
  // private, so make_shared could not reach it.
  std::shared_ptr<NcursesTerminal> t(
      new NcursesTerminal(new Screen{s}, KeyDecoderOptionsFor(term ? term : "", utf8)));
  // In raw mode Ctrl+C and the like arrive as bytes and raise no signal. nonl keeps Enter as
  // character 13, the DOS key text, where it would otherwise be turned into 10.
  raw();
  noecho();
  nonl();
  // The application cursor and keypad modes are asked for, so the keys send
  // what they send under most programs; the decoder reads either form.
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  // No look for typed-ahead keys in the middle of every screen update.
  typeahead(-1);
  if (has_colors()) {
    start_color();
    t->colours_ = COLORS;
    // Sixteen foregrounds on eight backgrounds use pairs 1 to 128, so COLOR_PAIRS must be at least
    // 129, pair 0 included.
    t->pairsBy16_ = COLORS >= 16 && COLOR_PAIRS > 16 * 8;
    const int fgs = t->pairsBy16_ ? 16 : 8;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < fgs; ++fg) {
        // Pair 0 is reserved by curses, hence the + 1. With 16 foregrounds, background 1 and
        // foreground 14 give pair 31. PairFor repeats this formula and the two must stay in step.
        const int pair = bg * fgs + fg + 1;
        if (pair >= COLOR_PAIRS) continue;
        const TerminalStyle st = MapDosAttribute(Attribute(fg, bg), t->pairsBy16_ ? 16 : 8);
        init_pair(static_cast<short>(pair), st.foreground, st.background);
      }
    }
  }
  return t;
}

NcursesTerminal::NcursesTerminal(Screen* screen, KeyDecoderOptions keys)
    : screen_(screen), decoder_(keys) {}

NcursesTerminal::~NcursesTerminal() {
  // endwin has to run before delscreen frees the screen; after an earlier Suspend this call does
  // nothing.
  Suspend();
  delscreen(screen_->screen);
  delete screen_;
}

short NcursesTerminal::PairFor(uint8_t attribute, TerminalStyle& style) const {
  style = MapDosAttribute(attribute, pairsBy16_ ? 16 : 8);
  const int fgs = pairsBy16_ ? 16 : 8;
  // With eight foregrounds a bright colour shares the pair of its dark form, and only style.bold
  // tells them apart: 0x1E and 0x16 both give pair 15.
  const int fg = pairsBy16_ ? (attribute & 0x0F) : (attribute & 0x07);
  const int pair = ((attribute >> 4) & 0x07) * fgs + fg + 1;
  // Open skipped the pairs past the limit, so such an attribute falls back to pair 0, the
  // terminal's default.
  return pair < COLOR_PAIRS ? static_cast<short>(pair) : 0;
}

void NcursesTerminal::DrawCells(const VirtualScreen& screen, bool all) {
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      const uint8_t ch = screen.CharAt(r, c);
      const uint8_t a = screen.AttributeAt(r, c);
      // shown_ is compared only when it is known to match the terminal; otherwise the caller
      // passes all.
      if (!all && ch == shown_.CharAt(r, c) && a == shown_.AttributeAt(r, c)) continue;
      attr_t attrs = A_NORMAL;
      short pair = 0;
      if (colours_ > 0) {
        TerminalStyle style;
        pair = PairFor(a, style);
        if (style.bold) attrs |= A_BOLD;
      } else {
        // Without colours, a background other than black shows as reverse and a bright foreground
        // as bold: 0x70 is reversed, 0x0F is bold.
        if (a & 0x70) attrs |= A_REVERSE;
        if (a & 0x08) attrs |= A_BOLD;
      }
      wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(ch)), 0};
      cchar_t cell;
      setcchar(&cell, text, attrs, pair, nullptr);
      // The bottom-right cell is placed although the cursor cannot move on.
      mvadd_wch(r - 1, c - 1, &cell);
    }
  }
}

void NcursesTerminal::Draw(const VirtualScreen& screen) {
  // The copy lets ReadBytes redraw after a resize, and ReadKey after a suspension, without the
  // caller's screen.
  last_ = screen;
  if (suspended_) Resume();
  // The second pass is for a size change during refresh. There are at most two, so a window still
  // being dragged cannot hold the program here.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int rows = LINES, cols = COLS;
    if (!BigEnough()) {
      erase();
      curs_set(0);
      mvaddstr(0, 0, "Enlarge the terminal to at least 80 columns by 25 rows.");
      // The notice has overwritten the cells, so the next draw at a sufficient size must erase it
      // and send everything.
      shownValid_ = false;
    } else {
      if (!shownValid_) erase();
      DrawCells(screen, !shownValid_);
      shown_.Restore(screen.Save());
      shownValid_ = true;
      const Cursor& cur = screen.cursor();
      move(cur.row - 1, cur.column - 1);
      // A cursor from scan line 0-3 on is the tall (block) cursor of DOS.
      curs_set(!cur.visible ? 0 : (cur.startLine < 4 ? 2 : 1));
    }
    refresh();
    // A resize noticed during the update: everything again at the new size.
    if (rows == LINES && cols == COLS) return;
    shownValid_ = false;
  }
}

void NcursesTerminal::Suspend() {
  if (suspended_) return;
  suspended_ = true;
  curs_set(1);
  endwin();
}

void NcursesTerminal::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  // The first refresh after endwin restores the curses modes and repaints the whole picture, so
  // shown_ stays valid across a suspension.
  refresh();
}

void NcursesTerminal::ShowAfterClose(const std::string& text) {
  // Curses must have let go first, so that the text goes to the ordinary screen and the settings
  // saved below are the ones from outside curses.
  Suspend();
  std::fprintf(stdout, "\n%s\n", text.c_str());
  std::fflush(stdout);
  // One key, read without echo; the terminal's settings are put back.
  termios saved{};
  const bool tty = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (tty) {
    termios raw = saved;
    // Without ICANON a single key is delivered at once, with no Enter needed.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  pollfd p{STDIN_FILENO, POLLIN, 0};
  if (::poll(&p, 1, kLastWordsWaitMs) > 0) {
    char bytes[64];
    [[maybe_unused]] const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
  }
  if (tty) {
    // A key may send more bytes than the one read took; the rest is dropped so that it does not
    // turn up as input to whatever reads the terminal next.
    tcflush(STDIN_FILENO, TCIFLUSH);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  }
}

void NcursesTerminal::Beep() {
  beep();
}

bool NcursesTerminal::ReadBytes(int milliseconds) {
  using Clock = std::chrono::steady_clock;
  // The deadline is fixed once, so interruptions do not lengthen the wait: after one at 30 ms of
  // 100, about 70 ms remain. For -1 and 0 it is not used, and poll gets the value unchanged.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    int wait = milliseconds;
    if (milliseconds > 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      wait = left > 0 ? static_cast<int>(left) : 0;
    }
    pollfd p{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&p, 1, wait);
    if (ready < 0 && errno == EINTR) {
      // A resize (ncurses notes it and the next update takes the new size).
      shownValid_ = false;
      Draw(last_);
      continue;
    }
    if (ready <= 0) return false;
    char bytes[256];
    const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // Zero bytes after poll reported input means end of file.
    if (n <= 0) {
      // The terminal is gone: end as a program does whose terminal hung up.
      ::kill(::getpid(), SIGHUP);
      // Reached only if the signal did not end the process; the status is then 129, as a shell
      // reports for SIGHUP.
      std::_Exit(128 + SIGHUP);
    }
    decoder_.Feed(std::string_view(bytes, static_cast<size_t>(n)));
    return true;
  }
}

std::optional<std::string> NcursesTerminal::ReadKey(int milliseconds) {
  if (suspended_) Draw(last_);
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    std::optional<DecodedKey> decoded = decoder_.Next();
    // Held bytes that form no whole key may be a lone Esc or the start of a sequence. If nothing
    // follows within kEscapeDelayMs, Next(true) settles it; this wait applies even when the caller
    // passed 0.
    if (!decoded && decoder_.Pending() && !ReadBytes(kEscapeDelayMs)) {
      decoded = decoder_.Next(true);
    }
    if (decoded) {
      if (decoded->kind == DecodedKey::Kind::kKey) return decoded->key;
      Beep();
      // An ignored sequence does not count as a key, so the search goes on under the same
      // deadline.
      continue;
    }
    if (decoder_.Pending()) continue;  // more of a sequence came
    int wait = milliseconds;
    if (milliseconds > 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      wait = left > 0 ? static_cast<int>(left) : 0;
    }
    if (!ReadBytes(wait)) return std::nullopt;
  }
}

NcursesRenderer::NcursesRenderer(std::shared_ptr<NcursesTerminal> terminal)
    : terminal_(std::move(terminal)) {}
NcursesRenderer::~NcursesRenderer() {
  // The keyboard may still share the terminal object, so it is given back here without waiting for
  // the last owner to go.
  terminal_->Suspend();
}
void NcursesRenderer::Present(const VirtualScreen& screen) {
  terminal_->Draw(screen);
}
void NcursesRenderer::Suspend() {
  terminal_->Suspend();
}
void NcursesRenderer::ShowAfterClose(const std::string& text) {
  terminal_->ShowAfterClose(text);
}
void NcursesRenderer::Resume() {
  terminal_->Resume();
}

NcursesKeyboard::NcursesKeyboard(std::shared_ptr<NcursesTerminal> terminal)
    : terminal_(std::move(terminal)) {}

std::string NcursesKeyboard::Read() {
  // The hook runs before blocking, so the operator sees the latest screen while the program waits.
  if (beforeWait_) beforeWait_();
  polls_.Reset();
  return *terminal_->ReadKey(-1);
}

std::optional<std::string> NcursesKeyboard::Poll() {
  // Within the interval of a look that found nothing, nothing was typed
  // that must be seen yet.
  if (!polls_.Due()) return std::nullopt;
  std::optional<std::string> key = terminal_->ReadKey(0);
  if (key) polls_.Reset();  // more may wait behind it
  return key;
}

std::optional<std::string> NcursesKeyboard::ReadWithin(int milliseconds) {
  if (beforeWait_) beforeWait_();
  polls_.Reset();
  // A negative time becomes a mere look, because ReadKey would take -1 as no limit.
  return terminal_->ReadKey(milliseconds < 0 ? 0 : milliseconds);
}

void NcursesKeyboard::Flush() {
  // Each pass removes one key. Ignored sequences met on the way still beep.
  while (terminal_->ReadKey(0)) {
  }
  polls_.Reset();
}

}  // namespace pb
