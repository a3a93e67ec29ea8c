// Terminal bell and recorded sound.
#include "platform/terminal/sounds.h"

#include <unistd.h>

#include <fstream>

namespace pb {

BellSound::BellSound(std::function<void()> ring) : ring_(std::move(ring)) {}

void BellSound::Beep() {
  if (ring_) {
    ring_();
  } else if (write(STDOUT_FILENO, "\a", 1) < 0) {
    // Nowhere to ring: the beep is lost, as on a machine without a speaker.
  }
}

void BellSound::Tone(int, int) {
  Beep();
}

RecordedSound::RecordedSound(std::string logFile) : logFile_(std::move(logFile)) {}

void RecordedSound::Beep() {
  Record("BEEP");
}

void RecordedSound::Tone(int frequency, int duration) {
  Record("TONE " + std::to_string(frequency) + " " + std::to_string(duration));
}

void RecordedSound::Record(std::string line) {
  if (!logFile_.empty()) {
    std::ofstream out(logFile_, std::ios::app);
    out << line << '\n';
  }
  sounds_.push_back(std::move(line));
}

std::vector<std::string> ReadSoundLog(const std::string& logFile) {
  std::vector<std::string> lines;
  std::ifstream in(logFile);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace pb
