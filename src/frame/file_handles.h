// SetFileHandleCount: the request of programs that open many files at once
// for a larger table of open files.
//
// Linux has no fixed per-process handle table to enlarge, so the count is
// only checked and the statuses are those the programs test: 0 done, 2 count
// not 0 and outside 20-255, 3 count 0 (restore) when no enlargement was done
// before. Status 1 (an operating system too old) never occurs.
#pragma once

namespace pb {

class ProgramContext;

int SetFileHandleCount(ProgramContext& ctx, int count);

}  // namespace pb
