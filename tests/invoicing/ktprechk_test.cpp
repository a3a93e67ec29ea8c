// The billing pre-check run in-process on a small data directory: which
// program it hands over to, with which options, what it stores in CVPARM and
// whether it writes the copy list, for each of its checks and warnings.
#include "invoicing/ktprechk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/copy_list.h"
#include "data/data_file_text.h"
#include "frame/fake_devices.h"
#include "frame/frame_runner.h"
#include "platform/process/block_file.h"
#include "support/scratch_dir.h"

namespace pb {
namespace {

using Keys = std::vector<std::string>;

// Every character of text as one key.
Keys Typed(const std::string& text) {
  // The string constructor with a count of 1 makes a one-character key from c, so "77\r" becomes
  // the three keys 7, 7 and Enter.
  Keys keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}
// Joins two key scripts in typing order. The left one is taken by value, so a named constant used
// in a sum keeps its own keys.
Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Reads the demo dictionary from the source tree, so PB_SOURCE_DIR has to be defined by the build
// as a string literal. A file that cannot be opened gives an empty text here and shows up when the
// directory is built.
std::string DictionaryText() {
  std::ifstream in(std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The data of one case; empty texts leave a file empty, `noControlFile`
// leaves PBCONTRL out altogether.
struct Data {
  // One record with a job number and one with a client code alone. The default options bill
  // approved jobs, and with no record at all such a run ends at the menu.
  std::string approvedJobs = "clientCode=ALPN jobNumber=2601\nclientCode=DLTA\n";
  // A usable number other than the fresh default 1000, so cases about other checks are not asked
  // for one.
  std::string parameter = "reserved1=PB startingInvoiceNumber=10427";
  std::string pending;
  // December 1990 is also the month of the default bill thru date, which keeps the date check
  // quiet.
  std::string currentMonth = "12";
  std::string currentYear = "1990";
  bool noControlFile = false;
};

// The order is Make, then changes to the handover block, then Run, then the checks. Make sets the
// run mode, the report options and the data path, so a value put there earlier would be lost.
class KtprechkTest : public ::testing::Test {
 protected:
  // Has to return void, because ASSERT_TRUE leaves the function with a plain return.
  void Make(const Data& d) {
    dir = test::MakeDataDirectory();
    std::vector<DataFileText> files = {{"PBOKJOBS", d.approvedJobs}, {"CVPARM", d.parameter}};
    if (!d.noControlFile) {
      std::string control = "currentMonth=" + d.currentMonth + " currentYear=" + d.currentYear;
      // The quotes hold a text with blanks, such as 10421 TO 10426 OF 12/24/90, together as one
      // field. An empty text leaves the field out.
      if (!d.pending.empty()) control += " pendingInvoiceRun=\"" + d.pending + "\"";
      files.push_back({"PBCONTRL", control});
    }
    std::string why;
    ASSERT_TRUE(BuildDataDirectory(dir, DictionaryText(), files, why)) << why;
    HandoverBlock& b = t.block();
    b.dataPath = dir;
    // Installed flags are -1 for yes and 0 for no.
    b.billingFilesInstalled = -1;
    b.runMode = "1";
    // Position 0 is the job option. Six-character dates, month first, follow: the billing date at
    // 1, the thru date at 7 and, where given, the profit reporting date at 13.
    b.reportOptions = "2122090122690";  // approved jobs, billed 12/20/90 thru 12/26/90
    // Starts as the program's own name, so a later KTPULL2 or CRVMENU in this field shows that the
    // run replaced it.
    b.nextProgram = "KTPRECHK";
  }
  // The keys are queued before the program starts. The check for leftovers then fails a case whose
  // expected prompt or warning did not come up.
  FrameResult Run(const Keys& keys = {}) {
    t.keyboard->Type(keys);
    Ktprechk program;
    ProgramContext ctx(*t.env);
    FrameResult r = RunFrame(program, ctx);
    EXPECT_EQ(t.keyboard->left(), 0u) << "keys left over";
    return r;
  }
  std::string Started() const {
    return t.starter->started.empty() ? "" : t.starter->started.back();
  }
  const HandoverBlock& Handed() const { return t.starter->lastBlock; }
  // The name is appended straight to dir, which therefore has to end in a separator. A directory
  // of that name would count as well, so the test that blocks the list with one does not ask here.
  bool CopyListWritten() const { return std::filesystem::exists(dir + "KVOCOPY.ABC"); }
  // Returns the whole CVPARM dump, not the bare number; the caller searches it for the field.
  std::string StoredNumber() {
    std::ostringstream out;
    std::string why;
    EXPECT_TRUE(DumpDataFile(dir, "CVPARM", -1, RecordTextForm::kNamed, out, why)) << why;
    return out.str();
  }
  // Looks through the screens recorded during the run, so a window that has since been closed or
  // overwritten still counts.
  bool Shown(const std::string& text) const { return t.renderer->CountShowing(text) > 0; }

  test::TestEnvironment t;
  std::string dir;
};

TEST_F(KtprechkTest, ARunThatPassesEveryCheckWritesTheCopyListAndGoesOnToTheCopyProgram) {
  Make({});
  t.block().profitReportingInstalled = -1;
  t.block().receivablesInstalled = -1;
  t.block().ledgerInterfaceInstalled = -1;
  // The third date equals the thru date 12/26/90, so the profit reporting check is active here and
  // has nothing to warn of.
  t.block().reportOptions = "2122090122690122690";
  ASSERT_TRUE(Run().handedOver);
  EXPECT_EQ(Started(), "KVOCOPY2");
  // KVOCOPY2 is started now, and the block it receives names KTPULL2 as the next program.
  EXPECT_EQ(Handed().nextProgram, "KTPULL2");
  EXPECT_EQ(Handed().programName, "KTPRECHK");
  EXPECT_EQ(Handed().programTitle, "Bill Clients and Print Invoices");
  EXPECT_EQ(Handed().reportOptions, "2122090122690122690");
  EXPECT_EQ(Handed().runMode, "1");
  EXPECT_EQ(t.keyboard->reads, 0);
  // The expected text comes from the list functions with the three module flags set. The next test
  // compares with literal bytes instead.
  EXPECT_EQ(ReadWholeFile(dir + "KVOCOPY.ABC"),
            FormatCopyList(CopyListLines(CopyListWriter::kBillingPreCheck, {true, true, true})));
  EXPECT_EQ(Handed().fileNumberInUse[1], 0) << "the list's file number is given back";
}

TEST_F(KtprechkTest, WithoutModulesTheCopyListHoldsTheJournalAndTheMasterOnly) {
  Make({});
  ASSERT_TRUE(Run().handedOver);
  // Compared byte for byte, so the quotes, the CR LF after the last line too and the order of the
  // files are fixed.
  EXPECT_EQ(ReadWholeFile(dir + "KVOCOPY.ABC"),
            "\"PBGLJRL.DAT\",\"PBGLJRLN.DAT\",96\r\n\"PBGLJRL.IDX\",\"PBGLJRLN.IDX\",256\r\n"
            "\"PBMASTER.DAT\",\"PBMASTN.DAT\",160\r\n\"PBMASTER.IDX\",\"PBMASTN.IDX\",256\r\n");
}

// The starting invoice number: asked when CVPARM holds the fresh default,
// none, or no usable number; the answer must be one to five digits above 0.
struct NumberCase {
  // Becomes part of the test's name, so it must be unique in the list and made of letters and
  // digits.
  const char* name;
  std::string parameter;  // the CVPARM record
  Keys keys;
  std::string stored;  // the number field afterwards
  // Zero demands that the prompt was not shown; a value above zero demands the prompt and its help
  // text.
  int prompts;         // how often the prompt was read
};

// WithParamInterface adds GetParam without a second Test base, which KtprechkTest already brings.
class StartingNumberTest : public KtprechkTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(StartingNumberTest, IsAskedAndStoredAsTheRulesSay) {
  const NumberCase& c = GetParam();
  Data d;
  d.parameter = c.parameter;
  Make(d);
  ASSERT_TRUE(Run(c.keys).handedOver);
  EXPECT_EQ(Started(), "KVOCOPY2");
  // The line end after the number makes the match exact: a stored 1000 does not pass for 100.
  EXPECT_NE(StoredNumber().find("startingInvoiceNumber=" + c.stored + "\n"), std::string::npos)
      << StoredNumber();
  if (c.prompts > 0) {
    EXPECT_TRUE(Shown("Starting invoice number? "));
    EXPECT_TRUE(Shown("Enter your Starting Invoice number and press return or"));
  } else {
    EXPECT_FALSE(Shown("Starting invoice number? "));
  }
}

const Keys kEnter = {"\r"};

// ZeroRefusesBadAnswers types 123456 (six digits), 12A (a letter) and 0 (not above 0), each
// refused, then 77, which makes four prompts. The default 1000 is asked about although it is a
// valid number, and a bare Enter keeps it. The empty parameter text leaves CVPARM without a
// record, so 42 gets there by adding one.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartingNumberTest,
    ::testing::Values(
        NumberCase{"StoredNumber", "startingInvoiceNumber=10427", {}, "10427", 0},
        NumberCase{"FreshDefaultEnterKeepsIt", "startingInvoiceNumber=1000", kEnter, "1000", 1},
        NumberCase{"BlankTakesTyped", "reserved1=PB", Typed("12345\r"), "12345", 1},
        NumberCase{"ZeroRefusesBadAnswers", "startingInvoiceNumber=00000",
                   Typed("123456\r") + Typed("12A\r") + Typed("0\r") + Typed("77\r"), "77", 4},
        NumberCase{"LettersAskAgain", "startingInvoiceNumber=12A", Typed("500\r"), "500", 1},
        NumberCase{"NoRecordIsAdded", "", Typed("42\r"), "42", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The earlier run not confirmed as printed.
struct PendingCase {
  const char* name;
  bool preview;
  Keys keys;
  // True when the keys carry the run through to KVOCOPY2, false when it ends at the menu.
  bool goesOn;
};

class PendingRunTest : public KtprechkTest, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PendingRunTest, WarnsThreeTimesAndStopsAtEsc) {
  const PendingCase& c = GetParam();
  Data d;
  d.pending = "10421 TO 10426 OF 12/24/90";
  Make(d);
  // Menu choice 5 makes the run a print preview. Its warning offers just the way back, so even
  // Enter returns to the menu.
  if (c.preview) t.block().menuChoice = "5";
  ASSERT_TRUE(Run(c.keys).handedOver);
  EXPECT_TRUE(Shown("Invoice selected 10421 TO 10426 OF 12/24/90  has not"));
  EXPECT_TRUE(Shown("successfully printed. Select the option to Reprint Invoices from the menu."));
  if (c.goesOn) {
    EXPECT_EQ(Started(), "KVOCOPY2");
    EXPECT_TRUE(Shown("* * * D A N G E R * * *"));
    EXPECT_TRUE(Shown("Press ESC unless advised otherwised.!!!"));
  } else {
    EXPECT_EQ(Started(), "CRVMENU");
    // A refusal over the pending run or the bill thru date blanks the options, unlike one from the
    // later checks, which keeps them.
    EXPECT_EQ(Handed().reportOptions, " ");
    EXPECT_EQ(Handed().nextProgram, "CRVMENU");
    EXPECT_FALSE(CopyListWritten());
  }
  if (c.preview) {
    EXPECT_TRUE(Shown("Press Esc for the menu."));
    EXPECT_EQ(Handed().programTitle, "Print Preview Invoices");
  }
}

// Each Enter passes one warning, so the number of Enters before Esc tells which of the three stops
// the run. In OtherKeysBeepUntilEnter the x is read but passes nothing, and three Enters are still
// needed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PendingRunTest,
    ::testing::Values(PendingCase{"EscAtFirst", false, {test::kEsc}, false},
                      PendingCase{"EscAtSecond", false, {"\r", test::kEsc}, false},
                      PendingCase{"EscAtDanger", false, {"\r", "\r", test::kEsc}, false},
                      PendingCase{"OtherKeysBeepUntilEnter", false, {"x", "\r", "\r", "\r"}, true},
                      PendingCase{"PreviewEnterStops", true, {"\r"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KtprechkTest, ABillThruDateTwoMonthsAheadIsRefusedEvenAfterAnEscapedWarning) {
  Data d;
  d.currentMonth = "11";
  d.pending = "10421 TO 10426 OF 12/24/90";
  Make(d);
  t.block().reportOptions = "2122090010591";  // thru January 91, current November 90
  // Esc answers the warning about the pending run, yet the date check still follows, and its
  // message takes the second key.
  ASSERT_TRUE(Run({test::kEsc, "\r"}).handedOver);
  EXPECT_TRUE(Shown("The bill thru date is greater than the current period plus one month."));
  EXPECT_EQ(Started(), "CRVMENU");
  EXPECT_EQ(Handed().reportOptions, " ");
}

TEST_F(KtprechkTest, BillThruMonthsAheadOfTheCurrentPeriod) {
  // The distance is counted in calendar months across the year's end. With year times 12 plus
  // month, January 91 is 1093 and November 90 is 1091, so the distance is 2 and the run is
  // refused; December 90 is 1092 and leaves 1, which is allowed. The year 2090 counts as 90.
  struct {
    const char* options;
    const char* month;
    const char* year;
    bool refused;
  } cases[] = {
      {"2122090122690", "11", "1990", false},  // December 90 against November 90: 1
      {"2122090010591", "11", "1990", true},   // January 91: 2
      {"2010591      ", "11", "1990", true},   // blank thru date: the billing date
      {"2122090010591", "12", "1990", false},  // January 91 against December 90: 1
      {"2122090010591", "12", "2090", false},  // the current year's last two digits count
  };
  for (const auto& c : cases) {
    // A fresh environment drops the screens, keys and started programs of the case before, which
    // the checks would otherwise find.
    t = test::TestEnvironment();
    Data d;
    d.currentMonth = c.month;
    d.currentYear = c.year;
    Make(d);
    t.block().reportOptions = c.options;
    // A refused date waits for a key to close its message. An accepted one asks nothing, so a key
    // typed there would be left over.
    ASSERT_TRUE(Run(c.refused ? Keys{test::kEsc} : Keys{}).handedOver) << c.options;
    EXPECT_EQ(Started(), c.refused ? "CRVMENU" : "KVOCOPY2") << c.options << " " << c.month;
  }
}

TEST_F(KtprechkTest, ApprovedJobWarnings) {
  struct {
    const char* name;
    std::string approved;
    // Option 2 bills approved jobs, 1 bills all jobs. Enter has two meanings here: it returns to
    // the menu when an approved run finds no jobs, but goes on when an all-jobs run passes over
    // approved ones.
    char jobOption;
    Keys keys;
    const char* started;
    const char* warning;
  } cases[] = {
      {"no approved jobs, approved run",
       "",
       '2',
       {"\r"},
       "CRVMENU",
       " Warning: You just selected the option to bill 'APPROVED' jobs but no jobs"},
      {"approved jobs, all-jobs run, Enter",
       "clientCode=ALPN jobNumber=2601",
       '1',
       {"\r"},
       "KVOCOPY2",
       " Warning: Specific jobs have been approved for billing and you have   "},
      {"approved jobs, all-jobs run, Esc",
       "clientCode=ALPN jobNumber=2601",
       '1',
       {test::kEsc},
       "CRVMENU",
       "          selected the option to bill 'ALL' jobs .  Press <Enter> to  "},
      {"no approved jobs, all-jobs run", "", '1', {}, "KVOCOPY2", nullptr},
  };
  for (const auto& c : cases) {
    t = test::TestEnvironment();
    Data d;
    d.approvedJobs = c.approved;
    Make(d);
    t.block().reportOptions[0] = c.jobOption;
    // Taken after the job option is changed, so the later comparison covers the options the
    // program really received.
    const std::string options = t.block().reportOptions;
    ASSERT_TRUE(Run(c.keys).handedOver) << c.name;
    EXPECT_EQ(Started(), c.started) << c.name;
    if (c.warning) {
      EXPECT_TRUE(Shown(c.warning)) << c.name;
    }
    // A refusal after the billing state was checked keeps the options.
    EXPECT_EQ(Handed().reportOptions, options) << c.name;
    EXPECT_EQ(CopyListWritten(), std::string(c.started) == "KVOCOPY2") << c.name;
  }
}

TEST_F(KtprechkTest, ProfitReportingDateBeforeTheCutoff) {
  // Months are compared, not days: 11/25/90 lies in a month before the cutoff 12/26/90 and warns,
  // while 12/01/90 is earlier too but in the same month and passes.
  struct {
    const char* name;
    int16_t installed;
    const char* options;
    Keys keys;
    const char* started;
  } cases[] = {
      {"earlier month, Esc", -1, "2122090122690112590", {test::kEsc}, "CRVMENU"},
      {"earlier month, Enter", -1, "2122090122690112590", {"\r"}, "KVOCOPY2"},
      {"same month", -1, "2122090122690120190", {}, "KVOCOPY2"},
      {"blank: the thru date", -1, "2122090122690      ", {}, "KVOCOPY2"},
      {"not installed", 0, "2122090122690112590", {}, "KVOCOPY2"},
  };
  for (const auto& c : cases) {
    t = test::TestEnvironment();
    Make({});
    t.block().profitReportingInstalled = c.installed;
    t.block().reportOptions = c.options;
    ASSERT_TRUE(Run(c.keys).handedOver) << c.name;
    EXPECT_EQ(Started(), c.started) << c.name;
    // The cases with a key to press are the ones that must warn, so an empty key list also means
    // no warning.
    EXPECT_EQ(Shown("Warning: Profit Reporting date is prior to the cutoff date 12-26-90"),
              !c.keys.empty())
        << c.name;
  }
}

TEST_F(KtprechkTest, TheProfitWarningShowsTheCutoffDayFirstInDayMonthOrder) {
  Make({});
  t.block().profile = test::TestProfile("ABC", 0);
  t.block().profitReportingInstalled = -1;
  // The options stay month first, 122690 for the cutoff; the profile changes just the text shown,
  // to 26-12-90.
  t.block().reportOptions = "2122090122690112590";
  ASSERT_TRUE(Run({"\r"}).handedOver);
  EXPECT_TRUE(Shown("Warning: Profit Reporting date is prior to the cutoff date 26-12-90"));
}

TEST_F(KtprechkTest, ATrappedErrorShowsTheWindowAndRefusesTheRun) {
  Data d;
  // The current period and the pending run are stored in PBCONTRL, so without it the billing state
  // cannot be checked and the options come back blank.
  d.noControlFile = true;
  Make(d);
  // One key closes the error window; nothing else is asked.
  ASSERT_TRUE(Run({"\r"}).handedOver);
  EXPECT_EQ(Started(), "CRVMENU");
  EXPECT_EQ(Handed().reportOptions, " ");
  EXPECT_EQ(Handed().nextProgram, "CRVMENU");
  EXPECT_FALSE(CopyListWritten());
}

TEST_F(KtprechkTest, ACopyListThatCannotBeWrittenRefusesTheRunWithTheOptionsKept) {
  Make({});
  // A directory under the list's name makes opening the file for writing fail, whatever rights the
  // test's user has.
  std::filesystem::create_directory(dir + "KVOCOPY.ABC");
  const std::string options = t.block().reportOptions;
  ASSERT_TRUE(Run({"\r"}).handedOver);
  EXPECT_EQ(Started(), "CRVMENU");
  EXPECT_EQ(Handed().nextProgram, "CRVMENU");
  // The billing checks have passed by the time the list is written, so the options survive this
  // refusal.
  EXPECT_EQ(Handed().reportOptions, options);
}

TEST_F(KtprechkTest, ACopyProgramThatCannotBeStartedSendsTheOperatorBack) {
  Make({});
  t.starter->missing.insert("KVOCOPY2");
  ASSERT_TRUE(Run({"\r"}).handedOver);
  // The attempts include the start that failed, which shows that KVOCOPY2 was tried before the
  // menu. The one key answers the message about the failure.
  EXPECT_EQ(t.starter->attempts, (std::vector<std::string>{"KVOCOPY2", "CRVMENU"}));
  EXPECT_EQ(Handed().nextProgram, "CRVMENU");
}

}  // namespace
}  // namespace pb
