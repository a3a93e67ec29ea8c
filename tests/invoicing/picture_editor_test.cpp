/*
 * Checks how decimal texts are edited into fixed-width pictures and which pictures the invoice
 * amounts get. FormatByPicture fills an out parameter and returns 0, or returns 1 for a refused
 * value and 2 for a refused picture. FormatAmountField hands back the text itself, empty on
 * refusal. The last test feeds pictures from PrepareAmountPictures into FormatAmountField and so
 * checks both together.
 */
#include "invoicing/picture_editor.h"

#include <gtest/gtest.h>

namespace pb {
namespace {

struct PictureCase {
  const char* value;
  const char* picture;
  // Fills the unused leading positions: -7 in ##### with * gives ***-7.
  char fill;
  const char* expected;
};

TEST(FormatByPicture, EditsValues) {
  // A value too wide for its picture gets % in the first position and keeps its rightmost
  // characters, so 1234 in ### gives %34. A single $ stays in place, while $$ floats to the
  // number, with a minus sign before it.
  const PictureCase cases[] = {
      {"1234.5", "##,###,###.##", ' ', "     1,234.50"},
      {"-12.345", "#####.##-", ' ', "   12.34-"},  // decimals cut, not rounded
      {".5", "###.##", ' ', "  0.50"},
      {"1234.56", "$$##.##", ' ', "%234.56"},  // the floating "$" finds no room
      {"12", "$####", ' ', "$  12"},
      {"-3.00", "$$###.##", ' ', "  -$3.00"},
      {"12.5", "#####.##+", ' ', "   12.50+"},
      {"-12.5", "#####.##+", ' ', "   12.50-"},
      {"7", "+####", ' ', "   +7"},
      {"-7", "+####", ' ', "   -7"},
      {"-7", "#####", '*', "***-7"},
      {"12.99", "####", ' ', "  12"},  // no point in the picture: decimals dropped
      {"0", "###.##", ' ', "  0.00"},
      {"  1234.56", "##,###,###.##", ' ', "     1,234.56"},  // leading blanks of a money text
      {"12345678.90", "##,###,###.##", ' ', "12,345,678.90"},
      {"123456789.00", "##,###,###.##", ' ', "%3,456,789.00"},
      {"1234", "###", ' ', "%34"},
      {"1000", "#,###", ' ', "1,000"},
      {"100", "#,###", ' ', "  100"},
      {"-123456.00", "##,###,###.##", ' ', "  -123,456.00"},  // no comma before the sign
      {"-123.00", "#,###.##", ' ', " -123.00"},
  };
  for (const PictureCase& c : cases) {
    // Set to a known text so that a call which writes nothing is noticed.
    std::string out = "untouched";
    EXPECT_EQ(FormatByPicture(c.fill, c.value, c.picture, out), 0) << c.value << " " << c.picture;
    EXPECT_EQ(out, c.expected) << c.value << " " << c.picture;
    EXPECT_EQ(out.size(), std::string(c.picture).size());
  }
}

// Twenty characters is the longest value and the longest picture accepted; 21 is refused.
TEST(FormatByPicture, RefusesEmptyAndLongTexts) {
  std::string out = "untouched";
  EXPECT_EQ(FormatByPicture(' ', "", "###", out), 1);
  EXPECT_EQ(FormatByPicture(' ', std::string(21, '1'), "###", out), 1);
  EXPECT_EQ(FormatByPicture(' ', "1", "", out), 2);
  EXPECT_EQ(FormatByPicture(' ', "1", std::string(21, '#'), out), 2);
  // The four refusals above must leave the caller's text alone.
  EXPECT_EQ(out, "untouched");
  EXPECT_EQ(FormatByPicture(' ', std::string(20, '1'), std::string(20, '#'), out), 0);
  EXPECT_EQ(out, std::string(20, '1'));

  EXPECT_EQ(FormatAmountField(std::string(21, '1'), "###"), "");
  EXPECT_EQ(FormatAmountField("5", std::string(21, '#')), "");
  EXPECT_EQ(FormatAmountField("5", "##.##"), " 5.00");
}

TEST(PrepareAmountPictures, FollowsSeparatorsDollarStyleAndLayout) {
  struct Case {
    bool separators;
    int style;
    bool builtIn;
    const char* amount;
    const char* total;
    const char* due;
  };
  // Without separators, blanks replace the commas and the width stays the same. Style 7 acts like
  // style 0.
  const Case cases[] = {
      {true, 0, false, "  ##,###,###.##", "  ##,###,###.##", "$$##,###,###.##"},
      {true, 1, false, "  ##,###,###.##", " $##,###,###.##", "$$##,###,###.##"},
      {true, 2, false, " $##,###,###.##", " $##,###,###.##", "$$##,###,###.##"},
      {true, 3, false, "  ##,###,###.##", "$$##,###,###.##", "$$##,###,###.##"},
      {true, 4, false, "$$##,###,###.##", "$$##,###,###.##", "$$##,###,###.##"},
      {true, 7, false, "  ##,###,###.##", "  ##,###,###.##", "$$##,###,###.##"},
      {false, 2, false, "   $########.##", "   $########.##", "  $$########.##"},
      {true, 0, true, "##,###,###.##", "##,###,###.##", "$$##,###,###.##"},
      {false, 0, true, "  ########.##", "  ########.##", "  $$########.##"},
  };
  for (const Case& c : cases) {
    const AmountPictures p = PrepareAmountPictures(c.separators, c.style, c.builtIn);
    EXPECT_EQ(p.amountPicture, c.amount) << c.style;
    EXPECT_EQ(p.totalPicture, c.total) << c.style;
    EXPECT_EQ(p.amountDuePicture, c.due) << c.style;
  }
}

TEST(PrepareAmountPictures, BuiltInAmountOfEightDigitsFillsEveryPosition) {
  // The amount fills its 13 positions exactly; the amount due has 15, which leaves room for a
  // blank and the $.
  const AmountPictures p = PrepareAmountPictures(true, 0, true);
  EXPECT_EQ(FormatAmountField("12345678.90", p.amountPicture), "12,345,678.90");
  EXPECT_EQ(FormatAmountField("12345678.90", p.amountDuePicture), " $12,345,678.90");
  EXPECT_EQ(FormatAmountField("-5.00", p.amountDuePicture), "         -$5.00");
}

}  // namespace
}  // namespace pb
