// The commands of pbdata, the data tool: dictionary, create, load, dump,
// check and rebuild of keyed data files in a data directory.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace pb::pbdata {

// Runs one command line (without the program name); returns the exit code.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pb::pbdata
