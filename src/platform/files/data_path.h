// Names of files in the data directory.
//
// The system's names are upper case ("PBMASTER.DAT", "REPORT.ABC"). On Linux a
// name is matched case-insensitively within its directory and created in upper
// case. Every name that comes from outside (operator code, program names, names
// read from list files) is checked by IsSafeFileName before it joins a path.
#pragma once

#include <string>
#include <string_view>

namespace pb {

// True when name is one plain file name: not empty, at most 255 bytes, no '/',
// no '\\', not "." or "..", no control characters, no ':'.
bool IsSafeFileName(std::string_view name);

// True for 1-8 characters, each an upper-case letter or a digit (program names).
bool IsProgramName(std::string_view name);

// Upper-cases ASCII letters only.
std::string UpperAscii(std::string_view s);

// The path of file `name` in directory `dir` (dir may be empty for the current
// directory, with or without a trailing '/'): an existing entry whose name
// equals `name` ignoring case, else dir + upper-cased name. Throws
// RunTimeError(kBadFileName) for an unsafe name.
std::string ResolveInDirectory(std::string_view dir, std::string_view name);

// Splits a "dataPath + name" text as the programs build it: the directory part
// (up to and including the last '/') and the final name.
void SplitPath(std::string_view path, std::string& dir, std::string& name);

// ResolveInDirectory applied to a full "dataPath + name" text.
std::string ResolvePath(std::string_view path);

}  // namespace pb
