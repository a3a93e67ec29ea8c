// OpenFiles: the files a program holds open under file numbers, so that the
// exit chain can close every open file without knowing what they are.
//
// Whoever opens a file under a number adds a close action; closing through
// CloseAll removes each entry before it runs its action and clears the file
// number's in-use mark in the hand-over block, so a close that fails is not
// tried again and the next program finds the number free.
#pragma once

#include <functional>
#include <map>

#include "platform/process/handover_block.h"

namespace pb {

class OpenFiles {
 public:
  void Add(int fileNumber, std::function<void()> close);
  void Remove(int fileNumber);
  bool IsOpen(int fileNumber) const { return files_.count(fileNumber) != 0; }
  size_t size() const { return files_.size(); }

  // Closes every open file, lowest number first. A failing close propagates
  // its error after that file was taken off the list.
  void CloseAll(HandoverBlock& block);

 private:
  std::map<int, std::function<void()>> files_;
};

}  // namespace pb
