// The screen attributes of the suite's stand-in screens (the options screen
// and the report viewer). The programs that run them fill these from the
// operator's colours; the defaults are the plain DOS colours.
#pragma once

#include <cstdint>

#include "platform/terminal/virtual_screen.h"

namespace pb {

struct SuiteAttributes {
  uint8_t normal = Attribute(7, 0);    // labels and report text
  uint8_t field = Attribute(0, 7);     // option fields not being edited
  uint8_t entry = Attribute(15, 1);    // the field being edited; a search match
  uint8_t message = Attribute(14, 0);  // the message row 25
  uint8_t bar = Attribute(0, 7);       // the viewer's status row and the key help rows
};

}  // namespace pb
