// Decoding of the OperatorProfile positions the frame uses.
#include "frame/operator_profile.h"

#include "platform/process/handover_block.h"

namespace pb {

// Positions below 1 read as 0 too. The cast keeps characters above 127 positive: '\xFF' gives 255,
// not -1.
uint8_t ProfileByte(std::string_view profile, int pos) {
  if (pos < 1 || static_cast<size_t>(pos) > profile.size()) return 0;
  return static_cast<uint8_t>(profile[pos - 1]);
}

// A short profile does not shorten the text: positions 2 to 4 of "ABC" give "BC" and one character
// 0.
std::string ProfileText(std::string_view profile, int from, int to) {
  std::string out;
  for (int p = from; p <= to; ++p) out += static_cast<char>(ProfileByte(profile, p));
  return out;
}

void DecodeOperatorProfile(HandoverBlock& block, ProfileValues& values, Colours& colours) {
  const std::string_view p = block.profile;
  values.networkMode = ProfileByte(p, 1);
  values.operatorCode = ProfileText(p, 2, 4);
  values.operatorName = ProfileText(p, 5, 39);
  colours.screen = {ProfileByte(p, 62), ProfileByte(p, 63)};
  colours.screenBorder = ProfileByte(p, 66);
  block.windowForeground = ProfileByte(p, 64);
  block.windowBackground = ProfileByte(p, 65);
  block.normalForeground = ProfileByte(p, 67);
  block.normalBackground = ProfileByte(p, 68);
  block.fieldForeground = ProfileByte(p, 69);
  block.fieldBackground = ProfileByte(p, 70);
  // These three pairs are copied from the block's fields, so those must be assigned first.
  colours.window = {block.windowForeground, block.windowBackground};
  colours.normal = {block.normalForeground, block.normalBackground};
  colours.field = {block.fieldForeground, block.fieldBackground};
  colours.message = {ProfileByte(p, 71), ProfileByte(p, 72)};
  colours.prompt = {ProfileByte(p, 73), ProfileByte(p, 74)};
  values.dateOrder = ProfileByte(p, 106);
  // Low byte first: 52 at position 183 and 18 at 184 give 18 * 256 + 52 = 4660; a high byte from
  // 128 up gives a negative number.
  values.profileNumber = static_cast<int16_t>(ProfileByte(p, 183) | (ProfileByte(p, 184) << 8));
}

bool IsMonthFirst(int dateOrder) {
  return dateOrder == 1;
}

// The parts are joined as given, neither padded nor checked: month 03, day 09, year 24 give
// 03/09/24 for order 1, otherwise 09/03/24.
std::string ShownDate(int dateOrder, std::string_view month, std::string_view day,
                      std::string_view year, char separator) {
  const std::string sep(1, separator);
  const std::string m(month), d(day), y(year);
  return IsMonthFirst(dateOrder) ? m + sep + d + sep + y : d + sep + m + sep + y;
}

int WindowSaveMode(std::string_view profile) {
  // A profile shorter than 181 characters reads as character 0 here and gives 2.
  switch (ProfileByte(profile, 181)) {
    case '2':
      return 1;
    case '3':
      return 0;
    default:
      return 2;
  }
}

}  // namespace pb
