// The invoice run's screen: Shift+F1 switches the diagnostic display on and
// off, Esc stops printing, a record outside the range shows while skipped.
#include "invoicing/invoice_screen.h"

#include <gtest/gtest.h>

#include "frame/fake_devices.h"
#include "frame/program_context.h"
#include "invoicing/invoice_print_run.h"
#include "invoicing/invoice_run_fixture.h"
#include "platform/terminal/scripted_keyboard.h"
#include "support/scratch_dir.h"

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
  screen.ShowDetailLine(line, {});
  EXPECT_EQ(f.Row(4).find("ACME"), std::string::npos);

  f.t.keyboard->TypeAhead({kShiftF1});
  EXPECT_FALSE(screen.PollKeys());
  screen.ShowDetailLine(line, {});
  EXPECT_NE(f.Row(4).find("ACME-0042"), std::string::npos) << f.Row(4);
  EXPECT_NE(f.Row(5).find("150"), std::string::npos) << f.Row(5);
  EXPECT_NE(f.Row(7).find("10007"), std::string::npos) << f.Row(7);

  f.t.keyboard->TypeAhead({kShiftF1});
  EXPECT_FALSE(screen.PollKeys());
  EXPECT_EQ(f.Row(4).find("ACME"), std::string::npos);  // the program screen again
  EXPECT_NE(f.Row(1).find("Print Production Billing Invoices"), std::string::npos);
  EXPECT_NE(f.Row(25).find(kPrintPrompt), std::string::npos);
  screen.ShowDetailLine(line, {});
  EXPECT_EQ(f.Row(4).find("ACME"), std::string::npos);

  f.t.keyboard->TypeAhead({test::kEsc});
  EXPECT_TRUE(screen.PollKeys());
  EXPECT_EQ(f.run.stopFlag, 1);
}

// The invoice screen as the run drives it; after every detail line the rows
// of the screen are noted, and the polls counted.
class NotingScreen : public InvoiceControl {
 public:
  NotingScreen(InvoiceScreen& screen, ScreenFixture& f) : screen_(screen), f_(f) {}
  bool PollKeys() override {
    ++polls;
    return screen_.PollKeys();
  }
  void ShowSkippedLine(const InvoiceDetailRecord& r) override { screen_.ShowSkippedLine(r); }
  void ShowDetailLine(const InvoiceDetailRecord& r, const InvoiceEngineCounters& c) override {
    screen_.ShowDetailLine(r, c);
    std::vector<std::string> rows;
    for (int row = 1; row <= 25; ++row) rows.push_back(f_.Row(row));
    shown.push_back({polls, r.Get(invoice_detail::invoiceNumber), rows});
  }
  struct Shown {
    int polls;
    std::string invoice;
    std::vector<std::string> rows;  // rows 1-25, index 0 = row 1
  };
  std::vector<Shown> shown;
  int polls = 0;

 private:
  InvoiceScreen& screen_;
  ScreenFixture& f_;
};

// Two invoices of three detail lines; every line carries distinct values in
// the fields that the diagnostic display shows (the built-in layout has no
// class headings, so the run makes every line class 1).
test::MemorySource TwoInvoices() {
  test::MemorySource s;
  s.Add(test::MakeClient("ACME", "ACME WIDGETS INC."));
  s.Add(test::MakeJob("ACME", "0042", "SPRING CATALOGUE"));
  s.Add(test::MakeCategory("150", "Proofs"));
  for (const char* invoice : {"10007", "10008"}) {
    for (int n = 0; n < 3; ++n) {
      InvoiceDetailRecord r = test::MakeDetail({.invoice = invoice,
                                                .job = "0042",
                                                .category = "150",
                                                .kind = "N",
                                                .group = "R",
                                                .amount = "10.00",
                                                .lineClass = "3",
                                                .advance = "Y"});
      r.Set(invoice_detail::reserved133, "REF7777");
      s.details.push_back(r);
    }
  }
  return s;
}

// Runs the two invoices with the key script; the script may use the polls
// of a first run without keys.
std::vector<NotingScreen::Shown> RunTwoInvoices(const std::string& script) {
  ScreenFixture f;
  f.t.env->keyboard = std::make_unique<ScriptedKeyboard>(ParseKeyScript(script));
  InvoiceScreen screen(f.ctx, f.run, false);
  NotingScreen noting(screen, f);
  test::MemorySource source = TwoInvoices();
  test::CapturePrinter printer;
  PlaceholderTable placeholders;
  const InvoiceRunResult result =
      PrintInvoiceRun(source, printer, noting, screen,
                      test::TestRunSettings(test::MakeDataDirectory()), placeholders);
  EXPECT_EQ(result.invoicesPrinted, 2);
  EXPECT_FALSE(result.stopped);
  return noting.shown;
}

std::string Lines(const std::vector<std::string>& rows, int first, int last) {
  std::string text;
  for (int row = first; row <= last; ++row) text += rows[row - 1] + "\n";
  return text;
}

TEST(InvoiceScreen, ShiftF1DuringARunShowsEachDetailLineAndOffRedrawsTheScreen) {
  // Where the detail lines fall among the polls of the run.
  const std::vector<NotingScreen::Shown> plain = RunTwoInvoices("");
  ASSERT_EQ(plain.size(), 6u);
  for (const auto& s : plain) EXPECT_EQ(Lines(s.rows, 4, 11).find("ACME"), std::string::npos);

  // On at the first poll; off at the poll before the second invoice's
  // second detail line.
  const int offPoll = plain[4].polls;
  std::string script = "<Poll><Shift-F1>";
  for (int n = 2; n < offPoll; ++n) script += "<Idle>";
  script += "<Poll><Shift-F1>";
  const std::vector<NotingScreen::Shown> shown = RunTwoInvoices(script);
  ASSERT_EQ(shown.size(), 6u);

  for (int line = 0; line < 4; ++line) {
    SCOPED_TRACE("detail line " + std::to_string(line + 1));
    const std::string rows = Lines(shown[line].rows, 4, 11);
    const std::vector<std::string> items = {"ACME-0042",
                                            "150",
                                            "Class 1",
                                            "Advance     Y",
                                            "Group R",
                                            "Kind N",
                                            shown[line].invoice,
                                            "Preview  ",
                                            "REF7777",
                                            "Detail line " + std::to_string(line + 1),
                                            "Page ",
                                            "Row ",
                                            "Free memory "};
    for (const std::string& item : items) {
      EXPECT_NE(rows.find(item), std::string::npos) << item << " in\n" << rows;
    }
    EXPECT_EQ(Lines(shown[line].rows, 12, 25).find("ACME"), std::string::npos);
  }
  EXPECT_EQ(shown[3].invoice, "10008");
  EXPECT_NE(Lines(shown[3].rows, 4, 11).find("Invoices    1"), std::string::npos);

  // Off: the program screen and the print prompt, no diagnostic rows.
  for (int line = 4; line < 6; ++line) {
    const std::vector<std::string>& rows = shown[line].rows;
    EXPECT_EQ(Lines(rows, 4, 11).find("ACME"), std::string::npos) << Lines(rows, 1, 25);
    EXPECT_NE(rows[0].find("Print Production Billing Invoices"), std::string::npos);
    EXPECT_NE(rows[24].find(kPrintPrompt), std::string::npos) << rows[24];
  }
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
