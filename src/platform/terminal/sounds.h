// The sound devices: the terminal bell, and a recorder for tests.
//
// BellSound rings the terminal bell for every beep and tone (a terminal has
// no tones). RecordedSound keeps the list of what was sounded and, with a log
// file, appends each sound as a line ("BEEP" or "TONE <frequency>
// <duration>"), so a test can read what a whole chain of programs sounded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/terminal/devices.h"

namespace pb {

class BellSound : public Sound {
 public:
  // ring: rings the bell once (the ncurses beep, or '\a' on standard output
  // when none is given).
  explicit BellSound(std::function<void()> ring = {});
  void Beep() override;
  void Tone(int frequency, int duration) override;

 private:
  std::function<void()> ring_;
};

class RecordedSound : public Sound {
 public:
  explicit RecordedSound(std::string logFile = {});
  void Beep() override;
  void Tone(int frequency, int duration) override;
  const std::vector<std::string>& sounds() const { return sounds_; }

 private:
  void Record(std::string line);
  std::string logFile_;
  std::vector<std::string> sounds_;
};

// The lines of a sound log; empty when there is none.
std::vector<std::string> ReadSoundLog(const std::string& logFile);

}  // namespace pb
