// Signals by which the frame leaves the normal flow of a program. They are
// not std::exception types, so a program's own catch of an error never
// swallows them; only the frame runner catches them.
#pragma once

#include <string>

namespace pb {

// A hand-over succeeded: the program is over and the named one runs next.
struct HandedOver {
  std::string program;
};

// The program ends at once and returns to the operating system; with a
// final message, the exit chain gave up (the message is shown once the
// program's screen is closed, and the program ends with a failure status).
struct ProgramEnded {
  std::string finalMessage;
};

// The exit status of a program whose exit chain gave up (the launcher names
// it so).
inline constexpr int kCannotRecoverExitStatus = 3;

// Control continues at the exit chain (LeaveAfterError).
struct LeaveAfterErrorSignal {};

}  // namespace pb
