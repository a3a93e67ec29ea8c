// The attributes of the suite's stand-in screens (the options screen and the
// report viewer) taken from the operator's colours, so that they look like
// the rest of the system.
#pragma once

#include "suite/suite_attributes.h"

namespace pb {

class ProgramContext;

// normal, field and message from the profile's colour pairs; entry from the
// block's entry colours; the key-help bar in the prompt colours.
SuiteAttributes SuiteAttributesOf(const ProgramContext& ctx);

}  // namespace pb
