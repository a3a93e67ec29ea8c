/*
 * Checks the two heading lines that BuildPageHeading lays out for a margin and width, and the
 * centring done by CentreText. The first line is itself a print mask: date, time and page number
 * stay as fields until FormatPrintMask fills them, while the title is already in place. The second
 * line holds the program code and the centred company name. The company string is passed by
 * reference and cleaned in place, so the tests hand over a variable of their own.
 */
#include "frame/page_heading.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "frame/print_mask.h"

namespace pb {
namespace {

// 1-based columns, as the layouts give them.
std::string Columns(const std::string& line, int from, int count) {
  return line.substr(static_cast<size_t>(from - 1), static_cast<size_t>(count));
}

TEST(PageHeading, TitleShownOnlyWhereItFits) {
  struct Case {
    int titleLength;
    int margin;
    int width;
    bool shown;
  } cases[] = {
      {40, 1, 80, true},    // p = 21, ends at 60 <= 70
      {60, 1, 80, false},   // p = 11 < 17
      {48, 1, 80, true},    // p = 17 = L + 16, ends at 64
      {50, 1, 80, false},   // p = 16 < 17
      {20, 1, 77, true},    // the time-by-job heading
      {20, 10, 80, true},   // p = 31 >= 26
      {20, 20, 80, false},  // p = 31 < 36
  };
  for (const Case& c : cases) {
    const std::string title(static_cast<size_t>(c.titleLength), 'T');
    std::string company = "ACME";
    const PageHeading h = BuildPageHeading(title, c.margin, "PB", company, c.width);
    EXPECT_EQ(h.line1.size(), static_cast<size_t>(c.width));
    EXPECT_EQ(h.line2.size(), static_cast<size_t>(c.width));
    // The search works because neither the field pictures nor "Page ####" contains a capital T.
    EXPECT_EQ(h.line1.find('T') != std::string::npos, c.shown) << c.titleLength << " " << c.width;
    if (c.shown) {
      EXPECT_EQ(static_cast<int>(h.line1.find('T')) + 1, (c.width - c.titleLength) / 2 + 1);
    }
  }
}

TEST(PageHeading, PictureLineFilledAsMask) {
  std::string company = "Blue Sky Agency";
  const PageHeading h = BuildPageHeading("EMPLOYEE TIME BY JOB", 1, "PB", company, 77);
  // The date value has eight characters but its field only seven, so the trailing blank is cut and
  // the time still starts in column 10.
  const std::string line = FormatPrintMask(h.line1, {"05MAR87 ", "10:30", 12});
  ASSERT_EQ(line.size(), 77u);
  EXPECT_EQ(Columns(line, 1, 14), "05MAR87  10:30");
  EXPECT_EQ(Columns(line, 29, 20), "EMPLOYEE TIME BY JOB");
  EXPECT_EQ(Columns(line, 69, 9), "Page   12");

  std::string indented = "X";
  const PageHeading m = BuildPageHeading("T", 5, "PBX", indented, 80);
  EXPECT_EQ(Columns(m.line1, 1, 18), "    \\     \\  \\   \\");
  EXPECT_EQ(Columns(m.line2, 1, 7), "    PB ");  // two characters of the code
}

TEST(PageHeading, CompanyNameCleanedAndCentred) {
  // The explicit length keeps the four trailing NULs, at which a plain literal would end.
  std::string company("  Blue Sky\0\0\0\0", 14);
  const PageHeading h = BuildPageHeading("TITLE", 1, "PB", company, 80);
  EXPECT_EQ(company, "Blue Sky");  // changed in place
  EXPECT_EQ(Columns(h.line2, 1, 2), "PB");
  EXPECT_EQ(Columns(h.line2, 37, 8), "Blue Sky");  // p = (80 - 8) / 2 + 1

  std::string empty(30, '\0');
  const PageHeading e = BuildPageHeading("TITLE", 1, "PB", empty, 80);
  EXPECT_EQ(e.line2, "PB" + std::string(78, ' '));

  std::string tooLong(76, 'N');  // p = 3, not beyond the margin + 3
  EXPECT_EQ(BuildPageHeading("T", 1, "PB", tooLong, 80).line2, "PB" + std::string(78, ' '));
  std::string fits(70, 'N');  // p = 6 > 4, ends at 75 < 80
  EXPECT_EQ(Columns(BuildPageHeading("T", 1, "PB", fits, 80).line2, 6, 70), fits);
}

// Date field 7, gap 2, time field 5 and "Page ####" 9 make 23 columns, so margin 1 just fits and
// margin 2 needs one more.
TEST(PageHeading, WidthMustHoldTheFields) {
  std::string company;
  EXPECT_EQ(BuildPageHeading("", 1, "PB", company, 23).line1, "\\     \\  \\   \\Page ####");
  EXPECT_THROW(BuildPageHeading("", 2, "PB", company, 23), std::invalid_argument);
}

// The result is width minus margin characters long, with (width - length) / 2 blanks in front: 77
// and 1 give 76 characters, 20 and 5 give 15, of which 4 are blanks and 11 text. A text longer
// than the width comes back unchanged.
TEST(CentreText, CentresCutsOrReturnsText) {
  const std::string total = CentreText("Total  All Employees", 1, 77);
  EXPECT_EQ(total, std::string(28, ' ') + "Total  All Employees" + std::string(28, ' '));
  EXPECT_EQ(CentreText("ABCDEFGHIJKL", 5, 20), "    ABCDEFGHIJK");  // cut at the line's end
  EXPECT_EQ(CentreText("ABCD", 70, 80), std::string(10, ' '));      // starts beyond the line
  EXPECT_EQ(CentreText("ABCDEFGHIJ", 1, 8), "ABCDEFGHIJ");          // too long to centre
}

}  // namespace
}  // namespace pb
