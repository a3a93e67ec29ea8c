// BuildOperatorProfile: the OperatorProfile text that the block carries for
// the operator who signed on.
//
// The profile is 301 characters at fixed 1-based positions; a position the
// suite does not use holds a blank. Byte positions hold the value as the
// character's code (network flag, colours, date order, key codes):
//   1 network (1/0)   2-4 operator code   5-39 name   62-74 colours
//   106 date order (1 = month/day/year, 0 = day/month/year)
//   130-159 company name   160 month-end mode ("2" mid-month, "1" end)
//   161 control file always ("1"/"0")   165 estimating ("1"/"0")
//   174-177 list key 1, pop-up key 1, pop-up key 2, list key 2
//   180 maintenance flag ("X" or blank)   181 window-save mode
//   183-184 profile number (16-bit, low byte first)   298-299 system code
#pragma once

#include <string>

#include "suite/suite_config.h"

namespace pb {

inline constexpr size_t kOperatorProfileLength = 301;

// Throws SuiteConfigError when the operator code is not three letters or
// digits (it ends file names).
std::string BuildOperatorProfile(const OperatorConfig& op);

}  // namespace pb
