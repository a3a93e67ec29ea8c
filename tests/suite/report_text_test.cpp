// The report file's bytes as display lines: line ends, printer codes, other
// control bytes and page ends.
#include "suite/report_text.h"

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

namespace pb {
namespace {

const PrinterCodes kCodes{"\x0C", "\x1B\x0F", "\x1B\x12"};

// The lines as one text: a page break as "==", lines joined by "|".
std::string Shown(std::string_view bytes, const PrinterCodes& codes = kCodes) {
  std::string text;
  for (const ReportLine& line : ReportLinesOf(bytes, codes)) {
    if (!text.empty()) text += '|';
    text += line.pageBreak ? "==" : line.text;
  }
  return text;
}

TEST(ReportText, LinesAndControlBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"one\r\ntwo\r\n", "one|two"},
      {"one\r\n\r\nthree\r\n", "one||three"},  // an empty line stays
      {"one\ntwo", "one|two"},                 // a lone LF, a last line without an end
      {"a\rb\x01"
       "c\x07"
       "d\r\n",
       "abcd"},                                  // a stray CR and other control bytes go
      {"ab\tc\r\n", "ab      c"},                // a tab reaches the next 8th column
      {"\tx\r\n", "        x"},                  // from the line's start
      {"abcdefgh\tx\r\n", "abcdefgh        x"},  // a full 8 columns when on one
      {"\x1B\x0F"
       "a\tb\r\n",
       "a       b"},  // columns counted after the codes are gone
      {"\x1B\x0F"
       "WIDE\x1B\x12\r\n",
       "WIDE"},  // the block's codes go whole
      {"\x1B"
       "Eabc\r\n",
       "Eabc"},                              // an unknown escape leaves its printable part
      {"\xC4\xB3\x9C\r\n", "\xC4\xB3\x9C"},  // code page 437 characters stay
  };
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(Shown(bytes), expected) << bytes;
}

TEST(ReportText, FormFeedEndsThePage) {
  // The way reports end a page: normal print and form feed without a line
  // end, the next heading on the same line.
  EXPECT_EQ(Shown("last\r\n\x1B\x12\x0CHEADING\r\nbody\r\n\x1B\x12\x0C"),
            "last|==|HEADING|body|==");
  EXPECT_EQ(Shown("text\x0Cmore\r\n"), "text|==|more");
  EXPECT_EQ(Shown("\x0C\r\nnext\r\n"), "==||next");  // the line end after a form feed feeds a line
  EXPECT_EQ(Shown("a\x0C\x0C"
                  "b"),
            "a|==|==|b");
}

TEST(ReportText, CodesOfTheBlockAreStrippedWhereverTheyStand) {
  // Multi-byte form-feed code, and codes that begin with one another.
  const PrinterCodes codes{
      "\x1B"
      "FF",
      "\x1B"
      "C",
      "\x1B"
      "CN"};
  EXPECT_EQ(Shown("\x1B"
                  "CNnormal\x1B"
                  "Cwide\x1B"
                  "FFnext",
                  codes),
            "normalwide|==|next");
  // A bare byte 12 ends a page even when the block's form-feed code is another text.
  EXPECT_EQ(Shown("a\x0C"
                  "b",
                  codes),
            "a|==|b");
  // Without codes only the control bytes go.
  EXPECT_EQ(Shown("\x1B\x0Fx\r\n", PrinterCodes{}), "x");
}

TEST(ReportText, LoadsTheFileOrSaysItIsMissing) {
  const std::string dir = test::MakeDataDirectory();
  test::WriteFile(dir, "REPORT.ABC", "one\r\n\x1B\x12\x0C");
  ReportText text = LoadReportText(dir + "REPORT.ABC", kCodes);
  EXPECT_TRUE(text.found);
  ASSERT_EQ(text.lines.size(), 2u);
  EXPECT_EQ(text.lines[0].text, "one");
  EXPECT_TRUE(text.lines[1].pageBreak);

  text = LoadReportText(dir + "REPORT.XYZ", kCodes);
  EXPECT_FALSE(text.found);
  EXPECT_TRUE(text.lines.empty());
}

TEST(ReportText, PrinterCodesComeFromTheBlock) {
  HandoverBlock block;
  block.formFeedCode = "\x0C";
  block.compressedPrintCode = "\x0F";
  block.normalPrintCode = "\x12";
  const PrinterCodes codes = PrinterCodesOf(block);
  EXPECT_EQ(codes.formFeed, "\x0C");
  EXPECT_EQ(codes.compressedPrint, "\x0F");
  EXPECT_EQ(codes.normalPrint, "\x12");
}

}  // namespace
}  // namespace pb
