#include "frame/print_mask.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace pb {
namespace {

struct TextCase {
  const char* mask;
  const char* value;
  const char* expected;
};

TEST(PrintMask, TextFieldsCutAndPad) {
  const TextCase cases[] = {
      {"\\  \\", "AB", "AB  "},       // n = 2 blanks: 4 characters
      {"\\  \\", "ABCDEF", "ABCD"},   // cut on the right
      {"\\\\", "ABC", "AB"},          // no blanks: 2 characters
      {"[\\ \\]", "", "[   ]"},       // empty text is all blanks
      {"!", "Yes", "Y"},              // first character only
      {"!", "", " "},                 // empty text prints one blank
      {"a\\b\\ \\", "X", "a\\bX  "},  // a backslash with a non-blank after it is literal
      {"_\\ \\ \\", "Z", "\\ Z  "},   // "_" makes the first backslash literal
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(FormatPrintMask(c.mask, {c.value}), c.expected) << c.mask;
  }
}

struct NumberCase {
  const char* mask;
  double value;
  const char* expected;
};

TEST(PrintMask, NumberFields) {
  const NumberCase cases[] = {
      // widths and the leading zero
      {"###.##", .5, "  0.50"},
      {"###.##", 0, "  0.00"},
      {"######.##", 12.5, "    12.50"},
      {"####", 42, "  42"},
      {".##", .5, ".50"},  // no room for the zero
      {"#.", 12.0 / 10, "1."},
      // separators: every "," is a digit position, groups of three from the point
      {"##,###,###.##", 1234.5, "     1,234.50"},
      {"###,###,###.##", 1234567.891, "  1,234,567.89"},
      {"###,###,###.##", 999, "        999.00"},
      {"#,###,###.##", 1000000, "1,000,000.00"},
      {"#,###,###.##", -1234.5, "   -1,234.50"},
      // signs take a digit position; a value rounded to zero has none
      {"###.##", -12.5, "-12.50"},
      {"####", -5, "  -5"},
      {"#.##", -.001, "0.00"},
      {"###", -99, "-99"},
      // halfway cases: rounded half away from zero on the decimal value
      {"#.##", 2.675, "2.68"},  // binary 2.67499999...
      {"#.##", 1.005, "1.01"},  // binary 1.00499999...
      {"##.##", -1.005, "-1.01"},
      {"#.##", .125, "0.13"},  // exactly halfway in binary
      {"##.##", -.125, "-0.13"},
      {"###", 2.5, "  3"},
      {"###", -2.5, " -3"},
      {"#.##", 1.00499, "1.00"},
      {"#.##", .005, "0.01"},
      {"#.##", .0049, "0.00"},
      {"#.##", 0.1 + 0.2, "0.30"},
      {"##.#", 9.95, "10.0"},  // the carry runs into a new digit
      // overflow: "%" and the whole number
      {"##.##", 123.456, "%123.46"},
      {"##.##", 99.996, "%100.00"},  // rounding makes it too wide
      {"###,###", 1234567, "%1,234,567"},
      {"##", -10, "%-10"},
      {".##", -.5, "%-0.50"},
      {"###", 1e20, "%100000000000000000000"},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(FormatPrintMask(c.mask, {c.value}), c.expected) << c.mask << " " << c.value;
  }
}

TEST(PrintMask, LiteralCharactersAroundFields) {
  EXPECT_EQ(FormatPrintMask("##.##%", {12.5}), "12.50%");
  EXPECT_EQ(FormatPrintMask("\\ \\  $####,###.##", {"ABC", 1234.5}), "ABC  $   1,234.50");
  EXPECT_EQ(FormatPrintMask(" ####.##_*_*", {7.0}), "    7.00**");
  EXPECT_EQ(FormatPrintMask("!####.##", {"*", 3.5}), "*   3.50");
  EXPECT_EQ(FormatPrintMask("###, x", {5}), "  5, x");  // a comma that ends nothing is literal
  EXPECT_EQ(FormatPrintMask("ab_", {}), "ab_");
  EXPECT_EQ(FormatPrintMask("JOB/COST.SUMMARY _#1", {}), "JOB/COST.SUMMARY #1");
}

TEST(PrintMask, ReportLinesPlaceEveryField) {
  // job total line of the time-by-job report: client 49-52, "-" 53, job 54-57, hours 71-79
  const std::string line = FormatPrintMask(
      "                                      Total Job \\  \\-\\  \\             ######.##",
      {"0012", "0345", 1234.567});
  ASSERT_EQ(line.size(), 79u);
  EXPECT_EQ(line.substr(48, 9), "0012-0345");
  EXPECT_EQ(line.substr(70, 9), "  1234.57");

  EXPECT_EQ(FormatPrintMask("   \\\\-\\\\-\\\\ ###.##", {"03", "15", "91", 8}),
            "   03-15-91   8.00");
  EXPECT_EQ(FormatPrintMask("\\      \\ \\    \\ \\ \\-\\  \\-\\  \\ JOB/COST.SUMMARY REPORT thru "
                            "\\      \\    Page ###",
                            {"05MAR87 ", "10:30 ", "AE1", "CL01", "0007", "03/31/87", 12}),
            "05MAR87  10:30  AE1-CL01-0007 JOB/COST.SUMMARY REPORT thru 03/31/87    Page  12");
}

TEST(PrintMask, StopsAtTheFirstFieldWithoutValue) {
  EXPECT_EQ(FormatPrintMask("\\  \\-\\  \\ end", {"AB"}), "AB  -");
  EXPECT_EQ(FormatPrintMask("Total ###.## hrs", {}), "Total ");
  EXPECT_EQ(FormatPrintMask("no fields", {}), "no fields");
}

TEST(PrintMask, WrongValuesAreProgramFaults) {
  EXPECT_THROW(FormatPrintMask("\\  \\", {12.5}), std::invalid_argument);
  EXPECT_THROW(FormatPrintMask("##.##", {"12.5"}), std::invalid_argument);
  EXPECT_THROW(FormatPrintMask("!", {"a", "b"}), std::invalid_argument);
  EXPECT_THROW(FormatPrintMask("no fields", {1}), std::invalid_argument);
}

TEST(PrintMask, OneReadMaskFormatsEveryLineAlike) {
  // A held mask gives each line what the mask read afresh gives, whatever
  // values, escapes and stops the lines before it had.
  const char* mask = "_\\\\ \\ !-###,###.## x_ \\  \\ .##";
  const PrintMask held(mask);
  EXPECT_EQ(held.Format({"AB", "Yes", -1234.5, "CDEFG", 0.125}),
            FormatPrintMask(mask, {"AB", "Yes", -1234.5, "CDEFG", 0.125}));
  EXPECT_EQ(held.Format({"", "", 0.0}), FormatPrintMask(mask, {"", "", 0.0}));
  EXPECT_EQ(held.Format({"Z", "n", 99999999.0, "", 1.5}),
            FormatPrintMask(mask, {"Z", "n", 99999999.0, "", 1.5}));
  EXPECT_EQ(held.Format({"AB", "Yes", -1234.5, "CDEFG", 0.125}), "\\AB  Y- -1,234.50 x CDEF .13");
  EXPECT_THROW(held.Format({"A", "B", "C"}), std::invalid_argument);
  EXPECT_EQ(held.Format({"AB"}), "\\AB  ");
}

}  // namespace
}  // namespace pb
