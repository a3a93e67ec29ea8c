// The start-up, the error trap with its retry, and the error window.
#include "frame/frame_runner.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "fake_devices.h"
#include "frame/exit_chain.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "platform/isam/file_manager_call.h"
#include "test_program.h"

namespace pb {
namespace {

using Names = std::vector<std::string>;

// The environment lives as long as the test, while each Run builds a fresh program context on it.
// Changes to the block, the screen or the key script therefore carry over from one Run to the next
// within a test.
class FrameRunnerTest : public ::testing::Test {
 protected:
  FrameResult Run(test::TestProgram& program) {
    ProgramContext ctx(*t.env);
    FrameResult result = RunFrame(program, ctx);
    // The context ends with this method, so the decoded operator code is copied out for tests that
    // look at it afterwards. If RunFrame throws, the copy is not made.
    operatorCode = ctx.profile.operatorCode;
    return result;
  }
  test::TestEnvironment t;
  std::string operatorCode;
};

TEST_F(FrameRunnerTest, StartUpDecodesTheProfileThenRunsMain) {
  test::TestProgram program(ExitChainKind::kReportProgram);
  // The cursor is switched on first, so the check inside the main routine proves that start-up
  // hides it.
  t.screen().cursor().visible = true;
  // The expectations sit inside the main routine. Without this flag the test could pass although
  // the routine was never entered.
  bool checked = false;
  program.main = [&](ProgramContext& ctx) {
    EXPECT_FALSE(ctx.screen.cursor().visible);
    EXPECT_EQ(ctx.profile.operatorCode, "ABC");
    EXPECT_EQ(ctx.profile.operatorName.substr(0, 9), "Test User");
    EXPECT_EQ(ctx.profile.networkMode, 0);
    EXPECT_EQ(ctx.profile.dateOrder, 1);
    // The profile holds 0x34 and then 0x12, so the number is read with its low byte first.
    EXPECT_EQ(ctx.profile.profileNumber, 0x1234);
    // The colours come from consecutive profile bytes. The values 14, 3, 2 and 11 occur once each
    // in the test profile's colour table, so a decoder that is off by one position is noticed.
    EXPECT_EQ(ctx.block.windowForeground, 14);
    EXPECT_EQ(ctx.block.windowBackground, 3);
    EXPECT_EQ(ctx.block.normalForeground, 7);
    EXPECT_EQ(ctx.block.fieldBackground, 7);
    EXPECT_EQ(ctx.colours.screenBorder, 2);
    EXPECT_EQ(ctx.colours.prompt.foreground, 11);
    // The fake clock stands at 7 March 1990. Month and day must be padded to two digits, and the
    // year is cut to its last two.
    EXPECT_EQ(ctx.startDate.month, "03");
    EXPECT_EQ(ctx.startDate.day, "07");
    EXPECT_EQ(ctx.startDate.year, "90");
    // An extended key is a zero byte and a code, so the explicit length 2 is needed to keep the
    // zero. F1 has code 59, the semicolon, and F10 has 68, the letter D.
    EXPECT_EQ(ctx.functionKeyCodes[0], std::string("\0;", 2));
    EXPECT_EQ(ctx.functionKeyCodes[9], std::string("\0D", 2));
    EXPECT_EQ(ctx.formHelpChoiceText,
              "Press <1> for general information or <2> for field information.");
    checked = true;
  };
  const FrameResult result = Run(program);
  EXPECT_TRUE(checked);
  EXPECT_FALSE(result.handedOver);
  // A main routine that simply returns ends the program without entering the exit chain, even
  // though this kind has one.
  EXPECT_TRUE(t.starter->attempts.empty());
}

TEST_F(FrameRunnerTest, EmptyRunModeReports245AndLeavesThroughTheExitChain) {
  // The empty run mode stops start-up before the main routine. The log below therefore begins with
  // the error and has no "main" entry.
  t.block().runMode.clear();
  t.block().callerProgram = "KTCALLER";
  t.keyboard->Type({"x"});
  test::TestProgram program(ExitChainKind::kReportProgram);
  const FrameResult result = Run(program);
  EXPECT_EQ(program.log, (Names{"error 245", "close", "choose"}));
  EXPECT_EQ(t.renderer->CountShowing("Run-time error 245"), 1);
  EXPECT_TRUE(result.handedOver);
  EXPECT_EQ(result.nextProgram, "KTCALLER");
  // The code is also empty before any run, so this shows that start-up failed ahead of the
  // decoding.
  EXPECT_EQ(operatorCode, "") << "the profile is not decoded";
}

TEST_F(FrameRunnerTest, EmptyRunModeWithoutCallerFallsThroughToTheMenu) {
  // The fresh block has neither a run mode nor a caller, so start-up fails with error 245 and the
  // first hand-over has no name to start.
  t.env->block = HandoverBlock{};  // no block at all
  // The first key closes the error window, the second ends the wait after the failed hand-over.
  t.keyboard->Type({"x", "x"});
  test::TestProgram program(ExitChainKind::kReportProgram);
  const FrameResult result = Run(program);
  // The empty name does not appear among the attempts: it is refused before the starter is asked,
  // and the second pass brings the menu.
  EXPECT_EQ(t.starter->attempts, (Names{"CRVMENU"})) << "an empty caller is not startable";
  EXPECT_EQ(result.nextProgram, "CRVMENU");
}

// The printer-fault hook of the report programs: retry on the second call.
void RetryPrinterFaults(ProgramContext& ctx, const RunTimeError& error) {
  // The frame calls the hook again once a retry has been asked for. This second call has to clear
  // the request, and returning lets the retry go ahead.
  if (ctx.trap.retry != kFalse) {
    ctx.trap.retry = kFalse;
    return;
  }
  // Only the out-of-paper error asks for a retry. For other errors the flag stays false and the
  // frame goes on to the error window.
  if (error.number() == kOutOfPaper) ctx.trap.retry = kTrue;
}

TEST_F(FrameRunnerTest, RetriedStatementRunsAgainFromItsBeginning) {
  test::TestProgram program(ExitChainKind::kReportProgram);
  Names printed;
  // The counter allows one failure: the first run sees 1, throws and leaves 0, so the second run
  // gets through.
  int failures = 1;
  program.onError = RetryPrinterFaults;
  program.main = [&](ProgramContext& ctx) {
    ctx.Retryable([&] {
      printed.push_back("line 1 start");
      if (failures-- > 0) throw RunTimeError(kOutOfPaper);
      printed.push_back("line 1 end");
    });
    ctx.Retryable([&] { printed.push_back("line 2"); });
  };
  const FrameResult result = Run(program);
  EXPECT_EQ(printed, (Names{"line 1 start", "line 1 start", "line 1 end", "line 2"}));
  // One failure gives two log entries, since the hook is called once to ask for the retry and once
  // more to confirm it.
  EXPECT_EQ(program.log, (Names{"main", "error 27", "error 27"}));
  EXPECT_EQ(t.renderer->CountShowing("Run-time error"), 0);
  EXPECT_FALSE(result.handedOver);
}

TEST_F(FrameRunnerTest, UnhandledErrorInsideARetryableStatementIsShownOnce) {
  test::TestProgram program(ExitChainKind::kReportProgram);
  program.onError = RetryPrinterFaults;
  bool after = false;
  program.main = [&](ProgramContext& ctx) {
    ctx.Retryable([] { throw RunTimeError(kDiskFull); });
    // This line must not be reached: for a kind with an exit chain, an error that is not retried
    // ends the main routine as well as the failing statement.
    after = true;
  };
  t.keyboard->Type({"x"});
  const FrameResult result = Run(program);
  EXPECT_FALSE(after);
  // The hook asks for no retry here, so it is called once, in contrast to the retried case above.
  EXPECT_EQ(program.log, (Names{"main", "error 61", "close", "choose"}));
  EXPECT_EQ(t.renderer->CountShowing("Run-time error 61: Disk full"), 1);
  EXPECT_EQ(result.nextProgram, "CRVMENU");
}

TEST_F(FrameRunnerTest, HookCanLeaveAtOnceWithTheRunTimeTrapStillInstalled) {
  t.block().callerProgram = "KTCALLER";
  t.starter->missing = {"KTCALLER"};
  test::TestProgram program(ExitChainKind::kReportProgram);
  program.onError = [](ProgramContext& ctx, const RunTimeError& error) {
    // The hook leaves at once for error 27 alone. Error 53 from the failed hand-over falls through
    // it and reaches the window, otherwise the hook would send it round again.
    if (error.number() == kOutOfPaper) ctx.ResumeAtLeaveAfterError();
  };
  program.main = [](ProgramContext& ctx) {
    ctx.Retryable([] { throw RunTimeError(kOutOfPaper); });
  };
  // The failed hand-over goes through the hook and the error window, then the
  // second pass reaches the menu.
  t.keyboard->Type({"x"});
  const FrameResult result = Run(program);
  // The error 53 entry comes after close and choose, which shows that the hook was still in force
  // during the first pass.
  EXPECT_EQ(program.log, (Names{"main", "error 27", "close", "choose", "error 53"}));
  EXPECT_EQ(t.renderer->CountShowing("Run-time error 27"), 0);
  EXPECT_EQ(t.renderer->CountShowing("Run-time error 53"), 1);
  EXPECT_EQ(t.starter->attempts, (Names{"KTCALLER", "CRVMENU"}));
  EXPECT_EQ(result.nextProgram, "CRVMENU");
}

TEST_F(FrameRunnerTest, HookCanHandOverItself) {
  test::TestProgram program(ExitChainKind::kReportProgram);
  // The hand-over does not come back to the hook. The program ends there, so no window opens and
  // neither close nor choose is logged.
  program.onError = [](ProgramContext& ctx, const RunTimeError&) { ctx.ChainToProgram("KTRECAP"); };
  program.main = [](ProgramContext&) { throw RunTimeError(kDeviceFault); };
  const FrameResult result = Run(program);
  EXPECT_EQ(result.nextProgram, "KTRECAP");
  EXPECT_EQ(program.log, (Names{"main", "error 25"}));
}

TEST_F(FrameRunnerTest, ErrorRaisedByTheHookIsReportedInsteadAndNotTrappedAgain) {
  t.starter->missing = {"KTRECAP"};
  test::TestProgram program(ExitChainKind::kReportProgram);
  program.onError = [](ProgramContext& ctx, const RunTimeError&) {
    // KTRECAP is missing, so the hook itself ends in error 53 while it is handling error 25.
    ctx.ChainToProgram("KTRECAP");  // the restart fails
  };
  program.main = [](ProgramContext& ctx) {
    ctx.Retryable([] { throw RunTimeError(kDeviceFault); });
  };
  t.keyboard->Type({"x"});
  const FrameResult result = Run(program);
  // There is no error 53 entry: the hook is not called for its own failure, which avoids an
  // endless round. The window and the exit chain take over directly.
  EXPECT_EQ(program.log, (Names{"main", "error 25", "close", "choose"}));
  EXPECT_EQ(t.renderer->CountShowing("Run-time error 53"), 1);
  // The first name is the hook's attempt and the second is the first pass of the chain, whose
  // caller is CRVMENU in the test environment.
  EXPECT_EQ(t.starter->attempts, (Names{"KTRECAP", "CRVMENU"}));
  EXPECT_EQ(result.nextProgram, "CRVMENU");
}

TEST_F(FrameRunnerTest, WithoutExitChainTheProgramCarriesOnAfterEachError) {
  test::TestProgram program(ExitChainKind::kNone);
  Names done;
  program.main = [&](ProgramContext& ctx) {
    // Without an exit chain the frame has nowhere to leave to, so after the window is closed the
    // program goes on with the statement behind this one.
    ctx.Retryable([] { throw RunTimeError(kFileNotFound); });
    done.push_back("after first");
    ctx.Retryable([] { throw RunTimeError(kDiskFull); });
    done.push_back("after second");
  };
  // Each of the two errors opens its own window and takes one key.
  t.keyboard->Type({"x", "x"});
  const FrameResult result = Run(program);
  EXPECT_EQ(done, (Names{"after first", "after second"}));
  EXPECT_EQ(t.renderer->CountShowing("Run-time error 53"), 1);
  EXPECT_EQ(t.renderer->CountShowing("Run-time error 61"), 1);
  EXPECT_FALSE(result.handedOver);
}

TEST_F(FrameRunnerTest, RetryAskedOutsideARetryableStatementIsReported) {
  test::TestProgram program(ExitChainKind::kReportProgram);
  program.onError = RetryPrinterFaults;
  // The error is thrown outside Retryable, so although the hook asks for a retry there is no
  // statement to run again.
  program.main = [](ProgramContext&) { throw RunTimeError(kOutOfPaper); };
  t.keyboard->Type({"x"});
  const FrameResult result = Run(program);
  // The hook still gets its second call, which clears the request. After that the error is shown
  // and the program leaves as for an error that was not retried.
  EXPECT_EQ(program.log, (Names{"main", "error 27", "error 27", "close", "choose"}));
  EXPECT_EQ(t.renderer->CountShowing("Run-time error 27"), 1);
  EXPECT_EQ(result.nextProgram, "CRVMENU");
}

TEST_F(FrameRunnerTest, ErrorWindowShowsFileContextAndRestoresTheScreen) {
  ProgramContext ctx(*t.env);
  // The window is called directly here, without the start-up of RunFrame, so the profile has to be
  // decoded first for the operator code to appear.
  DecodeOperatorProfile(ctx.block, ctx.profile, ctx.colours);
  // Rows get different letters, from b in row 1 to z in row 25, so a restore that is shifted by a
  // row would be noticed.
  for (int r = 1; r <= 25; ++r) ctx.screen.Write(r, 1, std::string(80, 'a' + r % 26), 0x1E);
  ctx.screen.cursor() = {12, 34, true, 6, 7};
  // This is a copy taken before the window opens, against which the restored screen is compared.
  const VirtualScreen before = ctx.screen;
  t.keyboard->Type({"x"});
  // The file context gives both status numbers, the operation and the file name. The window prints
  // the operation as its number, 5, and the status as 3/7.
  ReportRunTimeError(ctx, RunTimeError(kFileNotFound, "", {3, 7, kReadByKey, "PBMASTER"}));
  // The renderer keeps the screen as it was presented before the key wait. By the time the call
  // returns, the window is gone from the screen itself.
  const std::string& window = t.renderer->shown.at(0);
  EXPECT_NE(window.find("Run-time error 53: File not found"), std::string::npos);
  EXPECT_NE(window.find("Program TESTPROG"), std::string::npos);
  EXPECT_NE(window.find("File PBMASTER  Operation 5  Status 3/7"), std::string::npos);
  EXPECT_NE(window.find("Operator ABC"), std::string::npos);
  EXPECT_EQ(ctx.screen.Save(), before.Save());
  EXPECT_EQ(ctx.screen.cursor().row, 12);
  EXPECT_EQ(ctx.screen.cursor().column, 34);
  EXPECT_TRUE(ctx.screen.cursor().visible);
  // The saved screen is in the buffer from element 10001, character low.
  EXPECT_EQ(ctx.screenBuffer[10001] & 0xFF, 'b');
  // The attribute is in the high byte of the same element, so one element holds a whole screen
  // cell.
  EXPECT_EQ((ctx.screenBuffer[10001] >> 8) & 0xFF, 0x1E);
}

// Every kind of failure that reaches the frame, raised by the main routine
// (or by the error hook), goes through the hook, the error window and the
// exit chain to the caller, or to the menu when the caller cannot start.
TEST_F(FrameRunnerTest, EveryExceptionBecomesARunTimeErrorAndLeavesThroughTheExitChain) {
  using Thrower = std::function<void()>;
  // The table fixes how foreign exceptions are translated: std::bad_alloc becomes error 7, and the
  // others, even a thrown int, become error 51. The text of a standard exception is shown as the
  // detail. Several rows repeat a throw to look at another side of it, such as the detail text or
  // a missing caller.
  const struct {
    const char* what;
    ExitChainKind kind;
    Thrower raise;
    bool hookRaises;  // the main routine fails with error 53, the hook with `raise`
    bool callerMissing;
    std::string shown;  // in the error window
    Names log;
    std::string handedOverTo;
  } cases[] = {
      {"invalid argument", ExitChainKind::kReportProgram,
       [] { throw std::invalid_argument("WrapText: bad line count or width"); }, false, false,
       "Run-time error 51: Internal error", Names{"main", "error 51", "close", "choose"},
       "KTCALLER"},
      {"its text is the detail", ExitChainKind::kReportProgram,
       [] { throw std::invalid_argument("WrapText: bad line count or width"); }, false, false,
       "WrapText: bad line count or width", Names{"main", "error 51", "close", "choose"},
       "KTCALLER"},
      {"out of memory", ExitChainKind::kReportProgram, [] { throw std::bad_alloc(); }, false, false,
       "Run-time error 7: Out of memory", Names{"main", "error 7", "close", "choose"}, "KTCALLER"},
      {"out of range", ExitChainKind::kInvoicePrint, [] { (void)std::string().at(1); }, false,
       false, "Run-time error 51: Internal error", Names{"main", "error 51", "close"}, "KTCALLER"},
      {"not a std::exception", ExitChainKind::kReportProgram, [] { throw 42; }, false, false,
       "Run-time error 51: Internal error", Names{"main", "error 51", "close", "choose"},
       "KTCALLER"},
      {"caller missing: the menu", ExitChainKind::kReportProgram, [] { throw std::bad_alloc(); },
       false, true, "Run-time error 7: Out of memory", Names{"main", "error 7", "close", "choose"},
       "CRVMENU"},
      {"form engine's own exit", ExitChainKind::kFormEngine,
       [] { throw std::logic_error("bad state"); }, false, false,
       "Run-time error 51: Internal error", Names{"main", "error 51", "own"}, "KTCALLER"},
      {"raised by the hook", ExitChainKind::kReportProgram, [] { throw std::bad_alloc(); }, true,
       false, "Run-time error 7: Out of memory", Names{"main", "error 53", "close", "choose"},
       "KTCALLER"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The environment is shared by all rows, so the recorded screens, the attempts, the caller and
    // the missing programs are reset before each run.
    t.renderer->shown.clear();
    t.starter->attempts.clear();
    t.block().callerProgram = "KTCALLER";
    t.starter->missing.clear();
    if (c.callerMissing) t.starter->missing = {"KTCALLER"};
    // Two keys are supplied whatever the row needs. The number left over later tells how many
    // waits there were.
    t.keyboard->Type({"x", "x"});
    test::TestProgram program(c.kind);
    if (c.hookRaises) {
      program.main = [](ProgramContext&) { throw RunTimeError(kFileNotFound); };
      // In this row the main routine's error 53 is logged by the hook, but the window must show
      // the error raised by the hook in its place.
      program.onError = [&c](ProgramContext&, const RunTimeError&) { c.raise(); };
    } else {
      program.main = [&c](ProgramContext&) { c.raise(); };
    }
    // It is set for every row but takes effect only where the chain uses the program's own exit,
    // which is the row that expects "own" in its log.
    program.ownExit = [](ProgramContext& ctx) { ctx.ChainToProgram(ctx.block.callerProgram); };
    const FrameResult result = Run(program);
    EXPECT_EQ(t.renderer->CountShowing(c.shown), 1);
    EXPECT_EQ(program.log, c.log);
    EXPECT_TRUE(result.handedOver);
    EXPECT_EQ(result.nextProgram, c.handedOverTo);
    // With a working caller only the window takes a key, leaving one. A missing caller adds the
    // recovery wait and uses up both. What remains is read away below, so that it cannot answer a
    // wait in the next row.
    EXPECT_EQ(t.keyboard->left(), c.callerMissing ? 0u : 1u);
    while (t.keyboard->left() > 0) t.keyboard->Read();
  }
}

TEST_F(FrameRunnerTest, AFailureInTheExitChainIsTrappedByTheRecoveryTrap) {
  // The first pass's close fails for want of memory: the recovery trap waits
  // for a key, and the next pass reaches the menu.
  test::TestProgram program(ExitChainKind::kReportProgram);
  program.main = [](ProgramContext&) { throw std::runtime_error("first"); };
  bool failed = false;
  program.close = [&](ProgramContext&) {
    // The flag limits the failure to the first call, so a later close would succeed.
    if (!failed) {
      failed = true;
      throw std::bad_alloc();
    }
  };
  // One key closes the window for the first error, and one ends the wait of the recovery trap.
  t.keyboard->Type({"x", "x"});
  const FrameResult result = Run(program);
  EXPECT_EQ(t.renderer->CountShowing("Run-time error 51: Internal error"), 1);
  EXPECT_EQ(t.renderer->CountShowing("Out of memory"), 0) << "shown by no window";
  // The caller is CRVMENU as well, so a single attempt proves that the failed close stopped the
  // first pass before its hand-over. The attempt belongs to the next pass.
  EXPECT_EQ(t.starter->attempts, (Names{"CRVMENU"}));
  EXPECT_EQ(result.nextProgram, "CRVMENU");
  EXPECT_EQ(t.keyboard->left(), 0u);
}

TEST_F(FrameRunnerTest, TheEndOfATestsKeyScriptIsNoRunTimeError) {
  test::TestProgram program(ExitChainKind::kReportProgram);
  // No key was typed, so this wait reaches the end of the script at once.
  program.main = [](ProgramContext& ctx) { WaitForAnyKey(ctx); };
  EXPECT_THROW(Run(program), KeyScriptExhausted);
  // The exception passes through the frame untouched: neither the hook nor the close runs, and the
  // test sees it directly.
  EXPECT_EQ(program.log, (Names{"main"}));
}

TEST_F(FrameRunnerTest, ErrorWindowWrapsItsTextsWithinTheWindow) {
  ProgramContext ctx(*t.env);
  DecodeOperatorProfile(ctx.block, ctx.profile, ctx.colours);
  // One key for each of the two windows below.
  t.keyboard->Type({"x", "x"});
  ReportRunTimeError(ctx, RunTimeError(kNotStartedFromMenu));
  const std::string detail =
      "a detail long enough to need three rows of the window, with a word "
      "at each edge: PBMASTER.DAT PBMASTER.IDX PBMASTER.TMP and more";
  ReportRunTimeError(ctx, RunTimeError(kFileNotFound, detail));
  auto row = [&](size_t shown, int r) {
    // A recorded row takes 81 characters, 80 and a line break, so row 9 starts at position 648.
    return t.renderer->shown.at(shown).substr(size_t(r - 1) * 81, 80);
  };
  // Inside the frame (columns 11 and 70), from column 13 to 68.
  EXPECT_EQ(row(0, 9).substr(12, 56), "Run-time error 245: Program must be started from the    ");
  EXPECT_EQ(row(0, 10).substr(12, 56), "menu" + std::string(52, ' '));
  // The program line moves down to row 11 because the message took two rows.
  EXPECT_EQ(row(0, 11).substr(12, 16), "Program TESTPROG");
  std::string words;
  for (int r = 9; r <= 15; ++r) {
    const std::string inside = row(1, r).substr(12, 56);
    // The frame and the blank next to it must be intact on both sides, so wrapped text may not run
    // into the border.
    EXPECT_EQ(row(1, r).substr(10, 2), "\xBA ") << r;
    EXPECT_EQ(row(1, r).substr(68, 2), " \xBA") << r;
    // Trailing blanks are cut and the rows are joined by one space, which undoes the wrapping. For
    // an empty row the search finds nothing, and adding 1 gives length 0, so it adds just the
    // space.
    words += inside.substr(0, inside.find_last_not_of(' ') + 1) + " ";
  }
  // The detail has single spaces between its words, so it can be found again in one piece only if
  // no word was split, lost or moved.
  EXPECT_NE(words.find(detail), std::string::npos) << words;
}

TEST_F(FrameRunnerTest, ChainToProgramRefusesNamesThatAreNotPrograms) {
  ProgramContext ctx(*t.env);
  // The refused names are an empty one, one with path characters, one in lower case and one of
  // eleven characters.
  for (const std::string name : {"", "../X", "ktrecap", "TOOLONGNAME"}) {
    try {
      ctx.ChainToProgram(name);
      // Reached only if the call returns, that is, if the name was accepted. It ends the test
      // there.
      FAIL() << name;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), kBadFileName);
    }
  }
  // The names are turned down before the starter is asked, so no attempt is recorded.
  EXPECT_TRUE(t.starter->attempts.empty());
}

}  // namespace
}  // namespace pb
