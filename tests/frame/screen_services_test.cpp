// The message rows, key waits, the letter-choice question and file numbers.
#include "frame/screen_services.h"

#include <gtest/gtest.h>

#include "fake_devices.h"
#include "frame/frame_runner.h"
#include "frame/program_context.h"
#include "frame/run_time_services.h"

namespace pb {
namespace {

using test::kEnter;
using test::kEsc;

// Gives each test its own devices and program context. t is declared before ctx because ctx is
// built on t's environment and needs it to exist first.
class ScreenServicesTest : public ::testing::Test {
 protected:
  ScreenServicesTest() : ctx(*t.env) { DecodeOperatorProfile(ctx.block, ctx.profile, ctx.colours); }
  VirtualScreen& screen() { return ctx.screen; }
  void At(int row, int column) {
    screen().cursor().row = row;
    screen().cursor().column = column;
  }

  test::TestEnvironment t;
  ProgramContext ctx;
};

TEST_F(ScreenServicesTest, ClearMessageLinesLeavesColumn80AndEndsInMessageColours) {
  screen().Write(24, 1, std::string(80, 'x'), 7);
  screen().Write(25, 1, std::string(80, 'y'), 7);
  ClearMessageLines(ctx);
  EXPECT_EQ(screen().RowText(24), std::string(79, ' ') + "x");
  EXPECT_EQ(screen().RowText(25), std::string(79, ' ') + "y");
  EXPECT_EQ(screen().AttributeAt(24, 1), Attribute(7, 0));  // normal colours
  EXPECT_EQ(screen().cursor().row, 25);
  EXPECT_EQ(screen().cursor().column, 1);
  // The blanks are written in normal colours, but the attribute left current is the message one,
  // ready for the text that follows.
  EXPECT_EQ(ctx.currentAttribute, Attribute(12, 0));  // message colours
}

TEST_F(ScreenServicesTest, ClearToEndOfWorkAreaStopsAtColumn79OfRow24) {
  for (int r = 1; r <= 25; ++r) screen().Write(r, 1, std::string(80, 'x'), 7);
  At(22, 10);
  ClearToEndOfWorkArea(ctx);
  // Clearing starts at the cursor: columns 1 to 9 of row 22 keep their x, and 10 to 80 become
  // blank.
  EXPECT_EQ(screen().RowText(22), std::string(9, 'x') + std::string(71, ' '));
  EXPECT_EQ(screen().RowText(23), std::string(80, ' '));
  EXPECT_EQ(screen().RowText(24), std::string(79, ' ') + "x");
  EXPECT_EQ(screen().RowText(25), std::string(80, 'x'));
  EXPECT_EQ(screen().RowText(21), std::string(80, 'x'));
  EXPECT_EQ(screen().cursor().row, 22);
  EXPECT_EQ(screen().cursor().column, 10);
}

TEST_F(ScreenServicesTest, WaitForEnterOrEscapeBeepsForEveryOtherKey) {
  // Three keys other than Enter and Escape give three beeps before Escape ends the wait. The
  // counter is not reset, so the q below brings it to 4.
  t.keyboard->Type({"a", test::FKey(1), " ", kEsc});
  WaitForEnterOrEscape(ctx);
  EXPECT_EQ(ctx.keyText, kEsc);
  EXPECT_EQ(t.sound->beeps, 3);
  t.keyboard->Type({"q", kEnter});
  WaitForEnterOrEscape(ctx);
  EXPECT_EQ(ctx.keyText, kEnter);
  EXPECT_EQ(t.sound->beeps, 4);
}

TEST_F(ScreenServicesTest, ShowMessageAndWaitFlushesTypeAheadAndClearsAfterwards) {
  t.keyboard->TypeAhead({kEnter});  // typed before the message: dropped
  t.keyboard->Type({"x", kEsc});
  ctx.messageText = "Printer is not ready";
  std::string shownRow;
  // Copies row 25 at every Present. The message has to be caught while it is shown, because the
  // row is blank again when ShowMessageAndWait returns.
  struct Peek : Renderer {
    std::string* row;
    void Present(const VirtualScreen& s) override { *row = s.RowText(25); }
  };
  auto peek = std::make_unique<Peek>();
  peek->row = &shownRow;
  t.env->renderer = std::move(peek);
  ShowMessageAndWait(ctx);
  EXPECT_NE(shownRow.find("Printer is not ready"), std::string::npos);
  // Escape rather than Enter proves the flush: the early Enter would have ended the wait at once,
  // without the beep for x.
  EXPECT_EQ(ctx.keyText, kEsc);
  EXPECT_EQ(t.sound->beeps, 1);
  EXPECT_EQ(screen().RowText(25).substr(0, 79), std::string(79, ' '));
}

// One question: letters, default and keys go in, and the remaining values are what must come out.
// position counts from 1 within letters.
struct ChoiceCase {
  const char* name;
  std::string letters;
  std::string defaultAnswer;
  std::vector<std::string> keys;
  std::string answer;
  int position;
  int beeps;
  std::string rowText;  // from the question's column, after the answer
};

class AskChoiceTest : public ScreenServicesTest,
                      public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(AskChoiceTest, AnswersWithLetterAndPosition) {
  const ChoiceCase& c = GetParam();
  At(10, 20);
  // AskChoice takes its input from the context, the letters in messageText and the default in
  // keyText. It answers in keyText and puts the letter's position in workNumber.
  ctx.messageText = c.letters;
  ctx.keyText = c.defaultAnswer;
  t.keyboard->TypeAhead({"z"});  // flushed before the question
  t.keyboard->Type(c.keys);
  int cursorColumn = 0;
  bool cursorShown = false;
  struct Peek : Renderer {
    int* column;
    bool* shown;
    void Present(const VirtualScreen& s) override {
      *column = s.cursor().column;
      *shown = s.cursor().visible;
    }
  };
  auto peek = std::make_unique<Peek>();
  peek->column = &cursorColumn;
  peek->shown = &cursorShown;
  t.env->renderer = std::move(peek);
  AskChoice(ctx);
  EXPECT_EQ(ctx.keyText, c.answer);
  EXPECT_EQ(ctx.workNumber, c.position);
  EXPECT_EQ(t.sound->beeps, c.beeps);
  // No key left over means that the question ended at the last scripted Enter and not before it.
  EXPECT_EQ(t.keyboard->left(), 0u);
  EXPECT_EQ(screen().RowText(10).substr(19, c.rowText.size()), c.rowText);
  // The question takes 2n + 5 columns for n letters: " ( Y/N ) " is 9 wide, so from column 20 the
  // cursor waits in column 29, where the answer appears.
  EXPECT_EQ(cursorColumn, 20 + 2 * static_cast<int>(c.letters.size()) + 5);
  EXPECT_TRUE(cursorShown);
  EXPECT_FALSE(screen().cursor().visible);
}

// With an empty default, Enter is ignored silently, so that case expects no beeps. In
// LastLetterWins p replaces the earlier s, since a letter is not final until Enter.
INSTANTIATE_TEST_SUITE_P(
    Keys, AskChoiceTest,
    ::testing::Values(
        ChoiceCase{"EnterTakesDefault", "YN", "Y", {kEnter}, "Y", 1, 0, " ( Y/N ) Y"},
        ChoiceCase{"LowerCaseLetterThenEnter", "YN", "Y", {"n", kEnter}, "N", 2, 0, " ( Y/N ) N"},
        ChoiceCase{"EmptyDefaultIgnoresEnter",
                   "YN",
                   "",
                   {kEnter, kEnter, "y", kEnter},
                   "Y",
                   1,
                   0,
                   " ( Y/N ) Y"},
        ChoiceCase{"ExtendedAndOtherKeysBeep",
                   "ABC",
                   "A",
                   {test::FKey(1), test::Extended(72), "x", "c", kEnter},
                   "C",
                   3,
                   3,
                   " ( A/B/C ) C"},
        ChoiceCase{"LastLetterWins", "PSQ", "Q", {"s", "p", kEnter}, "P", 1, 0, " ( P/S/Q ) P"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenServicesTest, AskYesNoUsesYN) {
  At(5, 1);
  ctx.keyText = "N";
  t.keyboard->Type({kEnter});
  AskYesNo(ctx);
  EXPECT_EQ(ctx.keyText, "N");
  EXPECT_EQ(ctx.workNumber, 2);
  EXPECT_EQ(screen().RowText(5).substr(0, 10), " ( Y/N ) N");
}

TEST_F(ScreenServicesTest, FileNumbersSkipHelpNumberAndRunOut) {
  // workNumber carries the number to start the search from and receives the one reserved. 87 is
  // free at first; the second search finds it taken and passes over 88 to 89.
  ctx.workNumber = 87;
  ReserveFileNumber(ctx);
  EXPECT_EQ(ctx.workNumber, 87);
  ReserveFileNumber(ctx);
  EXPECT_EQ(ctx.workNumber, 89);  // 88 stays for help files
  EXPECT_EQ(ctx.block.fileNumberInUse[88], 0);
  ctx.workNumber = 0;
  ReserveFileNumber(ctx);
  EXPECT_EQ(ctx.workNumber, 1);
  for (int n = 1; n < kFileNumberCount; ++n) {
    // From 1 upwards 88 alone stays free, so the error below shows that it is not handed out even
    // as the last one.
    if (n != kHelpFileNumber) ctx.block.fileNumberInUse[n] = -1;
  }
  ctx.workNumber = 1;
  try {
    ReserveFileNumber(ctx);
    FAIL() << "no error raised";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), kNoFreeFileNumber);
  }
  ctx.block.fileNumberInUse[200] = 0;
  int16_t number = 1;
  EXPECT_EQ(GetFreeFileNumber(ctx.block, number), 0);
  EXPECT_EQ(number, 200);
}

TEST_F(ScreenServicesTest, DrawProgramScreenShowsTitleOperatorAndDateInOrder) {
  screen().Write(10, 1, "old", 7);
  DrawProgramScreen(ctx);
  const std::string top = screen().RowText(1);
  EXPECT_EQ(top.substr(1, 3), "ABC");
  EXPECT_NE(top.find("TEST PROGRAM"), std::string::npos);
  EXPECT_NE(top.find("03/07/90"), std::string::npos);
  EXPECT_EQ(screen().AttributeAt(1, 1), Attribute(15, 1));
  EXPECT_EQ(screen().CharAt(2, 40), 205);
  EXPECT_EQ(screen().RowText(10), std::string(80, ' '));
  ctx.profile.dateOrder = 0;
  DrawProgramScreen(ctx);
  EXPECT_NE(screen().RowText(1).find("07/03/90"), std::string::npos);
}

TEST_F(ScreenServicesTest, ShowMessageAtCursorCentresOnTheCursorRow) {
  ctx.messageText = "Hello";
  At(12, 1);
  ShowMessageAtCursor(ctx);
  // (80 - 5) / 2 is 37, a position counted from 0, so Hello starts in column 38 although the
  // cursor stood in column 1.
  EXPECT_EQ(screen().RowText(12).substr(37, 5), "Hello");
}

TEST_F(ScreenServicesTest, WindowFrameUsesDoubleLineBoxCharacters) {
  // Colours 14 on 3, top left corner at row 5, column 10, 6 columns wide and 4 rows high: the
  // frame covers columns 10 to 15 and rows 5 to 8, and row 9 stays untouched.
  DrawWindowFrame(ctx, 14, 3, 5, 10, 6, 4);
  EXPECT_EQ(screen().CharAt(5, 10), 201);
  EXPECT_EQ(screen().CharAt(5, 11), 205);
  EXPECT_EQ(screen().CharAt(5, 15), 187);
  EXPECT_EQ(screen().CharAt(6, 10), 186);
  EXPECT_EQ(screen().CharAt(6, 12), ' ');
  EXPECT_EQ(screen().CharAt(8, 10), 200);
  EXPECT_EQ(screen().CharAt(8, 15), 188);
  EXPECT_EQ(screen().AttributeAt(6, 12), Attribute(14, 3));
  EXPECT_EQ(screen().CharAt(9, 10), ' ');
}

}  // namespace
}  // namespace pb
