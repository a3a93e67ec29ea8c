// OperatorProfile: the fixed-position text in the hand-over block that
// describes the signed-on operator, and the values the start-up takes from it.
//
// Positions are 1-based. A position beyond the end of a short profile reads
// as character 0, so a short profile never makes a program fail.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pb {

struct HandoverBlock;

// The character at 1-based position pos, or character 0 past the end.
uint8_t ProfileByte(std::string_view profile, int pos);

// Positions from..to (inclusive) as text, padded with character 0 past the end.
std::string ProfileText(std::string_view profile, int from, int to);

// A colour pair: foreground and background, DOS colour numbers 0-15.
struct ColourPair {
  int foreground = 0;
  int background = 0;
};

// The colours of the profile and of the hand-over block.
struct Colours {
  ColourPair screen;
  int screenBorder = 0;
  ColourPair window;
  ColourPair normal;
  ColourPair message;
  ColourPair prompt;
  ColourPair field;
};

// What InitialiseProgram decodes from the profile.
struct ProfileValues {
  int networkMode = 0;
  std::string operatorCode;
  std::string operatorName;
  int dateOrder = 0;
  int16_t profileNumber = 0;
};

// Decodes the profile of `block` in the order of its positions: network mode,
// operator code and name, the colours (positions 64, 65 and 67-70 are written
// into the block's colour fields as well), the date order and the profile
// number.
void DecodeOperatorProfile(HandoverBlock& block, ProfileValues& values, Colours& colours);

// True when dates are shown month/day/year (date order 1); any other value
// means day/month/year. Every date shown on screen or report asks this.
bool IsMonthFirst(int dateOrder);

// A date shown in the operator's order: "MM/DD/YY" or "DD/MM/YY" from two-
// character parts, with the given separator.
std::string ShownDate(int dateOrder, std::string_view month, std::string_view day,
                      std::string_view year, char separator = '/');

// The screen-save mode of profile position 181: "2" gives 1, "3" gives 0,
// anything else 2.
int WindowSaveMode(std::string_view profile);

}  // namespace pb
