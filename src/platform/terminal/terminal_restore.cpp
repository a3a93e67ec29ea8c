// Leaving the program's modes with the strings of the terminal description.
#include "platform/terminal/terminal_restore.h"

#include <ncurses.h>
#include <term.h>
#include <unistd.h>

#include <string>

namespace pb {
namespace {

void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;  // a terminal that is gone takes nothing
    done += static_cast<size_t>(n);
  }
}

// Keypad and meta modes off, attributes off, the cursor shown, the normal
// screen (which also puts the cursor back where the shell left it).
constexpr const char* kCapabilities[] = {"rmkx", "rmm", "sgr0", "cnorm", "rmcup"};
constexpr char kCommonStrings[] = "\033[?1l\033>\033[0m\033[?25h\033[?1049l";

std::string LeavingStrings(int fd) {
  int error = 0;
  if (setupterm(nullptr, fd, &error) != OK) return kCommonStrings;
  std::string out;
  for (const char* name : kCapabilities) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) continue;
    // Without the padding marks ("$<5>"), which only slow terminals need.
    for (const char* p = s; *p != '\0'; ++p) {
      if (p[0] == '$' && p[1] == '<') {
        while (*p != '\0' && *p != '>') ++p;
        if (*p == '\0') break;
      } else {
        out += *p;
      }
    }
  }
  del_curterm(cur_term);
  return out;
}

}  // namespace

void RestoreTerminal(int fd, const termios& settings) {
  if (!isatty(fd)) return;
  WriteAll(fd, LeavingStrings(fd));
  tcflush(fd, TCIFLUSH);
  tcsetattr(fd, TCSANOW, &settings);
}

}  // namespace pb
