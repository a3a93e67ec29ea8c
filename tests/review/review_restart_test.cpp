// A review report restarted after a printer fault prints every job of its
// range once, in either order and for both programs.
#include "review/review_restart.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/process/handover_block.h"
#include "review/review_fixture.h"
#include "review/review_options.h"
#include "review/worksheet_fixture.h"

namespace pb {
namespace {

using test::RecapFixture;
using test::RecapOptions;
using test::RecapRun;

// A third job, CARL 0001, whose account executive (100) sorts before the
// others' (101): client order is ACME, BETA, CARL; account-executive order
// CARL, ACME, BETA.
void AddThirdJob(RecapFixture& f) {
  f.files["CLIENT"] +=
      "clientCode=CARL name=\"Carl Motors\" taxFlags=NN" + std::string(16, 'N') + "\n";
  f.files["JOB"] +=
      "clientCode=CARL jobNumber=0001 accountExecutiveCode=100 "
      "title=\"SHOWROOM POSTERS\" invoiceMessage=N billTimeBy=1 jobStatus=B\n";
  // The first flag of the runs below is N, which leaves out jobs without detail, so this job gets
  // a charge of its own.
  f.files["PBMASTER"] +=
      "clientCode=CARL jobNumber=0001 billingCategory=110 recordType=1 serialNumber=00001 "
      "billingStatus=B workYear=90 workMonth=03 workDay=02 employeeCode=JON "
      "description=POSTERS hours=2.00 billingAmount=200.00\n";
}

struct ProgramCase {
  // Doubles as the trace label and as the program the interrupted run must hand over to, since a
  // restart starts the same program again.
  const char* name;
  // Makes a fresh fixture at each call, so the uninterrupted and the interrupted run share no
  // files or report text.
  std::function<std::unique_ptr<RecapFixture>()> make;
  std::string flags;  // with "?" where the order flag goes
};

// Counts the places where the text occurs, moving one character on after each hit, so overlapping
// hits count too: "AA" is found twice in "AAA".
std::string CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return std::to_string(n);
}

TEST(ReviewRestart, FaultInTheFirstJobAnsweredWithEnterPrintsEveryJobOnce) {
  const ProgramCase programs[] = {
      {"KTRECAP", [] { return std::make_unique<RecapFixture>(); }, "NN?"},
      {"KTDRAFTS", [] { return std::make_unique<test::WorksheetFixture>(); }, "NN?DN"},
  };
  for (const ProgramCase& program : programs) {
    for (const char order : {'N', 'Y'}) {
      SCOPED_TRACE(std::string(program.name) + (order == 'Y' ? " AE order" : " client order"));
      RecapOptions o;
      o.flags = program.flags;
      // The order flag is the third character for both programs, so "NN?DN" becomes "NNYDN" for
      // account-executive order.
      o.flags[2] = order;
      o.output = "P";

      std::unique_ptr<RecapFixture> clean = program.make();
      AddThirdJob(*clean);
      const RecapRun wholeRun = clean->Run(o);
      ASSERT_EQ(wholeRun.nextProgram, "CRVMENU");  // no ranges given
      const std::string whole = wholeRun.report;
      const std::string first = order == 'Y' ? "CARL-0001" : "ACME-0001";
      const std::string last = order == 'Y' ? "BETA-0001" : "CARL-0001";
      // Confirms that the order flag took effect; otherwise the check below that the last job is
      // missing would prove nothing about where the fault struck.
      ASSERT_LT(whole.find(first), whole.find(last));
      for (const char* job : {"ACME-0001", "BETA-0001", "CARL-0001"}) {
        ASSERT_NE(whole.find(job), std::string::npos) << job;
      }

      std::unique_ptr<RecapFixture> f = program.make();
      AddThirdJob(*f);
      f->printerTarget = ";fault=27@5";  // inside the first job's first page
      // Enter answers the fault message, and the program then hands over to itself with the
      // restart noted in the block.
      f->keys = {test::kEnter};
      const RecapRun interrupted = f->Run(o);
      ASSERT_TRUE(interrupted.handedOver);
      ASSERT_EQ(interrupted.nextProgram, program.name);
      // The last job must not have been printed yet, or its count after the restart would not show
      // that the rest of the range was done.
      ASSERT_EQ(interrupted.report.find(last), std::string::npos);

      HandoverBlock block = interrupted.block;
      // The block carries the printer target along with its fault setting, so without this the
      // restarted run would be given the same fault again.
      block.suite[kSlotPrinterTarget] = "";  // the printer works again
      // Runs on the same fixture, whose report keeps growing: the text then holds the interrupted
      // part followed by the restarted part, which is why the checks below add or cut off the
      // first part.
      const RecapRun restarted = f->RunWithBlock(block, false);
      // The started copy prints the whole range from the interrupted job.
      EXPECT_EQ(restarted.report, interrupted.report + whole);
      EXPECT_EQ(CountOf(restarted.report.substr(interrupted.report.size()), last),
                CountOf(whole, last));
      // The uninterrupted run went to CRVMENU, but a restarted one ends at KVOROPTS.
      EXPECT_EQ(restarted.nextProgram, "KVOROPTS");
      EXPECT_EQ(restarted.block.extraOptions, "");
    }
  }
}

TEST(ReviewRestart, RecordKeepsTheRangeStartApartAndComesOutWhole) {
  for (const ReviewKind kind : {ReviewKind::kJobSummary, ReviewKind::kWorksheet}) {
    SCOPED_TRACE(kind == ReviewKind::kJobSummary ? "KTRECAP" : "KTDRAFTS");
    // Positions count from 1, so the filler before the client field is one shorter: the job
    // summary's client starts at 10 and gets nine N's, the worksheet's at 12 and gets eleven.
    const int from = PositionsOf(kind).clientFrom;
    HandoverBlock block;
    block.reportOptions = std::string(static_cast<size_t>(from - 1), 'N') + "ACME    " + "ZZZZ9999";
    block.extraOptions = "second";
    const std::string given = block.reportOptions;
    // Without a restart record the call returns nothing and must leave the options untouched,
    // since an ordinary start takes this path too.
    EXPECT_FALSE(TakeReviewRestart(kind, block));
    EXPECT_EQ(block.reportOptions, given);

    // Writing puts the interrupted job over the start of the range, so the original start, ACME
    // and a blank job, is passed separately for the restarted program to get back.
    WriteReviewRestart(kind, {"101", "BETA", "0007"}, ReviewRangeStart(kind, given), block);
    EXPECT_EQ(block.reportOptions.substr(static_cast<size_t>(from - 1)), "BETA0007ZZZZ9999");
    const std::optional<ReviewRestart> restart = TakeReviewRestart(kind, block);
    ASSERT_TRUE(restart);
    EXPECT_EQ(restart->accountExecutive, "101");
    EXPECT_EQ(restart->client, "BETA");
    EXPECT_EQ(restart->job, "0007");
    // Taking the record undoes the writing: the start is ACME again, and the extra options hold
    // just the text they had before.
    EXPECT_EQ(block.reportOptions, given);
    EXPECT_EQ(block.extraOptions, "second");
  }
}

}  // namespace
}  // namespace pb
