// The page fit of the reports that print block by block: a block that ends
// exactly on the last line stays on the page, one line more starts a new one.
#include "frame/page_fit.h"

#include <gtest/gtest.h>

#include "frame/fake_devices.h"
#include "frame/test_program.h"

namespace pb {
namespace {

class HeadingCounter : public test::TestProgram {
 public:
  HeadingCounter() : TestProgram(ExitChainKind::kReportProgram) {}
  void PrintPageHeading(ProgramContext&) override { ++headings; }
  int headings = 0;
};

TEST(PageFit, ABlockEndingOnTheLastLineStaysOneLineMoreMoves) {
  const struct {
    int linesUsed, blockLines;
    bool newPage;
  } cases[] = {
      {55, 5, false}, {55, 6, true}, {59, 1, false}, {60, 1, true}, {0, 60, false}, {0, 61, true},
  };
  for (const auto& c : cases) {
    test::TestEnvironment t;
    ProgramContext ctx(*t.env);
    HeadingCounter program;
    PageState page;
    page.linesUsed = c.linesUsed;
    page.blockLines = c.blockLines;
    EXPECT_EQ(NeedsNewPage(page), c.newPage) << c.linesUsed << " + " << c.blockLines;
    FitOnPage(ctx, program, page);
    EXPECT_EQ(program.headings, c.newPage ? 1 : 0) << c.linesUsed << " + " << c.blockLines;
  }
  EXPECT_EQ(PageState{}.pageLength, 60);
}

}  // namespace
}  // namespace pb
