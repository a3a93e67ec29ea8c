// Environment: everything a running program has from the machine, built once
// at start from the command line (the block file's path) and handed to the
// frame by reference.
//
// StartEnvironment loads the hand-over block from argv[1] and the screen the
// previous program left (SCREEN.SAV in the session directory), and picks the
// devices: the ncursesw terminal, or, for tests, the headless renderer with a
// scripted keyboard, recorded sound and a fixed clock. A program started
// without a block, or with an unreadable one, gets an empty block, so its run
// mode is empty and the frame refuses to run it.
//
// The mode of the files the program creates in the data directory is the
// block's kSlotDataFileMode (octal), else the default 0660.
//
// The session directory is the block's kSlotSessionDirectory, else the
// directory of the block file. A run is headless when that directory holds
// the settings file "headless.conf" (see session.h: the key script and the
// date and time of the fixed clock), which a test harness writes before it
// starts the first program; the whole chain then stays headless. Without it,
// a program that finds no usable terminal, or one smaller than 80x25, says so
// on standard error and ends with exit status 1.
#pragma once

#include <memory>
#include <string>

#include "platform/files/data_file_mode.h"
#include "platform/process/handover_block.h"
#include "platform/terminal/devices.h"
#include "platform/terminal/virtual_screen.h"

namespace pb {

// Hands over to another program. The real starter validates the name (1-8
// upper-case letters and digits), writes the block and the screen into the
// session directory and replaces the process; it returns only by throwing
// RunTimeError when the program cannot be started.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  virtual void ChainToProgram(const std::string& name, const HandoverBlock& block,
                              const VirtualScreen& screen) = 0;
};

struct Environment {
  HandoverBlock block;
  VirtualScreen screen;
  std::unique_ptr<Keyboard> keyboard;
  std::unique_ptr<Sound> sound;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<ProgramStarter> starter;
  std::string programName;    // the name this process was started as
  DataFileMode dataFileMode;  // from the block's kSlotDataFileMode
};

std::unique_ptr<Environment> StartEnvironment(int argc, char** argv);

}  // namespace pb
