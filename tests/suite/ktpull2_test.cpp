// The billing-extract stand-in on a small company: which jobs and charges
// become which detail lines under which invoice numbers, what it stores for
// the run, that it changes nothing else, and the hand-over to KVOROPTS.
#include "suite/ktpull2.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/data_file_text.h"
#include "frame/fake_devices.h"
#include "frame/frame_runner.h"
#include "platform/process/block_file.h"
#include "support/scratch_dir.h"

namespace pb {
namespace {

// Opens the demo dictionary afresh at each call and pulls the whole stream through rdbuf(), so
// line ends and spacing reach BuildDataDirectory as they stand in the file. A file that cannot be
// opened gives an empty string here and no error of its own.
std::string DictionaryText() {
  std::ifstream in(std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Two clients. ACME approves job 0001 by itself; BETA approves every job
// through a blank job: 0001 (billed), 0002 (held, left out) and 0003 (no
// charge to bill, no invoice). ACME bills markup on a separate line, BETA
// within the purchase. Job 0002 of ACME is not approved.
const char kJobs[] =
    "clientCode=ACME jobNumber=0001 title=\"SPRING CAMPAIGN\" jobStatus=B\n"
    "clientCode=ACME jobNumber=0002 title=\"NOT APPROVED\" jobStatus=B\n"
    "clientCode=BETA jobNumber=0001 title=\"BROCHURE\" jobStatus=B\n"
    "clientCode=BETA jobNumber=0002 title=\"HELD JOB\" jobStatus=H\n"
    "clientCode=BETA jobNumber=0003 title=\"NOTHING TO BILL\" jobStatus=B\n";
// The billing method decides where markup lands. ACME's purchase of 1000.00 with 150.00 markup
// becomes an H line of 1000.00 and a U line of 150.00. BETA's 200.00 with 30.00 becomes a single H
// line of 230.00.
const char kClients[] =
    "clientCode=ACME name=\"Acme Ltd\" billingMethod=S\n"
    "clientCode=BETA name=\"Beta Inc\" billingMethod=C\n";
const char kApproved[] = "clientCode=ACME jobNumber=0001\nclientCode=BETA\n";
const char kCharges[] =
    // ACME 0001: a retainer of the current period and one of an earlier one.
    "clientCode=ACME jobNumber=0001 billingCategory=010 recordType=4 serialNumber=00001 "
    "description=\"MONTHLY RETAINER\" amount=2500.00 startYear=1990 startMonth=01 endYear=1990 "
    "endMonth=12 retainerBilledFlag=N\n"
    "clientCode=ACME jobNumber=0001 billingCategory=010 recordType=4 serialNumber=00002 "
    "description=\"OLD RETAINER\" amount=900.00 startYear=1989 startMonth=01 endYear=1989 "
    "endMonth=12 retainerBilledFlag=N\n"
    // Time: two billable charges, one held, one after the cutoff.
    "clientCode=ACME jobNumber=0001 billingCategory=140 recordType=1 serialNumber=00003 "
    "billingStatus=B workYear=90 workMonth=12 workDay=03 description=\"LAYOUT\" hours=2.50 "
    "billingAmount=250.00\n"
    "clientCode=ACME jobNumber=0001 billingCategory=140 recordType=1 serialNumber=00004 "
    "billingStatus=B workYear=90 workMonth=12 workDay=26 hours=1.25 billingAmount=125.00\n"
    "clientCode=ACME jobNumber=0001 billingCategory=140 recordType=1 serialNumber=00005 "
    "billingStatus=H workYear=90 workMonth=12 workDay=04 hours=9.00 billingAmount=900.00\n"
    "clientCode=ACME jobNumber=0001 billingCategory=140 recordType=1 serialNumber=00006 "
    "billingStatus=B workYear=90 workMonth=12 workDay=27 hours=7.00 billingAmount=700.00\n"
    "clientCode=ACME jobNumber=0001 billingCategory=140 recordType=6 serialNumber=00007 "
    "chargeOrigin=5 historyAmount=1000.00\n"
    // A quote is never billed.
    "clientCode=ACME jobNumber=0001 billingCategory=140 recordType=1 serialNumber=00008 "
    "quoteFlag=Q billingStatus=B chargeOrigin=2 hours=40.00 billingAmount=4000.00\n"
    "clientCode=ACME jobNumber=0001 billingCategory=300 recordType=2 serialNumber=00009 "
    "billingStatus=B expenseYear=90 expenseMonth=11 expenseDay=20 description=\"TAXI\" "
    "amount=40.50\n"
    // A purchase with markup and a discount still open on the billing date.
    "clientCode=ACME jobNumber=0001 billingCategory=500 recordType=3 serialNumber=00010 "
    "billingStatus=B purchaseYear=90 purchaseMonth=12 purchaseDay=01 description=\"PRINTING\" "
    "amount=1000.00 markupAmount=150.00 discountPercent=2.00 discountYear=90 discountMonth=12 "
    "discountDay=30\n"
    "clientCode=ACME jobNumber=0001 billingCategory=900 recordType=5 serialNumber=00011 "
    "billedYear=90 billedMonth=12 billedDay=01 description=\"ADVANCE ON ESTIMATE\" "
    "amount=500.00 advanceBilledFlag=N\n"
    "clientCode=ACME jobNumber=0001 billingCategory=900 recordType=5 serialNumber=00012 "
    "billedYear=90 billedMonth=10 billedDay=01 description=\"EARLIER ADVANCE\" amount=800.00 "
    "advanceBilledFlag=Y\n"
    "clientCode=ACME jobNumber=0002 billingCategory=140 recordType=1 serialNumber=00001 "
    "billingStatus=B workYear=90 workMonth=12 workDay=03 hours=1.00 billingAmount=100.00\n"
    "clientCode=BETA jobNumber=0001 billingCategory=500 recordType=3 serialNumber=00001 "
    "billingStatus=B purchaseYear=90 purchaseMonth=12 purchaseDay=05 amount=200.00 "
    "markupAmount=30.00 discountPercent=2.00 discountYear=90 discountMonth=12 discountDay=10\n"
    "clientCode=BETA jobNumber=0002 billingCategory=140 recordType=1 serialNumber=00001 "
    "billingStatus=B workYear=90 workMonth=12 workDay=03 hours=1.00 billingAmount=100.00\n"
    "clientCode=BETA jobNumber=0003 billingCategory=140 recordType=1 serialNumber=00001 "
    "billingStatus=N workYear=90 workMonth=12 workDay=03 hours=1.00 billingAmount=100.00\n";
// The current period, December 1990, lies inside the first retainer's span and after the second's.
// The earlier run date of 11/24/90 differs from the date the tests bill on, so a run that fails to
// store its own date is noticed.
const char kControl[] =
    "currentMonth=12 currentYear=1990 invoiceRunYear=90 invoiceRunMonth=11 "
    "invoiceRunDay=24";
// An earlier run's line, kept as it is.
const char kEarlierDetail[] =
    "clientCode=ACME jobNumber=0001 billingCategory=140 recordKind=H invoiceNumber=00990\n";

// The lines written for the run, in PBINVDET's key order, in named form.
const char kExpectedDetails[] =
    R"(clientCode=ACME jobNumber=0001 lineAmount="    4065.50" recordKind=J invoiceNumber=01000
clientCode=ACME jobNumber=0001 billingCategory=010 description="MONTHLY RETAINER" lineAmount="    2500.00" secondAmount="    2500.00" priorAmount="       0.00" lineGroup=R recordKind=N invoiceNumber=01000
clientCode=ACME jobNumber=0001 billingCategory=140 lineQuantity="   3.75" lineAmount="     375.00" secondAmount="    1375.00" lineClass=1 priorAmount="    1000.00" lineGroup=T recordKind=H invoiceNumber=01000
clientCode=ACME jobNumber=0001 billingCategory=140 description=LAYOUT lineClass=1 lineGroup=T recordKind=T invoiceNumber=01000
clientCode=ACME jobNumber=0001 billingCategory=300 lineAmount="      40.50" secondAmount="      40.50" lineClass=2 priorAmount="       0.00" lineGroup=M recordKind=H invoiceNumber=01000
clientCode=ACME jobNumber=0001 billingCategory=300 description=TAXI lineClass=2 lineGroup=M recordKind=T invoiceNumber=01000
clientCode=ACME jobNumber=0001 billingCategory=500 lineAmount="    1000.00" secondAmount="    1000.00" lineClass=3 priorAmount="       0.00" lineGroup=P recordKind=H invoiceNumber=01000
clientCode=ACME jobNumber=0001 billingCategory=500 description=PRINTING lineClass=3 lineGroup=P recordKind=T invoiceNumber=01000
clientCode=ACME jobNumber=0001 billingCategory=500 lineAmount="     150.00" secondAmount="     150.00" lineClass=3 priorAmount="       0.00" lineGroup=P recordKind=U invoiceNumber=01000
clientCode=ACME jobNumber=0001 billingCategory=000 description="TOTAL HOURS" lineQuantity="   3.75" lineGroup=T recordKind=H invoiceNumber=01000
clientCode=ACME jobNumber=0001 billingCategory=900 description="ADVANCE ON ESTIMATE" lineAmount="     500.00" secondAmount="     500.00" advanceFlag=Y priorAmount="       0.00" lineGroup=A invoiceNumber=01000
clientCode=ACME jobNumber=0001 description="PURCHASE DISCOUNTS" lineAmount="      20.00" recordKind=D invoiceNumber=01000
clientCode=BETA jobNumber=0001 lineAmount="     230.00" recordKind=J invoiceNumber=01001
clientCode=BETA jobNumber=0001 billingCategory=500 lineAmount="     230.00" secondAmount="     230.00" lineClass=3 priorAmount="       0.00" lineGroup=P recordKind=H invoiceNumber=01001
)";

// Each test starts from real data files built from the texts above, runs the program on fake
// devices and reads the files back as text to compare whole dumps. The directory and the
// environment outlive a call of Run, so a later run in the same test sees what the earlier one
// stored.
class Ktpull2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::MakeDataDirectory();
    std::string why;
    // The starting number 1000 gives the run invoices 01000 and up, and the earlier detail line at
    // 00990 lies below that range, so it does not collide. A fatal failure in SetUp keeps the test
    // body from running on a half-built directory.
    ASSERT_TRUE(BuildDataDirectory(dir, DictionaryText(),
                                   {{"JOB", kJobs},
                                    {"CLIENT", kClients},
                                    {"PBOKJOBS", kApproved},
                                    {"PBMASTER", kCharges},
                                    {"CVPARM", "reserved1=PB startingInvoiceNumber=1000"},
                                    {"PBCONTRL", kControl},
                                    {"PBINVDET", kEarlierDetail}},
                                   why))
        << why;
    HandoverBlock& b = t.block();
    b.dataPath = dir;
    b.billingFilesInstalled = -1;
    b.runMode = "1";
    b.nextProgram = "KTPULL2";
    // One choice character is followed by two MMDDYY dates: 2, 122090, 122690. Tests depend on
    // these positions, since the all-jobs test overwrites character 0 alone. The second date is
    // inclusive: the charge of 12/26 is billed and the one of 12/27 is not.
    b.reportOptions = "2122090122690";  // approved jobs, billed 12/20/90 thru 12/26/90
  }
  // Keys are queued before the program starts, because RunFrame returns only when the run is over.
  // The default of no keys suits runs that ask nothing; a run that ends in a message needs one key
  // to answer it.
  FrameResult Run(std::vector<std::string> keys = {}) {
    t.keyboard->Type(std::move(keys));
    Ktpull2 program;
    ProgramContext ctx(*t.env);
    return RunFrame(program, ctx);
  }
  // Key 0 lists the records in key order. A key of -1 lists them in record order and shows each
  // removed record as a line "deleted", which is how the tests see where records physically stand.
  std::string Dump(const std::string& name, int key = 0) {
    std::ostringstream out;
    std::string why;
    EXPECT_TRUE(DumpDataFile(dir, name, key, RecordTextForm::kNamed, out, why)) << why;
    return out.str();
  }
  // The lines of the dump of PBINVDET after the earlier run's line.
  std::string NewDetails() {
    std::string all = Dump("PBINVDET");
    const std::string earlier = std::string(kEarlierDetail);
    // With position 0, rfind tests for a prefix: the earlier line must come first in key order and
    // be unchanged, field for field.
    EXPECT_EQ(all.rfind(earlier, 0), 0u) << all;
    // The start is capped at the dump's length because substr throws when it begins past the end.
    // A dump that is too short then gives an empty string after the failed check above, not an
    // exception.
    return all.substr(std::min(all.size(), earlier.size()));
  }
  // Takes the first match in the dump, so it suits files holding one record. The name is matched
  // as plain text, so pass it in full: "Month" would also match inside "currentMonth=". A field
  // that is absent gives an empty string, the same as an empty value.
  std::string Field(const std::string& dump, const std::string& name) {
    const size_t at = dump.find(name + "=");
    if (at == std::string::npos) return "";
    size_t from = at + name.size() + 1;
    // A quoted value may hold spaces, as in pendingInvoiceRun="01000 TO 01001 OF 12/20/90", so it
    // runs to the closing quote. An unquoted one ends at the next space or line end, or at the end
    // of the dump if neither follows.
    if (dump[from] == '"') return dump.substr(from + 1, dump.find('"', from + 1) - from - 1);
    return dump.substr(from, dump.find_first_of(" \n", from) - from);
  }

  test::TestEnvironment t;
  // File names are appended to this directly, as in dir + "PBMASTER.DAT", so it has to end with a
  // path separator.
  std::string dir;
};

TEST_F(Ktpull2Test, WritesOneInvoicePerBillableApprovedJobFromItsChargesToBill) {
  // The raw bytes are kept, so even a record rewritten in another form would show. The fallback is
  // "" here and "x" in the comparison after the run, so a file that is missing both times fails
  // instead of comparing equal.
  const std::string charges = ReadWholeFile(dir + "PBMASTER.DAT").value_or("");
  const std::string jobs = ReadWholeFile(dir + "JOB.DAT").value_or("");
  const std::string approved = ReadWholeFile(dir + "PBOKJOBS.DAT").value_or("");
  ASSERT_TRUE(Run().handedOver);
  EXPECT_EQ(NewDetails(), kExpectedDetails);

  // The run: the next number, the pending run and the invoice date.
  EXPECT_EQ(Field(Dump("CVPARM"), "startingInvoiceNumber"), "1002");
  const std::string control = Dump("PBCONTRL");
  EXPECT_EQ(Field(control, "pendingInvoiceRun"), "01000 TO 01001 OF 12/20/90");
  EXPECT_EQ(Field(control, "invoiceRunMonth") + Field(control, "invoiceRunDay") +
                Field(control, "invoiceRunYear"),
            "122090");
  // The run date is stored in the same record as the accounting period, so this checks that
  // writing the one leaves the other alone.
  EXPECT_EQ(Field(control, "currentYear"), "1990");
  // Nothing else changed: no charge, job or approval.
  EXPECT_EQ(ReadWholeFile(dir + "PBMASTER.DAT").value_or("x"), charges);
  EXPECT_EQ(ReadWholeFile(dir + "JOB.DAT").value_or("x"), jobs);
  EXPECT_EQ(ReadWholeFile(dir + "PBOKJOBS.DAT").value_or("x"), approved);

  // On to KVOROPTS for KTBILLS with the range filled in.
  EXPECT_EQ(t.starter->started, std::vector<std::string>{"KVOROPTS"});
  const HandoverBlock& b = t.starter->lastBlock;
  EXPECT_EQ(b.nextProgram, "KTBILLS");
  EXPECT_EQ(b.suite[kSlotOptionsProgram], "KTBILLS");
  // The literal is split because a hex escape takes every hex digit that follows it: written in
  // one piece, \xFF would swallow the zeros and ones. The eleven characters are that byte, then
  // 01000 and 01001 with nothing between them.
  EXPECT_EQ(b.reportOptions.substr(0, 11),
            "\xFF"
            "0100001001");
  EXPECT_EQ(b.runMode, "1");
  EXPECT_EQ(t.keyboard->reads, 0);
}

// Dropping the approval test does not drop the status test. ACME 0002 now bills its 100.00 as
// 01001, which moves BETA 0001 from 01001 to 01002 and the next free number to 1003, while the
// held job still gets nothing.
TEST_F(Ktpull2Test, AnAllJobsRunBillsEveryBillableJob) {
  t.block().reportOptions[0] = '1';
  ASSERT_TRUE(Run().handedOver);
  const std::string details = NewDetails();
  // ACME 0002 comes in between; BETA 0002 (held) and 0003 (nothing) do not.
  EXPECT_NE(details.find("clientCode=ACME jobNumber=0002 lineAmount=\"     100.00\" recordKind=J "
                         "invoiceNumber=01001"),
            std::string::npos)
      << details;
  EXPECT_NE(details.find("clientCode=BETA jobNumber=0001 lineAmount=\"     230.00\" recordKind=J "
                         "invoiceNumber=01002"),
            std::string::npos)
      << details;
  EXPECT_EQ(details.find("BETA jobNumber=0002"), std::string::npos);
  EXPECT_EQ(details.find("BETA jobNumber=0003"), std::string::npos);
  EXPECT_EQ(Field(Dump("CVPARM"), "startingInvoiceNumber"), "1003");
}

// A preview leaves the starting number and the control record untouched, so the billing run after
// it begins at 01000 again. That works only if the preview's own lines are cleared first, since
// other lines with those numbers would make the run refuse.
TEST_F(Ktpull2Test, APreviewMarksItsLinesStoresNothingElseAndIsReplacedByTheNextRun) {
  t.block().menuChoice = "5";
  const std::string parameter = Dump("CVPARM");
  const std::string control = Dump("PBCONTRL");
  ASSERT_TRUE(Run().handedOver);
  std::string details = NewDetails();
  // Twelve lines for ACME 0001 and two for BETA 0001.
  EXPECT_EQ(std::count(details.begin(), details.end(), '\n'), 14);
  size_t flagged = 0;
  // Stepping one past each hit keeps find from returning the same one again. As many flags as
  // lines means that no line was left unmarked.
  for (size_t at = 0; (at = details.find("previewFlag=Y", at)) != std::string::npos; ++at)
    ++flagged;
  EXPECT_EQ(flagged, 14u);
  EXPECT_EQ(Dump("CVPARM"), parameter);
  EXPECT_EQ(Dump("PBCONTRL"), control);
  EXPECT_EQ(t.starter->lastBlock.menuChoice, "5");

  // The billing run that follows reuses the numbers; the preview lines go.
  test::TestEnvironment second;
  // The copied block brings the data path along, so the second run works on the same files with a
  // fresh keyboard, renderer and starter.
  second.block() = t.block();
  second.block().menuChoice.clear();
  // The hand-over carries the invoice range in this same field, so the run's options are set again
  // and do not depend on what the first run left there.
  second.block().reportOptions = "2122090122690";
  Ktpull2 program;
  ProgramContext ctx(*second.env);
  ASSERT_TRUE(RunFrame(program, ctx).handedOver);
  EXPECT_EQ(NewDetails(), kExpectedDetails);
  // The preview's records are deleted where they stood; the run's lines take
  // the numbers after them.
  std::string deleted;
  for (int i = 0; i < 14; ++i) deleted += "deleted\n";
  // Record 1 is the earlier line, records 2 to 15 are the removed preview and records 16 to 29 the
  // billing run. Freed record numbers are not taken again.
  EXPECT_EQ(Dump("PBINVDET", -1), kEarlierDetail + deleted + kExpectedDetails);
}

// The same text is expected here in record order as in the first test in key order, so the lines
// must be added in the order in which the key sorts them.
TEST_F(Ktpull2Test, TheLinesTakeTheNextRecordNumbersInTheOrderTheyAreBuilt) {
  ASSERT_TRUE(Run().handedOver);
  EXPECT_EQ(Dump("PBINVDET", -1), std::string(kEarlierDetail) + kExpectedDetails);
}

TEST_F(Ktpull2Test, EveryPreviewLineGoesAndEveryOtherLineStays) {
  // Long runs of preview lines between kept lines, in key order and in record
  // order: a removal that missed the line after a removed one would leave
  // some behind.
  std::string loaded, expected = kEarlierDetail;
  size_t previews = 0;
  for (int i = 0; i < 3000; ++i) {
    // Five digits and the terminating zero. The numbers run from 00100 to 00399, ten lines to
    // each, and so stay clear of the 01000 and 01001 this run needs.
    char number[6];
    std::snprintf(number, sizeof number, "%05d", 100 + i / 10);
    const bool preview = i % 7 != 3;
    const std::string line = "clientCode=ACME jobNumber=0001 description=L" + std::to_string(i) +
                             " recordKind=T invoiceNumber=" + number +
                             (preview ? " previewFlag=Y" : "") + "\n";
    loaded += line;
    // Built in record order: a removed line leaves its place behind as "deleted", so a line
    // wrongly kept or wrongly removed shows at its exact position.
    expected += preview ? "deleted\n" : line;
    previews += preview;
  }
  std::string why;
  size_t added = 0;
  ASSERT_TRUE(LoadDataFile(dir, "PBINVDET", loaded, RecordTextForm::kNamed, added, why)) << why;
  // Guards the test itself: if the pattern above were changed to give few preview lines, the test
  // would no longer cover long runs of removals.
  ASSERT_GT(previews, 2000u);
  ASSERT_TRUE(Run().handedOver);
  EXPECT_EQ(Dump("PBINVDET", -1), expected + kExpectedDetails);
}

TEST_F(Ktpull2Test, NumbersAlreadyInTheDetailFileRefuseTheRunAndWriteNothing) {
  std::string why;
  size_t added = 0;
  // The clash is with the run's second number and under another client, so neither a check of the
  // first number alone nor one per client would find it. The line carries no preview flag and is
  // therefore not cleared as a leftover preview.
  ASSERT_TRUE(LoadDataFile(dir, "PBINVDET", "clientCode=ZETA jobNumber=0001 invoiceNumber=01001",
                           RecordTextForm::kNamed, added, why))
      << why;
  const std::string before = Dump("PBINVDET");
  ASSERT_TRUE(Run({"x"}).handedOver);
  EXPECT_EQ(t.starter->started, std::vector<std::string>{"CRVMENU"});
  EXPECT_EQ(t.renderer->CountShowing("PBINVDET already holds invoices 01000 to 01001"), 1);
  // Invoice 01000 was free, yet it is not written either: the whole range has to be checked before
  // the first line is stored. The starting number stays at 1000 as well.
  EXPECT_EQ(Dump("PBINVDET"), before);
  EXPECT_EQ(Field(Dump("CVPARM"), "startingInvoiceNumber"), "1000");
}

TEST_F(Ktpull2Test, NothingToBillSaysSoAndReturns) {
  t.block().reportOptions = "2122090112089";  // thru 11/20/89: before every charge
  std::string why;
  // Replaces the approvals from SetUp with an empty file. LoadDataFile adds to what is there, so
  // without this ACME 0001 would remain approved.
  ASSERT_TRUE(CreateDataFile(dir, "PBOKJOBS", why)) << why;
  size_t added = 0;
  ASSERT_TRUE(LoadDataFile(dir, "PBOKJOBS", "clientCode=BETA jobNumber=0003",
                           RecordTextForm::kNamed, added, why));
  ASSERT_TRUE(Run({"x"}).handedOver);
  EXPECT_EQ(t.starter->started, std::vector<std::string>{"CRVMENU"});
  EXPECT_EQ(t.renderer->CountShowing(kNothingToBillMessage), 1);
  EXPECT_EQ(NewDetails(), "");
}

TEST_F(Ktpull2Test, AMissingDetailFileIsCreated) {
  std::filesystem::remove(dir + "PBINVDET.DAT");
  // The index part goes too, so that no old index is left without its data. remove_all does not
  // fail if there is nothing to remove.
  std::filesystem::remove_all(dir + "PBINVDET.IDX");
  ASSERT_TRUE(Run().handedOver);
  // Uses Dump and not NewDetails, which insists on the earlier run's line; that line went with the
  // deleted file.
  EXPECT_EQ(Dump("PBINVDET"), kExpectedDetails);
}

}  // namespace
}  // namespace pb
