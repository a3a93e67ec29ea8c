// HeadlessRenderer: the renderer of tests, which shows the screen nowhere.
//
// It keeps the last screen it was given and counts the presents. With a dump
// directory it writes, when suspended (a hand-over or the end of the
// program), the screen as text: "screen.txt" holds the last screen, and
// "screens.log" collects every screen of a chain one after the other, each
// headed by a line "== <program>". DumpScreen gives the same text: 25 rows of
// the characters in UTF-8 (character 0 as a blank), a line "--", 25 rows of
// attributes as two hexadecimal digits per cell, and a line
// "cursor <row> <column> <visible 0/1>".
#pragma once

#include <string>
#include <vector>

#include "platform/terminal/devices.h"
#include "platform/terminal/virtual_screen.h"

namespace pb {

std::string DumpScreen(const VirtualScreen& screen);

// The 25 text rows of a dump (UTF-8), for tests that read screen.txt.
std::vector<std::string> DumpTextRows(const std::string& dump);

class HeadlessRenderer : public Renderer {
 public:
  // live: the screen to dump when suspended (the program's own screen);
  // when null, the last screen presented is dumped.
  explicit HeadlessRenderer(std::string dumpDirectory = {}, std::string programName = {},
                            const VirtualScreen* live = nullptr);
  ~HeadlessRenderer() override;

  void Present(const VirtualScreen& screen) override;
  void Suspend() override;
  void Resume() override;

  const VirtualScreen& last() const { return last_; }
  int presents() const { return presents_; }

 private:
  std::string dumpDirectory_;
  std::string programName_;
  const VirtualScreen* live_;
  VirtualScreen last_;
  int presents_ = 0;
  bool suspended_ = false;
};

}  // namespace pb
