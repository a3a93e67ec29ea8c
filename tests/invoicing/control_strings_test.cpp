/*
 * Pins down how printer control strings written as text become bytes. DecodeControlString turns
 * one text of numbers and quoted characters into bytes. DecodeControlStrings does so in place for
 * a whole LayoutCodes and also fills a PlaceholderTable, with empty strings falling back to the
 * line prefix. ExpandPlaceholders replaces placeholder bytes in a text with the strings of such a
 * table.
 */
#include "invoicing/control_strings.h"

#include <gtest/gtest.h>

namespace pb {
namespace {

TEST(DecodeControlString, ReadsNumbersAndQuotedCharacters) {
  struct Case {
    const char* text;
    std::string bytes;
  };
  // An empty number between two commas gives a zero byte, whereas a trailing comma adds nothing. A
  // number far past the int range is dropped like 256 instead of overflowing.
  const Case cases[] = {
      {"27,69", "\x1b\x45"},
      {"27+\"AB\"",
       "\x1b"
       "AB"},
      {"27\"AB\"",
       "\x1b"
       "AB"},  // "+" joins a quoted character to a number
      {"\"AB\"", "AB"},
      {"27+\"AB",
       "\x1b"
       "AB"},                      // an open quote runs to the end
      {" 27 , 6 9 ", "\x1b\x45"},  // blanks are ignored, even inside numbers
      {"27,256,69", "\x1b\x45"},   // 256 and more give nothing
      {"27,,69", std::string("\x1b\0\x45", 3)},
      {"27,", "\x1b"},
      {"X", std::string(1, '\0')},  // a run without digits reads as 0
      {"", ""},
      {"99999999999999,1", "\x01"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeControlString(c.text), c.bytes) << c.text;
}

TEST(DecodeControlStrings, EmptyStringsTakeTheLinePrefix) {
  LayoutCodes codes;
  codes.linePrefix = "27,64";
  codes.controlStrings = {"27,69", "", "15", "", "", ""};
  codes.pageEnd = "";
  PlaceholderTable table;
  DecodeControlStrings(codes, false, table);
  EXPECT_EQ(codes.linePrefix, "\x1b@");
  EXPECT_EQ(codes.controlStrings[0], "\x1b\x45");
  EXPECT_EQ(codes.controlStrings[1], "\x1b@");
  EXPECT_EQ(codes.controlStrings[2], "\x0f");
  EXPECT_EQ(codes.controlStrings[5], "\x1b@");
  EXPECT_EQ(codes.pageEnd, "\x1b@");
  const std::array<std::string, 7> expected = {"\x1b\x45", "\x1b@", "\x0f", "\x1b@",
                                               "\x1b@",    "\x1b@", "\x1b@"};
  EXPECT_EQ(table.strings, expected);

  // An empty line prefix stays empty; so do the strings that fall back to it.
  LayoutCodes none;
  none.pageEnd = "12";
  DecodeControlStrings(none, false, table);
  EXPECT_EQ(none.linePrefix, "");
  EXPECT_EQ(none.controlStrings[3], "");
  EXPECT_EQ(none.pageEnd, "\x0c");
}

TEST(DecodeControlStrings, PlainModeEmptiesAllButThePageEnd) {
  LayoutCodes codes;
  codes.linePrefix = "27,64";
  codes.controlStrings = {"1", "2", "3", "4", "5", "15"};
  codes.pageEnd = "12";
  PlaceholderTable table;
  // Old contents prove that plain mode overwrites the table's strings instead of leaving them.
  table.strings.fill("old");
  DecodeControlStrings(codes, true, table);
  for (const std::string& s : table.strings) EXPECT_EQ(s, "");
  EXPECT_EQ(codes.linePrefix, "");
  EXPECT_EQ(codes.controlStrings[5], "");
  // The first control string is still decoded in codes; its counterpart in the table is the empty
  // one.
  EXPECT_EQ(codes.controlStrings[0], "\x01");
  EXPECT_EQ(codes.pageEnd, "\x0c");
}

TEST(ExpandPlaceholders, ReplacesTheSevenBytes) {
  PlaceholderTable table;
  table.strings = {"<1>", "<2>", "<3>", "<4>", "<5>", "<6>", "<P>"};
  // Bytes 1 to 6 pick strings 0 to 5 and byte 14 picks string 6; byte 7 is no placeholder and
  // stays. The literal is split after \x01 because the A would otherwise be read as a further hex
  // digit.
  EXPECT_EQ(ExpandPlaceholders(std::string("\x01"
                                           "A\x02\x03\x04\x05\x06\x0e\x07",
                                           9),
                               table),
            std::string("<1>A<2><3><4><5><6><P>\x07"));
  table.strings = {};
  EXPECT_EQ(ExpandPlaceholders("\x01"
                               "AB\x0e",
                               table),
            "AB");
}

}  // namespace
}  // namespace pb
