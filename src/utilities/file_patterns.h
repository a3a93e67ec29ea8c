// Deletion of the files of the data directory that match a name pattern
// ("PBLOG*.*", "PBINVDET.*"): '*' stands for any run of characters, '?' for
// one; names are compared without regard to case. Only plain files are
// deleted; failures are ignored, as the callers want.
#pragma once

#include <string>
#include <string_view>

namespace pb {

bool MatchesNamePattern(std::string_view pattern, std::string_view name);

// Deletes every file of `directory` whose name matches; returns how many.
int DeleteMatchingFiles(const std::string& directory, std::string_view pattern);

}  // namespace pb
