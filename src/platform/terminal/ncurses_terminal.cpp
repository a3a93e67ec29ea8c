// The ncursesw terminal: drawing the virtual screen and reading keys.
#include "platform/terminal/ncurses_terminal.h"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <ncurses.h>

#include <clocale>
#include <cstdio>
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

// Curses key codes and the DOS scan code each stands for (some terminals send
// the keypad's corner codes, or Find and Select, for Home, End, PgUp, PgDn).
constexpr std::pair<int, int> kKeyScans[] = {
    {KEY_HOME, kScanHome},  {KEY_A1, kScanHome},       {KEY_FIND, kScanHome},
    {KEY_END, kScanEnd},    {KEY_C1, kScanEnd},        {KEY_SELECT, kScanEnd},
    {KEY_PPAGE, kScanPgUp}, {KEY_A3, kScanPgUp},       {KEY_NPAGE, kScanPgDn},
    {KEY_C3, kScanPgDn},    {KEY_UP, kScanUp},         {KEY_DOWN, kScanDown},
    {KEY_LEFT, kScanLeft},  {KEY_RIGHT, kScanRight},   {KEY_IC, kScanIns},
    {KEY_DC, kScanDel},     {KEY_BTAB, kScanShiftTab},
};

bool BigEnough() {
  return LINES >= kScreenRows && COLS >= kScreenColumns;
}

}  // namespace

struct NcursesTerminal::Screen {
  SCREEN* screen;
};

TerminalStyle MapDosAttribute(uint8_t attribute, int colours) {
  const int fg = attribute & 0x0F;
  const int bg = (attribute >> 4) & 0x07;
  TerminalStyle s;
  s.background = kCursesColour[bg];
  s.foreground = kCursesColour[fg & 7];
  if (fg & 8) {
    if (colours >= 16) {
      s.foreground = static_cast<short>(s.foreground + 8);
    } else {
      s.bold = true;
    }
  }
  return s;
}

std::optional<std::string> DosKeyForTerminalKey(int keyCode) {
  if (keyCode >= KEY_F(1) && keyCode <= KEY_F(10)) return FunctionKey(keyCode - KEY_F0);
  if (keyCode == KEY_F(11)) return ExtendedKey(kScanF11);
  if (keyCode == KEY_F(12)) return ExtendedKey(kScanF12);
  // Terminals send shifted F1-F10 as F13-F22.
  if (keyCode >= KEY_F(13) && keyCode <= KEY_F(22)) {
    return ExtendedKey(kScanShiftF1 + keyCode - KEY_F(13));
  }
  for (const auto& [code, scan] : kKeyScans) {
    if (code == keyCode) return ExtendedKey(scan);
  }
  if (keyCode == KEY_ENTER) return std::string(1, '\r');
  if (keyCode == KEY_BACKSPACE) return std::string(1, '\b');
  return std::nullopt;
}

std::optional<std::string> DosKeyForCharacter(char32_t c) {
  if (c == 0) return std::nullopt;            // would read as the start of an extended key
  if (c == 127) return std::string(1, '\b');  // the Backspace of most terminals
  if (c < 32) return std::string(1, static_cast<char>(c));
  if (auto b = UnicodeToCp437(c)) return std::string(1, static_cast<char>(*b));
  return std::nullopt;
}

std::shared_ptr<NcursesTerminal> NcursesTerminal::Open(std::string& message) {
  // Only the character type: numbers must keep their '.' whatever the locale.
  std::setlocale(LC_CTYPE, "");
  SCREEN* s = newterm(nullptr, stdout, stdin);
  if (!s) {
    message = "This program needs a terminal (standard input and output, and TERM set).";
    return nullptr;
  }
  if (!BigEnough()) {
    const int rows = LINES, cols = COLS;
    endwin();
    delscreen(s);
    message = "The terminal is " + std::to_string(cols) + " columns by " + std::to_string(rows) +
              " rows; the suite needs at least 80 columns by 25 rows. Enlarge it and start again.";
    return nullptr;
  }
  std::shared_ptr<NcursesTerminal> t(new NcursesTerminal(new Screen{s}));
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(kEscapeDelayMs);
  if (has_colors()) {
    start_color();
    t->colours_ = COLORS;
    t->pairsBy16_ = COLORS >= 16 && COLOR_PAIRS > 16 * 8;
    const int fgs = t->pairsBy16_ ? 16 : 8;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < fgs; ++fg) {
        const int pair = bg * fgs + fg + 1;
        if (pair >= COLOR_PAIRS) continue;
        const TerminalStyle st = MapDosAttribute(Attribute(fg, bg), t->pairsBy16_ ? 16 : 8);
        init_pair(static_cast<short>(pair), st.foreground, st.background);
      }
    }
  }
  return t;
}

NcursesTerminal::NcursesTerminal(Screen* screen) : screen_(screen) {}

NcursesTerminal::~NcursesTerminal() {
  Suspend();
  delscreen(screen_->screen);
  delete screen_;
}

short NcursesTerminal::PairFor(uint8_t attribute, TerminalStyle& style) const {
  style = MapDosAttribute(attribute, pairsBy16_ ? 16 : 8);
  const int fgs = pairsBy16_ ? 16 : 8;
  const int fg = pairsBy16_ ? (attribute & 0x0F) : (attribute & 0x07);
  const int pair = ((attribute >> 4) & 0x07) * fgs + fg + 1;
  return pair < COLOR_PAIRS ? static_cast<short>(pair) : 0;
}

void NcursesTerminal::DrawCells(const VirtualScreen& screen) {
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      const uint8_t a = screen.AttributeAt(r, c);
      attr_t attrs = A_NORMAL;
      short pair = 0;
      if (colours_ > 0) {
        TerminalStyle style;
        pair = PairFor(a, style);
        if (style.bold) attrs |= A_BOLD;
      } else {
        if (a & 0x70) attrs |= A_REVERSE;
        if (a & 0x08) attrs |= A_BOLD;
      }
      wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(screen.CharAt(r, c))), 0};
      cchar_t cell;
      setcchar(&cell, text, attrs, pair, nullptr);
      // The bottom-right cell is placed although the cursor cannot move on.
      mvadd_wch(r - 1, c - 1, &cell);
    }
  }
}

void NcursesTerminal::Draw(const VirtualScreen& screen) {
  last_ = screen;
  if (suspended_) Resume();
  erase();
  if (!BigEnough()) {
    curs_set(0);
    mvaddstr(0, 0, "Enlarge the terminal to at least 80 columns by 25 rows.");
    refresh();
    return;
  }
  DrawCells(screen);
  const Cursor& cur = screen.cursor();
  move(cur.row - 1, cur.column - 1);
  // A cursor from scan line 0-3 on is the tall (block) cursor of DOS.
  curs_set(!cur.visible ? 0 : (cur.startLine < 4 ? 2 : 1));
  refresh();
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
  refresh();
}

void NcursesTerminal::Beep() {
  beep();
}

std::optional<std::string> NcursesTerminal::ReadOneKey(bool& timedOut) {
  for (;;) {
    wint_t ch = 0;
    const int kind = get_wch(&ch);
    timedOut = kind == ERR;
    if (timedOut) return std::nullopt;
    if (kind != KEY_CODE_YES) return DosKeyForCharacter(static_cast<char32_t>(ch));
    if (ch != KEY_RESIZE) return DosKeyForTerminalKey(static_cast<int>(ch));
    Draw(last_);
  }
}

std::optional<std::string> NcursesTerminal::ReadKey(bool wait) {
  if (suspended_) Draw(last_);
  timeout(wait ? -1 : 0);
  for (;;) {
    bool timedOut = false;
    std::optional<std::string> key = ReadOneKey(timedOut);
    if (key || !wait) return key;
  }
}

std::optional<std::string> NcursesTerminal::ReadKeyWithin(int milliseconds) {
  if (suspended_) Draw(last_);
  timeout(milliseconds < 0 ? 0 : milliseconds);
  for (;;) {
    bool timedOut = false;
    std::optional<std::string> key = ReadOneKey(timedOut);
    if (key || timedOut) return key;
  }
}

NcursesRenderer::NcursesRenderer(std::shared_ptr<NcursesTerminal> terminal)
    : terminal_(std::move(terminal)) {}
NcursesRenderer::~NcursesRenderer() {
  terminal_->Suspend();
}
void NcursesRenderer::Present(const VirtualScreen& screen) {
  terminal_->Draw(screen);
}
void NcursesRenderer::Suspend() {
  terminal_->Suspend();
}
void NcursesRenderer::Resume() {
  terminal_->Resume();
}

NcursesKeyboard::NcursesKeyboard(std::shared_ptr<NcursesTerminal> terminal)
    : terminal_(std::move(terminal)) {}

std::string NcursesKeyboard::Read() {
  if (beforeWait_) beforeWait_();
  return *terminal_->ReadKey(true);
}

std::optional<std::string> NcursesKeyboard::Poll() {
  return terminal_->ReadKey(false);
}

std::optional<std::string> NcursesKeyboard::ReadWithin(int milliseconds) {
  if (beforeWait_) beforeWait_();
  return terminal_->ReadKeyWithin(milliseconds);
}

}  // namespace pb
