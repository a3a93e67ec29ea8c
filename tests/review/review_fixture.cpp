// The small company and the in-process runs of KTRECAP.
#include "review/review_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/data_file_text.h"
#include "frame/frame_runner.h"
#include "review/ktrecap.h"
#include "support/scratch_dir.h"

namespace pb::test {

namespace {

// Binary mode keeps CR LF pairs and control bytes as they were written, which the byte-for-byte
// report comparisons need. A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Follows two explicit flags in the tax flag fields, so each such field is 18 characters long.
const std::string kNo16 = std::string(16, 'N');

}  // namespace

// Returns a new map on each call, so a test can change its copy without touching another fixture.
// Tests compare exact amounts and golden files against these rows, so a changed value here changes
// expected output too.
std::map<std::string, std::string> SmallCompany() {
  std::map<std::string, std::string> f;
  // The category ranges overlap: 260 lies in the time range 100-299 and also in the
  // finished-service range 250-299.
  f["PBCONTRL"] =
      "retainerCategory=010 timeCategoryLow=100 timeCategoryHigh=299 "
      "finishedServiceCategoryLow=250 finishedServiceCategoryHigh=299 expenseCategoryLow=300 "
      "expenseCategoryHigh=499 purchaseCategoryLow=500 purchaseCategoryHigh=799 "
      "advanceBillingCategory=900 currentMonth=03 currentYear=1990\n";
  f["PBTAX"] =
      "taxCode=A taxName=\"STATE TAX\" taxRate=5.00\n"
      "taxCode=B taxName=\"CITY TAX\" taxRate=10.00 compoundCodes=A\n";
  // Adjacent literals are joined before + applies, so every + here has a std::string on one side
  // through kNo16.
  f["BILLCAT"] =
      "categoryCode=010 description=RETAINER\n"
      "categoryCode=110 description=COPYWRITING taxFlags=YY" +
      kNo16 + "\n" + "categoryCode=260 description=\"FINISHED ART\" taxFlags=YY" + kNo16 + "\n" +
      "categoryCode=310 description=TRAVEL taxFlags=YN" + kNo16 + "\n" +
      "categoryCode=510 description=PRINTING taxFlags=YY" + kNo16 + " markupTaxFlags=YN" + kNo16 +
      "\n" + "categoryCode=900 description=ADVANCE\n";
  f["CLIENT"] = "clientCode=ACME name=\"Acme Widgets\" attention=\"J. Smith\" taxFlags=YY" + kNo16 +
                "\n" + "clientCode=BETA name=\"Beta Foods\" taxExempt=Y taxFlags=YY" + kNo16 + "\n";
  f["JOB"] =
      "clientCode=ACME jobNumber=0001 accountExecutiveCode=101 "
      "statementDescription=\"PROFESSIONAL SERVICES\" title=\"SPRING CAMPAIGN\" jobStatus=B "
      "taxFlags=YY" +
      kNo16 + "\n" +
      "clientCode=ACME jobNumber=0002 accountExecutiveCode=102 title=\"CLOSED JOB\" jobStatus=C\n"
      "clientCode=BETA jobNumber=0001 accountExecutiveCode=101 title=\"NEW LABELS\" "
      "secondTitle=\"FOR THE SUMMER LINE\" orderNumber=PO-77 billToClientCode=ACME "
      "attention=\"Mr. Brown\" invoiceStatus=I jobStatus=B taxFlags=YY" +
      kNo16 + "\n";
  f["PBMASTER"] =
      // ACME 0001: time billed, held, after the thru date; history; an
      // expense and a purchase billed; a charge-master estimate.
      "clientCode=ACME jobNumber=0001 billingCategory=110 recordType=1 serialNumber=00001 "
      "billingStatus=B workYear=90 workMonth=03 workDay=01 hours=10.00 billingAmount=1000.00 "
      "costAmount=400.00\n"
      "clientCode=ACME jobNumber=0001 billingCategory=110 recordType=1 serialNumber=00002 "
      "billingStatus=H workYear=90 workMonth=03 workDay=05 hours=2.00 billingAmount=200.00 "
      "costAmount=80.00\n"
      "clientCode=ACME jobNumber=0001 billingCategory=110 recordType=1 serialNumber=00003 "
      "billingStatus=B workYear=90 workMonth=04 workDay=15 hours=1.00 billingAmount=100.00 "
      "costAmount=40.00\n"
      "clientCode=ACME jobNumber=0001 billingCategory=110 recordType=6 serialNumber=00004 "
      "historyAmount=500.00 historyHours=5.00 historyCost=200.00\n"
      "clientCode=ACME jobNumber=0001 billingCategory=310 recordType=2 serialNumber=00005 "
      "billingStatus=B expenseYear=90 expenseMonth=03 expenseDay=10 amount=100.00\n"
      "clientCode=ACME jobNumber=0001 billingCategory=510 recordType=3 serialNumber=00006 "
      "billingStatus=B purchaseYear=90 purchaseMonth=03 purchaseDay=12 amount=100.00 "
      "markupAmount=20.00\n"
      "clientCode=ACME jobNumber=0001 billingCategory=510 recordType=7 serialNumber=00007 "
      "estimateAmount=300.00\n"
      // ACME 0002 is closed: never reported.
      "clientCode=ACME jobNumber=0002 billingCategory=110 recordType=1 serialNumber=00001 "
      "billingStatus=B workYear=90 workMonth=03 workDay=01 hours=1.00 billingAmount=100.00\n"
      // BETA 0001 (tax exempt): a retainer in its period, tax history, an advance.
      "clientCode=BETA jobNumber=0001 billingCategory=010 recordType=4 serialNumber=00001 "
      "amount=250.00 startYear=1990 startMonth=01 endYear=1990 endMonth=12 "
      "retainerBilledFlag=N\n"
      "clientCode=BETA jobNumber=0001 billingCategory=900 recordType=5 serialNumber=00002 "
      "billedYear=90 billedMonth=03 billedDay=02 amount=75.00 advanceBilledFlag=N\n"
      "clientCode=BETA jobNumber=0001 billingCategory=997 recordType=6 serialNumber=00003 "
      "historyAmount=12.50\n";
  f["JEBILEST"] =
      "clientCode=ACME jobNumber=0001 billingCategory=110 estimateQuantity=12.00 "
      "estimateAmount=1200.00\n"
      "clientCode=ACME jobNumber=0001 billingCategory=510 estimateAmount=400.00\n";
  // The file is listed without rows, so no job starts out approved; a test that needs approved
  // jobs fills in this text.
  f["PBOKJOBS"] = "";
  return f;
}

// The fields are joined by position, without separators or padding, so a test must keep each value
// at its full width. With the default widths the flags take 0-2, the two AE codes 3-8, and
// clientFrom with jobFrom 9-16, which is where a restarted run carries "BETA0001".
std::string RecapOptions::Text() const {
  return flags + aeFrom + aeTo + clientFrom + jobFrom + clientTo + jobTo + thruDate + output;
}

RecapFixture::RecapFixture(const std::string& dictionaryPath)
    : dataDir(MakeDataDirectory()), dictionaryPath_(dictionaryPath) {}

void RecapFixture::Build() {
  // Only the first run builds the data, so changes to `files` after it have no effect. Later runs
  // of the same fixture work in the same directory.
  if (built_) return;
  std::vector<DataFileText> texts;
  for (const auto& [name, text] : files) texts.push_back({name, text});
  std::string why;
  // ASSERT_TRUE returns from this function alone, which is why Build is void. After a failure
  // built_ stays false and the next call tries again.
  ASSERT_TRUE(BuildDataDirectory(dataDir, ReadAll(dictionaryPath_), texts, why)) << why;
  built_ = true;
}

HandoverBlock RecapFixture::StartBlock(const std::string& options) const {
  HandoverBlock b;
  b.runMode = "M";
  b.callerProgram = "CRVMENU";
  b.nextProgram = programName;
  b.profile = TestProfile("ABC");
  // The name is padded to the 30 characters it replaces; another length would shift the profile
  // positions set below.
  b.profile.replace(129, 30, "Test Agency Ltd.              ");
  b.profile[164] = '1';  // estimating installed
  b.profile.replace(297, 2, "PB");
  b.dataPath = dataDir;
  b.billingFilesInstalled = -1;
  b.printerErrorText = "Printer not ready";
  // Pages splits the output at this form feed, and the tests look for the \x12 code as a page's
  // first line.
  b.formFeedCode = "\f";
  b.normalPrintCode = "\x12";
  b.menuChoice = menuChoice;
  b.batchMode = batchMode;
  b.reportOptions = options;
  b.suite[kSlotPrinterTarget] = printerTarget;
  return b;
}

RecapRun RecapFixture::Run(const RecapOptions& options) {
  return RunWithBlock(StartBlock(options.Text()), options.output == "S");
}

// Devices and context are new for each run, but dataDir stays. Printer output therefore adds up in
// LPT1.PRN: after a restart the report holds the interrupted run's text followed by the restarted
// one's.
RecapRun RecapFixture::RunWithBlock(const HandoverBlock& block, bool toScreen) {
  Build();
  TestEnvironment te;
  te.block() = block;
  te.keyboard->Type(keys);
  te.keyboard->TypeAhead(typeAhead);
  ProgramContext ctx(*te.env);
  // An empty makeProgram selects Ktrecap. programName only goes into the start block, so a test
  // for another program has to set both.
  std::unique_ptr<Program> program = makeProgram ? makeProgram() : std::make_unique<Ktrecap>();
  const FrameResult result = RunFrame(*program, ctx);
  RecapRun r;
  // toScreen must agree with the output option in the block, as nothing here checks it; otherwise
  // the other output's file is read.
  r.report = ReadAll(dataDir + (toScreen ? "REPORT.ABC" : "LPT1.PRN"));
  r.handedOver = result.handedOver;
  r.nextProgram = result.nextProgram;
  // The block's own nextProgram can differ from the program started: a screen run starts KVODISPL
  // with a block that names KVOROPTS.
  r.block = te.starter->lastBlock;
  return r;
}

std::string Readable(const std::string& output) {
  std::string s;
  for (size_t i = 0; i < output.size(); ++i) {
    // As a signed char, byte FF would widen to a negative int and print as FFFFFFFF instead of FF.
    const unsigned char c = static_cast<unsigned char>(output[i]);
    // Only a CR LF pair becomes a line end; a lone CR shows as \x0D and a lone LF as \x0A.
    if (c == '\r' && i + 1 < output.size() && output[i + 1] == '\n') {
      s += "\n";
      ++i;
    } else if (c < 32 || c >= 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      s += hex;
    } else {
      s += static_cast<char>(c);
    }
  }
  return s;
}

std::vector<std::vector<std::string>> Pages(const std::string& output) {
  // Starting with one page means n form feeds give n + 1 pages. Output that ends in a form feed
  // has an empty last page, which the tests count.
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  for (size_t i = 0; i < output.size(); ++i) {
    const char c = output[i];
    if (c == '\f') {
      // Text straight before a form feed still counts as a line: "\x12\f" leaves a last line
      // holding just \x12.
      if (!line.empty()) pages.back().push_back(line);
      line.clear();
      pages.emplace_back();
    } else if (c == '\r' && i + 1 < output.size() && output[i + 1] == '\n') {
      // Empty lines are kept, so a page's size is its true line count.
      pages.back().push_back(line);
      line.clear();
      ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) pages.back().push_back(line);
  return pages;
}

// Both comparisons take in the whole output file, so the fixture must not have printed anything
// before this call.
void ExpectNoRecordsReport(RecapFixture& f, const RecapOptions& screen) {
  EXPECT_EQ(f.Run(screen).report,
            "***** THERE ARE NO RECORDS TO PRINT *****\r\nThis is the last page for all jobs.\r\n"
            "\x12\f");
  RecapOptions printer = screen;
  printer.output = "P";
  EXPECT_EQ(f.Run(printer).report, "***** THERE ARE NO RECORDS TO PRINT *****\r\n\x12\f");
}

}  // namespace pb::test
