// The run-time module's services that every program relies on: the error
// window, keystrokes, messages, the standard heading, window frames, file
// numbers and file names.
//
// Everything draws into the virtual screen of the context; the screen is
// presented to the operator whenever a program waits for a key.
#pragma once

#include <cstdint>
#include <string>

#include "platform/run_time_error.h"

namespace pb {

class ProgramContext;
struct HandoverBlock;

// The file number kept for the form programs' help files; never handed out.
inline constexpr int kHelpFileNumber = 88;

// Shows the trapped error in a window: its number and description, the
// program, the file context of the failed file call and the operator code.
// The screen beneath is saved in the ScreenBuffer from element 10001 and put
// back (cursor included) after the operator pressed a key. The window has
// colours of its own, so it shows even before the profile was decoded.
void ReportRunTimeError(ProgramContext& ctx, const RunTimeError& error);

// Shows the screen and waits for one keystroke (Esc is character 27).
std::string ReadKeystroke(ProgramContext& ctx);

// Shows text centred on the row, within columns 1-79, in the current colours.
void DisplayMessage(ProgramContext& ctx, int row, const std::string& text);

// Rows 1 and 2: the operator code at the left, the block's programTitle in the
// middle and today's date at the right, over a double line.
void DrawStandardHeading(ProgramContext& ctx, int foreground, int background, int border,
                         const std::string& operatorCode);

// A double-line frame of width x height cells (frame included) with its top
// left corner at (top, left), the inside blank.
void DrawWindowFrame(ProgramContext& ctx, int foreground, int background, int top, int left,
                     int width, int height);

// Looks for a free file number from `number` on (at least 1, never 88) up to
// 255. Status 0: `number` holds it and it is marked in use in the block;
// status 1: none is free.
int GetFreeFileNumber(HandoverBlock& block, int16_t& number);

// Completes a file name for the operator: every "?" becomes the operator code
// ("PBLOG?" is the entry log "PBLOG" + code). An operator code that could not
// be part of a file name raises the bad-file-name error.
void ResolveFileName(std::string& fileName, const std::string& operatorCode);

// Registers a shared plain file with the network; there is nothing to do on
// Linux, so the status is 0.
int RegisterSharedFile(const std::string& fullFileName);

}  // namespace pb
