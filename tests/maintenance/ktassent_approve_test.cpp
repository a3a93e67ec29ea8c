// KTASSENT in approve mode: the job window of one client, approving and
// unapproving jobs one by one and client by client, what PBOKJOBS and JOB
// hold afterwards, the other clients' lists and the way back to the caller.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "maintenance/ktassent_fixture.h"

namespace pb::test {
namespace {

// Stands at indexes 2 to 4 of the current job's row. Index 5 holds the + of an approved job, and
// the client code starts at index 6.
const std::string kPointer = "\xC4\xC4\x10";
const std::string kJclApproval =
    "clientCode=ALPN jobNumber=2601 operatorCode=JCL approvedYear=89 approvedMonth=12 "
    "approvedDay=21";
// A record without a job number approves the whole client. It belongs to another client than the
// one shown, so the tests expect it back unchanged.
const std::string kWholeClient =
    "clientCode=DLTA operatorCode=JCL approvedYear=89 approvedMonth=12 approvedDay=22";

// The date is the one the program stamps on saving, in contrast to the 1989 dates of the approvals
// already on file.
std::string Approval(const std::string& job, const std::string& by) {
  return "clientCode=ALPN jobNumber=" + job + " operatorCode=" + by +
         " approvedYear=90 approvedMonth=03 approvedDay=07";
}

TEST_F(KtassentTest, ShowsTheFirstClientsOpenJobsWithTheirApprovers) {
  Make();
  const std::vector<std::string> jobsBefore = Records("JOB");
  ASSERT_EQ(Run({kEsc}).nextProgram, "CRVMENU");

  EXPECT_NE(ShownRow(0, 1).find("Approve Jobs for Billing"), std::string::npos);
  // Rows count from 1 as on the screen, the positions given to substr from 0.
  const std::string heading = ShownRow(0, 4);
  EXPECT_EQ(heading.substr(6, 9), "Clnt Job#");
  EXPECT_EQ(heading.substr(16, 11), "Client name");
  EXPECT_EQ(heading.substr(38, 15), "Job description");
  EXPECT_EQ(heading.substr(74, 4), "Oper");
  // Closed and inactive jobs are left out, a job without a status is listed,
  // and the list holds one client only.
  EXPECT_EQ(ShownRow(0, 5).substr(2), kPointer +
                                          "+ALPN-2601 Alpine Ridge Outfitt  SPRING CATALOGUE" +
                                          std::string(20, ' ') + "JCL \xBA");
  // The client name is cut to 20 characters, so Alpine Ridge Outfitters loses its last three and
  // the description can start at index 38.
  EXPECT_EQ(ShownRow(0, 6).substr(6, 50), "ALPN-2602 Alpine Ridge Outfitt  WEBSITE LAUNCH ADS");
  EXPECT_EQ(ShownRow(0, 6).substr(5, 1), " ");
  EXPECT_EQ(ShownRow(0, 7).substr(6, 14), "ALPN-2603 Alpi");
  EXPECT_EQ(ShownRow(0, 8).substr(6, 14), "ALPN-2606 Alpi");
  // Four of the six ALPN jobs are listed, in rows 5 to 8, so the inside of row 9 is blank between
  // the frame lines.
  EXPECT_EQ(ShownRow(0, 9).substr(1, 77), std::string(77, ' '));
  EXPECT_EQ(ShownRow(0, 22).substr(1),
            "<+>=Apprv job  <->=Unapprv    <F10>=Apprv/unapprv clnt     (+=approved)" +
                std::string(6, ' ') + "\xBA");
  EXPECT_EQ(ShownRow(0, 25),
            " <F4>=Srch clnt  <F5>=Next clnt  <F6>=1st clnt  <Esc>=Exit  <\x18><\x19><PgDn><PgUp>");

  // Nothing changed: nothing is saved, and the program hands back.
  EXPECT_EQ(TimesShown("Updated."), 0);
  EXPECT_EQ(Records("PBOKJOBS"), (std::vector<std::string>{kJclApproval, kWholeClient}));
  EXPECT_EQ(Records("JOB"), jobsBefore);
  // Read from the live screen, because the recorded screens are those at a wait for a key and this
  // message waits for none.
  EXPECT_EQ(t.env->screen.RowText(10).substr(0, 21), "Loading next program.");
  EXPECT_EQ(t.starter->started, std::vector<std::string>{"CRVMENU"});
}

// The keypad keys mark ("0", Ins, "+" through the form) and unmark (".",
// Del, "-") the current job and move down; leaving the window saves.
struct MarkCase {
  const char* name;
  Keys keys;
  // The whole of PBOKJOBS in key order, which puts the DLTA record last.
  std::vector<std::string> approvals;
};

class MarkTest : public KtassentTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkTest, LeavesPbokjobsAsMarked) {
  Make();
  const MarkCase& c = GetParam();
  // Esc leaves the window and saves, and x closes the message that reports the update.
  ASSERT_EQ(Run(c.keys + Keys{kEsc, "x"}).nextProgram, "CRVMENU");
  EXPECT_EQ(Records("PBOKJOBS"), c.approvals);
  EXPECT_GT(TimesShown("Updated.  Press a key."), 0);
}

// MinusUnmarksAndMovesDown proves the move: the minus clears 2601, and the two zeros then mark
// 2602 and 2603. In DownWrapsWithinTheWindow four steps lead over 2602, 2603 and 2606 back to
// 2601, whose mark the point removes.
INSTANTIATE_TEST_SUITE_P(
    Keys, MarkTest,
    ::testing::Values(
        // A job marked anew gets the running operator; the approval that was
        // there keeps its approver and takes today's date.
        MarkCase{"KeypadInsMarks",
                 {kDown, "0"},
                 {Approval("2601", "JCL"), Approval("2602", "ABC"), kWholeClient}},
        MarkCase{"DelUnmarks", {kDel}, {kWholeClient}},
        MarkCase{"PointUnmarks", {"."}, {kWholeClient}},
        MarkCase{"MinusUnmarksAndMovesDown",
                 {"-", "0", "0"},
                 {Approval("2602", "ABC"), Approval("2603", "ABC"), kWholeClient}},
        // Down from the last job shown wraps to the first.
        MarkCase{"DownWrapsWithinTheWindow", {kDown, kDown, kDown, kDown, "."}, {kWholeClient}},
        MarkCase{"UpWrapsToTheLastJob",
                 {kUp, "0"},
                 {Approval("2601", "JCL"), Approval("2606", "ABC"), kWholeClient}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KtassentTest, UnmarkingAndMarkingAgainIsNoChange) {
  Make();
  // The point clears 2601 and moves down, Up returns and 0 marks it again. The list then equals
  // the stored one, so nothing is written and the approval keeps its 1989 date. No key is typed
  // for an update message, as none comes.
  ASSERT_EQ(Run({".", kUp, "0", kEsc}).nextProgram, "CRVMENU");
  EXPECT_EQ(TimesShown("Updated."), 0);
  EXPECT_EQ(Records("PBOKJOBS"), (std::vector<std::string>{kJclApproval, kWholeClient}));
}

TEST_F(KtassentTest, F10ApprovesOrUnapprovesEveryUnheldJobOfTheClient) {
  Make();
  // The lower-case a is accepted as the answer. Job 2603 has status H and is passed over, while
  // 2606, which has no status, counts as unheld.
  ASSERT_EQ(Run({FKey(10), "a", kEsc, "x"}).nextProgram, "CRVMENU");
  EXPECT_EQ(ShownRow(FirstShowing("(A/U)"), 25),
            "Approve or Unapprove all unheld jobs for this client (A/U) ?");
  EXPECT_EQ(t.sound->tones.front(), (std::pair<int, int>{1250, 55}));
  EXPECT_EQ(Records("PBOKJOBS"),
            (std::vector<std::string>{Approval("2601", "JCL"), Approval("2602", "ABC"),
                                      Approval("2606", "ABC"), kWholeClient}));
}

TEST_F(KtassentTest, F10UnapproveLeavesAHeldJobsMarkAsItWas) {
  Make();
  // The held job, marked directly, keeps its mark through "U".
  ASSERT_EQ(Run({kDown, kDown, "0", FKey(10), "x", "U", kEsc, "x"}).nextProgram, "CRVMENU");
  EXPECT_EQ(Records("PBOKJOBS"), (std::vector<std::string>{Approval("2603", "ABC"), kWholeClient}));
}

TEST_F(KtassentTest, F10AnsweredWithEscChangesNothing) {
  Make();
  // The first Esc answers the question, the second leaves the window. With nothing changed there
  // is no update message to close.
  ASSERT_EQ(Run({FKey(10), kEsc, kEsc}).nextProgram, "CRVMENU");
  EXPECT_EQ(Records("PBOKJOBS"), (std::vector<std::string>{kJclApproval, kWholeClient}));
}

TEST_F(KtassentTest, F5SavesTheListAndShowsTheNextClientUntilThereIsNone) {
  Make();
  // The first F5 saves the mark on 2602, and x closes the update message before BAYV appears. The
  // second F5 finds no further client, so one Esc closes that message and another leaves.
  ASSERT_EQ(Run({kDown, "0", FKey(5), "x", FKey(5), kEsc, kEsc}).nextProgram, "CRVMENU");
  const int next = FirstShowing("BAYV-2601");
  ASSERT_GE(next, 0);
  EXPECT_EQ(ShownRow(next, 5).substr(6, 50), "BAYV-2601 Bayview Community Ba  HOLIDAY PROMOTION ");
  EXPECT_EQ(ShownRow(next, 6).substr(1, 77), std::string(77, ' '));
  const int none = FirstShowing("There are no more approvable jobs.  Press <Esc>.");
  ASSERT_GT(none, next);
  // The list stays that of the last client.
  EXPECT_EQ(ShownRow(none + 1, 5).substr(6, 9), "BAYV-2601");
  EXPECT_EQ(Records("PBOKJOBS"), (std::vector<std::string>{Approval("2601", "JCL"),
                                                           Approval("2602", "ABC"), kWholeClient}));
}

TEST_F(KtassentTest, F5AfterJob9999FindsTheNextClient) {
  ApprovalData d;
  // 9999 is the highest four-digit job number, so the search for the next client cannot rest on a
  // higher number under ALPN.
  d.jobs = JobLine("ALPN", "9999", "B", "LAST JOB NUMBER") +
           JobLine("BAYV", "0001", "B", "FIRST OF BAYV");
  Make(d);
  ASSERT_EQ(Run({FKey(5), kEsc}).nextProgram, "CRVMENU");
  EXPECT_EQ(ShownRow(-1, 5).substr(6, 9), "BAYV-0001");
}

TEST_F(KtassentTest, F4ShowsTheClientTypedAndF6TheFirstAgain) {
  Make();
  // Esc does not close the prompt: the code typed after it is still taken, and in lower case it
  // finds BAYV.
  ASSERT_EQ(Run(Keys{FKey(4), kEsc} + Typed("bayv") + Keys{kEnter, FKey(6), kEsc}).nextProgram,
            "CRVMENU");
  const int prompt = FirstShowing("Enter client code");
  ASSERT_GE(prompt, 0);
  EXPECT_EQ(ShownRow(prompt, 25), "Enter client code");
  const int bayv = FirstShowing("BAYV-2601");
  ASSERT_GT(bayv, prompt);
  EXPECT_EQ(ShownRow(bayv, 25).substr(0, 5), " <F4>");
  EXPECT_EQ(ShownRow(-1, 5).substr(6, 9), "ALPN-2601");
}

TEST_F(KtassentTest, F4ForAClientWithoutJobsKeepsTheList) {
  Make();
  // The first search fails, and Esc closes its message. The second F4 is answered with Enter
  // alone, which brings no further message or beep and leaves the list as it is.
  ASSERT_EQ(
      Run(Keys{FKey(4)} + Typed("ZZZZ") + Keys{kEnter, kEsc, FKey(4), kEnter, kEsc}).nextProgram,
      "CRVMENU");
  EXPECT_EQ(TimesShown("There are no approvable jobs for ZZZZ.  Press <Esc>."), 1);
  EXPECT_EQ(ShownRow(-1, 5).substr(6, 9), "ALPN-2601");
  EXPECT_EQ(t.sound->beeps, 1);
}

TEST_F(KtassentTest, AClientWithMoreThan200JobsIsShownIn200AndTheRest) {
  ApprovalData d;
  d.jobs.clear();
  for (int n = 1; n <= 250; ++n) {
    // Room for four digits and the closing null, enough for the numbers up to 0250.
    char number[5];
    std::snprintf(number, sizeof number, "%04d", n);
    d.jobs += JobLine("ALPN", number, "B", "JOB " + std::string(number));
  }
  d.approvals.clear();
  Make(d);
  // The 13th page of 16 rows starts at job 193; 200 is the last listed.
  Keys keys;
  // Screen 0 is the first page, so screen 12 is the one after twelve page downs. Twelve pages of
  // 16 rows cover jobs 1 to 192, which puts 193 in row 5 and 200 in row 12.
  for (int page = 1; page <= 12; ++page) keys.push_back(kPgDn);
  keys.push_back(kPgDn);  // no further page: a tone
  keys.push_back(FKey(5));
  ASSERT_EQ(Run(keys + Keys{kEsc}).nextProgram, "CRVMENU");
  EXPECT_EQ(ShownRow(12, 5).substr(6, 9), "ALPN-0193");
  EXPECT_EQ(ShownRow(12, 12).substr(6, 9), "ALPN-0200");
  EXPECT_EQ(ShownRow(12, 13).substr(6, 9), std::string(9, ' '));
  EXPECT_EQ(t.sound->tones.back(), (std::pair<int, int>{1000, 27}));
  // F5 goes on with job 201 of the same client, since the list stopped at 200 jobs and not at the
  // client's end.
  EXPECT_EQ(ShownRow(-1, 5).substr(6, 9), "ALPN-0201");
}

TEST_F(KtassentTest, NoOpenJobsToApproveSaysSoAndReturns) {
  ApprovalData d;
  d.jobs = JobLine("ALPN", "2604", "C", "CLOSED JOB") + JobLine("ALPN", "2605", "I", "INACTIVE");
  Make(d);
  // The wrong key x leaves the message standing, so it is recorded at two waits before Esc closes
  // it.
  ASSERT_EQ(Run({"x", kEsc}).nextProgram, "CRVMENU");
  EXPECT_EQ(TimesShown("There are no open jobs to approve.  Press <Esc>."), 2);
  EXPECT_EQ(t.sound->beeps, 2);  // the message's and the wrong key's
}

TEST_F(KtassentTest, AnErrorClosesTheFilesAndHandsBackToTheCaller) {
  Make();
  // Removed after Make, so the directory is built normally and the failure comes when the program
  // needs its jobs. The one key closes the error window.
  std::filesystem::remove(dir + "JOB.DAT");
  std::filesystem::remove(dir + "JOB.IDX");
  ASSERT_EQ(Run({"x"}).nextProgram, "CRVMENU");
  EXPECT_EQ(t.starter->started, std::vector<std::string>{"CRVMENU"});
}

}  // namespace
}  // namespace pb::test
