// KTMOVE's transfer run over a real charge master: which charges move, their
// new keys and marks, the entry-log and time-adjustment records byte for
// byte, the summary moves and merges, the category totals, refused
// rewrites, the per-charge question and a scan that re-keys every charge.
#include "maintenance/ktmove_run.h"

#include <gtest/gtest.h>

#include <set>

#include "data/records/charge_record.h"
#include "data/records/entry_log_records.h"
#include "maintenance/maintenance_fixture.h"

namespace pb {
namespace {

using test::ChargeBytes;
using test::kEnter;
using test::kEsc;

// Carries an origin from an earlier move (BETA, 0001, 120), so the tests can see whether a
// transfer clears it, keeps it or writes a new one. It is also the one charge here with the
// time-history flag set to Y.
const std::string kTime1 =
    "clientCode=ALPN jobNumber=2601 billingCategory=140 recordType=1 serialNumber=00001 "
    "billingStatus=B chargeOrigin=1 workYear=26 workMonth=09 workDay=03 employeeCode=112 "
    "description=\"DESIGN WORK\" hours=2.00 timeHistoryFlag=Y billingAmount=100.00 "
    "fromClientCode=BETA fromJobNumber=0001 fromBillingCategory=120 postingState=1";
// The counterpart of the first time charge: no origin yet, status H and a time-history flag of N,
// so it moves without feeding PBTIMADJ.
const std::string kTime2 =
    "clientCode=ALPN jobNumber=2601 billingCategory=140 recordType=1 serialNumber=00002 "
    "billingStatus=H chargeOrigin=1 workYear=26 workMonth=09 workDay=04 employeeCode=113 "
    "description=\"LAYOUT\" hours=1.50 timeHistoryFlag=N billingAmount=75.00";
const std::string kExpense3 =
    "clientCode=ALPN jobNumber=2601 billingCategory=300 recordType=2 serialNumber=00003 "
    "billingStatus=B chargeOrigin=1 expenseYear=26 expenseMonth=10 expenseDay=01 "
    "description=\"COURIER\" amount=40.00";
// Status O makes this an open purchase order, which moves like other charges but is neither marked
// nor added to the category totals when billing differently.
const std::string kPurchase4 =
    "clientCode=ALPN jobNumber=2601 billingCategory=500 recordType=3 serialNumber=00004 "
    "billingStatus=O chargeOrigin=1 purchaseYear=26 purchaseMonth=10 purchaseDay=02 "
    "description=\"PRINTING\" amount=900.00";
// Types 6 and 7 are the summaries of a category. They move only when the request asks for them,
// and they are merged if the receiving job already has one of the same type in that category.
const std::string kHistory5 =
    "clientCode=ALPN jobNumber=2601 billingCategory=140 recordType=6 serialNumber=00005 "
    "chargeOrigin=5 historyReference=H00005 historyAmount=1000.00 historyHours=10.00 "
    "historyCost=400.00";
const std::string kEstimate6 =
    "clientCode=ALPN jobNumber=2601 billingCategory=140 recordType=7 serialNumber=00006 "
    "chargeOrigin=5 estimateReference=E2601 estimateAmount=5700.00 estimateQuantity=60.00";
const std::string kDeleted7 =
    "clientCode=ALPN jobNumber=2601 billingCategory=300 recordType=2 serialNumber=00007 "
    "billingStatus=D chargeOrigin=1 description=\"GONE\" amount=1.00";
// Sorts directly behind jobs 2601 and 2602, so a scan that ran past its job would pick it up.
const std::string kOtherJob =
    "clientCode=ALPN jobNumber=2603 billingCategory=140 recordType=1 serialNumber=00008 "
    "billingStatus=B chargeOrigin=1 description=\"NOT MOVED\" hours=1.00 billingAmount=50.00";

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

// The charge as the run rewrites it: the To keys and the change stamp.
std::string Moved(const std::string& before, const std::string& client, const std::string& job,
                  const std::string& category = {}) {
  ChargeRecord r(before);
  r.Set(charge::clientCode, client);
  r.Set(charge::jobNumber, job);
  if (!category.empty()) r.Set(charge::billingCategory, category);
  r.Set(charge::changedYear, "26");
  r.Set(charge::changedMonth, "12");
  r.Set(charge::changedDay, "26");
  r.Set(charge::changedHour, "14");
  r.Set(charge::changedMinute, "43");
  return r.bytes();
}

// A log record is the action letter, the full charge image and one blank. F is the image before, T
// the image after, and D a record that was deleted.
std::string LogEntry(char action, const std::string& image) {
  return std::string(1, action) + image + " ";
}

// An adjustment has the same start as a log record but is cut to its own shorter length, so the
// tail of the charge is lost and the closing blank is not added.
std::string Adjustment(char action, const std::string& image) {
  return (std::string(1, action) + image).substr(0, kTimeAdjustmentRecordLength);
}

// Start and Run are separate so that a test can run twice over the same files; the log then holds
// the records of both runs. Start has to come first, because Run uses the contexts and the data
// that it sets up.
class TransferRunTest : public ::testing::Test {
 protected:
  void Start(const std::string& charges) {
    f.Load("PBMASTER", charges);
    f.MakeContexts();
    f.OpenFiles();
  }
  int Run(const TransferRequest& request, std::vector<std::string> keys = {kEsc}) {
    // The keys are queued before the run starts. The default Esc answers the closing message,
    // while a test with questions has to give their answers first and then a key for that message.
    f.devices.keyboard->Type(std::move(keys));
    TransferRun run(*f.ctx, *f.data, request);
    const int count = run.Run();
    // The run object ends with this method, so the totals of category 140 are copied out for the
    // tests. A test that needs another category builds its own TransferRun.
    lastAmount140 = run.amountTotal(140);
    lastHours140 = run.hoursTotal(140);
    return count;
  }
  // Blank categories stand for all of the job's categories. The fields not set here keep their
  // defaults, which the tests rely on: correction mode, no questions, and summaries not wanted.
  static TransferRequest Request(const std::string& fromJob, const std::string& toJob) {
    TransferRequest r;
    r.from = {"ALPN", fromJob, "   "};
    r.to = {"ALPN", toJob, "   "};
    return r;
  }
  std::vector<std::string> Log() { return f.DataPart("PBLOGABC", kEntryLogRecordLength); }
  std::vector<std::string> Adjustments() {
    return f.DataPart("PBTIMADJ", kTimeAdjustmentRecordLength);
  }
  std::string Row(int row) { return f.ctx->screen.RowText(row); }

  test::MaintenanceFixture f;
  double lastAmount140 = 0;
  double lastHours140 = 0;
};

TEST_F(TransferRunTest, CorrectionMovesEveryChargeOfTheJobOnceWithItsLogRecords) {
  Start(
      Lines({kTime1, kTime2, kExpense3, kPurchase4, kHistory5, kEstimate6, kDeleted7, kOtherJob}));
  // Two time charges, the expense and the purchase make 4. Both summaries, the deleted charge and
  // the charge of job 2603 are left out.
  EXPECT_EQ(Run(Request("2601", "2602")), 4);

  // Correction mode: a moved time charge forgets where it came from.
  ChargeRecord time1(ChargeBytes(kTime1));
  // The origin is cleared in the F image too, so that record differs from the bytes first loaded:
  // BETA, 0001 and 120 appear in neither log record nor in the adjustments.
  time1.Set(charge::time::fromClientCode, "");
  time1.Set(charge::time::fromJobNumber, "");
  time1.Set(charge::time::fromBillingCategory, "");
  ChargeRecord time2(ChargeBytes(kTime2));
  const std::string expense3 = ChargeBytes(kExpense3);
  const std::string purchase4 = ChargeBytes(kPurchase4);
  const std::vector<std::string> log = {
      LogEntry('F', time1.bytes()), LogEntry('T', Moved(time1.bytes(), "ALPN", "2602")),
      LogEntry('F', time2.bytes()), LogEntry('T', Moved(time2.bytes(), "ALPN", "2602")),
      LogEntry('F', expense3),      LogEntry('T', Moved(expense3, "ALPN", "2602")),
      LogEntry('F', purchase4),     LogEntry('T', Moved(purchase4, "ALPN", "2602")),
  };
  EXPECT_EQ(Log(), log);
  // Only the time charge with the time-history flag feeds PBTIMADJ.
  EXPECT_EQ(Adjustments(),
            (std::vector<std::string>{Adjustment('F', time1.bytes()),
                                      Adjustment('T', Moved(time1.bytes(), "ALPN", "2602"))}));

  // Summaries not asked for and deleted charges stay; the next job is untouched.
  const std::vector<std::string> master = {
      ChargeBytes(kHistory5),
      ChargeBytes(kEstimate6),
      ChargeBytes(kDeleted7),
      Moved(time1.bytes(), "ALPN", "2602"),
      Moved(time2.bytes(), "ALPN", "2602"),
      Moved(expense3, "ALPN", "2602"),
      Moved(purchase4, "ALPN", "2602"),
      ChargeBytes(kOtherJob),
  };
  EXPECT_EQ(f.ChargesInKeyOrder(), master);
  EXPECT_NE(f.ctx->screen.RowText(25).find("4 records transferred.  Press <Esc> to continue."),
            std::string::npos);
  // The message names the category transferred last, and 500 is the highest category of the job.
  EXPECT_NE(Row(23).find("Client ALPN job 2601 billing category 500 transferred."),
            std::string::npos);
}

// Type and serial number go along unchanged, so ALPN 2601 140 1 00001 becomes ALPN 2602 150 1
// 00001. The expense in category 300 is outside the request and stays.
TEST_F(TransferRunTest, OneCategoryMovesIntoAnotherCategory) {
  Start(Lines({kTime1, kTime2, kExpense3}));
  TransferRequest r = Request("2601", "2602");
  r.from.category = "140";
  r.to.category = "150";
  EXPECT_EQ(Run(r), 2);
  std::vector<std::string> keys;
  for (const auto& c : f.ChargesInKeyOrder()) keys.push_back(c.substr(0, 17));
  EXPECT_EQ(keys, (std::vector<std::string>{"ALPN2601300200003", "ALPN2602150100001",
                                            "ALPN2602150100002"}));
}

TEST_F(TransferRunTest, BillDifferentlyMarksOriginsAndCarriesTotalsIntoHistory) {
  // The mark " ~~ ALPN-2601-140" has 17 characters. With a description of 33 that makes 50, which
  // is too long for a time charge; the next charge, with 32, comes to 49 and still gets its mark.
  const std::string longTime =
      "clientCode=ALPN jobNumber=2601 billingCategory=140 recordType=1 serialNumber=00003 "
      "billingStatus=B chargeOrigin=1 description=\"" +
      std::string(33, 'L') + "\" hours=0.50 billingAmount=25.00";
  const std::string fresh =
      "clientCode=ALPN jobNumber=2601 billingCategory=140 recordType=1 serialNumber=00004 "
      "billingStatus=B chargeOrigin=1 description=\"" +
      std::string(32, 'S') + "\" hours=1.00 billingAmount=60.00";
  const std::string expense =
      "clientCode=ALPN jobNumber=2601 billingCategory=300 recordType=2 serialNumber=00009 "
      "billingStatus=B chargeOrigin=1 description=\"" +
      std::string(33, 'E') + "\" amount=12.00";
  // Starts with transferred figures of its own, 10.00 and 1.00 hours, to show that the run adjusts
  // them and does not overwrite them.
  const std::string receiving =
      "clientCode=ALPN jobNumber=2602 billingCategory=140 recordType=6 serialNumber=00020 "
      "chargeOrigin=5 historyReference=H00020 historyAmount=500.00 historyHours=5.00 "
      "transferredHours=1.00 transferredAmount=10.00";
  Start(Lines({kTime1, kTime2, longTime, fresh, kHistory5, expense, receiving}));
  TransferRequest r = Request("2601", "2602");
  r.correctionMode = false;
  r.historyWanted = true;
  // Four time charges, the merged history summary and the expense.
  EXPECT_EQ(Run(r), 6);
  // The totals cover the four time charges whatever their status, so the held 75.00 counts as
  // well. The 1000.00 of the history summary is not part of them.
  EXPECT_DOUBLE_EQ(lastAmount140, 100 + 75 + 25 + 60);
  EXPECT_DOUBLE_EQ(lastHours140, 2 + 1.5 + 0.5 + 1);

  const std::vector<std::string> master = f.ChargesInKeyOrder();
  ASSERT_EQ(master.size(), 7u);
  // The sending job keeps a summary of what moved out of it.
  ChargeRecord remnant;
  // The first 36 characters of the old summary are kept and its history figures are not, since
  // those went to the receiving job. What left the job stands here as positive figures: 260.00 and
  // 5.00 hours.
  remnant.Assign(ChargeBytes(kHistory5).substr(0, 36));
  remnant.SetRightAligned(charge::history::transferredAmount, "260.00");
  remnant.SetRightAligned(charge::history::transferredHours, "5.00");
  EXPECT_EQ(master[0], remnant.bytes());

  // Time charge 1 had been moved before: its mark and origin stay.
  ChargeRecord time1(master[1]);
  EXPECT_EQ(time1.GetTrimmed(charge::time::description), "DESIGN WORK");
  // An origin already present is not replaced, so the charge still points to BETA, where it first
  // came from, and not to job 2601.
  EXPECT_EQ(time1.Get(charge::time::fromClientCode), "BETA");
  ChargeRecord time2(master[2]);
  EXPECT_EQ(time2.GetTrimmed(charge::time::description), "LAYOUT ~~ ALPN-2601-140");
  EXPECT_EQ(time2.Get(charge::time::fromClientCode) + time2.Get(charge::time::fromJobNumber) +
                time2.Get(charge::time::fromBillingCategory),
            "ALPN2601140");
  // 33 characters are too long for a time mark, 32 are not.
  ChargeRecord time3(master[3]);
  EXPECT_EQ(time3.GetTrimmed(charge::time::description), std::string(33, 'L'));
  // The origin fields are filled even when the description has no room for the mark, so they are
  // the surer sign of a move.
  EXPECT_EQ(time3.Get(charge::time::fromClientCode), "ALPN");
  ChargeRecord time4(master[4]);
  EXPECT_EQ(time4.GetTrimmed(charge::time::description),
            std::string(32, 'S') + " ~~ ALPN-2601-140");
  // The receiving summary took the sending figures and the moved totals.
  ChargeRecord merged(master[5]);
  // The receiving summary survives under its own serial number; the sending one, 00005, is the
  // record that gives way.
  EXPECT_EQ(merged.Get(charge::serialNumber), "00020");
  EXPECT_EQ(merged.Get(charge::history::historyAmount), "   1500.00");
  EXPECT_EQ(merged.Get(charge::history::historyHours), "   15.00");
  // What came in is subtracted from what stood there: 10.00 - 260.00 = -250.00, and for the hours
  // 1.00 - 5.00 = -4.00. The sending job holds the same amounts with a plus sign.
  EXPECT_EQ(merged.Get(charge::history::transferredAmount), "  -250.00");
  EXPECT_EQ(merged.Get(charge::history::transferredHours), "    -4.00");
  // An expense description of 33 characters still gets its mark.
  ChargeRecord expense9(master[6]);
  EXPECT_EQ(expense9.GetTrimmed(charge::expense::description),
            std::string(33, 'E') + " ~~ ALPN-2601-300");

  // The merge is logged as the receiving summary before and after and the
  // deleted sending summary.
  const std::vector<std::string> log = Log();
  // Four time charges give 8 records, the merge 3 and the expense 2. The merge stands in the
  // middle because the scan follows the key: type 6 of category 140 comes after type 1 and before
  // category 300.
  ASSERT_EQ(log.size(), 8u + 3u + 2u);
  EXPECT_EQ(log[8], LogEntry('F', ChargeBytes(receiving)));
  // The logged T image has the merged history figures but still the old transferred ones, 10.00
  // and 1.00. The totals are carried in by a later rewrite that adds no log record of its own.
  ChargeRecord mergedBeforeTotals(ChargeBytes(receiving));
  mergedBeforeTotals.SetRightAligned(charge::history::historyAmount, "1500.00");
  mergedBeforeTotals.SetRightAligned(charge::history::historyHours, "15.00");
  EXPECT_EQ(log[9], LogEntry('T', Moved(mergedBeforeTotals.bytes(), "ALPN", "2602")));
  EXPECT_EQ(log[10], LogEntry('D', ChargeBytes(kHistory5)));
}

const std::string kReceivingEstimate =
    "clientCode=ALPN jobNumber=2602 billingCategory=140 recordType=7 serialNumber=00030 "
    "chargeOrigin=5 estimateReference=E2602 estimateAmount=300.00 estimateQuantity=3.00";

// Adds the estimate summaries to a request for the whole job. Ordinary charges are not excluded by
// it; the tests that use it load only summaries.
TransferRequest EstimatesOnly() {
  TransferRequest r;
  r.from = {"ALPN", "2601", "   "};
  r.to = {"ALPN", "2602", "   "};
  r.estimatesWanted = true;
  return r;
}

TEST_F(TransferRunTest, EstimateSummaryMovesWholeWhenTheReceivingJobHasNone) {
  // The receiving job's history summary of the category is no estimate summary.
  std::string history = kHistory5;
  // The first "2601" in the text is the job number, so this moves the history summary to the
  // receiving job and leaves its category at 140.
  history.replace(history.find("2601"), 4, "2602");
  Start(Lines({kEstimate6, history}));
  EXPECT_EQ(Run(EstimatesOnly()), 1);
  const std::vector<std::string> master = f.ChargesInKeyOrder();
  ASSERT_EQ(master.size(), 2u);
  EXPECT_EQ(master[0], ChargeBytes(history));
  // With nothing to merge into, the summary is re-keyed like an ordinary charge. It keeps its
  // serial number and figures and is logged as an F and T pair with no D record.
  EXPECT_EQ(master[1], Moved(ChargeBytes(kEstimate6), "ALPN", "2602"));
  EXPECT_EQ(Log(), (std::vector<std::string>{LogEntry('F', ChargeBytes(kEstimate6)),
                                             LogEntry('T', master[1])}));
}

TEST_F(TransferRunTest, EstimateSummaryIsMergedIntoTheReceivingOneAndDeleted) {
  Start(Lines({kEstimate6, kReceivingEstimate}));
  // A merge counts as one transferred record, although it writes one record and deletes another.
  EXPECT_EQ(Run(EstimatesOnly()), 1);
  const std::vector<std::string> master = f.ChargesInKeyOrder();
  ASSERT_EQ(master.size(), 1u);
  ChargeRecord m(master[0]);
  EXPECT_EQ(m.Get(charge::serialNumber), "00030");
  // 300.00 + 5700.00 = 6000.00, and for the quantity 3.00 + 60.00 = 63.00. The fields are
  // right-aligned, so the leading blanks belong to the expected value.
  EXPECT_EQ(m.Get(charge::estimate::estimateAmount), "  6000.00");
  EXPECT_EQ(m.Get(charge::estimate::estimateQuantity), " 63.00");
  EXPECT_EQ(Log(), (std::vector<std::string>{LogEntry('F', ChargeBytes(kReceivingEstimate)),
                                             LogEntry('T', master[0]),
                                             LogEntry('D', ChargeBytes(kEstimate6))}));
}

TEST_F(TransferRunTest, SpeculativeJobMakesMovedChargesBillableAndKeepsSummaries) {
  // Held and flagged as a quote at once, to be compared with the held time charge that has no
  // quote flag.
  const std::string quote =
      "clientCode=ALPN jobNumber=2601 billingCategory=300 recordType=2 serialNumber=00010 "
      "quoteFlag=Q billingStatus=H chargeOrigin=1 description=QUOTED amount=5.00";
  Start(Lines({kTime2, kExpense3, kPurchase4, kHistory5, kEstimate6, quote}));
  TransferRequest r = Request("2601", "2602");
  r.toJobSpeculative = true;
  r.speculativeJobSeen = true;
  r.estimatesWanted = true;
  r.historyWanted = true;
  // The two summaries are counted but stay where they are.
  EXPECT_EQ(Run(r), 4);
  std::vector<std::string> statuses;
  for (const auto& c : f.ChargesInKeyOrder()) {
    // Builds the job, the record type and the billing status from their places in the record; the
    // two summaries have no status and show a blank.
    statuses.push_back(c.substr(4, 4) + c.substr(11, 1) + c.substr(28, 1));
  }
  // The held time charge arrives as B, while the quoted expense keeps H and the open purchase
  // order keeps O. Both summaries are still under job 2601 although the request wanted them.
  EXPECT_EQ(statuses,
            (std::vector<std::string>{"26016 ", "26017 ", "26021B", "26022B", "26022H", "26023O"}));
}

TEST_F(TransferRunTest, RefusedRewriteLeavesTheChargeUncountedAndUnlogged) {
  // The receiving job already holds a charge of the same key.
  std::string clash = kTime2;
  // Changing only the job number gives this charge the key that the second time charge would get
  // in job 2602, so its rewrite is refused as a duplicate.
  clash.replace(clash.find("2601"), 4, "2602");
  Start(Lines({kTime1, kTime2, clash}));
  EXPECT_EQ(Run(Request("2601", "2602")), 1);
  const std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].substr(1, 17), "ALPN2601140100001");
  const std::vector<std::string> master = f.ChargesInKeyOrder();
  ASSERT_EQ(master.size(), 3u);
  // The refused charge is still under its old key, byte for byte and without a change stamp. The
  // run went on past the clash, and the other charge did move.
  EXPECT_EQ(master[0], ChargeBytes(kTime2));
}

TEST_F(TransferRunTest, NothingToMoveSaysSo) {
  Start(Lines({kOtherJob}));
  EXPECT_EQ(Run(Request("2601", "2602")), 0);
  // An empty result is signalled by one beep and a line on row 22, besides the closing message
  // with its count of 0.
  EXPECT_EQ(f.devices.sound->beeps, 1);
  EXPECT_NE(Row(22).find("No records were found to change. "), std::string::npos);
  EXPECT_NE(Row(25).find("0 records transferred.  Press <Esc> to continue."), std::string::npos);
  EXPECT_TRUE(Log().empty());
}

TEST_F(TransferRunTest, WithoutTransferAllEachChargeIsAskedAbout) {
  Start(Lines({kTime1, kTime2, kExpense3, kHistory5}));
  TransferRequest r = Request("2601", "2602");
  r.transferAll = false;
  r.historyWanted = true;
  // Time 1: "x" asks again, then "y"; time 2: "N"; expense: "Y"; the history
  // summary moves without a question.
  EXPECT_EQ(Run(r, {"x", "y", "N", "Y", kEnter}), 3);
  // One tone for each charge asked about. The wrong answer "x" repeats the question without
  // another tone, or there would be 4.
  EXPECT_EQ(f.devices.sound->tones.size(), 3u);
  // Rows 18 to 20 still show the last charge asked about, the expense; the history summary that
  // moved without a question did not replace it.
  EXPECT_EQ(Row(18), std::string(kTransferHeading) + std::string(19, ' '));
  EXPECT_EQ(Row(19).substr(0, 61), " ALPN  2601  300       00003  10-01-26                  40.00");
  EXPECT_EQ(Row(20).substr(0, 14), "      COURIER ");
  std::vector<std::string> keys;
  for (const auto& c : f.ChargesInKeyOrder()) keys.push_back(c.substr(0, 17));
  EXPECT_EQ(keys, (std::vector<std::string>{"ALPN2601140100002", "ALPN2602140100001",
                                            "ALPN2602140600005", "ALPN2602300200003"}));
}

// Both runs work on the same file. The first answer, N, has to leave the charge under job 2601 so
// that the second run, without questions, can find it there.
TEST_F(TransferRunTest, TheChargesAtTheEndOfTheFileAreEachTakenOnce) {
  // The only charge of the file: there is no charge after it to bookmark.
  Start(Lines({kTime1}));
  TransferRequest r = Request("2601", "2602");
  r.transferAll = false;
  EXPECT_EQ(Run(r, {"N", kEnter}), 0);
  EXPECT_EQ(f.devices.sound->tones.size(), 1u);
  r.transferAll = true;
  EXPECT_EQ(Run(r), 1);
  // The log is shared by both runs, so two records mean that the declined charge wrote none.
  EXPECT_EQ(Log().size(), 2u);
}

TEST_F(TransferRunTest, TheLastChargeOfTheFileIsMovedAndTheScanStops) {
  Start(Lines({kTime1, kTime2}));
  // The moved charges go to job 2602 and so land ahead of the scan. A scan that read on into them
  // would not stop at 2.
  EXPECT_EQ(Run(Request("2601", "2602")), 2);
  EXPECT_EQ(Log().size(), 4u);
}

TEST_F(TransferRunTest, BillingDifferentlyLeavesOpenPurchaseOrdersUnmarked) {
  const std::string expense =
      "clientCode=ALPN jobNumber=2601 billingCategory=500 recordType=3 serialNumber=00005 "
      "billingStatus=B chargeOrigin=1 description=\"PROOFS\" amount=60.00";
  Start(Lines({kPurchase4, expense}));
  TransferRequest r = Request("2601", "2602");
  r.correctionMode = false;
  f.devices.keyboard->Type({kEsc});
  // Built here and not through the helper, which keeps only the totals of category 140.
  TransferRun run(*f.ctx, *f.data, r);
  EXPECT_EQ(run.Run(), 2);
  // Both purchases move, but the open order's 900.00 is left out of the total, which holds the
  // 60.00 of the other one alone.
  EXPECT_DOUBLE_EQ(run.amountTotal(500), 60);
  const std::vector<std::string> master = f.ChargesInKeyOrder();
  ASSERT_EQ(master.size(), 2u);
  EXPECT_EQ(ChargeRecord(master[0]).GetTrimmed(charge::purchase::description), "PRINTING");
  EXPECT_EQ(ChargeRecord(master[1]).GetTrimmed(charge::purchase::description),
            "PROOFS ~~ ALPN-2601-500");
}

TEST_F(TransferRunTest, ScanOfManyChargesMovesEachExactlyOnce) {
  std::string charges;
  // The categories run from 100 to 112 in mixed order and the types from 1 to 3, so the loading
  // order is not the key order; i = 1 gives category 107 and type 2. Each serial number is used
  // once, so it identifies its charge in the log.
  for (int i = 1; i <= 60; ++i) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "clientCode=ALPN jobNumber=2602 billingCategory=%03d recordType=%d "
                  "serialNumber=%05d billingStatus=B chargeOrigin=1 description=C%d",
                  100 + (i * 7) % 13, 1 + i % 3, i, i);
    charges += std::string(line) + "\n";
  }
  charges += kOtherJob + "\n";
  Start(charges);
  // Into the job before: the moved charges sort ahead of the scan.
  EXPECT_EQ(Run(Request("2602", "2601")), 60);
  // The multiset keeps repeated serial numbers and the set made from it drops them. Only if both
  // have 60 entries was each charge moved, and none twice.
  std::multiset<std::string> moved;
  for (const auto& entry : Log()) {
    // The action letter and the 12 key characters of client, job, category and type come first, so
    // the serial number starts at position 13.
    if (entry[0] == 'F') moved.insert(entry.substr(13, 5));
  }
  EXPECT_EQ(moved.size(), 60u);
  EXPECT_EQ(std::set<std::string>(moved.begin(), moved.end()).size(), 60u);
  const std::vector<std::string> master = f.ChargesInKeyOrder();
  ASSERT_EQ(master.size(), 61u);
  // The last record, at index 60, is the charge of job 2603, which the run must not touch; it is
  // left out of the loop.
  for (int i = 0; i < 60; ++i) EXPECT_EQ(master[i].substr(4, 4), "2601");
}

}  // namespace
}  // namespace pb
