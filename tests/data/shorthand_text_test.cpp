// Shorthand expansion and wrapping of printed descriptions.
#include "data/shorthand_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace pb {
namespace {

using Lines = std::vector<std::string>;

// Tests the two halves of description printing: WrapText breaks text into lines,
// ExpandShorthandCodes replaces lead-in codes through a lookup, and ExpandShorthand does both in
// that order. When the text needs more lines than allowed, the last line takes all the rest, even
// beyond the width, and overflowed is set. A word longer than the width is cut after that many
// characters and gets a hyphen, so ABCDEFGHIJ- is 11 characters at width 10.
TEST(WrapText, Cases) {
  struct Case {
    const char* text;
    int lines;
    int width;
    Lines expected;
    bool overflowed;
  };
  const Case cases[] = {
      {"", 10, 10, {}, false},
      {"     ", 10, 10, {}, false},
      {"ABCDEFGHIJ", 10, 10, {"ABCDEFGHIJ"}, false},  // exactly W
      {"   SHORT", 10, 10, {"SHORT"}, false},
      {"HELLO WORLD", 10, 10, {"HELLO", "WORLD"}, false},
      {"HELLO WORLD", 10, 5, {"HELLO", "WORLD"}, false},  // blank right after W
      {"AB CDEFGHIJKL", 10, 10, {"AB", "CDEFGHIJKL"}, false},
      {"ABCDEFGHIJKLM", 10, 10, {"ABCDEFGHIJ-", "KLM"}, false},  // word longer than W
      {"ABCDEFGHIJ KLM", 10, 10, {"ABCDEFGHIJ", "KLM"}, false},
      {"ONE TWO THREE FOUR", 2, 7, {"ONE TWO", "THREE FOUR"}, true},  // overflow on line N
      {"ONE TWO THREE", 1, 3, {"ONE TWO THREE"}, true},
      {"TIME AND    ", 1, 8, {"TIME AND"}, false},  // trailing blanks are no further line
      {"ABC DEF", 0, 5, {}, true},
  };
  for (const Case& c : cases) {
    WrappedText wrapped = WrapText(c.text, c.lines, c.width);
    EXPECT_EQ(wrapped.lines, c.expected) << '"' << c.text << "\" N=" << c.lines << " W=" << c.width;
    EXPECT_EQ(wrapped.overflowed, c.overflowed) << c.text;
  }
  EXPECT_THROW(WrapText("X", 1, 0), std::invalid_argument);
}

// Supplies a lookup over a small code table and records every code asked for, found or not. Each
// test gets a fresh fixture, so looked_up starts empty.
class ExpandShorthandTest : public ::testing::Test {
 protected:
  // The lambda captures only this, so it may name members declared below it; they exist by the
  // time a test calls it.
  ShorthandLookup lookup = [this](std::string_view code) -> std::optional<std::string> {
    looked_up.emplace_back(code);
    auto it = texts.find(std::string(code));
    if (it == texts.end()) return std::nullopt;
    return it->second;
  };
  std::map<std::string, std::string> texts = {
      {"PR", "PRINTING                 "},  // stored padded to 25
      {"TY", "TYPESETTING              "},
      {"XX", "XX                       "},  // a text equal to its code
  };
  std::vector<std::string> looked_up;
};

TEST_F(ExpandShorthandTest, ReplacesKnownCodesAndKeepsUnknownOnes) {
  ExpandedText e = ExpandShorthandCodes("\\pr AND \\TY, \\QQ DONE", '\\', lookup);
  EXPECT_EQ(e.text, "PRINTING AND TYPESETTING, \\QQ DONE");
  EXPECT_TRUE(e.expanded);
  // This check has to come before the calls below, which add their own codes to looked_up.
  EXPECT_EQ(looked_up, (std::vector<std::string>{"PR", "TY", "QQ"}));  // upper-cased codes

  // An unknown code is upper-cased in the text, yet that does not count as an expansion.
  EXPECT_EQ(ExpandShorthandCodes("SEE \\zz", '\\', lookup).text, "SEE \\ZZ");
  EXPECT_FALSE(ExpandShorthandCodes("SEE \\zz", '\\', lookup).expanded);
  EXPECT_FALSE(ExpandShorthandCodes("\\XX ONLY", '\\', lookup).expanded);
  EXPECT_FALSE(ExpandShorthandCodes("NO CODES", '\\', lookup).expanded);
  EXPECT_EQ(ExpandShorthandCodes("END \\P", '\\', lookup).text, "END \\P");  // cut-off code
}

TEST_F(ExpandShorthandTest, WithoutALeadInTheDescriptionIsWrappedAsItStands) {
  // With no lead-in character the backslash is ordinary text and the lookup is not called.
  ExpandedDescription d = ExpandShorthand("COPY \\PR WORK", 10, 30, std::nullopt, lookup);
  EXPECT_EQ(d.lines, Lines{"COPY \\PR WORK"});
  EXPECT_FALSE(d.expanded);
  EXPECT_TRUE(looked_up.empty());
}

TEST_F(ExpandShorthandTest, ExpandsThenWraps) {
  // The unexpanded text is 7 characters and would fit the width of 12; expanded it is 20, so two
  // lines show that wrapping comes second.
  ExpandedDescription d = ExpandShorthand("\\PR \\TY", 10, 12, '\\', lookup);
  EXPECT_EQ(d.lines, (Lines{"PRINTING", "TYPESETTING"}));
  EXPECT_TRUE(d.expanded);
  EXPECT_FALSE(d.overflowed);

  d = ExpandShorthand("\\PR \\TY \\PR", 2, 12, '\\', lookup);
  EXPECT_EQ(d.lines, (Lines{"PRINTING", "TYPESETTING PRINTING"}));
  EXPECT_TRUE(d.overflowed);
}

}  // namespace
}  // namespace pb
