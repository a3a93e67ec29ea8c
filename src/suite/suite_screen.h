// Screen and hand-over helpers that the suite's batch stand-ins (KVOREIDX,
// KVOCOPY2) share: a full row of text, a scrolling list of result lines on
// rows 6-22, showing the screen while the work goes on, and the program to
// return to.
#pragma once

#include <string>
#include <vector>

#include "platform/process/handover_block.h"

namespace pb {

class ProgramContext;

// text on row, columns 1-79, padded or cut, in the current colours.
void ShowRow(ProgramContext& ctx, int row, std::string text);

// The latest lines (as many as fit) on rows 6-22, each after one blank.
void ShowResultLines(ProgramContext& ctx, const std::vector<std::string>& lines);

// callerProgram, or the menu when the block names no caller.
std::string ReturnProgram(const HandoverBlock& block);

}  // namespace pb
