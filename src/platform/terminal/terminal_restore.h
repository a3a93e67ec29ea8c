// The terminal put back after a program that could not do so itself.
//
// A program gives the terminal back when it ends (NcursesTerminal::Suspend).
// One that dies on a signal (SIGKILL, SIGSEGV, SIGHUP, ...) leaves it as it
// had it: on the program's alternate screen, the cursor hidden, colours set,
// the keypad and meta modes on, the keyboard raw. The launcher then calls
// RestoreTerminal: the terminal's own strings (terminfo for TERM) to leave
// those modes, or the common xterm ones when TERM has no description, and
// the keyboard settings it noted before the program started; keys typed for
// the dead program are dropped, so they do not reach the shell.
#pragma once

#include <termios.h>

namespace pb {

// fd: the terminal; settings: as noted before the program started.
void RestoreTerminal(int fd, const termios& settings);

}  // namespace pb
