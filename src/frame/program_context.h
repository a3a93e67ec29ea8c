// ProgramContext: everything a running program shares between its routines,
// in one object passed by reference (the system has no global state).
//
// It holds the Environment (block, screen, devices), the values the start-up
// decodes from the operator profile, the shared variables of the screen and
// keyboard routines (messageText, keyText, workNumber), the error trap's state
// and the current colours. The frame runner installs itself as the error trap;
// Retryable is how a statement asks to be repeated after an error that the
// program's error hook wants retried (a print line after a printer fault).
#pragma once

#include <cstdint>
#include <string>

#include "frame/file_locks.h"
#include "frame/frame_constants.h"
#include "frame/frame_signals.h"
#include "frame/open_files.h"
#include "frame/operator_profile.h"
#include "frame/run_presentation.h"
#include "frame/screen_buffer.h"
#include "platform/process/environment.h"
#include "platform/run_time_error.h"

namespace pb {

// The handler that run-time errors go to: TrapRunTimeError from the start-up
// on, TrapRecoveryError once the program is in its exit chain.
enum class InstalledTrap { kNone, kRunTimeError, kRecoveryError };

struct TrapState {
  int16_t retry = kFalse;   // TRUE while the error hook wants a retry
  int16_t passCounter = 0;  // passes of LeaveAfterError; never reset
  InstalledTrap installed = InstalledTrap::kNone;
};

// The month, day and two-digit year of the system date at start.
struct StartDate {
  std::string month;
  std::string day;
  std::string year;
};

// What the trap does with an error raised inside a statement.
enum class TrapOutcome {
  kRetry,     // the hook asked for the statement to be done again
  kContinue,  // carry on after the statement (programs without an exit chain)
};

// The frame runner as seen from a failing statement. Trap either returns an
// outcome or throws a frame signal (LeaveAfterErrorSignal, ProgramEnded).
class ErrorTrap {
 public:
  virtual ~ErrorTrap() = default;
  virtual TrapOutcome Trap(const RunTimeError& error, bool canRetry) = 0;
};

class ProgramContext {
 public:
  explicit ProgramContext(Environment& environment);
  ProgramContext(const ProgramContext&) = delete;
  ProgramContext& operator=(const ProgramContext&) = delete;

  Environment& env;
  HandoverBlock& block;
  VirtualScreen& screen;

  // Decoded by InitialiseProgram.
  ProfileValues profile;
  Colours colours;
  StartDate startDate;
  FunctionKeyCodes functionKeyCodes{};
  ScreenBuffer screenBuffer;
  std::string formHelpText;
  std::string formHelpChoiceText;

  // Shared variables of the screen, message and keyboard routines.
  std::string messageText;
  std::string keyText;
  int16_t workNumber = 0;

  // The attribute every screen write uses (set by the Set...Colours routines).
  uint8_t currentAttribute = Attribute(7, 0);

  TrapState trap;
  bool handleTableEnlarged = false;  // SetFileHandleCount's saved state
  OpenFiles openFiles;
  FileLocks fileLocks;           // the network context of the lock services
  RunPresentation presentation;  // how a run's screen is paced (run_presentation.h)

  // Runs statement; when it raises a run-time error the installed trap gets
  // it. If the program's error hook asked for a retry, the whole statement
  // runs again from its beginning; otherwise the trap shows the error and
  // control leaves through the exit chain. A program without an exit chain
  // (kNone) carries on after the statement, so such a program wraps each
  // routine after which it wants to carry on.
  template <class Statement>
  void Retryable(Statement&& statement) {
    for (;;) {
      try {
        statement();
        return;
      } catch (const RunTimeError& error) {
        if (errorTrap_ == nullptr) throw;
        if (errorTrap_->Trap(error, true) == TrapOutcome::kContinue) return;
      }
    }
  }

  // Hands over to the named program; the program is over when this returns
  // control to the frame (a real hand-over never returns). A name that is
  // not a program name, or a program that cannot be started, raises a
  // run-time error.
  [[noreturn]] void ChainToProgram(const std::string& name);

  // Ends the program at once (back to the operating system).
  [[noreturn]] void EndProgram();

  // From an error hook: leave through the exit chain without further report.
  [[noreturn]] void ResumeAtLeaveAfterError();

  void SetErrorTrap(ErrorTrap* trap) { errorTrap_ = trap; }

 private:
  ErrorTrap* errorTrap_ = nullptr;
};

}  // namespace pb
