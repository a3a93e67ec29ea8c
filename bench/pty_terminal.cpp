// The pseudo-terminal, the key script and the text filter.
#include "pty_terminal.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

namespace pb::bench {

namespace {

using Clock = std::chrono::steady_clock;

// The bytes an xterm sends for a named key (keypad in application mode).
const std::map<std::string, std::string>& NamedKeys() {
  // Sending cursor and function keys in the form the program expects matters: Up goes out as ESC O
  // A, not as ESC [ A, the form of normal cursor mode.
  static const std::map<std::string, std::string> keys = {
      {"Enter", "\r"},    {"Esc", "\x1b"},    {"Tab", "\t"},      {"Shift-Tab", "\x1b[Z"},
      {"Up", "\x1bOA"},   {"Down", "\x1bOB"}, {"F1", "\x1bOP"},   {"F2", "\x1bOQ"},
      {"F3", "\x1bOR"},   {"F4", "\x1bOS"},   {"F5", "\x1b[15~"}, {"F6", "\x1b[17~"},
      {"F7", "\x1b[18~"}, {"F8", "\x1b[19~"}, {"F9", "\x1b[20~"}, {"F10", "\x1b[21~"},
  };
  return keys;
}

// Take() keeps no blanks, so a wanted text must lose its own before it can match: "Main Menu" is
// looked up as "MainMenu".
std::string WithoutBlanks(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c != ' ') out += c;
  }
  return out;
}

void Sleep(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

PtyTerminal::~PtyTerminal() {
  if (pid_ > 0 && !ended_) Kill();
}

// True means only that the child process was made. When execv fails, the child leaves with 127,
// which the caller notices later as an early end. argv must not be empty, and argv[0] must be a
// path, since execv does not search PATH.
bool PtyTerminal::Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                        std::string& why) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    why = std::string("forkpty: ") + std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    // putenv keeps the pointer instead of copying the text. The strings live in the child's copy
    // of env, which stays in place until execv replaces the process.
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  master_.Reset(master);
  pid_ = pid;
  return true;
}

void PtyTerminal::Send(const std::string& script) {
  // Output already waiting is taken in first, so that it falls before the mark and cannot pass for
  // the answer to these keys.
  Pump(0);
  mark_ = text_.size();
  for (size_t i = 0; i < script.size();) {
    std::string bytes(1, script[i]);
    size_t next = i + 1;
    // An unknown name or an unclosed "<" is no error: the "<" is typed as it stands and the
    // characters after it follow one by one.
    if (script[i] == '<') {
      const size_t close = script.find('>', i);
      if (close != std::string::npos) {
        const auto key = NamedKeys().find(script.substr(i + 1, close - i - 1));
        if (key != NamedKeys().end()) {
          bytes = key->second;
          next = close + 1;
        }
      }
    }
    if (::write(master_.Get(), bytes.data(), bytes.size()) < 0) return;
    // The bytes of a named key go out in one write, so F1 needs just the short pause although it
    // starts with ESC too. Settle() also reads the output meanwhile, which keeps the terminal from
    // filling up.
    Settle(bytes == "\x1b" ? 0.15 : 0.02);
    i = next;
  }
}

// The order of the texts decides: when two of them are there at once, the one listed first wins,
// even if the other stands earlier in the output.
int PtyTerminal::WaitFor(const std::vector<std::string>& texts, double seconds) {
  std::vector<std::string> wanted;
  for (const std::string& t : texts) wanted.push_back(WithoutBlanks(t));
  size_t longest = 1;
  for (const std::string& w : wanted) longest = std::max(longest, w.size());
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  size_t from = mark_;
  for (;;) {
    for (size_t i = 0; i < wanted.size(); ++i) {
      const size_t at = text_.find(wanted[i], from);
      if (at != std::string::npos) {
        mark_ = at + wanted[i].size();
        return static_cast<int>(i);
      }
    }
    // What was searched in vain need not be searched again.
    if (text_.size() > from + longest) from = text_.size() - longest;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    // The test comes after the search, so text that arrived with the last read, or just before the
    // program ended, is still found.
    if (left.count() <= 0 || ended_) return -1;
    const size_t dropped = dropped_;
    Pump(static_cast<int>(std::min<long>(left.count(), 50)));
    // Take() may have cut the front of text_ during the read, so the position moves back by the
    // same amount: 9,000,000 becomes 1,000,000 after a cut of 8,000,000.
    from -= std::min(from, dropped_ - dropped);
  }
}

void PtyTerminal::Settle(double seconds) {
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (!ended_) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) return;
    Pump(static_cast<int>(left.count()));
  }
  // After the end Pump() returns at once and cannot pass the time, so the pause is slept instead.
  Sleep(seconds);
}

// Reading goes on while waiting, because a program blocked on a full terminal would never end.
// True needs the process itself to be reaped; closed output alone is not enough.
bool PtyTerminal::WaitExit(double seconds) {
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    Pump(20);
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      ended_ = true;
      return true;
    }
  }
  return false;
}

void PtyTerminal::Kill() {
  if (pid_ <= 0) return;
  // The program is the leader of the terminal's session: its group holds
  // every program of the chain.
  ::kill(-pid_, SIGKILL);
  ::kill(pid_, SIGKILL);
  // Reaps the killed program so that no zombie stays. With pid_ at -1 a second call does nothing.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  ended_ = true;
}

std::string PtyTerminal::Tail(size_t n) const {
  return text_.size() > n ? text_.substr(text_.size() - n) : text_;
}

bool PtyTerminal::Pump(int ms) {
  if (ended_ || !master_) return false;
  pollfd p{master_.Get(), POLLIN, 0};
  // A timeout counts as still running, so true does not mean that anything was read.
  if (::poll(&p, 1, ms) <= 0) return true;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(master_.Get(), buf, sizeof buf);
    if (n > 0) {
      Take(buf, static_cast<size_t>(n));
      pollfd again{master_.Get(), POLLIN, 0};
      if (::poll(&again, 1, 0) > 0) continue;
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    ended_ = n == 0 || errno == EIO;  // every copy of the terminal's other side is closed
    return !ended_;
  }
}

void PtyTerminal::Take(const char* bytes, size_t n) {
  if (text_.size() > (8u << 20)) {  // a long run's progress display: keep the recent part
    // Text after the mark is never dropped, as WaitFor() has yet to search it. With 9 MiB held, a
    // mark at 3 MiB drops 3 MiB, and a mark at 8.5 MiB drops 8 MiB.
    const size_t drop = std::min(mark_, text_.size() - (1u << 20));
    text_.erase(0, drop);
    mark_ -= drop;
    dropped_ += drop;
  }
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    // The state outlives the call, since a read can end in the middle of a sequence.
    switch (escape_) {
      case Escape::kNone:
        if (c == 0x1b) {
          escape_ = Escape::kStart;
        } else if (c > ' ' && c != 0x7f) {
          text_ += static_cast<char>(c);
        }
        break;
      case Escape::kStart:
        escape_ = c == '['                                                     ? Escape::kCsi
                  : c == ']'                                                   ? Escape::kOsc
                  : (c == '(' || c == ')' || c == '*' || c == '+' || c == '#') ? Escape::kCharset
                                                                               : Escape::kNone;
        break;
      case Escape::kCsi:
        // Parameters lie below 0x40 and the final byte ends the sequence: ESC [ 1 ; 3 1 m O K
        // leaves "OK".
        if (c >= 0x40 && c <= 0x7e) escape_ = Escape::kNone;
        break;
      case Escape::kOsc:
        if (c == 0x07) escape_ = Escape::kNone;
        if (c == 0x1b) escape_ = Escape::kOscEsc;
        break;
      case Escape::kOscEsc:
        escape_ = Escape::kNone;
        break;
      case Escape::kCharset:
        escape_ = Escape::kNone;
        break;
    }
  }
}

}  // namespace pb::bench
