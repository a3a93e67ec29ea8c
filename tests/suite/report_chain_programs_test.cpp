// KVOROPTS and KVODISPL as programs: which program they start, the options
// they hand on, and their ways back.
#include <gtest/gtest.h>

#include "frame/fake_devices.h"
#include "frame/frame_runner.h"
#include "suite/kvodispl.h"
#include "suite/kvoropts.h"
#include "support/scratch_dir.h"

namespace pb {
namespace {

using test::kEnter;
using test::kEsc;

class ReportChainPrograms : public ::testing::Test {
 protected:
  // Starting values for every test: KTDONE is the program to go on to, so a result of CRVMENU
  // shows that a program went back instead.
  ReportChainPrograms() {
    t.block().dataPath = test::MakeDataDirectory();
    t.block().runMode = "2";
    t.block().nextProgram = "KTDONE";
  }
  FrameResult Run(Program& program) {
    ProgramContext ctx(*t.env);
    return RunFrame(program, ctx);
  }
  // Screen rows are numbered from 1, so the loop runs up to and including kScreenRows.
  std::string Screen() const {
    std::string all;
    for (int r = 1; r <= kScreenRows; ++r) all += t.env->screen.RowText(r) + "\n";
    return all;
  }
  test::TestEnvironment t;
};

TEST_F(ReportChainPrograms, OptionsTakeTheStringHandedBackAndStartTheProgram) {
  // given is the option string handed in, slot the program name in the options slot, typed the
  // keys before F10; started and options are the expected results.
  struct Case {
    std::string given, slot, typed, started, options;
  };
  // In the second case the slot's KTPAUSED wins over KTDONE in nextProgram, and the typed P
  // replaces the S handed in.
  for (const Case& c : {Case{"\xFFS", "", "", "KTDONE", "S"},          // 255 dropped, nextProgram
                        Case{"S", "KTPAUSED", "P", "KTPAUSED", "P"},   // slot first
                        Case{"", "KTLOGLST", "", "KTLOGLST", "P"}}) {  // defaults
    SCOPED_TRACE(c.started);
    test::TestEnvironment fresh;
    // Each case gets new devices, with no keys or block left from the last one. The keyboard and
    // starter pointers must follow the swap, or keys would go to the old environment. The new
    // block lacks the constructor's values, so they are set again.
    std::swap(t.env, fresh.env);
    t.keyboard = fresh.keyboard;
    t.starter = fresh.starter;
    t.block().runMode = "2";
    t.block().nextProgram = "KTDONE";
    t.block().reportOptions = c.given;
    t.block().suite[kSlotOptionsProgram] = c.slot;
    if (!c.typed.empty()) t.keyboard->Type({c.typed});
    t.keyboard->Type({test::FKey(10)});
    Kvoropts program;
    const FrameResult result = Run(program);
    EXPECT_EQ(result.nextProgram, c.started);
    const HandoverBlock& b = t.starter->lastBlock;
    EXPECT_EQ(b.reportOptions, c.options);
    EXPECT_EQ(b.runMode, "2");
    EXPECT_EQ(b.suite[kSlotOptionsProgram], c.slot);
  }
}

TEST_F(ReportChainPrograms, EscOnTheOptionsReturnsToTheCallerWithTheBlockUnchanged) {
  t.block().reportOptions = "\xFFS";
  t.keyboard->Type({"P", kEsc});
  // A copy, taken before the run, so later changes to the block cannot alter the expected value.
  const HandoverBlock before = t.block();
  Kvoropts program;
  // The typed P is thrown away, and the leading byte 255 stays in the string handed back, unlike
  // when F10 starts the program.
  EXPECT_EQ(Run(program).nextProgram, "CRVMENU");
  EXPECT_EQ(t.starter->lastBlock.reportOptions, before.reportOptions);
  EXPECT_EQ(t.starter->lastBlock.nextProgram, "KTDONE");
}

TEST_F(ReportChainPrograms, ProgramWithoutOptionsIsRefusedAndReturns) {
  t.block().nextProgram = "NOSUCH";
  t.keyboard->Type({"x", kEnter});
  Kvoropts program;
  EXPECT_EQ(Run(program).nextProgram, "CRVMENU");
  EXPECT_EQ(t.sound->beeps, 1);
  // The slot is not set in this test, so the name in the message comes from nextProgram.
  EXPECT_EQ(t.renderer->CountShowing(kNoOptionsMessage + "NOSUCH."), 2);
}

TEST_F(ReportChainPrograms, ViewerShowsTheReportFileThenStartsTheNextProgram) {
  test::WriteFile(t.block().dataPath, "REPORT.ABC", "First line\r\nSecond line\r\n");
  // An empty nextProgram leads back to the menu, CRVMENU.
  for (const std::string next : {"KVOROPTS", ""}) {
    t.block().nextProgram = next;
    t.keyboard->Type({kEsc});
    Kvodispl program;
    EXPECT_EQ(Run(program).nextProgram, next.empty() ? "CRVMENU" : next);
    EXPECT_NE(Screen().find("Second line"), std::string::npos);
    EXPECT_EQ(t.starter->lastBlock.reportOptions, t.block().reportOptions);
  }
}

TEST_F(ReportChainPrograms, ViewerRefusesAnOperatorCodeThatCannotNameAFile) {
  // Replaces three characters from index 1 of the profile, the operator code that otherwise ends
  // the report's name, as ABC does in REPORT.ABC. The error is shown once, and after Enter the
  // next program still starts.
  t.block().profile.replace(1, 3, "../");
  t.block().nextProgram = "KVOROPTS";
  t.keyboard->Type({kEnter});
  Kvodispl program;
  EXPECT_EQ(Run(program).nextProgram, "KVOROPTS");
  EXPECT_EQ(t.renderer->CountShowing("Run-time error 64"), 1);
}

}  // namespace
}  // namespace pb
