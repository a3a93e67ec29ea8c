// The exit chain of every kind of program, driven by a failing main routine
// and a key script: which hand-overs are tried, which hooks run, and how the
// program ends.
#include "frame/exit_chain.h"

#include <gtest/gtest.h>

#include "fake_devices.h"
#include "frame/frame_runner.h"
#include "test_program.h"

namespace pb {
namespace {

using test::kEsc;
using Log = std::vector<std::string>;
using Names = std::vector<std::string>;

// One row describes a whole run. The key count follows from the path: one key closes the error
// window, then each failed hand-over takes one more at the recovery wait. A caller and a menu that
// are both missing therefore need three keys.
struct LadderCase {
  const char* name;
  ExitChainKind kind;
  std::set<std::string> missing;
  Names keys;  // the first closes the error window
  Names attempts;
  std::string handedOverTo;  // empty: the program ended
  bool finalMessage;
  Log log;
};

class ExitChainLadder : public ::testing::TestWithParam<LadderCase> {};

// The main routine fails at once with error 53 in every row, so the differences between rows come
// from the kind of chain, the programs that cannot start and the keys.
TEST_P(ExitChainLadder, RunsThePassesOfItsKind) {
  const LadderCase& c = GetParam();
  test::TestEnvironment t;
  t.block().callerProgram = "KTCALLER";
  // The next program differs from the caller on purpose. KTOTHER is in no list of attempts, so a
  // chain that used this field unchanged would fail the test.
  t.block().nextProgram = "KTOTHER";
  // A program named here makes the starter throw error 53 after the attempt is recorded, which is
  // why failed attempts still count in the list.
  t.starter->missing = c.missing;
  t.keyboard->Type(c.keys);
  test::TestProgram program(c.kind);
  program.main = [](ProgramContext&) { throw RunTimeError(kFileNotFound); };
  ProgramContext ctx(*t.env);

  const FrameResult result = RunFrame(program, ctx);

  EXPECT_EQ(t.starter->attempts, c.attempts);
  EXPECT_EQ(result.handedOver, !c.handedOverTo.empty());
  EXPECT_EQ(result.nextProgram, c.handedOverTo);
  // A key left over means the program waited fewer times than expected. One wait too many fails as
  // well, because the fake keyboard throws when its script is empty.
  EXPECT_EQ(t.keyboard->left(), 0u) << "every key was read";
  // A failed hand-over raises error 53 too, so a count of 1 also proves that failures inside the
  // chain open no second window.
  EXPECT_EQ(t.renderer->CountShowing("Run-time error 53"), 1) << "the window shows once";
  // The message is looked for in the final state of row 25, and its absence is checked just as
  // strictly as its presence.
  EXPECT_EQ(t.screen().RowText(25).find(kCannotRecoverMessage) != std::string::npos,
            c.finalMessage);
  EXPECT_EQ(program.log, c.log);
}

// Close and choose belong to the first pass. The rows that go on to the menu expect this same log,
// so the second pass must not call these hooks again.
const Log kReportPass1 = {"main", "error 53", "close", "choose"};

// Report programs try the caller, then the menu, then end with the final message. Month end has no
// menu step: its second pass ends the program. Verify and job update repeat the same pass, closing
// again each time, until Esc. For example, x, x, x, Esc gives Verify one closed window and three
// attempts. Esc at the wait ends the program without the final message. The lambda turns the name
// of a row into the name of its test, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ExitChainLadder,
    ::testing::Values(
        LadderCase{"ReportToCaller",
                   ExitChainKind::kReportProgram,
                   {},
                   {"x"},
                   {"KTCALLER"},
                   "KTCALLER",
                   false,
                   kReportPass1},
        LadderCase{"ReportCallerMissingToMenu",
                   ExitChainKind::kReportProgram,
                   {"KTCALLER"},
                   {"x", "x"},
                   {"KTCALLER", "CRVMENU"},
                   "CRVMENU",
                   false,
                   kReportPass1},
        LadderCase{"ReportCallerAndMenuMissing",
                   ExitChainKind::kReportProgram,
                   {"KTCALLER", "CRVMENU"},
                   {"x", "x", "x"},
                   {"KTCALLER", "CRVMENU"},
                   "",
                   true,
                   kReportPass1},
        LadderCase{"ReportEscAtTheWait",
                   ExitChainKind::kReportProgram,
                   {"KTCALLER"},
                   {"x", kEsc},
                   {"KTCALLER"},
                   "",
                   false,
                   kReportPass1},
        LadderCase{"BillsWithoutChooseNextProgram",
                   ExitChainKind::kInvoicePrint,
                   {"KTCALLER", "CRVMENU"},
                   {"x", "x", "x"},
                   {"KTCALLER", "CRVMENU"},
                   "",
                   true,
                   {"main", "error 53", "close"}},
        LadderCase{"MonthEndToCaller",
                   ExitChainKind::kMonthEnd,
                   {},
                   {"x"},
                   {"KTCALLER"},
                   "KTCALLER",
                   false,
                   {"main", "error 53", "abandon", "close"}},
        LadderCase{"MonthEndSecondPassEnds",
                   ExitChainKind::kMonthEnd,
                   {"KTCALLER"},
                   {"x", "x"},
                   {"KTCALLER"},
                   "",
                   true,
                   {"main", "error 53", "abandon", "close"}},
        LadderCase{"VerifyRepeatsItsPass",
                   ExitChainKind::kVerify,
                   {"KTCALLER"},
                   {"x", "x", "x", kEsc},
                   {"KTCALLER", "KTCALLER", "KTCALLER"},
                   "",
                   false,
                   {"main", "error 53", "close", "close", "close"}},
        LadderCase{"JobUpdateRepeatsItsPass",
                   ExitChainKind::kJobUpdate,
                   {"KTCALLER"},
                   {"x", "x", kEsc},
                   {"KTCALLER", "KTCALLER"},
                   "",
                   false,
                   {"main", "error 53", "close", "close"}},
        LadderCase{"JobUpdateToCaller",
                   ExitChainKind::kJobUpdate,
                   {},
                   {"x"},
                   {"KTCALLER"},
                   "KTCALLER",
                   false,
                   {"main", "error 53", "close"}},
        LadderCase{"OwnExit",
                   ExitChainKind::kOwnExit,
                   {},
                   {"x"},
                   {},
                   "",
                   false,
                   {"main", "error 53", "own"}},
        LadderCase{"FormEngineExit",
                   ExitChainKind::kFormEngine,
                   {},
                   {"x"},
                   {},
                   "",
                   false,
                   {"main", "error 53", "own"}},
        LadderCase{
            "NoExitChain", ExitChainKind::kNone, {}, {"x"}, {}, "", false, {"main", "error 53"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExitChain, PassOneSetsNextProgramToTheCaller) {
  for (ExitChainKind kind : {ExitChainKind::kReportProgram, ExitChainKind::kInvoicePrint,
                             ExitChainKind::kMonthEnd, ExitChainKind::kVerify}) {
    test::TestEnvironment t;
    t.block().callerProgram = "KTCALLER";
    // The field starts with another value, so finding KTCALLER in it later proves that the chain
    // wrote it.
    t.block().nextProgram = "KVOROPTS";
    t.keyboard->Type({"x"});
    test::TestProgram program(kind);
    program.main = [](ProgramContext&) { throw RunTimeError(kFileNotFound); };
    ProgramContext ctx(*t.env);
    RunFrame(program, ctx);
    // The starter copies the block at a successful start, so this is what the next program would
    // receive and not merely the state after the run.
    EXPECT_EQ(t.starter->lastBlock.nextProgram, "KTCALLER");
  }
}

// The caller is CRVMENU from the test environment and can be started, so the first pass succeeds.
// Unlike the kinds in the test above, this one hands the field on as it found it.
TEST(ExitChain, JobUpdateLeavesNextProgramAlone) {
  test::TestEnvironment t;
  t.block().nextProgram = "KVOROPTS";
  t.keyboard->Type({"x"});
  test::TestProgram program(ExitChainKind::kJobUpdate);
  program.main = [](ProgramContext&) { throw RunTimeError(kFileNotFound); };
  ProgramContext ctx(*t.env);
  RunFrame(program, ctx);
  EXPECT_EQ(t.starter->lastBlock.nextProgram, "KVOROPTS");
}

TEST(ExitChain, FinalMessageIsPrintedAtTheCursor) {
  test::TestEnvironment t;
  // One key closes the error window, and the two failed hand-overs take one each at the recovery
  // wait.
  t.keyboard->Type({"x", "x", "x"});
  t.starter->missing = {"CRVMENU"};
  test::TestProgram program(ExitChainKind::kReportProgram);
  program.main = [](ProgramContext& ctx) {
    // The cursor is put far from row 25, so the place of the message comes from the chain and not
    // from where the main routine stopped.
    ctx.screen.cursor() = {10, 5, false, 6, 7};
    throw RunTimeError(kFileNotFound);
  };
  ProgramContext ctx(*t.env);
  const FrameResult result = RunFrame(program, ctx);
  // Caller and menu are both CRVMENU here; the recovery wait clears the
  // message rows and leaves the cursor at row 25.
  EXPECT_EQ(t.starter->attempts, (Names{"CRVMENU", "CRVMENU"}));
  // The message also goes to the operator's own screen once the program's
  // is closed (RunProgramMain), and the program ends with a failure status.
  EXPECT_EQ(result.finalMessage, kCannotRecoverMessage);
  EXPECT_FALSE(result.handedOver);
  // The message has to start in column 1.
  EXPECT_EQ(t.screen().RowText(25).substr(0, kCannotRecoverMessage.size()), kCannotRecoverMessage);
  EXPECT_EQ(kCannotRecoverMessage, "*** CANNOT RECOVER FROM ERRORS.  RETURNING TO DOS. ***");
}

TEST(ExitChain, CloseEveryOpenFileOnTheSecondPass) {
  test::TestEnvironment t;
  t.block().callerProgram = "KTCALLER";
  // The caller must fail, because the closing under test belongs to the second pass, which then
  // goes on to the menu.
  t.starter->missing = {"KTCALLER"};
  t.keyboard->Type({"x", "x"});
  int closed = 0;
  test::TestProgram program(ExitChainKind::kReportProgram);
  program.main = [&](ProgramContext& ctx) {
    // The in-use mark and the close action are set separately, under the same number 3. Closing
    // has to deal with both.
    ctx.block.fileNumberInUse[3] = -1;
    ctx.openFiles.Add(3, [&] { ++closed; });
    throw RunTimeError(kFileNotFound);
  };
  ProgramContext ctx(*t.env);
  RunFrame(program, ctx);
  EXPECT_EQ(closed, 1);
  // The only successful start is that of the menu, so the mark was cleared before the block was
  // handed over.
  EXPECT_EQ(t.starter->lastBlock.fileNumberInUse[3], 0);
  EXPECT_EQ(ctx.openFiles.size(), 0u);
  ctx.openFiles.Remove(3);  // closing what is not open is harmless
  // A second closing finds an empty list. The count stays at 1, so a close action runs once
  // however often the chain asks.
  ctx.openFiles.CloseAll(ctx.block);
  EXPECT_EQ(closed, 1);
}

TEST(ExitChain, EveryKindHasARule) {
  for (ExitChainKind kind :
       {ExitChainKind::kReportProgram, ExitChainKind::kInvoicePrint, ExitChainKind::kMonthEnd,
        ExitChainKind::kVerify, ExitChainKind::kJobUpdate, ExitChainKind::kOwnExit,
        ExitChainKind::kFormEngine, ExitChainKind::kNone}) {
    // Even the kinds without a hand-over of their own, such as kNone, must have at least one pass.
    EXPECT_FALSE(ExitChainRuleFor(kind).passes.empty());
  }
}

}  // namespace
}  // namespace pb
