// Job-text slot marks in the rows outside the body: a mark is byte 232, two
// digits, 11 characters and byte 232 again; anything else prints as it stands.
#include "invoicing/invoice_header.h"

#include <gtest/gtest.h>

namespace pb {
namespace {

const std::string kMark(1, '\xE8');

// A 15-character slot mark for slot nn.
std::string Mark(const std::string& nn) {
  return kMark + nn + "..........." + kMark;
}

TEST(FillJobTextSlots, OnlyAWellFormedMarkIsReplacedByItsSlot) {
  JobTextState jobText;
  jobText.slots[0] = "FIRST SLOT TEXT";
  jobText.slots[1] = "SECOND";
  const std::string unclosed = kMark + "01..........X";  // 14 characters, no closing byte
  const struct {
    const char* name;
    std::string row;
    std::string expected;
  } cases[] = {
      {"well-formed", "AT " + Mark("01") + " END", "AT FIRST SLOT TEXT END"},
      {"short slot text padded", Mark("02") + "|", "SECOND         |"},
      {"slot without text is blanks", Mark("03") + "|", std::string(15, ' ') + "|"},
      {"no closing byte", "AT " + unclosed + "ABCDEFG", "AT " + unclosed + "ABCDEFG"},
      {"no closing byte, then a mark", unclosed + "  " + Mark("02"),
       unclosed + "  SECOND         "},
      {"cut short by the row's end", "AT " + kMark + "01....", "AT " + kMark + "01...."},
      {"slot 16 stops the row", Mark("16") + Mark("01"), Mark("16") + Mark("01")},
      {"two marks", Mark("02") + Mark("01"), "SECOND         FIRST SLOT TEXT"},
  };
  for (const auto& c : cases) {
    std::string row = c.row;
    FillJobTextSlots(jobText, row);
    EXPECT_EQ(row, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace pb
