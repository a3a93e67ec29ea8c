// The live data directory of the demo company, made from its text form.
//
// When the suite configuration names no data-directory, the launcher uses
// DemoDataDirectory(): $XDG_DATA_HOME/production-billing/demo/, or
// $HOME/.local/share/production-billing/demo/ when XDG_DATA_HOME is not set,
// so the demo's files never live in the source tree. At the first start (the
// directory does not exist) EnsureDemoDataDirectory builds it from the
// configuration's demo dictionary and every NAME.txt of its demo-data folder
// (data file NAME, named-field text) with the same loader as `pbdata load`.
// It is built beside its final place and renamed into it, so a start that
// fails half-way leaves no half-built directory behind and two launchers
// starting at once end with one complete directory.
#pragma once

#include <string>

#include "suite/suite_config.h"

namespace pb {

// "" when neither XDG_DATA_HOME nor HOME is set.
std::string DemoDataDirectory();

// Sets config.dataDirectory to the demo data directory, building it first
// when it does not exist. False with the reason in `why`.
bool EnsureDemoDataDirectory(SuiteConfig& config, std::string& why);

}  // namespace pb
