// The invoice print run: whole invoices under the built-in layout and under
// binary formats, page ends, multi-job totals and the job-text write-back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "invoicing/format_encoder.h"
#include "invoicing/golden.h"
#include "invoicing/invoice_print_run.h"
#include "invoicing/invoice_run_fixture.h"

namespace pb {
namespace {

using test::DetailLine;
using test::ExpectGolden;
using test::MakeDataDirectory;
using test::MakeDetail;
using test::MemorySource;
using test::RunInvoices;
using test::RunOutput;
using test::TestRunSettings;

// Drives whole print runs from records in memory and checks the printed lines, the rewritten jobs
// and the run result. AddCompany and AddClassJob fill a MemorySource, OnePageLines and ClassLines
// supply detail lines, and RunInvoices turns them into a RunOutput. Golden files hold complete
// outputs, while Count and LinesWith check single facts such as the number of form feeds. The
// BinaryFormatRun tests also write an encoded format to disk, which the job refers to by name.
// Since a source keeps the jobs a run rewrites, the order of runs within a test matters.
constexpr char kStopLine[] = "OPERATOR HAS PRESSED <ESCAPE>.  INVOICE PRINTING STOPPED.";

// Options 2 and 3 "B": group P and M lines print their amounts.
JobRecord CompanyJob(const std::string& number, const std::string& title) {
  JobRecord job = test::MakeJob("ACME", number, title);
  job.Set(job::jobInvoiceOption2, "2");
  job.Set(job::jobInvoiceOption3, "2");
  return job;
}

// A client, a job with an order number and job text, and the categories.
void AddCompany(MemorySource& s) {
  s.Add(test::MakeClient("ACME", "ACME WIDGETS INC."));
  JobRecord job = CompanyJob("0001", "SPRING CATALOGUE");
  job.Set(job::orderNumber, "PO-4711");
  job.Set(job::invoiceMessage, "P");
  s.Add(job);
  // Tests look for the first of these lines to tell whether the job text printed: a count of 1 or
  // 0.
  s.Add(test::MakeJobText("ACME", "0001", {" THANK YOU FOR YOUR ORDER", "^NOT PRINTED"}));
  s.Add(test::MakeCategory("000", "Hours"));
  s.Add(test::MakeCategory("100", "Creative services"));
  s.Add(test::MakeCategory("110", "Design"));
  s.Add(test::MakeCategory("120", "Typesetting"));
  s.Add(test::MakeCategory("150", "Proofs"));
  s.Add(test::MakeCategory("200", "Photography"));
  s.Add(test::MakeCategory("210", "Media placement"));
  s.Add(test::MakeCategory("300", "Printing"));
  s.Add(test::MakeCategory("400", "Freight"));
  s.Add(test::MakeCategory("985", "Postage"));
}

// Time, a charge with its description below, purchases, a summary category.
std::vector<InvoiceDetailRecord> OnePageLines(const std::string& invoice) {
  // Six lines in ascending category order; the range test counts on six when it skips this
  // invoice. Fields not named keep the DetailLine defaults, hence client ACME and job 0001. The
  // two lines of category 985 come to 12.40 + 7.60 = 20.00.
  return {
      MakeDetail({.invoice = invoice,
                  .category = "000",
                  .kind = "H",
                  .group = "T",
                  .quantity = "12.5",
                  .amount = ""}),
      MakeDetail({.invoice = invoice,
                  .category = "100",
                  .kind = " ",
                  .group = "T",
                  .quantity = "12.5",
                  .amount = "1250.00",
                  .second = "3250.00"}),
      MakeDetail({.invoice = invoice,
                  .category = "200",
                  .kind = "N",
                  .group = "R",
                  .description = "Studio shots of the new range, two days",
                  .amount = "480.50",
                  .second = "480.50"}),
      MakeDetail({.invoice = invoice,
                  .category = "300",
                  .kind = "H",
                  .group = "P",
                  .amount = "-12.00",
                  .second = "990.00"}),
      MakeDetail({.invoice = invoice,
                  .category = "985",
                  .kind = "H",
                  .group = "M",
                  .amount = "12.40",
                  .second = "12.40"}),
      MakeDetail({.invoice = invoice,
                  .category = "985",
                  .kind = "H",
                  .group = "M",
                  .amount = "7.60",
                  .second = "7.60"}),
  };
}

// Works on its own copy of the job. Tests use it both for the record they expect back and to put a
// stored job into a chosen state before a run.
JobRecord Rewritten(JobRecord job, const std::string& state, const std::string& saved) {
  job.Set(job::jobTextState, state);
  job.Set(job::savedJobTextState, saved);
  return job;
}

// Counts lines, not occurrences: a line that holds the text twice counts once. Counting "\x0c"
// gives the pages, as each page ends with a form feed.
int Count(const RunOutput& out, const std::string& text) {
  return static_cast<int>(
      std::count_if(out.lines.begin(), out.lines.end(),
                    [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

TEST(InvoiceRun, OnePageUnderTheBuiltInLayout) {
  MemorySource s;
  AddCompany(s);
  // Copied before the run, because RewriteJob replaces the entry in the map.
  const JobRecord before = s.jobs.at("ACME0001");
  s.details = OnePageLines("10001");
  const RunOutput out = RunInvoices(s, TestRunSettings(MakeDataDirectory()));
  EXPECT_EQ(out.result.invoicesPrinted, 1);
  ExpectGolden("run_builtin_one_page.txt", out.text);
  // The job text printed: the job is marked, nothing else of it changes.
  ASSERT_EQ(s.rewrites.size(), 1u);
  // Compares the whole record: the state goes from "N" to "D" and the former "N" is saved.
  EXPECT_EQ(s.rewrites[0], Rewritten(before, "D", "N"));
}

TEST(InvoiceRun, SecondInvoiceOfTheJobPrintsNoJobText) {
  MemorySource s;
  AddCompany(s);
  s.details = OnePageLines("10001");
  // Both invoices belong to job 0001. Printing the first stores the job as "D", so the second
  // leaves the text out and rewrites nothing: two invoices, one rewrite.
  for (const InvoiceDetailRecord& r : OnePageLines("10002")) s.details.push_back(r);
  const RunOutput out = RunInvoices(s, TestRunSettings(MakeDataDirectory()));
  EXPECT_EQ(out.result.invoicesPrinted, 2);
  EXPECT_EQ(Count(out, "THANK YOU FOR YOUR ORDER"), 1);
  EXPECT_EQ(s.rewrites.size(), 1u);
  EXPECT_EQ(Count(out, "\x0c"), 2);  // one page each
}

TEST(InvoiceRun, RangeSelectsInvoicesAndEmptyFileSaysSo) {
  MemorySource s;
  AddCompany(s);
  s.details = OnePageLines("10001");
  for (const InvoiceDetailRecord& r : OnePageLines("10002")) s.details.push_back(r);
  InvoiceRunSettings settings = TestRunSettings(MakeDataDirectory());
  // Both ends belong to the range, so equal ends select exactly one invoice.
  settings.fromText = "10002";
  settings.thruText = "10002";
  test::ScriptedControl control;
  const RunOutput out = RunInvoices(s, settings, &control);
  EXPECT_EQ(out.result.invoicesPrinted, 1);
  // Each of the six lines of invoice 10001 is reported as skipped, one call per line.
  EXPECT_EQ(control.skipped.size(), 6u);
  EXPECT_EQ(Count(out, "10002"), 1);

  settings.fromText = "20000";
  // A byte above the digits leaves the upper end open, so the lower end, 20000, is what shuts out
  // 10001 and 10002. Nothing prints then, not even a message.
  settings.thruText = "\xff";
  EXPECT_TRUE(RunInvoices(s, settings).lines.empty());

  MemorySource empty;
  // The message depends on there being no detail records at all; a range that matches none of the
  // existing records prints nothing.
  const RunOutput none = RunInvoices(empty, settings);
  EXPECT_TRUE(none.result.noDetailRecords);
  EXPECT_EQ(none.lines, std::vector<std::string>{"THERE ARE NO INVOICES TO PRINT."});
}

TEST(InvoiceRun, PreviewAndReprintChangeNothing) {
  MemorySource s;
  AddCompany(s);
  for (InvoiceDetailRecord r : OnePageLines("10001")) {
    // The flag is set on every line of the invoice, on the loop's own copy of each record.
    r.Set(invoice_detail::previewFlag, "Y");
    s.details.push_back(r);
  }
  const RunOutput preview = RunInvoices(s, TestRunSettings(MakeDataDirectory()));
  EXPECT_TRUE(s.rewrites.empty());
  EXPECT_EQ(Count(preview, "THANK YOU FOR YOUR ORDER"), 1);
  EXPECT_EQ(Count(preview, "PREVIEW INVOICE --- PREVIEW INVOICE"), 1);  // one page
  EXPECT_EQ(Count(preview, "  P R E V I E W"), 1);
  EXPECT_EQ(Count(preview, "  DO NOT PAY !!"), 1);

  // A reprint of an invoice that printed the text prints it again; copy 2 of
  // a run prints what copy 1 printed. Neither changes JOB.
  s.details = OnePageLines("10001");
  // The preview left the job at "N". This puts it in the state an ordinary run leaves after
  // printing the text, and the three runs below all start from it, since none of them rewrites the
  // job.
  s.Add(Rewritten(s.jobs.at("ACME0001"), "D", "N"));
  InvoiceRunSettings reprint = TestRunSettings(MakeDataDirectory());
  reprint.reprint = true;
  EXPECT_EQ(Count(RunInvoices(s, reprint), "THANK YOU FOR YOUR ORDER"), 1);
  InvoiceRunSettings copy2 = TestRunSettings(MakeDataDirectory());
  // Copy 2 prints the text although the job already says "D", since copy 1 of the same run would
  // have printed it.
  copy2.copyNumber = 2;
  copy2.copyName = "FILE COPY";
  const RunOutput second = RunInvoices(s, copy2);
  EXPECT_EQ(Count(second, "THANK YOU FOR YOUR ORDER"), 1);
  EXPECT_EQ(Count(second, "FILE COPY"), 1);
  EXPECT_TRUE(s.rewrites.empty());

  // An ordinary run does not print text already printed.
  EXPECT_EQ(Count(RunInvoices(s, TestRunSettings(MakeDataDirectory())), "THANK YOU"), 0);
  EXPECT_TRUE(s.rewrites.empty());
}

TEST(InvoiceRun, MultiPageUnderTheBuiltInLayout) {
  MemorySource s;
  AddCompany(s);
  for (int n = 1; n <= 70; ++n) {
    s.details.push_back(MakeDetail({.category = n % 2 ? "100" : "200",
                                    .kind = "H",
                                    .group = "M",
                                    .amount = std::to_string(n) + ".25",
                                    .second = "1.00"}));
  }
  // Kind "D" makes this the discount line, which prints as "Less prompt payment discount" and not
  // as a charge.
  s.details.push_back(MakeDetail({.category = "100", .kind = "D", .amount = "25.00"}));
  const RunOutput out = RunInvoices(s, TestRunSettings(MakeDataDirectory()));
  ExpectGolden("run_builtin_three_pages.txt", out.text);
  // Three pages have two page breaks, and each break gives one mark.
  EXPECT_EQ(Count(out, "[CONTINUED]"), 2);
  EXPECT_EQ(Count(out, "Less prompt payment discount"), 1);
}

// The indexes of the printed lines that hold text.
std::vector<size_t> LinesWith(const RunOutput& out, const std::string& text) {
  // Indexes come out in ascending order, so tests can compare positions page by page. No match
  // gives an empty vector.
  std::vector<size_t> at;
  for (size_t i = 0; i < out.lines.size(); ++i) {
    if (out.lines[i].find(text) != std::string::npos) at.push_back(i);
  }
  return at;
}

TEST(InvoiceRun, PreviewBannerOnEveryPageOfAMultiPagePreview) {
  MemorySource s;
  AddCompany(s);
  for (int n = 1; n <= 70; ++n) {
    s.details.push_back(MakeDetail(
        {.category = "100", .kind = "H", .group = "M", .amount = "1.25", .preview = "Y"}));
  }
  const RunOutput out = RunInvoices(s, TestRunSettings(MakeDataDirectory()));
  const std::vector<size_t> pageEnds = LinesWith(out, "\x0c");
  const std::vector<size_t> banners = LinesWith(out, "PREVIEW INVOICE --- PREVIEW INVOICE");
  // These two checks must stop the test on failure, because the lines below index into both
  // vectors.
  ASSERT_EQ(pageEnds.size(), 3u) << out.text;
  ASSERT_EQ(banners.size(), 3u) << out.text;
  // Each page starts with its banner: the first line, then the line after
  // each page end but the last.
  EXPECT_EQ(banners[0], 0u);
  EXPECT_EQ(banners[1], pageEnds[0] + 1);
  EXPECT_EQ(banners[2], pageEnds[1] + 1);
}

TEST(InvoiceRun, AdvanceBillingIsTakenOffTheAmountDue) {
  MemorySource s;
  AddCompany(s);
  s.details = {
      MakeDetail({.category = "100", .kind = "H", .group = "M", .amount = "1000.00"}),
      MakeDetail(
          {.category = "210", .kind = "H", .group = "M", .amount = "-400.00", .advance = "Y"}),
  };
  const RunOutput out = RunInvoices(s, TestRunSettings(MakeDataDirectory()));
  // 1000.00 less the advance of 400.00 leaves 600.00.
  EXPECT_EQ(Count(out, "$600.00"), 1) << out.text;
  // The dollar sign is part of the search, so the charge printed as 1,000.00 without one would not
  // count.
  EXPECT_EQ(Count(out, "$1,000.00"), 0) << out.text;
}

TEST(InvoiceRun, MultiJobInvoiceTotalsEachJobAndAllJobs) {
  MemorySource s;
  AddCompany(s);
  JobRecord second = CompanyJob("0003", "SUMMER POSTERS");
  second.Set(job::orderNumber, "PO-5000");
  s.Add(second);
  // Takes the line by value and overwrites the invoice number and the multi-job flag, so that all
  // five lines form one invoice across two jobs.
  auto line = [](DetailLine l) {
    l.invoice = "30001";
    l.multiJob = "Y";
    return MakeDetail(l);
  };
  // Job 0001 has 100.00, and job 0003 has 200.00 + 300.00 - 150.00 = 350.00 after its advance.
  // With the 15.00 postage of kind "X" the lines come to 465.00.
  s.details = {
      line({.job = "0001", .category = "100", .kind = "H", .group = "M", .amount = "100.00"}),
      line({.job = "0001",
            .category = "985",
            .kind = "X",
            .group = "M",
            .description = "Postage, all jobs",
            .amount = "15.00"}),
      line({.job = "0003", .category = "100", .kind = "H", .group = "M", .amount = "200.00"}),
      line({.job = "0003", .category = "300", .kind = " ", .group = "P", .amount = "300.00"}),
      line({.job = "0003",
            .category = "100",
            .kind = " ",
            .group = "M",
            .amount = "-150.00",
            .advance = "Y"}),
  };
  const RunOutput out = RunInvoices(s, TestRunSettings(MakeDataDirectory()));
  ExpectGolden("run_builtin_multi_job.txt", out.text);
  // The postage line is entered under job 0001 but meant for all jobs; it must not be repeated for
  // job 0003.
  EXPECT_EQ(Count(out, "Postage, all jobs"), 1);
}

TEST(InvoiceRun, EscapeStopsTheRun) {
  MemorySource s;
  AddCompany(s);
  s.details = OnePageLines("10001");
  test::ScriptedControl control;
  // The poll has to come before the run ends, or stopped stays false. The checks below look at the
  // last two lines alone, so the exact line where printing breaks off may shift.
  control.escapeAtPoll = 30;
  const RunOutput out = RunInvoices(s, TestRunSettings(MakeDataDirectory()), &control);
  EXPECT_TRUE(out.result.stopped);
  // Guards the access to the last line but one below.
  ASSERT_GE(out.lines.size(), 2u);
  // The message follows ESC @, the reset command of ESC/P printers, so codes left on by the
  // broken-off invoice do not affect it.
  EXPECT_EQ(out.lines.back(), std::string("\x1b@") + kStopLine);
  // A form feed ejects the unfinished page first, which puts the message on a sheet of its own.
  EXPECT_EQ(out.lines[out.lines.size() - 2], "\x0c");
}

// A binary format with two classes (class 1 defers category 150), summary
// category 400, prior and to-date columns and printer codes.
const char kClassFormat[] = R"(
1:   PRODUCTION BILLING
3:                              INVOICE \xe801...........\xe8
38: \xab              \xac
100: 0,5,3,0,\x01
101: 0,6,3,0,
102: 0,7,3,0,
103: 0,8,3,0,
104: 0,5,50,0,\x02
105: 0,6,50,0,
106: 0,7,50,0,
107: 0,0,0,0,
108: 0,12,0,0,
109: 0,32,0,0,
110: 0,0,3,0,
111: 0,0,5,0,
112: 0,9,3,0,
113: 0,0,0,0,
114: 0,0,6,0,
115: 0,0,28,0,\x01
116: 0,0,3,0,
117: 0,0,10,0,
118: 0,0,20,0,
119: 0,0,8,0,
120: 0,0,3,0,
121: 0,0,5,0,
122: 0,0,30,0,
123: 0,35,44,0,
124: 0,0,44,0,\x02
125: 0,0,0,0,
126: 0,0,3,0,\x01
127: 0,0,3,0,\x01
132: 0,0,10,0,\x02
133: 0,0,10,0,\x02
138: 0,0,5,0,\x0e
139: 0,0,7,0,
140: 0,0,30,0,
141: 0,0,60,0,
142: 0,0,76,0,
143: "Sub-Total"
144: "TOTAL"
145: "LESS ADVANCE BILLING"
146: "NET AMOUNT"
147: ""
148: "  ------------"
149: "  ============"
150: "hrs"
151: "Total hours"
152: ^
153: Y
154: 1
156: A
157: L
158: N
159: ""
160: 27,64
161: 15
162: 27,69
163: 27,70
167: 12
168: N
169: "CREATIVE  ^&&&&&& hrs"
170: 100
171: 199
176: 150
179: "MEDIA"
180: 200
181: 299
229: "Creative total ^&&&&&& hrs"
230: "Media total"
235: 400
240: 40,1
)";

// The format is the file name without its extension; an empty one gives the built-in layout. The
// client, job and text are separate from those of AddCompany, but the categories come from there,
// so tests call both.
void AddClassJob(MemorySource& s, const std::string& format) {
  s.Add(test::MakeClient("BETA", "BETA FOODS LTD."));
  JobRecord job = test::MakeJob("BETA", "0002", "AUTUMN CAMPAIGN");
  job.Set(job::invoiceFormatName, format);
  // Overrides the "Y" that MakeJob sets.
  job.Set(job::printJobToDate, "N");
  job.Set(job::jobInvoiceOption2, "2");
  job.Set(job::jobInvoiceOption3, "2");
  s.Add(job);
  s.Add(test::MakeJobText("BETA", "0002", {"xSEE ENCLOSED", "xPROOF SHEETS"}));
}

std::vector<InvoiceDetailRecord> ClassLines() {
  auto line = [](DetailLine l) {
    l.invoice = "20001";
    l.client = "BETA";
    l.job = "0002";
    return MakeDetail(l);
  };
  // Category 150 stands before 120 on purpose: class 1 defers it. Class 1 comes to 500.00 + 75.00
  // + 300.00 = 875.00 with 225.00 prior, class 2 to 1000.00, and summary category 400 to 50.00
  // with 5.00 prior, 1925.00 in all. The time line adds 8 hours and no amount.
  return {
      line({.category = "000",
            .kind = "H",
            .group = "T",
            .quantity = "8",
            .amount = "0",
            .lineClass = "1"}),
      line({.category = "110",
            .kind = " ",
            .group = "M",
            .amount = "500.00",
            .prior = "200.00",
            .lineClass = "1"}),
      line({.category = "150",
            .kind = " ",
            .group = "M",
            .amount = "75.00",
            .prior = "25.00",
            .lineClass = "1"}),
      line({.category = "120",
            .kind = "N",
            .group = "R",
            .description = "Layout and typesetting of all catalogue pages",
            .amount = "300.00",
            .lineClass = "1"}),
      line({.category = "210", .kind = " ", .group = "P", .amount = "1000.00", .lineClass = "2"}),
      line({.category = "400", .kind = "H", .group = " ", .amount = "40.00"}),
      line({.category = "400", .kind = "H", .group = " ", .amount = "10.00", .prior = "5.00"}),
  };
}

// Gives each test a data directory with an IFF subdirectory, made before the test body runs. A
// test writes its format there first and then passes dir_ to TestRunSettings, so that the run
// finds the file by the format name in the job.
class BinaryFormatRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeDataDirectory();
    // The name is appended without a separator, so dir_ has to end in one.
    std::filesystem::create_directories(dir_ + "IFF");
  }
  // The name includes the extension: job format "CLASSES" needs the file "CLASSES.IFF".
  void WriteFormat(const std::string& name, const std::string& bytes) {
    test::WriteFile(dir_ + "IFF/", name, bytes);
  }
  // The class job under a format whose amount due lies above the row where
  // its body ends.
  void AddDueHighJob(MemorySource& s) {
    std::string source = kClassFormat;
    // Moves the amount due from 35 up to 15. The 15 passed to replace is the length of the
    // searched text, not the new row. If that line of kClassFormat is edited, find no longer
    // matches and replace throws out_of_range.
    source.replace(source.find("123: 0,35,44,0,"), 15, "123: 0,15,44,0,");
    WriteFormat("DUEHIGH.IFF", test::EncodeFormatSource(source));
    AddCompany(s);
    AddClassJob(s, "DUEHIGH");
    s.details = ClassLines();
  }
  std::string dir_;
};

TEST_F(BinaryFormatRun, ClassesSummaryAndPriorColumnsWithCodesAndPlain) {
  WriteFormat("CLASSES.IFF", test::EncodeFormatSource(kClassFormat));
  MemorySource s;
  AddCompany(s);
  AddClassJob(s, "CLASSES");
  s.details = ClassLines();
  InvoiceRunSettings settings = TestRunSettings(dir_);
  const RunOutput codes = RunInvoices(s, settings);
  ExpectGolden("run_binary_codes.txt", codes.text);
  // The same settings otherwise, so the two golden files differ through plain output alone.
  settings.sources.plainOutput = true;
  // Sets the job text back to not printed, with no saved state. Without it the second run could
  // find the job marked "D" by the first and leave the text out.
  s.Add(Rewritten(s.jobs.at("BETA0002"), "N", " "));
  const RunOutput plain = RunInvoices(s, settings);
  ExpectGolden("run_binary_plain.txt", plain.text);
}

TEST_F(BinaryFormatRun, AmountDueAboveTheEndOfTheBodyGetsAnExtraPage) {
  MemorySource s;
  AddDueHighJob(s);
  const RunOutput out = RunInvoices(s, TestRunSettings(dir_));
  ExpectGolden("run_binary_extra_page.txt", out.text);
  // Two pages for the body and one more for the amount due, each ending in a form feed.
  EXPECT_EQ(Count(out, "\x0c"), 3);
}

TEST_F(BinaryFormatRun, TheDiscountPrintsOnlyOnThePageOfTheAmountDue) {
  MemorySource s;
  AddDueHighJob(s);
  // Category 410 follows the 400 lines of ClassLines, so the discount comes last in the invoice.
  // The keys below must match those lines, as the defaults would start invoice 10001 of client
  // ACME.
  DetailLine discount{.category = "410", .kind = "D", .amount = "25.00"};
  discount.invoice = "20001";
  discount.client = "BETA";
  discount.job = "0002";
  s.details.push_back(MakeDetail(discount));
  const RunOutput out = RunInvoices(s, TestRunSettings(dir_));
  // The body ends below the amount-due rows: the amount due and the
  // discount go on an extra third page, the discount nowhere else.
  const std::vector<size_t> pageEnds = LinesWith(out, "\x0c");
  const std::vector<size_t> discounts = LinesWith(out, "Less prompt payment discount");
  ASSERT_EQ(pageEnds.size(), 3u) << out.text;
  ASSERT_EQ(discounts.size(), 1u) << out.text;
  // Past the second form feed and before the third means on page three.
  EXPECT_GT(discounts[0], pageEnds[1]);
  EXPECT_LT(discounts[0], pageEnds[2]);
  EXPECT_NE(out.lines[discounts[0]].find("25.00"), std::string::npos) << out.lines[discounts[0]];
}

TEST_F(BinaryFormatRun, CorruptFormatPrintsAsTheBuiltInLayout) {
  std::string bytes = test::EncodeFormatSource(kClassFormat);
  // Flips one bit of the last byte and keeps the length, so the damage shows in the content and
  // not in the file size.
  bytes.back() ^= 1;
  WriteFormat("CLASSES.IFF", bytes);
  MemorySource s;
  AddCompany(s);
  AddClassJob(s, "CLASSES");
  s.details = ClassLines();
  const RunOutput corrupt = RunInvoices(s, TestRunSettings(dir_));
  ASSERT_EQ(corrupt.monitor.size(), 1u);
  // rfind with position 0 tests how the event begins; the rest of the message is left open.
  EXPECT_EQ(corrupt.monitor[0].rfind("corrupt Invoice format CLASSES is corrupt", 0), 0u);

  // A fresh source, since the first run may have rewritten the job. Here the job names no format,
  // which gives the built-in output to compare with.
  MemorySource plain;
  AddCompany(plain);
  AddClassJob(plain, "");
  plain.details = ClassLines();
  EXPECT_EQ(corrupt.text, RunInvoices(plain, TestRunSettings(dir_)).text);
}

}  // namespace
}  // namespace pb
