// Deletion of the files of the data directory that match a name pattern
// ("PBLOG*.*", "PBINVDET.*"): '*' stands for any run of characters, '?' for
// one; names are compared without regard to case. Only plain files with
// names of the system's 8.3 form are deleted (so "PBLOG*.*" never takes an
// unrelated "PBLOG_backup.tar"), with the lock file that the index engine
// keeps beside a deleted index part; failures are ignored, as the callers
// want.
#pragma once

#include <string>
#include <string_view>

namespace pb {

bool MatchesNamePattern(std::string_view pattern, std::string_view name);

// True for a name of 1 to 8 characters, optionally followed by "." and 1 to
// 3 characters, with no further "." and no blank.
bool IsDosFileName(std::string_view name);

// Deletes every file of `directory` whose name matches; returns how many.
int DeleteMatchingFiles(const std::string& directory, std::string_view pattern);

}  // namespace pb
