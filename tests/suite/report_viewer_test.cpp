// The report viewer on a small report: the rows it shows while paging,
// scrolling sideways and searching, and the messages for a missing or empty
// report.
#include "suite/report_viewer.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "scripted_screen.h"
#include "support/scratch_dir.h"

namespace pb {
namespace {

const PrinterCodes kCodes{"\x0C", "\x1B\x0F", "\x1B\x12"};
const std::string kPageBreak(80, '\xC4');

std::string Numbered(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "Line %02d", n);
  return text;
}

// Lines 01 to 50; line 10 is 154 characters long and ends in "END"; a page
// ends after line 30. Display lines: 0-29, the page break at 30, 31-50.
std::string SampleReport() {
  std::string bytes = "\x1B\x0F";  // compressed print before the first line
  for (int n = 1; n <= 50; ++n) {
    std::string line = Numbered(n);
    if (n == 10) {
      for (int i = 0; line.size() < 151; ++i) line += static_cast<char>('a' + i % 26);
      line += "END";
    }
    bytes += line + "\r\n";
    if (n == 30) bytes += "\x1B\x12\x0C";
  }
  return bytes;
}

class ReportViewerTest : public ::testing::Test {
 protected:
  ReportViewerTest() : dir_(test::MakeDataDirectory()) {}

  // Runs the viewer on `bytes` (no file when null) with the script, which
  // ends with Esc.
  std::unique_ptr<test::ScriptedScreen> View(const std::string& script, const std::string* bytes) {
    auto s = std::make_unique<test::ScriptedScreen>(script);
    if (bytes != nullptr) test::WriteFile(dir_, "REPORT.ABC", *bytes);
    ReportViewer viewer(s->screen, s->keyboard, s->sound);
    viewer.Run(dir_ + "REPORT.ABC", kCodes);
    EXPECT_TRUE(s->keyboard.AtEnd()) << "keys left over";
    return s;
  }

  std::string dir_;
};

std::string Status(const std::string& where) {
  std::string status = " REPORT.ABC";
  status.resize(80 - where.size(), ' ');
  std::string row = status + where;
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

TEST_F(ReportViewerTest, PagesAndLines) {
  const std::string report = SampleReport();
  auto s = View("<PgDn><PgDn><PgDn><PgUp><Up><Down><Down><End><Home><Up><Esc>", &report);
  // First page.
  EXPECT_EQ(s->RowAt(0, 1), Status("Lines 1-22 of 51   Column 1 "));
  EXPECT_EQ(s->RowAt(0, 2), "Line 01");
  EXPECT_EQ(s->RowAt(0, 11).substr(0, 12), "Line 10abcde");
  EXPECT_EQ(s->RowAt(0, 11).size(), 80u);
  EXPECT_EQ(s->RowAt(0, 23), "Line 22");
  EXPECT_EQ(s->RowAt(0, 24), kViewerHelp);
  // PgDn: the page end shows as a line across the screen.
  EXPECT_EQ(s->RowAt(1, 2), "Line 23");
  EXPECT_EQ(s->RowAt(1, 9), "Line 30");
  EXPECT_EQ(s->RowAt(1, 10), kPageBreak);
  EXPECT_EQ(s->RowAt(1, 11), "Line 31");
  // PgDn stops at the last full page, and again.
  for (size_t wait : {2u, 3u}) {
    EXPECT_EQ(s->RowAt(wait, 1), Status("Lines 30-51 of 51   Column 1 "));
    EXPECT_EQ(s->RowAt(wait, 2), "Line 30");
    EXPECT_EQ(s->RowAt(wait, 23), "Line 50");
  }
  EXPECT_EQ(s->RowAt(4, 2), "Line 08");   // PgUp
  EXPECT_EQ(s->RowAt(5, 2), "Line 07");   // Up
  EXPECT_EQ(s->RowAt(7, 2), "Line 09");   // Down, Down
  EXPECT_EQ(s->RowAt(8, 2), "Line 30");   // End
  EXPECT_EQ(s->RowAt(9, 2), "Line 01");   // Home
  EXPECT_EQ(s->RowAt(10, 2), "Line 01");  // Up at the top stays
  EXPECT_EQ(s->Beeps(), 0);
}

TEST_F(ReportViewerTest, ScrollsSidewaysUpToTheLongestLine) {
  const std::string report = SampleReport();
  std::string script = "<Right>";
  for (int i = 0; i < 10; ++i) script += "<Right>";
  script += "<Left><Home><Esc>";
  auto s = View(script, &report);
  EXPECT_EQ(s->RowAt(1, 1), Status("Lines 1-22 of 51   Column 11 "));
  EXPECT_EQ(s->RowAt(1, 2), "");  // short lines scroll out of sight
  EXPECT_EQ(s->RowAt(1, 11).substr(0, 5), "defgh");
  // The last column of the longest line stands in column 80.
  EXPECT_EQ(s->RowAt(11, 1), Status("Lines 1-22 of 51   Column 75 "));
  EXPECT_EQ(s->RowAt(11, 11).substr(77), "END");
  EXPECT_EQ(s->RowAt(12, 1), Status("Lines 1-22 of 51   Column 65 "));  // Left
  EXPECT_EQ(s->RowAt(13, 2), "Line 01");                                // Home
}

TEST_F(ReportViewerTest, FindsTextAndTheNextOne) {
  const std::string report = SampleReport();
  auto s =
      View("<F2>li<Backspace>ine 4<Enter><F3><F2>nowhere<Enter><Home><F2>end<Enter><Esc>", &report);
  // The prompt on row 25 while typing.
  EXPECT_EQ(s->RowAt(3, 25), kFindPrompt + "li");
  EXPECT_EQ(s->cursors[3].row, 25);
  EXPECT_EQ(s->cursors[3].column, 9);
  EXPECT_EQ(s->RowAt(4, 25), kFindPrompt + "l");
  // "Line 40" (display line 40) is found, case ignored; the view stops at the last page.
  const size_t found = 10;
  EXPECT_EQ(s->RowAt(found, 25), "");
  EXPECT_EQ(s->RowAt(found, 2), "Line 30");
  EXPECT_EQ(s->RowAt(found, 13), "Line 40");
  VirtualScreen shown;
  shown.Restore(s->screens[found]);
  const SuiteAttributes colours;
  EXPECT_EQ(shown.AttributeAt(13, 1), colours.entry);
  EXPECT_EQ(shown.AttributeAt(13, 6), colours.entry);
  EXPECT_EQ(shown.AttributeAt(13, 7), colours.normal);
  // F3: the next one.
  shown.Restore(s->screens[found + 1]);
  EXPECT_EQ(shown.AttributeAt(13, 1), colours.normal);
  EXPECT_EQ(shown.AttributeAt(14, 1), colours.entry);
  // Not found: a message and the beep; the view stays.
  const size_t missed = found + 1 + 9;
  EXPECT_EQ(s->RowAt(missed, 25), "\"nowhere\" was not found.");
  EXPECT_EQ(s->RowAt(missed, 2), "Line 30");
  EXPECT_EQ(s->Beeps(), 1);
  // A text past column 80 scrolls into sight (searching from the top line on).
  const size_t end = missed + 6;
  EXPECT_EQ(s->RowAt(end, 1), Status("Lines 10-31 of 51   Column 75 "));
  EXPECT_EQ(s->RowAt(end, 2).substr(77), "END");
}

TEST_F(ReportViewerTest, SearchGoesOnFromTheStartWithANote) {
  const std::string report = SampleReport();
  // From the last page "line 05" is only above the view; F3 finds it again.
  auto s = View("<End><F2>line 05<Enter><F3><Esc>", &report);
  for (size_t found : {10u, 11u}) {
    EXPECT_EQ(s->RowAt(found, 25), kSearchWrappedNote);
    EXPECT_EQ(s->RowAt(found, 2), "Line 05");
  }
  EXPECT_EQ(s->Beeps(), 0);
}

TEST_F(ReportViewerTest, EscLeavesThePromptAndOtherKeysBeep) {
  const std::string report = SampleReport();
  auto s = View("<F2>abc<Esc><F5>x<F3><Esc><Esc>", &report);
  EXPECT_EQ(s->RowAt(4, 25), kFindPrompt + "abc");
  EXPECT_EQ(s->RowAt(5, 25), "");
  EXPECT_EQ(s->RowAt(5, 2), "Line 01");
  EXPECT_EQ(s->Beeps(), 2);             // F5 and x
  EXPECT_EQ(s->RowAt(8, 25), "Find:");  // F3 before any search asks for the text
}

TEST_F(ReportViewerTest, MissingAndEmptyReports) {
  auto missing = View("<PgDn><Esc>", nullptr);
  EXPECT_EQ(missing->RowAt(0, 1), " REPORT.ABC");
  EXPECT_NE(missing->RowAt(0, 12).find("There is no report to show: REPORT.ABC was not found."),
            std::string::npos);
  EXPECT_EQ(missing->RowAt(0, 24), "Esc=Exit");
  EXPECT_EQ(missing->Beeps(), 1);

  const std::string onlyCodes = "\x1B\x12\x0C";  // a page end and nothing else
  auto codes = View("<Esc>", &onlyCodes);
  EXPECT_EQ(codes->RowAt(0, 2), kPageBreak);
  EXPECT_EQ(codes->RowAt(0, 3), "");

  const std::string empty;
  auto nothing = View("<Esc>", &empty);
  EXPECT_NE(nothing->RowAt(0, 12).find("The report REPORT.ABC is empty."), std::string::npos);
}

}  // namespace
}  // namespace pb
