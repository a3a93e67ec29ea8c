#include "invoicing/default_format.h"

#include <gtest/gtest.h>

#include "invoicing/golden.h"
#include "invoicing/layout_test_support.h"

namespace pb {
namespace {

using test::ExpectGolden;
using test::MakeDataDirectory;
using test::TestSources;
using test::WriteFile;

// Five counted lines: three texts, a 254 line and a blank line; two code lines
// that count for nothing; the eighth line is beyond the five.
const char kLetterhead[] =
    "   ACME ADVERTISING   \r\n"
    "\xfe\r\n"
    "123 MAIN STREET\r\n"
    "\x83"
    "Remark from the letterhead\r\n"
    "\x84  STATEMENT \r\n"
    "\r\n"
    "SPRINGFIELD\r\n"
    "NOT PRINTED\r\n";

TEST(BuiltInLayout, WithLetterheadAndTitle) {
  const std::string dir = MakeDataDirectory();
  WriteFile(dir, "letterhd.txt", kLetterhead);  // found in any case
  InvoiceLayout layout;
  BuildDefaultFormat(TestSources(dir), layout);
  ExpectGolden("builtin_letterhead.txt", DumpInvoiceLayout(layout));

  BuildContinuationLayout(layout);
  ExpectGolden("builtin_continuation.txt", DumpInvoiceLayout(layout));
}

TEST(BuiltInLayout, WithoutLetterheadOrTitle) {
  InvoiceLayout layout;
  BuildDefaultFormat(TestSources(MakeDataDirectory(), ""), layout);
  ExpectGolden("builtin_plain.txt", DumpInvoiceLayout(layout));
}

// The letterhead items of a layout as "row col text" lines.
std::vector<std::string> LetterheadItems(const std::string& letterhead,
                                         InvoiceLayout* out = nullptr) {
  InvoiceLayout layout;
  BuildDefaultFormatFrom(TestSources("/nonexistent/"), &letterhead, layout);
  std::vector<std::string> items;
  for (int k = 15; k <= layout.itemCount && layout.items[k].row <= 6; ++k) {
    items.push_back(std::to_string(layout.items[k].row) + " " +
                    std::to_string(layout.items[k].column) + " " + layout.items[k].text);
  }
  if (out) *out = layout;
  return items;
}

TEST(Letterhead, CountsBlankLinesButNotCodeLines) {
  using V = std::vector<std::string>;
  EXPECT_EQ(LetterheadItems("A\nBB\nCCC\nDDDD\nEEEEE\nFFFFFF\n"),
            (V{"2 40 A", "3 39 BB", "4 39 CCC", "5 38 DDDD", "6 38 EEEEE"}));
  EXPECT_EQ(LetterheadItems("\n  \nA\nB\nC\nD\n"), (V{"2 40 A", "3 40 B", "4 40 C"}));
  EXPECT_EQ(LetterheadItems("\xfe\nX\n"), (V{"2 1  ", "3 40 X"}));
  EXPECT_EQ(LetterheadItems("\xfe"
                            "Left\n"),
            (V{"2 1  Left"}));
  EXPECT_EQ(LetterheadItems("A\x1a"
                            "B\nC\n"),
            (V{"2 40 A"}));  // end-of-file mark

  InvoiceLayout layout;
  EXPECT_EQ(LetterheadItems("\x83Our remark\n\x81\n\x82Hours\nA\nB\nC\nD\nE\n", &layout),
            (V{"2 40 A", "3 40 B", "4 40 C", "5 40 D", "6 40 E"}));
  EXPECT_EQ(layout.remarkText, "Our remark");
  EXPECT_EQ(layout.remark.column, 30);
  EXPECT_EQ(layout.hoursTotalCaption, "Hours");
  // An empty code line leaves the control record's text.
  EXPECT_EQ(layout.discountText, TestSources("").discountText);
}

TEST(Letterhead, MissingFileLeavesTheRowsEmpty) {
  InvoiceLayout layout;
  BuildDefaultFormatFrom(TestSources(""), nullptr, layout);
  EXPECT_EQ(layout.items[15].text, "-------------");  // the title block comes first
  EXPECT_EQ(layout.items[15].row, 9);
  EXPECT_EQ(layout.remarkText, TestSources("").remarkText);
  EXPECT_EQ(layout.remark.column, 1);
}

}  // namespace
}  // namespace pb
