// KTASSENT's update form and update mode: the job's status, invoice message
// and completion date entered in the "Job Record Updates" box, the checks of
// each field, what JOB holds afterwards, and the update mode's list.
#include <gtest/gtest.h>

#include <regex>

#include "maintenance/ktassent_fixture.h"
#include "suite/menu_entries.h"

namespace pb::test {
namespace {

const std::string kNote =
    "If you enter date work completed, EOM will optionally close job.  Press <Enter>";
const std::string kHeld = "'H' (held) not allowed when approving a job for billing.  Press <Esc>.";

// The job's fields that the form sets, as the named-field line shows them.
std::string FormFields(const std::string& line) {
  std::string out;
  for (const char* name :
       {"invoiceMessage", "completedMonth", "completedDay", "completedYear", "jobStatus"}) {
    const std::regex field(std::string(name) + "=(\\S+)");
    std::smatch m;
    out += std::string(name) + "=" + (std::regex_search(line, m, field) ? m[1].str() : "") + " ";
  }
  return out;
}

TEST_F(KtassentTest, UpdateModeLeavesHeldJobsOutAndNeverWritesPbokjobs) {
  Make();
  UpdateMode();
  const std::vector<std::string> approvals = Records("PBOKJOBS");
  // F4 with no client saves the list and shows it again.
  ASSERT_EQ(Run({"0", "0", "0", FKey(4), "x", kEnter, kEsc}).nextProgram, "CRVMENU");
  EXPECT_NE(ShownRow(0, 1).find("Update Job Status and Completion Date"), std::string::npos);
  // No approval is shown as a mark; the held job 2603 is not listed.
  EXPECT_EQ(ShownRow(0, 5).substr(5, 10), " ALPN-2601");
  EXPECT_EQ(ShownRow(0, 5).substr(74, 3), "   ");
  EXPECT_EQ(ShownRow(0, 6).substr(6, 9), "ALPN-2602");
  EXPECT_EQ(ShownRow(0, 7).substr(6, 9), "ALPN-2606");
  EXPECT_EQ(ShownRow(0, 22).substr(1, 70),
            "<+>=Select     <->=Cancel job updates                      (+=Updated)");
  EXPECT_EQ(Records("PBOKJOBS"), approvals);
  // Saving marks the updated jobs with the running operator.
  const int saved = FirstShowing("Updated.  Press a key.");
  ASSERT_GE(saved, 0);
  EXPECT_EQ(ShownRow(-1, 5).substr(74, 3), "ABC");
  EXPECT_EQ(ShownRow(-1, 7).substr(74, 3), "ABC");
}

TEST_F(KtassentTest, F10DoesNothingInUpdateMode) {
  Make();
  UpdateMode();
  ASSERT_EQ(Run({FKey(10), kEsc}).nextProgram, "CRVMENU");
  EXPECT_EQ(TimesShown("(A/U)"), 0);
}

TEST_F(KtassentTest, TheFormSetsStatusMessageAndCompletionDateOfTheJob) {
  Make();
  UpdateMode();
  const std::string otherJob = JobRecordLine("ALPN", "2602");
  // "+" opens the form; the status B becomes F without a completion month,
  // so the note follows the invoice message.
  const Keys form = Typed("F") + Keys{kEnter} + Typed("F") + Keys{kEnter, kEnter} + Typed("12") +
                    Keys{kEnter} + Typed("31") + Keys{kEnter} + Typed("90") + Keys{kEnter};
  ASSERT_EQ(Run(Keys{"+"} + form + Keys{kEsc, "x"}).nextProgram, "CRVMENU");

  const int box = FirstShowing("Job Record Updates");
  ASSERT_GE(box, 0);
  EXPECT_EQ(ShownRow(box, 5), "         Client: ALPN  Alpine Ridge Outfitters");
  EXPECT_EQ(ShownRow(box, 6), "         Job:    2601  SPRING CATALOGUE");
  EXPECT_EQ(ShownRow(box, 11), std::string(11, ' ') + "\xDA\xC4\xC4Job Record Updates" +
                                   std::string(25, '\xC4') + "\xBF");
  EXPECT_EQ(ShownRow(box, 12), std::string(11, ' ') + "\xB3  Job status              B" +
                                   std::string(18, ' ') + "\xB3");
  EXPECT_EQ(ShownRow(box, 14).substr(11, 36), "\xB3  Date work completed       -  -   ");
  const int note = FirstShowing(kNote);
  ASSERT_GT(note, box);
  EXPECT_EQ(FirstShowing("Searching for open POs..."), -1) << "a screen is shown only at waits";
  EXPECT_EQ(TimesShown("Open POs exist"), 0);
  // Back in the window the job is marked and the pointer is on the next job.
  const int window = FirstShowing("Updated.  Press a key.") - 1;
  EXPECT_EQ(ShownRow(window, 5).substr(5, 10), "+ALPN-2601");
  EXPECT_EQ(ShownRow(window, 6).substr(2, 4), "\xC4\xC4\x10 ");
  EXPECT_EQ(ShownRow(window, 22).find("If you enter"), std::string::npos);

  EXPECT_EQ(FormFields(JobRecordLine("ALPN", "2601")),
            "invoiceMessage=F completedMonth=12 completedDay=31 completedYear=90 jobStatus=F ");
  EXPECT_EQ(JobRecordLine("ALPN", "2602"), otherJob);
}

TEST_F(KtassentTest, AFinishedJobGetsNoNoteAndAnOpenPoGivesTheWarning) {
  ApprovalData d;
  d.jobs = JobLine("ALPN", "2602", "F", "WEBSITE LAUNCH ADS", "invoiceMessage=P");
  Make(d);
  UpdateMode();
  // Enter through every field: the final message starts the PO search.
  const Keys form = Keys{kEnter} + Typed("F") + Keys{kEnter, kEnter, kEnter, kEnter};
  ASSERT_EQ(Run(Keys{kEnter} + form + Keys{"x", kEsc, "x"}).nextProgram, "CRVMENU");
  EXPECT_EQ(TimesShown(kNote), 0);
  EXPECT_EQ(TimesShown("Warning.  Open POs exist for job ALPN-2602."), 1);
  EXPECT_EQ(FormFields(JobRecordLine("ALPN", "2602")),
            "invoiceMessage=F completedMonth= completedDay= completedYear= jobStatus=F ");
}

TEST_F(KtassentTest, AChargeOfAnotherTypeOrStatusIsNoOpenPo) {
  Make();  // ALPN-2601 has an outside purchase billed and an open time charge
  UpdateMode();
  const Keys form = Keys{kEnter} + Typed("F") + Keys{kEnter, kEnter, kEnter, kEnter};
  ASSERT_EQ(Run(Keys{kEnter} + form + Keys{kEsc, "x"}).nextProgram, "CRVMENU");
  EXPECT_EQ(TimesShown("Open POs exist"), 0);
}

TEST_F(KtassentTest, FieldChecksRejectWhatTheModeDoesNotAllow) {
  Make();
  // Approve mode: "H" shows its message with one beep and is entered again;
  // "X" beeps without a message; the invoice message must be N, P or F; a
  // month 13 is refused by the date check.
  const Keys form = Typed("H") + Keys{kEnter, kEnter} + Typed("X") + Keys{kEnter} + Typed("S") +
                    Keys{kEnter} + Typed("Q") + Keys{kEnter} + Typed("N") + Keys{kEnter} +
                    Typed("13") + Keys{kEnter};
  ASSERT_EQ(Run(Keys{kDown, "+"} + form + Keys{kEsc, kEsc, "x"}).nextProgram, "CRVMENU");
  EXPECT_EQ(TimesShown(kHeld), 1);
  EXPECT_EQ(t.sound->beeps, 4);  // the held message, X, Q, 13
  // Esc left the form: the job stays unmarked, so its record is not written.
  const int window = FirstShowing("Updated.  Press a key.") - 1;
  EXPECT_EQ(ShownRow(window, 6).substr(5, 10), " ALPN-2602");
  EXPECT_EQ(FormFields(JobRecordLine("ALPN", "2602")),
            "invoiceMessage=P completedMonth= completedDay= completedYear= jobStatus=B ");
}

TEST_F(KtassentTest, ValuesAcceptedBeforeEscAreWrittenWhenTheJobIsMarked) {
  Make();
  UpdateMode();
  // Status S and message F accepted, month 13 refused, then Esc; "0" marks.
  const Keys form =
      Typed("S") + Keys{kEnter} + Typed("F") + Keys{kEnter} + Typed("13") + Keys{kEnter, kEsc};
  ASSERT_EQ(Run(Keys{"+"} + form + Keys{"0", kEsc, "x"}).nextProgram, "CRVMENU");
  EXPECT_EQ(FormFields(JobRecordLine("ALPN", "2601")),
            "invoiceMessage=F completedMonth= completedDay= completedYear= jobStatus=S ");
}

TEST_F(KtassentTest, HeldIsAcceptedInUpdateMode) {
  Make();
  UpdateMode();
  const Keys form = Typed("H") + Keys{kEnter, kEnter, kEnter, kEnter, kEnter};
  ASSERT_EQ(Run(Keys{"+"} + form + Keys{kEsc, "x"}).nextProgram, "CRVMENU");
  EXPECT_EQ(TimesShown(kHeld), 0);
  EXPECT_EQ(t.sound->beeps, 0);
  EXPECT_EQ(FormFields(JobRecordLine("ALPN", "2601")),
            "invoiceMessage=N completedMonth= completedDay= completedYear= jobStatus=H ");
}

TEST_F(KtassentTest, ApprovingThroughTheFormWritesBothFiles) {
  Make();
  const Keys form = Typed("S") + Keys{kEnter, kEnter, kEnter, kEnter, kEnter};
  ASSERT_EQ(Run(Keys{kDown, kEnter} + form + Keys{kEsc, "x"}).nextProgram, "CRVMENU");
  EXPECT_NE(Records("PBOKJOBS")[1].find("jobNumber=2602 operatorCode=ABC approvedYear=90"),
            std::string::npos);
  EXPECT_EQ(FormFields(JobRecordLine("ALPN", "2602")),
            "invoiceMessage=P completedMonth= completedDay= completedYear= jobStatus=S ");
}

TEST_F(KtassentTest, FShowsTheFreeMemoryAndChangesNothingElse) {
  Make();
  ASSERT_EQ(Run({"F", kEsc}).nextProgram, "CRVMENU");
  const std::string before = t.renderer->shown.at(0);
  const std::string after = t.renderer->shown.at(1);
  EXPECT_TRUE(std::regex_match(after.substr(0, 9), std::regex(" [ 0-9,]{7} ")))
      << after.substr(0, 9);
  EXPECT_EQ(before.substr(81), after.substr(81));
}

TEST(KtassentMenu, TheMenuStartsBothModes) {
  HandoverBlock block;
  PrepareBlockForEntry(*FindMenuEntry('A'), block);
  EXPECT_EQ(block.programName, "KTASSENT");
  EXPECT_NE(block.runMode, std::string(1, kUpdateRunMode));
  EXPECT_FALSE(block.runMode.empty());
  PrepareBlockForEntry(*FindMenuEntry('B'), block);
  EXPECT_EQ(block.programName, "KTASSENT");
  EXPECT_EQ(block.runMode, std::string(1, kUpdateRunMode));
  EXPECT_EQ(block.callerProgram, "CRVMENU");
}

}  // namespace
}  // namespace pb::test
