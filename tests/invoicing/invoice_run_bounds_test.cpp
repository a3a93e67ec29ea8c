// Every invoice run ends: hand-made binary formats that would print page
// after page, blank rows for ever or rows of any length either print to their
// end or are refused as corrupt and print with the built-in layout; the
// amount due prints once; and a run past its page or line bound stops with
// a numbered run-time error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "invoicing/format_encoder.h"
#include "invoicing/invoice_page_engine.h"
#include "invoicing/invoice_print_run.h"
#include "invoicing/invoice_run_fixture.h"
#include "platform/run_time_error.h"

namespace pb {
namespace {

using test::MakeDetail;
using test::MemorySource;
using test::RunInvoices;
using test::RunOutput;
using test::TestRunSettings;

// A small binary format: 40 rows, body rows 10-30, the amount due at row 35,
// a fixed text on row 1 and one on the last row (a copy-name line).
std::map<int, std::string> BaseFormat() {
  return {
      {1, "  SMALL FORMAT"},
      {40, "                    OFFICE COPY"},
      {100, "0,3,3,0,"},
      {104, "0,3,50,0,"},
      {105, "0,4,50,0,"},
      {108, "0,10,0,0,"},
      {109, "0,30,0,0,"},
      {110, "0,0,3,0,"},
      {115, "0,0,28,0,"},
      {116, "0,0,3,0,"},
      {120, "0,0,3,0,"},
      {121, "0,0,5,0,"},
      {122, "0,0,30,0,"},
      {123, "0,35,30,0,"},
      {124, "0,0,30,0,"},
      {138, "0,0,3,0,"},
      {139, "0,0,5,0,"},
      {140, "0,0,30,0,"},
      {143, "\"Sub-Total\""},
      {144, "\"TOTAL\""},
      {148, "\"  ------------\""},
      {149, "\"  ============\""},
      {153, "Y"},
      {154, "0"},
      {156, "A"},
      {157, "L"},
      {167, "12"},
      {168, "N"},
      {240, "40,1"},
  };
}

std::string Encode(const std::map<int, std::string>& records) {
  std::string source;
  for (const auto& [number, text] : records) source += std::to_string(number) + ": " + text + "\n";
  return test::EncodeFormatSource(source);
}

void AddFormatJob(MemorySource& s, const std::string& format) {
  s.Add(test::MakeClient("ACME", "ACME WIDGETS INC."));
  JobRecord job = test::MakeJob("ACME", "0001", "SPRING CATALOGUE");
  job.Set(job::invoiceFormatName, format);
  s.Add(job);
  s.Add(test::MakeCategory("100", "Creative services"));
  s.Add(test::MakeCategory("110", "Design"));
}

// Two lines that add up to 1,234.56.
std::vector<InvoiceDetailRecord> TwoLines() {
  return {MakeDetail({.category = "100", .kind = "H", .group = " ", .amount = "1000.00"}),
          MakeDetail({.category = "110", .kind = "H", .group = " ", .amount = "234.56"})};
}

int Count(const RunOutput& out, const std::string& text) {
  return static_cast<int>(
      std::count_if(out.lines.begin(), out.lines.end(),
                    [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

struct FormatCase {
  const char* what;
  std::map<int, std::string> changes;  // records replaced or added; "" removes one
  bool corrupt;
};

std::map<int, std::string> Changed(const FormatCase& c) {
  std::map<int, std::string> records = BaseFormat();
  for (const auto& [number, text] : c.changes) {
    if (text.empty()) {
      records.erase(number);
    } else {
      records[number] = text;
    }
  }
  return records;
}

std::map<int, std::string> FixedRows(int first, int last) {
  std::map<int, std::string> rows;
  for (int r = first; r <= last; ++r) rows[r] = "   FIXED TEXT OF ROW " + std::to_string(r);
  return rows;
}

std::map<int, std::string> With(std::map<int, std::string> a, const std::map<int, std::string>& b) {
  for (const auto& [k, v] : b) a[k] = v;
  return a;
}

class InvoiceRunEnds : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::MakeDataDirectory();
    std::filesystem::create_directories(dir_ + "IFF");
  }
  RunOutput Run(const std::map<int, std::string>& records, InvoiceRunSettings* settings = nullptr) {
    test::WriteFile(dir_ + "IFF/", "HANDMADE.IFF", Encode(records));
    MemorySource s;
    AddFormatJob(s, "HANDMADE");
    s.details = TwoLines();
    return RunInvoices(s, settings ? *settings : TestRunSettings(dir_));
  }
  std::string dir_;
};

TEST_F(InvoiceRunEnds, HandMadeFormatsPrintTheAmountDueOnceAndEnd) {
  const std::string blanks300(300, ' ');
  const FormatCase cases[] = {
      {"fixed texts on row 1 and on the last row", {}, false},
      {"fixed texts on every row outside the body", With(FixedRows(2, 9), FixedRows(31, 39)),
       false},
      {"the amount-due block on the last rows", {{123, "0,38,30,0,"}}, false},
      {"body rows 0 and 0", {{108, "0,0,0,0,"}, {109, "0,0,0,0,"}}, true},
      {"negative body rows", {{108, "0,-5,0,0,"}, {109, "0,-1,0,0,"}}, true},
      {"body rows below the page", {{108, "0,41,0,0,"}, {109, "0,60,0,0,"}}, true},
      {"a fixed text on every body row", FixedRows(10, 30), true},
      {"a header field on every free body row", With(FixedRows(10, 29), {{105, "0,30,50,0,"}}),
       true},
      {"a huge class description column", {{138, "0,0,2000000000,0,"}}, true},
      {"a column past the row", {{124, "0,0,251,0,"}}, true},
      {"a fixed text starting past the row", {{5, blanks300 + "X"}}, true},
      {"a huge page length", {{240, "2000000000,1"}}, true},
      {"page length 0 (no comma)", {{240, "40"}}, true},
      {"a huge amount-due row", {{123, "0,2000000000,30,0,"}}, true},
      {"the amount-due block past the page", {{123, "0,40,30,0,"}}, true},
      {"a negative header row", {{104, "0,-3,50,0,"}}, true},
      {"a header row past the page", {{104, "0,999,50,0,"}}, true},
      {"a column number that does not fit", {{122, "0,0,99999999999,0,"}}, true},
      {"a row number that does not fit", {{104, "0,-99999999999,50,0,"}}, true},
      {"a dollar style that does not fit", {{154, "99999999999"}}, true},
      {"a category range that does not fit", {{170, "4294967396"}}, true},
      {"a page length that does not fit", {{240, "4294967336,1"}}, true},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.what);
    RunOutput out;
    try {
      out = Run(Changed(c));
    } catch (const RunTimeError& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    EXPECT_FALSE(out.result.stopped);
    EXPECT_EQ(out.result.invoicesPrinted, 1);
    const int corruptMessages =
        static_cast<int>(std::count_if(out.monitor.begin(), out.monitor.end(), [](auto& e) {
          return e.rfind("corrupt Invoice format HANDMADE is corrupt", 0) == 0;
        }));
    EXPECT_EQ(corruptMessages, c.corrupt ? 1 : 0);
    EXPECT_EQ(Count(out, "$1,234.56"), 1) << out.text;
    // One or two pages of short lines: the run's work and memory are bounded.
    EXPECT_LE(Count(out, "\x0c"), 2);
    EXPECT_LT(out.text.size(), 16384u);
    size_t longest = 0;
    for (const std::string& l : out.lines) longest = std::max(longest, l.size());
    EXPECT_LE(longest, 300u);
  }
}

TEST_F(InvoiceRunEnds, TheLastPageEndsAfterTheAmountDueWhateverItsRowsHold) {
  // Row 1 and the last row carry fixed texts: the page that carries the
  // amount due is the last, and no further page begins with row 1.
  const RunOutput out = Run(BaseFormat());
  EXPECT_EQ(Count(out, "SMALL FORMAT"), 1);
  EXPECT_EQ(Count(out, "OFFICE COPY"), 1);
  EXPECT_EQ(Count(out, "\x0c"), 1);
  ASSERT_FALSE(out.lines.empty());
  EXPECT_EQ(out.lines.back(), "\x0c");
}

TEST_F(InvoiceRunEnds, AnInvoicePastItsPageBoundStopsWithARunTimeError) {
  // 60 detail lines on 21 body rows a page.
  test::WriteFile(dir_ + "IFF/", "HANDMADE.IFF", Encode(BaseFormat()));
  MemorySource s;
  AddFormatJob(s, "HANDMADE");
  for (int i = 0; i < 60; ++i) {
    s.details.push_back(
        MakeDetail({.category = "100", .kind = "H", .group = " ", .amount = "1.00"}));
  }
  InvoiceRunSettings settings = TestRunSettings(dir_);
  const RunOutput whole = RunInvoices(s, settings);
  const int pages = Count(whole, "\x0c");
  ASSERT_GE(pages, 3);
  settings.mostPagesPerInvoice = pages;
  EXPECT_EQ(RunInvoices(s, settings).text, whole.text);
  settings.mostPagesPerInvoice = pages - 1;
  try {
    RunInvoices(s, settings);
    FAIL() << "the run went past its page bound";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), kInvoiceRunOutOfBounds);
    EXPECT_EQ(e.detail(), "Invoice 10001 needs more than " + std::to_string(pages - 1) +
                              " pages. Printing stopped.");
  }
}

TEST_F(InvoiceRunEnds, ALinePastTheLineBoundStopsWithARunTimeError) {
  // Control string 1 stands for 5,000 bytes, and row 5 holds 250 of its
  // placeholders: a row of 1,250,000 bytes.
  std::map<int, std::string> records = BaseFormat();
  records[162] = "\"" + std::string(5000, 'A') + "\"";
  std::string placeholders;
  for (int i = 0; i < 250; ++i) placeholders += "\\x01";
  records[5] = placeholders;
  try {
    Run(records);
    FAIL() << "the run printed a line past its bound";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), kInvoiceRunOutOfBounds);
    EXPECT_EQ(e.detail(), "Invoice 10001: a line of 1250000 bytes. Printing stopped.");
  }
}

}  // namespace
}  // namespace pb

namespace pb {
namespace {

TEST(DiscountRow, FillsTheFormatsOwnFieldOfAnyWidth) {
  const struct {
    const char* text;
    const char* value;
    const char* row;
  } cases[] = {
      {"LESS DISCOUNT ###.##", "12.50", "LESS DISCOUNT  12.50"},
      {"LESS DISCOUNT #,###.##", "1000.00", "LESS DISCOUNT 1,000.00"},
      {"LESS DISCOUNT #,###.##", "12.50", "LESS DISCOUNT    12.50"},
      {"LESS $#,###.## DISCOUNT", "5.00", "LESS $    5.00 DISCOUNT"},
      {"LESS $$#,###.## DISCOUNT", "5.00", "LESS      $5.00 DISCOUNT"},
      {"DISCOUNT:###.###", "1.25", "DISCOUNT:  1.250"},
      // A comma before the field belongs to the text.
      {"DISCOUNT,###.##", "7.00", "DISCOUNT,  7.00"},
      // Too wide for its field: "%" in the leftmost position, as for every amount.
      {"LESS DISCOUNT ###.##", "1000.00", "LESS DISCOUNT %00.00"},
      {"LESS DISCOUNT #,###.##", "12345.00", "LESS DISCOUNT %,345.00"},
      // A field of more than 20 characters is edited in its last 20.
      {"X#########################.##", "3.00", "X########                3.00"},
      {"NO FIELD HERE", "3.00", "NO FIELD HERE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FillDiscountField(c.text, c.value), c.row);
  }
}

TEST_F(InvoiceRunEnds, DiscountRowFillsAWideFieldOfTheFormat) {
  std::map<int, std::string> records = BaseFormat();
  records[152] = "\"LESS PROMPT PAYMENT DISCOUNT #,###.##\"";
  test::WriteFile(dir_ + "IFF/", "HANDMADE.IFF", Encode(records));
  MemorySource s;
  AddFormatJob(s, "HANDMADE");
  s.details = TwoLines();
  s.details.push_back(
      MakeDetail({.category = "100", .kind = "D", .group = " ", .amount = "1000.00"}));
  const RunOutput out = RunInvoices(s, TestRunSettings(dir_));
  EXPECT_EQ(Count(out, "LESS PROMPT PAYMENT DISCOUNT 1,000.00"), 1) << out.text;
  EXPECT_EQ(Count(out, "#"), 0);
}

}  // namespace
}  // namespace pb
