// TmuxSession: a private tmux server for one test, to drive the real terminal
// path: start a command in an 80x25 pane, send keys, wait (a bounded number of
// times) for text on the pane. Tests skip when tmux is not installed.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace pb::test {

inline bool TmuxInstalled() {
  return system("command -v tmux >/dev/null 2>&1") == 0;
}

// Runs a shell command and returns what it printed.
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

class TmuxSession {
 public:
  explicit TmuxSession(const std::string& name) : socket_(name + "-" + std::to_string(getpid())) {}
  ~TmuxSession() { Tmux("kill-server 2>/dev/null"); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  std::string Tmux(const std::string& args) const {
    return CommandOutput("tmux -u -L " + socket_ + " " + args);
  }
  // Starts a shell script (no single quotes in it) in a new pane of the size.
  void Start(const std::string& script, int columns = 80, int rows = 25) const {
    Tmux("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " '" +
         script + "'");
  }
  void SendKeys(const std::string& keys) const { Tmux("send-keys " + keys); }
  std::string Pane() const { return Tmux("capture-pane -p -J"); }
  // The pane once it shows text, or the last pane seen when it never does.
  // After the text appears it waits a moment more: a program may flush the
  // keyboard after it has drawn its screen, and keys sent in between are lost.
  std::string WaitForPane(const std::string& text) const {
    std::string pane;
    for (int i = 0; i < 200; ++i) {
      pane = Pane();
      if (pane.find(text) != std::string::npos) {
        usleep(200000);
        break;
      }
      usleep(50000);
    }
    return pane;
  }
  bool WaitFor(const std::string& text) const {
    return WaitForPane(text).find(text) != std::string::npos;
  }

 private:
  std::string socket_;
};

}  // namespace pb::test
