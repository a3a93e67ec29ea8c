// The operator profile, built position by position.
#include "suite/operator_profile.h"

namespace pb {
namespace {

// Puts text at the 1-based position, cut or padded with blanks to width.
void PutText(std::string& profile, size_t position, size_t width, const std::string& text) {
  // Cutting and padding make the field exactly width long, so replace never shifts later
  // positions: "ANN" in width 35 gets 32 blanks after it.
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  profile.replace(position - 1, width, field);
}

// Only the low 8 bits of value are kept. Position 1 is index 0 of the string.
void PutByte(std::string& profile, size_t position, int value) {
  profile[position - 1] = static_cast<char>(static_cast<unsigned char>(value));
}

}  // namespace

std::string BuildOperatorProfile(const OperatorConfig& op) {
  // Checked before anything is written, because PutText would silently cut a longer code to three
  // characters.
  if (!IsOperatorCode(op.code)) {
    throw SuiteConfigError("operator code \"" + op.code + "\" is not three letters or digits");
  }
  // Starting from blanks fills the positions that no line below writes.
  std::string p(kOperatorProfileLength, ' ');
  // Stores the character with code 1 or 0, not the digit; positions 160, 161 and 165 hold digits
  // as text instead.
  PutByte(p, 1, op.network ? 1 : 0);
  PutText(p, 2, 3, op.code);
  PutText(p, 5, 35, op.name);
  PutByte(p, 62, op.screen.foreground);
  PutByte(p, 63, op.screen.background);
  PutByte(p, 64, op.window.foreground);
  PutByte(p, 65, op.window.background);
  PutByte(p, 66, op.screenBorder);
  PutByte(p, 67, op.normal.foreground);
  PutByte(p, 68, op.normal.background);
  PutByte(p, 69, op.field.foreground);
  PutByte(p, 70, op.field.background);
  PutByte(p, 71, op.message.foreground);
  PutByte(p, 72, op.message.background);
  PutByte(p, 73, op.prompt.foreground);
  PutByte(p, 74, op.prompt.background);
  PutByte(p, 106, op.monthDayYear ? 1 : 0);
  PutText(p, 130, 30, op.companyName);
  PutText(p, 160, 1, op.midMonthClose ? "2" : "1");
  PutText(p, 161, 1, op.controlFileAlways ? "1" : "0");
  PutText(p, 165, 1, op.estimating ? "1" : "0");
  PutByte(p, 174, op.listKey1);
  PutByte(p, 175, op.popUpKey1);
  PutByte(p, 176, op.popUpKey2);
  PutByte(p, 177, op.listKey2);
  PutText(p, 180, 1, op.maintenanceFlag ? "X" : " ");
  PutText(p, 181, 1, std::string(1, op.windowSaveMode));
  // The number is split into two bytes, low one first: 300 gives 44 at position 183 and 1 at 184.
  PutByte(p, 183, op.profileNumber & 0xFF);
  PutByte(p, 184, (op.profileNumber >> 8) & 0xFF);
  PutText(p, 298, 2, op.systemCode);
  return p;
}

}  // namespace pb
