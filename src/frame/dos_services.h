// The small operating-system services the programs call directly, on Linux
// with the statuses the programs test (the DOS error codes).
//
// Names are full "dataPath + name" texts; the final name is matched
// case-insensitively in its directory. A name may carry the terminating
// character 0 the programs append; the name ends there.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pb {

class ProgramContext;

enum DosStatus : int {
  kDosOk = 0,
  kDosFileNotFound = 2,
  kDosPathNotFound = 3,
  kDosTooManyOpenFiles = 4,
  kDosAccessDenied = 5,
};

// Opens the file for reading and closes it again: 0, or 2 (no such file),
// 3 (no such directory, or a name that cannot be a file name), 4, or 5 (the
// file exists but cannot be read, or is a directory).
int FileExists(std::string_view name);

// Deletes the file: 0, or the status as for FileExists.
int DeleteDosFile(std::string_view name);

// Ends network print capture (function 1) so that a captured print job goes
// to the queue: flushes the print output through `flush` when one is given.
void NetworkPrintCapture(int functionCode, const std::function<void()>& flush = {});

// Buffered line input at the cursor, echoed on the screen: up to
// maxLength - 1 characters (the last place of the buffer is for the Enter).
// Backspace takes back a character, Esc starts the line afresh, a character
// that does not fit beeps, extended keys are ignored, Enter ends the line.
// The cursor moves with the text; its visibility is the caller's.
std::string ReadDosLine(ProgramContext& ctx, int maxLength);

}  // namespace pb
