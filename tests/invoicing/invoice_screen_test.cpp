// The invoice run's screen: Shift+F1 switches the diagnostic display on and
// off, Esc stops printing, a record outside the range shows while skipped.
#include "invoicing/invoice_screen.h"

#include <gtest/gtest.h>

#include "frame/fake_devices.h"
#include "frame/program_context.h"
#include "invoicing/invoice_run_fixture.h"

namespace pb {
namespace {

const std::string kShiftF1 = test::Extended(84);

struct ScreenFixture {
  ScreenFixture() : ctx(*t.env) { ctx.block.programTitle = "Print Production Billing Invoices"; }
  std::string Row(int row) { return ctx.screen.RowText(row); }
  test::TestEnvironment t;
  ProgramContext ctx;
  PrintRun run;
};

TEST(InvoiceScreen, ShiftF1ShowsEachDetailLineUntilPressedAgain) {
  ScreenFixture f;
  InvoiceScreen screen(f.ctx, f.run, false);
  const InvoiceDetailRecord line = test::MakeDetail(
      {.invoice = "10007", .client = "ACME", .job = "0042", .category = "150", .kind = "H"});
  screen.ShowDetailLine(line);
  EXPECT_EQ(f.Row(4).find("ACME"), std::string::npos);

  f.t.keyboard->TypeAhead({kShiftF1});
  EXPECT_FALSE(screen.PollKeys());
  screen.ShowDetailLine(line);
  EXPECT_NE(f.Row(4).find("ACME-0042"), std::string::npos) << f.Row(4);
  EXPECT_NE(f.Row(5).find("150"), std::string::npos) << f.Row(5);
  EXPECT_NE(f.Row(7).find("10007"), std::string::npos) << f.Row(7);

  f.t.keyboard->TypeAhead({kShiftF1});
  EXPECT_FALSE(screen.PollKeys());
  EXPECT_EQ(f.Row(4).find("ACME"), std::string::npos);  // the program screen again
  EXPECT_NE(f.Row(1).find("Print Production Billing Invoices"), std::string::npos);
  EXPECT_NE(f.Row(25).find(kPrintPrompt), std::string::npos);
  screen.ShowDetailLine(line);
  EXPECT_EQ(f.Row(4).find("ACME"), std::string::npos);

  f.t.keyboard->TypeAhead({test::kEsc});
  EXPECT_TRUE(screen.PollKeys());
  EXPECT_EQ(f.run.stopFlag, 1);
}

TEST(InvoiceScreen, SkippedRecordShowsItsClientJobAndCategory) {
  ScreenFixture f;
  InvoiceScreen screen(f.ctx, f.run, true);
  screen.ShowSkippedLine(test::MakeDetail({.client = "ACME", .job = "0042", .category = "150"}));
  EXPECT_EQ(f.Row(13).substr(33, 15), "Clnt-Job   Cat.");
  EXPECT_EQ(f.Row(15).substr(33, 14), "ACME-0042  150");
}

}  // namespace
}  // namespace pb
