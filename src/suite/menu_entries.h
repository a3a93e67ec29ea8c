// The entries of the suite's menu, as one table: what the operator can start
// by hand, and what the menu puts into the hand-over block for each.
//
// An entry either starts its program directly, or, for a program that runs
// with an option string, starts the report-options program KVOROPTS with the
// program to run afterwards in nextProgram (and in KVOROPTS's own slot).
// Later work adds programs here and nowhere else.
#pragma once

#include <string>
#include <vector>

#include "platform/process/handover_block.h"

namespace pb {

inline const std::string kMenuName = "CRVMENU";
inline const std::string kOptionsProgram = "KVOROPTS";

// The run mode the menu hands to a program it starts: any non-empty text
// other than the markers the programs give a meaning of their own ("1", "2",
// "AUTO", "EOMCOPY", character 251).
inline const std::string kMenuRunMode = "M";

struct MenuEntry {
  char key;                // the key that chooses the entry
  std::string title;       // shown in the menu, handed on as programTitle
  std::string program;     // the program the menu starts
  std::string optionsFor;  // with KVOROPTS: the program it runs with the options
  std::string runMode = kMenuRunMode;
  std::string menuChoice;  // code of a special entry ("5", character 251), or empty
};

const std::vector<MenuEntry>& MenuEntries();

// The entry chosen by key (upper or lower case), or nullptr.
const MenuEntry* FindMenuEntry(char key);

// The program the entry finally runs (the one behind KVOROPTS, or its own).
inline const std::string& TargetProgram(const MenuEntry& entry) {
  return entry.optionsFor.empty() ? entry.program : entry.optionsFor;
}

// Fills the block for the entry: run mode, caller, title and name, the
// program after KVOROPTS, the menu choice; clears the options of an earlier
// run, the re-index list name and the file-number marks (nothing is open
// when a program starts).
void PrepareBlockForEntry(const MenuEntry& entry, HandoverBlock& block);

}  // namespace pb
