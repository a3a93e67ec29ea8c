// The list of open files and the close of them all.
#include "frame/open_files.h"

namespace pb {

void OpenFiles::Add(int fileNumber, std::function<void()> close) {
  files_[fileNumber] = std::move(close);
}

void OpenFiles::Remove(int fileNumber) {
  files_.erase(fileNumber);
}

void OpenFiles::CloseAll(HandoverBlock& block) {
  while (!files_.empty()) {
    auto it = files_.begin();
    const int number = it->first;
    std::function<void()> close = std::move(it->second);
    files_.erase(it);
    if (number >= 0 && number < kFileNumberCount) block.fileNumberInUse[number] = 0;
    if (close) close();
  }
}

}  // namespace pb
