// Print-run control in one process: the output and its file number, the keys
// between lines, and the printer-fault dialogue with its retry and exit.
#include "frame/print_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fake_devices.h"
#include "frame/frame_runner.h"
#include "frame/option_string.h"
#include "platform/terminal/scripted_keyboard.h"
#include "support/scratch_dir.h"
#include "test_program.h"

namespace pb {
namespace {

using Names = std::vector<std::string>;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Lines(int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) s += "line " + std::to_string(i) + "\r\n";
  return s;
}

class PrintRunTest : public ::testing::Test {
 protected:
  PrintRunTest() : program(ExitChainKind::kReportProgram) {
    t.block().dataPath = test::MakeDataDirectory();
    t.block().printerErrorText = "Printer not ready.  Press <Enter> to retry or <Esc> to cancel.";
    program.onError = [](ProgramContext& ctx, const RunTimeError& e) {
      HandlePrinterFault(ctx, e);
    };
    program.closeAll = [this](ProgramContext& ctx) { ClosePrintOutput(ctx, run); };
  }
  // Keys in the scripted keyboard's notation ("<Poll><Esc>" is pressed
  // while the program is busy).
  void Keys(const std::string& script) {
    t.env->keyboard = std::make_unique<ScriptedKeyboard>(ParseKeyScript(script));
  }
  FrameResult Run() {
    ProgramContext ctx(*t.env);
    return RunFrame(program, ctx);
  }
  // A report of ten lines, polling between lines, as the report loops do.
  void PrintTenLines(bool toScreen) {
    program.main = [this, toScreen](ProgramContext& ctx) {
      OpenPrintOutput(ctx, run, toScreen);
      ShowPrintPrompt(ctx);
      for (int i = 1; i <= 10; ++i) {
        PollPrintKeys(ctx, run);
        if (run.stopFlag != 0) break;  // the record is skipped
        PrintLine(ctx, run, "line " + std::to_string(i));
        rowsAfterLine.push_back(ctx.screen.RowText(25));
      }
      if (run.terminated != kFalse) PrintText(ctx, run, kTerminatedLine);
      program.CloseAllFiles(ctx);
    };
  }
  std::string Printed() const { return ReadAll(t.env->block.dataPath + "LPT1.PRN"); }
  std::string Row25() { return t.screen().RowText(25); }

  struct ReportProgram : test::TestProgram {
    using TestProgram::TestProgram;
    std::function<void(ProgramContext&)> closeAll;
    void CloseAllFiles(ProgramContext& ctx) override {
      TestProgram::CloseAllFiles(ctx);
      if (closeAll) closeAll(ctx);
    }
  };

  test::TestEnvironment t;
  ReportProgram program;
  PrintRun run;
  std::vector<std::string> rowsAfterLine;
};

TEST_F(PrintRunTest, OpensTheReportFileOrThePrinterUnderTheFirstFreeNumber) {
  t.block().fileNumberInUse[1] = -1;
  program.main = [this](ProgramContext& ctx) {
    OpenPrintOutput(ctx, run, true);
    EXPECT_EQ(run.outputName, ctx.block.dataPath + "REPORT.ABC");
    EXPECT_EQ(run.channel, 2);
    EXPECT_EQ(ctx.workNumber, 2);
    EXPECT_NE(ctx.block.fileNumberInUse[2], 0);
    EXPECT_TRUE(ctx.openFiles.IsOpen(2));
    PrintLine(ctx, run, "to the screen");
    ClosePrintOutput(ctx, run);
    EXPECT_EQ(ctx.block.fileNumberInUse[2], 0);
    EXPECT_FALSE(ctx.openFiles.IsOpen(2));
    EXPECT_EQ(run.channel, 0);
    ClosePrintOutput(ctx, run);  // nothing left to close

    OpenPrintOutput(ctx, run, false);
    EXPECT_EQ(run.outputName, "LPT1:");
    PrintText(ctx, run, "to the printer");
    ClosePrintOutput(ctx, run);
  };
  Run();
  EXPECT_EQ(ReadAll(t.block().dataPath + "REPORT.ABC"), "to the screen\r\n");
  EXPECT_EQ(Printed(), "to the printer");
}

TEST_F(PrintRunTest, LoadsThePrinterCodesFromTheBlock) {
  t.block().formFeedCode = "\x0C";
  t.block().compressedPrintCode = "\x1B\x0F";
  t.block().normalPrintCode = "\x12";
  program.main = [this](ProgramContext& ctx) { LoadPrinterCodes(ctx, run); };
  Run();
  EXPECT_EQ(run.pageEndText, "\x0C");
  EXPECT_EQ(run.widePrintText, "\x1B\x0F");
  EXPECT_EQ(run.normalPrintText, "\x12");
}

TEST_F(PrintRunTest, PrinterFaultAnsweredWithEnterPrintsTheFailedLineAgain) {
  t.block().suite[kSlotPrinterTarget] = ";fault=27@5";
  Keys("<Enter>");
  PrintTenLines(false);
  const FrameResult result = Run();
  EXPECT_FALSE(result.handedOver);
  EXPECT_EQ(Printed(), Lines(1, 10));
  EXPECT_EQ(program.log, (Names{"main", "error 27", "error 27", "close"}));
  EXPECT_NE(rowsAfterLine.at(4).find(kPrintPrompt), std::string::npos);
  EXPECT_EQ(t.block().fileNumberInUse[1], 0);
}

TEST_F(PrintRunTest, PrinterFaultAnsweredWithEscAbandonsTheRunThroughTheExitChain) {
  t.block().suite[kSlotPrinterTarget] = ";fault=24@5";
  t.block().reportOptions = "S";
  Keys("x<Esc>");  // any key but Enter or Esc beeps
  PrintTenLines(false);
  program.main = [main = program.main](ProgramContext& ctx) {
    main(ctx);
    ADD_FAILURE() << "the run went on after Esc";
  };
  const FrameResult result = Run();
  EXPECT_EQ(result.nextProgram, "CRVMENU");
  EXPECT_EQ(Printed(), Lines(1, 4));
  EXPECT_EQ(t.sound->beeps, 1);
  EXPECT_EQ(program.log, (Names{"main", "error 24", "close", "choose"}));
  EXPECT_EQ(t.renderer->CountShowing("Printer not ready."), 2);  // one wait per key
  EXPECT_EQ(t.renderer->CountShowing("Run-time error"), 0);
  EXPECT_EQ(t.starter->lastBlock.fileNumberInUse[1], 0);
  EXPECT_EQ(t.starter->lastBlock.nextProgram, "CRVMENU");
}

TEST_F(PrintRunTest, ErrorsOtherThanPrinterFaultsGoToTheErrorWindow) {
  program.main = [this](ProgramContext& ctx) {
    OpenPrintOutput(ctx, run, true);
    ClosePrintOutput(ctx, run);
    PrintLine(ctx, run, "after the close");  // bad file number
  };
  Keys("<Enter>");
  const FrameResult result = Run();
  EXPECT_EQ(t.renderer->CountShowing("Run-time error 52"), 1);
  EXPECT_EQ(result.nextProgram, "CRVMENU");
}

TEST_F(PrintRunTest, EscStopsAfterTheCurrentLineAndPrintsTheTerminatedLineOnce) {
  // The prompt's flush, then the polls before lines 1 and 2 find nothing.
  Keys("<Poll>a<Idle><Idle><Idle><Poll><Esc>");
  PrintTenLines(false);
  Run();
  EXPECT_EQ(Printed(), Lines(1, 2) + kTerminatedLine);
  EXPECT_EQ(run.stopFlag, 1);
  EXPECT_EQ(run.terminated, kTrue);
}

// A long run on a clock that moves 1 ms per line: the screen is presented at
// most once per 50 ms, and an Esc typed during the run is answered by the
// very next poll, whatever the presents skipped.
TEST_F(PrintRunTest, ALongRunPresentsTwentyTimesASecondAndEscStopsItAtOnce) {
  std::string script = "<Poll>x";  // flushed by the prompt, which ends at the first idle moment
  for (int i = 0; i <= 3000; ++i) script += "<Idle>";
  Keys(script + "<Poll><Esc>");
  Pacer::TimePoint now{};
  program.main = [this, &now](ProgramContext& ctx) {
    ctx.presentation.pacer.emplace(kRunPresentIntervalMs, [&now] { return now; });
    OpenPrintOutput(ctx, run, false);
    ShowPrintPrompt(ctx);
    for (int i = 1; i <= 10000; ++i) {
      now += std::chrono::milliseconds(1);
      PollPrintKeys(ctx, run);
      if (run.stopFlag != 0) break;
      PrintLine(ctx, run, "line " + std::to_string(i));
    }
    if (run.terminated != kFalse) PrintText(ctx, run, kTerminatedLine);
    program.CloseAllFiles(ctx);
  };
  Run();
  EXPECT_EQ(Printed(), Lines(1, 3000) + kTerminatedLine);
  // 3001 ms of run: the first poll and one every 50 ms.
  EXPECT_EQ(t.renderer->shown.size(), 61u);
}

TEST_F(PrintRunTest, F10SuspendsUntilF10AgainAndEscMeanwhileDoesNothing) {
  Keys("<Idle><Idle><Idle><Poll><F10><Esc>z<F10><Poll><Esc>");
  PrintTenLines(false);
  Run();
  // Suspended before line 3; the Esc typed meanwhile is ignored; the second
  // Esc is flushed with the prompt, so all ten lines print.
  EXPECT_EQ(Printed(), Lines(1, 10));
  EXPECT_EQ(run.terminated, kFalse);
  EXPECT_EQ(t.renderer->CountShowing(kResumePrompt), 3);
  EXPECT_NE(rowsAfterLine.at(2).find(kPrintPrompt), std::string::npos);
}

TEST_F(PrintRunTest, VerifyVariantKeepsTheKeysTypedDuringTheSuspension) {
  for (const PollVariant variant : {PollVariant::kReport, PollVariant::kVerify}) {
    PrintRun r;
    Keys("<Poll><F10><F10><Poll><Esc>");
    program.main = [&r, variant](ProgramContext& ctx) {
      PollPrintKeys(ctx, r, variant);
      EXPECT_NE(ctx.screen.RowText(25).find(kPrintPrompt), std::string::npos);
      PollPrintKeys(ctx, r, variant);
    };
    Run();
    EXPECT_EQ(r.terminated, variant == PollVariant::kVerify ? kTrue : kFalse);
  }
}

TEST_F(PrintRunTest, AKeyOtherThanEscAndF10IsHandedToTheProgram) {
  PrintRun r;
  Keys("<Poll>a<Poll><Shift-F1><Idle><Poll><Esc>");
  std::vector<std::optional<std::string>> keys;
  program.main = [&](ProgramContext& ctx) {
    for (int n = 0; n < 4; ++n) keys.push_back(PollPrintKeys(ctx, r));
  };
  Run();
  const std::vector<std::optional<std::string>> expected = {"a", std::string("\0\x54", 2),
                                                            std::nullopt, std::nullopt};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(r.terminated, kTrue);
}

}  // namespace
}  // namespace pb
